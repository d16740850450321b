"""Small vector pictures: interface pieces, kitchen and care tools, food, clothes, toys.

Each drawer takes (arg, name, w, h) and returns a Picture, or None to fall back to an
emoji or a label (see drawers.py).
"""
import math
import random

from . import canvas
from . import emoji as emoji_font
from . import palette as P
from . import ui
from .canvas import Picture

FAMILIES = {'ui', 'kit', 'food', 'cloth', 'toy', 'fx', 'icon_diaper', 'icon_toy'}
DRAWERS = {}


def drawer(key):
    def wrap(f):
        DRAWERS[key] = f
        return f
    return wrap


def foam_cap(pic, w, h):
    for cx, cy, r in ((0.3, 0.72, 0.13), (0.48, 0.8, 0.16), (0.66, 0.74, 0.12), (0.2, 0.6, 0.09),
                      (0.8, 0.62, 0.1)):
        pic.circle(cx * w, cy * h, r * min(w, h), fill=(1, 1, 1, 0.9), stroke=P.SKY, width=2)


def emoji_in(pic, cp, cx, cy, size, angle=0):
    img = emoji_font.glyph(cp)
    s = size / max(img.width, img.height)
    pic.image(img, cx, cy, img.width * s, img.height * s, angle=angle)


# ---------------------------------------------------------------- level menu and frame
LEVELS = {
    1: ('Meal', '#ffc9a3', ['1F34E', '1F96A', '1F95B']),
    2: ('Shopping', '#a8e6cf', ['1F6D2', '1F9F8', '1F37C']),
    3: ('Hospital', '#a7d8f5', ['1FA7A', '1F321-FE0F', '1F476']),
    4: ('Baby care', '#ffb3c7', ['1F476', '1F9F7', '1F37C']),
    5: ('Bath time', '#9fdcf0', ['1F6C1', '1F986', '1FAE7']),
    6: ('Sleep', '#cdb8f0', ['1F319', '2B50', '1F6CF-FE0F']),
}


@drawer('ui:level')
def level_button(arg, name, w, h):
    number, variant = (int(x) for x in arg.split('_'))
    title, colour, icons = LEVELS[number]
    lit = variant == 2
    pic = Picture(w, h)
    base = P.mix(colour, P.WHITE, 0.15) if lit else colour
    pic.rect(8, 4, w - 16, h - 12, fill=P.mix(colour, P.INK, 0.3), radius=44)
    pic.rect(8, 12, w - 16, h - 20, fill=base, stroke=P.WHITE, width=8, radius=44)
    if lit:
        pic.rect(8, 12, w - 16, h - 20, stroke='#fff1a8', width=5, radius=44)
    # picture window
    pic.rect(30, 100, w - 60, h - 130, fill=P.mix(colour, P.WHITE, 0.65), radius=30)
    emoji_in(pic, icons[0], w * 0.5, h * 0.62, 120)
    emoji_in(pic, icons[1], w * 0.24, h * 0.43, 64, angle=-12)
    emoji_in(pic, icons[2], w * 0.77, h * 0.43, 64, angle=12)
    pic.text(title, w / 2, 58, 40, colour=P.WHITE, outline=P.mix(colour, P.INK, 0.5),
             outline_width=7, max_width=w - 50)
    pic.text(str(number), 46, h - 44, 34, colour=P.WHITE, outline=P.mix(colour, P.INK, 0.5),
             outline_width=6)
    if lit:
        for (x, y, r) in ((w - 40, h - 40, 22), (40, 130, 14), (w - 50, 120, 12)):
            ui.star(pic, x, y, r, r * 0.45, '#fff1a8', stroke=P.WHITE, width=2)
    return pic


@drawer('ui:next_arrow')
def next_arrow(arg, name, w, h):
    pic = Picture(w, h)
    ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, '#ffae5c')
    ui.arrow(pic, w / 2 + 2, h / 2, min(w, h) * 0.56)
    return pic


@drawer('ui:hand')
def pointing_hand(arg, name, w, h):
    """A cartoon hand whose index fingertip is up-left of the centre: (-71, +43) px."""
    pic = Picture(w, h)
    tip = (w / 2 - 71, h / 2 + 43)
    cr = pic.cr
    cr.save()
    cr.translate(*tip)
    cr.rotate(math.radians(40))        # finger points up-left, the hand below right
    skin, line = '#ffe0c8', P.INK
    # palm and folded fingers below the finger
    pic.rect(-44, -150, 92, 100, fill=skin, stroke=line, width=5, radius=34)
    for i in range(3):
        pic.rect(14, -140 + i * 30, 46, 32, fill=skin, stroke=line, width=4, radius=14)
    pic.rect(-60, -120, 40, 64, fill=skin, stroke=line, width=4, radius=18)   # thumb
    # the pointing finger
    pic.rect(-16, -70, 34, 74, fill=skin, stroke=line, width=5, radius=17)
    pic.ellipse(1, -8, 9, 6, fill='#ffd0d8')
    # sleeve cuff
    pic.rect(-48, -182, 100, 40, fill=P.SKY, stroke=line, width=5, radius=12)
    cr.restore()
    return pic


@drawer('ui:banner')
def banner(arg, name, w, h):
    # Only marks where the host's banner goes: a soft, see-through cream strip with a
    # pastel rim and a row of small dots, like the bunting and trims of the rooms, so it
    # reads as part of the picture and never as a grey box with writing on it.
    pic = Picture(w, h)
    pic.rect(4, 10, w - 8, h - 20, fill=(1, 0.97, 0.93, 0.55),
             stroke=(1, 0.78, 0.85, 0.8), width=3, radius=(h - 20) / 2)
    for k, c in enumerate(('#ffc9dc', '#cfe4ff', '#d6f0e0', '#fff1a8', '#e4d8f7')):
        pic.circle(w / 2 + (k - 2) * 20, h / 2, 5, fill=P.mix(c, P.WHITE, 0.1))
    return pic


@drawer('ui:rate')
def rate(arg, name, w, h):
    pic = Picture(w, h)
    ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, P.PINK_DEEP)
    ui.star(pic, w / 2, h / 2, w * 0.3, w * 0.13, '#fff1a8', stroke=P.WHITE, width=3)
    return pic


@drawer('ui:more')
def more(arg, name, w, h):
    pic = Picture(w, h)
    ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, P.MINT_DEEP)
    for dx in (-1, 0, 1):
        for dy in (-1, 1):
            pic.rect(w / 2 + dx * w * 0.2 - w * 0.08, h / 2 + dy * h * 0.11 - h * 0.08,
                     w * 0.16, h * 0.16, fill=P.WHITE, radius=5)
    return pic


@drawer('ui:next_pill')
def next_pill(arg, name, w, h):
    pic = Picture(w, h)
    ui.badge(pic, w, h, '#7ccf6a', None, radius=h * 0.45)
    pic.text('Next', w * 0.42, h / 2, h * 0.4, colour=P.WHITE, outline='#3f8f33',
             outline_width=4)
    ui.arrow(pic, w * 0.8, h / 2, h * 0.45)
    return pic


@drawer('ui:skip_pill')
def skip_pill(arg, name, w, h):
    pic = Picture(w, h)
    ui.badge(pic, w, h, '#ffae5c', None, radius=h * 0.45)
    pic.text('Skip', w * 0.4, h / 2, h * 0.4, colour=P.WHITE, outline='#c46a1c',
             outline_width=4)
    ui.arrow(pic, w * 0.76, h / 2, h * 0.35)
    ui.arrow(pic, w * 0.86, h / 2, h * 0.35)
    return pic


@drawer('ui:tick')
def tick(arg, name, w, h):
    pic = Picture(w, h)
    pic.circle(w / 2, h / 2, w / 2 - 2, fill='#6cc95b', stroke=P.WHITE, width=4)
    pic.line([(w * 0.27, h * 0.52), (w * 0.44, h * 0.34), (w * 0.74, h * 0.68)],
             stroke=P.WHITE, width=w * 0.12)
    return pic


def _panel(w, h, fill, rim, slots=(), slot_fill=None):
    pic = Picture(w, h)
    pic.rect(4, 2, w - 8, h - 6, fill=P.mix(fill, P.INK, 0.2), radius=36)
    pic.rect(4, 6, w - 8, h - 10, fill=fill, stroke=rim, width=7, radius=36)
    for (cx, cy, r) in slots:
        pic.circle(cx, cy, r, fill=slot_fill or P.mix(fill, P.WHITE, 0.6))
    return pic


@drawer('ui:side_panel')
def side_panel(arg, name, w, h):
    # No slot marks: the fruit, dish and drinks menus each put their icons elsewhere.
    return _panel(w, h, '#ffd6a8', P.WHITE)


@drawer('ui:veg_panel')
def veg_panel(arg, name, w, h):
    # No slot marks: the sandwich, the toppings and the burger place their icons a little
    # differently, and each icon has its own round plate.
    return _panel(w, h, '#c7ecb8', P.WHITE)


@drawer('ui:dress_panel')
def dress_panel(arg, name, w, h):
    pic = _panel(w, h, '#f7c6dc', P.WHITE)
    for y in range(60, h - 40, 90):
        pic.circle(w - 22, y, 6, fill=P.WHITE)
    return pic


@drawer('ui:bottom_bar')
def bottom_bar(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(0, 0, w, h - 10, fill=P.mix('#ffd6e6', P.WHITE, 0.2))
    pic.rect(0, h - 16, w, 16, fill='#f4a9c6')
    for x in range(0, w + 40, 40):
        pic.circle(x, h - 14, 10, fill='#f4a9c6')
    return pic


@drawer('ui:item_bar')
def item_bar(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(0, 0, w, h, fill='#fff4d6', radius=30)
    pic.rect(0, h - 14, w, 14, fill='#ffd98a', radius=7)
    return pic


@drawer('ui:round_box')
def round_box(arg, name, w, h):
    pic = Picture(w, h)
    ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, '#fff7ee', rim='#ffb3c7')
    return pic


@drawer('ui:gender')
def gender(arg, name, w, h):
    pic = Picture(w, h)
    colour = P.PINK_DEEP if arg == 'girl' else P.SKY_DEEP
    ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, colour)
    emoji_in(pic, '1F467' if arg == 'girl' else '1F466', w / 2, h / 2 + 6, w * 0.52)
    pic.text('Girl' if arg == 'girl' else 'Boy', w / 2, h * 0.2, h * 0.17, colour=P.WHITE,
             outline=P.mix(colour, P.INK, 0.4), outline_width=3)
    return pic


@drawer('ui:thought')
def thought(arg, name, w, h):
    pic = Picture(w, h)
    pic.circle(30, 14, 10, fill=P.WHITE, stroke=P.GREY, width=3)
    pic.circle(52, 38, 16, fill=P.WHITE, stroke=P.GREY, width=3)
    pic.smooth([(80, 60), (30, 110), (40, 200), (110, 250), (200, 250), (275, 200), (290, 120),
                (240, 60), (160, 50)], fill=P.WHITE, stroke=P.GREY, width=4)
    return pic


@drawer('ui:title')
def title(arg, name, w, h):
    pic = Picture(w, h)
    colours = ['#ff8fb1', '#ffae5c', '#ffd35c', '#7ccf6a', '#5aaee6', '#9d7fdc']
    text = arg
    n = len(text)
    size = min(h * 0.6, w / n * 1.55)
    x0 = w / 2 - n * size * 0.28
    for i, ch in enumerate(text):
        c = colours[i % len(colours)]
        pic.text(ch, x0 + i * size * 0.56 + size * 0.28, h / 2 + math.sin(i * 0.9) * h * 0.06,
                 size, colour=c, outline=P.WHITE, outline_width=size * 0.18)
    return pic


@drawer('ui:ribbon')
def ribbon(arg, name, w, h):
    text, frame = arg.rsplit(':', 1)
    pic = Picture(w, h)
    c = '#ff8fb1' if frame == '0' else '#ff9fc0'
    pic.polygon([(0, h * 0.2), (40, h * 0.5), (0, h * 0.8), (60, h * 0.8), (60, h * 0.2)],
                fill=P.mix(c, P.INK, 0.2))
    pic.polygon([(w, h * 0.2), (w - 40, h * 0.5), (w, h * 0.8), (w - 60, h * 0.8),
                 (w - 60, h * 0.2)], fill=P.mix(c, P.INK, 0.2))
    pic.rect(40, h * 0.12, w - 80, h * 0.76, fill=c, stroke=P.WHITE, width=5, radius=18)
    pic.text(text, w / 2, h / 2, h * 0.42, colour=P.WHITE, outline=P.mix(c, P.INK, 0.4),
             outline_width=5, max_width=w - 130)
    if frame == '1':
        for x, y in ((60, h * 0.85), (w - 70, h * 0.2), (w / 2, h * 0.95)):
            ui.star(pic, x, y, 14, 6, '#fff1a8', stroke=P.WHITE, width=2)
    return pic


