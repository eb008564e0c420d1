"""Renders the sounds into assets/, or only those that match the given patterns."""

import argparse
import importlib
import pkgutil
import zlib
from concurrent.futures import ProcessPoolExecutor
from fnmatch import fnmatch
from pathlib import Path

import numpy as np

import sounds
from sounds.studio import formats, mastering
from sounds.studio.catalogue import SOUNDS


def render(target):
    entry = SOUNDS[target.name]
    # Seeded by its own name, a sound comes out the same whichever others are rendered.
    np.random.seed(zlib.crc32(target.name.encode()))
    master = mastering.master_loop if entry.loops else mastering.master_once
    formats.write(target, master(entry.make(), entry.seconds, entry.loudness), entry.loops)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("patterns", nargs="*", default=["*"])
    parser.add_argument("--into", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    options = parser.parse_args()

    for module in pkgutil.iter_modules(sounds.__path__, "sounds."):
        importlib.import_module(module.name)
    options.into.mkdir(parents=True, exist_ok=True)
    names = [name for name in SOUNDS if any(fnmatch(name, pattern) for pattern in options.patterns)]
    with ProcessPoolExecutor(4) as pool:
        list(pool.map(render, [options.into / name for name in names]))


if __name__ == "__main__":
    main()
