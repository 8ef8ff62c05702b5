"""The film's SVG art: files read once, their ids made unique, and frames written as one SVG document each."""

import re
from pathlib import Path

HERE = Path(__file__).resolve().parent
ART = HERE / "art"
WIDTH, HEIGHT = 720, 1280

_ROOT = re.compile(r"<svg\b[^>]*>(.*)</svg>", re.S)
_DEFS = re.compile(r"<defs>(.*?)</defs>", re.S)
_COMMENT = re.compile(r"<!--.*?-->", re.S)


def _prefixed(text, prefix):
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}-{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}-{m.group(1)})", text)
    return re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}-{m.group(1)}"', text)


class Art:
    """One art file: its definitions, and its drawing as a symbol. Ids become `<name>-<id>`, the drawing `<name>`."""

    def __init__(self, name):
        self.name = name
        path = ART / f"{name}.svg"
        text = _COMMENT.sub("", path.read_text(encoding="utf-8"))
        ids = re.findall(r'\bid="([^"]+)"', text)
        twice = sorted({i for i in ids if ids.count(i) > 1})
        if twice:
            raise ValueError(f"{path.name}: ids used twice: {', '.join(twice)}")
        body = _ROOT.search(text).group(1)
        defs = _DEFS.search(body)
        self.defs = _prefixed(defs.group(1), name) if defs else ""
        drawing = _DEFS.sub("", body)
        self.drawing = f'<g id="{name}">{_prefixed(drawing, name)}</g>'

    def use(self, transform="", opacity=1.0, part=None):
        """A use of the whole drawing, or of one of its parts by id."""
        target = f"{self.name}-{part}" if part else self.name
        attributes = f' transform="{transform}"' if transform else ""
        if opacity < 1:
            attributes += f' opacity="{opacity:.3f}"'
        return f'<use href="#{target}"{attributes}/>'


_loaded = {}


def art(name):
    if name not in _loaded:
        _loaded[name] = Art(name)
    return _loaded[name]


def document(body, names):
    """A frame: the definitions of the art files `names` and the drawing `body`, in film units (720 x 1280)."""
    defs = "".join(art(name).defs + art(name).drawing for name in names)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" '
            f'viewBox="0 0 {WIDTH} {HEIGHT}" stroke-linejoin="round" stroke-linecap="round">'
            f"<defs>{defs}</defs>{body}</svg>")
