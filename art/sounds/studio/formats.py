"""Writes a signal as WAV, Ogg Vorbis or MP3, whichever its file name says."""

import subprocess
import tempfile
from pathlib import Path

import numpy as np
from scipy.io import wavfile

from .signals import RATE

LOOP_MARGIN = 2 * 1152  # samples: two MP3 frames

# Offsets in the LAME tag of an MP3's first frame.
TAG_TRIM = 21  # 12 bits of samples to drop at the start, 12 bits of samples to drop at the end
TAG_CHECKSUM = 34


def write(target, signal, loops):
    if target.suffix == ".wav":
        write_wav(target, signal)
    elif target.suffix == ".ogg":
        encode(signal, lambda source: ["oggenc", "--quiet", "--quality=6", "--serial=1", "-o", target, source])
    elif loops:
        write_mp3_loop(target, signal)
    else:
        write_mp3(target, signal)


def write_wav(target, signal):
    wavfile.write(target, RATE, np.round(signal.T * 32767).astype(np.int16))


def encode(signal, command_for):
    with tempfile.TemporaryDirectory() as directory:
        source = Path(directory) / "source.wav"
        write_wav(source, signal)
        subprocess.run(command_for(source), check=True)


def write_mp3(target, signal):
    encode(signal, lambda source: ["lame", "--quiet", "--noreplaygain", "-V", "2", source, target])


def write_mp3_loop(target, signal):
    """An encoder blurs both ends into the silence beyond them, which would tick at the seam. So it gets the loop with
    a margin of its own other end on each side, and the tag tells the decoder to drop the margins."""
    write_mp3(target, np.concatenate([signal[..., -LOOP_MARGIN:], signal, signal[..., :LOOP_MARGIN]], axis=-1))
    data = bytearray(target.read_bytes())
    tag = data.index(b"LAME")
    trim, checksum = tag + TAG_TRIM, tag + TAG_CHECKSUM
    delay, padding = divmod(int.from_bytes(data[trim : trim + 3], "big"), 1 << 12)
    data[trim : trim + 3] = ((delay + LOOP_MARGIN) << 12 | (padding + LOOP_MARGIN)).to_bytes(3, "big")
    data[checksum : checksum + 2] = crc16(data[:checksum]).to_bytes(2, "big")
    target.write_bytes(data)


def crc16(data):
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ (0xA001 if crc & 1 else 0)
    return crc
