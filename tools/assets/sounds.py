"""The four short sounds, synthesised as 8-bit mono PCM. Each file's whole size is the size the program
expects, so the sample count is that size less the 44 bytes of RIFF headers."""

import math
import random

HEADER_BYTES = 44


def _to_u8(values):
    return [max(0, min(255, int(round(128 + 127 * v)))) for v in values]


def _count(file_bytes):
    return file_bytes - HEADER_BYTES


def blop(rate=11025, file_bytes=1058):
    """A water drop: a sine that falls quickly in pitch and dies away."""
    n = _count(file_bytes)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        freq = 900 * (1 - t) ** 2 + 180
        phase += 2 * math.pi * freq / rate
        env = min(1, i / 30) * (1 - t) ** 1.5
        out.append(0.9 * env * math.sin(phase))
    return rate, _to_u8(out)


def bubble(rate=8000, file_bytes=4590):
    """Bubbles rising: five quick upward chirps of different pitch."""
    n = _count(file_bytes)
    out = [0.0] * n
    rnd = random.Random(186)
    starts = [0, 850, 1600, 2500, 3300]
    for k, s in enumerate(starts):
        length = 700
        base = 300 + rnd.randint(0, 250)
        phase = 0.0
        for i in range(length):
            if s + i >= n:
                break
            t = i / length
            freq = base * (1 + 2.2 * t * t)
            phase += 2 * math.pi * freq / rate
            env = math.sin(math.pi * t) ** 1.2 * (0.95 - 0.1 * k)
            out[s + i] += 0.8 * env * math.sin(phase)
    return rate, _to_u8(out)


def photo(rate=22255, file_bytes=9264):
    """A camera shutter: a sharp click, the mechanism's whirr, a second click."""
    n = _count(file_bytes)
    rnd = random.Random(187)
    out = []
    low = 0.0
    for i in range(n):
        t = i / rate
        noise = rnd.uniform(-1, 1)
        low += (noise - low) * 0.35  # softens the noise into a mechanical rasp
        v = 0.0
        if t < 0.025:
            v += (1 - t / 0.025) * noise
        if 0.03 < t < 0.25:
            v += 0.25 * low * (1 + math.sin(2 * math.pi * 60 * t)) / 2
        if 0.26 < t < 0.3:
            v += 0.9 * (1 - (t - 0.26) / 0.04) * noise
        out.append(v)
    return rate, _to_u8(out)


def reverse(rate=8000, file_bytes=2270):
    """A tone played backwards: it swells from nothing and stops dead."""
    n = _count(file_bytes)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        freq = 260 + 520 * t
        phase += 2 * math.pi * freq / rate
        env = t ** 2.5 * (1 if i < n - 40 else (n - i) / 40)
        out.append(0.9 * env * (math.sin(phase) + 0.3 * math.sin(2 * phase)) / 1.3)
    return rate, _to_u8(out)


SOUNDS = {184: reverse, 185: blop, 186: bubble, 187: photo}
