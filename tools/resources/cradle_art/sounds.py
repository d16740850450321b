"""Every sound the game names: praise words spoken by espeak-ng, effects and music
synthesized with sox, MP3 encoded by lame.

Everything is repeatable: sox runs with -R (fixed seeds for its noise generators),
lame writes no ID3 tag and no replay-gain analysis.
"""
import os
import re
import shutil
import subprocess
import tempfile

RATE = 22050

# Praise words: file -> text. Spoken slowly in a warm female voice.
PRAISE = {
    'woow_01.mp3': 'Wow!', 'Excellent.mp3': 'Excellent!', 'thatsGreat.mp3': "That's great!",
    'awesome1.mp3': 'Awesome!', 'excellent_01.mp3': 'Excellent!', 'fantastic.mp3': 'Fantastic!',
    'good_job_01.mp3': 'Good job!', 'nice.mp3': 'Nice!', 'Awesome.mp3': 'Awesome!',
    'perfect-04.mp3': 'Perfect!', 'Superb.mp3': 'Superb!', 'well_done_01.mp3': 'Well done!',
}


def _sox(*args):
    subprocess.run(['sox', '-R', '-V1'] + [str(a) for a in args], check=True)


def _synth(path, seconds, *effects_and_synth):
    """sox -n path synth <seconds> ...; the tuple may contain ':' to split synth and effects."""
    _sox('-n', '-r', RATE, '-c', 1, '-b', 16, path, 'synth', seconds, *effects_and_synth)


def _concat(out, parts):
    _sox(*parts, out)


def _mix(out, parts):
    _sox('-m', *parts, out)


def _stats(path):
    """(RMS level, peak level) of a sound in dB full scale, as sox measures them."""
    out = subprocess.run(['sox', '-R', '-V1', path, '-n', 'stats'], check=True,
                         capture_output=True, text=True).stderr
    values = {}
    for line in out.splitlines():
        parts = line.rsplit(None, 1)
        if len(parts) == 2:
            values[parts[0].strip()] = parts[1]
    return float(values['RMS lev dB']), float(values['Pk lev dB'])


def _finish(src, out, loudness=-20.0, fade_out=0.02, pad_end=0.0, peak=-1.0):
    """Trims silence at the start and brings every effect to the same loudness (its RMS
    level, not its peak: a click and a long cry then sound equally loud), never above
    the peak limit."""
    trimmed = out[:-4] + '_trim.wav'
    faded = out[:-4] + '_fade.wav'
    _sox(src, '-r', RATE, '-c', 1, '-b', 16, trimmed, 'silence', 1, 0.002, '0.3%')
    _sox(trimmed, faded, 'fade', 't', 0.005, '-0', fade_out, 'pad', 0, pad_end)
    rms, pk = _stats(faded)
    gain = min(loudness - rms, peak - pk)
    _sox(faded, out, 'gain', '%.2f' % gain)


def _encode(wav, out, bitrate=64):
    ext = os.path.splitext(out)[1].lower()
    if ext == '.mp3':
        subprocess.run(['lame', '--silent', '--noreplaygain', '-m', 'm', '-b', str(bitrate),
                        '--resample', '22.05', wav, out],
                       check=True)
    elif ext == '.wav':
        _sox(wav, '-b', 16, '-e', 'signed-integer', out)
    elif ext in ('.aiff', '.aif'):
        _sox(wav, '-b', 16, out)
    else:
        raise ValueError(out)


