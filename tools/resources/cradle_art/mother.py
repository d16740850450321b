"""The mother: one cartoon drawn the same way on the meal, shopping, dress-up and hospital
screens.

Her head is drawn by `head()` at a centre and a radius; the eyes, the closed eyes and the
mouths are separate layers drawn by `eyes()`, `eyes_closed()` and `mouth()` at the same
centre and radius, so each screen's part pictures line up over the head. Every part is a
window (characters.window) onto the drawing in the frame of the part's parent sprite.

Frames (local coordinates of the parent sprite, y up):
  meal      the 336 x 840 seated body; the mouth at (168, 751), the forearm pivots at the
            elbow (2, 580); the face layer hangs at (168, 740) with anchor (0.5, 0.7).
  shopping  the 254 x 798 standing mother; forearm at the elbow (2, 430), scale 0.75.
  dress-up  the 640 x 1136 container; she stands centred at x 290, her left shoulder (the
            arm that holds the purse) at (170, 745).
  hospital  the 750 x 1084 bed frame; she reclines against the raised head of the bed with
            her mouth at (258, 862), the belly under the scan zone, the arm at the left.
"""
import math

from . import palette as P
from . import ui
from .canvas import Picture

INK = P.INK
HAIR = '#8a5442'
HAIR_LIGHT = '#a86a52'
DRESS = '#f59ab8'          # her everyday maternity dress (meal, shopping)
DRESS_DEEP = '#e07497'
GOWN = '#a8dcd0'           # hospital gown
GOWN_DEEP = '#78bfb0'
LIPSTICK = '#e8677d'
MOUTH_IN = '#b9475a'
TONGUE = '#ff9aa8'


def window(w, h, pos, anchor=(0.5, 0.5)):
    return Picture(w, h, frame=(pos[0] - anchor[0] * w, pos[1] - anchor[1] * h))


# ---------------------------------------------------------------------------- the head
def hair_back(p, cx, cy, r):
    """The bun and the hair behind the face (a soft bob down to the jaw)."""
    p.circle(cx + r * 0.1, cy + r * 1.08, r * 0.42, fill=HAIR, stroke=INK, width=max(2, r * 0.04))
    p.arc(cx + r * 0.1, cy + r * 1.08, r * 0.26, 40, 150, stroke=HAIR_LIGHT, width=r * 0.06)
    p.smooth([(cx - r * 1.08, cy - r * 0.55), (cx - r * 1.12, cy + r * 0.35),
              (cx - r * 0.7, cy + r * 0.98), (cx, cy + r * 1.12), (cx + r * 0.7, cy + r * 0.98),
              (cx + r * 1.12, cy + r * 0.35), (cx + r * 1.08, cy - r * 0.55),
              (cx + r * 0.8, cy - r * 0.7), (cx, cy - r * 0.2), (cx - r * 0.8, cy - r * 0.7)],
             fill=HAIR, stroke=INK, width=max(2, r * 0.045))


def face(p, cx, cy, r):
    lw = max(2, r * 0.045)
    for side in (-1, 1):
        p.ellipse(cx + side * r * 0.9, cy - r * 0.05, r * 0.16, r * 0.2, fill=P.SKIN, stroke=INK,
                  width=lw)
        p.circle(cx + side * r * 0.92, cy - r * 0.27, r * 0.06, fill='#ffe28a', stroke=INK,
                 width=lw * 0.6)                                     # earrings
    p.ellipse(cx, cy, r * 0.9, r, fill=P.SKIN, stroke=INK, width=lw)
    # the fringe, swept to one side
    p.smooth([(cx - r * 0.92, cy + r * 0.05), (cx - r * 0.85, cy + r * 0.62),
              (cx - r * 0.3, cy + r * 1.02), (cx + r * 0.45, cy + r * 0.98),
              (cx + r * 0.9, cy + r * 0.55), (cx + r * 0.92, cy + r * 0.1),
              (cx + r * 0.6, cy + r * 0.5), (cx + r * 0.05, cy + r * 0.55),
              (cx - r * 0.55, cy + r * 0.42)], fill=HAIR, stroke=INK, width=lw)
    p.curve((cx - r * 0.4, cy + r * 0.85), (cx - r * 0.1, cy + r * 0.9),
            (cx + r * 0.3, cy + r * 0.82), (cx + r * 0.55, cy + r * 0.7), stroke=HAIR_LIGHT,
            width=r * 0.06)
    # nose and blush
    p.arc(cx, cy - r * 0.12, r * 0.08, 200, 340, stroke=P.SKIN_SHADE, width=lw)
    for side in (-1, 1):
        p.ellipse(cx + side * r * 0.52, cy - r * 0.3, r * 0.17, r * 0.1, fill=(1, 0.6, 0.65, 0.5))


def eye_points(cx, cy, r):
    return cx - r * 0.38, cx + r * 0.38, cy + r * 0.06


def eyes(p, cx, cy, r):
    lx, rx, y = eye_points(cx, cy, r)
    lw = max(2, r * 0.04)
    for x in (lx, rx):
        p.ellipse(x, y, r * 0.12, r * 0.15, fill=INK)
        p.circle(x + r * 0.04, y + r * 0.05, r * 0.045, fill=P.WHITE)
        side = -1 if x < cx else 1
        for k in (0, 1):
            a = math.radians(90 + side * (35 + k * 25))
            x0, y0 = x + r * 0.12 * math.cos(a), y + r * 0.15 * math.sin(a)
            p.line([(x0, y0), (x0 + side * r * 0.08, y0 + r * 0.05)], stroke=INK, width=lw)
        p.arc(x, y + r * 0.12, r * 0.17, 60, 120, stroke=HAIR, width=lw * 1.2)   # brow


def eyes_closed(p, cx, cy, r):
    """Closed, happy eyes; the patch of skin covers the open eyes of the face below."""
    lx, rx, y = eye_points(cx, cy, r)
    lw = max(2, r * 0.045)
    for x in (lx, rx):
        p.ellipse(x, y, r * 0.19, r * 0.2, fill=P.SKIN)
        p.arc(x, y + r * 0.04, r * 0.13, 200, 340, stroke=INK, width=lw)
        side = -1 if x < cx else 1
        p.line([(x + side * r * 0.12, y - r * 0.01), (x + side * r * 0.19, y - r * 0.05)],
               stroke=INK, width=lw * 0.8)


def mouth_point(cx, cy, r):
    return cx, cy - r * 0.5


