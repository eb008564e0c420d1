"""The ship's band: plays notes on the General MIDI instruments of FluidSynth."""

import struct
import subprocess
import tempfile
from pathlib import Path
from typing import NamedTuple

import numpy as np

from .mastering import level
from .notation import notes
from .signals import RATE, pan

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS_PER_SECOND = 1000
RING_OUT = 2  # seconds
DRUM_CHANNEL = 9
NOTE_OFF, NOTE_ON, PROGRAM_CHANGE = 0x80, 0x90, 0xC0


class Instrument(NamedTuple):
    program: int
    position: float  # on the stage, from left (-1) to right (1)
    hold: float = 0.9  # the share of its length for which a note is held
    channel: int = 0


CELESTA = Instrument(8, -0.3, hold=2)
GLOCKENSPIEL = Instrument(9, 0.35, hold=2)
MARIMBA = Instrument(12, -0.15)
ACCORDION = Instrument(21, -0.2, hold=0.85)
HARMONICA = Instrument(22, 0.15)
GUITAR = Instrument(24, 0.45)
DOUBLE_BASS = Instrument(32, 0)
TREMOLO_STRINGS = Instrument(44, -0.3, hold=1)
PIZZICATO = Instrument(45, -0.45)
HARP = Instrument(46, 0.25, hold=4)
TIMPANI = Instrument(47, 0, hold=2)
TRUMPET = Instrument(56, -0.15, hold=0.85)
TROMBONE = Instrument(57, 0.2)
TUBA = Instrument(58, 0, hold=0.75)
HORN = Instrument(60, 0.3)
BRASS = Instrument(61, 0.2)
BASSOON = Instrument(70, 0.2)
CLARINET = Instrument(71, -0.2, hold=0.95)
FLUTE = Instrument(73, 0.25)
BANJO = Instrument(105, 0.5)
DRUMS = Instrument(0, -0.1, channel=DRUM_CHANNEL)

# The keys of DRUMS.
BASS_DRUM, SIDE_STICK, SNARE, CLAP, LOW_TOM, CYMBAL, TAMBOURINE = 36, 37, 38, 39, 45, 49, 54
HIGH_BLOCK, LOW_BLOCK = 76, 77


def play(instrument, line, step, decibels=0):
    """An instrument's line (notes, or their text) at its place on the stage; a step lasts `step` seconds."""
    return pan(level(solo(instrument, line, step), decibels), instrument.position)


def solo(instrument, line, step):
    """The same line in mono, at whatever level the instrument has."""
    with tempfile.TemporaryDirectory() as directory:
        score, take = Path(directory) / "score.mid", Path(directory) / "take.raw"
        score.write_bytes(midi_file(instrument, notes(line) if isinstance(line, str) else line, step))
        settings = ["--reverb=0", "--chorus=0", f"--sample-rate={RATE}", "-o", "synth.dynamic-sample-loading=1"]
        output = ["--audio-file-type=raw", "--audio-file-format=float", f"--fast-render={take}"]
        subprocess.run(["fluidsynth", "-niq", *settings, *output, SOUND_FONT, score], check=True)
        return np.fromfile(take, np.float32).reshape(-1, 2).mean(axis=1, dtype=float)


def midi_file(instrument, line, step):
    events = []
    for note in line:
        end = note.start + note.length * instrument.hold
        events.append((note.start * step, [NOTE_ON | instrument.channel, note.key, note.velocity]))
        events.append((end * step, [NOTE_OFF | instrument.channel, note.key, 0]))
    events.sort()
    end_of_track = (events[-1][0] + RING_OUT, [0xFF, 0x2F, 0])

    track, now = bytes([0, PROGRAM_CHANGE | instrument.channel, instrument.program]), 0
    for seconds, message in [*events, end_of_track]:
        tick = round(seconds * TICKS_PER_SECOND)
        track += variable_length(tick - now) + bytes(message)
        now = tick
    ticks_per_beat = TICKS_PER_SECOND // 2  # a file that names no tempo has two beats a second
    return struct.pack(">4sIHHH4sI", b"MThd", 6, 0, 1, ticks_per_beat, b"MTrk", len(track)) + track


def variable_length(number):
    septets = [number & 0x7F]
    while number := number >> 7:
        septets.insert(0, number & 0x7F | 0x80)
    return bytes(septets)