class Studio:
    def __init__(self, work):
        self.work = work
        self.n = 0

    def tmp(self, tag='t'):
        self.n += 1
        return os.path.join(self.work, '%s_%03d.wav' % (re.sub(r'\W', '_', tag), self.n))

    # --- building blocks ------------------------------------------------------------------
    def tone(self, seconds, shape, freq, *effects):
        p = self.tmp('tone')
        _synth(p, seconds, shape, freq, *effects)
        return p

    def noise(self, seconds, colour='pinknoise', *effects):
        p = self.tmp('noise')
        _synth(p, seconds, colour, *effects)
        return p

    def silence(self, seconds):
        p = self.tmp('sil')
        _synth(p, seconds, 'sine', 0, 'vol', 0)
        return p

    def speak(self, text, voice='en-us+f3', speed=130, pitch=60, room=True):
        """Spoken words, kept clear: no echo that blurs the consonants, a little presence
        where the consonants are, the lowest rumble removed."""
        raw = self.tmp('speak')
        subprocess.run(['espeak-ng', '-v', voice, '-s', str(speed), '-p', str(pitch), '-a', '150',
                        '-g', '2', '-w', raw, text], check=True)
        p = self.tmp('speak22')
        _sox(raw, '-r', RATE, p, 'highpass', 120, 'equalizer', 250, '1q', -2,
             'equalizer', 3200, '1q', 4, 'lowpass', 8000)
        return p

    def seq(self, parts):
        p = self.tmp('seq')
        _concat(p, parts)
        return p

    def mix(self, parts):
        p = self.tmp('mix')
        _mix(p, parts)
        return p

    def fx(self, src, *effects):
        p = self.tmp('fx')
        _sox(src, p, *effects)
        return p

    # --- effects --------------------------------------------------------------------------
    def blip(self, f0, f1, seconds=0.12, shape='sine'):
        return self.tone(seconds, shape, '%d-%d' % (f0, f1), 'fade', 'q', 0.005, seconds, 0.06)

    def chime(self, notes, step=0.09, length=0.5, shape='sine'):
        parts = []
        for i, f in enumerate(notes):
            t = self.tone(length, shape, f, 'fade', 'l', 0.004, length, length * 0.95,
                          'pad', i * step, 0)
            parts.append(t)
        return self.mix(parts) if len(parts) > 1 else parts[0]

    def pop(self, f0=300, f1=900, seconds=0.09):
        return self.tone(seconds, 'sine', '%d-%d' % (f0, f1), 'fade', 'q', 0.002, seconds, 0.05)

    def whoosh(self, seconds=0.45, lo=300, hi=2500):
        return self.noise(seconds, 'pinknoise', 'sinc', '%d-%d' % (lo, hi), 'fade', 'h',
                          seconds * 0.45, seconds, seconds * 0.5)

    # --- the baby's voice ---------------------------------------------------------------
    # A baby's voice is a high, breathy voice (about 400 to 550 Hz) through a small vocal
    # tract, whose resonances for an open "aa" lie near 1100, 2600 and 4200 Hz. The source
    # is a soft pulse wave with a little pitch wobble; the resonances are peaking filters.
    def voice(self, seconds, f0, contour, breath=0.25, vowel=(1100, 2600, 4200)):
        """contour: (time fraction, cents) points of the pitch, from the start."""
        src = self.tone(seconds, 'sawtooth', f0, 'lowpass', 3500)
        bends, t_prev, c_prev = [], 0.0, 0
        for t, cents in contour:
            d = (t - t_prev) * seconds
            if d > 0:
                bends.append('%.3f,%d,%.3f' % (t_prev * seconds if not bends else 0, cents - c_prev,
                                               d))
            t_prev, c_prev = t, cents
        shaped = self.fx(src, 'bend', *bends) if bends else src
        # a wobbly, strained pitch: an unsteady vibrato of about 6 per second
        wobble = ['0,%d,%.3f' % ((45 if k % 2 else -45) * (1 if k else 0.5), 1 / 12)
                  for k in range(int(seconds * 12) - 1)]
        if wobble:
            shaped = self.fx(shaped, 'bend', *wobble)
        f1, f2, f3 = vowel
        sung = self.fx(shaped, 'highpass', 250, 'equalizer', f1, '1.3q', 14,
                       'equalizer', f2, '2q', 10, 'equalizer', f3, '3q', 5, 'lowpass', 5000,
                       'tremolo', 5.5, 12, 'tremolo', 31, 8)
        air = self.noise(seconds, 'pinknoise', 'sinc', '1200-6000', 'vol', breath)
        return self.mix([sung, air])

    def cry(self, seconds=1.4, base=460):
        """One bout of crying: "wa-aah" rising and falling, a short sobbing breath in,
        and a second, shorter "waah" that trails off. Soft at the edges, never shrill."""
        a_len, b_len = seconds * 0.55, seconds * 0.35
        a = self.fx(self.voice(a_len, base, [(0.12, 450), (0.4, 650), (0.75, 450), (1.0, -200)]),
                    'fade', 'q', 0.07, a_len, 0.2)
        sob = self.fx(self.noise(0.22, 'pinknoise', 'sinc', '800-3500', 'vol', 0.35),
                      'fade', 'q', 0.06, 0.22, 0.08, 'tremolo', 18, 60)
        b = self.fx(self.voice(b_len, base * 1.05, [(0.2, 500), (0.5, 550), (1.0, -350)]),
                    'fade', 'q', 0.05, b_len, 0.25)
        return self.seq([a, self.silence(0.05), sob, self.silence(0.04), b])

    def laugh(self, n=5, base=520):
        """A giggle: short bright "ha" syllables, each starting with a breath and falling
        in pitch, the run stepping down and getting softer, then a little squeal."""
        parts = []
        for i in range(n):
            d = 0.12 - i * 0.006
            ha = self.voice(d, base * (1.0 - i * 0.035), [(0.3, 120), (1.0, -200)],
                            breath=0.45, vowel=(1000, 2300, 3900))
            parts.append(self.fx(ha, 'fade', 'q', 0.012, d, 0.06, 'vol', 1.0 - i * 0.09))
            parts.append(self.silence(0.075))
        squeal = self.voice(0.22, base * 1.25, [(0.4, 300), (1.0, 100)], breath=0.3,
                            vowel=(1200, 2800, 4300))
        parts.append(self.fx(squeal, 'fade', 'q', 0.03, 0.22, 0.12, 'vol', 0.7))
        return self.seq(parts)

    def gulp(self):
        return self.tone(0.16, 'sine', '420-140', 'fade', 'q', 0.005, 0.16, 0.08,
                         'overdrive', 4)

    def knock(self, f=900, seconds=0.08):
        return self.tone(seconds, 'sine', f, 'fade', 'p', 0.001, seconds, seconds * 0.9,
                         'overdrive', 6)

    def water(self, seconds, lo=400, hi=3000):
        return self.noise(seconds, 'pinknoise', 'sinc', '%d-%d' % (lo, hi), 'tremolo', 9, 35,
                          'fade', 'q', 0.08, seconds, 0.25)

    def melody(self, notes, beat=0.42, shape='sine', tail=1.2):
        """notes: list of (frequency or 0 for rest, beats). A music-box timbre."""
        parts = []
        for f, beats in notes:
            d = beat * beats
            if f == 0:
                parts.append(self.silence(d))
                continue
            body = self.tone(d, shape, f, 'fade', 'l', 0.005, d, d * 0.9)
            octave = self.tone(d, 'sine', f * 2, 'vol', 0.25, 'fade', 'l', 0.003, d, d * 0.9)
            parts.append(self.mix([body, octave]))
        return self.fx(self.seq(parts), 'reverb', 30, 50, 60, 'pad', 0, tail)


