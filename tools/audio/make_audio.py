#!/usr/bin/env python3
"""The game's sounds, synthesised from scratch: the main theme, the button click and the
screen sounds, written as OGG Vorbis under assets/Audio/ (sox encodes).

  Audio/MainTheme       a 16-bar loop in F major at 88 bpm (about 44 s), stereo: music-box
                        melody, electric-piano arpeggios, a soft pad, bass and light percussion
  Audio/ButtonClick     a short soft tick for buttons
  Audio/OpenUIButtonSE  a rising two-note chime for a screen opening
  Audio/CloseUISE       the falling answer for a screen closing

The theme loops without a seam: every note, and the reverb, is rendered into a circular
buffer exactly one loop long, so the tails of the last bar sound over the first one just as
they do when the track repeats. Only the standard library and sox are needed.
Usage: make_audio.py [--out DIR]
"""
import argparse
import array
import math
import os
import random
import subprocess
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SR = 44100
BPM = 88
BEAT = 60 / BPM
BARS = 16
TWO_PI = 2 * math.pi


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


class Loop:
    """A mono buffer of one loop's length; notes added past the end wrap to the start."""

    def __init__(self, seconds):
        self.n = int(round(seconds * SR))
        self.buf = array.array("d", bytes(8 * self.n))

    def add(self, start_s, samples, gain=1.0):
        n, buf = self.n, self.buf
        i = int(start_s * SR) % n
        for s in samples:
            buf[i] += s * gain
            i += 1
            if i == n:
                i = 0


def pluck(f, dur):
    """Electric-piano-like pluck: sine with a quickly fading second harmonic."""
    length = int((dur + 0.9) * SR)
    w, w2 = TWO_PI * f / SR, TWO_PI * 2 * f / SR
    out = []
    for i in range(length):
        t = i / SR
        env = min(1.0, t / 0.004) * math.exp(-t * 3.0)
        if t > dur:
            env *= math.exp(-(t - dur) * 6)
        out.append(env * (math.sin(w * i) + 0.35 * math.exp(-t * 8) * math.sin(w2 * i)))
    return out


def bell(f, dur):
    """Music-box tone: sine, a fading bright partial and a touch of FM shimmer."""
    length = int((dur + 1.4) * SR)
    w = TWO_PI * f / SR
    out = []
    for i in range(length):
        t = i / SR
        env = min(1.0, t / 0.003) * math.exp(-t * 2.0)
        mod = 0.6 * math.exp(-t * 6) * math.sin(w * 3.5 * i)
        out.append(env * (math.sin(w * i + mod) + 0.18 * math.exp(-t * 7) * math.sin(w * 4 * i)))
    return out


def pad(notes, dur):
    length = int((dur + 1.0) * SR)
    freqs = []
    for m in notes:
        for cents in (-4, 0, 4):
            freqs.append(TWO_PI * hz(m) * 2 ** (cents / 1200) / SR)
    phases = [random.random() * TWO_PI for _ in freqs]
    out = []
    norm = 1 / len(freqs)
    for i in range(length):
        t = i / SR
        env = min(1.0, t / 0.7)
        if t > dur:
            env *= max(0.0, 1 - (t - dur) / 1.0)
        s = 0.0
        for w, p in zip(freqs, phases):
            s += math.sin(w * i + p)
        out.append(env * s * norm)
    return out


def bass(f, dur):
    length = int((dur + 0.15) * SR)
    w = TWO_PI * f / SR
    out = []
    for i in range(length):
        t = i / SR
        env = min(1.0, t / 0.012) * (0.75 + 0.25 * math.exp(-t * 5))
        if t > dur:
            env *= max(0.0, 1 - (t - dur) / 0.15)
        out.append(env * (math.sin(w * i) + 0.2 * math.sin(2 * w * i)))
    return out


def kick():
    out, ph = [], 0.0
    for i in range(int(0.35 * SR)):
        t = i / SR
        f = 45 + 85 * math.exp(-t * 30)
        ph += TWO_PI * f / SR
        out.append(math.exp(-t * 11) * math.sin(ph))
    return out


