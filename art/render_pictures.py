"""Renders the catalogue into assets/, or only the pictures that match the given patterns."""

import argparse
import importlib
import io
import pkgutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
from fnmatch import fnmatch
from pathlib import Path

from PIL import Image

import pictures
from kit.catalogue import PICTURES
from kit.svg import document

SCALE = 3


def render(target, svg):
    command = ["rsvg-convert", "--zoom", str(SCALE)]
    png = subprocess.run(command, input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if target.suffix == ".jpg":
        image.convert("RGB").save(target, quality=90, subsampling=0)
    else:
        opaque = image.getchannel("A").getextrema()[0] == 255
        (image.convert("RGB") if opaque else image).save(target)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("patterns", nargs="*", default=["*"])
    parser.add_argument("--into", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    options = parser.parse_args()

    for module in pkgutil.walk_packages(pictures.__path__, "pictures."):
        importlib.import_module(module.name)
    options.into.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(4) as pool:
        jobs = [
            pool.submit(render, options.into / name, document(entry.width, entry.height, entry.draw()))
            for name, entry in PICTURES.items()
            if any(fnmatch(name, pattern) for pattern in options.patterns)
        ]
        for job in jobs:
            job.result()


if __name__ == "__main__":
    main()
