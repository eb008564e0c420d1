"""Making, shaping and mixing signals: arrays with time along the last axis, mono (n) or stereo (2, n)."""

import numpy as np
from scipy import signal as dsp
from scipy.interpolate import PchipInterpolator

RATE = 44100


def samples(seconds):
    return round(seconds * RATE)


def duration(signal):
    return signal.shape[-1] / RATE


def clock(seconds):
    return np.arange(samples(seconds)) / RATE


def gain(decibels):
    return 10 ** (decibels / 20)


def curve(seconds, *values):
    """A smooth line through evenly spaced values."""
    return PchipInterpolator(np.linspace(0, seconds, len(values)), values)(clock(seconds))


def decay(seconds, attack=0.001):
    """The envelope of something struck: up within `attack`, then down by 60 dB at the end."""
    time = clock(seconds)
    return np.minimum(time / attack, 1) * gain(-60 * time / seconds)


def phase(frequencies):
    """The running angle of an oscillator, given its frequency at every sample."""
    return 2 * np.pi * np.cumsum(frequencies) / RATE


def wobble(seconds, hertz):
    return np.sin(2 * np.pi * hertz * clock(seconds))


def wander(seconds, hertz):
    """A random line between -1 and 1 that turns about `hertz` times a second."""
    return curve(seconds, *np.random.uniform(-1, 1, 2 + int(seconds * hertz)))


def unit(signal):
    return signal / np.abs(signal).max()


def lowpass(signal, hertz):
    return dsp.sosfilt(dsp.butter(2, hertz, "lowpass", fs=RATE, output="sos"), signal)


def highpass(signal, hertz):
    return dsp.sosfilt(dsp.butter(2, hertz, "highpass", fs=RATE, output="sos"), signal)


def noise(seconds, low=20, high=16000):
    return unit(lowpass(highpass(np.random.standard_normal(samples(seconds)), low), high))


def reshape(signal, response):
    """A filter that changes as it goes: `response(hertz, index)` is its gain at a frequency and a sample."""
    hertz, times, spectrum = dsp.stft(signal, RATE, nperseg=512, noverlap=384)
    index = np.minimum((times * RATE).astype(int), len(signal) - 1)
    shaped = spectrum * response(np.maximum(hertz, 1)[:, None], index)
    return dsp.istft(shaped, RATE, nperseg=512, noverlap=384)[1][: len(signal)]


def sweep(signal, centres, octaves=1):
    """Passes a band that moves through the frequencies `centres` over the length of the signal."""
    path = curve(duration(signal), *np.log2(centres))
    return unit(reshape(signal, lambda hertz, index: np.exp(-(((np.log2(hertz) - path[index]) / octaves) ** 2))))


def bend(signal, semitones):
    """Plays a signal back at a changing speed; `semitones` has a value for every sample."""
    return np.interp(np.cumsum(2 ** (semitones / 12)), np.arange(len(signal)), signal, right=0)


def pad(signal, before, after):
    return np.pad(signal, [(0, 0)] * (signal.ndim - 1) + [(before, after)])


def fit(signal, count):
    """Cuts a signal, or lengthens it with silence, to `count` samples."""
    return pad(signal, 0, max(0, count - signal.shape[-1]))[..., :count]


def at(seconds, signal):
    return pad(signal, samples(seconds), 0)


def fade(signal, rise, fall):
    time = clock(duration(signal))
    ramp = np.minimum(np.minimum(time / rise, time[::-1] / fall), 1)
    return signal * np.sin(ramp * np.pi / 2) ** 2


def mix(*signals):
    count = max(signal.shape[-1] for signal in signals)
    return sum(fit(signal, count) for signal in signals)


def pan(signal, position):
    """Places a mono signal between left (-1) and right (1) at the same power."""
    angle = (position + 1) * np.pi / 4
    return np.sqrt(2) * np.outer([np.cos(angle), np.sin(angle)], signal)


def reverb(signal, seconds, wet):
    """Adds a wooden room, whose highs die first. Each channel gets its own echoes."""

    def echoes(channel):
        room = at(0.012, mix(noise(seconds, 200, 2500) * decay(seconds), noise(seconds / 2, 2500) * decay(seconds / 2)))
        return dsp.fftconvolve(channel, room / np.linalg.norm(room))

    return mix(signal, wet * np.apply_along_axis(echoes, -1, signal))
