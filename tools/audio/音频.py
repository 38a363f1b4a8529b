#!/usr/bin/env python3
"""Composes and synthesises the game's music and sounds.

    python3 tools/audio/音频.py [data folder]

Writes mono 16-bit WAV files at 22050 Hz under data/音频/: two loops, 家园 (title and colony) and 战斗 (battle), and the short
sounds of taps, card flips, rewards, attacks, the seven element skills, a win
and a loss. Everything comes from the notes below and a few simple voices
(additive sines, filtered noise, pitch sweeps); nothing is sampled.

The output is the same byte for byte on every run: noise comes from seeded
generators, one per file, and every level is computed in a fixed order. A
loop is rendered on a ring, so a note that rings past the end sounds at the
start and the file loops without a seam.
"""

import math
import pathlib
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


def midi(note):
    """The frequency of a MIDI note number (69 is A 440)."""
    return 440.0 * 2 ** ((note - 69) / 12)


# ---- voices: each returns the samples of one note, starting at its attack ----

def envelope(i, n, attack, release):
    """A linear attack over `attack` samples and release over the last `release`."""
    a = min(1.0, i / attack) if attack > 0 else 1.0
    r = min(1.0, (n - i) / release) if release > 0 else 1.0
    return a * r


def bell(freq, seconds, decay=0.35, bright=0.3):
    """A struck bar: the fundamental and a quicker fourth harmonic, dying away."""
    n = int(seconds * RATE)
    w1, w4 = TAU * freq / RATE, TAU * 4 * freq / RATE
    k1, k4 = math.exp(-1 / (decay * RATE)), math.exp(-3 / (decay * RATE))
    out, e1, e4 = [], 1.0, bright
    for i in range(n):
        out.append(envelope(i, n, 40, 200) * (e1 * math.sin(w1 * i) + e4 * math.sin(w4 * i)))
        e1 *= k1
        e4 *= k4
    return out


def flute(freq, seconds):
    """A soft held tone with a little second harmonic and a late vibrato."""
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        depth = 0.004 * min(1.0, max(0.0, (t - 0.15) / 0.2))
        phase += TAU * freq * (1 + depth * math.sin(TAU * 5.2 * t)) / RATE
        out.append(envelope(i, n, 600, 1800) * (math.sin(phase) + 0.18 * math.sin(2 * phase)))
    return out


def square(freq, seconds, decay=0.6):
    """A hollow lead: the odd harmonics a square wave has below 7 kHz."""
    n = int(seconds * RATE)
    harmonics = [h for h in (1, 3, 5, 7, 9) if h * freq < 7000]
    w = TAU * freq / RATE
    k = math.exp(-1 / (decay * RATE))
    out, e = [], 1.0
    for i in range(n):
        s = sum(math.sin(h * w * i) / h for h in harmonics)
        out.append(envelope(i, n, 80, 400) * (0.55 + 0.45 * e) * s)
        e *= k
    return out


def pluck_bass(freq, seconds, decay=0.25):
    """A round bass: a triangle's first harmonics with a plucked decay."""
    n = int(seconds * RATE)
    w = TAU * freq / RATE
    k = math.exp(-1 / (decay * RATE))
    out, e = [], 1.0
    for i in range(n):
        s = math.sin(w * i) + math.sin(3 * w * i) / 9 - math.sin(5 * w * i) / 25
        out.append(envelope(i, n, 60, 300) * e * s)
        e *= k
    return out


def sweep(f0, f1, seconds, decay, shape=math.sin):
    """A tone gliding from f0 to f1 (exponentially), dying with time constant `decay`."""
    n = int(seconds * RATE)
    out, phase, e = [], 0.0, 1.0
    k = math.exp(-1 / (decay * RATE))
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n)
        phase += TAU * f / RATE
        out.append(envelope(i, n, 20, 200) * e * shape(phase))
        e *= k
    return out


def noise(rng, seconds, decay, low=1.0, high=0.0, attack=20):
    """Decaying noise through a one-pole low-pass (`low`, 1 = open) and,
    when `high` > 0, with that much of its own low band taken away."""
    n = int(seconds * RATE)
    out, lp, rumble, e = [], 0.0, 0.0, 1.0
    k = math.exp(-1 / (decay * RATE))
    for i in range(n):
        lp += low * (rng.uniform(-1, 1) - lp)
        rumble += 0.1 * (lp - rumble)
        out.append(envelope(i, n, attack, 200) * e * (lp - high * rumble))
        e *= k
    return out


