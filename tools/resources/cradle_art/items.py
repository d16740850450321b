"""Small vector pictures: interface pieces, kitchen and care tools, food, clothes, toys."""
from . import palette as P
from . import ui
from .canvas import Picture

FAMILIES = {'ui', 'kit', 'food', 'cloth', 'toy', 'fx', 'icon_diaper', 'icon_toy'}


def foam_cap(pic, w, h):
    for cx, cy, r in ((0.3, 0.72, 0.13), (0.48, 0.8, 0.16), (0.66, 0.74, 0.12), (0.2, 0.6, 0.09),
                      (0.8, 0.62, 0.1)):
        pic.circle(cx * w, cy * h, r * min(w, h), fill=(1, 1, 1, 0.9), stroke=P.SKY, width=2)


def draw(family, rest, name, w, h):
    return None
