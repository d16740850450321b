"""The babies of the baby-care and bath screens, drawn with the same face, hand and hair
helpers as the sleeping and dress-up babies (characters.py).

Frames (local coordinates of the invisible container, y up):
  care  the 660 x 1272 container "Baby_Care_chest-.png": the baby lies on its back with
        the head up; head, chest, lips, eyes and hair are 300 x 520 layers centred at
        (330, 636); the arms turn at the shoulders (284, 664) and (375, 661), the legs at
        the hips (303, 538) and (353, 538). The wrapping cover lies on the window at
        (320, 630), which is (334, 693) in this frame.
  bath  the 320 x 350 container "Baby_Bath_body.png": the baby sits in the tub up to the
        chest; the tub's front rim hides everything below y 134 of this frame. The boy's
        head and body are "Baby_Bath_green_eye_boy.png", the girl's "Baby_Bath_body.png".
"""
import math
import random
import re

from . import characters as C
from . import palette as P
from . import ui
from .canvas import Picture

INK = P.INK
window = C.window
GREEN_EYES = '#3f8f6a'
BOY_WRAP, GIRL_WRAP = '#a7d8f5', '#ffb3c7'


def fist(p, x, y, r, angle=0):
    p.circle(x, y, r, fill=P.SKIN, stroke=INK, width=3)
    a = math.radians(angle)
    for k in (-1, 0, 1):
        fx = x + math.cos(a) * r * 0.55 - math.sin(a) * k * r * 0.4
        fy = y + math.sin(a) * r * 0.55 + math.cos(a) * k * r * 0.4
        p.circle(fx, fy, r * 0.12, fill=P.SKIN_SHADE)


def open_hand(p, x, y, r, angle=90):
    """A small open hand with the fingers pointing at angle (degrees)."""
    a = math.radians(angle)
    for k in (-1.5, -0.5, 0.5, 1.5):
        b = a + k * 0.32
        fx, fy = x + math.cos(b) * r * 0.95, y + math.sin(b) * r * 0.95
        p.ellipse(fx, fy, r * 0.38, r * 0.22, fill=P.SKIN, stroke=INK, width=2.5,
                  angle=math.degrees(b))
    b = a - 1.3
    p.ellipse(x + math.cos(b) * r * 0.8, y + math.sin(b) * r * 0.8, r * 0.36, r * 0.2,
              fill=P.SKIN, stroke=INK, width=2.5, angle=math.degrees(b))
    p.circle(x, y, r * 0.72, fill=P.SKIN, stroke=INK, width=3)
    p.circle(x, y, r * 0.6, fill=P.SKIN)


# =========================================================================== baby care
# The head lies on the pillow, centred on the screen's face square (compress (323, 763),
# i.e. (337, 826) here), so the spoon's syrup (from (337, 763) up to (337, 783)) and the
# bottle's teat (top at about (340, 775)) reach the mouth. Its layers are 300 x 700 so the
# hair fits above it.
CARE_HEAD = (323, 818, 112)
CARE_EYES = (280, 366, 840)
CARE_MOUTH = (323, 762)
CARE_LAYER = (330, 636)
CARE_COVER = (334, 693)
L_SHOULDER, R_SHOULDER = (284, 664), (375, 661)
L_HIP, R_HIP = (303, 538), (353, 538)


def care_head(p, girl):
    cx, cy, r = CARE_HEAD
    C.baby_head(p, cx, cy, r)
    C.cheeks(p, 255, 391, 784, 18)
    C.eyes_open(p, CARE_EYES[0], CARE_EYES[1], CARE_EYES[2], r=15, lashes=girl)


def care_chest(p):
    # up under the chin, so the head sits on the shoulders
    p.rect(252, 468, 150, 262, fill=P.SKIN, stroke=INK, width=4, radius=62)
    p.ellipse(327, 560, 34, 24, fill=P.SKIN_SHADE)
    p.circle(327, 556, 4, fill=INK)
    for x in (300, 354):
        p.circle(x, 625, 4, fill=P.SKIN_SHADE)


def care_arm(p, side):
    if side == 'l':
        C.limb(p, 286, 664, 212, 642, 30, P.SKIN)
        fist(p, 198, 640, 19, 180)
    else:
        C.limb(p, 373, 661, 446, 640, 30, P.SKIN)
        fist(p, 462, 638, 19, 0)


