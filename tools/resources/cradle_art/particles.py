"""The 14 particle effects, in the common particle-designer plist format, each with its
own small texture picture. Sizes and speeds are in design points (the game scales the
effect by minFactor); emission rate is maxParticles / particleLifespan."""
import math
import os
import random

from . import palette as P
from . import ui
from .canvas import Picture, save_png

# Defaults shared by every effect; each effect overrides what it needs.
BASE = {
    'angle': 90.0, 'angleVariance': 360.0, 'duration': 0.3,
    'blendFuncSource': 770, 'blendFuncDestination': 771,
    'startColorRed': 1.0, 'startColorGreen': 1.0, 'startColorBlue': 1.0, 'startColorAlpha': 1.0,
    'startColorVarianceRed': 0.0, 'startColorVarianceGreen': 0.0,
    'startColorVarianceBlue': 0.0, 'startColorVarianceAlpha': 0.0,
    'finishColorRed': 1.0, 'finishColorGreen': 1.0, 'finishColorBlue': 1.0,
    'finishColorAlpha': 0.0, 'finishColorVarianceRed': 0.0, 'finishColorVarianceGreen': 0.0,
    'finishColorVarianceBlue': 0.0, 'finishColorVarianceAlpha': 0.0,
    'startParticleSize': 32.0, 'startParticleSizeVariance': 8.0,
    'finishParticleSize': 8.0, 'finishParticleSizeVariance': 4.0,
    'sourcePositionx': 0.0, 'sourcePositiony': 0.0,
    'sourcePositionVariancex': 0.0, 'sourcePositionVariancey': 0.0,
    'speed': 150.0, 'speedVariance': 40.0, 'gravityx': 0.0, 'gravityy': 0.0,
    'radialAcceleration': 0.0, 'radialAccelVariance': 0.0,
    'tangentialAcceleration': 0.0, 'tangentialAccelVariance': 0.0,
    'emitterType': 0, 'maxRadius': 100.0, 'maxRadiusVariance': 0.0, 'minRadius': 0.0,
    'rotatePerSecond': 0.0, 'rotatePerSecondVariance': 0.0,
    'rotationStart': 0.0, 'rotationStartVariance': 0.0,
    'rotationEnd': 0.0, 'rotationEndVariance': 0.0,
    'particleLifespan': 0.8, 'particleLifespanVariance': 0.2, 'maxParticles': 40,
}

ADDITIVE = {'blendFuncSource': 770, 'blendFuncDestination': 1}


def _colour(prefix, hex_colour, alpha=1.0):
    c = P.rgb(hex_colour)
    return {prefix + 'Red': round(c[0], 3), prefix + 'Green': round(c[1], 3),
            prefix + 'Blue': round(c[2], 3), prefix + 'Alpha': alpha}


