"""The mother and the babies.

Each character is drawn once, in the local frame of its parent sprite (origin at the
parent's bottom-left corner, y up, design points). Every part picture is a window onto
that drawing: the window's place follows from the part's local position, anchor and
size exactly as the screen places it, so the parts line up when the game assembles them.
"""
import math
import random

from . import palette as P
from . import ui
from .canvas import Picture

INK = P.INK


def window(w, h, pos, anchor=(0.5, 0.5)):
    """A picture w x h whose drawing coordinates are the parent's local coordinates."""
    return Picture(w, h, frame=(pos[0] - anchor[0] * w, pos[1] - anchor[1] * h))


# ------------------------------------------------------------------------- face pieces
def eyes_open(p, lx, rx, y, r=13, lashes=False, colour=INK, lash_top=1.55):
    """lash_top: how far above the eye's centre the lashes reach, in eye radii."""
    for x in (lx, rx):
        p.ellipse(x, y, r * 0.85, r, fill=colour)
        p.circle(x + r * 0.3, y + r * 0.35, r * 0.32, fill=P.WHITE)
        if lashes:
            for dx in (-0.7, 0, 0.7):
                p.line([(x + dx * r, y + r * 0.95), (x + dx * r * 1.5, y + r * lash_top)],
                       stroke=INK, width=3)


def eyes_closed(p, lx, rx, y, r=14, skin=P.SKIN, cover=True):
    for x in (lx, rx):
        if cover:
            p.ellipse(x, y + 2, r * 1.45, r * 1.55, fill=skin)
        p.arc(x, y + r * 0.25, r, 200, 340, stroke=INK, width=4)


def tears(p, lx, rx, y, r=13):
    """Tears welling under each eye and running down the cheeks as a stream with a drop."""
    k = r / 13
    for x in (lx, rx):
        side = -1 if x < (lx + rx) / 2 else 1
        x0 = x + side * 6 * k
        p.smooth([(x0 - 6 * k, y - 10 * k), (x0 + 6 * k, y - 10 * k),
                  (x0 + side * 4 * k + 5 * k, y - 40 * k), (x0 + side * 4 * k - 5 * k, y - 40 * k)],
                 fill=(0.75, 0.91, 1, 0.9), stroke='#6cc0ee', width=2 * k, tension=0.3)
        dx, dy = x0 + side * 6 * k, y - 52 * k
        p.smooth([(dx, dy + 12 * k), (dx + 7 * k, dy - 2 * k), (dx, dy - 9 * k),
                  (dx - 7 * k, dy - 2 * k)], fill='#bfe8ff', stroke='#6cc0ee', width=2 * k)
        p.circle(dx - 2 * k, dy, 2 * k, fill=P.WHITE)


def worried_brows(p, lx, rx, y, r=13, colour=None):
    """Brows raised in the middle and sloping down outward: an unhappy face."""
    k = r / 13
    c = colour or P.mix(INK, P.SKIN, 0.25)
    for x in (lx, rx):
        side = -1 if x < (lx + rx) / 2 else 1
        p.line([(x - side * 10 * k, y + 28 * k), (x + side * 12 * k, y + 20 * k)], stroke=c,
               width=4 * k)


def cry_face(p, lx, rx, ey, er, mx, my, s):
    """The crying face laid over an open-eyed face: squeezed eyes, worried brows, tears
    and a wide, down-turned, open mouth. er is the eye size, s the mouth's scale."""
    for x in (lx, rx):
        p.ellipse(x, ey + 2, er * 1.3, er * 1.45, fill=P.SKIN)
        side = -1 if x < (lx + rx) / 2 else 1
        # squeezed shut: two strokes meeting at the outer corner, like > <
        p.line([(x - side * er * 0.9, ey + er * 0.45), (x + side * er * 0.8, ey),
                (x - side * er * 0.9, ey - er * 0.45)], stroke=INK, width=max(3, er * 0.3))
    worried_brows(p, lx, rx, ey, er)
    tears(p, lx, rx, ey, er)
    mouth(p, mx, my, 'cry', s)


def cheeks(p, lx, rx, y, r=14):
    for x in (lx, rx):
        p.ellipse(x, y, r * 1.2, r * 0.8, fill=(1, 0.62, 0.66, 0.55))