def mouth(p, cx, cy, r, kind):
    """kind: smile, chew, open, sip, thermometer, calm."""
    mx, my = mouth_point(cx, cy, r)
    s = r / 90.0
    lw = 3 * s
    if kind == 'smile':
        p.smooth([(mx - 22 * s, my + 5 * s), (mx, my - 2 * s), (mx + 22 * s, my + 5 * s),
                  (mx + 12 * s, my - 10 * s), (mx, my - 14 * s), (mx - 12 * s, my - 10 * s)],
                 fill=LIPSTICK, stroke=INK, width=lw)
        p.line([(mx - 17 * s, my + 2 * s), (mx + 17 * s, my + 2 * s)], stroke=MOUTH_IN,
               width=2 * s)
    elif kind == 'calm':
        p.arc(mx, my + 10 * s, 15 * s, 235, 305, stroke=INK, width=lw * 1.2)
    elif kind == 'chew':
        # cheeks puffed, lips pressed together in a wavy line, pushed to one side
        for side in (-1, 1):
            p.arc(mx + side * 38 * s, my + 6 * s, 12 * s, 90 + side * 90 - 60,
                  90 + side * 90 + 60, stroke=P.SKIN_SHADE, width=lw)
        p.smooth([(mx - 20 * s, my + 2 * s), (mx - 8 * s, my + 12 * s), (mx + 4 * s, my + 4 * s),
                  (mx + 16 * s, my + 12 * s), (mx + 24 * s, my + 2 * s), (mx + 10 * s, my - 10 * s),
                  (mx - 8 * s, my - 9 * s)], fill=LIPSTICK, stroke=INK, width=lw)
        p.ellipse(mx + 2 * s, my + 1 * s, 14 * s, 4 * s, fill=MOUTH_IN)
    elif kind == 'open':
        p.ellipse(mx, my - 2 * s, 19 * s, 17 * s, fill=LIPSTICK, stroke=INK, width=lw)
        p.ellipse(mx, my - 2 * s, 13 * s, 11 * s, fill=MOUTH_IN)
        p.ellipse(mx, my - 8 * s, 8 * s, 4 * s, fill=TONGUE)
        p.rect(mx - 8 * s, my + 5 * s, 16 * s, 4 * s, fill=P.WHITE, radius=2 * s)
    elif kind == 'sip':
        p.ellipse(mx + 3 * s, my - 3 * s, 10 * s, 9 * s, fill=LIPSTICK, stroke=INK, width=lw)
        p.ellipse(mx + 3 * s, my - 3 * s, 4 * s, 3.5 * s, fill=MOUTH_IN)
        p.arc(mx + 26 * s, my + 4 * s, 9 * s, 120, 240, stroke=P.SKIN_SHADE, width=lw)
    elif kind == 'thermometer':
        p.ellipse(mx, my - 3 * s, 14 * s, 10 * s, fill=LIPSTICK, stroke=INK, width=lw)
        p.ellipse(mx, my - 3 * s, 8 * s, 5 * s, fill=MOUTH_IN)


def head(p, cx, cy, r, open_eyes=True):
    hair_back(p, cx, cy, r)
    face(p, cx, cy, r)
    if open_eyes:
        eyes(p, cx, cy, r)


# ------------------------------------------------------------------ arms and clothes
def hand(p, x, y, a, width):
    """A relaxed hand at the wrist (x, y) pointing along angle a (radians): a palm, four
    fingers side by side and a thumb, so it reads as a hand and not as a ball."""
    lw = max(2, width * 0.09)
    ca, sa = math.cos(a), math.sin(a)
    px, py = x + ca * width * 0.45, y + sa * width * 0.45
    for k in range(4):
        off = (k - 1.5) * width * 0.2
        fx = px + ca * width * 0.42 - sa * off
        fy = py + sa * width * 0.42 + ca * off
        length = width * (0.34 if k in (1, 2) else 0.28)
        p.ellipse(fx + ca * length * 0.4, fy + sa * length * 0.4, length, width * 0.13,
                  fill=P.SKIN, stroke=INK, width=lw, angle=math.degrees(a))
    p.ellipse(px, py, width * 0.5, width * 0.44, fill=P.SKIN, stroke=INK, width=lw,
              angle=math.degrees(a))
    # cover the finger roots so the palm reads as one piece
    p.ellipse(px + ca * width * 0.1, py + sa * width * 0.1, width * 0.42, width * 0.36,
              fill=P.SKIN, angle=math.degrees(a))
    tx, ty = px + ca * width * 0.05 + sa * width * 0.42, py + sa * width * 0.05 - ca * width * 0.42
    p.ellipse(tx, ty, width * 0.26, width * 0.14, fill=P.SKIN, stroke=INK, width=lw,
              angle=math.degrees(a) - 40)


def arm(p, pts, width, sleeve=None, hand_=True, butt=False):
    """An arm along pts (shoulder ... wrist); the hand is drawn at the last point. With
    butt the shoulder end is cut square and not outlined, so the arm seems to come out
    from under the sleeve drawn below it."""
    cr = p.cr
    for colour, w in ((INK, width + 6), (P.SKIN, width)):
        cr.move_to(*pts[0])
        for q in pts[1:]:
            cr.line_to(*q)
        p._source(colour)
        cr.set_line_width(w)
        cr.set_line_join(1)          # round
        cr.set_line_cap(0 if butt else 1)
        cr.stroke()
    if butt:
        # paint over the outline across the cut end
        (x0, y0), (x1, y1) = pts[0], pts[1]
        a = math.atan2(y1 - y0, x1 - x0)
        cr.move_to(x0 - math.cos(a) * 1, y0 - math.sin(a) * 1)
        cr.line_to(x0 + math.cos(a) * 6, y0 + math.sin(a) * 6)
        p._source(P.SKIN)
        cr.set_line_width(width)
        cr.set_line_cap(0)
        cr.stroke()
    if hand_:
        x, y = pts[-1]
        px, py = pts[-2]
        hand(p, x, y, math.atan2(y - py, x - px), width)
    if sleeve:
        x, y = pts[0]
        p.circle(x, y, width * 0.95, fill=sleeve, stroke=INK, width=3)


def bodice(p, cx, shoulder_y, waist_y, half, colour, neck=True, s=1.0, sleeves=True):
    """The top of a dress: shoulders to an empire waist with a ribbon, puff sleeves."""
    if sleeves:
        for side in (-1, 1):
            bodice_sleeve(p, cx + side * half * 0.98, shoulder_y - 18 * s, colour, s)
    p.smooth([(cx - half, shoulder_y - 10 * s), (cx - half * 0.55, shoulder_y + 6 * s),
              (cx, shoulder_y + 2 * s), (cx + half * 0.55, shoulder_y + 6 * s),
              (cx + half, shoulder_y - 10 * s), (cx + half * 0.86, waist_y),
              (cx - half * 0.86, waist_y)], fill=colour, stroke=INK, width=3.5 * s)
    if neck:
        p.smooth([(cx - 30 * s, shoulder_y + 3 * s), (cx, shoulder_y - 26 * s),
                  (cx + 30 * s, shoulder_y + 3 * s)], fill=P.SKIN, stroke=INK, width=3 * s,
                 closed=True)
    p.rect(cx - half * 0.88, waist_y - 9 * s, half * 1.76, 18 * s, fill=P.WHITE, stroke=INK,
           width=2.5 * s, radius=8 * s)
    ui.heart(p, cx, waist_y, 11 * s, P.PINK_DEEP, stroke=INK, width=2 * s)


