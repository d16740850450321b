"""The meal screen's kitchen machines: the blender set, its water jug, the ketchup bottle
and the streams they pour, each drawn in the frame of the sprite it belongs to.

The screen places these parts as children of each other at fixed points, and its hand
hint points at fixed window points. The picture sizes decide where a child lands (a
child's position is counted from its parent picture's bottom-left corner) and what a
tap hits (a sprite's box is its whole picture), so they are chosen here, together with
where each part is drawn inside its picture, so that every part shows and is hit where
the hand's fingertip points on the 640 x 1136 window.

The blender is a 186 x 220 picture at (150, 305): its bottom-left corner lies at
(57, 195) on the window. Blender space below means that picture's own frame.

Streams are children of a vessel that tips (rotates) while they show: they are drawn in
the tipped vessel's frame so that on the window they fall straight down from its spout.
"""
import math

from . import palette as P
from .canvas import Picture
from .items import DRAWERS, GLASS_FILL, GLASS_LINE, drawer

# --- poses: where a point of a picture lands on the window ---------------------------------
# A pose is (position in the parent, rotation in degrees clockwise, scale, anchor point in
# the picture's own frame).


def _to_parent(pose, p):
    (px, py), rot, scale, (ax, ay) = pose
    x, y = (p[0] - ax) * scale, (p[1] - ay) * scale
    a = math.radians(rot)
    return (px + x * math.cos(a) + y * math.sin(a), py - x * math.sin(a) + y * math.cos(a))


def _from_parent(pose, q):
    (px, py), rot, scale, (ax, ay) = pose
    x, y = q[0] - px, q[1] - py
    a = math.radians(-rot)
    return (ax + (x * math.cos(a) + y * math.sin(a)) / scale,
            ay + (-x * math.sin(a) + y * math.cos(a)) / scale)


def to_window(chain, p):
    """chain: the poses from the outermost parent (on the window) to the picture itself."""
    for pose in reversed(chain):
        p = _to_parent(pose, p)
    return p


def from_window(chain, q):
    for pose in chain:
        q = _from_parent(pose, q)
    return q


# --- the blender set, in blender space -----------------------------------------------------
BLENDER_SIZE = (186, 220)
BLENDER_AT = (150, 305)                          # on the window, where it works
BLENDER_POSE = (BLENDER_AT, 0, 1, (93, 110))
JAR_AT = (118, 230)                              # jar, juice, water and swirl layers
JAR_SIZE = (200, 340)
JAR_ORIGIN = (JAR_AT[0] - 100, JAR_AT[1] - 170)  # the layers' bottom-left corner
JAR_BOTTOM, JAR_TOP = 222, 396                   # the glass, in blender space
JAR_HALF_BOTTOM, JAR_HALF_TOP = 54, 74
LID_CLOSED_AT = (120, 235)
LID_SIZE = (200, 360)
LID_BAND = (333, 357)                            # the lid, in its own frame: on the jar's rim
SWITCH_SIZE = (200, 200)                         # at scale 0.24 on (125, 60)
# The water jug, in its own frame (origin at its bottom-left): the pitcher's body takes
# x 0 to 122 so that its water (at (61, 10)) and its front (at (61, 96)) line up with it;
# the frame is wider than the body so the hinted fingertip, left of the jug, still hits it.
JUG_SIZE = (140, 200)
JUG_BODY = (0, 122)
JUG_FRONT_ORIGIN = (61 - 65, 96 - 100)
JUG_WATER_ORIGIN = (61 - 55, 10)


def _jar_outline(x0=0, y0=0):
    cx = JAR_AT[0]
    return [(cx - JAR_HALF_BOTTOM - x0, JAR_BOTTOM - y0), (cx + JAR_HALF_BOTTOM - x0, JAR_BOTTOM - y0),
            (cx + JAR_HALF_TOP - x0, JAR_TOP - y0), (cx - JAR_HALF_TOP - x0, JAR_TOP - y0)]