EFFECTS = {
    # stars at the mother's mouth after each swallowed piece
    'comp_star.plist': ('Particle_comp_star.png', 'star', dict(
        ADDITIVE, maxParticles=30, duration=0.25, speed=170, speedVariance=50,
        particleLifespan=0.7, startParticleSize=36, finishParticleSize=10,
        **_colour('startColor', '#fff1a8'), **_colour('finishColor', '#ffb3c7', 0.0),
        rotatePerSecond=180, rotatePerSecondVariance=90)),
    # a small twinkle at the next button
    'successSparkle_small.plist': ('Particle_successSparkle_small.png', 'sparkle', dict(
        ADDITIVE, maxParticles=24, duration=0.3, speed=90, speedVariance=30,
        particleLifespan=0.6, startParticleSize=30, finishParticleSize=4,
        **_colour('startColor', '#ffffff'), **_colour('finishColor', '#fff1a8', 0.0),
        sourcePositionVariancex=20, sourcePositionVariancey=20)),
    # stars bursting when a task step is done
    'Complete_TaskPlist.plist': ('Particle_Complete_Task.png', 'star', dict(
        maxParticles=60, duration=0.3, speed=260, speedVariance=80, particleLifespan=0.8,
        startParticleSize=42, startParticleSizeVariance=12, finishParticleSize=12,
        gravityy=-200, **_colour('startColor', '#ffe28a'),
        startColorVarianceRed=0.1, startColorVarianceGreen=0.3, startColorVarianceBlue=0.4,
        **_colour('finishColor', '#ffb3c7', 0.0), rotatePerSecond=240,
        rotatePerSecondVariance=120)),
    # a ring of hearts and sparkles for purses and sandals
    'Completed_Plist_1.plist': ('Particle_Completed_1.png', 'heart', dict(
        maxParticles=36, duration=0.3, speed=180, speedVariance=40, particleLifespan=0.9,
        startParticleSize=34, finishParticleSize=14, gravityy=60,
        **_colour('startColor', '#ff9fb8'), startColorVarianceBlue=0.3,
        **_colour('finishColor', '#ffffff', 0.0))),
    # stars over the trolley when a product is bought
    'star2.plist': ('Particle_star2.png', 'star', dict(
        ADDITIVE, angle=90, angleVariance=50, maxParticles=40, duration=0.35, speed=280,
        speedVariance=80, gravityy=-420, particleLifespan=0.9, startParticleSize=40,
        finishParticleSize=14, **_colour('startColor', '#fff1a8'),
        **_colour('finishColor', '#a7d8f5', 0.0), rotatePerSecond=200)),
    # confetti explosion at the centre of the screen
    'explosion1.plist': ('Particle_explosion1.png', 'confetti', dict(
        maxParticles=160, duration=0.25, speed=520, speedVariance=160, gravityy=-380,
        particleLifespan=1.9, particleLifespanVariance=0.4, startParticleSize=26,
        startParticleSizeVariance=8, finishParticleSize=20, **_colour('startColor', '#ff9fb8'),
        startColorVarianceRed=0.3, startColorVarianceGreen=0.6, startColorVarianceBlue=0.6,
        **_colour('finishColor', '#ffe28a', 0.0), finishColorVarianceRed=0.3,
        finishColorVarianceGreen=0.5, finishColorVarianceBlue=0.5,
        rotationStartVariance=180, rotatePerSecond=360, rotatePerSecondVariance=360)),
    # ribbons falling from the top of the screen
    'ribbon_fall.plist': ('Particle_ribbon.png', 'ribbon', dict(
        angle=270, angleVariance=20, maxParticles=90, duration=1.2, speed=120,
        speedVariance=60, gravityy=-160, particleLifespan=2.2, particleLifespanVariance=0.5,
        sourcePositionVariancex=330, sourcePositionVariancey=20, startParticleSize=44,
        startParticleSizeVariance=10, finishParticleSize=40, **_colour('startColor', '#f7a8c8'),
        startColorVarianceRed=0.2, startColorVarianceGreen=0.5, startColorVarianceBlue=0.5,
        **_colour('finishColor', '#cdb8f0', 0.2), finishColorVarianceGreen=0.4,
        rotationStartVariance=180, rotatePerSecond=200, rotatePerSecondVariance=240)),
    # balloons rising
    'Balloon1.plist': ('Particle_balloon.png', 'balloon', dict(
        angle=90, angleVariance=25, maxParticles=18, duration=0.6, speed=230,
        speedVariance=60, gravityy=60, particleLifespan=2.0, particleLifespanVariance=0.4,
        sourcePositionVariancex=120, startParticleSize=70, startParticleSizeVariance=16,
        finishParticleSize=70, finishParticleSizeVariance=16,
        **_colour('startColor', '#ffb3c7'), startColorVarianceRed=0.3,
        startColorVarianceGreen=0.5, startColorVarianceBlue=0.5,
        finishColorRed=1.0, finishColorGreen=1.0, finishColorBlue=1.0, finishColorAlpha=0.0,
        rotationStartVariance=12, rotationEndVariance=12)),
    # bubbles rising over the baby after washing
    'newParticles_3.plist': ('Particle_bubble.png', 'bubble', dict(
        angle=90, angleVariance=60, maxParticles=50, duration=0.8, speed=160, speedVariance=60,
        gravityy=40, particleLifespan=1.6, particleLifespanVariance=0.5,
        sourcePositionVariancex=90, sourcePositionVariancey=60, startParticleSize=40,
        startParticleSizeVariance=18, finishParticleSize=56,
        **_colour('startColor', '#ffffff', 0.9), **_colour('finishColor', '#a7d8f5', 0.0))),
    # twinkles over the face after the face is wiped
    'newParticles_4.plist': ('Particle_twinkle.png', 'sparkle', dict(
        ADDITIVE, maxParticles=45, duration=0.6, speed=110, speedVariance=50,
        particleLifespan=1.1, particleLifespanVariance=0.3, sourcePositionVariancex=70,
        sourcePositionVariancey=50, startParticleSize=38, finishParticleSize=6,
        **_colour('startColor', '#fff1a8'), **_colour('finishColor', '#ffb3c7', 0.0))),
    # powder puffing out of the tin, endless (the screen shows and hides it)
    'powder.plist': ('Particle_powder.png', 'puff', dict(
        angle=250, angleVariance=25, maxParticles=40, duration=-1, speed=110,
        speedVariance=30, gravityy=-60, particleLifespan=1.2, particleLifespanVariance=0.3,
        sourcePositionVariancex=10, sourcePositionVariancey=6, startParticleSize=30,
        startParticleSizeVariance=10, finishParticleSize=70,
        **_colour('startColor', '#ffffff', 0.85), **_colour('finishColor', '#fff3f7', 0.0))),
    # music notes rising from the music box, endless
    'Music_Notes.plist': ('Particle_note.png', 'note', dict(
        angle=100, angleVariance=30, maxParticles=12, duration=-1, speed=70, speedVariance=20,
        gravityx=-8, gravityy=10, particleLifespan=3.0, particleLifespanVariance=0.6,
        startParticleSize=44, startParticleSizeVariance=10, finishParticleSize=30,
        **_colour('startColor', '#fff1a8'), startColorVarianceRed=0.1,
        startColorVarianceGreen=0.4, startColorVarianceBlue=0.6,
        **_colour('finishColor', '#cdb8f0', 0.0), rotationStartVariance=15,
        rotationEndVariance=25)),
    # shower spray, endless while the shower runs: drops down and to the left
    'PWShowerPar.plist': ('Particle_shower.png', 'drop', dict(
        angle=255, angleVariance=9, maxParticles=70, duration=-1, speed=330, speedVariance=50,
        gravityy=-350, particleLifespan=0.9, particleLifespanVariance=0.15,
        sourcePositionVariancex=12, startParticleSize=16, startParticleSizeVariance=6,
        finishParticleSize=10, **_colour('startColor', '#dff4ff', 0.95),
        **_colour('finishColor', '#8fd3f4', 0.2), rotationStart=-15, rotationEnd=-15)),
    'PWShowerPar_1.plist': ('Particle_shower_1.png', 'drop', dict(
        angle=262, angleVariance=14, maxParticles=80, duration=-1, speed=300, speedVariance=60,
        gravityy=-380, particleLifespan=1.0, particleLifespanVariance=0.2,
        sourcePositionVariancex=16, startParticleSize=18, startParticleSizeVariance=6,
        finishParticleSize=12, **_colour('startColor', '#e8f7ff', 0.95),
        **_colour('finishColor', '#a7d8f5', 0.25), rotationStart=-10, rotationEnd=-10)),
}