# ---- mixing -----------------------------------------------------------------

class Track:
    """A mono buffer that notes are added into; a loop wraps around its end."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * int(round(seconds * RATE))
        self.loop = loop

    def add(self, start_seconds, voice, gain=1.0):
        start = int(round(start_seconds * RATE))
        size = len(self.samples)
        for i, v in enumerate(voice):
            j = start + i
            if j >= size:
                if not self.loop:
                    break
                j %= size
            self.samples[j] += gain * v

    def pcm(self, peak=0.82):
        """16-bit samples, the loudest at `peak` of full scale; a sound that
        is not a loop fades over its last 10 ms, so a cut tail never clicks."""
        if not self.loop:
            fade = min(len(self.samples), RATE // 100)
            for i in range(fade):
                self.samples[-1 - i] *= i / fade
        top = max(1e-9, max(abs(v) for v in self.samples))
        scale = peak * 32767 / top
        return [max(-32767, min(32767, int(round(v * scale)))) for v in self.samples]


def write(folder, name, track):
    # The music sits under the sounds, so that a tap is heard over it.
    pcm = track.pcm(0.55 if track.loop else 0.82)
    with wave.open(str(folder / f"{name}.wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack(f"<{len(pcm)}h", *pcm))


# ---- the music --------------------------------------------------------------

# Notes as (beat, length in beats, MIDI note).
HOME_TUNE = [
    (0, 1, 76), (1, .5, 79), (1.5, .5, 76), (2, 1, 72), (3, .5, 74), (3.5, .5, 76),
    (4, 1, 72), (5, 1, 69), (6, 1.5, 76), (7.5, .5, 74),
    (8, .5, 72), (8.5, .5, 69), (9, .5, 72), (9.5, 1.5, 77), (11, .5, 76), (11.5, .5, 74),
    (12, 1.5, 74), (13.5, .5, 71), (14, 2, 67),
    (16, 1, 76), (17, .5, 79), (17.5, .5, 81), (18, 1, 79), (19, .5, 76), (19.5, .5, 79),
    (20, 1, 81), (21, .5, 79), (21.5, .5, 76), (22, 1.5, 72), (23.5, .5, 76),
    (24, 1, 77), (25, .5, 76), (25.5, .5, 74), (26, 1, 69), (27, 1, 74),
    (28, 1, 74), (29, .5, 71), (29.5, .5, 72), (30, 2, 74),
]
# One chord a bar: root, third, fifth (MIDI, around middle C).
HOME_CHORDS = [(60, 64, 67), (57, 60, 64), (53, 57, 60), (55, 59, 62),
               (60, 64, 67), (57, 60, 64), (50, 53, 57), (55, 59, 62)]


def home_loop():
    """Title and colony: an easy bounce in C major, 100 beats a minute, eight bars."""
    beat = 60 / 100
    track = Track(len(HOME_CHORDS) * 4 * beat, loop=True)
    rng = random.Random(1)
    for bar, (root, third, fifth) in enumerate(HOME_CHORDS):
        t0 = bar * 4 * beat
        track.add(t0, pluck_bass(midi(root - 24), 2 * beat, 0.4), 0.55)
        track.add(t0 + 2 * beat, pluck_bass(midi(root - 12), 2 * beat, 0.3), 0.4)
        for step, note in enumerate((root, fifth, third, fifth, root + 12, fifth, third, fifth)):
            track.add(t0 + step * beat / 2, bell(midi(note), 0.7, 0.25, 0.2), 0.16)
        for step in range(4):
            track.add(t0 + (step + 0.5) * beat, noise(rng, 0.08, 0.02, 0.9, 1.0), 0.05)
    for start, length, note in HOME_TUNE:
        track.add(start * beat, flute(midi(note), length * beat * 0.95), 0.3)
        track.add(start * beat, bell(midi(note + 12), 0.4, 0.15, 0.1), 0.05)
    return track


BATTLE_TUNE = [
    (0, .5, 69), (.5, .5, 72), (1, .5, 76), (1.5, 1, 81), (2.5, .5, 79), (3, 1, 76),
    (4, .5, 69), (4.5, .5, 72), (5, .5, 76), (5.5, .5, 74), (6, .5, 72), (6.5, .5, 71), (7, 1, 72),
    (8, 1, 77), (9, .5, 76), (9.5, .5, 72), (10, 1, 69), (11, 1, 72),
    (12, 1, 74), (13, .5, 71), (13.5, .5, 74), (14, 1.5, 79), (15.5, .5, 77),
    (16, .5, 76), (16.5, .5, 76), (17, 1, 81), (18, .5, 76), (18.5, .5, 72), (19, 1, 69),
    (20, .5, 72), (20.5, .5, 74), (21, .5, 76), (21.5, .5, 79), (22, 1.5, 81), (23.5, .5, 79),
    (24, .5, 77), (24.5, .5, 76), (25, .5, 77), (25.5, .5, 81), (26, 1, 84), (27, 1, 81),
    (28, 1.5, 80), (29.5, .5, 76), (30, 1, 71), (31, 1, 68),
    (32, 1, 74), (33, .5, 77), (33.5, .5, 81), (34, 1, 77), (35, .5, 76), (35.5, .5, 74),
    (36, 1, 72), (37, 1, 77), (38, 1, 81), (39, .5, 79), (39.5, .5, 77),
    (40, 1, 76), (41, 1, 80), (42, 1, 83), (43, 1, 80),
    (44, 2, 76), (46, .5, 74), (46.5, .5, 72), (47, 1, 71),
]
# The root of each bar's chord.
BATTLE_ROOTS = [45, 45, 41, 43, 45, 45, 41, 40, 38, 41, 40, 40]


def battle_loop():
    """The battle: a driving A minor at 140 beats a minute, twelve bars."""
    beat = 60 / 140
    track = Track(len(BATTLE_ROOTS) * 4 * beat, loop=True)
    rng = random.Random(2)
    for bar, root in enumerate(BATTLE_ROOTS):
        t0 = bar * 4 * beat
        for step in range(8):
            note = root - 12 if step % 2 == 0 else root
            track.add(t0 + step * beat / 2, pluck_bass(midi(note), beat / 2, 0.12), 0.42)
        for kick in (0, 2, 2.5) if bar % 2 else (0, 2):
            track.add(t0 + kick * beat, sweep(130, 45, 0.22, 0.09), 0.7)
        for snare in (1, 3):
            track.add(t0 + snare * beat, noise(rng, 0.18, 0.06, 0.6), 0.32)
            track.add(t0 + snare * beat, sweep(220, 170, 0.1, 0.04), 0.22)
        for step in range(8):
            track.add(t0 + step * beat / 2, noise(rng, 0.05, 0.012, 1.0, 1.0), 0.07 if step % 2 else 0.035)
    for start, length, note in BATTLE_TUNE:
        track.add(start * beat, square(midi(note), length * beat * 0.9, 0.3), 0.2)
    return track


# ---- the sounds -------------------------------------------------------------

def tap():
    """A soft jelly pop."""
    track = Track(0.09)
    track.add(0, sweep(620, 1250, 0.09, 0.03))
    return track


def card_flip():
    """A quick swish with a little knock as the card lands."""
    track = Track(0.28)
    track.add(0, noise(random.Random(3), 0.2, 0.07, 0.35, 0.5, attack=600), 0.8)
    track.add(0.17, sweep(520, 380, 0.1, 0.03), 0.5)
    return track


def reward():
    """Coins: a rising run of bells ending on a bright chord."""
    track = Track(0.9)
    for i, note in enumerate((84, 88, 91, 96)):
        track.add(i * 0.07, bell(midi(note), 0.6, 0.2, 0.4), 0.5)
    track.add(0.28, bell(midi(100), 0.6, 0.25, 0.3), 0.3)
    return track


def attack():
    """A slime bumping into another: a low squash and a slap."""
    track = Track(0.26)
    track.add(0, sweep(210, 70, 0.25, 0.08), 0.9)
    track.add(0, noise(random.Random(4), 0.08, 0.025, 0.5), 0.6)
    return track


def life():
    """A green bloom: a major chord swelling in."""
    track = Track(0.9)
    for i, note in enumerate((67, 71, 74, 79)):
        track.add(i * 0.08, flute(midi(note), 0.8 - i * 0.08), 0.35)
    return track


def ice():
    """Frost: high glassy bells, scattered and quick."""
    rng = random.Random(5)
    track = Track(0.7)
    for i in range(7):
        track.add(i * 0.06, bell(midi(rng.choice((91, 93, 96, 98, 100, 103))), 0.4, 0.12, 0.8), 0.3)
    track.add(0, noise(rng, 0.5, 0.2, 0.9, 1.0, attack=400), 0.1)
    return track


def fire():
    """A fireball: a roar rising as it leaves, with crackles."""
    rng = random.Random(6)
    track = Track(0.7)
    whoosh = noise(rng, 0.65, 0.35, 0.25, 0.0, attack=2500)
    track.add(0, whoosh, 0.9)
    track.add(0, sweep(90, 160, 0.6, 0.3, lambda p: math.sin(p) + 0.3 * math.sin(2 * p)), 0.4)
    for _ in range(6):
        track.add(rng.uniform(0.05, 0.55), noise(rng, 0.02, 0.006, 1.0, 1.0), 0.6)
    return track


def thunder():
    """Lightning: a hard crack, then a low rumble."""
    rng = random.Random(7)
    track = Track(0.7)
    track.add(0, noise(rng, 0.12, 0.03, 1.0, 0.5, attack=5), 1.0)
    track.add(0.04, noise(rng, 0.65, 0.25, 0.06, 0.0, attack=200), 1.6)
    return track


def light():
    """A shield of light: an open fifth shimmering with a tremolo."""
    track = Track(0.8)
    for note in (76, 83, 88):
        tone = flute(midi(note), 0.75)
        track.add(0, [v * (0.75 + 0.25 * math.sin(TAU * 9 * i / RATE)) for i, v in enumerate(tone)], 0.3)
    track.add(0, bell(midi(100), 0.5, 0.2, 0.3), 0.15)
    return track


def dark():
    """The black slime's jump: a tone sinking away with a wobble, then popping back."""
    track = Track(0.75)
    track.add(0, sweep(330, 90, 0.45, 0.3, lambda p: math.sin(p + 0.8 * math.sin(0.5 * p))), 0.7)
    track.add(0.45, sweep(120, 420, 0.25, 0.1), 0.5)
    return track