NOTE = {n: 261.63 * 2 ** (i / 12) for i, n in enumerate(
    ['C4', 'C#4', 'D4', 'D#4', 'E4', 'F4', 'F#4', 'G4', 'G#4', 'A4', 'A#4', 'B4'])}
NOTE.update({k[:-1] + '5': v * 2 for k, v in list(NOTE.items())})
NOTE.update({k[:-1] + '3': v / 2 for k, v in list(NOTE.items()) if k.endswith('4')})


def _twinkle(s):
    # The traditional melody (public domain), twice through the first verse.
    C, D, E, F, G, A = (NOTE[n] for n in ('C5', 'D5', 'E5', 'F5', 'G5', 'A5'))
    verse = [(C, 1), (C, 1), (G, 1), (G, 1), (A, 1), (A, 1), (G, 2),
             (F, 1), (F, 1), (E, 1), (E, 1), (D, 1), (D, 1), (C, 2),
             (G, 1), (G, 1), (F, 1), (F, 1), (E, 1), (E, 1), (D, 2),
             (G, 1), (G, 1), (F, 1), (F, 1), (E, 1), (E, 1), (D, 2),
             (C, 1), (C, 1), (G, 1), (G, 1), (A, 1), (A, 1), (G, 2),
             (F, 1), (F, 1), (E, 1), (E, 1), (D, 1), (D, 1), (C, 2)]
    tune = s.melody(verse + [(0, 1)] + verse, beat=0.5, shape='triangle', tail=0.8)
    bass_notes = []
    for f, b in verse + [(0, 1)] + verse:
        bass_notes.append((f / 4 if f else 0, b))
    bass = s.fx(s.melody(bass_notes, beat=0.5, shape='sine', tail=0.8), 'vol', 0.35)
    music = s.mix([tune, bass])
    cheer = s.mix([s.noise(2.2, 'pinknoise', 'sinc', '500-4000', 'tremolo', 13, 60,
                           'fade', 'q', 0.3, 2.2, 1.2, 'vol', 0.5),
                   s.fx(s.speak('Yay!', pitch=80, speed=120), 'pad', 0.2, 0, 'vol', 1.6)])
    return s.seq([music, cheer])