def mouth(p, cx, cy, kind, s=1.0):
    """kind: smile, calm, laugh, cry, open, sip, chew."""
    if kind == 'smile':
        p.arc(cx, cy + 8 * s, 14 * s, 200, 340, stroke=INK, width=4 * s)
    elif kind == 'calm':
        p.arc(cx, cy + 4 * s, 9 * s, 215, 325, stroke=INK, width=3.5 * s)
    elif kind == 'laugh':
        p.smooth([(cx - 16 * s, cy + 5 * s), (cx + 16 * s, cy + 5 * s), (cx, cy - 14 * s)],
                 fill='#c9505f', stroke=INK, width=3 * s)
        p.ellipse(cx, cy - 7 * s, 7 * s, 4 * s, fill='#ff9aa8')
    elif kind == 'cry':
        # wide open and turned down at the corners (an arch), never a round yawn
        p.smooth([(cx - 17 * s, cy - 8 * s), (cx - 12 * s, cy + 5 * s), (cx, cy + 9 * s),
                  (cx + 12 * s, cy + 5 * s), (cx + 17 * s, cy - 8 * s), (cx, cy - 5 * s)],
                 fill='#c9505f', stroke=INK, width=3 * s, tension=0.45)
        p.ellipse(cx, cy - 4 * s, 8 * s, 3 * s, fill='#ff9aa8')
    elif kind == 'open':
        p.ellipse(cx, cy, 10 * s, 9 * s, fill='#c9505f', stroke=INK, width=3 * s)
    elif kind == 'sip':
        p.ellipse(cx, cy, 6 * s, 6 * s, fill='#c9505f', stroke=INK, width=3 * s)
    elif kind == 'chew':
        p.ellipse(cx, cy, 13 * s, 6 * s, fill='#c9505f', stroke=INK, width=3 * s)


def baby_head(p, cx, cy, r, skin=P.SKIN):
    p.circle(cx - r * 0.95, cy - r * 0.05, r * 0.2, fill=skin, stroke=INK, width=3)
    p.circle(cx + r * 0.95, cy - r * 0.05, r * 0.2, fill=skin, stroke=INK, width=3)
    p.circle(cx, cy, r, fill=skin, stroke=INK, width=4)
    p.ellipse(cx, cy - r * 0.18, r * 0.07, r * 0.05, fill=P.SKIN_SHADE)


def limb(p, x0, y0, x1, y1, width, fill, stroke=INK):
    p.line([(x0, y0), (x1, y1)], stroke=stroke, width=width + 6)
    p.line([(x0, y0), (x1, y1)], stroke=fill, width=width)


def boy_hair(p, cx, top, r, colour=P.HAIR_BROWN):
    p.smooth([(cx - r * 0.75, top - r * 0.38), (cx - r * 0.4, top + r * 0.02),
              (cx + r * 0.1, top + r * 0.12), (cx + r * 0.6, top - r * 0.05),
              (cx + r * 0.8, top - r * 0.42), (cx + r * 0.2, top - r * 0.2),
              (cx - r * 0.3, top - r * 0.28)], fill=colour, stroke=INK, width=3)
    p.curve((cx, top + r * 0.05), (cx + r * 0.1, top + r * 0.35), (cx + r * 0.3, top + r * 0.3),
            (cx + r * 0.25, top + r * 0.15), stroke=colour, width=8)


def girl_hair(p, cx, top, r, colour=P.HAIR_BLOND, bow=P.PINK_DEEP, pigtails=True):
    p.smooth([(cx - r * 0.85, top - r * 0.5), (cx - r * 0.5, top + r * 0.02),
              (cx + r * 0.5, top + r * 0.02), (cx + r * 0.85, top - r * 0.5),
              (cx + r * 0.3, top - r * 0.3), (cx - r * 0.3, top - r * 0.3)],
             fill=colour, stroke=INK, width=3)
    if pigtails:
        for side in (-1, 1):
            p.ellipse(cx + side * r * 1.05, top - r * 0.55, r * 0.2, r * 0.3, fill=colour,
                      stroke=INK, width=3, angle=side * 25)
            p.circle(cx + side * r * 0.93, top - r * 0.32, r * 0.09, fill=bow)
    else:
        p.polygon([(cx + r * 0.2, top - r * 0.05), (cx + r * 0.55, top + r * 0.15),
                   (cx + r * 0.55, top - r * 0.25)], fill=bow, stroke=INK, width=2)
        p.polygon([(cx + r * 0.2, top - r * 0.05), (cx - r * 0.15, top + r * 0.15),
                   (cx - r * 0.15, top - r * 0.25)], fill=bow, stroke=INK, width=2)


# ------------------------------------------------------------------- sleeping babies
# Frame: the 320 x 418 body picture (local positions of the sleep screen).
SLEEP_HEAD = (155, 282, 78)   # centre x, centre y, radius
SLEEP_MOUTH = (152, 241)
SLEEP_EYES = (122, 190, 281)  # left x, right x, y (open eyes end under the top edge
#                                    of the closed-eye picture, y 293)


def sleep_base(p, girl):
    cx, cy, r = SLEEP_HEAD
    # legs and feet under the suit, then the head
    for x in (122, 188):
        p.ellipse(x, 58, 26, 50, fill=P.GREY if False else (P.ROSE if girl else P.SKY),
                  stroke=INK, width=3)
        p.ellipse(x, 18, 22, 14, fill=P.SKIN, stroke=INK, width=3)
    baby_head(p, cx, cy, r)
    cheeks(p, cx - 45, cx + 45, cy - 22)
    # short lashes: they end under the top of the closed-eye picture, which hides them
    eyes_open(p, SLEEP_EYES[0], SLEEP_EYES[1], SLEEP_EYES[2], r=10, lashes=girl, lash_top=1.05)
    # the babies cry until they are fed, so the face has tears; the closed-eye picture,
    # which stays shown once they sleep, covers them with skin (sleep_closed_eyes)
    tears(p, SLEEP_EYES[0], SLEEP_EYES[1], SLEEP_EYES[2], r=10)
    if girl:
        girl_hair(p, cx, cy + r, r, pigtails=False)


