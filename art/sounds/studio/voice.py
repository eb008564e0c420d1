"""Cartoon voices: the harmonics of a wavering pitch, and breath, through the moving resonances of a mouth."""

from typing import NamedTuple

import numpy as np

from .signals import at, curve, duration, fade, lowpass, mix, noise, phase, reshape, wander, wobble

# The first four formants of a grown speaker, in hertz.
MOUTH_SHAPES = {
    "a": (780, 1250, 2600, 3500),
    "e": (560, 1800, 2550, 3500),
    "i": (340, 2200, 2900, 3600),
    "o": (500, 880, 2500, 3400),
    "u": (340, 760, 2350, 3300),
    "r": (450, 1150, 1600, 3200),
    "m": (250, 900, 2200, 3200),
}
BANDWIDTHS = (80, 95, 140, 200)
HIGHEST_HARMONIC = 9000
ASPIRATION = 0.03  # seconds of "h" before a laughed syllable
ROUGHNESS_HERTZ = 31


class Voice(NamedTuple):
    pitch: float  # hertz
    smallness: float  # how far the formants lie above a grown speaker's
    breath: float
    rasp: float = 0


def mouth(voice, shapes, seconds):
    """The response, as `reshape` takes it, of a mouth moving through `shapes` over `seconds`."""
    tracks = zip(*(MOUTH_SHAPES[shape] for shape in shapes + shapes[-1]))
    formants = [voice.smallness * curve(seconds, *track) for track in tracks]

    def response(hertz, index):
        total = 1
        for formant, bandwidth in zip(formants, BANDWIDTHS):
            centre, width = formant[index], bandwidth * voice.smallness**2
            total = total * centre**2 / np.hypot(centre**2 - hertz**2, width * hertz)
        return total**0.7  # stands in for the higher formants, which brighten a real voice

    return response


def steady(signal):
    return signal / np.std(signal)


def utter(voice, shapes, seconds, *semitones):
    """A voiced sound that moves through mouth shapes, and through pitches counted from the voice's own."""
    waver = 0.25 * wobble(seconds, 6.5) + (0.15 + 0.6 * voice.rasp) * wander(seconds, 70)
    pitch = voice.pitch * 2 ** ((curve(seconds, *semitones) + waver) / 12)
    angle, response = phase(pitch), mouth(voice, shapes, seconds)
    harmonics = range(1, int(HIGHEST_HARMONIC / pitch.max()) + 1)
    tone = sum(response(n * pitch, slice(None)) * np.sin(n * angle) / n**0.8 for n in harmonics)
    # A rasping throat makes every other pulse weaker, and flutters.
    tone *= (1 + 0.7 * voice.rasp * np.sin(angle / 2)) * (1 + 0.7 * voice.rasp * wobble(seconds, ROUGHNESS_HERTZ))
    air = reshape(noise(seconds, 1000, 6000), response) * (1 + 0.6 * np.sin(angle))
    return fade(steady(tone) + voice.breath * steady(air), min(0.15 * seconds, 0.03), 0.55 * seconds)


def huff(voice, shape, seconds):
    air = reshape(noise(seconds, 900), mouth(voice, shape, seconds))
    return fade(steady(lowpass(air, 5000)), 0.3 * seconds, 0.6 * seconds)


def ha(voice, shapes, seconds, *semitones):
    """A laughed syllable: a puff of breath that turns into voice."""
    puff = 1.3 * voice.breath * huff(voice, shapes[0], 2.5 * ASPIRATION)
    return mix(puff, at(ASPIRATION, utter(voice, shapes, seconds, *semitones)))


def laugh(voice, shapes, pace, *semitones):
    """A run of syllables `pace` seconds apart, one for each pitch. Each arches and falls, and the breath runs out."""

    def syllable(number, pitch):
        strength = np.random.uniform(0.85, 1) * (1 - 0.4 * number / len(semitones))
        start = pace * (number + np.random.uniform(0, 0.08))
        return at(start, strength * ha(voice, shapes, 0.72 * pace, pitch - 1, pitch + 0.7, pitch - 0.5, pitch - 3))

    return mix(*(syllable(number, pitch) for number, pitch in enumerate(semitones)))


def phrase(*pieces):
    """One piece after another, each breathing into the end of the last."""
    whole = pieces[0]
    for piece in pieces[1:]:
        whole = mix(whole, at(duration(whole) - ASPIRATION / 2, piece))
    return whole