def bump(p, cx, cy, rx, ry, colour, s=1.0, fill=True):
    """The baby bump under the dress. No outline and no shine: the bump is the dress
    stretched over the belly, marked only by a fold under it and a soft light on its upper
    side. Without fill only those two marks are drawn, over the dress's own pattern."""
    if fill:
        p.ellipse(cx, cy, rx, ry, fill=colour)
    p.arc(cx, cy, rx * 0.97, 220, 320, stroke=P.mix(colour, INK, 0.3), width=3 * s)
    p.arc(cx - rx * 0.05, cy, rx * 0.8, 110, 160, stroke=(1, 1, 1, 0.45), width=5 * s)


def neck(p, cx, shoulder_y, top_y, s=1.0):
    p.rect(cx - 20 * s, shoulder_y - 20 * s, 40 * s, top_y - shoulder_y + 20 * s, fill=P.SKIN,
           stroke=INK, width=3 * s, radius=12 * s)


# ------------------------------------------------------------------------- meal screen
M_HEAD = (168, 800, 98)        # centre x, centre y, radius in the body frame
M_ELBOW = (2, 580)


def meal_mouth_ok():
    mx, my = mouth_point(*M_HEAD)
    assert abs(mx - 168) < 1 and abs(my - 751) < 1, (mx, my)


def meal_body(p):
    cx = 168
    sh = 664
    # the chair back behind her
    p.rect(18, 300, 300, 380, fill=P.WOOD, stroke=P.WOOD_DEEP, width=5, radius=40)
    p.rect(40, 320, 256, 330, fill=P.mix(P.WOOD, P.WHITE, 0.3), radius=30)
    neck(p, cx, sh, 740)
    # one maternity dress from the bodice over the bump to her lap (the table hides the
    # rest); the bump is that dress stretched round, not a ball of its own
    p.smooth([(66, 548), (270, 548), (306, 470), (322, 360), (312, 292), (24, 292), (14, 360),
              (30, 470)], fill=DRESS, stroke=INK, width=4, tension=0.4)
    bump(p, 170, 432, 112, 104, P.mix(DRESS, P.WHITE, 0.08))
    for i, y in enumerate(range(320, 540, 44)):
        for x in range(40 + (i % 2) * 22, 310, 44):
            if (x - 170) ** 2 / 112 ** 2 + (y - 432) ** 2 / 104 ** 2 > 1.0:
                p.circle(x, y, 6, fill=P.mix(DRESS, P.WHITE, 0.5))
    bodice(p, cx, sh, 540, 118, DRESS)
    # right arm (viewer's right): bent, the hand resting on the side of the bump
    arm(p, [(286, sh - 22), (318, 540), (252, 468)], 32, butt=True)
    bodice_sleeve(p, 286, sh - 18, DRESS)
    # left upper arm down to the elbow, where the forearm picture hangs
    arm(p, [(54, sh - 20), (28, 620), (10, 584)], 34, hand_=False)
    bodice_sleeve(p, 50, sh - 18, DRESS)


def bodice_sleeve(p, x, y, colour, s=1.0):
    p.ellipse(x, y, 34 * s, 38 * s, fill=colour, stroke=INK, width=3 * s)
    p.arc(x, y, 22 * s, 200, 340, stroke=P.mix(colour, INK, 0.22), width=3 * s)


def meal_forearm(p, s=1.0, x0=2, y0=580):
    """The forearm from the elbow pivot across to the hand resting on the bump."""
    arm(p, [(x0 + 8 * s, y0), (x0 + 90 * s, y0 - 10 * s), (x0 + 150 * s, y0 - 12 * s)], 32 * s)


def meal_part(name, w, h):
    b = name[:-4]
    if b == 'MomCare_Cutting_mom_Body':
        p = window(w, h, (w / 2, h / 2))
        meal_body(p)
        return p
    # the face layer: its frame lies at (0, 222) in the body frame
    if b == 'MomCare_Cutting_mom_face':
        p = window(w, h, (168, 740), (0.5, 0.7))
        head(p, *M_HEAD)
        return p
    mouths = {'MomCare_Cutting_main_mouth': 'smile', 'MomCare_Cutting_animation_1': 'chew',
              'MomCare_Cutting_animation_3': 'open', 'MomCare_Cutting_liquid_mouth_ani': 'sip'}
    if b in mouths:
        p = window(w, h, mouth_point(*M_HEAD))
        mouth(p, *M_HEAD, mouths[b])
        return p
    if b == 'MomCare_Cutting_close_eye':
        p = window(w, h, mouth_point(*M_HEAD))
        eyes_closed(p, *M_HEAD)
        return p
    if b == 'MomCare_Cutting_mom_hand':
        p = window(w, h, M_ELBOW, (0, 0.5))
        meal_forearm(p)
        return p
    return None


# ---------------------------------------------------------------- standing mother
# Units: the dress-up frame (s = 1). The shopping mother is the same figure at s = 0.8.
def standing(cx, base, s):
    """Key points of the standing mother."""
    r = 86 * s
    return {
        'cx': cx, 's': s, 'r': r, 'base': base,
        'head': (cx, base + 773 * s, r),
        'shoulder_y': base + 645 * s, 'half': 120 * s,
        'waist_y': base + 560 * s, 'hem_y': base + 230 * s,
        'bump': (cx + 6 * s, base + 452 * s, 96 * s, 92 * s),
        'feet': [(cx - 40 * s, base + 22 * s), (cx + 40 * s, base + 22 * s)],
    }


def leg(p, g, side):
    """One leg from under the skirt to the ankle: thigh, a soft knee, a slim ankle."""
    s = g['s']
    fx, fy = g['feet'][0 if side < 0 else 1]
    top = g['hem_y'] + 60 * s
    knee = g['hem_y'] - 70 * s
    ankle = fy + 26 * s
    pts_out = [(fx + side * 31 * s, top), (fx + side * 27 * s, knee),
               (fx + side * 27 * s, (knee + ankle) / 2 + 20 * s), (fx + side * 14 * s, ankle)]
    pts_in = [(fx - side * 13 * s, ankle), (fx - side * 19 * s, (knee + ankle) / 2 + 30 * s),
              (fx - side * 22 * s, knee), (fx - side * 27 * s, top)]
    p.smooth(pts_out + pts_in, fill=P.SKIN, stroke=INK, width=3 * s, tension=0.35)
    p.arc(fx, knee + 6 * s, 9 * s, 200, 340, stroke=P.SKIN_SHADE, width=2.5 * s)


