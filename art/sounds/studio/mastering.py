"""Loudness, and the last steps that give a sound its length, its level and clean ends."""

import numpy as np
from scipy import ndimage
from scipy import signal as dsp

from .signals import at, fade, fit, gain, highpass, samples, unit

CEILING = gain(-2.5)  # leaves room for the overshoot of lossy coding
ONSET = gain(-40)
RUMBLE_HERTZ = 35
LEAD_IN = 0.008  # seconds of silence that keep a codec's pre-echo off the first sample
MOMENT = 0.2  # seconds over which the ear adds up a short sound

# The K-weighting of ITU-R BS.1770 at 44.1 kHz: a high shelf and a low cut.
K_WEIGHTING = [
    [1.53084123, -2.65098000, 1.16907908, 1, -1.66365511, 0.71259543],
    [1, -2, 1, 1, -1.98916967, 0.98919904],
]


def loudness(signal):
    """LUFS of the loudest moment, with a mono signal played on both speakers."""
    power = 2 * np.mean(dsp.sosfilt(K_WEIGHTING, np.atleast_2d(signal)) ** 2, axis=0)
    return -0.691 + 10 * np.log10(ndimage.uniform_filter1d(power, samples(MOMENT), mode="constant").max())


def level(signal, decibels):
    """Brings a signal to a given loudness, so that a mix can be balanced in figures."""
    return signal * gain(decibels - loudness(signal))


def heights(signal):
    return np.abs(np.atleast_2d(signal)).max(axis=0)


def limit(signal):
    """Ducks smoothly around the peaks that pass the ceiling."""
    width = samples(0.004) | 1
    allowed = CEILING / np.maximum(heights(signal), CEILING)
    held = ndimage.minimum_filter1d(allowed, width, mode="wrap")
    return signal * ndimage.uniform_filter1d(held, width, mode="wrap")


def master_once(signal, seconds, target):
    """Starts at the first audible sample and dies away by the end."""
    signal = highpass(signal, RUMBLE_HERTZ)
    onset = np.argmax(heights(unit(signal)) > ONSET)
    signal = fade(fit(signal[..., onset:], samples(seconds - LEAD_IN)), 0.001, min(seconds / 5, 0.5))
    return limit(level(at(LEAD_IN, signal), target))


def master_loop(signal, seconds, target):
    """Folds whatever rings on past the end back onto the start, so that there is no seam."""
    count = samples(seconds)
    signal = highpass(signal, RUMBLE_HERTZ)
    laps = [fit(signal[..., start:], count) for start in range(0, signal.shape[-1], count)]
    loop = sum(laps)
    # Starting a hair early, at a sample near zero, keeps the very first lap from clicking.
    early = 1 + np.argmin(heights(loop)[::-1][: samples(LEAD_IN)])
    return limit(level(np.roll(loop, early, axis=-1), target))
