"""Cairo drawing surfaces that are saved as deterministic 8-bit PNG files.

A Picture is drawn in 'design' coordinates with the origin at the bottom left and y
upwards, like the game's own coordinates. A picture can also be drawn in the frame
of a parent sprite (frame=...), so that parts of a character drawn in the parent's
space land exactly where the game puts them.

Inside `drawing_scale(2)` every Picture has twice the pixels on each side for the same
design size: the drawing code is unchanged and cairo scales its vectors, so the
high-resolution copies ("name@2x.png") are the same drawing, sharper.
"""
import contextlib
import math

import cairo
from PIL import Image

from . import palette


# Pixels per design unit of the pictures being made (see drawing_scale).
SCALE = 1


@contextlib.contextmanager
def drawing_scale(scale):
    """Pictures made inside have `scale` pixels per design unit."""
    global SCALE
    before, SCALE = SCALE, scale
    try:
        yield
    finally:
        SCALE = before


class Picture:
    def __init__(self, width, height, frame=None):
        # width and height stay in design units; the surface has SCALE pixels for each
        self.width, self.height = int(width), int(height)
        self.scale = SCALE
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.width * self.scale,
                                          self.height * self.scale)
        self.cr = cairo.Context(self.surface)
        self.cr.set_antialias(cairo.ANTIALIAS_BEST)
        if self.scale != 1:
            self.cr.scale(self.scale, self.scale)
        # y up, origin bottom-left.
        self.cr.translate(0, self.height)
        self.cr.scale(1, -1)
        if frame is not None:
            # frame = (x0, y0): where this picture's bottom-left corner lies in the
            # coordinates the caller draws in.
            self.cr.translate(-frame[0], -frame[1])

    # --- colour and style -------------------------------------------------------
    def _source(self, colour):
        c = palette.rgb(colour) if isinstance(colour, str) else colour
        self.cr.set_source_rgba(*c)

    def _paint_path(self, fill, stroke, width):
        cr = self.cr
        if fill is not None:
            if isinstance(fill, cairo.Pattern):
                cr.set_source(fill)
            else:
                self._source(fill)
            if stroke is not None:
                cr.fill_preserve()
            else:
                cr.fill()
        if stroke is not None:
            self._source(stroke)
            cr.set_line_width(width)
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.set_line_cap(cairo.LINE_CAP_ROUND)
            cr.stroke()
        cr.new_path()

    # --- shapes -------------------------------------------------------------------
    def rect_path(self, x, y, w, h, radius=0):
        """Adds a (rounded) rectangle to the current path without painting it."""
        cr = self.cr
        if radius <= 0:
            cr.rectangle(x, y, w, h)
            return
        r = min(radius, w / 2, h / 2)
        cr.new_sub_path()
        cr.arc(x + w - r, y + r, r, -math.pi / 2, 0)
        cr.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
        cr.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
        cr.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
        cr.close_path()

    def rect(self, x, y, w, h, fill=None, stroke=None, width=3, radius=0):
        self.rect_path(x, y, w, h, radius)
        self._paint_path(fill, stroke, width)

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, width=3, angle=0):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(math.radians(angle))
        cr.scale(max(rx, 0.01), max(ry, 0.01))
        cr.new_sub_path()
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        self._paint_path(fill, stroke, width)

    def circle(self, cx, cy, r, fill=None, stroke=None, width=3):
        self.ellipse(cx, cy, r, r, fill, stroke, width)

    def polygon(self, points, fill=None, stroke=None, width=3, closed=True):
        cr = self.cr
        cr.move_to(*points[0])
        for p in points[1:]:
            cr.line_to(*p)
        if closed:
            cr.close_path()
        self._paint_path(fill, stroke, width)

    def smooth(self, points, fill=None, stroke=None, width=3, closed=True, tension=0.5):
        """A closed (or open) curve through the points (Catmull-Rom to Bezier)."""
        cr = self.cr
        n = len(points)
        pts = points
        cr.move_to(*pts[0])
        count = n if closed else n - 1
        for i in range(count):
            p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
            p1 = pts[i]
            p2 = pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
            c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
            c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
            cr.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
        if closed:
            cr.close_path()
        self._paint_path(fill, stroke, width)

    def line(self, points, stroke=palette.INK, width=3):
        self.polygon(points, None, stroke, width, closed=False)

    def curve(self, p0, c1, c2, p1, stroke=palette.INK, width=3):
        cr = self.cr
        cr.move_to(*p0)
        cr.curve_to(c1[0], c1[1], c2[0], c2[1], p1[0], p1[1])
        self._paint_path(None, stroke, width)

    def arc(self, cx, cy, r, a0, a1, stroke=palette.INK, width=3):
        """Arc from angle a0 to a1 in degrees, counter-clockwise in y-up space."""
        cr = self.cr
        cr.new_sub_path()
        cr.arc(cx, cy, r, math.radians(a0), math.radians(a1))
        self._paint_path(None, stroke, width)

    def linear(self, x0, y0, x1, y1, stops):
        g = cairo.LinearGradient(x0, y0, x1, y1)
        for t, c in stops:
            g.add_color_stop_rgba(t, *(palette.rgb(c) if isinstance(c, str) else c))
        return g

    def radial(self, cx, cy, r, stops):
        g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
        for t, c in stops:
            g.add_color_stop_rgba(t, *(palette.rgb(c) if isinstance(c, str) else c))
        return g

    def text(self, s, cx, cy, size, colour=palette.INK, font='Comfortaa', bold=True,
             outline=None, outline_width=0, max_width=None):
        """Centred text; the font shrinks to fit max_width."""
        cr = self.cr
        cr.save()
        cr.select_font_face(font, cairo.FONT_SLANT_NORMAL,
                            cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
        cr.set_font_size(size)
        ext = cr.text_extents(s)
        if max_width and ext.width > max_width:
            size = size * max_width / ext.width
            cr.set_font_size(size)
            ext = cr.text_extents(s)
        cr.translate(cx, cy)
        cr.scale(1, -1)
        cr.move_to(-ext.width / 2 - ext.x_bearing, -ext.height / 2 - ext.y_bearing)
        cr.text_path(s)
        if outline:
            self._source(outline)
            cr.set_line_width(outline_width)
            cr.set_line_join(cairo.LINE_JOIN_ROUND)
            cr.stroke_preserve()
        self._source(colour)
        cr.fill()
        cr.restore()

    def image(self, img, cx, cy, w, h, angle=0, flip=False, alpha=1.0):
        """Places a PIL RGBA image centred at (cx, cy), w by h design units."""
        # shrink large sources (the emoji are rendered at 512 px) with a proper filter
        # first: cairo's own filter would alias when it scales down by much
        xx, yx, xy, yy, _, _ = self.cr.get_matrix()
        scale = max((xx * xx + yx * yx) ** 0.5, (xy * xy + yy * yy) ** 0.5)
        tw, th = max(1, round(abs(w) * scale)), max(1, round(abs(h) * scale))
        if img.width > 1.5 * tw and img.height > 1.5 * th:
            img = img.convert('RGBA').resize((tw, th), Image.LANCZOS)
        surf = pil_to_surface(img)
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.rotate(math.radians(-angle))
        cr.scale(w / img.width * (-1 if flip else 1), -h / img.height)
        cr.translate(-img.width / 2, -img.height / 2)
        cr.set_source_surface(surf, 0, 0)
        cr.get_source().set_filter(cairo.FILTER_GOOD)
        cr.paint_with_alpha(alpha)
        cr.restore()

    def clip_ellipse(self, cx, cy, rx, ry):
        cr = self.cr
        cr.save()
        cr.translate(cx, cy)
        cr.scale(rx, ry)
        cr.arc(0, 0, 1, 0, 2 * math.pi)
        cr.restore()
        cr.clip()

    def to_pil(self):
        self.surface.flush()
        data = bytes(self.surface.get_data())
        size = (self.surface.get_width(), self.surface.get_height())
        img = Image.frombuffer('RGBA', size, data, 'raw', 'BGRa', 0, 1)
        return img.copy()


def pil_to_surface(img):
    img = img.convert('RGBA')
    # cairo wants premultiplied BGRA.
    r, g, b, a = img.split()
    premul = Image.merge('RGBa', (r, g, b, a)).convert('RGBa') if False else None
    arr = bytearray(img.tobytes('raw', 'BGRa'))
    stride = cairo.ImageSurface.format_stride_for_width(cairo.FORMAT_ARGB32, img.width)
    if stride != img.width * 4:
        rows = [arr[i * img.width * 4:(i + 1) * img.width * 4] + bytes(stride - img.width * 4)
                for i in range(img.height)]
        arr = bytearray(b''.join(rows))
    return cairo.ImageSurface.create_for_data(arr, cairo.FORMAT_ARGB32, img.width, img.height,
                                              stride)


def save_png(img, path, opaque=False):
    """Writes an 8-bit PNG without metadata. Opaque pictures are written as RGB."""
    if opaque:
        img = img.convert('RGB')
    else:
        img = img.convert('RGBA')
    img.save(path, format='PNG', optimize=True)