@drawer('kit:blender_base')
def blender_base(arg, name, w, h):
    pic = Picture(w, h)
    body, line = '#f7a8b8', P.INK
    # the motor block, a little wider at the foot, with the jar's collar on top
    pic.smooth([(10, 6), (w - 6, 6), (w - 12, 170), (40, 176), (22, 120)], fill=body, stroke=line,
               width=5, tension=0.3)
    pic.rect(10, 0, w - 16, 16, fill=P.mix(body, line, 0.3), stroke=line, width=4, radius=8)
    pic.rect(JAR_AT[0] - 66, 168, 132, 40, fill=P.mix(body, P.WHITE, 0.4), stroke=line, width=5,
             radius=12)
    pic.rect(JAR_AT[0] - 56, 204, 112, 16, fill='#cfd6de', stroke=line, width=4, radius=6)
    # the switch's round plate (the switch sprite sits at (125, 60)) and a little light
    pic.circle(125, 60, 34, fill=P.mix(body, P.WHITE, 0.6), stroke=line, width=4)
    pic.circle(62, 110, 9, fill='#8bd17c', stroke=line, width=3)
    pic.rect(40, 140, 60, 8, fill=(1, 1, 1, 0.5), radius=4)
    return pic


@drawer('kit:blender_switch')
def blender_switch(arg, name, w, h):
    pic = Picture(w, h)
    cx, cy, r = w / 2, h / 2, 80
    pic.circle(cx, cy, r, fill='#ffe28a', stroke=P.INK, width=10)
    pic.circle(cx, cy, r * 0.55, fill='#fff6d6', stroke=P.INK, width=8)
    pic.rect(cx - 9, cy, 18, r * 0.95, fill=P.INK, radius=9)       # the pointer
    return pic


def _jar_picture(w, h, front):
    pic = Picture(w, h, frame=JAR_ORIGIN)
    outline = _jar_outline()
    cx = JAR_AT[0]
    if not front:
        pic.polygon(outline, fill=GLASS_FILL)
        pic.ellipse(cx, JAR_TOP, JAR_HALF_TOP, 9, fill=(0.93, 0.97, 1, 0.5), stroke=GLASS_LINE,
                    width=3)
        return pic
    # handle on the left; the spout on the right, which is lowest when the jar tips
    pic.smooth([(cx - JAR_HALF_TOP + 6, 370), (cx - JAR_HALF_TOP - 26, 356),
                (cx - JAR_HALF_TOP - 22, 262), (cx - JAR_HALF_BOTTOM + 2, 252)],
               stroke=GLASS_LINE, width=10, closed=False)
    pic.line([outline[0], outline[3]], stroke=GLASS_LINE, width=4)
    pic.line([outline[1], outline[2]], stroke=GLASS_LINE, width=4)
    pic.line([(cx + JAR_HALF_TOP * math.cos(math.radians(a)), JAR_TOP + 9 * math.sin(math.radians(a)))
              for a in range(180, 361, 10)], stroke='#9d7fdc', width=4)
    pic.polygon([(cx + JAR_HALF_TOP - 4, JAR_TOP), (cx + JAR_HALF_TOP + 14, JAR_TOP + 6),
                 (cx + JAR_HALF_TOP - 2, JAR_TOP - 14)], fill=(0.9, 0.96, 1, 0.8),
                stroke=GLASS_LINE, width=3)
    pic.ellipse(cx, JAR_BOTTOM + 3, JAR_HALF_BOTTOM, 6, fill=(0.8, 0.9, 1, 0.8), stroke=GLASS_LINE,
                width=3)
    pic.polygon([(cx - JAR_HALF_BOTTOM + 10, JAR_BOTTOM + 14), (cx - JAR_HALF_BOTTOM + 20, JAR_BOTTOM + 14),
                 (cx - JAR_HALF_TOP + 24, JAR_TOP - 16), (cx - JAR_HALF_TOP + 14, JAR_TOP - 16)],
                fill=(1, 1, 1, 0.55))
    for k in range(1, 5):
        y = JAR_BOTTOM + (JAR_TOP - JAR_BOTTOM) * k / 5
        x = cx + JAR_HALF_BOTTOM + (JAR_HALF_TOP - JAR_HALF_BOTTOM) * (y - JAR_BOTTOM) / (JAR_TOP - JAR_BOTTOM)
        pic.line([(x - 22, y), (x - 6, y)], stroke=GLASS_LINE, width=3)
    return pic