def sleep_closed_eyes(p):
    """Closed eyes over the sleeping face; skin over the tears below them (clipped to the
    face, inside its outline) and the blush drawn again on that skin."""
    cx, cy, r = SLEEP_HEAD
    lx, rx, y = SLEEP_EYES
    cr = p.cr
    cr.save()
    p.clip_ellipse(cx, cy, r - 3, r - 3)
    p.rect(lx - 32, y - 60, 56, 72, fill=P.SKIN)
    p.rect(rx - 24, y - 60, 56, 72, fill=P.SKIN)
    cr.restore()
    cheeks(p, cx - 45, cx + 45, cy - 22)
    eyes_closed(p, lx, rx, y, r=12)


def sleep_suit(p, girl):
    c = '#f7b6cf' if girl else '#9fc9f2'
    p.rect(72, 78, 166, 140, fill=c, stroke=INK, width=4, radius=40)
    for i, y in enumerate(range(95, 215, 24)):
        p.circle(155, y, 5, fill=P.WHITE)
    rnd = random.Random(5 if girl else 4)
    for _ in range(6):
        ui.star(p, rnd.uniform(90, 220), rnd.uniform(95, 200), 9, 4, (1, 1, 1, 0.6))
    p.ellipse(155, 214, 40, 12, fill=P.WHITE, stroke=INK, width=3)


def sleep_cap(p, girl):
    cx, cy, r = SLEEP_HEAD
    c = '#f7b6cf' if girl else '#9fc9f2'
    p.smooth([(cx - r * 1.02, cy + r * 0.45), (cx - r * 0.8, cy + r * 1.05),
              (cx + r * 0.1, cy + r * 1.35), (cx + r * 1.1, cy + r * 1.0),
              (cx + r * 1.02, cy + r * 0.45), (cx, cy + r * 0.62)], fill=c, stroke=INK,
             width=4)
    p.rect(cx - r * 1.05, cy + r * 0.38, r * 2.1, r * 0.3, fill=P.WHITE, stroke=INK, width=3,
           radius=10)
    p.circle(cx + r * 1.12, cy + r * 1.05, 14, fill=P.WHITE, stroke=INK, width=3)


def baby_hand(p, x, y, r, angle=0):
    """A small open baby hand at (x, y), the fingers pointing at angle (degrees)."""
    import math
    a = math.radians(angle)
    for k in (-1.5, -0.5, 0.5, 1.5):
        b = a + k * 0.34
        p.ellipse(x + math.cos(b) * r * 0.85, y + math.sin(b) * r * 0.85, r * 0.36, r * 0.22,
                  fill=P.SKIN, stroke=INK, width=2.5, angle=math.degrees(b))
    b = a + 1.35
    p.ellipse(x + math.cos(b) * r * 0.75, y + math.sin(b) * r * 0.75, r * 0.34, r * 0.2,
              fill=P.SKIN, stroke=INK, width=2.5, angle=math.degrees(b))
    p.circle(x, y, r * 0.72, fill=P.SKIN, stroke=INK, width=3)
    p.circle(x, y, r * 0.6, fill=P.SKIN)


def sleep_arm(p, side, girl):
    # one picture serves both babies, so the sleeve is a neutral white with a cuff that
    # suits the blue and the pink night suit alike; the hand stays inside the picture
    x0, x1, hx, a = (141, 72, 58, 180) if side == 'left' else (167, 236, 250, 0)
    limb(p, x0, 200, x1, 197, 30, '#fdf8ff')
    p.rect(min(x1, x1 + (10 if side == 'left' else -10)) - 5, 181, 20, 32, fill='#ffe9a8',
           stroke=INK, width=3, radius=8)
    baby_hand(p, hx, 197, 17, a)


def sleep_part(name, w, h):
    if name in ('Baby_Sleeping_body.png', 'Baby_Sleeping_boyeye.png'):
        p = window(w, h, (w / 2, h / 2))
        sleep_base(p, girl=name == 'Baby_Sleeping_boyeye.png')
        return p
    if name == 'Baby_Sleeping_lefthand.png':
        p = window(w, h, (141, 200), (1, 0.5))
        sleep_arm(p, 'left', False)
        return p
    if name == 'Baby_Sleeping_righthand.png':
        p = window(w, h, (167, 200), (0, 0.5))
        sleep_arm(p, 'right', False)
        return p
    if name in ('Baby_Sleeping_lip.png', 'Baby_Sleeping_lip1.png'):
        p = window(w, h, SLEEP_MOUTH)
        mouth(p, SLEEP_MOUTH[0], SLEEP_MOUTH[1], 'cry' if name.endswith('lip.png') else 'calm',
              1.25 if name.endswith('lip.png') else 1.0)
        return p
    if name in ('Baby_Sleeping_boysuit.png', 'Baby_Sleeping_girlnighshoot.png'):
        p = window(w, h, (153, 150))
        sleep_suit(p, girl='girl' in name)
        return p
    if name in ('Baby_Sleeping_nightcap.png', 'Baby_Sleeping_nightcapgirl.png'):
        p = window(w, h, (165, 335))
        sleep_cap(p, girl='girl' in name)
        return p
    if name == 'Baby_Sleeping_closeeye.png':
        p = window(w, h, (158, 203))
        sleep_closed_eyes(p)
        return p
    return None