def care_leg(p, side):
    if side == 'l':
        C.limb(p, 303, 545, 280, 452, 40, P.SKIN)
        p.ellipse(272, 440, 28, 19, fill=P.SKIN, stroke=INK, width=3, angle=-20)
    else:
        C.limb(p, 353, 545, 376, 452, 40, P.SKIN)
        p.ellipse(384, 440, 28, 19, fill=P.SKIN, stroke=INK, width=3, angle=20)


def care_hair(p, girl):
    cx, cy, r = CARE_HEAD
    if girl:
        C.girl_hair(p, cx, cy + r, r, pigtails=False)
    else:
        C.boy_hair(p, cx, cy + r, r)


def care_lips(p, n):
    kind = {1: 'calm', 2: 'cry', 3: 'open', 4: 'smile'}[n]
    if kind == 'cry':
        # the crying frame carries the whole crying face: squeezed eyes, brows, tears
        C.cry_face(p, CARE_EYES[0], CARE_EYES[1], CARE_EYES[2], 15, CARE_MOUTH[0],
                   CARE_MOUTH[1], 1.6)
    else:
        C.mouth(p, CARE_MOUTH[0], CARE_MOUTH[1], kind, 1.45)


def _wrap_colours(girl):
    c = GIRL_WRAP if girl else BOY_WRAP
    return c, P.mix(c, INK, 0.22), P.mix(c, P.WHITE, 0.45)


def care_cover(p, piece, girl):
    """Pieces of the wrapping blanket: hood, open flaps, closed flaps, whole wrap."""
    c, deep, light = _wrap_colours(girl)
    cx, cy, r = CARE_HEAD
    rnd = random.Random(7 if girl else 3)

    def dots(x0, y0, x1, y1):
        for _ in range(9):
            x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
            (ui.heart if girl else lambda q, a, b, s, f: ui.star(q, a, b, s, s * 0.45, f))(
                p, x, y, 9, light)

    if piece == 'head':
        # the hood's top stays inside its 300 x 520 layer (up to y 953)
        p.ellipse(cx, cy - 8, r + 36, 158, fill=c, stroke=INK, width=4)
        p.ellipse(cx, cy - 8, r + 18, 140, fill=light, stroke=deep, width=3)
        p.rect(cx - 120, 560, 240, 150, fill=c)
    elif piece in ('left_back', 'right_back'):
        side = -1 if piece == 'left_back' else 1
        pts = [(cx, 670), (cx + side * 150, 640), (cx + side * 148, 445), (cx, 440)]
        p.smooth(pts, fill=c, stroke=INK, width=4, tension=0.25)
        dots(min(cx, cx + side * 140), 470, max(cx, cx + side * 140), 630)
    elif piece in ('left_cover', 'right_cover'):
        side = -1 if piece == 'left_cover' else 1
        edge = cx + side * 112
        pts = [(cx + side * 6, 652), (edge, 640), (edge + side * 6, 450), (cx - side * 4, 440)]
        p.smooth(pts, fill=c, stroke=INK, width=4, tension=0.25)
        p.line([(cx + side * 6, 648), (cx - side * 4, 446)], stroke=deep, width=5)
        dots(min(cx, edge) + 10, 470, max(cx, edge) - 10, 620)
    elif piece == 'cloth':
        p.smooth([(cx - 116, 640), (cx, 655), (cx + 116, 640), (cx + 122, 450), (cx, 436),
                  (cx - 122, 450)], fill=c, stroke=INK, width=4, tension=0.25)
        p.line([(cx - 6, 650), (cx + 6, 440)], stroke=deep, width=5)
        dots(cx - 100, 470, cx + 100, 620)
        # a ribbon round the middle
        p.rect(cx - 120, 520, 240, 22, fill=P.WHITE, stroke=INK, width=3, radius=8)
        for side in (-1, 1):
            p.ellipse(cx + side * 22, 531, 22, 14, fill=P.PINK_DEEP if girl else P.SKY_DEEP,
                      stroke=INK, width=3)
        p.circle(cx, 531, 9, fill=P.WHITE, stroke=INK, width=3)


