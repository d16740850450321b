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
- Colour emoji used inside some pictures (food, toys, clothes and icons):
  Noto Color Emoji, from Debian's package fonts-noto-color-emoji
  (/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf).
  Copyright 2013-2017 Google Inc. Licence: SIL Open Font License, Version 1.1
  (https://openfontlicense.org). The font itself is not shipped; pictures rendered
  from it are documents made with the font, which the OFL does not restrict.
- Text in pictures is set in Comfortaa (see Fonts).

Sounds
------
- Spoken praise words ("Wow!", "Excellent!", "That's great!", ...) and the baby's
  babble: synthesized with espeak-ng (Debian package espeak-ng, GPL-3.0-or-later
  program; its output is not covered by the GPL) and its bundled voice data.
- All effects and both pieces of music: synthesized with SoX (Debian package sox,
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
