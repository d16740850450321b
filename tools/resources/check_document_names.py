#!/usr/bin/python3
"""Checks that every resource name quoted in a design document (and every name of the
numbered ranges it gives) is present in resources/.

  /usr/bin/python3 tools/resources/check_document_names.py PATH/TO/DOCUMENT.md

Ranges are recognised in two forms: "A1.png" to "A6.png" (also with "…" or "through"),
and a name with %d whose range is listed in FORMATTED below.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(os.path.dirname(os.path.dirname(HERE)), 'resources')
EXT = r'(?:png|mp3|wav|aiff|plist|ttf|TTF)'

FORMATTED = {
    'Baby_Care_Dyper_icon_%d.png': (1, 5), 'Baby_Care_Toy_icon_%d.png': (1, 5),
    'Baby_Care_diper_0%d_1.png': (1, 5), 'Baby_Care_diper_0%d_2.png': (1, 5),
    'Baby_Care_diper_0%d_3.png': (1, 5), 'Baby_Care_toy%d.png': (1, 5),
    'Baby_Cloth_boy%d_socks_Icon.png': (1, 5), 'Baby_Cloth_boy_cloth_%d.png': (1, 5),
    'Baby_Cloth_boy_cloth_%d_Icon.png': (1, 5), 'Baby_Cloth_boy_g%d_Icon.png': (1, 5),
    'Baby_Cloth_boycap%d_Icon.png': (1, 5), 'Baby_Cloth_girl%d_socks_Icon.png': (1, 5),
    'Baby_Cloth_girl_%d_Icon.png': (1, 5), 'Baby_Cloth_girl_clothe_%d.png': (1, 5),
    'Baby_Cloth_girl_clothe_%d_Icon.png': (1, 5), 'Baby_Cloth_girl_g%d_Icon.png': (1, 5),
    'Baby_Cloth_hairband%d_Icon.png': (1, 5), 'DressUP_Cloth_Big_%d.png': (1, 11),
    'DressUP_Cloth_Icon_%d.png': (1, 11), 'DressUP_Purse_%d.png': (1, 8),
    'DressUP_Purse_1_Icon_%d.png': (1, 8), 'DressUP_Sandal_%d.png': (1, 10),
    'DressUP_Sandal_Icon_%d.png': (1, 10),
}


def expected_names(text):
    names = set(re.findall(r'"([^"]*\.%s)"' % EXT, text))
    problems = []
    for a, b in re.findall(r'"([^"]*\.png)" (?:to|…|through) "([^"]*\.png)"', text):
        pa, pb = re.split(r'(\d+)', a), re.split(r'(\d+)', b)
        diff = [i for i in range(len(pa)) if len(pa) == len(pb) and pa[i] != pb[i]]
        if len(diff) != 1:
            problems.append('cannot read the range %s to %s' % (a, b))
            continue
        i = diff[0]
        for n in range(int(pa[i]), int(pb[i]) + 1):
            names.add(''.join(pa[:i] + [str(n)] + pa[i + 1:]))
    for pattern in [n for n in names if '%' in n]:
        names.discard(pattern)
        if pattern not in FORMATTED:
            problems.append('formatted name without a known range: ' + pattern)
            continue
        first, last = FORMATTED[pattern]
        names.update(pattern % n for n in range(first, last + 1))
    return names, problems


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], encoding='utf-8') as f:
        names, problems = expected_names(f.read())
    missing = sorted(n for n in names if not os.path.exists(os.path.join(RESOURCES, n)))
    for p in problems:
        print('problem:', p)
    for n in missing:
        print('missing:', n)
    print('%d names checked, %d missing, %d problems' % (len(names), len(missing), len(problems)))
    sys.exit(1 if missing or problems else 0)


if __name__ == '__main__':
    main()