def foot(p, g, side):
    """A bare foot turned a little outward (the sandals are drawn over it)."""
    s = g['s']
    fx, fy = g['feet'][0 if side < 0 else 1]
    x = fx + side * 10 * s
    p.smooth([(x - side * 22 * s, fy + 18 * s), (x + side * 30 * s, fy + 8 * s),
              (x + side * 36 * s, fy - 4 * s), (x + side * 20 * s, fy - 14 * s),
              (x - side * 24 * s, fy - 14 * s), (x - side * 30 * s, fy)],
             fill=P.SKIN, stroke=INK, width=3 * s, tension=0.45)


def shoe(p, g, side, colour):
    """A ballet flat over the foot, for the shop, where she wears no separate sandals."""
    s = g['s']
    fx, fy = g['feet'][0 if side < 0 else 1]
    x = fx + side * 10 * s
    deep = P.mix(colour, INK, 0.3)
    p.smooth([(x - side * 26 * s, fy + 14 * s), (x + side * 32 * s, fy + 8 * s),
              (x + side * 40 * s, fy - 6 * s), (x + side * 24 * s, fy - 18 * s),
              (x - side * 26 * s, fy - 18 * s), (x - side * 34 * s, fy - 2 * s)],
             fill=colour, stroke=INK, width=3 * s, tension=0.45)
    p.line([(x - side * 34 * s, fy - 14 * s), (x + side * 38 * s, fy - 14 * s)], stroke=deep,
           width=4 * s)
    p.arc(x + side * 4 * s, fy + 20 * s, 18 * s, 215, 325, stroke=deep, width=4 * s)
    ui.heart(p, x + side * 22 * s, fy + 2 * s, 6 * s, P.WHITE, stroke=INK, width=1.5 * s)


def right_arm(p, g):
    """Hanging relaxed beside the skirt, the hand open against it."""
    s, cx, sh, half = g['s'], g['cx'], g['shoulder_y'], g['half']
    # out far enough from the body that the long, flared skirts leave the hand in view
    arm(p, [(cx + half * 0.98, sh - 20 * s), (cx + half + 38 * s, sh - 136 * s),
            (cx + half + 40 * s, sh - 232 * s)], 30 * s)


def standing_body(p, g, dressed=None, left_upper_only=False, left_arm=True, shoes=None):
    """Legs, feet, right arm, neck, head with open eyes; the dress if dressed is a colour.
    left_upper_only draws the left upper arm down to where the dress-up arm layer takes
    over under the sleeve; left_arm with dressed draws her whole left arm, the hand on
    the bump."""
    s, cx = g['s'], g['cx']
    sh, half = g['shoulder_y'], g['half']
    for side in (-1, 1):
        leg(p, g, side)
        if shoes:
            shoe(p, g, side, shoes)
        else:
            foot(p, g, side)
    right_arm(p, g)
    if left_upper_only:
        # along the same line as the arm layer's upper arm, to the same elbow, so the two
        # pieces meet without a step where a sleeveless dress shows the join
        arm(p, [(cx - half * 0.98 + 2 * s, sh - 16 * s), (cx - half - 22 * s, sh - 140 * s)],
            30 * s, hand_=False)
    neck(p, cx, sh, g['head'][1] - g['r'] * 0.6, s)
    if dressed is None:
        # a plain white slip under the dresses
        p.rect(cx - half * 0.85, g['hem_y'] + 120 * s, half * 1.7, sh - g['hem_y'] - 130 * s,
               fill=P.WHITE, stroke=INK, width=3 * s, radius=40 * s)
    else:
        dress(p, g, 0, dressed)
        if left_arm:
            bx, by, brx, bry = g['bump']
            arm(p, [(cx - half * 0.98, sh - 40 * s), (cx - half - 14 * s, sh - 150 * s),
                    (bx - brx * 0.45, by + bry * 0.55)], 30 * s, butt=True)
            bodice_sleeve(p, cx - half * 0.98, sh - 18 * s, dressed, s)
    head(p, *g['head'])


DRESSES = [
    # colour, pattern, skirt length (0 knee .. 1 ankle), sleeves
    ('#f59ab8', 'dots', 0.0, 'puff'),
    ('#a7d8f5', 'stars', 0.3, 'puff'),
    ('#b8e3a0', 'flowers', 0.0, 'cap'),
    ('#ffe28a', 'hearts', 0.2, 'puff'),
    ('#cdb8f0', 'stripes', 0.9, 'cap'),
    ('#ffc9a3', 'frill', 0.1, 'puff'),
    ('#9fd8d0', 'dots', 0.9, 'none'),
    ('#f7a8a8', 'flowers', 0.5, 'puff'),
    ('#f5c2e7', 'stars', 0.0, 'cap'),
    ('#ffffff', 'hearts', 0.9, 'puff'),
    ('#7fb6e8', 'stripes', 0.3, 'cap'),
]