# ------------------------------------------------------------------- dress-up baby
# Frame: the 496 x 552 body picture, anchored at its bottom centre on the mat.
DB_HEAD = (247, 372, 112)
DB_MOUTH = (247, 301)
DB_EYES = (205, 289, 372)
OUTFIT_COLOURS = ['#9fc9f2', '#a8e6cf', '#ffe28a', '#ffc9a3', '#cdb8f0']
GIRL_COLOURS = ['#ffb3c7', '#f5c2e7', '#cdb8f0', '#ffe28a', '#a8e6cf']


def db_body(p):
    cx, cy, r = DB_HEAD
    p.rect(180, 100, 136, 160, fill=P.SKIN, stroke=INK, width=4, radius=50)   # torso
    p.ellipse(247, 150, 30, 22, fill=P.SKIN_SHADE)                           # tummy
    p.circle(247, 150, 4, fill=INK)
    baby_head(p, cx, cy, r)
    cheeks(p, cx - 66, cx + 66, cy - 40, 16)
    eyes_open(p, DB_EYES[0], DB_EYES[1], DB_EYES[2], r=15, lashes=True)


def db_boy_eyes(p):
    # covers the lashes of the body picture and draws the boy's round eyes
    for x in (DB_EYES[0], DB_EYES[1]):
        p.ellipse(x, DB_EYES[2] + 12, 26, 24, fill=P.SKIN)
    eyes_open(p, DB_EYES[0], DB_EYES[1], DB_EYES[2], r=16, lashes=False)


# The sock picture (70 x 60) is worn at (50, 36) of the left foot picture and, mirrored,
# at (46, 36) of the right one. Feet and socks are drawn in the sock's own frame ("sock
# coordinates": origin at the sock picture's bottom-left, toe to the left), so one sock
# fits both feet. Sock (sx, sy) lies at body (148 + sx, 34 + sy) on the left and at
# (379 - sx, 40 + sy) on the right.
SOCK_LEG = {'left': (34, 46), 'right': (50, 46)}     # where each leg ends, sock coords
SOCK_FOOT = {'left': (29.5, 24), 'right': (42, 21)}    # foot centre, sock coords


def sock_to_body(side, sx, sy):
    return (148 + sx, 34 + sy) if side == 'left' else (379 - sx, 40 + sy)


def in_sock_frame(p, side):
    """Saves the context and makes sock coordinates current (mirrored on the right)."""
    cr = p.cr
    cr.save()
    if side == 'left':
        cr.translate(148, 34)
    else:
        cr.translate(379, 40)
        cr.scale(-1, 1)


def db_leg(p, side):
    top = (209, 122) if side == 'left' else (294, 122)
    limb(p, top[0], top[1], *sock_to_body(side, *SOCK_LEG[side]), 28, P.SKIN)


def db_arm(p):
    # drawn for the left arm: shoulder at the right end (anchor 0.9, 0.5; it ends under the
    # sleeve, rounded, inside the picture), the hand inside the left edge
    limb(p, 190, 236, 130, 226, 30, P.SKIN)
    p.circle(124, 225, 19, fill=P.SKIN, stroke=INK, width=3)
    p.arc(124, 225, 11, 100, 170, stroke=P.SKIN_SHADE, width=3)


def db_foot(p, side):
    in_sock_frame(p, side)
    fx, fy = SOCK_FOOT[side]
    p.ellipse(fx, fy, 23, 17, fill=P.SKIN, stroke=INK, width=3)
    for i, dx in enumerate((-17, -11, -4)):                # little toes at the front
        p.circle(fx + dx, fy + 7 - i * 2, 4.2 - i * 0.6, fill=P.SKIN_SHADE)
    p.cr.restore()


