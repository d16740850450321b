"""Turns one manifest row (name, size, kind) into a picture.

Kinds:
  bg:<room>            full-window room or overlay (rooms.py)
  emoji:<cp>[;opt=v]   a Fluent Emoji Flat emoji fitted into the picture (rot, flip, foam)
  icon:<cp>            an emoji on a soft round plate (menu and category icons)
  square:<name>        a plain opaque square (invisible hit squares, water level)
  ui:..., kit:..., food:..., cloth:..., toy:..., fx:...   small vector pictures (items.py)
  part                 a piece of a character, drawn in its parent's frame (characters.py)
"""

from . import characters, items, kitchen, rooms, ui  # noqa: F401 (kitchen registers drawers)
from . import hospital_kit  # noqa: F401  (registers the hospital's tools)
from . import emoji as emoji_font
from . import palette as P
from .canvas import Picture


def _options(recipe):
    head, *opts = recipe.split(';')
    return head, dict(o.split('=', 1) for o in opts)


def emoji_picture(w, h, cp, rot=0.0, flip=False, margin=0.06, foam=False):
    pic = Picture(w, h)
    img = emoji_font.glyph(cp)
    avail_w, avail_h = w * (1 - 2 * margin), h * (1 - 2 * margin)
    s = min(avail_w / img.width, avail_h / img.height)
    pic.image(img, w / 2, h / 2, img.width * s, img.height * s, angle=rot, flip=flip)
    if foam:
        items.foam_cap(pic, w, h)
    return pic


def icon_picture(w, h, cp):
    pic = Picture(w, h)
    r = min(w, h) / 2 - 3
    ui.round_button(pic, w / 2, h / 2, r, '#fff7ee', rim='#ffd0a8')
    img = emoji_font.glyph(cp)
    s = min(w, h) * 0.66 / max(img.width, img.height)
    pic.image(img, w / 2, h / 2, img.width * s, img.height * s)
    return pic


def square_picture(w, h, name):
    pic = Picture(w, h)
    colour = {'water': P.WATER, 'panel': P.GREY}.get(name, P.GREY)
    pic.rect(0, 0, w, h, fill=colour)
    return pic, True


def draw(name, w, h, kind):
    """Returns (PIL image, opaque flag)."""
    family, _, rest = kind.partition(':')
    if family == 'bg':
        return rooms.draw(rest, w, h)
    if family == 'square':
        pic, opaque = square_picture(w, h, rest)
        return pic.to_pil(), opaque
    if family == 'emoji':
        cp, opts = _options(rest)
        pic = emoji_picture(w, h, cp, rot=float(opts.get('rot', 0)), flip='flip' in opts,
                            foam='foam' in opts)
        return pic.to_pil(), False
    if family == 'icon':
        return icon_picture(w, h, rest).to_pil(), False
    if family == 'part':
        return characters.draw(name, w, h).to_pil(), False
    if family in items.FAMILIES:
        pic = items.draw(family, rest, name, w, h)
        if pic is not None:
            return pic.to_pil(), False
    # a name badge in place of a picture would ship unnoticed: stop instead
    raise SystemExit('%s: no drawing for kind %s' % (name, kind))
