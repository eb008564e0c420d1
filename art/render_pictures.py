"""Renders the catalogue into assets/, or only the pictures that match the given patterns."""

import io
import subprocess
from concurrent.futures import ThreadPoolExecutor

from PIL import Image

import pictures
from command_line import chosen_targets
from kit.catalogue import PICTURES
from kit.svg import document

SCALE = 3
# No channel moves by more than 1 in 255, which nobody sees, and the PNG files come out a quarter smaller.
CHANNEL_STEP = 3


def render(target, svg):
    command = ["rsvg-convert", "--zoom", str(SCALE)]
    png = subprocess.run(command, input=svg.encode(), stdout=subprocess.PIPE, check=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if target.suffix == ".jpg":
        image.convert("RGB").save(target, quality=90, subsampling=0)
    else:
        image = image.point(lambda level: round(level / CHANNEL_STEP) * CHANNEL_STEP)
        opaque = image.getchannel("A").getextrema()[0] == 255
        (image.convert("RGB") if opaque else image).save(target, optimize=True)


def main():
    targets = chosen_targets(__doc__, pictures, PICTURES)
    with ThreadPoolExecutor(4) as pool:
        jobs = []
        for target in targets:
            entry = PICTURES[target.name]
            jobs.append(pool.submit(render, target, document(entry.width, entry.height, entry.draw())))
        for job in jobs:
            job.result()


if __name__ == "__main__":
    main()