DRAWERS['kit:blender_jar_back'] = lambda a, n, w, h: _jar_picture(w, h, False)
DRAWERS['kit:blender_jar_front'] = lambda a, n, w, h: _jar_picture(w, h, True)


@drawer('kit:blender_fill')
def blender_fill(arg, name, w, h):
    """A liquid in the jar up to three quarters of its height (juice or water)."""
    pic = Picture(w, h, frame=JAR_ORIGIN)
    top = JAR_BOTTOM + (JAR_TOP - JAR_BOTTOM) * 0.75
    cx = JAR_AT[0]
    half = JAR_HALF_BOTTOM + (JAR_HALF_TOP - JAR_HALF_BOTTOM) * 0.75
    pic.polygon([(cx - JAR_HALF_BOTTOM + 4, JAR_BOTTOM + 3), (cx + JAR_HALF_BOTTOM - 4, JAR_BOTTOM + 3),
                 (cx + half - 4, top), (cx - half + 4, top)], fill=arg)
    pic.ellipse(cx, top, half - 4, 7, fill=P.mix(arg, P.WHITE, 0.35))
    pic.rect(cx - JAR_HALF_BOTTOM + 14, JAR_BOTTOM + 18, 10, top - JAR_BOTTOM - 36,
             fill=(1, 1, 1, 0.35), radius=5)
    return pic


@drawer('fx:blender_swirl')
def blender_swirl(arg, name, w, h):
    pic = Picture(w, h, frame=JAR_ORIGIN)
    k = int(arg)
    cx, cy = JAR_AT[0], JAR_BOTTOM + 70
    for i in range(4):
        a = k * 72 + i * 90
        x = cx + math.cos(math.radians(a)) * 24
        y = cy + math.sin(math.radians(a)) * 22
        pic.arc(x, y, 30, a, a + 160, stroke=(1, 1, 1, 0.8), width=7)
    return pic


@drawer('kit:blender_lid')
def blender_lid(arg, name, w, h):
    pic = Picture(w, h)
    y0, y1 = LID_BAND
    cx = w / 2 - 2       # the lid sits at (120, 235), the jar at (118, 230)
    pic.rect(cx - 88, y0, 176, y1 - y0 - 6, fill='#cdb8f0', stroke=P.INK, width=4, radius=10)
    pic.rect(cx - 22, y1 - 10, 44, 12, fill='#9d7fdc', stroke=P.INK, width=4, radius=6)
    pic.rect(cx - 78, y0 + 10, 50, 5, fill=(1, 1, 1, 0.5), radius=2)
    return pic


# --- the oven's closed door, drawn over the pizza inside -----------------------------------
@drawer('kit:oven_door_glass')
def oven_door_glass(arg, name, w, h):
    """The door as the front of the oven while it bakes: its window is tinted glass, so the
    pizza (drawn between the oven and this front) shows through it."""
    pic = Picture(w, h)
    x, y, dw, dh = 6, 6, w - 12, h - 12
    line = '#6b7686'
    win = (x + dw * 0.12, y + dh * 0.14, dw * 0.76, dh * 0.52)
    # the frame around the window, as four bands, so the window itself stays clear
    pic.rect(x, y, dw, win[1] - y + 8, fill='#e9edf2', radius=18)
    pic.rect(x, win[1] + win[3] - 8, dw, y + dh - win[1] - win[3] + 8, fill='#e9edf2', radius=18)
    pic.rect(x, win[1], win[0] - x + 6, win[3], fill='#e9edf2')
    pic.rect(win[0] + win[2] - 6, win[1], x + dw - win[0] - win[2] + 6, win[3], fill='#e9edf2')
    pic.rect(x, y, dw, dh, stroke=line, width=5, radius=18)
    pic.rect(*win, fill=(1.0, 0.75, 0.45, 0.28), stroke=line, width=4, radius=12)
    pic.polygon([(win[0] + win[2] * 0.1, win[1] + win[3] * 0.85), (win[0] + win[2] * 0.28, win[1] + win[3] * 0.85),
                 (win[0] + win[2] * 0.16, win[1] + win[3] * 0.15), (win[0] - 2 + win[2] * 0.02, win[1] + win[3] * 0.15)],
                fill=(1, 1, 1, 0.25))
    pic.rect(x + dw * 0.2, y + dh * 0.76, dw * 0.6, dh * 0.1, fill='#b9c2cd', stroke=line, width=4,
             radius=dh * 0.05)
    return pic