def _main_music(s):
    # A gentle loop in C: a music-box tune over soft chords, 16 beats at 0.5 s.
    n = NOTE
    tune = [(n['E5'], 1), (n['G5'], 1), (n['C5'], 2), (n['D5'], 1), (n['E5'], 1), (n['G4'], 2),
            (n['A4'], 1), (n['C5'], 1), (n['E5'], 1), (n['D5'], 1), (n['C5'], 2), (0, 2)]
    lead = s.melody(tune, beat=0.5, shape='triangle', tail=0.0)
    chords = []
    for root in ('C4', 'G3', 'A3', 'F3'):
        f = n[root]
        chords.append(s.mix([s.tone(2.0, 'sine', f, 'vol', 0.3, 'fade', 'q', 0.2, 2.0, 0.4),
                             s.tone(2.0, 'sine', f * 1.5, 'vol', 0.2, 'fade', 'q', 0.2, 2.0,
                                    0.4)]))
    pad = s.seq(chords)
    return s.fx(s.mix([lead, pad]), 'trim', 0, 8.0)


def recipes(s):
    """file name -> function returning a finished wav path (before normalising)."""
    r = {}
    for name, text in PRAISE.items():
        r[name] = (lambda t=text: s.speak(t))
    r['10 - tools selcet.mp3'] = lambda: s.blip(500, 1100, 0.12)
    r['tools_selcet.mp3'] = lambda: s.blip(650, 1300, 0.1, 'triangle')
    r['Select_Item.mp3'] = lambda: s.chime([880, 1320], step=0.06, length=0.25)
    r['PlayButton.mp3'] = lambda: s.seq([s.pop(250, 700, 0.06), s.blip(900, 900, 0.08)])
    r['next.mp3'] = lambda: s.seq([s.whoosh(0.18, 800, 4000), s.pop(400, 1200, 0.08)])
    r['PopUpOpen.mp3'] = lambda: s.pop(250, 1000, 0.12)
    r['pop_up_open.mp3'] = lambda: s.pop(300, 1100, 0.1)
    r['pop_up_close.mp3'] = lambda: s.pop(1000, 300, 0.1)
    r['pop.aiff'] = lambda: s.pop(200, 700, 0.07)
    r['JumpSound_1.mp3'] = lambda: s.tone(0.32, 'sine', '220-660', 'tremolo', 16, 30, 'fade',
                                          'q', 0.005, 0.32, 0.12)
    r['tool_fly_back.mp3'] = lambda: s.whoosh(0.4)
    r['completion.mp3'] = lambda: s.chime([NOTE['C5'], NOTE['E5'], NOTE['G5'], NOTE['C5'] * 2],
                                          step=0.1, length=0.7, shape='triangle')
    r['allstar.mp3'] = lambda: s.mix([
        s.chime([NOTE['G5'], NOTE['C5'] * 2, NOTE['E5'] * 2, NOTE['G5'] * 2], step=0.07,
                length=0.6),
        s.noise(0.9, 'whitenoise', 'sinc', '6000-9000', 'tremolo', 20, 80, 'fade', 'q', 0.05,
                0.9, 0.5, 'vol', 0.15)])
    r['eat 2.mp3'] = lambda: s.seq([
        s.noise(0.07, 'brownnoise', 'sinc', '200-2500', 'fade', 'q', 0.005, 0.07, 0.04),
        s.silence(0.07),
        s.noise(0.07, 'brownnoise', 'sinc', '200-2500', 'fade', 'q', 0.005, 0.07, 0.04),
        s.silence(0.07),
        s.noise(0.06, 'brownnoise', 'sinc', '200-2500', 'fade', 'q', 0.005, 0.06, 0.04)])
    r['drinkGlass.mp3'] = lambda: s.seq([s.gulp(), s.silence(0.05)])
    r['bay_milk_drink.mp3'] = lambda: s.seq([s.gulp(), s.silence(0.08), s.gulp()])
    r['drink_syrup.mp3'] = lambda: s.seq([s.gulp(), s.silence(0.1),
                                          s.tone(0.25, 'sine', '600-900', 'fade', 'q', 0.01,
                                                 0.25, 0.1)])
    r['add_water.mp3'] = lambda: s.water(1.4)
    r['syrup_Flow.mp3'] = lambda: s.water(0.9, 300, 1400)
    r['shower_new.mp3'] = lambda: s.noise(1.9, 'pinknoise', 'sinc', '1500-7000', 'tremolo', 5,
                                          12, 'fade', 'q', 0.15, 1.9, 0.3)
    r['shower_new_1.mp3'] = lambda: s.water(1.8, 300, 2500)
    r['powder.mp3'] = lambda: s.noise(0.35, 'pinknoise', 'sinc', '300-2500', 'fade', 'q', 0.02,
                                      0.35, 0.25)
    r['heartbeatsound.mp3'] = lambda: s.seq([
        s.tone(0.12, 'sine', '90-55', 'fade', 'q', 0.005, 0.12, 0.08), s.silence(0.1),
        s.tone(0.1, 'sine', '80-50', 'fade', 'q', 0.005, 0.1, 0.07), s.silence(0.2)])
    r['Hammering_Soung.mp3'] = lambda: s.knock(1100, 0.07)
    r['temperature measure.mp3'] = lambda: s.tone(0.09, 'square', 1500, 'lowpass', 4000,
                                                  'fade', 'q', 0.003, 0.09, 0.02)
    r['thermomiter.mp3'] = lambda: s.seq([
        s.tone(0.08, 'square', 2100, 'lowpass', 5000, 'fade', 'q', 0.003, 0.08, 0.02),
        s.silence(0.06),
        s.tone(0.08, 'square', 2100, 'lowpass', 5000, 'fade', 'q', 0.003, 0.08, 0.02)])
    r['ultrasound sound.mp3'] = lambda: s.tone(0.25, 'sine', 1000, 'fade', 'q', 0.01, 0.25,
                                               0.15)
    r['blood_pressure_pumping.mp3'] = lambda: s.noise(0.3, 'pinknoise', 'sinc', '150-1500',
                                                      'fade', 'q', 0.02, 0.3, 0.18)
    r['fridge_Door.mp3'] = lambda: s.seq([
        s.knock(160, 0.14), s.noise(0.05, 'whitenoise', 'sinc', '2000-6000', 'fade', 'q',
                                    0.002, 0.05, 0.04)])
    r['OvenSound.mp3'] = lambda: s.seq([
        s.tone(1.2, 'sine', 120, 'tremolo', 40, 20, 'vol', 0.6, 'fade', 'q', 0.1, 1.2, 0.3),
        s.chime([NOTE['A5'] * 2], length=0.6)])
    r['Freezerrunning.mp3'] = lambda: s.tone(5.0, 'sawtooth', 110, 'tremolo', 35, 30,
                                             'lowpass', 900, 'fade', 'q', 0.3, 5.0, 0.4)
    r['Mask.mp3'] = lambda: s.tone(0.7, 'triangle', '330-300', 'tremolo', 5, 50, 'lowpass',
                                   1200, 'fade', 'q', 0.08, 0.7, 0.3)
    r['ooch_04.mp3'] = lambda: s.speak('Ooh!', pitch=70, speed=110)
    r['BabyCry.mp3'] = lambda: s.seq([s.cry(1.3, 470), s.silence(0.15), s.cry(1.1, 500)])
    r['babyCry1.mp3'] = lambda: s.cry(1.3, 450)
    r['crying-10.mp3'] = lambda: s.cry(1.4, 430)
    r['crying-18.mp3'] = lambda: s.cry(1.5, 480)
    r['laughs-50.mp3'] = lambda: s.laugh(5, 540)
    r['babytalk2.mp3'] = lambda: s.speak('ga ga, goo!', voice='en+f4', pitch=95, speed=140)
    # a pleased coo, "ooh-aah", in the same baby voice
    r['babycleaning.mp3'] = lambda: s.seq([
        s.fx(s.voice(0.34, 420, [(0.5, 350), (1.0, 250)], breath=0.3,
                     vowel=(600, 1300, 3500)), 'fade', 'q', 0.06, 0.34, 0.1),
        s.fx(s.voice(0.42, 470, [(0.3, 150), (1.0, -300)], breath=0.3),
             'fade', 'q', 0.04, 0.42, 0.22)])
    r['Toy_1.wav'] = lambda: s.seq([s.tone(0.14, 'square', '900-1400', 'lowpass', 3000,
                                           'fade', 'q', 0.005, 0.14, 0.05), s.silence(0.05),
                                    s.tone(0.14, 'square', '1400-900', 'lowpass', 3000,
                                           'fade', 'q', 0.005, 0.14, 0.05)])
    r['Toy_2.wav'] = lambda: s.tone(0.45, 'sine', '180-520', 'tremolo', 12, 40, 'fade', 'q',
                                    0.005, 0.45, 0.2)
    r['Toy_3.mp3'] = lambda: s.seq([s.whoosh(0.35, 800, 5000), s.pop(200, 500, 0.12)])
    r['Toy_4.mp3'] = lambda: s.mix([s.tone(0.6, 'sawtooth', 233, 'lowpass', 1200, 'fade', 'q',
                                           0.03, 0.6, 0.15),
                                    s.tone(0.6, 'sawtooth', 294, 'lowpass', 1200, 'fade', 'q',
                                           0.03, 0.6, 0.15)])
    r['MainSound.mp3'] = lambda: _main_music(s)
    r['Twinkle Twinkle Full Mix w cheer.mp3'] = lambda: _twinkle(s)
    return r


BABY_VOICE = {'BabyCry.mp3', 'babyCry1.mp3', 'crying-10.mp3', 'crying-18.mp3', 'laughs-50.mp3',
              'babycleaning.mp3'}


def write_all(out, only=None):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
        os.path.abspath(__file__)))))
    work_root = os.path.join(root, 'tools', '.work')
    os.makedirs(work_root, exist_ok=True)
    work = tempfile.mkdtemp(dir=work_root)
    try:
        s = Studio(work)
        for name, make in recipes(s).items():
            if only and not only.search(name):
                continue
            raw = make()
            fin = s.tmp('final')
            music = name in ('MainSound.mp3', 'Twinkle Twinkle Full Mix w cheer.mp3')
            # the baby's crying and laughing stay a little below the other effects, so a
            # cry that repeats every 2 s is never startling
            baby = name in BABY_VOICE
            _finish(raw, fin, loudness=-22.0 if music else (-24.0 if baby else -20.0),
                    fade_out=0.3 if music else 0.02)
            _encode(fin, os.path.join(out, name))
    finally:
        shutil.rmtree(work)
