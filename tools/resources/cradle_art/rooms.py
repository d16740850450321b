"""Full-window backgrounds and overlays (640 x 1136 design points)."""
import math
import random

import cairo

from . import palette as P
from . import ui
from .canvas import Picture

W, H = 640, 1136


def _wall(pic, top, bottom, y0=0, y1=H):
    pic.rect(0, y0, W, y1 - y0, fill=pic.linear(0, y1, 0, y0, [(0, top), (1, bottom)]))


def _stripes(pic, y0, y1, colour, step=64, width=26):
    for x in range(-step, W + step, step):
        pic.rect(x, y0, width, y1 - y0, fill=colour)


def _dots(pic, y0, y1, colour, seed, r=6, step=80):
    rnd = random.Random(seed)
    for row, y in enumerate(range(int(y0) + step // 2, int(y1), step)):
        for x in range(step // 2 if row % 2 else 0, W + step, step):
            pic.circle(x + rnd.uniform(-3, 3), y, r, fill=colour)


def _floor(pic, y, colour, line_colour, tile=80, boards=False):
    pic.rect(0, 0, W, y, fill=pic.linear(0, y, 0, 0, [(0, P.mix(colour, P.WHITE, 0.15)),
                                                        (1, colour)]))
    if boards:
        for i, yy in enumerate(range(0, int(y), 46)):
            pic.line([(0, yy), (W, yy)], stroke=line_colour, width=3)
            off = 90 if i % 2 else 0
            for x in range(off, W, 180):
                pic.line([(x, yy), (x, yy + 46)], stroke=line_colour, width=3)
    else:
        for yy in range(0, int(y), tile):
            pic.line([(0, yy), (W, yy)], stroke=line_colour, width=2)
        for x in range(0, W, tile):
            pic.line([(x, 0), (x, y)], stroke=line_colour, width=2)
    pic.rect(0, y - 6, W, 12, fill=P.mix(colour, P.INK, 0.25))


def _window(pic, x, y, w, h, sky_top, sky_bottom, night=False, curtains=None):
    pic.rect(x - 14, y - 14, w + 28, h + 28, fill=P.WHITE, stroke=P.mix(P.WHITE, P.INK, 0.25),
             width=4, radius=16)
    pic.rect(x, y, w, h, fill=pic.linear(0, y + h, 0, y, [(0, sky_top), (1, sky_bottom)]),
             radius=8)
    if night:
        pic.circle(x + w * 0.7, y + h * 0.72, min(w, h) * 0.14, fill='#fff4c2')
        pic.circle(x + w * 0.76, y + h * 0.77, min(w, h) * 0.12, fill=sky_top)
        rnd = random.Random(7)
        for _ in range(9):
            ui.star(pic, x + rnd.uniform(0.1, 0.9) * w, y + rnd.uniform(0.15, 0.9) * h, 7, 3,
                    '#fff4c2')
    else:
        for cx, cy, s in ((0.3, 0.7, 1.0), (0.72, 0.45, 0.8)):
            _cloud(pic, x + cx * w, y + cy * h, min(w, h) * 0.12 * s)
    pic.rect(x + w / 2 - 5, y, 10, h, fill=P.WHITE)
    pic.rect(x, y + h / 2 - 5, w, 10, fill=P.WHITE)
    if curtains:
        for side in (0, 1):
            cx = x - 30 if side == 0 else x + w - 40
            pic.smooth([(cx, y + h + 40), (cx + 70, y + h + 40), (cx + 55, y + h * 0.5),
                        (cx + 75, y - 30), (cx, y - 30)], fill=curtains,
                       stroke=P.mix(curtains, P.INK, 0.3), width=3)
        pic.rect(x - 50, y + h + 30, w + 100, 18, fill=P.WOOD_DEEP, radius=9)


def _cloud(pic, cx, cy, r, colour=P.WHITE):
    for dx, dy, s in ((-1.1, -0.1, 0.75), (0, 0.25, 1.0), (1.1, -0.05, 0.8), (0.4, -0.35, 0.7),
                      (-0.5, -0.35, 0.7)):
        pic.circle(cx + dx * r, cy + dy * r, r * s, fill=colour)


def _frame_picture(pic, x, y, w, h, inner, emoji_colour=None):
    pic.rect(x, y, w, h, fill=P.WOOD, stroke=P.WOOD_DEEP, width=4, radius=6)
    pic.rect(x + 10, y + 10, w - 20, h - 20, fill=inner, radius=4)


def _shelf(pic, x, y, w, items=()):
    pic.rect(x, y, w, 14, fill=P.WOOD, stroke=P.WOOD_DEEP, width=3, radius=5)


def level(pic):
    _wall(pic, '#8fd0f7', '#d9f1ff')
    rnd = random.Random(3)
    for _ in range(14):
        ui.star(pic, rnd.uniform(20, 620), rnd.uniform(80, 1120), rnd.uniform(8, 16),
                rnd.uniform(4, 7), (1, 1, 1, 0.7))
    for cx, cy, r in ((110, 1010, 38), (520, 930, 30), (330, 650, 34), (90, 360, 30),
                      (560, 260, 36), (300, 60, 40)):
        _cloud(pic, cx, cy, r, (1, 1, 1, 0.85))
    # a soft rainbow arc low in the sky
    for i, c in enumerate(('#ffb3c7', '#ffe28a', '#a8e6cf', '#a7d8f5', '#cdb8f0')):
        pic.arc(320, -260, 560 - i * 22, 0, 180, stroke=(*P.rgb(c)[:3], 0.55), width=22)
    pic.rect(0, 0, W, 40, fill='#bfe8a8')


def kitchen(pic):
    _wall(pic, '#ffe9d6', '#ffd8c2')
    # tiles on the upper wall
    for y in range(560, H, 70):
        for x in range(0 if (y // 70) % 2 else -35, W, 70):
            pic.rect(x + 3, y + 3, 64, 64, fill=(1, 1, 1, 0.22), radius=10)
    _window(pic, 390, 700, 200, 230, '#9fd8f7', '#e3f5ff', curtains='#ffb3c7')
    _shelf(pic, 40, 980, 260)
    for i, c in enumerate(('#a8e6cf', '#ffb3c7', '#ffe28a')):
        pic.rect(60 + i * 80, 994, 56, 70, fill=c, stroke=P.mix(c, P.INK, 0.3), width=3,
                 radius=12)
        pic.rect(66 + i * 80, 1060, 44, 14, fill=P.WOOD_DEEP, radius=5)
    pic.rect(0, 0, W, 560, fill=P.mix('#ffd8c2', P.WOOD, 0.4))


def table(pic):
    """Only the table: the rest of the window stays transparent over the kitchen."""
    top = 420
    pic.rect(0, 0, W, top - 30, fill=P.mix(P.WOOD, P.WHITE, 0.1))
    pic.rect(0, top - 60, W, 60, fill=P.WOOD, stroke=P.WOOD_DEEP, width=4)
    # a gingham table cloth hanging over the edge
    pic.rect(0, top - 40, W, 60, fill='#ffcad6', stroke=P.PINK_DEEP, width=3)
    for x in range(0, W, 40):
        pic.rect(x, top - 40, 20, 60, fill=(1, 1, 1, 0.35))
    for x in range(0, W + 40, 40):
        pic.circle(x, top - 42, 20, fill='#ffcad6')
    pic.rect(0, 0, W, top - 60, fill=pic.linear(0, top, 0, 0, [(0, P.WOOD), (1, P.WOOD_DEEP)]))
    for y in range(30, top - 70, 60):
        pic.line([(0, y), (W, y)], stroke=(*P.rgb(P.WOOD_DEEP)[:3], 0.6), width=3)


def shop(pic):
    _wall(pic, '#e6f7ef', '#c9efdd')
    _stripes(pic, 240, H, (1, 1, 1, 0.35))
    pic.rect(0, 1030, W, 106, fill='#ffb3c7')
    for x in range(0, W + 64, 64):
        pic.smooth([(x, 1030), (x + 32, 1030), (x + 32, 1000), (x, 1000)], fill='#ffb3c7')
        pic.circle(x + 32, 1030, 32, fill='#ffffff' if (x // 64) % 2 else '#ffb3c7')
    _floor(pic, 240, '#f3e3c8', '#e2cba8', tile=80)


def dressroom(pic):
    _wall(pic, '#fbe3f0', '#f6cfe4')
    _dots(pic, 260, H, (1, 1, 1, 0.45), seed=5, r=7)
    _window(pic, 60, 720, 170, 230, '#9fd8f7', '#e3f5ff', curtains=P.LAVENDER)
    # mirror on the wall behind the mother
    pic.ellipse(330, 760, 120, 170, fill=P.WOOD, stroke=P.WOOD_DEEP, width=5)
    pic.ellipse(330, 760, 100, 150, fill=pic.linear(0, 900, 0, 620, [(0, '#e9f6ff'),
                                                                       (1, '#c4e4f7')]))
    pic.line([(290, 840), (340, 880)], stroke=(1, 1, 1, 0.8), width=10)
    _floor(pic, 260, '#e9cfe9', '#d7b6d7', boards=True)
    pic.ellipse(320, 140, 250, 70, fill='#ffd6e6', stroke='#f4a9c6', width=4)


def hospital(pic):
    _wall(pic, '#e0f5f1', '#c3ebe4')
    pic.rect(0, 430, W, 26, fill='#9fd9cf')
    _window(pic, 390, 760, 190, 220, '#9fd8f7', '#e3f5ff', curtains=P.SKY)
    # a friendly red-cross sign
    pic.rect(190, 900, 120, 120, fill=P.WHITE, stroke='#9fd9cf', width=5, radius=22)
    pic.rect(235, 920, 30, 80, fill=P.RED, radius=6)
    pic.rect(210, 945, 80, 30, fill=P.RED, radius=6)
    _floor(pic, 430, '#d9e8f0', '#c2d6e2', tile=90)


# The theatre's doorway: the bed rolled in shows through it until the screen's two
# doors, drawn under this wall, close across it.
THEATRE_DOOR = (70, 150, 500, 740)


def theatre(pic):
    """The wall of the operation theatre seen from the ward: open doorway, sign above."""
    _wall(pic, '#bfe6e0', '#93d1c7')
    for y in range(420, H, 90):
        pic.line([(0, y), (W, y)], stroke=(1, 1, 1, 0.4), width=3)
    _floor(pic, 150, '#cfe3ea', '#b3cdd8', tile=90)
    x, y, w, h = THEATRE_DOOR
    cr = pic.cr
    cr.save()
    cr.set_operator(cairo.OPERATOR_CLEAR)
    pic.rect(x, y, w, h, fill=(0, 0, 0, 1), radius=30)
    cr.restore()
    pic.rect(x - 9, y - 4, w + 18, h + 13, stroke='#7cc2b6', width=18, radius=36)
    pic.rect(x - 9, y - 4, w + 18, h + 13, stroke=P.INK, width=3, radius=36)
    # the sign over the door, unlit
    pic.rect(180, 930, 280, 84, fill='#6f6a78', stroke=P.INK, width=5, radius=18)
    pic.text('OPERATION', 320, 972, 40, colour='#b98b93')


def theatre_light(pic):
    """The sign over the theatre's door lit up, glowing; transparent elsewhere."""
    pic.rect(0, 700, W, H - 700, fill=pic.radial(320, 972, 300, [(0, (1, 0.45, 0.4, 0.55)),
                                                                 (0.5, (1, 0.6, 0.5, 0.2)),
                                                                 (1, (1, 0.7, 0.6, 0))]))
    pic.rect(180, 930, 280, 84, fill='#f2454c', stroke=P.INK, width=5, radius=18)
    pic.text('OPERATION', 320, 972, 40, colour=P.WHITE)


def congratulations(pic):
    _wall(pic, '#ffe9f3', '#fff7d6')
    rnd = random.Random(11)
    for _ in range(70):
        c = rnd.choice(P.FABRICS)
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        pic.rect(x, y, 14, 8, fill=c, radius=3)
    for cx, cy, r in ((100, 860, 30), (540, 640, 26), (500, 980, 22)):
        _cloud(pic, cx, cy, r)


def border(pic):
    """A frame over the congratulation card: an opaque rim, transparent centre."""
    t = 26
    c = '#f7a8c8'
    pic.rect(0, 0, W, t, fill=c)
    pic.rect(0, H - t, W, t, fill=c)
    pic.rect(0, 0, t, H, fill=c)
    pic.rect(W - t, 0, t, H, fill=c)
    pic.rect(t, t, W - 2 * t, H - 2 * t, stroke=P.WHITE, width=6, radius=30)
    for x in range(40, W, 80):
        pic.circle(x, t / 2, 6, fill=P.WHITE)
        pic.circle(x, H - t / 2, 6, fill=P.WHITE)
    for y in range(40, H, 80):
        pic.circle(t / 2, y, 6, fill=P.WHITE)
        pic.circle(W - t / 2, y, 6, fill=P.WHITE)


def overlay(pic):
    pic.rect(0, 0, W, H, fill='#2f2a4a')


def nursery_choice(pic):
    _wall(pic, '#fde7f1', '#e4f2ff')
    for cx, cy, r in ((100, 1000, 32), (540, 940, 28), (90, 480, 26), (560, 430, 30)):
        _cloud(pic, cx, cy, r)
    rnd = random.Random(21)
    for _ in range(18):
        ui.star(pic, rnd.uniform(20, 620), rnd.uniform(40, 1100), 9, 4, (1, 0.9, 0.5, 0.7))


def nursery(pic):
    _wall(pic, '#e7f3ff', '#d3e9fb')
    _stripes(pic, 330, H, (1, 1, 1, 0.35), step=70, width=30)
    _window(pic, 420, 820, 170, 200, '#9fd8f7', '#e3f5ff', curtains=P.PINK)
    # a bunting line
    pic.curve((0, 1060), (200, 1010), (440, 1010), (640, 1060), stroke=P.WOOD_DEEP, width=3)
    for i, x in enumerate(range(30, 640, 60)):
        y = 1060 - 50 * math.sin(math.pi * x / 640)
        pic.polygon([(x - 18, y), (x + 18, y), (x, y - 34)], fill=P.FABRICS[i % len(P.FABRICS)])
    _floor(pic, 330, '#f3dfc4', '#e1c7a4', boards=True)


def bathroom(pic):
    _wall(pic, '#dff3fb', '#c8ebf7')
    for y in range(300, H, 64):
        for x in range(0, W, 64):
            pic.rect(x + 2, y + 2, 60, 60, fill=(1, 1, 1, 0.35), radius=8)
    pic.rect(0, 280, W, 24, fill='#9fd3ea')
    # towel hook and a towel
    pic.rect(60, 960, 120, 12, fill=P.GREY_DEEP, radius=6)
    pic.rect(80, 820, 80, 150, fill=P.PINK, stroke=P.PINK_DEEP, width=3, radius=10)
    for y in (850, 870):
        pic.line([(80, y), (160, y)], stroke=(1, 1, 1, 0.7), width=5)
    _floor(pic, 290, '#e6eef5', '#cfdbe6', tile=72)


def bedroom_night(pic):
    _wall(pic, P.NIGHT, '#5a5f9e')
    rnd = random.Random(31)
    for _ in range(26):
        ui.star(pic, rnd.uniform(10, 630), rnd.uniform(420, 1130), rnd.uniform(5, 10),
                rnd.uniform(2, 4), (1, 0.96, 0.75, rnd.uniform(0.3, 0.8)))
    _window(pic, 70, 780, 190, 230, '#1d2150', '#3a3f7e', night=True, curtains='#8f86c9')
    _floor(pic, 360, '#6c5b8e', '#5b4b7c', boards=True)
    pic.ellipse(320, 200, 280, 90, fill='#8a79b3')


def dress_baby(pic):
    _wall(pic, '#fff0e0', '#ffe0ec')
    _dots(pic, 300, H, (1, 1, 1, 0.5), seed=9, r=9, step=90)
    for i, x in enumerate(range(40, 640, 100)):
        pic.circle(x, 1080, 26, fill=P.FABRICS[i % len(P.FABRICS)])
    pic.curve((0, 1110), (200, 1060), (440, 1060), (640, 1110), stroke=P.WOOD_DEEP, width=3)
    _floor(pic, 300, '#f6d9c4', '#e9c3a8', boards=True)


ROOMS = {
    'level': level, 'kitchen': kitchen, 'table': table, 'shop': shop, 'dressroom': dressroom,
    'hospital': hospital, 'theatre': theatre, 'theatre_light': theatre_light,
    'congratulations': congratulations, 'border': border, 'overlay': overlay,
    'nursery_choice': nursery_choice, 'nursery': nursery, 'bathroom': bathroom,
    'bedroom_night': bedroom_night, 'dress_baby': dress_baby,
}

OPAQUE = {'level', 'kitchen', 'shop', 'dressroom', 'hospital', 'congratulations',
          'overlay', 'nursery_choice', 'nursery', 'bathroom', 'bedroom_night', 'dress_baby'}


def draw(room, w, h):
    pic = Picture(w, h)
    pic.cr.save()
    pic.cr.scale(w / W, h / H)
    ROOMS[room](pic)
    pic.cr.restore()
    return pic.to_pil(), room in OPAQUE