def dress(p, g, n, colour=None, bare_arm=False):
    """Dress n (1 to 11; 0 = the everyday dress in colour) over the standing mother."""
    s, cx = g['s'], g['cx']
    sh, half, waist = g['shoulder_y'], g['half'], g['waist_y']
    if n:
        colour, pattern, length, sleeves = DRESSES[n - 1]
    else:
        pattern, length, sleeves = 'dots', 0.3, 'puff'     # below the knee: shorter legs show
    deep = P.mix(colour, INK, 0.22)
    light = P.mix(colour, P.WHITE, 0.5) if colour != '#ffffff' else '#ffd0de'
    hem = g['hem_y'] - length * 150 * s
    spread = (128 + length * 30) * s
    # skirt from the ribbon to the hem, flaring over the bump
    skirt = [(cx - half * 0.86, waist), (cx + half * 0.86, waist), (cx + half * 0.98, waist - 120 * s),
             (cx + spread, hem + 10 * s), (cx + spread * 0.5, hem - 6 * s), (cx, hem),
             (cx - spread * 0.5, hem - 6 * s), (cx - spread, hem + 10 * s),
             (cx - half * 0.98, waist - 120 * s)]
    p.smooth(skirt, fill=colour, stroke=INK, width=3.5 * s)
    bx, by, brx, bry = g['bump']
    # pattern on the skirt, kept inside it by a clip
    cr = p.cr
    cr.save()
    cr.move_to(*skirt[0])
    for q in skirt[1:]:
        cr.line_to(*q)
    cr.close_path()
    cr.clip()
    if pattern == 'dots':
        for i, y in enumerate(range(int(hem), int(waist), int(46 * s) or 1)):
            for x in range(int(cx - spread) + (i % 2) * int(23 * s), int(cx + spread), int(46 * s)):
                p.circle(x, y, 7 * s, fill=light)
    elif pattern == 'stars':
        for i, y in enumerate(range(int(hem) + 20, int(waist), int(60 * s) or 1)):
            for x in range(int(cx - spread) + (i % 2) * int(30 * s), int(cx + spread), int(60 * s)):
                ui.star(p, x, y, 11 * s, 5 * s, light)
    elif pattern == 'hearts':
        for i, y in enumerate(range(int(hem) + 20, int(waist), int(58 * s) or 1)):
            for x in range(int(cx - spread) + (i % 2) * int(29 * s), int(cx + spread), int(58 * s)):
                ui.heart(p, x, y, 9 * s, light if colour != '#ffffff' else '#ffb3c7')
    elif pattern == 'flowers':
        for i, y in enumerate(range(int(hem) + 24, int(waist), int(70 * s) or 1)):
            for x in range(int(cx - spread) + (i % 2) * int(35 * s), int(cx + spread), int(70 * s)):
                for k in range(5):
                    a = math.radians(90 + 72 * k)
                    p.circle(x + 8 * s * math.cos(a), y + 8 * s * math.sin(a), 6 * s, fill=P.WHITE)
                p.circle(x, y, 5 * s, fill='#ffd35c')
    elif pattern == 'stripes':
        for x in range(int(cx - spread), int(cx + spread), int(40 * s)):
            p.rect(x, hem - 20 * s, 16 * s, waist - hem + 20 * s, fill=light)
    elif pattern == 'frill':
        for k in range(4):
            y = hem + 30 * s + k * 60 * s
            p.line([(cx - spread, y), (cx + spread, y)], stroke=light, width=10 * s)
    cr.restore()
    # a frilled hem
    for k in range(-6, 7):
        x = cx + k * spread / 6.5
        p.circle(x, hem + 4 * s - abs(k) * -1.2 * s, 12 * s, fill=P.WHITE if colour != '#ffffff'
                 else '#ffd0de', stroke=INK, width=2 * s)
    p.smooth(skirt, fill=None, stroke=INK, width=3.5 * s)
    # the pattern runs on over the bump; only its fold and its light mark it
    bump(p, bx, by, brx, bry, colour, s, fill=False)
    bodice(p, cx, sh, waist, half, colour, neck=True, s=s, sleeves=sleeves == 'puff')
    if sleeves == 'cap':
        # short cap sleeves end where the puff sleeves do, so the dress-up arm layer meets
        # every sleeve at the same edge
        for side in (-1, 1):
            bodice_sleeve(p, cx + side * half * 0.98, sh - 18 * s, colour, s)
            p.ellipse(cx + side * half * 0.98, sh - 28 * s, 30 * s, 27 * s, fill=colour,
                      stroke=INK, width=3 * s)
            p.arc(cx + side * half * 0.98, sh - 42 * s, 18 * s, 210, 330, stroke=deep,
                  width=2.5 * s)
    elif sleeves == 'none':
        # sleeveless: a strap over each shoulder instead of a sleeve; on the dress-up
        # screen the left upper arm lies over the dress, joining the arm layer
        if bare_arm:
            dressup_bare_upper_arm(p, g)
        for side in (-1, 1):
            x = cx + side * half * 0.9
            p.smooth([(x - 14 * s, sh - 20 * s), (x - 10 * s, sh + 4 * s), (x + 12 * s, sh + 4 * s),
                      (x + 16 * s, sh - 20 * s)], fill=colour, stroke=INK, width=3 * s,
                     tension=0.3)
    if pattern == 'frill' or n in (5, 10):
        p.ellipse(cx, sh - 4 * s, 44 * s, 12 * s, fill=P.WHITE, stroke=INK, width=2.5 * s)


PURSES = [
    ('#f27ea0', 'round'), ('#5aaee6', 'box'), ('#ffae5c', 'heart'), ('#9d7fdc', 'round'),
    ('#5fc9a0', 'box'), ('#f26d6d', 'heart'), ('#c48f5c', 'box'), ('#ffd35c', 'round'),
]


def purse(p, cx, cy, n, size=1.0, held=False):
    """Purse n centred at (cx, cy); about 150 x 170 at size 1, the handle at the top."""
    colour, shape = PURSES[(n - 1) % 8]
    s = size
    deep = P.mix(colour, INK, 0.3)
    # the handle, open at the top where the hand holding it shows through
    for a0, a1 in ((15, 62), (118, 165)) if held else ((15, 165),):
        p.arc(cx, cy + 20 * s, 46 * s, a0, a1, stroke=INK, width=14 * s)
        p.arc(cx, cy + 20 * s, 46 * s, a0, a1, stroke=deep, width=8 * s)
    # the handle's ends run down into the bag (its body, drawn next, covers them)
    for side in (-1, 1):
        end = (cx + side * 46 * s * math.cos(math.radians(15)),
               cy + 20 * s + 46 * s * math.sin(math.radians(15)))
        p.line([end, (end[0], cy - 10 * s)], stroke=INK, width=14 * s)
        p.line([end, (end[0], cy - 10 * s)], stroke=deep, width=8 * s)
    by = cy - 28 * s
    if held:
        # a soft shadow on the dress behind it: the bag hangs in front of her, not on her
        p.ellipse(cx + 8 * s, by - 14 * s, 66 * s, 44 * s, fill=(0.29, 0.23, 0.31, 0.14))
    if shape == 'round':
        p.smooth([(cx - 66 * s, by + 30 * s), (cx + 66 * s, by + 30 * s), (cx + 58 * s, by - 34 * s),
                  (cx, by - 52 * s), (cx - 58 * s, by - 34 * s)], fill=colour, stroke=INK,
                 width=4 * s)
        p.arc(cx, by + 30 * s, 66 * s, 200, 340, stroke=deep, width=4 * s)
    elif shape == 'box':
        p.rect(cx - 66 * s, by - 50 * s, 132 * s, 92 * s, fill=colour, stroke=INK, width=4 * s,
               radius=18 * s)
        p.polygon([(cx - 66 * s, by + 38 * s), (cx + 66 * s, by + 38 * s), (cx, by - 6 * s)],
                  fill=deep, stroke=INK, width=3 * s)
    else:
        ui.heart(p, cx, by - 4 * s, 58 * s, colour, stroke=INK, width=4 * s)
    p.circle(cx, by - 2 * s if shape != 'heart' else by + 10 * s, 9 * s, fill='#ffe28a',
             stroke=INK, width=2.5 * s)
    p.ellipse(cx - 34 * s, by + 4 * s, 12 * s, 7 * s, fill=(1, 1, 1, 0.35), angle=30)


