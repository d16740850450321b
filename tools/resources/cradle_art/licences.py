"""Writes resources/LICENSES: where every building block of the generated files came from."""

TEXT = """Cradle resources: sources and licences
======================================

Every picture, sound and particle definition in this folder was made for Cradle by the
generator in tools/resources/ (see its README), from the building blocks below. Nothing
here comes from any other game.

Pictures
--------
- Vector drawings (rooms, the mother, the babies, clothes, tools, buttons, panels,
  particle textures): drawn by the generator with cairo (pycairo). Made for Cradle;
  they carry the project's own licence.
- Colour emoji used inside some pictures (food, toys, clothes, tools and icons):
  Fluent Emoji Flat by Microsoft, as SVG from the npm package
  @iconify-json/fluent-emoji-flat 1.2.6 (installed by tools/resources/setup.sh),
  rendered from their vectors with librsvg and sometimes recoloured.
  Copyright (c) Microsoft Corporation. Licence: MIT:

    Permission is hereby granted, free of charge, to any person obtaining a copy of
    this software and associated documentation files (the "Software"), to deal in the
    Software without restriction, including without limitation the rights to use,
    copy, modify, merge, publish, distribute, sublicense, and/or sell copies of the
    Software, and to permit persons to whom the Software is furnished to do so,
    subject to the following conditions:

    The above copyright notice and this permission notice shall be included in all
    copies or substantial portions of the Software.

    THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
    IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY, FITNESS
    FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE AUTHORS OR
    COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN
    AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION
    WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.
- Text in pictures is set in Comfortaa (see Fonts).
- "NAME@2x.png" is the picture "NAME.png" drawn again by the generator at twice the
  pixels on each side, from the same building blocks under the same licences; the game
  reads it on large windows.

Sounds
------
- Spoken praise words ("Wow!", "Excellent!", "That's great!", ...) and the baby's
  babble: synthesized with espeak-ng (Debian package espeak-ng, GPL-3.0-or-later
  program; its output is not covered by the GPL) and its bundled voice data.
- All effects, the baby's crying, laughing and cooing (a breathy synthetic voice shaped
  by SoX filters) and both pieces of music: synthesized with SoX (Debian package sox,
  GPL-2.0-or-later / LGPL-2.1-or-later program; generated audio is ours) and encoded
  with LAME (Debian package lame, LGPL-2.0-or-later).
- "Twinkle Twinkle Full Mix w cheer.mp3": the traditional melody of "Twinkle, Twinkle,
  Little Star" (18th-century French tune "Ah ! vous dirai-je, maman", public domain),
  arranged and synthesized by the generator.

Fonts
-----
- ARLRDBD_0.TTF: Comfortaa Bold, unchanged, from Debian's package fonts-comfortaa.
  Copyright 2008-2017 Johan Aakerlund, Reserved Font Name "Comfortaa". Licence: SIL Open Font License, Version 1.1;
  the licence text is in LICENSE-Comfortaa-OFL.txt. The file name is the one the game
  loads; the font inside keeps its own name.
- DIGITALDREAM.ttf: DSEG7 Classic Bold (seven-segment digits), unchanged, from
  Debian's package fonts-dseg. Copyright 2017-2020 keshikan, Reserved Font Name
  "DSEG". Licence: SIL Open Font License, Version 1.1; the licence text is in
  LICENSE-DSEG-OFL.txt. The font inside keeps its own name.

Particle definitions
--------------------
- The 14 .plist files use the common public particle-designer property-list format;
  their values and their textures (Particle_*.png) were made by the generator.
"""


def write(path):
    with open(path, 'w', encoding='utf-8') as f:
        f.write(TEXT)
