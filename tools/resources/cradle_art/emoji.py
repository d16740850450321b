"""Colour emoji from Fluent Emoji Flat (MIT), drawn from their SVG as PIL images.

The SVGs come from the npm package @iconify-json/fluent-emoji-flat, which
tools/resources/setup.sh installs into tools/.work/npm (nothing is fetched while the
generator runs). Each emoji is rendered from its vectors at 512 pixels (1024 for the
high-resolution pictures), larger than any picture shows it, so the caller only ever
scales it down and the edges stay sharp at every window size.
"""
import functools
import json
import os

import cairo
import gi
from PIL import Image

from . import canvas

gi.require_version('Rsvg', '2.0')
from gi.repository import Rsvg  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PACKAGE = os.path.join(os.path.dirname(os.path.dirname(HERE)), '.work', 'npm', 'node_modules',
                       '@iconify-json', 'fluent-emoji-flat')
RENDER_SIZE = 512


@functools.lru_cache(maxsize=None)
def _set():
    try:
        with open(os.path.join(PACKAGE, 'icons.json'), encoding='utf-8') as f:
            icons = json.load(f)
        with open(os.path.join(PACKAGE, 'chars.json'), encoding='utf-8') as f:
            chars = json.load(f)
    except FileNotFoundError:
        raise SystemExit('Fluent Emoji Flat is not installed: run tools/resources/setup.sh')
    return icons, chars


def svg_of(codepoints):
    """The SVG document of the emoji '1F34E' or '1F469-200D-1F37C'."""
    icons, chars = _set()
    key = codepoints.lower()
    name = chars.get(key) or chars.get(key.replace('-fe0f', ''))
    if name is None:
        raise ValueError('emoji %s is not in Fluent Emoji Flat' % codepoints)
    while name not in icons['icons']:
        name = icons['aliases'][name]['parent']
    icon = icons['icons'][name]
    w, h = icon.get('width', icons.get('width', 16)), icon.get('height', icons.get('height', 16))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '%s</svg>' % (w, h, w, h, icon['body']))


def glyph(codepoints):
    """A tightly cropped RGBA image of the emoji, about 512 pixels on its longer side times
    the pixels per design unit of the pictures being made (canvas.SCALE)."""
    return glyph_at(codepoints, RENDER_SIZE * canvas.SCALE)


@functools.lru_cache(maxsize=None)
def glyph_at(codepoints, size):
    """The emoji rendered into `size` x `size` pixels, tightly cropped."""
    handle = Rsvg.Handle.new_from_data(svg_of(codepoints).encode('utf-8'))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    cr = cairo.Context(surface)
    viewport = Rsvg.Rectangle()
    viewport.x, viewport.y, viewport.width, viewport.height = 0, 0, size, size
    handle.render_document(cr, viewport)
    surface.flush()
    img = Image.frombuffer('RGBA', (size, size), bytes(surface.get_data()), 'raw',
                           'BGRa', 0, 1).copy()
    box = img.getbbox()
    if box is None:
        raise ValueError('emoji %s renders empty' % codepoints)
    return img.crop(box)