def panel_face(p, girl, cx=100, cy=92, r=70):
    C.baby_head(p, cx, cy, r)
    C.cheeks(p, cx - r * 0.55, cx + r * 0.55, cy - r * 0.3, r * 0.16)
    C.eyes_closed(p, cx - r * 0.36, cx + r * 0.36, cy + r * 0.05, r=r * 0.13, cover=False)
    C.mouth(p, cx, cy - r * 0.45, 'smile', r / 95)
    if girl:
        C.girl_hair(p, cx, cy + r, r, pigtails=True)
    else:
        C.boy_hair(p, cx, cy + r, r)


def panel_eyes(p, girl, cx=100, cy=92, r=70):
    y = cy + r * 0.05
    for x in (cx - r * 0.36, cx + r * 0.36):
        p.ellipse(x, y + 2, r * 0.2, r * 0.2, fill=P.SKIN)
    C.eyes_open(p, cx - r * 0.36, cx + r * 0.36, y, r=r * 0.13, lashes=girl)


def care_part(name, w, h):
    b = name[:-4]
    if b == 'Baby_Care_chest-':
        return Picture(w, h)              # the container is never seen
    if b in ('Baby_Care_BoyHead', 'Baby_Care_GirlsHead'):
        p = window(w, h, CARE_LAYER)
        care_head(p, girl='Girl' in b)
        return p
    if b == 'Baby_Care_chest':
        p = window(w, h, CARE_LAYER)
        care_chest(p)
        return p
    if b == 'Baby_Care_close_eye':
        p = window(w, h, CARE_LAYER)
        C.eyes_closed(p, CARE_EYES[0], CARE_EYES[1], CARE_EYES[2], r=17)
        return p
    m = re.match(r'Baby_Care_lip_(\d)$', b)
    if m:
        p = window(w, h, CARE_LAYER)
        care_lips(p, int(m.group(1)))
        return p
    if b in ('Baby_Care_boy_hair', 'Baby_Care_Girl_hair'):
        p = window(w, h, CARE_LAYER)
        care_hair(p, girl='Girl' in b)
        return p
    if b == 'Baby_Care_left_hand':
        p = window(w, h, L_SHOULDER, (0.9, 0.6))
        care_arm(p, 'l')
        return p
    if b == 'Baby_Care_right_hand':
        p = window(w, h, R_SHOULDER, (0.1, 0.6))
        care_arm(p, 'r')
        return p
    if b == 'Baby_Care_left_leg':
        p = window(w, h, L_HIP, (0.8, 0.8))
        care_leg(p, 'l')
        return p
    if b == 'Baby_Care_right_leg':
        p = window(w, h, R_HIP, (0.2, 0.8))
        care_leg(p, 'r')
        return p
    m = re.match(r'Baby_Care_(boy|girl)_(head_part|left_back|right_back|left_cover|right_cover'
                 r'|cloth)$', b)
    if m:
        p = window(w, h, CARE_COVER)
        piece = {'head_part': 'head'}.get(m.group(2), m.group(2))
        care_cover(p, piece, girl=m.group(1) == 'girl')
        return p
    if b in ('Baby_Care_boy', 'Baby_Care_girl'):
        p = Picture(w, h)
        panel_face(p, girl=b.endswith('girl'))
        return p
    if b in ('Baby_Care_boy_eye', 'Baby_Care_girl_eye'):
        p = Picture(w, h)
        panel_eyes(p, girl='girl' in b)
        return p
    return None


# ================================================================================ bath
# The head as large as the arm pictures' frames allow: the waving hands (at y 196) still
# show beside it, the rubbing fists reach its cheeks.
BATH_HEAD = (160, 246, 68)
BATH_EYES = (134, 186, 255)
BATH_MOUTH = (160, 216)
BATH_CENTRE = (160, 175)


def bath_base(p, girl):
    cx, cy, r = BATH_HEAD
    # chest and shoulders above the water
    # shoulders as wide as the ball game's shoulders (x 82 to 244), so the baby fills its
    # frame; the arm pictures' frames keep the head at its size
    p.rect(84, 40, 154, 134, fill=P.SKIN, stroke=INK, width=3.5, radius=54)
    p.ellipse(cx, 120, 16, 8, fill=P.SKIN_SHADE)
    C.baby_head(p, cx, cy, r)
    C.cheeks(p, cx - 41, cx + 41, cy - 23, 11)
    C.eyes_open(p, BATH_EYES[0], BATH_EYES[1], BATH_EYES[2], r=10, lashes=girl,
                colour=INK if girl else GREEN_EYES)
    if not girl:
        for x in BATH_EYES[:2]:
            p.circle(x, BATH_EYES[2], 4, fill=INK)
            p.circle(x + 3, BATH_EYES[2] + 3.5, 2.6, fill=P.WHITE)


