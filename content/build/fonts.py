"""The fonts the game ships, taken from the system's font packages."""

import os
from pathlib import Path

from errors import ContentError

SYSTEM_FONTS = Path("/usr/share/fonts")
# Each entry names the files to look for, best first, and the package that holds them.
FONTS = [
    (["Comfortaa-Bold.ttf"], "fonts-comfortaa"),
    (["NotoSansArabic-Bold.ttf", "NotoSansArabic-Regular.ttf"], "fonts-noto-core"),
    (["wqy-microhei.ttc"], "fonts-wqy-microhei"),
]


def find(root=SYSTEM_FONTS):
    """The font files to copy, found anywhere below `root`."""
    found = {}
    for folder, _, files in os.walk(root):
        for name in files:
            found.setdefault(name, Path(folder) / name)
    paths = []
    for names, package in FONTS:
        path = next((found[name] for name in names if name in found), None)
        if path is None:
            raise ContentError(root, f"no {' or '.join(names)} below it: install the package {package}")
        paths.append(path)
    return paths