def db_sock(p, n, girl):
    """A bootie in sock coordinates: a foot with a rounded toe and a ribbed cuff on top."""
    c = (GIRL_COLOURS if girl else OUTFIT_COLOURS)[(n - 1) % 5]
    dark = P.mix(c, INK, 0.22)
    light = P.mix(c, P.WHITE, 0.55)
    foot = [(18, 44), (9, 34), (4, 20), (11, 7), (30, 3), (52, 4), (63, 10), (65, 27),
            (64, 44), (40, 47)]
    p.smooth(foot, fill=c, stroke=INK, width=3)
    # toe and heel caps in the darker shade
    p.cr.save()
    p.smooth(foot)
    p.cr.clip()
    p.ellipse(6, 16, 15, 18, fill=dark)
    p.ellipse(67, 10, 11, 13, fill=dark)
    p.cr.restore()
    p.smooth(foot, stroke=INK, width=3)
    # pattern on the foot
    if girl:
        ui.heart(p, 38, 22, 7, P.WHITE) if n % 2 else ui.star(p, 38, 22, 8, 3.5, P.WHITE)
    else:
        for x in (28, 40, 52) if n % 2 else (30, 46):
            p.circle(x, 22, 3.5, fill=P.WHITE)
    # the cuff where the leg goes in
    p.rect(15, 41, 52, 16, fill=light, stroke=INK, width=3, radius=7)
    for x in range(22, 64, 7):
        p.line([(x, 45), (x, 54)], stroke=P.mix(light, INK, 0.2), width=2)


def db_outfit(p, n, girl):
    c = (GIRL_COLOURS if girl else OUTFIT_COLOURS)[(n - 1) % 5]
    dark = P.mix(c, INK, 0.25)
    if girl:
        # a little dress: bodice and a flared skirt
        p.rect(178, 170, 140, 92, fill=c, stroke=INK, width=4, radius=30)
        p.smooth([(176, 180), (318, 180), (350, 92), (247, 80), (144, 92)], fill=c,
                 stroke=INK, width=4)
        for x in range(160, 340, 30):
            p.circle(x, 98, 6, fill=P.WHITE)
        ui.heart(p, 247, 215, 14, P.WHITE) if n % 2 else ui.star(p, 247, 215, 18, 8, P.WHITE)
    else:
        boy_romper(p, n, c, dark)
        return
    p.ellipse(247, 258, 36, 10, fill=P.WHITE, stroke=INK, width=3)  # collar


def boy_romper(p, n, c, dark):
    """Five rompers of different cut: a short-sleeved romper with buttons, dungarees over a
    T-shirt, a striped one, one with a big collar and a bow tie, a sleeveless one with a
    zip. Torso from the shoulders (y 262) to the legs (y 92); the arms turn at (199, 236)
    and (294, 238), so the sleeves end there."""
    light = P.mix(c, P.WHITE, 0.55)
    body = [(178, 262), (316, 262), (322, 180), (318, 96), (247, 86), (176, 96), (172, 180)]
    sleeves = n != 5
    shirt = P.WHITE if n == 2 else c

    def sleeve_pair(colour):
        for x0 in (166, 290):
            p.rect(x0, 206, 40, 50, fill=colour, stroke=INK, width=4, radius=14)
            p.line([(x0 + 3, 214), (x0 + 37, 214)], stroke=P.mix(colour, INK, 0.2), width=4)

    if sleeves:
        sleeve_pair(shirt)
    p.smooth(body, fill=shirt, stroke=INK, width=4, tension=0.35)
    if n == 1:
        for y in (140, 176, 212):
            p.circle(247, y, 6, fill=P.WHITE, stroke=INK, width=2)
        ui.star(p, 290, 160, 16, 7, P.WHITE, stroke=INK, width=2)
    elif n == 2:
        # dungarees: a bib with straps and two buttons, a stitched pocket, over a T-shirt
        p.smooth([(200, 226), (294, 226), (318, 150), (318, 96), (247, 86), (176, 96),
                  (176, 150)], fill=c, stroke=INK, width=4, tension=0.3)
        for x in (206, 288):
            p.rect(x - 9, 222, 18, 40, fill=c, stroke=INK, width=3, radius=6)
            p.circle(x, 222, 6, fill='#ffe28a', stroke=INK, width=2)
        p.rect(225, 160, 44, 38, fill=light, stroke=INK, width=3, radius=8)
        p.rect(231, 166, 32, 26, stroke=P.mix(c, INK, 0.35), width=2, radius=5)
    elif n == 3:
        def stripes():
            for y in range(92, 262, 28):
                p.rect(160, y, 180, 13, fill=light)
        _clipped(p, body, stripes)
        p.smooth(body, stroke=INK, width=4, tension=0.35)
        p.circle(247, 200, 14, fill='#ffe28a', stroke=INK, width=2.5)
    elif n == 4:
        for side in (-1, 1):
            p.smooth([(247, 248), (247 + side * 52, 262), (247 + side * 56, 232),
                      (247 + side * 14, 226)], fill=P.WHITE, stroke=INK, width=3, tension=0.3)
        for side in (-1, 1):
            p.polygon([(247, 232), (247 + side * 22, 244), (247 + side * 22, 220)],
                      fill='#e8412f', stroke=INK, width=2.5)
        p.circle(247, 232, 6, fill='#e8412f', stroke=INK, width=2)
        for y in (150, 185):
            p.circle(247, y, 5, fill=P.WHITE, stroke=INK, width=2)
    else:
        # sleeveless, with a zip and the arms bare from the shoulder
        p.line([(247, 250), (247, 100)], stroke=P.mix(c, INK, 0.35), width=4)
        p.rect(240, 228, 14, 20, fill='#dfe6ee', stroke=INK, width=2, radius=4)
        ui.heart(p, 290, 150, 13, P.WHITE, stroke=INK, width=2)
    if n != 4:
        p.ellipse(247, 258, 36, 10, fill=P.WHITE, stroke=INK, width=3)  # collar


