"""The two fonts, copied unchanged from Debian's packages with their licences."""
import gzip
import os
import shutil

FONTS = {
    # rounded bold face for labels and read-outs
    'ARLRDBD_0.TTF': ('/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf',
                      '/usr/share/doc/fonts-comfortaa/OFL.txt.gz', 'LICENSE-Comfortaa-OFL.txt'),
    # seven-segment digits for the blood-pressure meter
    'DIGITALDREAM.ttf': ('/usr/share/fonts/truetype/dseg/DSEG7Classic-Bold.ttf',
                         '/usr/share/doc/fonts-dseg/copyright', 'LICENSE-DSEG-OFL.txt'),
}


def install(out):
    for target, (source, licence, licence_name) in FONTS.items():
        shutil.copyfile(source, os.path.join(out, target))
        opener = gzip.open if licence.endswith('.gz') else open
        with opener(licence, 'rb') as f:
            data = f.read()
        with open(os.path.join(out, licence_name), 'wb') as f:
            f.write(data)
