"""The mother and the babies, drawn so that their parts line up when a screen assembles
them at the local positions the screens use (see rigs.py)."""
import random

from . import palette as P
from . import ui
from .canvas import Picture


def draw(name, w, h):
    pic = Picture(w, h)
    rnd = random.Random(name)
    ui.badge(pic, w, h, rnd.choice(P.FABRICS), name[:-4][-12:])
    return pic