SANDALS = ['#f27ea0', '#5aaee6', '#ffd35c', '#9d7fdc', '#ffffff', '#5fc9a0', '#ffae5c',
           '#f26d6d', '#c48f5c', '#ff8fb1']


def sandal(p, fx, fy, n, s=1.0, mirror=1):
    """One sandal on the bare foot whose centre is (fx, fy); mirror -1 for the left foot.
    A coloured sole under the whole foot, two straps over it and a decoration on the toe
    strap; pairs 2, 5 and 8 have a heel, pairs 3, 6 and 9 an ankle strap."""
    c = SANDALS[(n - 1) % 10]
    deep = P.mix(c, INK, 0.35) if c != '#ffffff' else '#e6a8c0'
    sole = P.mix(c, P.WHITE, 0.55) if c != '#ffffff' else '#ffd0de'
    x = fx + mirror * 10 * s / 1.25
    m = mirror
    if n in (2, 5, 8):
        p.polygon([(x - m * 30 * s, fy - 16 * s), (x - m * 20 * s, fy - 16 * s),
                   (x - m * 23 * s, fy - 32 * s), (x - m * 28 * s, fy - 32 * s)], fill=c,
                  stroke=INK, width=2 * s)
    # the sole, just larger than the foot
    p.smooth([(x - m * 30 * s, fy - 10 * s), (x + m * 30 * s, fy - 8 * s),
              (x + m * 37 * s, fy - 12 * s), (x + m * 28 * s, fy - 19 * s),
              (x - m * 26 * s, fy - 19 * s), (x - m * 33 * s, fy - 14 * s)],
             fill=sole, stroke=INK, width=2.5 * s, tension=0.45)
    # two slim straps over the foot, seen from the side: each a band from the sole up to
    # the top of the foot (the foot picture is drawn unscaled: its top lies near fy + 12
    # over the toes and fy + 16 over the instep)
    for dx, top in ((13, 11), (-6, 15)):
        sx = x + m * dx * s
        band = [(sx - m * 1.5 * s, fy - 11 * s), (sx + m * 1.5 * s, fy + top)]
        p.line(band, stroke=INK, width=9 * s)
        p.line(band, stroke=c, width=9 * s - 5)
    if n in (3, 6, 9):
        # an ankle strap round the ankle, which stands at fx
        p.rect(fx - 15 * s, fy + 17, 30 * s, 8 * s, fill=c, stroke=INK, width=2 * s,
               radius=4 * s)
    deco = n % 3
    dx, dy = x + m * 13 * s, fy + 4 * s
    if deco == 0:
        ui.heart(p, dx, dy, 7 * s, P.WHITE if c != '#ffffff' else P.PINK_DEEP, stroke=INK,
                 width=1.5 * s)
    elif deco == 1:
        for k in range(5):
            a = math.radians(90 + 72 * k)
            p.circle(dx + 5 * s * math.cos(a), dy + 5 * s * math.sin(a), 4 * s, fill=P.WHITE,
                     stroke=INK, width=1.2 * s)
        p.circle(dx, dy, 3.5 * s, fill='#ffd35c')
    else:
        p.polygon([(dx, dy), (dx - 9 * s, dy + 6 * s), (dx - 9 * s, dy - 6 * s)], fill=P.WHITE,
                  stroke=INK, width=1.5 * s)
        p.polygon([(dx, dy), (dx + 9 * s, dy + 6 * s), (dx + 9 * s, dy - 6 * s)], fill=P.WHITE,
                  stroke=INK, width=1.5 * s)
        p.circle(dx, dy, 3 * s, fill=deep)


def card(w, h, colour='#fff7ee', rim='#ffb3c7'):
    pic = Picture(w, h)
    pic.rect(6, 4, w - 12, h - 10, fill=P.mix(rim, INK, 0.2), radius=26)
    pic.rect(6, 8, w - 12, h - 14, fill=colour, stroke=rim, width=6, radius=26)
    return pic


def scaled_into(pic, bbox, margin, drawer):
    x0, y0, x1, y1 = bbox
    w, h = pic.width, pic.height
    sc = min((w - 2 * margin) / (x1 - x0), (h - 2 * margin) / (y1 - y0))
    cr = pic.cr
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(sc, sc)
    cr.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    drawer(pic)
    cr.restore()
    return pic


# ---------------------------------------------------------------------- shopping screen
SHOP = standing(127, 18, 0.8)


def shop_part(name, w, h):
    b = name[:-4]
    if b == 'shopping_mom_shop':
        p = window(w, h, (w / 2, h / 2))
        g = SHOP
        standing_body(p, g, dressed=DRESS, shoes=DRESS_DEEP)
        mouth(p, *g['head'], 'smile')
        return p
    if b == 'shopping_eye_close':
        p = window(w, h, (w / 2, h / 2))
        eyes_closed(p, *SHOP['head'])
        return p
    return None


# --------------------------------------------------------------------- dress-up screen
DRESSUP = standing(290, 100, 1.0)
D_HAND_FRAME = (170, 745)      # the left hand's position; anchor (0.25, 0.65)
D_PURSE_AT = (324, 560)        # the purse's place in the left hand's frame


def dressup_left_arm_points(g):
    """Out from under the sleeve, the elbow at her side, the forearm across to the purse's
    handle (whose top lies at (334, 641)); the purse picture leaves a gap in the handle
    where the fingers are, so the hand holds it."""
    sh, half, cx = g['shoulder_y'], g['half'], g['cx']
    return [(cx - half * 0.98 - 4, sh - 54), (cx - half - 22, sh - 140), (cx - 40, sh - 128),
            (306, 630)]


def dressup_left_arm(p):
    arm(p, dressup_left_arm_points(DRESSUP), 30, butt=True)


def dressup_bare_upper_arm(p, g):
    """For a sleeveless dress: the left upper arm from the shoulder over the dress, on the
    very line of the arm layer above, so the two meet without a seam."""
    (x0, y0), (x1, y1) = dressup_left_arm_points(g)[:2]
    dx, dy = x1 - x0, y1 - y0
    arm(p, [(x0 - dx * 0.45, y0 - dy * 0.45), (x0 + dx * 0.25, y0 + dy * 0.25)], 30, hand_=False)


def dressup_purse_point():
    """Where the purse's centre lands in the container frame."""
    w, h = 640, 1136
    x0, y0 = D_HAND_FRAME[0] - 0.25 * w, D_HAND_FRAME[1] - 0.65 * h
    return x0 + D_PURSE_AT[0], y0 + D_PURSE_AT[1]