def bath_hair(p, girl):
    cx, cy, r = BATH_HEAD
    if girl:
        C.girl_hair(p, cx, cy + r, r, pigtails=False)
    else:
        C.boy_hair(p, cx, cy + r, r)


def bath_lips(p, n):
    kind = {1: 'smile', 2: 'calm', 3: 'laugh', 4: 'cry'}[n]
    if kind == 'cry':
        C.cry_face(p, BATH_EYES[0], BATH_EYES[1], BATH_EYES[2], 10, BATH_MOUTH[0], BATH_MOUTH[1],
                   1.05)
    else:
        C.mouth(p, BATH_MOUTH[0], BATH_MOUTH[1], kind, 0.9)


def bath_arm_up(p, side):
    """Arm raised beside the head, waving (behind the head)."""
    if side == 'l':
        C.limb(p, 122, 138, 100, 184, 20, P.SKIN)
        open_hand(p, 97, 196, 13, 105)
    else:
        C.limb(p, 198, 138, 220, 184, 20, P.SKIN)
        open_hand(p, 223, 196, 13, 75)


def bath_clap(p, side):
    if side == 'l':
        C.limb(p, 112, 126, 142, 160, 20, P.SKIN)
        open_hand(p, 150, 168, 13, 70)
    else:
        C.limb(p, 190, 124, 172, 158, 20, P.SKIN)
        open_hand(p, 166, 166, 13, 110)


def bath_fist(p, side):
    if side == 'l':
        C.limb(p, 112, 140, 128, 205, 18, P.SKIN)
        fist(p, 132, 222, 14, 90)
    else:
        C.limb(p, 190, 140, 178, 205, 18, P.SKIN)
        fist(p, 176, 222, 14, 90)


def bath_toy_shoulder(p):
    # drawn for the left side; the right one is the same picture mirrored
    p.circle(96, 148, 24, fill=P.SKIN, stroke=INK, width=3)
    p.circle(100, 150, 20, fill=P.SKIN)


def bath_toy_hand(p):
    # from the shoulder down and out into the water, splashing (left side)
    C.limb(p, 100, 142, 52, 92, 20, P.SKIN)
    open_hand(p, 42, 82, 13, 225)
    for dx, dy in ((-30, -12), (-18, -30), (6, -26)):
        p.circle(42 + dx, 82 + dy, 5, fill=(0.75, 0.92, 1, 0.9), stroke=P.WATER_DEEP, width=1.5)


def bath_ball_shoulder(p, side):
    x = 82 if side == 'l' else 244
    p.circle(x, 149, 26, fill=P.SKIN, stroke=INK, width=3)
    p.circle(x + (6 if side == 'l' else -6), 147, 22, fill=P.SKIN)


def bath_ball_arm(p, side):
    """An arm straight up from the ball shoulder (before its own rotation)."""
    if side == 'l':
        C.limb(p, 66, 132, 86, 186, 22, P.SKIN)
        open_hand(p, 90, 196, 14, 80)
    else:
        C.limb(p, 260, 132, 240, 186, 22, P.SKIN)
        open_hand(p, 236, 196, 14, 100)


def bath_ball_clap(p, side):
    """Arm reaching up and in to catch the ball."""
    if side == 'l':
        C.limb(p, 60, 118, 108, 180, 22, P.SKIN)
        open_hand(p, 118, 192, 14, 50)
    else:
        C.limb(p, 264, 118, 216, 180, 22, P.SKIN)
        open_hand(p, 206, 192, 14, 130)


