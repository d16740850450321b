#!/usr/bin/python3
"""Makes every resource the game names, from manifest.tsv, into resources/.

Deterministic: no clock, no unseeded randomness, no metadata that changes between runs.
Run from anywhere:  /usr/bin/python3 tools/resources/generate.py [--only REGEX] [--no-sound]
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

from cradle_art import drawers, fonts, licences, particles, review, sounds  # noqa: E402
from cradle_art.canvas import drawing_scale, save_png  # noqa: E402

OUT = os.path.join(ROOT, 'resources')
HIGH_RESOLUTION_SUFFIX = '@2x'


def read_manifest(path=os.path.join(HERE, 'manifest.tsv')):
    rows = []
    with open(path, encoding='utf-8') as f:
        for line in f:
            if not line.strip() or line.startswith('#'):
                continue
            name, w, h, kind, desc = line.rstrip('\n').split('\t')
            rows.append((name, int(w), int(h), kind, desc))
    return rows


def high_resolution_name(name):
    """'Ani_1.png' -> 'Ani_1@2x.png': the game reads it on large windows."""
    stem, ext = os.path.splitext(name)
    return stem + HIGH_RESOLUTION_SUFFIX + ext


def write_high_resolution(rows, only, out=OUT):
    """Draws every picture of the manifest again at two pixels per design unit; on a full
    run, removes copies whose picture has left the manifest."""
    chosen = set()
    with drawing_scale(2):
        for name, w, h, kind, _ in rows:
            chosen.add(high_resolution_name(name))
            if only and not only.search(name):
                continue
            img, opaque = drawers.draw(name, w, h, kind)
            if img.size != (2 * w, 2 * h):
                raise SystemExit('%s: drew %s at 2x, manifest says %dx%d' % (name, img.size, w, h))
            save_png(img, os.path.join(out, high_resolution_name(name)), opaque=opaque)
    if not only:
        for file in os.listdir(out):
            if file.endswith(HIGH_RESOLUTION_SUFFIX + '.png') and file not in chosen:
                os.remove(os.path.join(out, file))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--only', help='regular expression: make only the matching files')
    ap.add_argument('--no-pictures', action='store_true')
    ap.add_argument('--no-sound', action='store_true')
    ap.add_argument('--no-review', action='store_true')
    args = ap.parse_args()
    only = re.compile(args.only) if args.only else None
    os.makedirs(OUT, exist_ok=True)

    rows = read_manifest()
    if not args.no_pictures:
        for name, w, h, kind, _ in rows:
            if only and not only.search(name):
                continue
            img, opaque = drawers.draw(name, w, h, kind)
            if img.size != (w, h):
                raise SystemExit('%s: drew %s, manifest says %dx%d' % (name, img.size, w, h))
            save_png(img, os.path.join(OUT, name), opaque=opaque)
        write_high_resolution(rows, only)
        particles.write_all(OUT, only)
        fonts.install(OUT)
        licences.write(os.path.join(OUT, 'LICENSES'))
    if not args.no_sound:
        sounds.write_all(OUT, only)
    if not args.no_review and not only:
        review.write_all(rows, OUT, os.path.join(HERE, 'review'))


if __name__ == '__main__':
    main()