def texture(shape, size=64):
    pic = Picture(size, size)
    c = size / 2
    if shape == 'star':
        ui.star(pic, c, c, c * 0.95, c * 0.42, P.WHITE)
    elif shape == 'sparkle':
        pic.circle(c, c, c * 0.95, fill=pic.radial(c, c, c, [(0, (1, 1, 1, 1)),
                                                            (0.25, (1, 1, 1, 0.6)),
                                                            (1, (1, 1, 1, 0))]))
        ui.star(pic, c, c, c * 0.95, c * 0.14, P.WHITE, points=4)
    elif shape == 'heart':
        ui.heart(pic, c, c * 0.95, c * 0.62, P.WHITE)
    elif shape == 'confetti':
        pic.rect(c - c * 0.7, c - c * 0.35, c * 1.4, c * 0.7, fill=P.WHITE, radius=c * 0.12)
    elif shape == 'ribbon':
        pic.cr.set_line_width(size * 0.16)
        pic.curve((c * 0.2, c * 0.3), (c * 0.8, c * 1.8), (c * 1.2, c * 0.2),
                  (c * 1.8, c * 1.7), stroke=P.WHITE, width=size * 0.16)
    elif shape == 'balloon':
        pic.ellipse(c, c * 1.12, c * 0.62, c * 0.78, fill=P.WHITE)
        pic.polygon([(c - 5, c * 0.36), (c + 5, c * 0.36), (c, c * 0.46)], fill=P.WHITE)
        pic.curve((c, c * 0.36), (c - 6, c * 0.25), (c + 6, c * 0.12), (c, 0),
                  stroke=(1, 1, 1, 0.8), width=2)
        pic.ellipse(c - c * 0.25, c * 1.4, c * 0.14, c * 0.22, fill=(0.6, 0.6, 0.6, 0.25))
    elif shape == 'bubble':
        pic.circle(c, c, c * 0.9, fill=(1, 1, 1, 0.18), stroke=(1, 1, 1, 0.95), width=3)
        pic.ellipse(c - c * 0.35, c + c * 0.35, c * 0.2, c * 0.12, fill=(1, 1, 1, 0.9),
                    angle=40)
    elif shape == 'puff':
        pic.circle(c, c, c * 0.95, fill=pic.radial(c, c, c, [(0, (1, 1, 1, 0.95)),
                                                            (0.6, (1, 1, 1, 0.5)),
                                                            (1, (1, 1, 1, 0))]))
    elif shape == 'note':
        pic.ellipse(c * 0.62, c * 0.5, c * 0.34, c * 0.25, fill=P.WHITE, angle=20)
        pic.ellipse(c * 1.42, c * 0.72, c * 0.34, c * 0.25, fill=P.WHITE, angle=20)
        pic.rect(c * 0.88, c * 0.5, c * 0.12, c * 1.3, fill=P.WHITE)
        pic.rect(c * 1.68, c * 0.72, c * 0.12, c * 1.1, fill=P.WHITE)
        pic.polygon([(c * 0.88, c * 1.8), (c * 1.8, c * 1.82), (c * 1.8, c * 1.55),
                     (c * 0.88, c * 1.55)], fill=P.WHITE)
    elif shape == 'drop':
        pic.smooth([(c, c * 1.9), (c * 1.45, c * 0.8), (c, c * 0.15), (c * 0.55, c * 0.8)],
                   fill=(1, 1, 1, 1))
    return pic