def foam(p, x0, y0, x1, y1, seed, count, avoid=()):
    rnd = random.Random(seed)
    placed = 0
    tries = 0
    while placed < count and tries < count * 20:
        tries += 1
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if any((x - ax) ** 2 + (y - ay) ** 2 < ar ** 2 for ax, ay, ar in avoid):
            continue
        r = rnd.uniform(9, 17)
        p.circle(x, y, r, fill=(1, 1, 1, 0.95), stroke=(0.62, 0.84, 0.97, 1), width=2)
        p.circle(x - r * 0.35, y + r * 0.35, r * 0.22, fill=(0.85, 0.95, 1, 1))
        placed += 1


def bath_part(name, w, h):
    b = name[:-4]
    if b in ('Baby_Bath_body', 'Baby_Bath_green_eye_boy'):
        p = window(w, h, BATH_CENTRE)
        bath_base(p, girl=b == 'Baby_Bath_body')
        return p
    if b in ('Baby_Bath_boy_hair', 'Baby_Bath_girl_hair'):
        p = window(w, h, (167, 332))
        bath_hair(p, girl='girl' in b)
        return p
    m = re.match(r'Baby_Bath_lip(\d)$', b)
    if m:
        p = window(w, h, BATH_CENTRE)
        bath_lips(p, int(m.group(1)))
        return p
    if b == 'Baby_Bath_close_eye':
        p = window(w, h, BATH_CENTRE)
        C.eyes_closed(p, BATH_EYES[0], BATH_EYES[1], BATH_EYES[2], r=10)
        return p
    table = {
        'Baby_Bath_l_hand': ((129, 176), (0.4, 0.5), lambda p: bath_arm_up(p, 'l')),
        'Baby_Bath_r_hand': ((199, 176), (0.6, 0.5), lambda p: bath_arm_up(p, 'r')),
        'Baby_Bath_l_hand_clap': ((130, 179), (0.4, 0.5), lambda p: bath_clap(p, 'l')),
        'Baby_Bath_r_hand_clap': ((127, 175), (0.4, 0.5), lambda p: bath_clap(p, 'r')),
        'Baby_Bath_l_hand_close': ((130, 185), (0.4, 0.5), lambda p: bath_fist(p, 'l')),
        'Baby_Bath_r_hand_close': ((127, 185), (0.4, 0.5), lambda p: bath_fist(p, 'r')),
        'Baby_Bath_toy_hand_shoulder': ((89, 146), (0.4, 0.5), bath_toy_shoulder),
        'Baby_Bath_toy_hand': ((101, 142), (0.9, 0.85), bath_toy_hand),
        'Baby_Bath_New_shoulder_Left': ((82, 149), (0.5, 0.5), lambda p: bath_ball_shoulder(p, 'l')),
        'Baby_Bath_New_shoulder_1': ((244, 146), (0.5, 0.5), lambda p: bath_ball_shoulder(p, 'r')),
        'Baby_Bath_New_hand_move_1': ((48, 127), (0.1, 0.1), lambda p: bath_ball_arm(p, 'l')),
        'Baby_Bath_New_hand_move_1Right': ((279, 127), (0.9, 0.1),
                                           lambda p: bath_ball_arm(p, 'r')),
        'Baby_Bath_New_hand_clap': ((49, 112), (0.1, 0.1), lambda p: bath_ball_clap(p, 'l')),
        'Baby_Bath_New_hand_clapRight': ((276, 113), (0.9, 0.1),
                                         lambda p: bath_ball_clap(p, 'r')),
    }
    if b in table:
        pos, anchor, f = table[b]
        p = window(w, h, pos, anchor)
        f(p)
        return p
    if b == 'Baby_Bath_boy_hair_feen':
        p = window(w, h, (165, 331))
        foam(p, 70, 290, 260, 370, 11, 26)
        return p
    if b == 'Baby_Bath_Body_feen':
        p = window(w, h, (166, 168))
        foam(p, 80, 110, 250, 175, 12, 24, avoid=[(160, 215, 40)])
        return p
    if b == 'Baby_Bath_facefeen':
        p = window(w, h, (164, 245))
        ex, ey = BATH_EYES[0], BATH_EYES[2]
        foam(p, 100, 195, 225, 290, 13, 20,
             avoid=[(BATH_EYES[0], BATH_EYES[2], 17), (BATH_EYES[1], BATH_EYES[2], 17),
                    (BATH_MOUTH[0], BATH_MOUTH[1], 18)])
        return p
    return None


PART_SETS = [care_part, bath_part]
