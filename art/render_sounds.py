"""Renders the sounds into assets/, or only those that match the given patterns."""

import zlib
from concurrent.futures import ProcessPoolExecutor

import numpy as np

import sounds
from command_line import chosen_targets
from sounds.studio import formats, mastering
from sounds.studio.catalogue import SOUNDS


def render(target):
    entry = SOUNDS[target.name]
    # Seeded by its own name, a sound comes out the same whichever others are rendered.
    np.random.seed(zlib.crc32(target.name.encode()))
    master = mastering.master_loop if entry.loops else mastering.master_once
    formats.write(target, master(entry.make(), entry.seconds, entry.loudness), entry.loops)


def main():
    targets = chosen_targets(__doc__, sounds, SOUNDS)
    with ProcessPoolExecutor(4) as pool:
        list(pool.map(render, targets))


if __name__ == "__main__":
    main()