def db_glasses(p, n, girl):
    colours = ['#f26d6d', '#5aaee6', '#9d7fdc', '#3fa86b', '#ff8fb1']
    c = colours[(n - 1) % 5]
    y = DB_EYES[2]
    shades = n in (2, 4)
    for x in (DB_EYES[0], DB_EYES[1]):
        if girl and n % 2:
            ui.heart(p, x, y + 2, 26, (0.2, 0.2, 0.3, 0.55) if shades else (1, 1, 1, 0.3),
                     stroke=c, width=6)
        else:
            p.circle(x, y, 28, fill=(0.2, 0.2, 0.3, 0.55) if shades else (1, 1, 1, 0.25),
                     stroke=c, width=6)
    p.line([(DB_EYES[0] + 26, y + 4), (DB_EYES[1] - 26, y + 4)], stroke=c, width=6)


def _clipped(p, outline, draw):
    """Runs draw with the drawing clipped to the closed smooth outline (a list of points)."""
    cr = p.cr
    cr.save()
    n = len(outline)
    cr.move_to(*outline[0])
    for i in range(n):
        p0, p1, p2, p3 = (outline[(i - 1) % n], outline[i], outline[(i + 1) % n],
                          outline[(i + 2) % n])
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    cr.close_path()
    cr.clip()
    draw()
    cr.restore()


BOY_CAPS = ['#5aaee6', '#f26d6d', '#5fc9a0', '#ffb347', '#9d7fdc']
GIRL_HATS = ['#ffb3c7', '#f7d774', '#cdb8f0', '#a8e6cf', '#ffc9a3']


def db_cap(p, n, girl, cy=490):
    """The boy's caps and the girl's hats, seen from the front on the dress-up baby's
    head (centre (247, 372), radius 112: its top at y 484, the brows near y 425). Cap 4
    is placed 35 lower by the screen, so its window ends at y 540: it is a beanie that
    sits low, drawn at the head like the others, its pompom inside that window."""
    cx = 246
    if girl:
        girl_hat(p, n, cx)
        return
    c = BOY_CAPS[(n - 1) % 5]
    deep = P.mix(c, INK, 0.28)
    light = P.mix(c, P.WHITE, 0.45)
    if n == 4:
        # knitted beanie: ribbed cuff over the brows, dome, pompom
        # the dome stays above the boy's curl of hair (up to y 527) inside the window
        dome = [(cx - 114, 448), (cx - 106, 500), (cx - 60, 530), (cx, 535), (cx + 60, 530),
                (cx + 106, 500), (cx + 114, 448)]
        p.smooth(dome, fill=c, stroke=INK, width=4, tension=0.45)
        for k in range(-3, 4):
            p.line([(cx + k * 28, 456), (cx + k * 24, 500 - abs(k) * 8)], stroke=deep, width=3)
        p.rect(cx - 120, 418, 240, 40, fill=light, stroke=INK, width=4, radius=18)
        for x in range(int(cx - 108), int(cx + 112), 16):
            p.line([(x, 424), (x, 452)], stroke=P.mix(light, INK, 0.15), width=3)
        p.circle(cx, 530, 6.5, fill=P.WHITE, stroke=INK, width=2.5)
        return
    # a baseball cap from the front: a six-panel crown over the head and the peak
    # coming towards us, its underside in shadow
    crown = [(cx - 116, 436), (cx - 110, 492), (cx - 70, 540), (cx, 556), (cx + 70, 540),
             (cx + 110, 492), (cx + 116, 436), (cx, 446)]
    p.smooth(crown, fill=c, stroke=INK, width=4, tension=0.4)
    if n == 3:
        # two-tone: a white front panel
        _clipped(p, crown, lambda: p.smooth([(cx - 50, 430), (cx - 40, 530), (cx, 560),
                                             (cx + 40, 530), (cx + 50, 430)], fill=P.WHITE))
        p.smooth(crown, stroke=INK, width=4, tension=0.4)
    for side in (-1, 1):
        p.curve((cx, 556), (cx + side * 30, 540), (cx + side * 50, 490), (cx + side * 56, 442),
                stroke=deep, width=3)
    p.circle(cx, 556, 9, fill=deep, stroke=INK, width=3)
    if n == 2:
        ui.star(p, cx, 490, 24, 10, P.WHITE, stroke=INK, width=2.5)
    elif n == 5:
        p.circle(cx, 490, 20, fill=P.WHITE, stroke=INK, width=2.5)
        p.text('B', cx, 490, 24, colour=c)
    elif n == 1:
        for k in (-1, 0, 1):
            p.circle(cx + k * 20, 486, 6, fill=P.WHITE)
    # the peak: a wide lens over the brows, lighter on top, shadowed underneath
    p.ellipse(cx, 414, 92, 9, fill=(0.3, 0.2, 0.25, 0.12))
    p.smooth([(cx - 104, 440), (cx - 60, 418), (cx, 410), (cx + 60, 418), (cx + 104, 440),
              (cx, 448)], fill=deep, stroke=INK, width=4, tension=0.4)
    p.smooth([(cx - 96, 441), (cx - 56, 426), (cx, 420), (cx + 56, 426), (cx + 96, 441),
              (cx, 447)], fill=c, tension=0.4)


