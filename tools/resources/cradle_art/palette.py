"""One soft palette shared by every picture, so the screens look like one game."""


def rgb(hex_colour, alpha=1.0):
    """Turns '#rrggbb' into an (r, g, b, a) tuple of floats for cairo."""
    h = hex_colour.lstrip('#')
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


def mix(a, b, t):
    """Blends two colours given as hex strings or tuples; t = 0 gives a."""
    ca = rgb(a) if isinstance(a, str) else a
    cb = rgb(b) if isinstance(b, str) else b
    return tuple(ca[i] + (cb[i] - ca[i]) * t for i in range(4))


INK = '#4a3b4f'          # outlines: a soft plum, never black
SKIN = '#ffd9c0'
SKIN_SHADE = '#f4b999'
CHEEK = '#ff9fa8'
LIP = '#e86a7a'
HAIR_BROWN = '#8a5a44'
HAIR_DARK = '#5b3a32'
HAIR_BLOND = '#f2c46d'
WHITE = '#ffffff'
CREAM = '#fff6e6'
PINK = '#ffb3c7'
PINK_DEEP = '#f27ea0'
ROSE = '#f7c6d0'
PEACH = '#ffc9a3'
YELLOW = '#ffe28a'
MINT = '#a8e6cf'
MINT_DEEP = '#5fc9a0'
SKY = '#a7d8f5'
SKY_DEEP = '#5aaee6'
LAVENDER = '#cdb8f0'
LAVENDER_DEEP = '#9d7fdc'
WOOD = '#e3b98a'
WOOD_DEEP = '#c48f5c'
GREY = '#c9c4d0'
GREY_DEEP = '#8f8899'
NIGHT = '#3b3f73'
NIGHT_DEEP = '#262a55'
WATER = '#8fd3f4'
WATER_DEEP = '#4fb3e8'
RED = '#f26d6d'
GREEN = '#8bd17c'
ORANGE = '#ffae5c'

# Colour sets that several pictures cycle through (clothes, diapers, buttons).
FABRICS = ['#ffb3c7', '#a7d8f5', '#a8e6cf', '#ffe28a', '#cdb8f0', '#ffc9a3',
           '#f7a8a8', '#9fd8d0', '#f5c2e7', '#b8d98a', '#f9d08b']
