"""Review sheets (not shipped): a contact sheet of every picture with its name, and
previews that assemble the characters from their parts at the positions the screens
use, on a 640 x 1136 window (so every mapping is the design point itself)."""
import os

from PIL import Image, ImageDraw, ImageFont

from . import review_kitchen

FONT = '/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf'
W, H = 640, 1136


class Node:
    def __init__(self, image, pos=(0, 0), scale=(1, 1), anchor=(0.5, 0.5), flip=False,
                 children=(), visible=True, opacity0=False):
        self.image, self.pos, self.anchor, self.flip = image, pos, anchor, flip
        self.opacity0 = opacity0   # drawn at opacity 0: only its children show
        self.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.children, self.visible = list(children), visible


class Scene:
    def __init__(self, resources):
        self.resources = resources
        self.canvas = Image.new('RGBA', (W, H), (255, 255, 255, 255))
        self.cache = {}

    def _img(self, name):
        if name not in self.cache:
            self.cache[name] = Image.open(os.path.join(self.resources, name)).convert('RGBA')
        return self.cache[name]

    def draw(self, node, parent=(1, 1, 0, 0)):
        """parent: (sx, sy, tx, ty) mapping the parent's local frame to the window."""
        if not node.visible:
            return
        img = self._img(node.image)
        w, h = img.size
        psx, psy, ptx, pty = parent
        sx, sy = node.scale
        # local frame of this node -> window
        lsx, lsy = psx * sx, psy * sy
        ltx = ptx + psx * node.pos[0] - lsx * node.anchor[0] * w
        lty = pty + psy * node.pos[1] - lsy * node.anchor[1] * h
        # a mirrored sprite keeps its box; only the picture inside it is mirrored
        out_w, out_h = max(1, round(abs(lsx) * w)), max(1, round(abs(lsy) * h))
        im = img.resize((out_w, out_h), Image.LANCZOS)
        if node.flip:
            im = im.transpose(Image.FLIP_LEFT_RIGHT)
        x, y = round(ltx), round(H - (lty + out_h))
        if node.opacity0:
            pass
        else:
            self._paste(im, x, y, out_w, out_h)
        for child in node.children:
            self.draw(child, (lsx, lsy, ltx, lty))

    def _paste(self, im, x, y, out_w, out_h):
        self.canvas.alpha_composite(im, (x, y)) if 0 <= x and 0 <= y and x + out_w <= W \
            and y + out_h <= H else self._paste_clipped(im, x, y)

    def _paste_clipped(self, im, x, y):
        layer = Image.new('RGBA', self.canvas.size, (0, 0, 0, 0))
        layer.paste(im, (x, y))
        self.canvas = Image.alpha_composite(self.canvas, layer)


def N(*a, **k):
    return Node(*a, **k)


def sleep_scene(asleep=False):
    """Crying at the start (bottles coming, the hand showing the first one), or asleep at
    the end: blanket up, eyes shut, calm mouths, the lamp off."""
    def baby(body, x, y, suit, cap):
        return N(body, (x, y), children=[
            N('Baby_Sleeping_lefthand.png', (141, 200), anchor=(1, 0.5)),
            N('Baby_Sleeping_righthand.png', (167, 200), anchor=(0, 0.5)),
            N('Baby_Sleeping_lip1.png' if asleep else 'Baby_Sleeping_lip.png', (152, 241)),
            N(suit, (153, 150)), N(cap, (165, 335)),
            N('Baby_Sleeping_closeeye.png', (158, 203), visible=asleep)])

    def bottle(x):
        return N('Baby_Care_milk_bottle.png', (x, 205), 0.8, children=[
            N('Baby_Care_milk.png', (46, 0), anchor=(0.5, 0)),
            N('Baby_Care_milk_bottle.png', (46, 97))])
    return [
        N('Baby_Sleeping_sleeping_bg.png', (320, 568)),
        N('Baby_Sleeping_cupboard.png', (510, 730)),
        N('Baby_Sleeping_offbulb.png' if asleep else 'Baby_Sleeping_onbulb.png', (562, 884)),
        N('Baby_Sleeping_musicbox.png', (471, 889)),
        N('Baby_Sleeping_sleeping_cot.png', (320, 395)),
        N('Baby_Sleeping_takiyupink.png', (197, 513)),
        baby('Baby_Sleeping_body.png', 205, 393, 'Baby_Sleeping_boysuit.png',
             'Baby_Sleeping_nightcap.png'),
        N('Baby_Sleeping_takiyu.png', (427, 500)),
        baby('Baby_Sleeping_boyeye.png', 435, 380, 'Baby_Sleeping_girlnighshoot.png',
             'Baby_Sleeping_nightcapgirl.png'),
        N('Baby_Sleeping_Blancket_SP.png', (315, 265 if asleep else 135), (1, 1.2)),
        N('Baby_Sleeping_sleeping_cot_front.png', (312, 389)),
        N('BT_Back.png', (45, 1001), flip=True),
        N('BannerAds1.png', (568, 1091)),
    ] + ([N('BT_Back.png', (595, 1001))] if asleep else [
        bottle(240), bottle(400), N('Indication_Hand.png', (155, 420), 0.7, flip=True)])