def girl_hat(p, n, cx):
    """Sun hats from the front: the far half of the brim behind the crown, the crown, its
    band following the crown's curve, then the near half of the brim over the forehead."""
    c = GIRL_HATS[(n - 1) % 5]
    deep = P.mix(c, INK, 0.25)
    band = [P.PINK_DEEP, '#e8412f', '#9d7fdc', P.WHITE, '#5aaee6'][(n - 1) % 5]
    by, brx, bry = 446, 136 if n != 4 else 118, 30 if n != 4 else 22
    p.ellipse(cx, by, brx, bry, fill=P.mix(c, INK, 0.12), stroke=INK, width=4)
    crown = [(cx - 88, by), (cx - 84, by + 50), (cx - 50, by + 92), (cx, by + 100),
             (cx + 50, by + 92), (cx + 84, by + 50), (cx + 88, by), (cx, by - 8)]
    p.smooth(crown, fill=c, stroke=INK, width=4, tension=0.4)
    if n == 2:
        # straw: a woven texture on the crown
        def weave():
            for y in range(int(by), int(by) + 100, 12):
                p.line([(cx - 90, y), (cx + 90, y + 4)], stroke=P.mix(c, INK, 0.18), width=2)
        _clipped(p, crown, weave)
        p.smooth(crown, stroke=INK, width=4, tension=0.4)
    # the band: a strip of the crown's own shape just above the brim
    def strip():
        p.smooth([(cx - 92, by - 10), (cx + 92, by - 10), (cx + 92, by + 24), (cx, by + 16),
                  (cx - 92, by + 24)], fill=band, tension=0.3)
        p.line([(cx - 92, by + 26), (cx, by + 18), (cx + 92, by + 26)], stroke=INK, width=2.5)
    _clipped(p, crown, strip)
    p.smooth(crown, stroke=INK, width=4, tension=0.4)
    # the near half of the brim
    cr = p.cr
    cr.save()
    cr.rectangle(cx - brx - 10, by - bry - 10, 2 * brx + 20, bry + 10)
    cr.clip()
    p.ellipse(cx, by, brx, bry, fill=c, stroke=INK, width=4)
    cr.restore()
    p.line([(cx - brx + 2, by), (cx + brx - 2, by)], stroke=deep, width=3)
    # a trim at the side of the band
    tx, ty = cx + 62, by + 14
    if n in (1, 5):
        for side in (-1, 1):
            p.polygon([(tx, ty), (tx + side * 22, ty + 13), (tx + side * 22, ty - 13)], fill=band,
                      stroke=INK, width=2.5)
        p.circle(tx, ty, 7, fill=P.WHITE if band != P.WHITE else P.PINK_DEEP, stroke=INK,
                 width=2.5)
    elif n == 3:
        for k in range(5):
            a = math.radians(90 + 72 * k)
            p.circle(tx + 11 * math.cos(a), ty + 11 * math.sin(a), 9, fill=P.WHITE, stroke=INK,
                     width=2)
        p.circle(tx, ty, 7, fill='#ffd35c', stroke=INK, width=2)
    elif n == 2:
        ui.heart(p, tx, ty, 12, '#e8412f', stroke=INK, width=2)
    else:
        ui.star(p, tx, ty, 14, 6, '#ffe28a', stroke=INK, width=2)


def db_hairband(p, n):
    colours = ['#ff8fb1', '#9d7fdc', '#5aaee6', '#ffae5c', '#7ccf6a']
    c = colours[(n - 1) % 5]
    cx, cy, r = DB_HEAD
    p.arc(cx, cy, r - 8, 25, 155, stroke=INK, width=20)
    p.arc(cx, cy, r - 8, 25, 155, stroke=c, width=14)
    bx, by = cx + 60, cy + 80
    if n in (1, 3, 5):
        p.polygon([(bx, by), (bx + 38, by + 24), (bx + 38, by - 24)], fill=c, stroke=INK,
                  width=3)
        p.polygon([(bx, by), (bx - 38, by + 24), (bx - 38, by - 24)], fill=c, stroke=INK,
                  width=3)
        p.circle(bx, by, 9, fill=P.WHITE, stroke=INK, width=3)
    else:
        for i in range(5):
            a = math.radians(90 + i * 72)
            p.circle(bx + 16 * math.cos(a), by + 16 * math.sin(a), 12, fill=c, stroke=INK,
                     width=2)
        p.circle(bx, by, 9, fill='#ffe28a', stroke=INK, width=2)


