"""Review sheets of the meal screen's kitchen machines: the blender set, the oven and the
ketchup bottle assembled at the positions the screen uses (on a 640 x 1136 window), in
the poses of their steps, with the path of the hand's fingertip drawn over each step's
target in red. A fingertip path that leaves its target is plainly visible."""
import math
import os

from PIL import Image, ImageDraw

from .kitchen import (BLENDER_AT, JAR_AT, JAR_POURING, JUG_POURING, KETCHUP_POURING,
                      LID_CLOSED_AT)

W, H = 640, 1136
# The hand picture's fingertip, from its centre, at the hint's scale of 0.7.
TIP = (-50, 30)


class Part:
    def __init__(self, image, pos, scale=1.0, rot=0.0, anchor=(0.5, 0.5), children=(),
                 visible=True, flip=False):
        self.image, self.pos, self.rot, self.anchor = image, pos, rot, anchor
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.children, self.visible, self.flip = list(children), visible, flip


def _matrix(part, size):
    """Local picture point -> parent point, as (a, b, c, d, e, f): x' = a x + b y + c."""
    w, h = size
    sx, sy = part.scale
    r = math.radians(part.rot)
    cos, sin = math.cos(r), math.sin(r)
    ax, ay = part.anchor[0] * w, part.anchor[1] * h
    # clockwise rotation in a y-up frame
    a, b = cos * sx, sin * sy
    d, e = -sin * sx, cos * sy
    c = part.pos[0] - (a * ax + b * ay)
    f = part.pos[1] - (d * ax + e * ay)
    return a, b, c, d, e, f


def _compose(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + b * d2, a * b2 + b * e2, a * c2 + b * f2 + c,
            d * a2 + e * d2, d * b2 + e * e2, d * c2 + e * f2 + f)


class Kitchen:
    def __init__(self, resources, background):
        self.resources = resources
        self.canvas = Image.new('RGBA', (W, H), (255, 255, 255, 255))
        for name in background:
            self.canvas.alpha_composite(self._img(name).resize((W, H)))

    def _img(self, name):
        return Image.open(os.path.join(self.resources, name)).convert('RGBA')

    def draw(self, part, parent=(1, 0, 0, 0, 1, 0)):
        if not part.visible:
            return
        img = self._img(part.image)
        if part.flip:
            img = img.transpose(Image.FLIP_LEFT_RIGHT)
        m = _compose(parent, _matrix(part, img.size))
        # window (x, H - y) -> picture pixel (u, h - v): invert m
        a, b, c, d, e, f = m
        det = a * e - b * d
        if abs(det) > 1e-9:
            ia, ib, id_, ie = e / det, -b / det, -d / det, a / det
            h = img.size[1]
            # u = ia (x - c) + ib (y - f), v = id (x - c) + ie (y - f), with y = H - py,
            # and the picture's row is h - v
            coeffs = (ia, -ib, -ia * c - ib * f + ib * H,
                      -id_, ie, h + id_ * c + ie * f - ie * H)
            layer = img.transform((W, H), Image.AFFINE, coeffs, resample=Image.BILINEAR)
            self.canvas.alpha_composite(layer)
        for child in part.children:
            self.draw(child, m)

    def fingertip(self, hand_from, hand_to, mirrored=False):
        tip = (-TIP[0], TIP[1]) if mirrored else TIP
        d = ImageDraw.Draw(self.canvas)
        p0 = (hand_from[0] + tip[0], H - hand_from[1] - tip[1])
        p1 = (hand_to[0] + tip[0], H - hand_to[1] - tip[1])
        d.line([p0, p1], fill=(230, 30, 30, 255), width=5)
        for p in (p0, p1):
            d.ellipse([p[0] - 5, p[1] - 5, p[0] + 5, p[1] + 5], outline=(230, 30, 30, 255), width=2)