@drawer('ui:rainbow')
def rainbow(arg, name, w, h):
    pic = Picture(w, h)
    for i, c in enumerate(('#ff9fb8', '#ffc38a', '#ffe28a', '#a8e6cf', '#a7d8f5', '#cdb8f0')):
        pic.arc(w / 2, 0, w / 2 - 20 - i * 26, 0, 180, stroke=c, width=27)
    for x in (70, w - 70):
        for dx, r in ((-30, 34), (0, 44), (32, 34)):
            pic.circle(x + dx, 24, r, fill=P.WHITE)
    return pic


@drawer('ui:choice_panel')
def choice_panel(arg, name, w, h):
    pic = Picture(w, h)
    c = P.SKY if arg == 'boy' else P.PINK
    pic.rect(20, 10, w - 40, h - 30, fill=P.mix(c, P.INK, 0.2), radius=50)
    pic.rect(20, 18, w - 40, h - 38, fill=c, stroke=P.WHITE, width=8, radius=50)
    pic.text('Boy' if arg == 'boy' else 'Girl', w / 2, 52, 44, colour=P.WHITE,
             outline=P.mix(c, P.INK, 0.45), outline_width=7)
    return pic


@drawer('ui:door_left')
def door_left(arg, name, w, h):
    return _door(w, h, False)


@drawer('ui:door_right')
def door_right(arg, name, w, h):
    return _door(w, h, True)


def _door(w, h, right):
    pic = Picture(w, h)
    pic.rect(0, 0, w, h, fill='#9fd9cf')
    pic.rect(24, 60, w - 48, h - 120, fill='#b9e6de', stroke='#7cc2b6', width=6, radius=20)
    pic.rect(60, 700, w - 120, 220, fill='#e3f7ff', stroke='#7cc2b6', width=6, radius=24)
    hx = 40 if right else w - 40
    pic.rect(hx - 10, 480, 20, 120, fill=P.GREY_DEEP, radius=10)
    return pic


# ---------------------------------------------------------------- generic tableware
@drawer('ui:plate')
def plate(arg, name, w, h):
    pic = Picture(w, h)
    c = arg or P.WHITE
    pic.ellipse(w / 2, h / 2 - 6, w / 2 - 4, h / 2 - 8, fill=P.mix(c, P.INK, 0.2))
    pic.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 8, fill=c, stroke='#d9cfe0', width=4)
    pic.ellipse(w / 2, h / 2 + 2, w / 2 - 40, h / 2 - 28, fill=P.mix(c, '#e8e0f0', 0.4))
    return pic


def draw(family, rest, name, w, h):
    key = family + ':' + rest.split(':', 1)[0] if rest else family
    arg = rest.split(':', 1)[1] if ':' in rest else ''
    f = DRAWERS.get(key)
    if f is not None:
        return f(arg, name, w, h)
    if key in CLEAR:
        return Picture(w, h)
    cp = EMOJI_FOR.get(key) or EMOJI_FOR.get(family)
    if key in ('toy:care', 'icon_toy') or family == 'icon_toy':
        n = int((arg or rest or '1').split(':')[-1])
        cp = TOY_EMOJI[(n - 1) % 5]
    if cp is None:
        return None
    pic = Picture(w, h)
    img = emoji_font.glyph(cp)
    s = min(w * 0.9 / img.width, h * 0.9 / img.height)
    pic.image(img, w / 2, h / 2, img.width * s, img.height * s)
    if family in ('icon_diaper', 'icon_toy'):
        ring = Picture(w, h)
        ui.round_button(ring, w / 2, h / 2, min(w, h) / 2 - 3, '#fff7ee', rim='#ffb3c7')
        ring.image(pic.to_pil(), w / 2, h / 2, w * 0.7, h * 0.7)
        return ring
    return pic


# ---------------------------------------------------------------- nursery at night
@drawer('kit:cot_back')
def cot_back(arg, name, w, h):
    pic = Picture(w, h)
    wood, dark = '#f3d2b3', '#c9966b'
    pic.rect(40, 150, w - 80, 330, fill=P.mix(wood, P.WHITE, 0.3), stroke=dark, width=5,
             radius=30)
    pic.smooth([(30, 440), (w / 2, 590), (w - 30, 440), (w - 30, 380), (30, 380)], fill=wood,
               stroke=dark, width=5)
    ui.heart(pic, w / 2, 500, 26, '#ffb3c7', stroke=dark, width=3)
    for x in (30, w - 30):
        pic.rect(x - 18, 40, 36, 420, fill=wood, stroke=dark, width=5, radius=14)
    pic.rect(40, 130, w - 80, 60, fill='#fff4fa', stroke=dark, width=4, radius=20)   # mattress
    return pic


@drawer('kit:cot_front')
def cot_front(arg, name, w, h):
    pic = Picture(w, h)
    wood, dark = '#f3d2b3', '#c9966b'
    pic.rect(20, 40, w - 40, 28, fill=wood, stroke=dark, width=5, radius=12)
    pic.rect(20, 150, w - 40, 26, fill=wood, stroke=dark, width=5, radius=12)
    for x in range(70, w - 40, 60):
        pic.rect(x - 8, 60, 16, 95, fill=wood, stroke=dark, width=3, radius=7)
    for x in (20, w - 20):
        pic.rect(x - 20, 0, 40, 260, fill=wood, stroke=dark, width=5, radius=16)
        pic.circle(x, 262, 22, fill=wood, stroke=dark, width=5)
    return pic


