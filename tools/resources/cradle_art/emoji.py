"""Colour emoji from Noto Color Emoji (SIL Open Font Licence) as PIL images.

The font is a bitmap font with one strike at 109 px; glyphs are rendered at that size
and scaled by the caller.
"""
import functools

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = '/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf'


@functools.lru_cache(maxsize=None)
def _font():
    return ImageFont.truetype(FONT_PATH, 109)


@functools.lru_cache(maxsize=None)
def glyph(codepoints):
    """codepoints: '1F34E' or '1F469-200D-1F37C'. Returns a tightly cropped RGBA image."""
    text = ''.join(chr(int(c, 16)) for c in codepoints.split('-'))
    img = Image.new('RGBA', (400, 160), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((10, 10), text, font=_font(), embedded_color=True)
    box = img.getbbox()
    if box is None:
        raise ValueError('emoji %s renders empty' % codepoints)
    return img.crop(box)