# --- the water jug, in its own frame ----------------------------------------------------------
def _pitcher_outline():
    x0, x1 = JUG_BODY
    return [(x0 + 14, 6), (x1 - 14, 6), (x1 - 6, 180), (x0 + 6, 180)]


@drawer('kit:blender_jug_back')
def jug_back(arg, name, w, h):
    pic = Picture(w, h)
    outline = _pitcher_outline()
    pic.polygon(outline, fill=GLASS_FILL)
    pic.ellipse(61, 180, 55, 7, fill=(0.93, 0.97, 1, 0.5), stroke=GLASS_LINE, width=3)
    return pic


@drawer('kit:blender_jug_front')
def jug_front(arg, name, w, h):
    pic = Picture(w, h, frame=JUG_FRONT_ORIGIN)
    outline = _pitcher_outline()
    x0, x1 = JUG_BODY
    # handle on the right; the spout at the top left, which is lowest when the jug tips
    pic.smooth([(x1 - 8, 160), (x1 + 10, 150), (x1 + 10, 60), (x1 - 12, 46)], stroke=GLASS_LINE,
               width=9, closed=False)
    pic.line([outline[0], outline[3]], stroke=GLASS_LINE, width=4)
    pic.line([outline[1], outline[2]], stroke=GLASS_LINE, width=4)
    pic.line([(61 + 55 * math.cos(math.radians(a)), 180 + 7 * math.sin(math.radians(a)))
              for a in range(180, 361, 10)], stroke=GLASS_LINE, width=4)
    pic.polygon([(x0 + 8, 180), (x0 - 2, 190), (x0 + 18, 176)], fill=(0.9, 0.96, 1, 0.8),
                stroke=GLASS_LINE, width=3)
    pic.polygon([(x0 + 22, 20), (x0 + 30, 20), (x0 + 24, 164), (x0 + 16, 164)],
                fill=(1, 1, 1, 0.55))
    return pic


@drawer('kit:blender_jug_water')
def jug_water(arg, name, w, h):
    # drawn in the jug's frame: 110 x 150 from (6, 10)
    pic = Picture(w, h, frame=JUG_WATER_ORIGIN)
    pic.polygon([(20, 10), (102, 10), (110, 150), (12, 150)], fill=P.WATER)
    pic.ellipse(61, 150, 49, 6, fill=P.mix(P.WATER, P.WHITE, 0.4))
    return pic


# --- the ketchup bottle ---------------------------------------------------------------------
# 180 x 220 at scale 0.6, waiting at (535, 235): the hand's fingertip points 15 to 50 points
# left of the sprite's centre, so the bottle is drawn in the left part of its picture.
KETCHUP_SIZE = (180, 220)
KETCHUP_BODY_X = 44
KETCHUP_NOZZLE = (KETCHUP_BODY_X, 216)


@drawer('kit:ketchup')
def ketchup(arg, name, w, h):
    pic = Picture(w, h)
    cx = KETCHUP_BODY_X
    pic.smooth([(cx - 36, 8), (cx + 36, 8), (cx + 40, 120), (cx + 26, 160), (cx - 26, 160),
                (cx - 40, 120)], fill='#e2453c', stroke=P.INK, width=5, tension=0.4)
    pic.rect(cx - 22, 156, 44, 30, fill='#ffffff', stroke=P.INK, width=4, radius=8)
    pic.polygon([(cx - 8, 184), (cx + 8, 184), (cx + 3, 216), (cx - 3, 216)], fill='#ffffff',
                stroke=P.INK, width=3)
    pic.ellipse(cx, 80, 24, 28, fill='#fff3c9', stroke=P.INK, width=3)
    pic.ellipse(cx - 4, 84, 9, 11, fill='#e2453c')
    pic.rect(cx - 28, 30, 8, 70, fill=(1, 1, 1, 0.35), radius=4)
    return pic


