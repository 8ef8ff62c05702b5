"""SVG pictures rendered at the atlas scale and packed into atlas pages."""

import json
import math
import re
import subprocess
import xml.etree.ElementTree as ElementTree

import files
from errors import ContentError

SVG_NAMESPACE = "{http://www.w3.org/2000/svg}"
DEFAULT_SCALE = 2
DEFAULT_PAGE = 2048
# Edge pixels repeated around every sprite, so that filtering never reads a neighbour.
PADDING = 2

_LENGTH = re.compile(r"\s*([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px)?\s*$")


def read_settings(path):
    """The atlas's scale and page size from its optional atlas.json."""
    settings = {"scale": DEFAULT_SCALE, "page": DEFAULT_PAGE}
    if path is None:
        return settings
    try:
        given = json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise ContentError(path, f"cannot read the atlas settings: {error}")
    if not isinstance(given, dict):
        raise ContentError(path, "the atlas settings must be an object")
    for key, value in given.items():
        if key not in settings:
            raise ContentError(path, f"unknown setting '{key}' (known: scale, page)")
        if isinstance(value, bool) or not isinstance(value, (int, float)) or value <= 0:
            raise ContentError(path, f"'{key}' must be a positive number")
        if key == "page" and (value != int(value) or value < 16):
            raise ContentError(path, "'page' must be a whole number of pixels, at least 16")
        settings[key] = int(value) if value == int(value) else value
    return settings


def _number(text):
    return int(text) if float(text).is_integer() else float(text)


def _numbers(path, name, text, count):
    try:
        values = [_number(part) for part in text.replace(",", " ").split()]
    except ValueError:
        values = []
    if len(values) != count:
        raise ContentError(path, f"{name}=\"{text}\" must be {count} numbers")
    return values


def _length(path, name, text):
    match = _LENGTH.match(text)
    if not match:
        raise ContentError(path, f"{name}=\"{text}\" must be a number of interface units")
    value = _number(match.group(1))
    if value <= 0:
        raise ContentError(path, f"{name} must be positive")
    return value


def read_svg(path):
    """The picture's size, pivot and nine-slice border, in units, from its root element."""
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError as error:
        line, column = error.position
        reason = error.msg.split(": line")[0]
        raise ContentError(path, f"malformed SVG: {reason} at line {line}, column {column + 1}")
    except OSError as error:
        raise ContentError(path, f"cannot read: {error.strerror}")
    if root.tag != SVG_NAMESPACE + "svg":
        raise ContentError(path, "the root element must be <svg> in the SVG namespace")
    view_box = root.get("viewBox")
    if view_box is not None:
        view_box = _numbers(path, "viewBox", view_box, 4)
    size = []
    for name, index in (("width", 2), ("height", 3)):
        text = root.get(name)
        if text is not None:
            size.append(_length(path, name, text))
        elif view_box is not None and view_box[index] > 0:
            size.append(view_box[index])
        else:
            raise ContentError(path, f"the root element needs a {name} (or a viewBox)")
    width, height = size
    pivot = [0.5, 0.5]
    if root.get("data-pivot") is not None:
        pivot = _numbers(path, "data-pivot", root.get("data-pivot"), 2)
    border = [0, 0, 0, 0]
    if root.get("data-slice") is not None:
        border = _numbers(path, "data-slice", root.get("data-slice"), 4)
        left, bottom, right, top = border
        if min(border) < 0 or left + right > width or bottom + top > height:
            raise ContentError(path, f"data-slice borders {border} do not fit in {width} x {height}")
    return {"size": [width, height], "pivot": pivot, "border": border}


def render(path, scale, out_path):
    """Renders one picture at `scale` pixels per unit into `out_path` (a numpy array) and returns its metadata."""
    import numpy as np

    import png

    meta = read_svg(path)
    width, height = meta["size"]
    pixels = [max(1, math.ceil(width * scale - 1e-6)), max(1, math.ceil(height * scale - 1e-6))]
    result = subprocess.run(
        ["rsvg-convert", "--format=png", f"--width={pixels[0]}", f"--height={pixels[1]}", str(path)],
        capture_output=True)
    if result.returncode != 0:
        reason = result.stderr.decode(errors="replace").strip() or f"rsvg-convert exited with {result.returncode}"
        raise ContentError(path, f"cannot render: {reason}")
    try:
        image = png.decode(result.stdout)
    except ValueError as error:
        raise ContentError(path, str(error))

    def save(temporary):
        with open(temporary, "wb") as file:
            np.save(file, image)

    files.put(out_path, save)
    return meta