def shaker(rng):
    out, prev = [], 0.0
    for i in range(int(0.09 * SR)):
        t = i / SR
        n = rng.uniform(-1, 1)
        hp = n - prev  # first difference: keeps the hiss bright and light
        prev = n
        out.append(hp * min(1.0, t / 0.006) * math.exp(-t * 45))
    return out


# Chords per bar (pad voicing), bass roots, and the melody as (beat, beats, midi).
CHORDS = {
    "F": [53, 57, 60, 64], "Am": [55, 57, 60, 64], "Bb": [53, 57, 58, 62], "C": [55, 60, 62, 64],
    "Dm": [53, 57, 60, 62], "Gm": [53, 55, 58, 62],
}
ROOTS = {"F": 41, "Am": 45, "Bb": 46, "C": 48, "Dm": 50, "Gm": 43}
PROGRESSION = ["F", "Am", "Bb", "C", "F", "Am", "Bb", "C", "Dm", "Bb", "Gm", "C", "F", "Am", "Bb", "C"]
MELODY = [
    [(0, 1, 69), (1, 1, 72), (2, 1.5, 77), (3.5, 0.5, 76)],
    [(0, 1, 76), (1, 1, 72), (2, 2, 69)],
    [(0, 1, 70), (1, 1, 74), (2, 1, 77), (3, 1, 74)],
    [(0, 1.5, 72), (1.5, 0.5, 70), (2, 2, 67)],
    [(0, 1, 69), (1, 1, 72), (2, 1.5, 77), (3.5, 0.5, 79)],
    [(0, 1, 76), (1, 0.5, 74), (1.5, 0.5, 72), (2, 2, 76)],
    [(0, 1, 74), (1, 1, 72), (2, 1, 70), (3, 1, 69)],
    [(0, 3, 67), (3, 1, 72)],
    [(0, 1.5, 74), (1.5, 0.5, 72), (2, 1, 69), (3, 1, 74)],
    [(0, 1.5, 77), (1.5, 0.5, 74), (2, 2, 70)],
    [(0, 1, 70), (1, 1, 74), (2, 1, 72), (3, 1, 70)],
    [(0, 2, 72), (2, 1, 76), (3, 1, 79)],
    [(0, 1, 81), (1, 1, 77), (2, 1.5, 72), (3.5, 0.5, 74)],
    [(0, 1, 76), (1, 1, 72), (2, 2, 69)],
    [(0, 1, 70), (1, 1, 74), (2, 1, 72), (3, 1, 70)],
    [(0, 2, 67), (2, 2, 72)],
]
ARP = [0, 1, 2, 3, 2, 1, 0, 2]


def circular_reverb(buf, n, spread=0):
    """A small room: four feedback combs and an all-pass run twice round the loop so the
    tail that leaves the end arrives at the start."""
    wet = array.array("d", bytes(8 * n))
    for delay_s, fb in [(0.0297, 0.72), (0.0371, 0.70), (0.0411, 0.68), (0.0437, 0.66)]:
        d = int(delay_s * SR) + spread
        line = array.array("d", bytes(8 * n))
        for _ in range(2):
            for i in range(n):
                j = i - d
                line[i] = buf[i] + fb * line[j]  # j < 0 wraps to the loop's end
        for i in range(n):
            wet[i] += line[i] * 0.25
    d = int(0.005 * SR)
    out = array.array("d", bytes(8 * n))
    for _ in range(2):
        for i in range(n):
            x = wet[i]
            y = -0.5 * x + wet[i - d] + 0.5 * out[i - d]
            out[i] = y
    return out


def pan_gains(pan):
    """Equal-power gains (left, right) for a pan position from -1 (left) to 1 (right)."""
    a = (pan + 1) * math.pi / 4
    return math.cos(a), math.sin(a)


class Stereo:
    """A pair of loops; add() places a sound at a pan position."""

    def __init__(self, seconds):
        self.left, self.right = Loop(seconds), Loop(seconds)
        self.n = self.left.n

    def add(self, start_s, samples, gain=1.0, pan=0.0):
        gl, gr = pan_gains(pan)
        self.left.add(start_s, samples, gain * gl * 1.414)
        self.right.add(start_s, samples, gain * gr * 1.414)


