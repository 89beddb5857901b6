#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/sounds/*.wav.

Standard library only, with fixed random seeds, so running it again gives the
same files byte for byte:   python3 tools/make_sounds.py [--out DIR]

Every sound starts and ends at silence through short fades (no clicks) and is
scaled so its loudest sample sits at -3 dBFS. The music is built on a circular
buffer: notes that ring past the end of the loop wrap onto its start, so the
file loops without a seam.
"""
import argparse
import math
import os
import random
import struct
import wave

EFFECT_RATE = 44100
MUSIC_RATE = 22050
PEAK_DBFS = -3.0
TAU = 2 * math.pi


# ---------- building blocks

def silence(seconds, rate):
    return [0.0] * int(round(seconds * rate))


def note_hz(name):
    """'A4' -> 440.0; sharps as 'G#4'."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def envelope(n, rate, attack, release, decay=None):
    """Attack and release ramps (raised cosine) around a flat or exponentially decaying body."""
    a, r = max(1, int(attack * rate)), max(1, int(release * rate))
    env = []
    for i in range(n):
        g = 1.0
        if decay:
            g = math.exp(-i / (decay * rate))
        if i < a:
            g *= 0.5 - 0.5 * math.cos(math.pi * i / a)
        if i >= n - r:
            g *= 0.5 - 0.5 * math.cos(math.pi * (n - 1 - i) / r)
        env.append(g)
    return env


def sine_tone(freq, seconds, rate, partials=((1, 1.0),), attack=0.005, release=0.02,
              decay=None, partial_decay=1.0, glide_to=None):
    """A tone made of harmonic partials; higher partials fade faster when partial_decay > 1."""
    n = int(seconds * rate)
    env = envelope(n, rate, attack, release)
    out = [0.0] * n
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / rate
        f = freq if glide_to is None else freq * (glide_to / freq) ** (i / n)
        s = 0.0
        for k, (mult, amp) in enumerate(partials):
            phase[k] += TAU * f * mult / rate
            g = amp
            if decay:
                g *= math.exp(-t / (decay / (partial_decay ** (mult - 1))))
            s += g * math.sin(phase[k])
        out[i] = s * env[i]
    return out


def pluck(freq, seconds, rate, rnd, brightness=0.0, loss=0.996, softness=3):
    """Karplus-Strong plucked string; the initial noise is smoothed `softness` times for a gentle attack."""
    period = max(2, int(round(rate / freq)))
    buf = [rnd.uniform(-1, 1) for _ in range(period)]
    for _ in range(softness):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    mean = sum(buf) / period
    buf = [b - mean for b in buf]
    n = int(seconds * rate)
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = loss * (brightness * cur + (1 - brightness) * 0.5 * (cur + nxt))
        out[i] = cur
        idx = (idx + 1) % period
    env = envelope(n, rate, 0.003, 0.08)
    return [s * e for s, e in zip(out, env)]


def noise(seconds, rate, rnd):
    return [rnd.uniform(-1, 1) for _ in range(int(seconds * rate))]


def lowpass(samples, cutoff, rate):
    a = 1 - math.exp(-TAU * cutoff / rate)
    y, out = 0.0, []
    for s in samples:
        y += a * (s - y)
        out.append(y)
    return out


def swept_bandpass(samples, rate, freq_at, q=1.2):
    """State-variable band-pass whose centre follows freq_at(fraction of the sound)."""
    low = band = 0.0
    out = []
    n = len(samples)
    for i, s in enumerate(samples):
        f = 2 * math.sin(math.pi * min(freq_at(i / n), rate / 6) / rate)
        high = s - low - band / q
        band += f * high
        low += f * band
        out.append(band)
    return out


def mix_into(buffer, samples, start, gain=1.0, wrap=False):
    n = len(buffer)
    for i, s in enumerate(samples):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buffer[j] += s * gain


def normalise(samples, peak_dbfs=PEAK_DBFS):
    peak = max(abs(s) for s in samples) or 1.0
    target = 10 ** (peak_dbfs / 20)
    return [s * target / peak for s in samples]