def icon_of(part_drawer, w, h, bbox):
    """Draws a worn item scaled into a round icon. bbox: (x0, y0, x1, y1) in the frame."""
    p = Picture(w, h)
    x0, y0, x1, y1 = bbox
    s = min((w - 16) / (x1 - x0), (h - 16) / (y1 - y0))
    cr = p.cr
    cr.save()
    cr.translate(w / 2, h / 2)
    cr.scale(s, s)
    cr.translate(-(x0 + x1) / 2, -(y0 + y1) / 2)
    part_drawer(p)
    cr.restore()
    return p


def dress_baby_part(name, w, h):
    import re
    b = name[:-4]
    frame = (248, 276)
    if b == 'Baby_Cloth_baby_body':
        p = window(w, h, frame)
        db_body(p)
        return p
    if b == 'Baby_Cloth_boy_eye':
        p = window(w, h, frame)
        db_boy_eyes(p)
        return p
    if b in ('Baby_Cloth_leftleg', 'Baby_Cloth_rightleg'):
        p = window(w, h, frame)
        db_leg(p, 'left' if 'left' in b else 'right')
        return p
    if b == 'Baby_Cloth_lefthand':
        p = window(w, h, (199, 236), (0.9, 0.5))
        db_arm(p)
        return p
    if b in ('Baby_Cloth_lip1', 'Baby_Cloth_lip2'):
        p = window(w, h, DB_MOUTH)
        mouth(p, DB_MOUTH[0], DB_MOUTH[1], 'smile' if b.endswith('1') else 'laugh', 1.3)
        return p
    if b == 'Baby_Cloth_boy_hair':
        p = window(w, h, (247, 480))
        boy_hair(p, DB_HEAD[0], DB_HEAD[1] + DB_HEAD[2], DB_HEAD[2])
        return p
    if b == 'Baby_Cloth_girl_hair_latest':
        p = window(w, h, (247, 480))
        girl_hair(p, DB_HEAD[0], DB_HEAD[1] + DB_HEAD[2], DB_HEAD[2])
        return p
    if b == 'Baby_Cloth_left_foot':
        p = window(w, h, (203, 52), (1, 0.4))
        db_foot(p, 'left')
        return p
    if b == 'Baby_Cloth_right_foot':
        p = window(w, h, (298, 52), (0, 0.3))
        db_foot(p, 'right')
        return p
    m = re.match(r'Baby_Cloth_(boy|girl)(\d)_socks(_Icon)?$', b)
    if m:
        girl, n, icon = m.group(1) == 'girl', int(m.group(2)), m.group(3)
        if icon:
            return icon_of(lambda q: db_sock(q, n, girl), w, h, (2, 0, 70, 60))
        # drawn in sock coordinates, which are this picture's own
        p = Picture(w, h)
        db_sock(p, n, girl)
        return p
    m = re.match(r'Baby_Cloth_(boy_cloth|girl_clothe)_(\d)(_Icon)?$', b)
    if m:
        girl, n = m.group(1) == 'girl_clothe', int(m.group(2))
        if m.group(3):
            return icon_of(lambda q: db_outfit(q, n, girl), w, h, (140, 75, 355, 270))
        p = window(w, h, frame)
        db_outfit(p, n, girl)
        return p
    m = re.match(r'Baby_Cloth_(boy|girl)_g(\d)(_Icon)?$', b)
    if m:
        girl, n = m.group(1) == 'girl', int(m.group(2))
        if m.group(3):
            return icon_of(lambda q: db_glasses(q, n, girl), w, h, (165, 330, 330, 410))
        p = window(w, h, frame)
        db_glasses(p, n, girl)
        return p
    m = re.match(r'Baby_Cloth_(boycap|girl_)(\d)(_Icon)?$', b)
    if m:
        girl, n = m.group(1) == 'girl_', int(m.group(2))
        if m.group(3):
            return icon_of(lambda q: db_cap(q, n, girl), w, h, (105, 420, 385, 560))
        # the screen places the boy's cap 4 at (246, 455), the others at (246, 490)
        p = window(w, h, (246, 455 if n == 4 and not girl else 490))
        db_cap(p, n, girl)
        return p
    m = re.match(r'Baby_Cloth_hairband(\d)(_Icon)?$', b)
    if m:
        n = int(m.group(1))
        n = 1 if n > 5 else n
        if m.group(2):
            return icon_of(lambda q: db_hairband(q, n), w, h, (130, 400, 370, 520))
        p = window(w, h, (249, 409))
        db_hairband(p, n)
        return p
    return None


PART_SETS = [sleep_part, dress_baby_part]


def draw(name, w, h):
    from . import babies, mother
    for f in PART_SETS + mother.PART_SETS + babies.PART_SETS:
        pic = f(name, w, h)
        if pic is not None:
            return pic
    raise SystemExit('%s: no drawing for this character part' % name)