def theme():
    """The main theme as (left, right) sample arrays of one loop."""
    random.seed(7)
    rng = random.Random(11)
    bar_s = 4 * BEAT
    loop = Stereo(BARS * bar_s)
    lead = Stereo(BARS * bar_s)  # goes through the reverb more
    for b, name in enumerate(PROGRESSION):
        t0 = b * bar_s
        chord = CHORDS[name]
        # each side its own pad voices (random phases), for a wide, soft bed
        loop.left.add(t0, pad(chord, bar_s - 0.15), 0.22)
        loop.right.add(t0, pad(chord, bar_s - 0.15), 0.22)
        root = hz(ROOTS[name])
        loop.add(t0, bass(root, 1.4 * BEAT), 0.18)
        loop.add(t0 + 1.5 * BEAT, bass(root, 0.45 * BEAT), 0.13)
        loop.add(t0 + 2 * BEAT, bass(root * 1.5, 1.4 * BEAT), 0.15)
        for step, idx in enumerate(ARP):
            note = chord[idx] + 12
            vel = 0.085 if step % 2 == 0 else 0.062
            lead.add(t0 + step * BEAT / 2, pluck(hz(note), BEAT / 2), vel, pan=-0.35 + 0.1 * (idx - 1.5))
        for beat, beats, midi in MELODY[b]:
            lead.add(t0 + beat * BEAT, bell(hz(midi), beats * BEAT), 0.19, pan=0.25)
        if b >= 4:
            for beat in (0, 2):
                loop.add(t0 + beat * BEAT, kick(), 0.15)
            for half in range(8):
                if half % 2 == 1 or b >= 8:
                    loop.add(t0 + half * BEAT / 2, shaker(rng), 0.05 if half % 2 else 0.025, pan=0.45)
    # the two sides get slightly different rooms, which widens the sound
    wet_l = circular_reverb(lead.left.buf, lead.n, spread=0)
    wet_r = circular_reverb(lead.right.buf, lead.n, spread=23)
    left = array.array("d", (loop.left.buf[i] + lead.left.buf[i] + 0.35 * wet_l[i] for i in range(loop.n)))
    right = array.array("d", (loop.right.buf[i] + lead.right.buf[i] + 0.35 * wet_r[i] for i in range(loop.n)))
    return left, right


def click():
    out = []
    for i in range(int(0.06 * SR)):
        t = i / SR
        f = 1500 - 500 * min(1.0, t / 0.02)
        out.append(math.exp(-t * 90) * math.sin(TWO_PI * f * t) + 0.3 * math.exp(-t * 300) * math.sin(TWO_PI * 3100 * t))
    return out


def chime(notes):
    total = int(0.5 * SR)
    out = [0.0] * total
    for k, m in enumerate(notes):
        start = int(k * 0.07 * SR)
        tone = bell(hz(m), 0.12)
        for i, s in enumerate(tone):
            if start + i < total:
                fade = max(0.0, 1 - (start + i) / total) ** 0.5
                out[start + i] += s * 0.6 * fade
    return out


def write_ogg(samples, path, peak=0.89, quality=4):
    """samples: one array (mono) or a (left, right) pair; normalised to the given peak."""
    channels = list(samples) if isinstance(samples, tuple) else [samples]
    top = max(1e-9, max(max(abs(s) for s in ch) for ch in channels))
    scale = peak / top
    if len(channels) == 2:
        inter = (v for pair in zip(*channels) for v in pair)
    else:
        inter = iter(channels[0])
    pcm = array.array("h", (int(max(-32767, min(32767, s * scale * 32767))) for s in inter))
    with tempfile.NamedTemporaryFile(suffix=".wav", delete=False) as tmp:
        wav_path = tmp.name
    with wave.open(wav_path, "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["sox", "-R", wav_path, "-C", str(quality), path], check=True)  # -R: same bytes every run
    os.remove(wav_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "Audio"))
    args = ap.parse_args()
    write_ogg(click(), os.path.join(args.out, "ButtonClick.ogg"), peak=0.6)
    write_ogg(chime([84, 91]), os.path.join(args.out, "OpenUIButtonSE.ogg"), peak=0.5)
    write_ogg(chime([91, 84]), os.path.join(args.out, "CloseUISE.ogg"), peak=0.5)
    write_ogg(theme(), os.path.join(args.out, "MainTheme.ogg"), peak=0.85, quality=4)


if __name__ == "__main__":
    main()