def blender(step):
    """The blender set as it stands when the hand points at `step`'s part."""
    plate_gone = step not in ('plate',)
    jug_gone = step not in ('plate', 'jug', 'jug_pouring')
    lid_closed = step in ('switch', 'jar', 'pouring')
    pieces = ['MomCare_Cutting_orange_piece%d.png' % i for i in (1, 2, 1, 2, 1)]
    jar_at = [(130, 305), (95, 305), (120, 265), (160, 315), (95, 345)]
    plate_at = [(177, 82), (152, 77), (132, 82), (112, 77), (77, 64)]
    pouring = step == 'pouring'
    jar_pos, jar_rot = (JAR_POURING[0], JAR_POURING[1]) if pouring else (JAR_AT, 0)
    jug_pouring = step == 'jug_pouring'
    jug_pos, jug_rot = (JUG_POURING[0], JUG_POURING[1]) if jug_pouring else ((520, 80), 0)
    filled = step in ('lid', 'switch', 'jug_pouring')
    children = [
        Part('blender_Jug.png', jar_pos, rot=jar_rot, children=[
            Part('MomCare_Cutting_juice_flow_1.png', (282, 413), visible=pouring)]),
        Part('Orange_Juice.png', jar_pos, rot=jar_rot, visible=step in ('jar', 'pouring')),
        Part('MomCare_Cutting_dish_1.png', (350, 220), visible=not plate_gone, children=[
            Part(img, p, flip=i == 3, visible=i != 3) for i, (img, p) in enumerate(zip(pieces, plate_at))]),
    ]
    children += [Part(img, p, 0.75, flip=i == 3, visible=plate_gone and step not in ('jar', 'pouring'))
                 for i, (img, p) in enumerate(zip(pieces, jar_at))]
    children += [
        Part('blender_water.png', JAR_AT, visible=filled),
        Part('blender_Jug1.png', jar_pos, rot=jar_rot),
        Part('blender_Jug2.png', LID_CLOSED_AT if lid_closed else (340, -145)),
        Part('blender_Off.png', (125, 60), 0.24),
        Part('Burrito_Water2.png', jug_pos, rot=jug_rot, visible=not jug_gone, children=[
            Part('water1.png', (-90, 185), visible=jug_pouring),
            Part('Burrito_Water3.png', (61, 10), anchor=(0.5, 0)),
            Part('Burrito_Water4.png', (61, 96))]),
    ]
    parts = [Part('blender.png', BLENDER_AT, children=children)]
    if pouring:
        parts.append(Part('MomCare_Cutting_Juice_Glass_Back.png', (500, 305), children=[
            Part('MomCare_Cutting_juice_2_2.png', (51, 12), (0.4, 0.5), anchor=(0.5, 0)),
            Part('MomCare_Cutting_Juice_Glass_Up.png', (51, 65)),
            Part('MomCare_Cutting_Juice_Glass_Straw.png', (90, 200), rot=110)]))
    hints = {'plate': ((540, 405), (575, 405), False), 'jug': ((460, 275), (495, 275), True),
             'lid': ((500, 180), (535, 180), False), 'switch': ((220, 225), (255, 225), False),
             'jar': ((260, 490), (295, 490), False), 'pouring': ((570, 405), (605, 405), False)}
    return parts, hints.get(step)


def oven():
    return [Part('Oven1.png', (400, 350), 0.7, children=[
        Part('Oven2.png', (211, 115)),
        Part('Oven_Button1.png', (445, 190), 0.3, children=[Part('Oven_Button2.png', (85, 88))]),
        Part('Oven_Button3.png', (445, 120), 0.3, children=[Part('Oven_Button4.png', (85, 88))])]),
        Part('MomCare_Cutting_Dish_3.png', (45, 315), (1.1, 1.45)),
        Part('MomCare_Cutting_pizza_rotlo.png', (45, 325), (0.4, 0.35))]


def ketchup(pouring):
    pos, rot = (KETCHUP_POURING[0], KETCHUP_POURING[1]) if pouring else ((535, 235), 0)
    return [Part('MomCare_Cutting_Dish_3.png', (215, 320), (1.1, 1.45)),
            Part('MomCare_Cutting_pizza_rotlo.png', (215, 325), (0.4, 0.35)),
            Part('MomCare_Cutting_pizza_sauce.png', (215, 325), (0.28, 0.245), visible=pouring),
            Part('New_ketchup1.png', pos, 0.6, rot=rot, children=[
                Part('sauce1.png', (-50, 283), visible=pouring)])]


def write_all(resources, out_dir):
    room = ['MomCare_Cutting_momcare_bg.png', 'MomCare_Cutting_table.png']
    sheets = []
    for step in ('plate', 'jug', 'jug_pouring', 'lid', 'switch', 'jar', 'pouring'):
        parts, hint = blender(step)
        sheets.append((parts, [hint] if hint else []))
    sheets.append((oven(), [((370, 400), (405, 400), False), ((565, 340), (600, 340), False),
                            ((565, 270), (600, 270), False)]))
    sheets.append((ketchup(False), [((535, 235), (570, 235), False)]))
    sheets.append((ketchup(True), []))
    tiles = []
    for parts, hints in sheets:
        k = Kitchen(resources, room)
        for p in parts:
            k.draw(p)
        for hint in hints:
            k.fingertip(*hint)
        tiles.append(k.canvas.crop((0, 436, 640, 1136)).convert('RGB').resize((320, 350)))
    cols = 5
    sheet = Image.new('RGB', (cols * 320, ((len(tiles) + cols - 1) // cols) * 350), 'white')
    for i, t in enumerate(tiles):
        sheet.paste(t, ((i % cols) * 320, (i // cols) * 350))
    sheet.save(os.path.join(out_dir, 'preview_meal_kitchen.png'), optimize=True)