def heal():
    """Healing: a gentle arpeggio of soft bells."""
    track = Track(0.9)
    for i, note in enumerate((72, 76, 79, 84, 79)):
        track.add(i * 0.1, bell(midi(note), 0.5, 0.3, 0.15), 0.4)
    track.add(0, flute(midi(60), 0.85), 0.15)
    return track


def win():
    """Victory: a short fanfare up to a held major chord."""
    track = Track(1.7)
    for i, note in enumerate((72, 76, 79)):
        track.add(i * 0.13, square(midi(note), 0.14, 0.2), 0.3)
    for note in (72, 76, 79, 84):
        track.add(0.39, square(midi(note), 1.1, 0.5), 0.16)
    track.add(0.39, bell(midi(96), 1.0, 0.4, 0.3), 0.25)
    return track


def loss():
    """Defeat: three steps down and a last sagging note."""
    track = Track(1.8)
    for i, note in enumerate((67, 66, 65)):
        track.add(i * 0.32, flute(midi(note), 0.3), 0.4)
    track.add(0.96, sweep(midi(64), midi(62), 0.8, 0.6, lambda p: math.sin(p) + 0.25 * math.sin(2 * p)), 0.4)
    track.add(0, pluck_bass(midi(40), 1.6, 0.6), 0.3)
    return track


PIECES = {
    "家园": home_loop, "战斗": battle_loop,
    "点击": tap, "翻牌": card_flip, "奖励": reward, "攻击": attack,
    "生命": life, "寒冰": ice, "火焰": fire, "雷电": thunder, "光明": light, "黑暗": dark, "治愈": heal,
    "胜利": win, "失败": loss,
}


def main():
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "data"
    folder = data / "音频"
    folder.mkdir(parents=True, exist_ok=True)
    for name, piece in PIECES.items():
        write(folder, name, piece())


if __name__ == "__main__":
    main()
