"""The hospital's tools, drawn so that their parts line up where the screen puts them.

The hospital screen places children inside these pictures at fixed points (the
thermometer's read-out, the twins on the scanner's monitor, the syringe's liquid and
plunger, the drip bottle and its water on the stand, the clock's hand, the heart trace,
the blood-pressure numbers), so each drawer below says which points it leaves room for.
Registered into items.DRAWERS, where they take the place of the emoji stand-ins.
"""
import contextlib
import math

from . import palette as P
from .canvas import Picture
from .items import drawer

METAL = '#d9dee6'
METAL_DEEP = '#9aa3b2'
SCREEN = '#1f3440'
LCD = '#d8f2c8'
LCD_LIT = '#b9f5a0'
RUBBER = '#5b5566'


@contextlib.contextmanager
def _turned(pic, cx, cy, degrees):
    """Draws around (cx, cy) turned by `degrees` (positive: clockwise on screen)."""
    cr = pic.cr
    cr.save()
    cr.translate(cx, cy)
    cr.rotate(math.radians(-degrees))
    try:
        yield
    finally:
        cr.restore()


# ---------------------------------------------------------------- thermometer
# 270 x 70, lying flat. The left part is the bit that goes into the mouth: the screen
# holds the thermometer with its middle at the chin and 55 degrees up, so the picture
# starts at x 62 where the lips close round it. The read-out label sits at (135, 15).
def _thermometer(measuring):
    w, h = 270, 70
    pic = Picture(w, h)
    pic.rect(62, 27, 44, 12, fill=METAL, stroke=METAL_DEEP, width=3, radius=6)
    pic.circle(66, 33, 7, fill='#f26d6d' if measuring else METAL_DEEP, stroke=P.INK, width=2)
    pic.smooth([(96, 8), (250, 10), (266, 35), (250, 62), (96, 58), (88, 33)], fill=P.SKY,
               stroke=P.INK, width=4, tension=0.3)
    pic.rect(98, 4, 74, 24, fill=LCD_LIT if measuring else LCD, stroke=P.INK, width=3, radius=6)
    pic.circle(222, 35, 11, fill=P.WHITE if not measuring else P.YELLOW, stroke=P.INK, width=3)
    pic.line([(110, 48), (200, 48)], stroke=(1, 1, 1, 0.7), width=6)
    return pic


@drawer('kit:thermometer')
def thermometer(arg, name, w, h):
    return _thermometer(arg == '1')


# ---------------------------------------------------------------- ultrasound scanner
# 500 x 620, standing behind the bed with its right part outside the window. The
# monitor's screen leaves room for the twins' picture (180 x 80) at (217, 580).
@drawer('kit:scanner')
def scanner(arg, name, w, h):
    pic = Picture(w, h)
    body, deep = '#e4e0f0', '#a99fc6'
    # wheeled base and column
    pic.rect(120, 10, 300, 40, fill=body, stroke=deep, width=5, radius=16)
    for x in (150, 390):
        pic.circle(x, 14, 14, fill=P.GREY_DEEP, stroke=P.INK, width=3)
    pic.rect(250, 50, 60, 320, fill=body, stroke=deep, width=5, radius=10)
    # console with keys and the probe's holder
    pic.rect(100, 360, 360, 110, fill=body, stroke=deep, width=5, radius=22)
    for i in range(6):
        pic.rect(130 + i * 40, 420, 28, 20, fill=P.WHITE, stroke=deep, width=2, radius=5)
    pic.circle(390, 400, 22, fill=P.SKY, stroke=deep, width=3)
    # the monitor on its arm, up to the picture's top edge
    pic.rect(205, 470, 24, 60, fill=deep)
    pic.rect(112, 524, 212, 96, fill=body, stroke=deep, width=6, radius=14)
    pic.rect(124, 536, 188, 82, fill=SCREEN, radius=6)
    return pic


