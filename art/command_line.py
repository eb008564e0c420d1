"""The command line that both renderers share."""

import argparse
import importlib
import pkgutil
from fnmatch import fnmatch
from pathlib import Path

ASSETS = Path(__file__).resolve().parent.parent / "assets"


def chosen_targets(description, package, catalogue):
    """Imports all of `package`, which fills `catalogue`, and returns the paths of the files asked for."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("patterns", nargs="*", default=["*"])
    parser.add_argument("--into", type=Path, default=ASSETS)
    options = parser.parse_args()

    for module in pkgutil.walk_packages(package.__path__, f"{package.__name__}."):
        importlib.import_module(module.name)
    options.into.mkdir(parents=True, exist_ok=True)
    return [options.into / name for name in catalogue if any(fnmatch(name, pattern) for pattern in options.patterns)]
