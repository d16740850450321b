"""Buttons, panels, icon frames and other interface pieces."""
import math

from . import palette as P
from .canvas import Picture


def badge(pic, w, h, fill, text=None, text_colour=P.WHITE, radius=None, ring=P.WHITE):
    """A soft rounded plate with a light rim and an optional centred word."""
    r = radius if radius is not None else min(w, h) * 0.28
    m = max(2, min(w, h) * 0.04)
    pic.rect(m, m - 2, w - 2 * m, h - 2 * m, fill=P.mix(fill, P.INK, 0.25), radius=r)
    pic.rect(m, m + 2, w - 2 * m, h - 2 * m - 2, fill=fill, stroke=ring, width=max(2, m * 0.8),
             radius=r)
    pic.rect(m * 2.2, h * 0.55, w - 4.4 * m, h * 0.33, fill=(1, 1, 1, 0.18), radius=r * 0.8)
    if text:
        pic.text(text, w / 2, h / 2, min(h * 0.42, w * 0.3), colour=text_colour,
                 outline=P.mix(fill, P.INK, 0.45), outline_width=max(2, h * 0.05),
                 max_width=w * 0.8)


def round_button(pic, cx, cy, r, fill, rim=P.WHITE):
    pic.circle(cx, cy - r * 0.06, r, fill=P.mix(fill, P.INK, 0.3))
    pic.circle(cx, cy, r * 0.97, fill=fill, stroke=rim, width=max(2, r * 0.09))
    pic.ellipse(cx, cy + r * 0.42, r * 0.6, r * 0.3, fill=(1, 1, 1, 0.25))


def arrow(pic, cx, cy, size, colour=P.WHITE, direction=1):
    """A fat rounded arrow pointing right (direction 1) or left (-1)."""
    d = direction
    s = size
    pts = [(cx - 0.55 * s * d, cy + 0.18 * s), (cx + 0.05 * s * d, cy + 0.18 * s),
           (cx + 0.05 * s * d, cy + 0.45 * s), (cx + 0.6 * s * d, cy),
           (cx + 0.05 * s * d, cy - 0.45 * s), (cx + 0.05 * s * d, cy - 0.18 * s),
           (cx - 0.55 * s * d, cy - 0.18 * s)]
    pic.polygon(pts, fill=colour, stroke=P.mix(colour, P.INK, 0.5) if colour != P.WHITE else None,
                width=2)


def star(pic, cx, cy, r_out, r_in, fill, stroke=None, width=3, points=5, angle=90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pic.polygon(pts, fill=fill, stroke=stroke, width=width)


def heart(pic, cx, cy, s, fill, stroke=None, width=3):
    cr = pic.cr
    cr.move_to(cx, cy - s * 0.9)
    cr.curve_to(cx - s * 1.3, cy - s * 0.1, cx - s * 0.9, cy + s * 1.0, cx, cy + s * 0.45)
    cr.curve_to(cx + s * 0.9, cy + s * 1.0, cx + s * 1.3, cy - s * 0.1, cx, cy - s * 0.9)
    cr.close_path()
    pic._paint_path(fill, stroke, width)


def speaker_free_label(w, h, text, fill):
    pic = Picture(w, h)
    badge(pic, w, h, fill, text)
    return pic