# --- streams, drawn in the frame of the tipped vessel -----------------------------------------
def _poured(w, h, chain, top, bottom, colour, k, width):
    """A wavy stream from `top` down to `bottom` (window points), in the picture whose pose on
    the window is `chain` (outermost first, the stream's own pose last)."""
    pic = Picture(w, h)
    scale = 1.0
    for pose in chain:
        scale *= pose[2]
    a, b = from_window(chain, top), from_window(chain, bottom)
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    nx, ny = -uy, ux
    half = width / scale / 2
    left, right = [], []
    for i in range(11):
        t = i / 10
        wave = math.sin(t * 7 + k * 2.1) * half * 0.35
        cx, cy = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        thin = half * (0.75 + 0.25 * t)
        left.append((cx + nx * (thin + wave), cy + ny * (thin + wave)))
        right.append((cx - nx * (thin - wave), cy - ny * (thin - wave)))
    pic.polygon(left + right[::-1], fill=colour)
    for i in range(3):
        t = (0.2 + 0.3 * i + k * 0.1) % 1
        pic.circle(a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, half * 0.3,
                   fill=(1, 1, 1, 0.6))
    return pic


def _blender_window(p):
    return to_window([BLENDER_POSE], p)


# The jar pours at (250, 350) of the blender, tipped 90 degrees clockwise, into the glass
# at (500, 305) whose juice rises from (51, 12) of its 110 x 180 picture.
JAR_POURING = ((250, 350), 90, 1, (100, 170))
JUICE_STREAM_SIZE = (260, 200)


def juice_stream_chain(w, h):
    return [BLENDER_POSE, JAR_POURING, ((282, 413), 0, 1, (w / 2, h / 2))]


@drawer('fx:juice_pour')
def juice_pour(arg, name, w, h):
    frame, colour = arg.split(':')
    chain = juice_stream_chain(w, h)
    spout = to_window(chain[:2], (JAR_AT[0] + JAR_HALF_TOP + 10 - JAR_ORIGIN[0],
                                  JAR_TOP - JAR_ORIGIN[1]))
    glass_x = 500 - 55 + 51
    top = (spout[0] + 6, spout[1] - 4)
    return _poured(w, h, chain, top, (glass_x, 300), colour, int(frame), 16)


# The water jug pours at (240, 515) of the blender, tipped 90 degrees anticlockwise, into the
# jar.
JUG_POURING = ((240, 515), -90, 1, (JUG_SIZE[0] / 2, JUG_SIZE[1] / 2))
WATER_STREAM_SIZE = (240, 120)


def water_stream_chain(w, h):
    return [BLENDER_POSE, JUG_POURING, ((-90, 185), 0, 1, (w / 2, h / 2))]


@drawer('fx:water_pour')
def water_pour(arg, name, w, h):
    chain = water_stream_chain(w, h)
    spout = to_window(chain[:2], (JUG_BODY[0] + 2, 188))
    bottom = _blender_window((spout[0] - BLENDER_AT[0] + 93, JAR_BOTTOM + 50))
    return _poured(w, h, chain, spout, (spout[0], bottom[1]), P.WATER, int(arg), 14)


# The ketchup bottle pours at (335, 405), at scale 0.6, tipped 70 degrees anticlockwise, onto
# the pizza at (215, 325).
KETCHUP_POURING = ((335, 405), -70, 0.6, (KETCHUP_SIZE[0] / 2, KETCHUP_SIZE[1] / 2))
SAUCE_STREAM_SIZE = (260, 260)


def sauce_stream_chain(w, h):
    return [KETCHUP_POURING, ((-50, 283), 0, 1, (w / 2, h / 2))]


@drawer('fx:sauce_pour')
def sauce_pour(arg, name, w, h):
    chain = sauce_stream_chain(w, h)
    nozzle = to_window(chain[:1], KETCHUP_NOZZLE)
    return _poured(w, h, chain, nozzle, (nozzle[0] - 4, 340), '#e2453c', int(arg), 12)