def dressup_part(name, w, h):
    import re
    b = name[:-4]
    g = DRESSUP
    if b == 'DressUP_Mom_leg':
        p = window(w, h, (320, 568))
        standing_body(p, g, left_upper_only=True, left_arm=False)
        return p
    m = re.match(r'DressUP_Cloth_Big_(\d+)$', b)
    if m:
        p = window(w, h, (320, 568))
        dress(p, g, int(m.group(1)), bare_arm=True)
        return p
    m = re.match(r'DressUP_Cloth_Icon_(\d+)$', b)
    if m:
        n = int(m.group(1))
        pic = card(w, h)
        return scaled_into(pic, (140, 60, 440, 780), 20, lambda q: dress(q, g, n))
    if b == 'DressUP_Left_hand':
        p = window(w, h, D_HAND_FRAME, (0.25, 0.65))
        dressup_left_arm(p)
        return p
    m = re.match(r'DressUP_Purse_(\d+)$', b)
    if m:
        p = Picture(w, h)
        purse(p, w / 2, h / 2 + 8, int(m.group(1)), held=True)
        return p
    m = re.match(r'DressUP_Purse_1_Icon_(\d+)$', b)
    if m:
        p = card(w, h)
        purse(p, w / 2, h / 2 + 6, int(m.group(1)), 0.82)
        return p
    if b == 'DressUP_face_lip':
        p = window(w, h, (320, 568))
        mouth(p, *g['head'], 'smile')
        return p
    if b == 'DressUP_Close_eye':
        p = window(w, h, (320, 568))
        eyes_closed(p, *g['head'])
        return p
    m = re.match(r'DressUP_Sandal_(\d+)$', b)
    if m:
        n = int(m.group(1))
        p = window(w, h, (320, 568))
        for k, (fx, fy) in enumerate(g['feet']):
            sandal(p, fx, fy, n, 1.25, -1 if k == 0 else 1)
        return p
    m = re.match(r'DressUP_Sandal_Icon_(\d+)$', b)
    if m:
        n = int(m.group(1))
        p = card(w, h)
        # the pair on a pair of feet, as worn, set close together so they fill the button
        (lx, ly), (rx, ry) = g['feet']
        pair = dict(g, feet=[(lx + 5, ly), (rx - 5, ry)])

        def worn(q):
            for k, side in enumerate((-1, 1)):
                fx, fy = pair['feet'][k]
                foot(q, pair, side)
                sandal(q, fx, fy, n, 1.25, side)
        return scaled_into(p, (lx - 54, ly - 36, rx + 54, ly + 30), 14, worn)
    return None


# ---------------------------------------------------------------------- hospital screen
# Bed frame 750 x 1084 at compress (417, 455): its bottom-left corner lies at (42, -87) on
# the window, so a window point (x, y) is (x - 42, y + 87) here.
H_HEAD = (262, 912, 90)
H_FACE_FRAME = ((224, 702), (0.3, 0.65))   # the face layer inside the mother layer
H_GOWN = GOWN


def hospital_bed(p):
    frame = '#c9d6e6'
    frame_deep = '#8fa3bf'
    # legs and wheels
    for x in (70, 690):
        p.rect(x - 12, 240, 24, 200, fill=frame, stroke=frame_deep, width=4, radius=8)
        p.circle(x, 232, 22, fill=P.GREY_DEEP, stroke=INK, width=3)
    # the raised back at the head end (left) and the board at the foot (right, off-window)
    p.polygon([(60, 480), (120, 930), (330, 930), (300, 480)], fill='#eef4fb', stroke=frame_deep,
              width=5)
    p.rect(20, 400, 36, 640, fill=frame, stroke=frame_deep, width=5, radius=18)
    p.circle(38, 1040, 22, fill=frame, stroke=frame_deep, width=5)
    # mattress with sheet
    p.rect(40, 420, 710, 90, fill=P.WHITE, stroke=frame_deep, width=5, radius=30)
    p.rect(40, 440, 710, 24, fill='#e3eefa')
    p.rect(40, 380, 710, 50, fill=frame, stroke=frame_deep, width=5, radius=16)
    # pillow against the raised back
    p.smooth([(110, 860), (170, 990), (380, 990), (420, 900), (360, 760), (160, 760)],
             fill=P.WHITE, stroke='#b9c7da', width=4)


def hospital_body(p):
    """The mother reclining: gown, belly bump, blanket over the legs, near arm at the left."""
    cx, cy, r = H_HEAD
    # legs under the blanket, to the foot end
    p.smooth([(330, 470), (350, 580), (520, 590), (750, 580), (750, 460)], fill='#f7c6d0',
             stroke=INK, width=4)
    for x in range(400, 750, 60):
        ui.heart(p, x, 525, 12, (1, 1, 1, 0.7))
    p.rect(420, 572, 330, 28, fill=P.WHITE, stroke=INK, width=3, radius=14)
    neck(p, cx, 800, 850)
    # the gown's outline runs round the bump, so belly and body are one shape
    p.smooth([(165, 800), (262, 812), (355, 798), (385, 740), (432, 708), (478, 660),
              (490, 600), (468, 540), (400, 510), (330, 500), (210, 540), (165, 690)],
             fill=H_GOWN, stroke=INK, width=4, tension=0.4)
    p.smooth([(225, 808), (262, 760), (300, 808)], fill=P.SKIN, stroke=INK, width=3)
    bump(p, 392, 612, 92, 84, P.mix(H_GOWN, P.WHITE, 0.12))
    for x, y in ((340, 660), (420, 640), (380, 580), (300, 740), (250, 620)):
        p.circle(x, y, 5, fill=P.WHITE)
    # far arm with the hand on top of the bump
    arm(p, [(350, 770), (400, 720), (372, 690)], 32)
    p.circle(350, 772, 30, fill=H_GOWN, stroke=INK, width=3)
    # near arm along her side: elbow by the bed's edge, hand on the sheet
    arm(p, [(172, 772), (128, 630), (150, 515), (225, 488)], 38)
    p.circle(172, 772, 36, fill=H_GOWN, stroke=INK, width=3)


def hospital_front(p):
    frame_deep = '#8fa3bf'
    p.rect(40, 370, 480, 18, fill='#c9d6e6', stroke=frame_deep, width=4, radius=9)
    for x in range(80, 520, 70):
        p.rect(x - 5, 380, 10, 40, fill='#c9d6e6', stroke=frame_deep, width=2, radius=5)
    p.rect(40, 330, 710, 50, fill='#dfe8f4', stroke=frame_deep, width=5, radius=16)
    p.rect(560, 340, 120, 30, fill=P.WHITE, stroke=frame_deep, width=3, radius=8)
    ui.heart(p, 620, 355, 9, P.PINK_DEEP)


def hospital_face_window(w, h):
    pos, anchor = H_FACE_FRAME
    # the face layer is a child of the mother layer, whose frame is the bed frame
    return window(w, h, pos, anchor)