def _value(v):
    if isinstance(v, int):
        return '<integer>%d</integer>' % v
    if isinstance(v, float) and v.is_integer() and False:
        return '<real>%d</real>' % v
    if isinstance(v, str):
        return '<string>%s</string>' % v
    return '<real>%s</real>' % ('%g' % v)


def plist_text(texture_name, params):
    d = dict(BASE)
    d.update(params)
    d['textureFileName'] = texture_name
    d['configName'] = texture_name[:-4]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', '<dict>']
    for k in sorted(d):
        v = d[k]
        if k in ('emitterType', 'maxParticles', 'blendFuncSource', 'blendFuncDestination'):
            v = int(v)
        elif not isinstance(v, str):
            v = float(v)
        lines.append('\t<key>%s</key>' % k)
        lines.append('\t' + _value(v))
    lines += ['</dict>', '</plist>', '']
    return '\n'.join(lines)


def texture_names():
    return sorted(t for t, _, _ in EFFECTS.values())


def write_all(out, only=None):
    for name, (tex_name, shape, params) in EFFECTS.items():
        if only and not (only.search(name) or only.search(tex_name)):
            continue
        save_png(texture(shape).to_pil(), os.path.join(out, tex_name))
        with open(os.path.join(out, name), 'w', encoding='utf-8') as f:
            f.write(plist_text(tex_name, params))