def write_wav(path, samples, rate):
    samples = normalise(samples)
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)
    peak = max(abs(s) for s in samples)
    print(f"{os.path.basename(path)}: {len(samples) / rate:.2f} s, {rate} Hz, peak {20 * math.log10(peak):.1f} dBFS")


# ---------- the effects

def btn_click(rate):
    """A soft wooden tock: two quickly damped partials and a breath of noise."""
    rnd = random.Random(1)
    body = sine_tone(1150, 0.06, rate, partials=((1, 1.0), (2.7, 0.35)), attack=0.001, release=0.01, decay=0.012)
    tick = lowpass(noise(0.06, rate, rnd), 3000, rate)
    tick = [s * e for s, e in zip(tick, envelope(len(tick), rate, 0.0005, 0.01, decay=0.003))]
    return [a + 0.5 * b for a, b in zip(body, tick)]


def play_tap(rate):
    """A rounded tap that drops in pitch."""
    rnd = random.Random(2)
    body = sine_tone(900, 0.08, rate, partials=((1, 1.0), (2, 0.25)), attack=0.002, release=0.015, decay=0.022, glide_to=520)
    tick = lowpass(noise(0.08, rate, rnd), 2500, rate)
    tick = [s * e for s, e in zip(tick, envelope(len(tick), rate, 0.0005, 0.01, decay=0.004))]
    return [a + 0.35 * b for a, b in zip(body, tick)]


def bell(freq, seconds, rate, decay=0.5):
    return sine_tone(freq, seconds, rate, partials=((1, 1.0), (2, 0.4), (3, 0.18), (4.2, 0.08)),
                     attack=0.004, release=0.06, decay=decay, partial_decay=1.8)


def stage_clear(rate):
    """A bright rising arpeggio in C major that settles on a shimmering chord."""
    out = silence(1.2, rate)
    notes = ["C5", "E5", "G5", "C6", "E6"]
    for k, name in enumerate(notes):
        start = int(k * 0.085 * rate)
        length = 1.2 - k * 0.085
        mix_into(out, bell(note_hz(name), length, rate, decay=0.35 + 0.05 * k), start, 0.55)
    for name in ("C6", "G6"):  # the closing shimmer
        mix_into(out, bell(note_hz(name), 0.78, rate, decay=0.3), int(0.42 * rate), 0.25)
    return [s * e for s, e in zip(out, envelope(len(out), rate, 0.001, 0.15))]


def stage_failure(rate):
    """A soft descending C minor line on a hollow, slightly wavering tone."""
    out = silence(1.0, rate)
    for k, (name, start, length) in enumerate((("G4", 0.0, 0.3), ("Eb4", 0.22, 0.3), ("D4", 0.44, 0.3), ("C4", 0.64, 0.36))):
        f = note_hz(name)
        n = int(length * rate)
        env = envelope(n, rate, 0.01, 0.12, decay=0.5)
        tone = []
        for i in range(n):
            t = i / rate
            vib = 1 + 0.004 * math.sin(TAU * 5.5 * t)
            ph = TAU * f * vib * t
            tone.append((math.sin(ph) + 0.3 * math.sin(3 * ph) + 0.12 * math.sin(5 * ph)) * env[i])
        mix_into(out, lowpass(tone, 2200, rate), int(start * rate), 0.6)
    return [s * e for s, e in zip(out, envelope(len(out), rate, 0.001, 0.1))]


def scene_switch(rate):
    """A soft whoosh: noise through a band-pass that sweeps up and back down."""
    rnd = random.Random(5)
    n = noise(0.4, rate, rnd)
    swept = swept_bandpass(n, rate, lambda x: 350 + 2400 * math.sin(math.pi * x) ** 2, q=1.6)
    env = [math.sin(math.pi * i / len(swept)) ** 2 for i in range(len(swept))]
    return lowpass(lowpass([s * e for s, e in zip(swept, env)], 3500, rate), 3500, rate)


def cancel(rate):
    """Two short falling notes on a triangle-like tone."""
    out = silence(0.2, rate)
    for name, start, length in (("E5", 0.0, 0.09), ("B4", 0.085, 0.115)):
        tone = sine_tone(note_hz(name), length, rate, partials=((1, 1.0), (3, -0.11), (5, 0.04)),
                         attack=0.003, release=0.03, decay=0.09)
        mix_into(out, tone, int(start * rate), 0.6)
    return out