def hospital_lip_window(w, h):
    """Lips and closed eyes sit at (375, 542) in the face layer, i.e. its centre."""
    pos, anchor = H_FACE_FRAME
    fx, fy = pos[0] - anchor[0] * 750, pos[1] - anchor[1] * 1084
    return window(w, h, (fx + 375, fy + 542))


# The family picture after the birth: mother sitting up in the rolled-in bed (drawn at
# (417, 395) at 0.85) with a twin in each arm. Bed frame point b lands at
# (56 + 0.85 bx, 21 + 0.85 by) in this picture's frame.
F_HEAD = (300, 748, 86)
F_BABIES = [(205, 560, 58, 'boy'), (410, 560, 58, 'girl')]


def family(p):
    cx, cy, r = F_HEAD
    # blanket over her legs on the bed
    p.smooth([(120, 420), (150, 520), (700, 520), (740, 420)], fill='#f7c6d0', stroke=INK,
             width=4)
    for x in range(170, 720, 60):
        ui.heart(p, x, 470, 12, (1, 1, 1, 0.7))
    neck(p, cx, 640, cy - r * 0.6)
    p.smooth([(150, 560), (170, 640), (230, 668), (300, 660), (370, 668), (430, 640),
              (450, 560), (470, 480), (130, 480)], fill=H_GOWN, stroke=INK, width=4,
             tension=0.35)
    p.smooth([(262, 664), (300, 618), (338, 664)], fill=P.SKIN, stroke=INK, width=3)
    head(p, cx, cy, r)
    mouth(p, cx, cy, r, 'smile')
    # her arms go round the twins: upper arms behind them, hands in front
    arm(p, [(186, 640), (140, 540), (200, 470)], 34, hand_=False)
    arm(p, [(414, 640), (460, 540), (400, 470)], 34, hand_=False)
    for bx, by, br, kind in F_BABIES:
        wrapped_baby(p, bx, by, br, kind)
    for x, y, a in ((262, 470, 10), (338, 470, 170)):
        p.ellipse(x, y, 26, 20, fill=P.SKIN, stroke=INK, width=3, angle=a)


def wrapped_baby(p, cx, cy, r, kind, eyes_open=False, cry=False):
    """A newborn in a wrap (boy blue, girl pink) with its face at (cx, cy), face radius r."""
    from . import characters as C
    wrap = '#a7d8f5' if kind == 'boy' else '#ffb3c7'
    deep = P.mix(wrap, INK, 0.25)
    p.smooth([(cx - r * 1.5, cy + r * 0.2), (cx - r * 1.1, cy + r * 1.35), (cx + r * 0.1, cy + r * 1.6),
              (cx + r * 1.2, cy + r * 1.2), (cx + r * 1.5, cy + r * 0.1), (cx + r * 1.2, cy - r * 1.5),
              (cx, cy - r * 1.9), (cx - r * 1.2, cy - r * 1.5)], fill=wrap, stroke=INK,
             width=max(2, r * 0.06))
    p.circle(cx, cy, r, fill=P.SKIN, stroke=INK, width=max(2, r * 0.06))
    p.arc(cx, cy, r * 1.12, 20, 160, stroke=P.WHITE, width=r * 0.2)
    p.smooth([(cx - r * 1.0, cy - r * 0.7), (cx, cy - r * 0.95), (cx + r * 1.0, cy - r * 0.7),
              (cx + r * 0.7, cy - r * 1.3), (cx - r * 0.7, cy - r * 1.3)], fill=deep,
             stroke=INK, width=max(2, r * 0.05))
    if kind == 'girl':
        ui.heart(p, cx + r * 0.75, cy + r * 1.0, r * 0.22, P.PINK_DEEP, stroke=INK, width=2)
    else:
        ui.star(p, cx + r * 0.75, cy + r * 1.0, r * 0.25, r * 0.11, '#ffe28a', stroke=INK, width=2)
    C.cheeks(p, cx - r * 0.5, cx + r * 0.5, cy - r * 0.3, r * 0.2)
    baby_face_eyes(p, cx, cy, r, eyes_open)
    if cry:
        C.mouth(p, cx, cy - r * 0.5, 'cry', r / 60)
    else:
        C.mouth(p, cx, cy - r * 0.45, 'smile', r / 80)


def baby_face_eyes(p, cx, cy, r, open_):
    from . import characters as C
    lx, rx, y = cx - r * 0.38, cx + r * 0.38, cy + r * 0.05
    if open_:
        for x in (lx, rx):
            p.ellipse(x, y, r * 0.15, r * 0.19, fill=P.SKIN)
        C.eyes_open(p, lx, rx, y, r=r * 0.13)
    else:
        for x in (lx, rx):
            p.arc(x, y + r * 0.06, r * 0.13, 200, 340, stroke=INK, width=max(2, r * 0.05))


def hospital_part(name, w, h):
    b = name[:-4]
    if b == 'Hospitalhospital_bed':
        p = window(w, h, (375, 542))
        hospital_bed(p)
        return p
    if b == 'Hospital_mom':
        p = window(w, h, (375, 542))
        hospital_body(p)
        return p
    if b == 'Hospital_front_sideBed':
        p = window(w, h, (375, 542))
        hospital_front(p)
        return p
    if b == 'Hospitalface':
        p = hospital_face_window(w, h)
        head(p, *H_HEAD)
        return p
    lips = {'Hospitallip1': 'smile', 'Hospitallip2': 'open', 'Hospitallip2_1': 'thermometer'}
    if b in lips:
        p = hospital_lip_window(w, h)
        mouth(p, *H_HEAD, lips[b])
        return p
    if b == 'Hospitalcloseeye':
        p = hospital_lip_window(w, h)
        eyes_closed(p, *H_HEAD)
        return p
    if b == 'Hospital_OT_Mom_babies':
        p = window(w, h, (375, 542))
        family(p)
        return p
    if b == 'Hospital_OT_Mom_Closeeye':
        p = window(w, h, (375, 542))
        eyes_closed(p, *F_HEAD)
        return p
    if b in ('Hospital_OT_baby_left_eye', 'Hospital_OT_baby_right_eye'):
        p = window(w, h, (375, 542))
        bx, by, br, _ = F_BABIES[0 if 'left' in b else 1]
        baby_face_eyes(p, bx, by, br, True)
        return p
    if b in ('Hospitalhospital_baby1', 'Hospitalhospital_baby2'):
        p = Picture(w, h)
        wrapped_baby(p, w / 2, h * 0.56, 62, 'boy' if b.endswith('1') else 'girl',
                     eyes_open=True)
        return p
    return None


PART_SETS = [meal_part, shop_part, dressup_part, hospital_part]