def dress_scene(girl, outfit=1, cap=None, glasses=None, socks=None, band=None):
    g = 'girl' if girl else 'boy'
    kids = [
        N('Baby_Cloth_baby_body.png' if girl else 'Baby_Cloth_boy_eye.png', (248, 276)),
        N('Baby_Cloth_leftleg.png', (248, 276)), N('Baby_Cloth_rightleg.png', (248, 276)),
        N('Baby_Cloth_lefthand.png', (199, 236), anchor=(0.9, 0.5)),
        N('Baby_Cloth_lefthand.png', (294, 238), anchor=(0.1, 0.5), flip=True),
        N('Baby_Cloth_lip1.png', (247, 301)),
        N('Baby_Cloth_girl_hair_latest.png' if girl else 'Baby_Cloth_boy_hair.png', (247, 480)),
        N(('Baby_Cloth_girl_clothe_%d.png' if girl else 'Baby_Cloth_boy_cloth_%d.png') % outfit,
          (248, 276)),
    ]
    if glasses:
        kids.append(N('Baby_Cloth_%s_g%d.png' % (g, glasses), (248, 276)))
    if cap:
        # the screen puts the boy's cap 4 (a low beanie) 35 units lower than the others
        kids.append(N(('Baby_Cloth_girl_%d.png' if girl else 'Baby_Cloth_boycap%d.png') % cap,
                      (246, 455 if cap == 4 and not girl else 490)))
    if band:
        kids.append(N('Baby_Cloth_hairband%d.png' % band, (249, 409)))
    sock = ('Baby_Cloth_%s%d_socks.png' % (g, socks)) if socks else None
    kids.append(N('Baby_Cloth_left_foot.png', (203, 52), anchor=(1, 0.4),
                  children=[N(sock, (50, 36))] if sock else []))
    kids.append(N('Baby_Cloth_right_foot.png', (298, 52), anchor=(0, 0.3),
                  children=[N(sock, (46, 36), flip=True)] if sock else []))
    body = N('Baby_Cloth_baby_body.png', (316, 368), anchor=(0.5, 0), children=kids)
    boy_icons = ['Baby_Cloth_Penal_Main_Icon_%d.png' % i for i in (1, 3, 4, 5)]
    boxes = []
    xs = (103, 248, 393, 538) if not girl else (76, 198, 320, 564, 442)
    icons = boy_icons if not girl else ['Baby_Cloth_Penal_Main_Icon_1_1.png'] + \
        ['Baby_Cloth_Penal_Main_Icon_%d.png' % i for i in (3, 4, 5, 6)]
    for x, icon in zip(xs, icons):
        boxes.append(N('Baby_Cloth_round_box.png', (x, 58),
                       children=[N(icon, (55, 55))]))
    items = []
    for i, x in enumerate((92, 206, 320, 434, 548), 1):
        items.append(N('Baby_Cloth_round_box.png', (x, 200), children=[
            N(('Baby_Cloth_girl_clothe_%d_Icon.png' if girl else
               'Baby_Cloth_boy_cloth_%d_Icon.png') % i, (55, 55))]))
    return [N('Baby_Cloth_baby_dreesup_bg.png', (320, 568)),
            N('DressUP_Choose_Boy.png' if girl else 'DressUP_Choose_Girl.png', (570, 980)),
            N('Baby_Cloth_mat.png', (320, 450)), N('Baby_Cloth_shadow.png', (313, 453)),
            body, N('Baby_Cloth_small_panel.png', (320, 195))] + items + \
        [N('Baby_Cloth_bottompanel.png', (320, 50))] + boxes + \
        [N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def level_scene():
    nodes = [N('LevelScreen_BackGround.png', (320, 568)), N('LikeButton.png', (55, 1081)),
             N('MoreButton.png', (585, 1081))]
    for i, (x, y) in enumerate(((165, 880), (165, 525), (165, 170), (465, 880), (465, 525),
                                (465, 170)), 1):
        nodes.append(N('LevelScreen_%d_%d.png' % (i, 2 if i == 4 else 1), (x, y)))
    return nodes


def meal_scene():
    face = N('MomCare_Cutting_mom_face.png', (168, 740), anchor=(0.5, 0.7), children=[
        N('MomCare_Cutting_main_mouth.png', (168, 529))])
    body = N('MomCare_Cutting_mom_Body.png', (208, 520), children=[
        face, N('MomCare_Cutting_mom_hand.png', (2, 580), anchor=(0, 0.5))])
    panel = N('MomCare_Cutting_side_panel.png', (510, 620), children=[
        N('MomCare_Cutting_Icon_%s.png' % f, (127, y), 1.15)
        for f, y in (('apple', 655), ('banana', 485), ('kiwi', 315), ('watermelon', 135))])
    return [N('MomCare_Cutting_momcare_bg.png', (320, 568)), body,
            N('MomCare_Cutting_table.png', (320, 568)), panel,
            N('MomCare_Cutting_dish_1.png', (185, 315)),
            N('MomCare_Cutting_apple_slice_01.png', (155, 322)),
            N('MomCare_Cutting_apple_slice_01.png', (215, 308)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def hospital_scene():
    face = N('Hospitalface.png', (224, 702), anchor=(0.3, 0.65), children=[
        N('Hospitallip1.png', (375, 542))])
    return [N('Hospitalcheckup_bg.png', (320, 568)), N('Hospitalhospital_bed.png', (417, 455)),
            N('Hospital_mom.png', (417, 455), children=[face]),
            N('Hospital_front_sideBed.png', (417, 455)),
            N('Hospitalfinal_trolly.png', (195, 220)), N('HospitalmeterFull.png', (190, 288)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def bath_scene(girl=False, arms='wave', lips=1, foam=False, closed=False):
    body = 'Baby_Bath_body.png'
    kids = [N(body, (160, 175), opacity0=True),
            N('Baby_Bath_l_hand.png', (129, 176), anchor=(0.4, 0.5), visible=arms == 'wave'),
            N('Baby_Bath_r_hand.png', (199, 176), anchor=(0.6, 0.5), visible=arms == 'wave'),
            N(body if girl else 'Baby_Bath_green_eye_boy.png', (160, 175)),
            N('Baby_Bath_l_hand_clap.png', (130, 179), anchor=(0.4, 0.5), visible=arms == 'clap'),
            N('Baby_Bath_r_hand_clap.png', (127, 175), anchor=(0.4, 0.5), visible=arms == 'clap'),
            N('Baby_Bath_l_hand_close.png', (130, 185), anchor=(0.4, 0.5), visible=arms == 'fist'),
            N('Baby_Bath_r_hand_close.png', (127, 185), anchor=(0.4, 0.5), visible=arms == 'fist'),
            N('Baby_Bath_toy_hand_shoulder.png', (89, 146), anchor=(0.4, 0.5),
              visible=arms == 'toy'),
            N('Baby_Bath_toy_hand_shoulder.png', (235, 141), flip=True, visible=arms == 'toy'),
            N('Baby_Bath_toy_hand.png', (101, 142), anchor=(0.9, 0.85), visible=arms == 'toy'),
            N('Baby_Bath_toy_hand.png', (225, 137), anchor=(0.1, 0.85), flip=True,
              visible=arms == 'toy'),
            N('Baby_Bath_New_shoulder_Left.png', (82, 149), visible=arms == 'ball'),
            N('Baby_Bath_New_shoulder_1.png', (244, 146), visible=arms == 'ball'),
            N('Baby_Bath_New_hand_clap.png', (49, 112), (0.9, 1), anchor=(0.1, 0.1),
              visible=arms == 'ball'),
            N('Baby_Bath_New_hand_clapRight.png', (276, 113), (0.9, 1), anchor=(0.9, 0.1),
              visible=arms == 'ball'),
            N('Baby_Bath_close_eye.png', (160, 175), visible=closed),
            N('Baby_Bath_girl_hair.png' if girl else 'Baby_Bath_boy_hair.png', (167, 332)),
            N('Baby_Bath_lip%d.png' % lips, (160, 175))]
    if foam:
        kids += [N('Baby_Bath_boy_hair_feen.png', (165, 331)),
                 N('Baby_Bath_Body_feen.png', (166, 168)), N('Baby_Bath_facefeen.png', (164, 245))]
    return [N('Baby_Bath_baby_bath_bg.png', (320, 568)), N('Baby_Bath_mat.png', (320, 241)),
            N('Baby_Bath_fuvaro.png', (500, 731)), N('Baby_Bath_round_handle.png', (590, 640)),
            N('Baby_Bath_bathtub.png', (343, 399)),
            N('Baby_Bath_water.png', (100, 520), anchor=(0.1, 0.5)),
            N('Baby_Bath_body.png', (318, 610), opacity0=True, children=kids),
            N('Baby_Bath_water_half.png', (100, 520), anchor=(0.1, 0.5)),
            N('Baby_Bath_bathtub_front.png', (343, 399)), N('Baby_Bath_nal.png', (57, 629)),
            N('Baby_Bath_nal_handle.png', (55, 596)),
            N('Baby_Bath_water_animation_2.png', (108, 646), anchor=(0.5, 1)),
            N('Baby_Bath_bottom_panel.png', (320, 110)),
            N('Baby_Bath_toy1.png', (80, 115)), N('Baby_Bath_toy2.png', (230, 115)),
            N('Baby_Bath_toy3.png', (400, 115)), N('Baby_Bath_toy4.png', (560, 115)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def care_scene(girl=False, wrap=None, lips=1, closed=False):
    g = 'girl' if girl else 'boy'
    limbs = wrap is None
    kids = [N('Baby_Care_left_hand.png', (284, 664), anchor=(0.9, 0.6), visible=wrap != 'all'
              and wrap != 'left'),
            N('Baby_Care_right_hand.png', (375, 661), anchor=(0.1, 0.6), visible=wrap != 'all'),
            N('Baby_Care_left_leg.png', (303, 538), anchor=(0.8, 0.8), visible=wrap != 'all'
              and wrap != 'left'),
            N('Baby_Care_right_leg.png', (353, 538), anchor=(0.2, 0.8), visible=wrap != 'all'),
            N('Baby_Care_chest.png', (330, 636)),
            N('Baby_Care_GirlsHead.png' if girl else 'Baby_Care_BoyHead.png', (330, 636)),
            N('Baby_Care_close_eye.png', (330, 636), visible=closed),
            N('Baby_Care_lip_%d.png' % lips, (330, 636)),
            N('Baby_Care_Girl_hair.png' if girl else 'Baby_Care_boy_hair.png', (330, 636)),
            N('Baby_Care_dirt_diper.png', (326, 527), 1.065, visible=limbs)]
    under = []
    over = []
    if wrap is not None:
        under.append(N('Baby_Care_%s_head_part.png' % g, (320, 630)))
        if wrap == 'open':
            under += [N('Baby_Care_%s_left_back.png' % g, (320, 630)),
                      N('Baby_Care_%s_right_back.png' % g, (320, 630))]
        elif wrap == 'left':
            under.append(N('Baby_Care_%s_right_back.png' % g, (320, 630)))
            over.append(N('Baby_Care_%s_left_cover.png' % g, (320, 630)))
        else:
            over.append(N('Baby_Care_%s_cloth.png' % g, (320, 630)))
    return [N('Baby_Care_babycare_bg.png', (320, 568)), N('Baby_Care_baby_trolly.png', (320, 568)),
            N('Baby_Care_pillow.png', (320, 793))] + under + [
            N('Baby_Care_chest-.png', (316, 573), children=kids)] + over + [
            N('Baby_Care_bottom_panel.png', (320, 131), (1, 1)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def care_choice_scene():
    def panel(img, face, eyes, y):
        return N(img, (330, y), 0.9, children=[
            N('Baby_Care_ballon_2.png', (65, 100), anchor=(0.5, 0)),
            N('Baby_Care_ballon_1.png', (0, 115), anchor=(0.5, 0)),
            N('Baby_Care_ballon_3.png', (370, 100), anchor=(0.5, 0)),
            N('Baby_Care_ballon_4.png', (430, 115), anchor=(0.5, 0)),
            N(face, (215, 225)), N(eyes, (215, 225))])
    return [N('Baby_Care_bg.png', (320, 568)),
            panel('Baby_Care_boy_label.png', 'Baby_Care_boy.png', 'Baby_Care_boy_eye.png', 700),
            panel('Baby_Care_girl_label.png', 'Baby_Care_girl.png', 'Baby_Care_girl_eye.png', 200),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]

def shopping_scene():
    mom = N('shopping_mom_shop.png', (90, 415), children=[
        N('shopping_eye_close.png', (127, 399), visible=False),
        N('MomCare_Cutting_mom_hand.png', (2, 430), 0.75, anchor=(0, 0.5))])
    return [N('shopping_bg.png', (320, 568)), N('shopping_cupboard.png', (335, 625)),
            N('shopping_thinking_popup.png', (110, 784), anchor=(0.25, 0)), mom,
            N('shopping_trolly.png', (415, 155)), N('shopping_trolly_front.png', (415, 155)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def mother_dress_scene(dress=1, purse=3, sandal=5, closed=False):
    mom = N('DressUP_Cloth_Big_1.png', (325, 555), opacity0=True, children=[
        N('DressUP_Mom_leg.png', (320, 568)),
        N('DressUP_Cloth_Big_%d.png' % dress, (320, 568)),
        N('DressUP_Left_hand.png', (170, 745), anchor=(0.25, 0.65), children=[
            N('DressUP_Purse_%d.png' % purse, (324, 560))]),
        N('DressUP_face_lip.png', (320, 568)),
        N('DressUP_Close_eye.png', (320, 568), visible=closed),
        N('DressUP_Sandal_%d.png' % sandal, (320, 568))])
    panel = N('Dress_UPside_panel.png', (550, 560), 0.9, children=[
        N('DressUP_Cloth_Icon_%d.png' % i, (140, 265 + 300 * (i - 1))) for i in (1, 2, 3)])
    return [N('DressUP_background.png', (320, 568)), mom, panel,
            N('DreessUP_icon_1.png', (80, 370)), N('DreessUP_icon_2.png', (80, 235)),
            N('DreessUP_icon_3.png', (80, 100)),
            N('BT_Back.png', (45, 1001), flip=True), N('BannerAds1.png', (568, 1091))]


def family_scene():
    return [N('Hospitalcheckup_bg.png', (320, 568)),
            N('Hospitalhospital_bed.png', (417, 395), 0.85),
            N('Hospital_OT_Mom_babies.png', (417, 455)),
            N('Hospital_OT_baby_left_eye.png', (417, 455)),
            N('Hospital_OT_baby_right_eye.png', (417, 455)),
            N('BT_Back.png', (45, 1001), flip=True), N('BT_Back.png', (595, 1001)),
            N('BannerAds1.png', (568, 1091))]


PREVIEWS = {
    'preview_level_menu.png': level_scene,
    'preview_baby_sleep_crying.png': sleep_scene,
    'preview_baby_sleep_asleep.png': lambda: sleep_scene(asleep=True),
    'preview_baby_dressup_boy.png': lambda: dress_scene(False, 3, cap=2, glasses=1, socks=2),
    'preview_baby_dressup_girl.png': lambda: dress_scene(True, 2, glasses=3, socks=4, band=1),
    'preview_meal_table.png': meal_scene,
    'preview_hospital_bed.png': hospital_scene,
    'preview_hospital_family.png': family_scene,
    'preview_shopping.png': shopping_scene,
    'preview_mother_dressup.png': mother_dress_scene,
    'preview_mother_dressup_2.png': lambda: mother_dress_scene(7, 6, 2, closed=True),
    'preview_bath.png': bath_scene,
    'preview_bath_girl_clap.png': lambda: bath_scene(True, 'clap', 3),
    'preview_bath_fist_foam.png': lambda: bath_scene(False, 'fist', 4, foam=True, closed=True),
    'preview_bath_ball.png': lambda: bath_scene(True, 'ball', 1),
    'preview_bath_toy.png': lambda: bath_scene(False, 'toy', 2),
    'preview_bath_cry.png': lambda: bath_scene(False, 'wave', 4),
    'preview_baby_care.png': care_scene,
    'preview_baby_care_girl_cry.png': lambda: care_scene(True, lips=2),
    'preview_baby_care_boy_cry_blink.png': lambda: care_scene(False, lips=2, closed=True),
    'preview_baby_care_wrap_open.png': lambda: care_scene(False, 'open', 4),
    'preview_baby_care_wrap_half.png': lambda: care_scene(True, 'left', 3),
    'preview_baby_care_wrapped.png': lambda: care_scene(True, 'all', 4),
    'preview_baby_care_choice.png': care_choice_scene,
}


def previews(resources, out_dir):
    for name, build in PREVIEWS.items():
        scene = Scene(resources)
        for node in build():
            scene.draw(node)
        # full size, so faces can be judged; 256 colours keep the files small
        img = scene.canvas.convert('RGB').quantize(256, method=Image.Quantize.MEDIANCUT)
        img.save(os.path.join(out_dir, name), optimize=True)


def _ground(img):
    """A checker a picture stands out from: dark under light pictures, light under dark."""
    small = img.convert('RGBA').resize((24, 24), Image.BILINEAR)
    total = seen = 0.0
    for r, g, b, a in small.getdata():
        total += a * (0.299 * r + 0.587 * g + 0.114 * b)
        seen += a
    light = seen == 0 or total / seen > 150
    return ((66, 60, 84), (84, 78, 104)) if light else ((250, 250, 252), (226, 226, 234))


def _wrapped(name, font, width, draw):
    """The whole name on as many lines as it needs, broken after '_' or '-' where it can."""
    lines, line = [], ''
    for part in name.replace('_', '_\0').replace('-', '-\0').split('\0'):
        if draw.textlength(line + part, font=font) <= width:
            line += part
            continue
        if line:
            lines.append(line)
            line = ''
        while draw.textlength(part, font=font) > width:
            k = len(part)
            while k > 1 and draw.textlength(part[:k], font=font) > width:
                k -= 1
            lines.append(part[:k])
            part = part[k:]
        line = part
    if line:
        lines.append(line)
    return lines


def contact_sheets(rows, resources, out_dir, cell=170, cols=10, per_sheet=150):
    font = ImageFont.truetype(FONT, 12)
    line_h = 14
    names = [r[0] for r in rows]
    sheets = [names[i:i + per_sheet] for i in range(0, len(names), per_sheet)]
    probe = ImageDraw.Draw(Image.new('RGB', (1, 1)))
    for k, chunk in enumerate(sheets, 1):
        labels = [_wrapped(name, font, cell - 8, probe) for name in chunk]
        rows_n = (len(chunk) + cols - 1) // cols
        label_h = [max(len(labels[i]) for i in range(r * cols, min(len(chunk), (r + 1) * cols)))
                   * line_h + 6 for r in range(rows_n)]
        sheet = Image.new('RGB', (cols * cell, sum(cell + h for h in label_h)), (244, 240, 246))
        d = ImageDraw.Draw(sheet)
        y0 = 0
        for r in range(rows_n):
            for c in range(cols):
                i = r * cols + c
                if i >= len(chunk):
                    break
                x = c * cell
                img = Image.open(os.path.join(resources, chunk[i])).convert('RGBA')
                dark, light = _ground(img)
                tile = Image.new('RGBA', (cell - 6, cell - 6), dark + (255,))
                td = ImageDraw.Draw(tile)
                for cy in range(0, cell, 12):
                    for cx in range(0, cell, 12):
                        if (cx // 12 + cy // 12) % 2:
                            td.rectangle([cx, cy, cx + 11, cy + 11], fill=light + (255,))
                img.thumbnail((cell - 12, cell - 12), Image.LANCZOS)
                tile.alpha_composite(img, ((tile.width - img.width) // 2,
                                           (tile.height - img.height) // 2))
                sheet.paste(tile.convert('RGB'), (x + 3, y0 + 3))
                for j, text in enumerate(labels[i]):
                    d.text((x + 4, y0 + cell + j * line_h), text, fill=(50, 40, 60), font=font)
            y0 += cell + label_h[r]
        sheet = sheet.quantize(256, method=Image.Quantize.MEDIANCUT)
        sheet.save(os.path.join(out_dir, 'contact_sheet_%d.png' % k), optimize=True)


def write_all(rows, resources, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for old in os.listdir(out_dir):         # sheets and previews no longer made go too
        if old.endswith('.png'):
            os.remove(os.path.join(out_dir, old))
    pictures = [r for r in rows]
    contact_sheets(pictures, resources, out_dir)
    previews(resources, out_dir)
    frames_sheet(resources, out_dir)
    review_kitchen.write_all(resources, out_dir)


# Frame animations side by side, so that the motion from frame to frame can be judged.
# A row is a list of frames; a frame is a picture name, or a list of (name, offset) layers
# composed on the first one (a mouth or the eyes over the face they belong to) and cropped.
def _face(base, layer, offset, crop):
    return (base, layer, offset, crop)


FRAME_ROWS = [
    ('meal mouth: smile, chew, open, sip, closed eyes',
     [_face('MomCare_Cutting_mom_face.png', m, (168 - 60, 529 - 35), (40, 440, 300, 720))
      for m in ('MomCare_Cutting_main_mouth.png', 'MomCare_Cutting_animation_1.png',
                'MomCare_Cutting_animation_3.png', 'MomCare_Cutting_liquid_mouth_ani.png')] +
     [_face('MomCare_Cutting_mom_face.png', 'MomCare_Cutting_close_eye.png',
            (0, 529 - 120), (40, 440, 300, 720))]),
    ('hospital mouth: smile, open, thermometer, closed eyes',
     [_face('Hospitalface.png', m, (0, 0), (140, 790, 390, 1030))
      for m in ('Hospitallip1.png', 'Hospitallip2.png', 'Hospitallip2_1.png',
                'Hospitalcloseeye.png')]),
    ('milk pouring', ['MomCare_Cutting_milk.png'] +
     ['MomCare_Cutting_milk_animation_%d.png' % i for i in range(1, 6)]),
    ('syrup pouring', ['Baby_Care_syrup_bottle.png'] +
     ['Baby_Care_syrup_1_%d.png' % i for i in range(1, 4)]),
    ('running water, juice, ketchup',
     ['Baby_Bath_water_animation_%d.png' % i for i in range(1, 4)] +
     ['MomCare_Cutting_juice_flow_%d.png' % i for i in range(1, 4)] +
     ['sauce%d.png' % i for i in range(1, 4)]),
    ('heartbeat trace', ['Hospitalbeat_%d.png' % i for i in range(1, 5)]),
    ('blender', ['Ani_%d.png' % i for i in range(1, 6)]),
    # the head layer is 300 x 700, the lips and eyes 300 x 520, all centred on one point
    ('care lips 1-4, closed eyes',
     [_face('Baby_Care_BoyHead.png', 'Baby_Care_lip_%d.png' % i, (0, 90), (13, 400, 273, 660))
      for i in range(1, 5)] +
     [_face('Baby_Care_BoyHead.png', 'Baby_Care_close_eye.png', (0, 90), (13, 400, 273, 660))]),
    ('bath lips 1-4, closed eyes',
     [_face('Baby_Bath_green_eye_boy.png', 'Baby_Bath_lip%d.png' % i, (0, 0), (76, 160, 244, 324))
      for i in range(1, 5)] +
     [_face('Baby_Bath_green_eye_boy.png', 'Baby_Bath_close_eye.png', (0, 0),
            (76, 160, 244, 324))]),
    ('sleep lips (crying), closed eyes',
     [_face('Baby_Sleeping_body.png', m, (152 - 25, 241 - 17), (70, 190, 240, 370))
      for m in ('Baby_Sleeping_lip.png', 'Baby_Sleeping_lip1.png')] +
     [_face('Baby_Sleeping_body.png', 'Baby_Sleeping_closeeye.png', (158 - 65, 203 - 90),
            (70, 190, 240, 370))]),
    ('bites: apple, watermelon',
     ['MomCare_Cutting_apple_slice_0%d.png' % i for i in range(1, 5)] +
     ['MomCare_Cutting_wm%d.png' % i for i in (2, 3, 4)]),
    ('bites: pizza half, sandwich halves',
     ['MomCare_Cutting_left_broken_piece%s.png' % s for s in ('', '_1', '_2')] +
     ['Cut2_1.png', 'MomCare_Cutting_Cut2_1_1.png', 'Cut1_1.png', 'MomCare_Cutting_Cut1_1_1.png']),
    ('bites: burger halves', ['Final_burger_l.png', 'Final_burger_l1.png', 'Final_burger_r1.png',
                              'Final_burger_r11.png']),
]


def frames_sheet(resources, out_dir, row_h=150):
    font = ImageFont.truetype(FONT, 14)

    def load(name):
        return Image.open(os.path.join(resources, name)).convert('RGBA')

    rows = []
    for title, frames in FRAME_ROWS:
        tiles = []
        for f in frames:
            if isinstance(f, tuple):
                base, layer, (ox, oy), (x0, y0, x1, y1) = f
                im = load(base)
                top = load(layer)
                # offsets are design points from the base's bottom-left corner (y up)
                im.alpha_composite(top, (ox, im.height - oy - top.height))
                im = im.crop((x0, im.height - y1, x1, im.height - y0))
            else:
                im = load(f)
            s = (row_h - 10) / im.height
            im = im.resize((max(1, round(im.width * s)), row_h - 10), Image.LANCZOS)
            tile = Image.new('RGBA', (im.width + 10, row_h), (214, 208, 226, 255))
            tile.alpha_composite(im, (5, 5))
            tiles.append(tile)
        width = sum(t.width for t in tiles) + 6 * len(tiles)
        row = Image.new('RGB', (max(width, 400), row_h + 22), (236, 232, 240))
        ImageDraw.Draw(row).text((4, 2), title, fill=(60, 50, 70), font=font)
        x = 0
        for t in tiles:
            row.paste(t.convert('RGB'), (x, 22))
            x += t.width + 6
        rows.append(row)
    sheet = Image.new('RGB', (max(r.width for r in rows), sum(r.height + 6 for r in rows)),
                      (210, 204, 218))
    y = 0
    for r in rows:
        sheet.paste(r, (0, y))
        y += r.height + 6
    sheet.save(os.path.join(out_dir, 'frames.png'), optimize=True)