# ---------- the music

BPM = 96
BEAT = 60.0 / BPM
CHORDS = [  # one per bar: (bass root, chord tones for the pad)
    ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("D2", ["D3", "F3", "A3"]), ("E2", ["E3", "G#3", "B3"]),
    ("A2", ["A3", "C4", "E4"]), ("C3", ["G3", "C4", "E4"]), ("D2", ["D3", "F3", "A3"]), ("E2", ["E3", "G#3", "B3"]),
]
MELODY = [  # (note or None for a rest, length in beats), four beats a bar
    ("E5", 1), ("A5", 0.5), ("C6", 0.5), ("B5", 1), ("A5", 1),
    ("F5", 1.5), ("E5", 0.5), ("C5", 1), ("A4", 1),
    ("D5", 1), ("F5", 0.5), ("A5", 0.5), ("G5", 1), ("F5", 1),
    ("E5", 1), ("G#5", 1), ("B5", 1.5), (None, 0.5),
    ("C6", 1), ("B5", 0.5), ("A5", 0.5), ("E5", 1), ("A5", 1),
    ("G5", 1.5), ("E5", 0.5), ("C5", 1), ("E5", 1),
    ("F5", 1), ("E5", 0.5), ("D5", 0.5), ("A4", 1), ("D5", 1),
    ("B4", 1), ("G#4", 1), ("E5", 1.5), (None, 0.5),
]


def fifth_above(name):
    return note_hz(name) * 1.5


def bgk_music(rate):
    """A calm A minor loop: plucked bass, a soft pad, a bell melody and a quiet clock tick."""
    rnd = random.Random(7)
    bars = len(CHORDS)
    loop = silence(bars * 4 * BEAT, rate)
    at = lambda beats: int(round(beats * BEAT * rate))
    assert sum(length for _, length in MELODY) == bars * 4, "the melody must fill the loop exactly"

    for bar, (root, pad) in enumerate(CHORDS):
        b0 = bar * 4
        r = note_hz(root)
        for beat, freq, gain in ((0, r, 0.9), (1.5, r * 1.5, 0.55), (2, r * 2, 0.6), (3.5, r * 1.5, 0.5)):
            mix_into(loop, lowpass(pluck(freq, 1.6, rate, rnd, loss=0.995, softness=6), 1400, rate), at(b0 + beat), gain, wrap=True)
        for tone in pad:
            f = note_hz(tone)
            n = at(4.6)
            env = envelope(n, rate, 0.8, 1.0)
            voice = [(math.sin(TAU * f * 1.0015 * i / rate) + math.sin(TAU * f * 0.9985 * i / rate)) * 0.5 * env[i]
                     for i in range(n)]
            mix_into(loop, voice, at(b0), 0.07, wrap=True)

    beat = 0.0
    for name, length in MELODY:
        if name:
            tone = bell(note_hz(name), max(1.2, length * BEAT + 0.8), rate, decay=0.45)
            mix_into(loop, lowpass(tone, 3500, rate), at(beat), 0.32, wrap=True)
        beat += length

    tick = lowpass(lowpass(noise(0.03, rate, rnd), 2500, rate), 2500, rate)
    tick = [s * e for s, e in zip(tick, envelope(len(tick), rate, 0.0005, 0.01, decay=0.004))]
    for b in range(bars * 4):
        mix_into(loop, tick, at(b), 0.05 if b % 2 == 0 else 0.03, wrap=True)
    return loop


SOUNDS = [
    ("btn_click", btn_click, EFFECT_RATE),
    ("play_tap", play_tap, EFFECT_RATE),
    ("stage_clear", stage_clear, EFFECT_RATE),
    ("stage_failure", stage_failure, EFFECT_RATE),
    ("scene_switch", scene_switch, EFFECT_RATE),
    ("cancel", cancel, EFFECT_RATE),
    ("bgk_music", bgk_music, MUSIC_RATE),
]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Synthesise the game's sounds.")
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make, rate in SOUNDS:
        write_wav(os.path.join(args.out, name + ".wav"), make(rate), rate)


if __name__ == "__main__":
    main()