@drawer('kit:blanket')
def blanket(arg, name, w, h):
    """The top 60 points stay clear so the pulled-up blanket ends below the chins."""
    pic = Picture(w, h)
    top = h - 62
    pic.rect(6, 6, w - 12, top - 6, fill='#b9a8ea', stroke=P.INK, width=4, radius=40)
    for x in range(40, w - 20, 70):
        for y in range(40, int(top) - 40, 70):
            ui.star(pic, x + (y // 70 % 2) * 35, y, 14, 6, '#fff1a8')
    pic.rect(6, top - 46, w - 12, 46, fill='#ffffff', stroke=P.INK, width=4, radius=22)
    return pic


@drawer('kit:night_cupboard')
def night_cupboard(arg, name, w, h):
    pic = Picture(w, h)
    wood, dark = '#f1d6ee', '#b98fb7'
    pic.rect(10, 0, w - 20, h - 14, fill=wood, stroke=dark, width=5, radius=18)
    pic.rect(0, h - 24, w, 24, fill=P.mix(wood, dark, 0.3), stroke=dark, width=4, radius=10)
    for y in (20, h / 2 - 4):
        pic.rect(26, y, w - 52, h / 2 - 40, fill=P.mix(wood, P.WHITE, 0.4), stroke=dark,
                 width=4, radius=12)
        pic.circle(w / 2, y + (h / 2 - 40) / 2, 9, fill=dark)
    return pic


@drawer('kit:lamp')
def lamp(arg, name, w, h):
    # The screen only swaps this picture when the lamp goes off (nothing dims the room),
    # so the two states differ plainly: on, a bright shade, a glowing bulb and a wide warm
    # glow; off, a dusky shade, a grey bulb, no glow at all.
    pic = Picture(w, h)
    on = arg == '1'
    cx = w / 2
    if on:
        # the glow fades out inside the picture, so no edge of it shows
        cr = pic.cr
        cr.save()
        cr.translate(cx, 100)
        cr.scale(1, 1.9)
        pic.circle(0, 0, cx, fill=pic.radial(0, 0, cx, [(0, (1, 0.95, 0.55, 0.95)),
                                                         (0.55, (1, 0.92, 0.5, 0.45)),
                                                         (1, (1, 0.92, 0.5, 0))]))
        cr.restore()
        for k in range(-2, 3):
            pic.line([(cx + k * 12, 66), (cx + k * 17, 34)], stroke=(1, 0.97, 0.7, 0.8),
                     width=4)
    stem = '#b98fb7' if on else '#7d6d93'
    pic.ellipse(cx, 8, 30, 8, fill=stem)
    pic.rect(cx - 5, 8, 10, 80, fill=stem)
    pic.circle(cx, 82, 13, fill='#fffbe0' if on else '#a39db3', stroke=P.INK, width=3)
    pic.polygon([(cx - 40, 80), (cx + 40, 80), (cx + 24, 150), (cx - 24, 150)],
                fill='#ffe45c' if on else '#6f6790', stroke=P.INK, width=4)
    pic.line([(cx - 36, 92), (cx + 36, 92)], stroke='#fff7c2' if on else '#5d557c', width=4)
    if not on:
        pic.line([(cx + 20, 80), (cx + 20, 50)], stroke='#cfc6dd', width=2)
        pic.circle(cx + 20, 48, 4, fill='#cfc6dd')
    return pic


@drawer('kit:music_box')
def music_box(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(10, 4, w - 20, 60, fill='#ffb3c7', stroke=P.INK, width=4, radius=12)
    pic.rect(4, 58, w - 8, 16, fill='#f27ea0', stroke=P.INK, width=4, radius=8)
    pic.rect(w / 2 - 4, 74, 8, 20, fill=P.GREY_DEEP)
    ui.star(pic, w / 2, 98, 16, 7, '#fff1a8', stroke=P.INK, width=3)
    pic.rect(w - 10, 26, 12, 8, fill=P.GREY_DEEP)
    pic.circle(w - 2, 30, 6, fill=P.GREY, stroke=P.INK, width=2)
    pic.ellipse(30, 24, 8, 6, fill=P.WHITE)
    pic.rect(35, 24, 4, 26, fill=P.WHITE)
    return pic


@drawer('kit:pillow')
def pillow(arg, name, w, h):
    pic = Picture(w, h)
    c = arg or P.WHITE
    pic.smooth([(14, 20), (w / 2, 8), (w - 14, 20), (w - 8, h / 2), (w - 14, h - 20),
                (w / 2, h - 8), (14, h - 20), (8, h / 2)], fill=c,
               stroke=P.mix(c, P.INK, 0.35), width=4)
    return pic


@drawer('kit:baby_bottle')
def baby_bottle(arg, name, w, h):
    """See-through bottle: the game draws it twice, behind and in front of the milk."""
    pic = Picture(w, h)
    cx = w / 2
    pic.rect(8, 4, w - 16, 130, fill=(1, 1, 1, 0.25), stroke=(0.55, 0.75, 0.9, 0.9), width=4,
             radius=22)
    for y in (40, 70, 100):
        pic.line([(w - 30, y), (w - 14, y)], stroke=(0.55, 0.75, 0.9, 0.9), width=3)
    pic.rect(6, 130, w - 12, 22, fill='#a7d8f5', stroke=P.INK, width=3, radius=8)
    pic.smooth([(cx - 20, 152), (cx - 14, 176), (cx, 190), (cx + 14, 176), (cx + 20, 152)],
               fill='#ffd38a', stroke=P.INK, width=3)
    return pic


@drawer('kit:milk_level')
def milk_level(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(2, 0, w - 4, h - 12, fill='#fffdf6', radius=18)
    return pic


@drawer('kit:play_mat')
def play_mat(arg, name, w, h):
    pic = Picture(w, h)
    for i, c in enumerate(('#ffd6e6', '#fff1c9', '#d9f1ff', '#e6dcfa')):
        pic.ellipse(w / 2, h / 2, w / 2 - 4 - i * 44, h / 2 - 4 - i * 42, fill=c,
                    stroke=P.WHITE, width=6)
    return pic


@drawer('kit:shadow')
def shadow(arg, name, w, h):
    pic = Picture(w, h)
    pic.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4,
                fill=pic.radial(w / 2, h / 2, w / 2, [(0, (0.3, 0.25, 0.35, 0.22)),
                                                      (1, (0.3, 0.25, 0.35, 0))]))
    return pic


# ---------------------------------------------------------------- simple fills and effects
@drawer('kit:glass_fill')
def glass_fill(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(2, 0, w - 4, h - 4, fill=arg or P.WATER, radius=min(w, h) * 0.2)
    pic.rect(w * 0.15, h * 0.1, w * 0.12, h * 0.7, fill=(1, 1, 1, 0.35), radius=5)
    return pic


DRAWERS['kit:jug_fill'] = glass_fill
DRAWERS['kit:pitcher_water'] = lambda a, n, w, h: glass_fill(P.WATER, n, w, h)


DRAWERS['kit:bath_water'] = lambda a, n, w, h: glass_fill('#9fdcf5', n, w, h)
DRAWERS['kit:bath_surface'] = lambda a, n, w, h: glass_fill('#c3ecfb', n, w, h)
DRAWERS['kit:gel_spread'] = lambda a, n, w, h: _blob(w, h, (0.75, 0.95, 0.9, 0.85))
DRAWERS['kit:gel_blob'] = lambda a, n, w, h: _blob(w, h, (0.8, 0.97, 0.93, 1))
DRAWERS['kit:syrup_drop'] = lambda a, n, w, h: _blob(w, h, '#f27ea0')
DRAWERS['food:mayo_blob'] = lambda a, n, w, h: _blob(w, h, '#fff6d6')


def _blob(w, h, colour):
    pic = Picture(w, h)
    pic.smooth([(w * 0.1, h * 0.5), (w * 0.3, h * 0.92), (w * 0.7, h * 0.85), (w * 0.93, h * 0.5),
                (w * 0.7, h * 0.1), (w * 0.3, h * 0.12)], fill=colour,
               stroke=(1, 1, 1, 0.8), width=3)
    return pic


@drawer('fx:stream')
def stream(arg, name, w, h):
    """arg: frame:colour[:end]. With end the stream stops end units above the picture's
    bottom and splashes there (the bath tap's water meets the rim of the tub there and
    falls in behind it, instead of running down the tub's front)."""
    frame, colour, *rest = arg.split(':')
    end = float(rest[0]) if rest else 0
    pic = Picture(w, h)
    k = int(frame)
    pts_l, pts_r = [], []
    for i in range(9):
        y = h - i * (h - end) / 8
        dx = math.sin(i * 1.3 + k * 2.1) * w * 0.1
        pts_l.append((w * 0.25 + dx, y))
        pts_r.append((w * 0.75 + dx, y))
    pic.polygon(pts_l + pts_r[::-1], fill=colour)
    for i in range(3):
        y = end + ((h - end) * (0.2 + 0.3 * i) + k * (h - end) * 0.1) % (h - end)
        pic.ellipse(w * 0.45, y, w * 0.08, h * 0.05, fill=(1, 1, 1, 0.6))
    if end:
        rnd = random.Random(k)
        for _ in range(6):
            x, y = rnd.uniform(w * 0.08, w * 0.92), end + rnd.uniform(2, 22)
            pic.circle(x, y, rnd.uniform(2.5, 4.5), fill=colour)
        pic.ellipse(w / 2, end + 2, w * 0.42, 5, fill=(1, 1, 1, 0.7))
    return pic


@drawer('fx:sauce')
def sauce(arg, name, w, h):
    return stream(arg + ':#e2453c', name, w, h)


@drawer('fx:drop')
def drop(arg, name, w, h):
    pic = Picture(w, h)
    pic.smooth([(w / 2, h - 2), (w - 3, h * 0.35), (w / 2, 2), (3, h * 0.35)], fill=arg,
               stroke=P.mix(arg, P.INK, 0.3), width=2)
    pic.ellipse(w * 0.38, h * 0.4, w * 0.1, h * 0.12, fill=(1, 1, 1, 0.8))
    return pic


@drawer('fx:drops')
def drops(arg, name, w, h):
    pic = Picture(w, h)
    for cx, s in ((w * 0.3, 0.9), (w * 0.72, 0.7)):
        pic.smooth([(cx, h * s), (cx + 10 * s, h * 0.35 * s), (cx, 2), (cx - 10 * s, h * 0.35 * s)],
                   fill=arg, stroke=P.mix(arg, P.INK, 0.3), width=2)
    return pic


@drawer('fx:bubble')
def bubble(arg, name, w, h):
    pic = Picture(w, h)
    pic.circle(w / 2, h / 2, min(w, h) / 2 - 2, fill=(1, 1, 1, 0.3), stroke=(0.6, 0.85, 1, 1),
               width=3)
    pic.ellipse(w * 0.35, h * 0.65, w * 0.1, h * 0.07, fill=P.WHITE, angle=40)
    return pic


@drawer('fx:foam')
def foam(arg, name, w, h):
    pic = Picture(w, h)
    rnd = random.Random(name)
    for _ in range(9):
        r = rnd.uniform(0.12, 0.22) * min(w, h)
        pic.circle(rnd.uniform(r, w - r), rnd.uniform(r, h - r), r, fill=(1, 1, 1, 0.95),
                   stroke=(0.65, 0.85, 0.97, 1), width=2)
    return pic


@drawer('fx:ecg')
def ecg(arg, name, w, h):
    pic = Picture(w, h)
    k = int(arg)
    pic.rect(0, 0, w, h, fill='#21404a', radius=8)
    pts = []
    for i in range(41):
        x = i * w / 40
        phase = (i - k * 10) % 40
        y = h / 2 + (h * 0.38 if phase == 5 else -h * 0.3 if phase == 6 else
                     h * 0.1 if phase == 7 else 0)
        pts.append((x, y))
    pic.line(pts, stroke='#7ef2b4', width=4)
    return pic


@drawer('fx:swirl')
def swirl(arg, name, w, h):
    pic = Picture(w, h)
    k = int(arg)
    for i in range(4):
        a = k * 72 + i * 90
        cx = w / 2 + math.cos(math.radians(a)) * w * 0.22
        cy = h * 0.45 + math.sin(math.radians(a)) * h * 0.12
        pic.arc(cx, cy, w * 0.18, a, a + 160, stroke=(1, 1, 1, 0.75), width=7)
    return pic


@drawer('kit:pill')
def pill(arg, name, w, h):
    pic = Picture(w, h)
    pic.ellipse(w / 2, h / 2, w / 2 - 3, h * 0.32, fill=arg, stroke=P.INK, width=3, angle=30)
    pic.ellipse(w * 0.4, h * 0.56, w * 0.1, h * 0.07, fill=(1, 1, 1, 0.7), angle=30)
    return pic


@drawer('kit:rail')
def rail(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(0, h * 0.25, w, h * 0.5, fill='#c9c4d0', stroke=P.INK, width=3, radius=h * 0.25)
    return pic


@drawer('kit:hanger')
def hanger(arg, name, w, h):
    pic = Picture(w, h)
    pic.polygon([(4, 8), (w / 2, h * 0.7), (w - 4, 8)], stroke='#c48f5c', width=6)
    pic.line([(4, 8), (w - 4, 8)], stroke='#c48f5c', width=6)
    pic.arc(w / 2, h * 0.8, 8, -90, 180, stroke='#8f8899', width=4)
    return pic


@drawer('kit:pin')
def pin(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(w * 0.25, 2, w * 0.5, h - 4, fill='#ffb3c7', stroke=P.INK, width=3, radius=6)
    return pic


# ---------------------------------------------------------------- shop care products
# The shop's feeding bottles and handkerchiefs come in colours, and the mother wishes for
# one colour: the colour of the manifest row is the whole difference between them.
@drawer('kit:feeding_bottle')
def feeding_bottle(arg, name, w, h):
    colour = arg or P.SKY
    pic = Picture(w, h)
    pic.rect(w * 0.18, 6, w * 0.64, h * 0.64, fill=P.mix(colour, P.WHITE, 0.6), stroke=P.INK,
             width=3, radius=w * 0.2)
    pic.rect(w * 0.24, 10, w * 0.52, h * 0.42, fill=P.CREAM, radius=w * 0.15)       # milk
    for i in range(3):
        y = 24 + i * h * 0.12
        pic.line([(w * 0.62, y), (w * 0.74, y)], stroke=P.INK, width=2)
    ui.heart(pic, w * 0.45, h * 0.3, w * 0.12, colour, stroke=P.INK, width=2)
    pic.rect(w * 0.12, h * 0.68, w * 0.76, h * 0.12, fill=colour, stroke=P.INK, width=3,
             radius=5)                                                               # collar
    pic.smooth([(w * 0.3, h * 0.8), (w * 0.36, h * 0.9), (w * 0.5, h - 4), (w * 0.64, h * 0.9),
                (w * 0.7, h * 0.8)], fill='#f7d9a8', stroke=P.INK, width=3)          # teat
    return pic


@drawer('kit:hanky')
def hanky(arg, name, w, h):
    colour = arg or P.PINK
    pic = Picture(w, h)
    cx, cy, r = w / 2, h / 2, min(w, h) * 0.6
    corners = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in (53, 143, 233, 323)]
    pic.polygon(corners, fill=colour, stroke=P.INK, width=3)
    inner = [(cx + (x - cx) * 0.78, cy + (y - cy) * 0.78) for x, y in corners]
    pic.polygon(inner, stroke=P.WHITE, width=3)                                      # hem
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        for t in (0.2, 0.4, 0.6, 0.8):
            pic.circle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 3.5, fill=P.WHITE)   # lace
    ui.heart(pic, cx, cy, r * 0.28, P.mix(colour, P.INK, 0.25), stroke=P.WHITE, width=2)
    return pic


# ---------------------------------------------------------------- shop clothes
# The shop hangs the numbered variants of one kind side by side and the mother wishes for
# one of them, so each variant must be told apart at a glance: its emoji gets a colour of
# its own (a hue turn) and a pattern of its own (for a parent who cannot tell the colours).
VARIANT_HUE_TURNS = [0, 128, 200, 40, 85]          # of 256: 0 keeps the emoji's colours
VARIANT_PATTERNS = [None, 'dots', 'stripes', 'checks', 'diamonds']
SHOP_CLOTHES = {'cap': '1F9E2', 'shirt': '1F455', 'dress': '1F457', 'shoes': '1F45F',
                'socks': '1F9E6', 'diaper': '1FA72'}


def _turn_hue(img, turn):
    from PIL import Image
    if turn == 0:
        return img.copy()
    alpha = img.getchannel('A')
    h, s, v = img.convert('RGB').convert('HSV').split()
    seen = [sat for sat, a in zip(s.getdata(), alpha.getdata()) if a > 128]
    if seen and sum(seen) / len(seen) < 40:
        # a grey emoji (the shoe) has no hue to turn: colour it instead, leaving the
        # near-white parts (soles, laces) white
        h = Image.new('L', v.size, turn)
        coloured = v.point(lambda x: 255 if x < 225 else 0)
        s = Image.composite(Image.new('L', v.size, 150), s, coloured)
    else:
        h = h.point(lambda x: (x + turn) % 256)
    out = Image.merge('HSV', (h, s, v)).convert('RGB')
    out.putalpha(alpha)
    return out


@drawer('kit:bottle')
def pump_bottle(arg, name, w, h):
    """A pump bottle in the colour the manifest names (bubble bath pink, shampoo mint);
    variant 1 is squeezed: the bottle squashed down a little, its pump pressed."""
    colour, _, variant = arg.partition(':')
    glyph = emoji_font.glyph(EMOJI_FOR['kit:bottle'])
    # The turn is measured on the 512-pixel glyph, so the high-resolution copy gets the same
    glyph = _turn_hue(glyph, _hue_turn_to(emoji_font.glyph_at(EMOJI_FOR['kit:bottle'],
                                                              emoji_font.RENDER_SIZE), colour))
    pic = Picture(w, h)
    s = min(w * 0.9 / glyph.width, h * 0.9 / glyph.height)
    gw, gh = glyph.width * s, glyph.height * s
    if variant == '1':
        gw, gh = gw * 1.06, gh * 0.88
    # Standing on the same bottom line in both variants, so a squeeze does not jump.
    bottom = (h - glyph.height * s) / 2
    pic.image(glyph, w / 2, bottom + gh / 2, gw, gh)
    return pic


def _hue_turn_to(img, colour):
    """The turn (PIL hue units, 0..255) that brings the glyph's main colour to `colour`."""
    import colorsys
    r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    target = colorsys.rgb_to_hsv(r, g, b)[0] * 256
    # The glyph's main hue: the circular mean of its strongly coloured, opaque pixels.
    hsv = img.convert('RGB').convert('HSV')
    alpha = img.getchannel('A')
    sx = sy = 0.0
    for (hh, ss, vv), a in zip(hsv.getdata(), alpha.getdata()):
        if a > 200 and ss > 90 and vv > 90:
            angle = hh / 256 * 2 * math.pi
            sx += math.cos(angle)
            sy += math.sin(angle)
    if sx == 0 and sy == 0:
        return 0
    base = (math.atan2(sy, sx) / (2 * math.pi) * 256) % 256
    return int(round(target - base)) % 256


def _pattern_layer(size, pattern, k=1):
    """White marks over the whole glyph; the caller keeps only those on the cloth. `k` is
    the glyph's pixels per pixel of the 512-pixel glyph, so the marks keep their size."""
    from PIL import Image, ImageDraw
    layer = Image.new('RGBA', size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    w, h = size
    ink = (255, 255, 255, 170)
    step = 20 * k
    if pattern == 'dots':
        for j, y in enumerate(range(4 * k, h, step)):
            for x in range(4 * k + (j % 2) * step // 2, w, step):
                d.ellipse([x - 4 * k, y - 4 * k, x + 4 * k, y + 4 * k], fill=ink)
    elif pattern == 'stripes':
        for x in range(-h, w, step):
            d.line([(x, h), (x + h, 0)], fill=ink, width=6 * k)
    elif pattern == 'checks':
        for x in range(0, w, step):
            d.line([(x, 0), (x, h)], fill=ink, width=4 * k)
        for y in range(0, h, step):
            d.line([(0, y), (w, y)], fill=ink, width=4 * k)
    elif pattern == 'diamonds':
        for j, y in enumerate(range(6 * k, h, step)):
            for x in range(6 * k + (j % 2) * step // 2, w, step):
                d.polygon([(x, y - 6 * k), (x + 5 * k, y), (x, y + 6 * k), (x - 5 * k, y)],
                          fill=ink)
    return layer


def _shop_cloth(kind):
    def draw_variant(arg, name, w, h):
        from PIL import Image, ImageChops
        n = int(arg or 1)
        glyph = _turn_hue(emoji_font.glyph(SHOP_CLOTHES[kind]), VARIANT_HUE_TURNS[(n - 1) % 5])
        pattern = VARIANT_PATTERNS[(n - 1) % 5]
        if pattern:
            marks = _pattern_layer(glyph.size, pattern, canvas.SCALE)
            # Marks only where the glyph is solid, so none spill over its outline.
            solid = glyph.getchannel('A').point(lambda a: 255 if a > 200 else 0)
            marks.putalpha(ImageChops.multiply(marks.getchannel('A'), solid))
            glyph = Image.alpha_composite(glyph, marks)
        pic = Picture(w, h)
        s = min(w * 0.9 / glyph.width, h * 0.9 / glyph.height)
        pic.image(glyph, w / 2, h / 2, glyph.width * s, glyph.height * s)
        return pic
    return draw_variant


for _kind in SHOP_CLOTHES:
    DRAWERS['cloth:' + _kind] = _shop_cloth(_kind)


# Everything else that is a plain object: an emoji of the same thing.
EMOJI_FOR = {
    'cloth:cap': '1F9E2', 'cloth:diaper': '1FA72', 'cloth:diaper_dirty': '1FA72',
    'cloth:diaper_front': '1FA72', 'cloth:dress': '1F457', 'cloth:shirt': '1F455',
    'cloth:shoes': '1F45F', 'cloth:socks': '1F9E6', 'food:apple': '1F34E',
    'food:banana': '1F34C', 'food:bread': '1F35E', 'food:bread_up': '1F35E',
    'food:bun_bottom': '1F354', 'food:bun_top': '1F354', 'food:burger_half': '1F354',
    'food:coconut': '1F965', 'food:egg': '1F95A', 'food:kiwi': '1F95D', 'food:melon': '1F349',
    'food:orange_slice': '1F34A', 'food:orange_wedge': '1F34A', 'food:pizza': '1F355',
    'food:pizza_half': '1F355', 'food:sandwich_half': '1F96A', 'kit:baby_scale': '2696-FE0F',

    'kit:blender_base': '1F9C3', 'kit:bottle': '1F9F4', 'kit:bowl_back': '1F963',
    'kit:care_box': '1F9F0', 'kit:clock': '1F570-FE0F',
    'kit:drip_bottle': '1F4A7', 'kit:drip_stand': '1F4A7', 'kit:ecg': '1F4C8',
    'kit:feeding_bottle': '1F37C', 'kit:flower_mark': '1F33C', 'kit:gel_tube': '1F9F4',
    'kit:glass_back': '1F964', 'kit:glucose_bottle': '1F9F4', 'kit:hanging_star': '2B50',
    'kit:hanky': '1F9FB', 'kit:jug_back': '1FAD9', 'kit:knife': '1F52A',
    'kit:medicine_box': '1F48A', 'kit:milk_bottle': '1F95B',
    'kit:napkin': '1F9FB', 'kit:napkin_box': '1F9FB',
    'kit:penlight': '1F526', 'kit:pitcher_back': '1FAD7', 'kit:powder_tin': '1F9F4',
    'kit:probe': '1F50D', 'kit:pump': '1F534', 'kit:scan_image': '1F476', 'kit:scanner': '1F5A5-FE0F',
    'kit:shower': '1F6BF', 'kit:soap': '1F9FC',
    'kit:soap_dish_back': '1F9FC', 'kit:sponge': '1F9FD', 'kit:spoon': '1F944',
    'kit:stethoscope': '1FA7A', 'kit:syringe_barrel': '1F489',
    'kit:syringe_box': '1F489', 'kit:syrup': '1F9F4', 'kit:tall_glass_back': '1F95B',
    'kit:thermometer': '1F321-FE0F',
    'kit:towel': '1F9FB', 'kit:tray': '1F37D-FE0F', 'kit:trolley_back': '1F6D2',
    'kit:tub_back': '1F6C1', 'kit:water_bowl': '1F963', 'kit:water_glass_back': '1F95B',
    'kit:bp': '1FA7A', 'kit:straw': '1F964',
    'toy:ball': '26BD', 'toy:ball_foam': '26BD', 'toy:care': '1F9F8', 'kit:clock_hand': '1F570-FE0F',
    'icon_diaper': '1FA72', 'icon_toy': '1F9F8',
}
# pieces drawn in front of their back half: left transparent rather than doubled
CLEAR = {'kit:bowl_front', 'kit:glass_front', 'kit:jug_front', 'kit:jug_lid', 'kit:pitcher_front',
         'kit:soap_dish_front', 'kit:tall_glass_front', 'kit:trolley_front', 'kit:tub_front',
         'kit:water_glass_front'}
TOY_EMOJI = ['1F9F8', '1F986', '1F42C', '1F981', '1F430']


# ---------------------------------------------------------------- bath tub
# The tub picture is 600 x 420 at (343, 399): its bottom-left corner lies at (43, 189) on
# the window. The front's top edge is at y 350 (the window's y 540), so the water surface
# (window y 465 to 575) shows above it and the baby sits in the water from the chest down.
TUB_TOP = 350


def _tub_outline(pic, w):
    return [(14, TUB_TOP), (w - 14, TUB_TOP), (w - 30, 170), (w - 110, 72), (110, 72), (30, 170)]


@drawer('kit:bath_mat')
def bath_mat(arg, name, w, h):
    # A soft rug on the floor under and in front of the tub (whose feet stand at y 28 of
    # this picture): flat and wide, seen at a slant, with a fringe and a wavy stripe.
    pic = Picture(w, h)
    top, bottom = 96, 8
    pts = [(40, top), (w - 40, top), (w - 6, bottom + 10), (6, bottom + 10)]
    for x in range(14, w - 10, 16):
        pic.line([(x, bottom + 10), (x - 2, bottom)], stroke='#f7a8c8', width=5)
    pic.polygon(pts, fill='#ffc9dc', stroke='#e58aae', width=5)
    pic.polygon([(62, top - 12), (w - 62, top - 12), (w - 34, bottom + 22), (34, bottom + 22)],
                fill=None, stroke='#fff3f7', width=4)
    wave = [(48 + i * (w - 96) / 16, 54 + 7 * math.sin(i * 1.2)) for i in range(17)]
    pic.line(wave, stroke='#fff3f7', width=7)
    for i in range(6):
        ui.heart(pic, 90 + i * (w - 180) / 5, 30, 8, '#fff3f7')
    return pic


@drawer('kit:tub_back')
def tub_back(arg, name, w, h):
    pic = Picture(w, h)
    # the inside of the far wall and the far rim, seen above the front
    pic.rect(24, TUB_TOP - 60, w - 48, 100, fill='#e6f4fb', stroke='#9fc9e3', width=4, radius=40)
    pic.rect(10, TUB_TOP + 28, w - 20, 22, fill=P.WHITE, stroke='#9fc9e3', width=4, radius=11)
    pic.smooth(_tub_outline(pic, w), fill='#d8eef8', stroke='#9fc9e3', width=4, tension=0.3)
    return pic


@drawer('kit:tub_front')
def tub_front(arg, name, w, h):
    pic = Picture(w, h)
    for x in (120, w - 120):                       # little feet
        pic.ellipse(x, 52, 30, 24, fill='#ffd35c', stroke=P.INK, width=4)
    body = _tub_outline(pic, w)
    pic.smooth(body, fill=P.WHITE, stroke=P.INK, width=5, tension=0.3)
    for i, y in enumerate(range(120, TUB_TOP - 40, 50)):
        pic.line([(70 + i * 6, y), (w - 70 - i * 6, y)], stroke=(0.65, 0.85, 0.97, 0.5), width=14)
    for x in range(90, w - 60, 110):
        ui.star(pic, x, 230, 16, 7, '#ffd0de')
    pic.rect(2, TUB_TOP - 18, w - 4, 30, fill='#fdfdff', stroke=P.INK, width=5, radius=15)
    pic.ellipse(w * 0.22, 260, 60, 14, fill=(1, 1, 1, 0.7), angle=8)
    return pic


def _water(w, h, colour, alpha, waves):
    pic = Picture(w, h)
    c = P.rgb(colour, alpha)
    top = h - 10
    pts = [(0, 0), (w, 0), (w, top)]
    for i in range(24, -1, -1):
        x = w * i / 24
        pts.append((x, top - 6 + math.sin(i * 1.1) * waves))
    pic.polygon(pts, fill=c)
    for i in range(5):
        x = 40 + i * (w - 80) / 4
        pic.ellipse(x, top - 14, 26, 4, fill=(1, 1, 1, 0.55))
    return pic


DRAWERS['kit:bath_water'] = lambda a, n, w, h: _water(w, h, '#9fdcf5', 0.85, 4)
DRAWERS['kit:bath_surface'] = lambda a, n, w, h: _water(w, h, '#bfe9fb', 0.72, 5)


# ---------------------------------------------------------------- pouring bottles
# Frame 0 stands upright; frames 1 to 5 tilt to the left and pour from the lip, the stream
# falling down the left edge of the picture (into the glass or the spoon standing there).
POUR_TILT = {0: 0, 1: 6, 2: 11, 3: 16, 4: 16, 5: 16}


def _pour_stream(pic, x_top, y_top, h, colour, phase, y_bottom=4):
    pts_l, pts_r = [], []
    n = 8
    for i in range(n + 1):
        t = i / n
        y = y_top - t * (y_top - y_bottom)
        wob = math.sin(t * 7 + phase * 2.4) * 3 * t
        width = 13 - 4 * t
        x = x_top - 4 * t + wob
        pts_l.append((x - width / 2, y))
        pts_r.append((x + width / 2, y))
    pic.polygon(pts_l + pts_r[::-1], fill=colour, stroke=P.mix(colour, P.INK, 0.3), width=2)
    pic.ellipse(x_top - 4, y_bottom + 6 + (phase % 2) * 6, 10, 4, fill=colour)


def _bottle(pic, w, h, k, liquid, body, cap, label, level):
    tilt = POUR_TILT[k]
    cr = pic.cr
    bw, bh = w * 0.45, h * 0.73
    pivot = (w * 0.64, h * 0.12)
    cr.save()
    cr.translate(*pivot)
    cr.rotate(math.radians(tilt))
    x0, y0 = -bw / 2, 0
    # glass body, liquid inside (its surface stays level), neck and cap
    pic.rect(x0, y0, bw, bh * 0.72, fill=body, stroke=P.INK, width=4, radius=18)
    pic.polygon([(x0 + 6, bh * 0.72 - 2), (x0 + bw - 6, bh * 0.72 - 2), (x0 + bw - 14, bh * 0.86),
                 (x0 + 14, bh * 0.86)], fill=body, stroke=P.INK, width=4)
    cr.save()
    cr.rectangle(x0 + 5, y0 + 5, bw - 10, bh * 0.72 - 8)
    cr.clip()
    cr.rotate(math.radians(-tilt))           # keep the liquid's surface level
    pic.rect(-80, -60, 160, 60 + level * bh * 0.7, fill=liquid)
    cr.restore()
    pic.rect(x0 + 13, bh * 0.86, bw - 26, bh * 0.1, fill=cap, stroke=P.INK, width=3, radius=5)
    if label:
        pic.rect(x0 + 6, bh * 0.22, bw - 12, bh * 0.2, fill=label, stroke=P.INK, width=2.5,
                 radius=8)
        ui.heart(pic, 0, bh * 0.32, bh * 0.05, P.WHITE)
    pic.rect(x0 + 8, 14, 6, bh * 0.5, fill=(1, 1, 1, 0.55), radius=3)
    # the lip, in picture coordinates, for the stream
    cr.restore()
    a = math.radians(tilt)
    lx, ly = x0 + 12, bh * 0.86 + 4
    lip = (pivot[0] + lx * math.cos(a) - ly * math.sin(a),
           pivot[1] + lx * math.sin(a) + ly * math.cos(a))
    return lip


# The pouring frames stand where the glass stands, centred 15 below the glass's middle:
# they are taller than the bottle at rest, the bottle drawn at their top, above the
# glass's rim, and the milk falls to the glass's bottom (MILK_POUR_BOTTOM up from the
# frame's foot).
MILK_BOTTLE_HEIGHT = 230
MILK_POUR_LIFT = 480
MILK_POUR_BOTTOM = 240


@drawer('kit:milk_bottle')
def milk_bottle(arg, name, w, h):
    k = int(arg or 0)
    pic = Picture(w, h)
    level = {0: 1.0, 1: 0.95, 2: 0.85, 3: 0.7, 4: 0.55, 5: 0.45}[k]
    lift = MILK_POUR_LIFT if h > MILK_BOTTLE_HEIGHT else 0
    pic.cr.save()
    pic.cr.translate(0, lift)
    lip = _bottle(pic, w, MILK_BOTTLE_HEIGHT, k, '#ffffff', '#e9f6ff', '#5aaee6', '#a7d8f5', level)
    pic.cr.restore()
    lip = (lip[0], lip[1] + lift)
    if k >= 2:
        if k == 2:
            pic.smooth([(lip[0], lip[1] - 4), (lip[0] + 5, lip[1] - 18), (lip[0], lip[1] - 24),
                        (lip[0] - 5, lip[1] - 18)], fill=P.WHITE, stroke='#c9d6e6', width=2)
        else:
            _pour_stream(pic, lip[0], lip[1] - 2, h, '#ffffff', k, MILK_POUR_BOTTOM if lift else 4)
    return pic


@drawer('kit:syrup')
def syrup_bottle(arg, name, w, h):
    k = int(arg or 0)
    pic = Picture(w, h)
    level = {0: 0.9, 1: 0.85, 2: 0.75, 3: 0.65}[k]
    lip = _bottle(pic, w, h, min(k + 1, 5) if k else 0, '#f27ea0', '#fff0f5', '#9d7fdc',
                  P.WHITE, level)
    if k >= 2:
        _pour_stream(pic, lip[0], lip[1] - 2, h, '#f27ea0', k)
    elif k == 1:
        pic.circle(lip[0], lip[1] - 14, 5, fill='#f27ea0')
    return pic


# ---------------------------------------------------------------- bitten food
def _bite(pic, cx, cy, r):
    """Clears a bite (three overlapping circles: the mark of the teeth) out of the picture."""
    import cairo
    cr = pic.cr
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    for dx, dy, k in ((0, 0, 1.0), (-0.75, -0.25, 0.62), (0.75, -0.25, 0.62),
                      (-0.45, 0.55, 0.6), (0.45, 0.55, 0.6)):
        cr.new_sub_path()
        cr.arc(cx + dx * r, cy + dy * r, r * k, 0, 2 * math.pi)
    cr.fill()
    cr.restore()


def _emoji_fit(pic, cp, w, h, margin=0.05, flip=False, clip=None):
    img = emoji_font.glyph(cp)
    s = min(w * (1 - 2 * margin) / img.width, h * (1 - 2 * margin) / img.height)
    cr = pic.cr
    if clip:
        cr.save()
        cr.rectangle(*clip)
        cr.clip()
    pic.image(img, w / 2, h / 2, img.width * s, img.height * s, flip=flip)
    if clip:
        cr.restore()
    return img.width * s, img.height * s


@drawer('food:apple')
def apple_slice(arg, name, w, h):
    """An apple wedge lying on its side; each bite takes the left end (the mouth's side)."""
    n = int(arg or 0)
    pic = Picture(w, h)
    cx, cy = w / 2, h * 0.42
    pic.smooth([(w * 0.06, cy + 4), (cx, h * 0.9), (w * 0.94, cy + 4), (cx, cy - 8)],
               fill='#e2453c', stroke=P.INK, width=3, tension=0.7)
    pic.smooth([(w * 0.12, cy + 6), (cx, h * 0.78), (w * 0.88, cy + 6), (cx, cy)],
               fill='#fff4d6', tension=0.7)
    for dx in (-8, 8):
        pic.ellipse(cx + dx, cy + 22, 4, 7, fill='#7a4a2a', angle=dx * 2)
    pic.ellipse(cx, h * 0.3, w * 0.42, 6, fill=(0.3, 0.2, 0.3, 0.12))
    for k in range(n):
        _bite(pic, w * (0.08 + 0.24 * k), cy + 16, h * 0.2)
    return pic


@drawer('food:melon')
def melon_slice(arg, name, w, h):
    """Watermelon wedge, eaten from the top down; 3 leaves the rind."""
    n = int(arg or 0)
    pic = Picture(w, h)
    _emoji_fit(pic, '1F349', w, h)
    if n >= 3:
        import cairo
        cr = pic.cr
        cr.save()
        cr.set_operator(cairo.OPERATOR_CLEAR)
        cr.rectangle(0, h * 0.4, w, h)
        cr.fill()
        cr.restore()
        _bite(pic, w * 0.5, h * 0.42, h * 0.12)
    else:
        for k in range(n):
            _bite(pic, w * (0.36 + 0.2 * k), h * (0.8 - 0.06 * k), h * 0.2)
    return pic


@drawer('food:pizza_half')
def pizza_half(arg, name, w, h):
    side = arg[:1] or 'l'
    n = int(arg[1:] or 0)
    pic = Picture(w, h)
    _emoji_fit(pic, '1F355', w, h, flip=side == 'r')
    for k in range(n):
        _bite(pic, w * (0.5 + (0.1 if k else -0.08)), h * (0.93 - 0.12 * k), w * 0.16)
    return pic


def _half(cp, arg, w, h):
    """The left or right half of a dish, in place; 'b' adds a bite on its outer edge."""
    side, bitten = arg[:1], arg.endswith('b')
    pic = Picture(w, h)
    clip = (0, 0, w / 2 - 2, h) if side == 'l' else (w / 2 + 2, 0, w / 2, h)
    _emoji_fit(pic, cp, w, h, clip=clip)
    # a few crumbs along the cut so the halves read as cut
    x = w / 2 - 6 if side == 'l' else w / 2 + 6
    for k, y in enumerate((0.35, 0.5, 0.62)):
        pic.circle(x + (-4 if side == 'l' else 4) * (k % 2), h * y, 3, fill='#f3c77a')
    if bitten:
        bx = w * 0.3 if side == 'l' else w * 0.7
        _bite(pic, bx, h * 0.8, h * 0.16)
    return pic


DRAWERS['food:sandwich_half'] = lambda a, n, w, h: _half('1F96A', a, w, h)
DRAWERS['food:burger_half'] = lambda a, n, w, h: _half('1F354', a, w, h)


# ---------------------------------------------------------------- see-through vessels
# Each vessel is drawn in two pieces: the back (far wall, inside, far rim) goes under its
# contents and the front (outline, near rim, shine, marks, handle) over them.
GLASS_LINE = (0.45, 0.62, 0.8, 1)
GLASS_FILL = (0.86, 0.94, 1, 0.35)


def _vessel_shape(w, h, bottom=0.66, top=0.94, y0=6, y1=None):
    y1 = h - 12 if y1 is None else y1
    bl, br = w * (1 - bottom) / 2, w * (1 + bottom) / 2
    tl, tr = w * (1 - top) / 2, w * (1 + top) / 2
    return bl, br, tl, tr, y0, y1


def _glass(w, h, front, bottom=0.66, top=0.94, marks=False, handle=False, spout=False,
           rim_colour=None, centre=0.5):
    pic = Picture(w, h)
    hw = w * 0.8 if handle else w
    bl, br, tl, tr, y0, y1 = _vessel_shape(hw, h, bottom, top)
    # a glass drawn off its picture's centre (where the screen puts what it holds)
    dx = w * centre - hw / 2
    bl, br, tl, tr = bl + dx, br + dx, tl + dx, tr + dx
    ry = max(4, w * 0.07)
    if not front:
        pic.polygon([(bl, y0), (br, y0), (tr, y1), (tl, y1)], fill=GLASS_FILL)
        pic.ellipse((tl + tr) / 2, y1, (tr - tl) / 2, ry, fill=(0.93, 0.97, 1, 0.5),
                    stroke=GLASS_LINE, width=3)
        return pic
    if handle:
        pic.smooth([(tr - 4, y1 - h * 0.12), (w - 6, y1 - h * 0.2), (w - 6, y0 + h * 0.35),
                    (br + 2, y0 + h * 0.22)], stroke=rim_colour or GLASS_LINE, width=10,
                   closed=False)
    pic.line([(bl, y0), (tl, y1)], stroke=GLASS_LINE, width=4)
    pic.line([(br, y0), (tr, y1)], stroke=GLASS_LINE, width=4)
    cx, rx = (tl + tr) / 2, (tr - tl) / 2
    pic.line([(cx + rx * math.cos(math.radians(a)), y1 + ry * math.sin(math.radians(a)))
              for a in range(180, 361, 10)], stroke=rim_colour or GLASS_LINE, width=4)
    pic.ellipse((bl + br) / 2, y0 + 3, (br - bl) / 2, ry * 0.7, fill=(0.8, 0.9, 1, 0.8),
                stroke=GLASS_LINE, width=3)
    pic.polygon([(bl + 8, y0 + 14), (bl + 18, y0 + 14), (tl + 20, y1 - 14), (tl + 10, y1 - 14)],
                fill=(1, 1, 1, 0.55))
    if spout:
        pic.polygon([(tl, y1), (tl - 10, y1 + 6), (tl + 6, y1 - 10)], fill=(0.9, 0.96, 1, 0.8),
                    stroke=GLASS_LINE, width=3)
    if marks:
        for k in range(1, 5):
            y = y0 + (y1 - y0) * k / 5
            x = br - (br - tr) * (y - y0) / (y1 - y0) * -1 if False else \
                br + (tr - br) * (y - y0) / (y1 - y0)
            pic.line([(x - 22, y), (x - 6, y)], stroke=GLASS_LINE, width=3)
    return pic


# The milk stands right of the tall glass's middle (its picture, 150 wide at x 150 and
# anchored at 0.8, fills x 30 to 180 when full): the glass is drawn round it. The front
# sits 2 left of the back's centre.
DRAWERS['kit:tall_glass_back'] = lambda a, n, w, h: _glass(w, h, False, 0.8, 0.88, centre=0.553)
DRAWERS['kit:tall_glass_front'] = lambda a, n, w, h: _glass(w, h, True, 0.8, 0.88, centre=0.563)
DRAWERS['kit:glass_back'] = lambda a, n, w, h: _glass(w, h, False, 0.6, 0.9)
DRAWERS['kit:glass_front'] = lambda a, n, w, h: _glass(w, h, True, 0.6, 0.9)
DRAWERS['kit:water_glass_back'] = lambda a, n, w, h: _glass(w, h, False, 0.7, 0.92)
DRAWERS['kit:water_glass_front'] = lambda a, n, w, h: _glass(w, h, True, 0.7, 0.92)
DRAWERS['kit:jug_back'] = lambda a, n, w, h: _glass(w, h, False, 0.62, 0.95, handle=True)
DRAWERS['kit:jug_front'] = lambda a, n, w, h: _glass(w, h, True, 0.62, 0.95, marks=True,
                                                     handle=True, rim_colour='#9d7fdc')
DRAWERS['kit:pitcher_back'] = lambda a, n, w, h: _glass(w, h, False, 0.8, 0.8, handle=True)
DRAWERS['kit:pitcher_front'] = lambda a, n, w, h: _glass(w, h, True, 0.8, 0.8, handle=True,
                                                         spout=True)


@drawer('kit:jug_lid')
def jug_lid(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(6, 6, w - 12, h * 0.45, fill='#cdb8f0', stroke=P.INK, width=4, radius=12)
    pic.rect(w * 0.35, h * 0.45, w * 0.3, h * 0.4, fill='#9d7fdc', stroke=P.INK, width=4,
             radius=10)
    pic.rect(14, h * 0.3, w * 0.3, 5, fill=(1, 1, 1, 0.5), radius=2)
    return pic


def _bowl(w, h, front, colour='#ffd0de'):
    pic = Picture(w, h)
    deep = P.mix(colour, P.INK, 0.3)
    if front:
        # the near half of the bowl: rim edge and the outside, over the contents
        pic.smooth([(4, h - 14), (w - 4, h - 14), (w * 0.78, 6), (w * 0.22, 6)], fill=colour,
                   stroke=P.INK, width=4, tension=0.4)
        pic.line([(8, h - 14), (w - 8, h - 14)], stroke=P.WHITE, width=6)
        for x in range(int(w * 0.25), int(w * 0.8), 34):
            ui.heart(pic, x, h * 0.45, 7, P.WHITE)
        return pic
    pic.ellipse(w / 2, h * 0.62, w / 2 - 4, h * 0.2, fill=P.mix(colour, P.WHITE, 0.5),
                stroke=deep, width=3)
    pic.smooth([(4, h * 0.62), (w - 4, h * 0.62), (w * 0.76, 8), (w * 0.24, 8)], fill=colour,
               stroke=P.INK, width=4, tension=0.4)
    pic.ellipse(w / 2, h * 0.62, w / 2 - 10, h * 0.14, fill=P.mix(colour, P.WHITE, 0.7))
    return pic


DRAWERS['kit:bowl_back'] = lambda a, n, w, h: _bowl(w, h, False)
DRAWERS['kit:bowl_front'] = lambda a, n, w, h: _bowl(w, h, True)
DRAWERS['kit:soap_dish_back'] = lambda a, n, w, h: _bowl(w, h, False, '#a8e6cf')
DRAWERS['kit:soap_dish_front'] = lambda a, n, w, h: _bowl(w, h, True, '#a8e6cf')


def _trolley(w, h, front):
    pic = Picture(w, h)
    frame, deep = '#f27ea0', '#c9506f'
    basket = [(18, h - 30), (w - 50, h - 30), (w - 76, 92), (44, 92)]
    if not front:
        pic.line([(w - 50, h - 30), (w - 10, h - 6)], stroke=deep, width=12)     # handle
        pic.line([(w - 22, h - 14), (w - 4, h - 4)], stroke='#5aaee6', width=16)
        pic.line([(44, 92), (40, 40), (w - 80, 40), (w - 76, 92)], stroke=deep, width=8)
        for x in (56, w - 92):
            pic.circle(x, 22, 17, fill=P.GREY_DEEP, stroke=P.INK, width=3)
            pic.circle(x, 22, 6, fill=P.WHITE)
        pic.polygon(basket, fill=(1, 0.93, 0.96, 0.9), stroke=deep, width=5)
        return pic
    # the front wire basket: a grid the products show through
    cr = pic.cr
    cr.save()
    cr.move_to(*basket[0])
    for q in basket[1:]:
        cr.line_to(*q)
    cr.close_path()
    cr.clip()
    for x in range(0, w, 26):
        pic.line([(x, 80), (x + 10, h)], stroke=(0.95, 0.49, 0.63, 0.85), width=4)
    for y in range(104, h - 30, 26):
        pic.line([(0, y), (w, y)], stroke=(0.95, 0.49, 0.63, 0.85), width=4)
    cr.restore()
    pic.polygon(basket, stroke=frame, width=7)
    pic.line([(14, h - 30), (w - 46, h - 30)], stroke=deep, width=10)
    return pic


DRAWERS['kit:trolley_back'] = lambda a, n, w, h: _trolley(w, h, False)
DRAWERS['kit:trolley_front'] = lambda a, n, w, h: _trolley(w, h, True)


# ---------------------------------------------------------------- diapers
DIAPER_COLOURS = ['#a7d8f5', '#ffb3c7', '#a8e6cf', '#ffe28a', '#cdb8f0']


def _diaper_shape(pic, w, h, colour, dirty=False):
    band = P.mix(colour, P.INK, 0.15)
    pic.smooth([(w * 0.12, h * 0.86), (w * 0.88, h * 0.86), (w * 0.84, h * 0.55),
                (w * 0.64, h * 0.14), (w * 0.36, h * 0.14), (w * 0.16, h * 0.55)],
               fill=P.WHITE, stroke=P.INK, width=4, tension=0.35)
    pic.rect(w * 0.12, h * 0.72, w * 0.76, h * 0.14, fill=colour, stroke=P.INK, width=3,
             radius=h * 0.06)
    for k in range(3):
        pic.arc(w * (0.36 + 0.14 * k), h * 0.5, w * 0.05, 200, 340, stroke=band, width=3)
    if dirty:
        for x, y, r in ((0.4, 0.4, 0.1), (0.58, 0.3, 0.08), (0.5, 0.52, 0.07)):
            pic.circle(w * x, h * y, min(w, h) * r, fill=(0.62, 0.48, 0.3, 0.75))
    else:
        ui.star(pic, w * 0.5, h * 0.42, h * 0.1, h * 0.045, colour)


def _diaper_tab(pic, w, h, colour, side):
    x = w * 0.1 if side == 'l' else w * 0.9
    d = -1 if side == 'l' else 1
    pic.rect(x - (w * 0.12 if side == 'l' else 0), h * 0.7, w * 0.12, h * 0.13, fill=colour,
             stroke=P.INK, width=3, radius=h * 0.05)
    pic.rect(x + d * w * 0.06 - w * 0.03, h * 0.72, w * 0.06, h * 0.09, fill=P.WHITE,
             radius=3)


def _diaper_front(arg, name, w, h):
    pic = Picture(w, h)
    _diaper_shape(pic, w, h, DIAPER_COLOURS[(int(arg or 1) - 1) % 5])
    return pic


def _diaper_tab_drawer(side):
    def f(arg, name, w, h):
        pic = Picture(w, h)
        _diaper_tab(pic, w, h, DIAPER_COLOURS[(int(arg or 1) - 1) % 5], side)
        return pic
    return f


def _diaper_icon(n):
    def f(arg, name, w, h):
        pic = Picture(w, h)
        ui.round_button(pic, w / 2, h / 2, min(w, h) / 2 - 3, '#fff7ee', rim='#ffb3c7')
        inner = Picture(int(w * 0.7), int(h * 0.6))
        _diaper_shape(inner, inner.width, inner.height, DIAPER_COLOURS[n - 1])
        pic.image(inner.to_pil(), w / 2, h / 2, inner.width, inner.height)
        return pic
    return f


DRAWERS['cloth:diaper_front'] = _diaper_front
DRAWERS['cloth:diaper_tab_l'] = _diaper_tab_drawer('l')
DRAWERS['cloth:diaper_tab_r'] = _diaper_tab_drawer('r')
def _diaper_dirty(arg, name, w, h):
    pic = Picture(w, h)
    _diaper_shape(pic, w, h, '#d9cfe0', dirty=True)
    return pic


DRAWERS['cloth:diaper_dirty'] = _diaper_dirty
for _n in range(1, 6):
    DRAWERS['icon_diaper:%d' % _n] = _diaper_icon(_n)


@drawer('cloth:diaper_piece')
def diaper_piece(arg, name, w, h):
    """A fastened tab, folded over the front of the diaper."""
    pic = Picture(w, h)
    pic.rect(6, h * 0.2, w - 12, h * 0.6, fill='#fff7ee', stroke=P.INK, width=3, radius=h * 0.2)
    pic.rect(w * 0.3, h * 0.3, w * 0.4, h * 0.4, fill='#ffd0de', radius=5)
    return pic


# ---------------------------------------------------------------- burger layers and oven
def _wavy(pic, w, h, y_mid, amp, fill, stroke, n, rnd, ry=None):
    """A frilly leaf band across the picture (lettuce, cabbage)."""
    pts = []
    for i in range(n + 1):
        x = 6 + (w - 12) * i / n
        pts.append((x, y_mid + (ry or h * 0.3) + (amp if i % 2 else -amp) + rnd.uniform(-2, 2)))
    for i in range(n, -1, -1):
        x = 6 + (w - 12) * i / n
        pts.append((x, y_mid - (ry or h * 0.3) + (amp if i % 2 else -amp) * 0.6))
    pic.smooth(pts, fill=fill, stroke=stroke, width=3)


@drawer('food:layer')
def burger_layer(arg, name, w, h):
    pic = Picture(w, h)
    rnd = random.Random(name)
    ink = P.INK
    if arg == 'cheese':
        # a square slice seen edge-on, corners drooping over the sides
        pic.polygon([(8, h * 0.62), (w - 8, h * 0.62), (w - 14, h * 0.2), (w * 0.72, h * 0.42),
                     (w * 0.5, h * 0.12), (w * 0.3, h * 0.42), (14, h * 0.2)],
                    fill='#ffd34d', stroke='#d99a1e', width=3)
        pic.rect(8, h * 0.55, w - 16, h * 0.3, fill='#ffdf6e', stroke='#d99a1e', width=3,
                 radius=6)
        for i in range(int(w / 70)):
            pic.ellipse(30 + i * 70 + rnd.uniform(-8, 8), h * 0.7, 7, 4, fill='#f2bd3a')
    elif arg == 'mayo':
        pts = [(10, h * 0.5)]
        for i in range(1, 12):
            pts.append((10 + (w - 20) * i / 12, h * (0.72 if i % 2 else 0.62)))
        pts.append((w - 10, h * 0.5))
        for i in range(11, 0, -1):
            pts.append((10 + (w - 20) * i / 12, h * (0.22 if i % 2 else 0.32)))
        pic.smooth(pts, fill='#fff6d8', stroke='#e8cf8a', width=3)
        for i in range(5):
            pic.ellipse(w * (0.15 + i * 0.17), h * 0.56, w * 0.04, h * 0.07, fill=P.WHITE)
    elif arg == 'patty':
        pic.rect(8, h * 0.12, w - 16, h * 0.76, fill='#8a4b2a', stroke='#5a2e18', width=4,
                 radius=h * 0.36)
        for i in range(7):
            x = w * (0.14 + i * 0.12)
            pic.line([(x, h * 0.3), (x + w * 0.05, h * 0.7)], stroke='#5a2e18', width=5)
        pic.rect(16, h * 0.62, w - 32, h * 0.14, fill=(1, 1, 1, 0.15), radius=6)
    elif arg in ('tomato', 'cucumber', 'onion'):
        n = max(2, int(w / (h * 1.1)))
        r = min(h * 0.42, (w - 12) / n / 2 + 6)
        outer, inner, seed = {'tomato': ('#e8412f', '#ff7a5c', '#ffd27a'),
                              'cucumber': ('#3f9a3a', '#c8f0a0', '#f4ffe0'),
                              'onion': ('#b07ad0', '#f6ecff', '#e3cdf4')}[arg]
        for i in range(n):
            cx = 6 + r + (w - 12 - 2 * r) * (i / (n - 1) if n > 1 else 0.5)
            cy = h / 2 + rnd.uniform(-2, 2)
            pic.ellipse(cx, cy, r, r * 0.9, fill=outer, stroke=P.mix(outer, ink, 0.35), width=3)
            if arg == 'onion':
                pic.ellipse(cx, cy, r * 0.72, r * 0.64, fill=inner, stroke=outer, width=3)
                pic.ellipse(cx, cy, r * 0.42, r * 0.36, fill=None, stroke=outer, width=3)
            else:
                pic.ellipse(cx, cy, r * 0.78, r * 0.7, fill=inner)
                for k in range(6 if arg == 'tomato' else 8):
                    a = math.radians(k * (60 if arg == 'tomato' else 45) + 15)
                    pic.ellipse(cx + math.cos(a) * r * 0.42, cy + math.sin(a) * r * 0.38,
                                r * 0.09, r * 0.14, fill=seed, angle=math.degrees(a))
    elif arg == 'pepper':
        for i, c in enumerate(('#3fa83a', '#e8412f', '#ffc83a', '#3fa83a')):
            cx, cy = w * (0.22 + (i % 2) * 0.5 + rnd.uniform(-0.04, 0.04)), h * (0.3 + (i // 2) * 0.38)
            pic.arc(cx, cy, min(w, h) * 0.2, 20, 200, stroke=P.mix(c, ink, 0.3), width=14)
            pic.arc(cx, cy, min(w, h) * 0.2, 20, 200, stroke=c, width=9)
    elif arg in ('lettuce', 'cabbage'):
        fill, stroke = ('#7ccf4a', '#3f8f2a') if arg == 'lettuce' else ('#c9ec9a', '#7fae55')
        _wavy(pic, w, h, h * 0.5, h * 0.1, fill, stroke, 14, rnd)
        for i in range(6):
            x = w * (0.1 + i * 0.16)
            pic.line([(x, h * 0.35), (x + w * 0.05, h * 0.62)], stroke=P.mix(fill, P.WHITE, 0.4),
                     width=3)
    else:
        return None
    return pic


def _oven_door_face(pic, x, y, w, h):
    pic.rect(x, y, w, h, fill='#e9edf2', stroke='#6b7686', width=5, radius=18)
    pic.rect(x + w * 0.12, y + h * 0.14, w * 0.76, h * 0.52, fill='#3b3f4a', stroke='#6b7686',
             width=4, radius=12)
    pic.polygon([(x + w * 0.2, y + h * 0.58), (x + w * 0.34, y + h * 0.58),
                 (x + w * 0.24, y + h * 0.2), (x + w * 0.14, y + h * 0.2)], fill=(1, 1, 1, 0.18))
    pic.rect(x + w * 0.2, y + h * 0.76, w * 0.6, h * 0.1, fill='#b9c2cd', stroke='#6b7686',
             width=4, radius=h * 0.05)


@drawer('food:bread_top')
def bread_top(arg, name, w, h):
    # a slice of bread lying flat, seen from above: golden crust round a soft crumb, the
    # rounded top of the loaf at the top
    pic = Picture(w, h)
    outline = [(w * 0.12, h * 0.1), (w * 0.88, h * 0.1), (w * 0.9, h * 0.62),
               (w * 0.97, h * 0.78), (w * 0.82, h * 0.94), (w * 0.5, h * 0.96),
               (w * 0.18, h * 0.94), (w * 0.03, h * 0.78), (w * 0.1, h * 0.62)]
    pic.smooth(outline, fill='#e39a4c', stroke='#b86f2c', width=5, tension=0.35)
    inner = [(w * 0.19, h * 0.18), (w * 0.81, h * 0.18), (w * 0.82, h * 0.6),
             (w * 0.88, h * 0.76), (w * 0.77, h * 0.86), (w * 0.5, h * 0.88),
             (w * 0.23, h * 0.86), (w * 0.12, h * 0.76), (w * 0.18, h * 0.6)]
    pic.smooth(inner, fill='#ffe0a8', tension=0.35)
    rnd = random.Random(name)
    for _ in range(26):
        x, y = rnd.uniform(w * 0.24, w * 0.76), rnd.uniform(h * 0.24, h * 0.78)
        pic.ellipse(x, y, rnd.uniform(3, 6), rnd.uniform(2, 4), fill='#f0c27e',
                    angle=rnd.uniform(0, 180))
    return pic


@drawer('kit:oven_door_closed')
def oven_door_closed(arg, name, w, h):
    pic = Picture(w, h)
    _oven_door_face(pic, 6, 6, w - 12, h - 12)
    return pic


@drawer('kit:oven_door_open')
def oven_door_open(arg, name, w, h):
    # the door folded down towards the viewer: its inside, seen from above, and the handle
    pic = Picture(w, h)
    pic.polygon([(w * 0.12, h - 8), (w * 0.88, h - 8), (w - 6, 8), (6, 8)], fill='#cfd6de',
                stroke='#6b7686', width=5)
    pic.polygon([(w * 0.2, h - 26), (w * 0.8, h - 26), (w * 0.88, 34), (w * 0.12, 34)],
                fill='#3b3f4a', stroke='#6b7686', width=4)
    pic.rect(w * 0.18, 12, w * 0.64, 14, fill='#b9c2cd', stroke='#6b7686', width=4, radius=7)
    return pic


@drawer('kit:hanging_toy')
def hanging_toy(arg, name, w, h):
    # The congratulation card's mobile: each toy hangs by a ribbon from the top edge (the
    # sprite's anchor) and swings: 1 a star, 2 a moon, 3 a heart, 4 a balloon.
    pic = Picture(w, h)
    cx = w / 2
    r = w * 0.4
    cy = r + 8
    pic.line([(cx, h - 2), (cx, cy + r * 0.8)], stroke='#c98ba0', width=3)
    pic.circle(cx, h - 6, 5, fill='#ffd35c', stroke=P.INK, width=2)
    n = int(arg or 1)
    if n == 1:
        ui.star(pic, cx, cy, r, r * 0.45, '#ffd35c', stroke=P.INK, width=3)
        pic.circle(cx - r * 0.2, cy + r * 0.15, r * 0.1, fill=P.WHITE)
    elif n == 2:
        # a crescent: the outer arc of one circle, back along the inner arc of another
        bx, by, rb = cx + r * 0.5, cy + r * 0.25, r * 0.8
        d = math.hypot(bx - cx, by - cy)
        a = (r * r - rb * rb + d * d) / (2 * d)
        base = math.atan2(by - cy, bx - cx)
        spread = math.acos(a / r)
        p1, p2 = base + spread, base - spread
        q1 = math.atan2(cy + r * math.sin(p1) - by, cx + r * math.cos(p1) - bx)
        q2 = math.atan2(cy + r * math.sin(p2) - by, cx + r * math.cos(p2) - bx)
        cr = pic.cr
        cr.arc(cx, cy, r, p1, p2 + 2 * math.pi)
        cr.arc_negative(bx, by, rb, q2, q1)
        cr.close_path()
        pic._paint_path('#cdb8f0', P.INK, 3)
    elif n == 3:
        ui.heart(pic, cx, cy, r * 0.9, '#ff8fb1', stroke=P.INK, width=3)
    else:
        pic.polygon([(cx, cy + r * 1.0), (cx - 7, cy + r * 1.2), (cx + 7, cy + r * 1.2)],
                    fill='#7cc8f0', stroke=P.INK, width=2)
        pic.ellipse(cx, cy + r * 0.1, r * 0.8, r, fill='#7cc8f0', stroke=P.INK, width=3)
        pic.ellipse(cx - r * 0.3, cy + r * 0.4, r * 0.15, r * 0.25, fill=(1, 1, 1, 0.6))
    return pic


@drawer('kit:shower_handle')
def shower_handle(arg, name, w, h):
    # the shower's control on the tiles: a chrome knob with four grips and a blue drop
    pic = Picture(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 6
    for k in range(4):
        a = math.radians(45 + 90 * k)
        pic.circle(cx + math.cos(a) * r * 0.72, cy + math.sin(a) * r * 0.72, r * 0.3,
                   fill='#dfe6ee', stroke='#6b7686', width=3)
    pic.circle(cx, cy, r * 0.78, fill='#eef2f6', stroke='#6b7686', width=4)
    pic.circle(cx, cy, r * 0.52, fill='#cfe8ff', stroke='#6b7686', width=3)
    pic.smooth([(cx, cy + r * 0.36), (cx + r * 0.2, cy - r * 0.06), (cx, cy - r * 0.26),
                (cx - r * 0.2, cy - r * 0.06)], fill=P.WATER_DEEP)
    pic.ellipse(cx - r * 0.3, cy + r * 0.35, r * 0.16, r * 0.08, fill=(1, 1, 1, 0.8), angle=30)
    return pic


@drawer('kit:knob_cap')
def knob_cap(arg, name, w, h):
    # the turning cap over the knob base's dial: a raised grip with a red pointer
    pic = Picture(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 14
    pic.circle(cx, cy - 3, r, fill='#8f9aa8')
    pic.circle(cx, cy, r, fill='#f6f8fa', stroke='#6b7686', width=5)
    pic.rect(cx - 9, cy - r * 0.75, 18, r * 1.5, fill='#d3d9e0', stroke='#6b7686', width=4,
             radius=9)
    pic.line([(cx, cy + r * 0.2), (cx, cy + r * 0.68)], stroke='#e8412f', width=6)
    return pic


@drawer('kit:knob_base')
def knob_base(arg, name, w, h):
    # The cap sits at (85, 88) of the base, so the knob is drawn there; the picture reaches
    # further up and right than the knob, so that at the oven's 0.21 scale the hand's
    # fingertip, shuttling 35 points across the knob, stays on it.
    pic = Picture(w, h)
    cx, cy, r = 85, 88, 79
    pic.circle(cx, cy, r, fill='#e9edf2', stroke='#6b7686', width=5)
    for k in range(9):
        a = math.radians(225 - k * 33.75)
        pic.line([(cx + math.cos(a) * r * 0.78, cy + math.sin(a) * r * 0.78),
                  (cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92)],
                 stroke='#6b7686' if k % 4 else '#e8412f', width=4)
    pic.circle(cx, cy, r * 0.62, fill='#d3d9e0')
    return pic


# ---------------------------------------------------------------- carts, cupboard, tap, balloon
STEEL, STEEL_LINE = '#e9edf2', '#6b7686'      # the metal of the oven, carts and tap


def _wheel(pic, cx, cy, r, line=STEEL_LINE):
    pic.rect(cx - 5, cy, 10, r + 12, fill='#b9c2cd', stroke=line, width=3, radius=4)
    pic.circle(cx, cy, r, fill='#5b6372', stroke=line, width=3)
    pic.circle(cx, cy, r * 0.42, fill='#c9d0d9')


def _chrome_pipe(pic, draw, width):
    """Draws one path three times: dark rim, chrome body, thin highlight."""
    draw(STEEL_LINE, width + 8)
    draw('#dfe6ee', width)
    draw((1, 1, 1, 0.85), max(3, width * 0.22))


def _little_bottle(pic, cx, y, w, h, body, cap):
    pic.rect(cx - w / 2, y, w, h * 0.72, fill=body, stroke=P.INK, width=3, radius=w * 0.3)
    pic.rect(cx - w * 0.3, y + h * 0.7, w * 0.6, h * 0.3, fill=cap, stroke=P.INK, width=3,
             radius=w * 0.15)
    pic.rect(cx - w * 0.28, y + h * 0.18, w * 0.18, h * 0.34, fill=(1, 1, 1, 0.6),
             radius=w * 0.09)


@drawer('kit:baby_trolley')
def baby_trolley(arg, name, w, h):
    # A changing trolley seen from the front: a padded mat on top (the baby lies on it),
    # a shelf of care things below and four little wheels. The baby's hips lie at y 287 of
    # this picture and its feet reach down to about y 175, so the mat runs from y 150 up
    # and its rail lies below the feet; the shelf sits low, under the rail.
    pic = Picture(w, h)
    frame, line = '#fff7ee', '#c98ba0'
    for x in (34, w - 34):                                      # legs
        pic.rect(x - 14, 30, 28, 110, fill=frame, stroke=line, width=4, radius=12)
    for x in (34, w - 34):
        _wheel(pic, x, 20, 16, line)
    # the shelf, with nappies, a bottle, a powder tin and a rolled towel on it
    pic.rect(22, 36, w - 44, 18, fill='#ffd0de', stroke=line, width=4, radius=9)
    for i, c in enumerate(('#ffffff', '#ffe9f0')):
        pic.rect(62, 54 + i * 18, 92, 18, fill=c, stroke=P.INK, width=3, radius=8)
    _little_bottle(pic, 200, 54, 34, 60, '#a7d8f5', '#ffffff')
    _little_bottle(pic, 256, 54, 38, 50, '#ffe28a', '#ffb3c7')
    pic.ellipse(350, 74, 54, 20, fill='#a8e6cf', stroke=P.INK, width=3)
    pic.circle(392, 74, 18, fill='#c9f0de', stroke=P.INK, width=3)
    pic.arc(392, 74, 9, 0, 300, stroke=P.mix('#a8e6cf', P.INK, 0.3), width=3)
    # the mat's tray and its padded top, raised at the rims
    pic.rect(6, 100, w - 12, 56, fill=frame, stroke=line, width=5, radius=24)
    for x in range(60, w - 40, 70):
        ui.heart(pic, x, 128, 12, '#ffb3c7')
    pic.rect(14, 146, w - 28, h - 158, fill='#ffe3ec', stroke=line, width=5, radius=46)
    pic.rect(40, 176, w - 80, h - 218, fill='#fff2f6', stroke=P.mix('#ffe3ec', line, 0.5),
             width=3, radius=34)
    for y in range(250, h - 60, 90):                             # quilting
        pic.line([(60, y), (w - 60, y)], stroke=P.mix('#ffe3ec', line, 0.35), width=3)
    return pic


@drawer('kit:med_trolley')
def med_trolley(arg, name, w, h):
    pic = Picture(w, h)
    pale = '#dcefff'
    pic.line([(w - 30, 60), (w - 22, h - 20), (w - 44, h - 12)], stroke=STEEL_LINE, width=12)
    pic.line([(w - 30, 60), (w - 22, h - 20), (w - 44, h - 12)], stroke='#c9d0d9', width=6)
    for x in (30, w - 44):                                      # posts
        pic.rect(x - 7, 30, 14, 110, fill=STEEL, stroke=STEEL_LINE, width=3, radius=6)
    for x in (34, w - 48):
        _wheel(pic, x, 14, 11)
    # lower shelf with a blue basin
    pic.rect(12, 40, w - 44, 18, fill=pale, stroke=STEEL_LINE, width=4, radius=8)
    pic.ellipse(w * 0.36, 66, 46, 12, fill='#a7d8f5', stroke=STEEL_LINE, width=3)
    pic.rect(w * 0.6, 58, 60, 30, fill=P.WHITE, stroke=STEEL_LINE, width=3, radius=6)
    pic.rect(w * 0.6 + 26, 62, 8, 22, fill='#f26d6d')
    pic.rect(w * 0.6 + 19, 69, 22, 8, fill='#f26d6d')
    # top tray, with a rim, a bottle, cotton and a kidney dish
    pic.rect(8, 122, w - 36, 24, fill=STEEL, stroke=STEEL_LINE, width=4, radius=10)
    pic.rect(12, 130, w - 44, 6, fill=pale, radius=3)
    _little_bottle(pic, 60, 146, 30, 46, '#ffffff', '#5aaee6')
    pic.circle(104, 158, 13, fill=P.WHITE, stroke=STEEL_LINE, width=3)
    pic.circle(122, 154, 10, fill=P.WHITE, stroke=STEEL_LINE, width=3)
    pic.smooth([(150, 150), (230, 150), (236, 166), (206, 162), (180, 162), (146, 166)],
               fill='#c9d0d9', stroke=STEEL_LINE, width=3, tension=0.4)
    return pic


@drawer('kit:cupboard')
def cupboard(arg, name, w, h):
    # The products stand on boards whose tops are at y 400, 232 and 62 (their rows are
    # centred at about 470, 305 and 120) and hang from rails at 534, 361 and 190.
    pic = Picture(w, h)
    body, line, back = '#fbd3df', '#c98ba0', '#fff5f8'
    pic.rect(4, 0, w - 8, 600, fill=body, stroke=line, width=6, radius=24)
    pic.rect(28, 30, w - 56, 550, fill=back, stroke=P.mix(body, line, 0.5), width=4, radius=14)
    for x in range(60, w - 40, 56):                               # soft stripes on the back
        pic.rect(x, 40, 22, 530, fill=(1, 0.88, 0.92, 0.55), radius=11)
    for top in (400, 232, 62):
        pic.rect(14, top - 26, w - 28, 26, fill='#f7b6c9', stroke=line, width=4, radius=10)
        pic.rect(24, top - 8, w - 48, 5, fill=(1, 1, 1, 0.55), radius=2)
    # crown with a scalloped edge and a sign
    pic.rect(0, 586, w, 40, fill='#f7b6c9', stroke=line, width=5, radius=18)
    pic.smooth([(40, 620), (w / 2, h - 4), (w - 40, 620)], fill=body, stroke=line, width=6,
               tension=0.45)
    for i in range(9):
        pic.circle(34 + i * (w - 68) / 8, 586, 16, fill=P.WHITE, stroke=line, width=3)
    pic.rect(w / 2 - 120, 648, 240, 76, fill=P.WHITE, stroke=line, width=5, radius=36)
    ui.heart(pic, w / 2 - 60, 686, 22, '#ff9fba')
    ui.star(pic, w / 2, 688, 24, 11, '#ffe28a', stroke='#e0b64a', width=3)
    ui.heart(pic, w / 2 + 60, 686, 22, '#a7d8f5')
    return pic


@drawer('kit:tap_spout')
def tap_spout(arg, name, w, h):
    # The water stream hangs from (126, 62) of this picture: the mouth points down there.
    pic = Picture(w, h)
    pic.rect(2, 30, 30, 58, fill=STEEL, stroke=STEEL_LINE, width=4, radius=12)   # wall plate

    def pipe(colour, width):
        pic.cr.move_to(18, 74)
        pic.cr.line_to(100, 74)
        pic.cr.curve_to(118, 74, 126, 72, 126, 60)
        pic._paint_path(None, colour, width)
    _chrome_pipe(pic, pipe, 22)
    pic.ellipse(126, 60, 15, 6, fill='#9aa6b4', stroke=STEEL_LINE, width=3)
    pic.ellipse(50, 79, 22, 3, fill=(1, 1, 1, 0.9))
    return pic


@drawer('kit:tap_handle')
def tap_handle(arg, name, w, h):
    pic = Picture(w, h)
    cx, cy = w / 2, h / 2
    r = min(w, h) / 2 - 4
    for a in (45, 135):                                           # a chrome cross
        pts = []
        for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            x, y = sx * r, sy * r * 0.24
            ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
            pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
        pic.polygon(pts, fill=STEEL, stroke=STEEL_LINE, width=4)
    for a in (45, 135, 225, 315):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        pic.circle(cx + ca * r * 0.86, cy + sa * r * 0.86, r * 0.2, fill='#dfe6ee',
                   stroke=STEEL_LINE, width=3)
    pic.circle(cx, cy, r * 0.42, fill='#dfe6ee', stroke=STEEL_LINE, width=4)
    pic.circle(cx, cy, r * 0.24, fill='#5aaee6', stroke=STEEL_LINE, width=2)
    pic.ellipse(cx - r * 0.1, cy + r * 0.1, r * 0.08, r * 0.05, fill=(1, 1, 1, 0.8))
    return pic


@drawer('kit:balloon')
def balloon(arg, name, w, h):
    # The picture's anchor is its bottom centre: the string's end.
    pic = Picture(w, h)
    colour = arg or P.PINK
    rx, ry = w / 2 - 5, min(h * 0.25, (w / 2 - 5) * 1.2)
    cy = h - ry - 4
    pic.curve((w / 2, 2), (w / 2 - 14, h * 0.2), (w / 2 + 14, h * 0.4), (w / 2, cy - ry - 8),
              stroke=P.GREY_DEEP, width=3)
    pic.polygon([(w / 2, cy - ry + 2), (w / 2 - 8, cy - ry - 10), (w / 2 + 8, cy - ry - 10)],
                fill=P.mix(colour, P.INK, 0.2), stroke=P.INK, width=3)
    pic.smooth([(w / 2, cy - ry), (w / 2 + rx, cy - ry * 0.1), (w / 2 + rx * 0.8, cy + ry * 0.7),
                (w / 2, cy + ry), (w / 2 - rx * 0.8, cy + ry * 0.7), (w / 2 - rx, cy - ry * 0.1)],
               fill=colour, stroke=P.INK, width=3, tension=0.5)
    pic.ellipse(w / 2 - rx * 0.38, cy + ry * 0.38, rx * 0.16, ry * 0.22, fill=(1, 1, 1, 0.7),
                angle=-25)
    return pic


@drawer('kit:oven')
def oven(arg, name, w, h):
    # 511 x 344 at scale 0.7 on (400, 350): the door (Oven2-4, 330 x 230) at (211, 115)
    # then lands on (369, 310), where the closed front is drawn, and the knob bases, at
    # scale 0.3 on (445, 190) and (445, 120), land under the hand's fingertip at
    # (515 to 550, 370) and (515 to 550, 300).
    pic = Picture(w, h)
    body, line = '#bfe3f7', STEEL_LINE
    pic.rect(6, 0, w - 12, h - 56, fill=body, stroke=line, width=6, radius=28)
    pic.rect(20, h - 80, w - 40, 72, fill=STEEL, stroke=line, width=5, radius=22)   # hob top
    for x in range(150, 420, 40):                                  # vent slots
        pic.rect(x - 12, h - 52, 24, 14, fill='#b9c2cd', stroke=line, width=3, radius=7)
    # the inside, seen when the door is open
    pic.rect(56, 14, 310, 200, fill='#4a3b4f', stroke=line, width=4, radius=14)
    pic.rect(66, 24, 290, 180, fill=pic.linear(0, 24, 0, 204, [(0, '#ffb36b'), (1, '#7a4a4a')]),
             radius=10)
    pic.line([(70, 90), (352, 90)], stroke='#c9d0d9', width=5)
    # control panel with the knobs' places and a light
    pic.rect(398, 70, 96, 186, fill=P.mix(body, P.WHITE, 0.45), stroke=line, width=4, radius=20)
    for y in (190, 120):
        pic.circle(445, y, 32, fill=P.mix(body, line, 0.25))
    pic.circle(445, 236, 11, fill='#ff8f6b', stroke=line, width=3)
    pic.circle(445, 236, 5, fill='#ffe0b0')
    ui.heart(pic, 110, 248, 18, '#ffb3c7')
    ui.heart(pic, 310, 248, 18, '#ffb3c7')
    ui.star(pic, 210, 250, 22, 10, '#ffe28a', stroke='#e0b64a', width=3)
    return pic


@drawer('kit:baby_scale')
def baby_scale(arg, name, w, h):
    # A baby scale seen from the front: a base on little feet, the weighing tray the baby
    # lies in (y 40 to 330), and behind it a column up to the display head (y 590 to 750),
    # where the screen writes "Weight" at y 725 and the reading at y 645, above the head of
    # the baby lying on the tray.
    pic = Picture(w, h)
    body, line, glass = '#eef6ff', '#5f8fb8', '#d8f3dc'
    for x in (60, w - 60):                                      # feet
        pic.rect(x - 30, 0, 60, 26, fill='#9bbad6', stroke=line, width=4, radius=10)
    pic.rect(w / 2 - 40, 300, 80, 300, fill=body, stroke=line, width=5, radius=16)   # column
    pic.rect(24, 20, w - 48, 80, fill=body, stroke=line, width=5, radius=30)         # base
    pic.smooth([(10, 330), (w - 10, 330), (w - 40, 120), (w / 2, 90), (40, 120)],
               fill='#ffffff', stroke=line, width=5, tension=0.35)                   # tray
    pic.ellipse(w / 2, 318, w / 2 - 20, 16, fill='#e3f0fb')
    pic.rect(30, 590, w - 60, 160, fill=body, stroke=line, width=6, radius=30)       # head
    pic.rect(60, 605, w - 120, 130, fill=glass, stroke=P.mix(glass, P.INK, 0.4), width=4, radius=16)
    pic.ellipse(110, 720, 30, 8, fill=(1, 1, 1, 0.7), angle=-8)
    return pic


@drawer('kit:spoon')
def spoon(arg, name, w, h):
    # A spoon lying with its bowl low and to the left (the syrup sits in it at (302, 109))
    # and its handle rising to the right.
    pic = Picture(w, h)
    steel, line = '#dfe5ec', '#7b8796'
    pic.line([(330, 125), (480, 262)], stroke=line, width=22)
    pic.line([(330, 125), (480, 262)], stroke=steel, width=14)
    pic.circle(480, 262, 11, fill=steel, stroke=line, width=4)
    pic.ellipse(302, 108, 44, 30, fill=steel, stroke=line, width=5, angle=35)
    pic.ellipse(298, 112, 30, 18, fill='#f4f7fa', angle=35)
    return pic