class _Page:
    """Free space of one page, as maximal free rectangles."""

    def __init__(self, size):
        self.size = size
        self.free = [(0, 0, size, size)]

    def find(self, width, height):
        """The best short-side fit for a cell, as (leftover, x, y), or None."""
        best = None
        for x, y, w, h in self.free:
            if width <= w and height <= h:
                fit = (min(w - width, h - height), max(w - width, h - height), y, x)
                if best is None or fit < best[0]:
                    best = (fit, x, y)
        return best

    def place(self, x, y, width, height):
        split = []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + width <= fx or y >= fy + fh or y + height <= fy:
                split.append((fx, fy, fw, fh))
                continue
            if x > fx:
                split.append((fx, fy, x - fx, fh))
            if x + width < fx + fw:
                split.append((x + width, fy, fx + fw - x - width, fh))
            if y > fy:
                split.append((fx, fy, fw, y - fy))
            if y + height < fy + fh:
                split.append((fx, y + height, fw, fy + fh - y - height))
        # Drop every rectangle that another one contains.
        split = sorted(set(split), key=lambda r: -r[2] * r[3])
        self.free = []
        for rect in split:
            rx, ry, rw, rh = rect
            if not any(ox <= rx and oy <= ry and rx + rw <= ox + ow and ry + rh <= oy + oh
                       for ox, oy, ow, oh in self.free):
                self.free.append(rect)


def pack(cells, page_size):
    """Places (name, width, height) cells, tallest first, into as few pages as it can.

    Returns ({name: (page, x, y)}, page count, names of the cells larger than a page, which are left out).
    """
    order = sorted(cells, key=lambda cell: (-cell[2], -cell[1], cell[0]))
    pages = []
    places = {}
    too_large = []
    for name, width, height in order:
        if width > page_size or height > page_size:
            too_large.append(name)
            continue
        best = None
        for index, page in enumerate(pages):
            found = page.find(width, height)
            if found and (best is None or found[0] < best[1][0]):
                best = (index, found)
        if best is None:
            pages.append(_Page(page_size))
            best = (len(pages) - 1, pages[-1].find(width, height))
        index, (_, x, y) = best
        pages[index].place(x, y, width, height)
        places[name] = (index, x, y)
    return places, len(pages), too_large


def _fitting_power_of_two(extent, limit):
    size = 1
    while size < extent:
        size *= 2
    return min(size, limit)


def build_atlas(atlas, settings, sprites, out_dir):
    """Writes `<atlas>.json` and its pages into `out_dir`.

    `sprites` maps a name to (metadata, path of its rendered array). Returns (written file names, errors), where an error
    is (name, reason) for a sprite that could not be placed.
    """
    import numpy as np

    import png

    images = {name: np.load(rendered) for name, (_, rendered) in sprites.items()}
    page_size = settings["page"]
    cells = [(name, image.shape[1] + 2 * PADDING, image.shape[0] + 2 * PADDING) for name, image in images.items()]
    places, page_count, too_large = pack(cells, page_size)
    errors = [(name, f"is {images[name].shape[1]} x {images[name].shape[0]} pixels, which with its padding does not "
               f"fit on a {page_size} pixel page; lower the atlas scale or raise its page size") for name in too_large]

    extents = [[0, 0] for _ in range(page_count)]
    for name, (page, x, y) in places.items():
        height, width, _ = images[name].shape
        extents[page][0] = max(extents[page][0], x + width + 2 * PADDING)
        extents[page][1] = max(extents[page][1], y + height + 2 * PADDING)
    canvases = [np.zeros((_fitting_power_of_two(h, page_size), _fitting_power_of_two(w, page_size), 4), np.uint8)
                for w, h in extents]

    entries = {}
    for name in sorted(places):
        page, x, y = places[name]
        image = images[name]
        height, width, _ = image.shape
        canvases[page][y:y + height + 2 * PADDING, x:x + width + 2 * PADDING] = np.pad(
            image, ((PADDING, PADDING), (PADDING, PADDING), (0, 0)), mode="edge")
        meta = sprites[name][0]
        entries[name] = {"page": page, "rect": [x + PADDING, y + PADDING, width, height], "size": meta["size"],
                         "pivot": meta["pivot"], "border": meta["border"]}

    names = [f"{atlas}_{index}.png" for index in range(page_count)]
    for name, canvas in zip(names, canvases):
        files.write(out_dir / name, png.encode(canvas))
    # One sprite to a line, so that the file reads well and diffs well.
    lines = [f"  {json.dumps(name)}: {json.dumps(entries[name])}" for name in sorted(entries)]
    text = (f'{{"scale": {json.dumps(settings["scale"])}, "pages": {json.dumps(names)}, "sprites": {{'
            + ("\n" + ",\n".join(lines) + "\n" if lines else "") + "}}\n")
    files.write(out_dir / f"{atlas}.json", text.encode())
    return [f"{atlas}.json"] + names, errors