# 180 x 80: the twins curled up in the scanner's fan of sound.
@drawer('kit:scan_image')
def scan_image(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(0, 0, w, h, fill=SCREEN)
    apex, r = (w / 2, h - 4), h * 0.95
    fan = [apex] + [(apex[0] + r * math.cos(math.radians(a)), apex[1] + r * math.sin(math.radians(a)))
                    for a in range(-40, -141, -5)]
    pic.polygon(fan, fill=(0.55, 0.6, 0.66, 1))
    for cx, flip in ((w / 2 - 24, 1), (w / 2 + 24, -1)):
        pic.ellipse(cx, h * 0.42, 17, 13, fill=(0.86, 0.88, 0.92, 1))
        pic.circle(cx + flip * 12, h * 0.56, 9, fill=(0.9, 0.92, 0.95, 1))
    pic.text('TWINS', w - 26, h - 10, 10, colour=(0.7, 0.95, 0.8, 1))
    return pic


# 150 x 110, held at (30, 88): the handle stands up from the head at the bottom left.
def _probe(on_belly):
    pic = Picture(150, 110)
    pic.curve((36, 100), (70, 120), (120, 40), (150, 60), stroke=P.GREY_DEEP, width=5)
    pic.rect(18, 30, 26, 78, fill='#e4e0f0', stroke=P.INK, width=3, radius=12)
    pic.smooth([(4, 8), (58, 8), (52, 34), (10, 34)], fill=P.SKY_DEEP, stroke=P.INK, width=3,
               tension=0.2)
    if on_belly:
        pic.ellipse(31, 6, 30, 5, fill=(0.75, 0.95, 0.9, 0.9))
    return pic


@drawer('kit:probe')
def probe(arg, name, w, h):
    return _probe(arg == '1')


# ---------------------------------------------------------------- syringe
# The barrel (60 x 200): needle from the bottom, barrel from y 57 to 192, see-through
# so that the liquid and the plunger show inside it.
@drawer('kit:syringe_barrel')
def syringe_barrel(arg, name, w, h):
    pic = Picture(w, h)
    pic.line([(30, 2), (30, 50)], stroke=METAL_DEEP, width=3)
    pic.rect(24, 48, 12, 10, fill=P.GREY, stroke=P.INK, width=2, radius=2)
    pic.rect(10, 57, 40, 135, fill=(1, 1, 1, 0.22), stroke=P.INK, width=3, radius=5)
    for i, y in enumerate(range(72, 186, 16)):
        pic.line([(12, y), (22 if i % 2 else 28, y)], stroke=P.INK, width=2)
    pic.rect(0, 186, 60, 10, fill=P.WHITE, stroke=P.INK, width=3, radius=5)
    return pic


# The plunger (60 x 170): the rubber stopper at its bottom, the rod, the thumb rest.
@drawer('kit:syringe_plunger')
def syringe_plunger(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(26, 8, 8, 154, fill=P.WHITE, stroke=P.INK, width=2)
    pic.rect(12, 0, 36, 10, fill=RUBBER, radius=3)
    pic.rect(4, 160, 52, 10, fill=P.WHITE, stroke=P.INK, width=3, radius=5)
    return pic


# The liquid (60 x 130), scaled from its bottom: drawn inside the barrel's walls and as
# high as the stopper reaches when the plunger is drawn back (93 points), so that the
# two move as one.
@drawer('kit:syringe_liquid')
def syringe_liquid(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(12, 0, 36, 93, fill='#9fe0c4', radius=4)
    pic.rect(16, 8, 6, 78, fill=(1, 1, 1, 0.4), radius=3)
    return pic


# ---------------------------------------------------------------- drip stand and bottles
# The stand (472 x 640): its pole at x 197, where the bottle hangs from the hook at the
# top (the screen's hook target is at the pole's top), on a wheeled foot.
POLE_X = 197


@drawer('kit:drip_stand')
def drip_stand(arg, name, w, h):
    pic = Picture(w, h)
    pic.rect(POLE_X - 5, 30, 10, 575, fill=METAL, stroke=METAL_DEEP, width=2)
    pic.line([(POLE_X, 600), (POLE_X - 24, 600), (POLE_X - 24, 586)], stroke=METAL_DEEP, width=6)
    pic.line([(POLE_X, 600), (POLE_X + 24, 600), (POLE_X + 24, 586)], stroke=METAL_DEEP, width=6)
    pic.circle(POLE_X, 606, 7, fill=METAL, stroke=METAL_DEEP, width=2)
    for dx in (-70, 70):
        pic.line([(POLE_X, 34), (POLE_X + dx, 14)], stroke=METAL_DEEP, width=8)
        pic.circle(POLE_X + dx, 12, 10, fill=P.GREY_DEEP, stroke=P.INK, width=2)
    return pic


def _iv_bottle(pic, x, y, w, h, label=True):
    """An upright bottle of clear fluid: body (x, y, w, h), a neck and cap on top."""
    pic.rect(x + w * 0.3, y + h, w * 0.4, h * 0.12, fill=P.WHITE, stroke=P.INK, width=3, radius=4)
    pic.rect(x + w * 0.22, y + h * 1.1, w * 0.56, h * 0.1, fill=P.SKY_DEEP, stroke=P.INK, width=3,
             radius=4)
    pic.rect(x, y, w, h, fill=(0.9, 0.97, 1, 0.9), stroke=P.INK, width=4, radius=w * 0.2)
    if label:
        pic.rect(x + w * 0.18, y + h * 0.3, w * 0.64, h * 0.34, fill=P.WHITE, radius=6)
        pic.rect(x + w * 0.46, y + h * 0.34, w * 0.08, h * 0.26, fill=P.RED)
        pic.rect(x + w * 0.36, y + h * 0.43, w * 0.28, h * 0.08, fill=P.RED)


# The hung bottle (140 x 560), neck down: the body at x 0 to 106, y 444 to 556 (its water
# is the screen's own square laid over it at (3, 449)), the drip chamber under it and the
# tube down to the mother's hand.
@drawer('kit:drip_bottle')
def drip_bottle(arg, name, w, h):
    pic = Picture(w, h)
    pic.curve((53, 392), (53, 200), (140, 160), (126, 4), stroke=(0.6, 0.8, 0.95, 1), width=6)
    pic.rect(44, 392, 18, 32, fill=(0.9, 0.97, 1, 0.9), stroke=P.INK, width=3, radius=5)
    pic.rect(38, 424, 30, 20, fill=P.SKY_DEEP, stroke=P.INK, width=3, radius=4)
    pic.rect(1, 444, 104, 112, fill=(0.9, 0.97, 1, 0.9), stroke=P.INK, width=4, radius=14)
    pic.line([(53, 556), (53, 560)], stroke=P.INK, width=4)
    return pic


# The glucose bottle on the trolley (110 x 170), full.
@drawer('kit:glucose_bottle')
def glucose_bottle(arg, name, w, h):
    pic = Picture(w, h)
    _iv_bottle(pic, 8, 4, w - 16, 130)
    pic.rect(12, 8, w - 24, 92, fill=(0.56, 0.83, 0.96, 0.75), radius=14)
    pic.rect(8 + (w - 16) * 0.18, 4 + 130 * 0.3, (w - 16) * 0.64, 130 * 0.34, fill=P.WHITE,
             radius=6)
    pic.rect(8 + (w - 16) * 0.46, 4 + 130 * 0.34, (w - 16) * 0.08, 130 * 0.26, fill=P.RED)
    pic.rect(8 + (w - 16) * 0.36, 4 + 130 * 0.43, (w - 16) * 0.28, 130 * 0.08, fill=P.RED)
    return pic


# ---------------------------------------------------------------- wall clock
# 350 x 366, its face centred on (175, 183), where the hand turns.
@drawer('kit:clock')
def clock(arg, name, w, h):
    pic = Picture(w, h)
    cx, cy = 175, 183
    pic.circle(cx, cy, 168, fill=P.PINK, stroke=P.INK, width=6)
    pic.circle(cx, cy, 146, fill=P.WHITE, stroke=P.INK, width=4)
    for i in range(12):
        a = math.radians(90 - i * 30)
        r0 = 118 if i % 3 else 104
        pic.line([(cx + r0 * math.cos(a), cy + r0 * math.sin(a)),
                  (cx + 134 * math.cos(a), cy + 134 * math.sin(a))], stroke=P.INK,
                 width=8 if i % 3 == 0 else 5)
    # the short hand stays; the long one is the screen's own sprite
    pic.line([(cx, cy), (cx + 60, cy + 40)], stroke=P.INK, width=12)
    pic.circle(cx, cy, 14, fill=P.INK)
    return pic


# 20 x 140, turning about its bottom centre.
@drawer('kit:clock_hand')
def clock_hand(arg, name, w, h):
    pic = Picture(w, h)
    pic.polygon([(4, 6), (16, 6), (12, 124), (10, 138), (8, 124)], fill='#d9484f', stroke=P.INK,
                width=2)
    pic.circle(10, 6, 6, fill=P.INK)
    return pic


# ---------------------------------------------------------------- heart monitor
# 270 x 560 on a stand; its screen leaves room for the heart trace (200 x 90) at
# (135, 400).
@drawer('kit:ecg')
def ecg_monitor(arg, name, w, h):
    pic = Picture(w, h)
    body, deep = '#e4e0f0', '#a99fc6'
    pic.rect(125, 30, 20, 300, fill=METAL, stroke=METAL_DEEP, width=3)
    for dx in (-80, 80):
        pic.line([(135, 34), (135 + dx, 14)], stroke=METAL_DEEP, width=8)
        pic.circle(135 + dx, 12, 11, fill=P.GREY_DEEP, stroke=P.INK, width=2)
    pic.rect(20, 320, 230, 160, fill=body, stroke=deep, width=6, radius=18)
    pic.rect(31, 351, 208, 98, fill=SCREEN, radius=6)
    for i, colour in enumerate((P.RED, P.YELLOW, P.MINT_DEEP)):
        pic.circle(60 + i * 30, 334, 7, fill=colour)
    pic.rect(100, 480, 70, 16, fill=deep, radius=8)
    return pic


# ---------------------------------------------------------------- blood pressure
# 230 x 200. A monitor tilted by 20 degrees whose screen holds the two numbers (87, 122)
# and (107, 92), a tube up to the pump bulb at the top right (195, 198); on the arm the
# cuff wraps round the forearm on the right.
def _pressure_machine(on_arm):
    pic = Picture(230, 200)
    if on_arm:
        pic.rect(132, 84, 90, 62, fill=P.SKY_DEEP, stroke=P.INK, width=4, radius=16)
        pic.line([(150, 90), (150, 140)], stroke=(1, 1, 1, 0.6), width=5)
        pic.curve((170, 140), (180, 150), (190, 130), (195, 142), stroke=RUBBER, width=5)
    else:
        pic.curve((160, 100), (230, 110), (200, 150), (195, 142), stroke=RUBBER, width=5)
    pic.curve((150, 110), (140, 110), (140, 100), (132, 110), stroke=RUBBER, width=5)
    with _turned(pic, 97, 107, -20):
        pic.rect(-78, -62, 156, 124, fill=P.WHITE, stroke=P.INK, width=4, radius=18)
        pic.rect(-58, -44, 116, 82, fill=LCD, stroke=P.INK, width=3, radius=8)
        pic.circle(52, -52, 6, fill=P.MINT_DEEP)
    return pic


@drawer('kit:bp')
def pressure_machine(arg, name, w, h):
    return _pressure_machine(arg == '1')


# 90 x 120: the rubber bulb on the end of the tube (its neck at the bottom), and the
# same squeezed.
@drawer('kit:pump')
def pump_bulb(arg, name, w, h):
    pic = Picture(w, h)
    squeezed = arg == '1'
    rx = 26 if squeezed else 36
    pic.rect(38, 2, 14, 30, fill=RUBBER, radius=4)
    pic.ellipse(45, 72, rx, 42, fill='#e2453c', stroke=P.INK, width=4)
    pic.ellipse(45 - rx * 0.4, 86, rx * 0.2, 10, fill=(1, 1, 1, 0.5))
    return pic
