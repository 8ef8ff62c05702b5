"""Checks of the content builder, run on small content trees of their own.

    python3 -B content/build/check.py
"""

import json
import os
import random
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import numpy as np  # noqa: E402

import gltf  # noqa: E402
import pictures  # noqa: E402
import png  # noqa: E402
import video  # noqa: E402

MODEL_KIT = HERE.parent / "models" / "_lib"
sys.path.insert(0, str(MODEL_KIT))
import anim  # noqa: E402
import color  # noqa: E402
import glb  # noqa: E402
import mesh  # noqa: E402
import skin  # noqa: E402


def svg(width, height, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}" {extra}>{body}</svg>\n')


# Rendered edges differ in every direction, so that extrusion and placement faults show.
PANEL = svg(30, 20, '<rect width="30" height="20" fill="#204080"/><rect width="30" height="3" fill="#ff0000"/>'
            '<rect x="27" width="3" height="20" fill="#00ff00"/>', 'data-slice="8 6 8 4"')
STAR = svg(16, 16, '<circle cx="8" cy="8" r="7" fill="#ffcc00"/>', 'data-pivot="0.5 0.25"')
BAR = svg(50, 5.5, '<rect width="50" height="5.5" fill="#aa00aa80"/>')

TONE = textwrap.dedent("""\
    import wave

    import numpy as np


    def write(path, seconds):
        t = np.arange(int(8000 * seconds)) / 8000
        with wave.open(path, "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(8000)
            out.writeframes((np.sin(t * 2500) * 20000).astype("<i2").tobytes())
    """)
BEEP = "import sys\nimport tone\ntone.write(sys.argv[1], 0.2)\n"
# A film of half a second: a helper from its own folder picks the colour, one from the sound helpers the sound.
FILM = textwrap.dedent("""\
    import subprocess
    import sys

    import shade

    inputs = ["-f", "lavfi", "-i", f"color=c={shade.COLOUR}:s=64x64:d=0.5:r=24"]
    codecs = ["-c:v", "libtheora"]
    if shade.SOUND:
        import tone
        tone.write("tone.wav", 0.5)
        inputs += ["-i", "tone.wav"]
        codecs += ["-c:a", "libvorbis"]
    subprocess.run(["ffmpeg", "-v", "error", "-y"] + inputs + codecs + [sys.argv[1]], check=True)
    """)
SHADE = "COLOUR = 'orange'\nSOUND = True\n"


class Tree:
    """A content tree and its built folder, in a temporary folder."""

    def __init__(self, root):
        self.source = root / "content"
        self.out = root / "build" / "content"

    def write(self, relative, text):
        path = self.source / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        return path

    def build(self):
        result = subprocess.run([sys.executable, "-B", str(HERE), str(self.out), "--source", str(self.source),
                                 "--jobs", "3"], capture_output=True, text=True, timeout=240)
        return result.returncode, result.stdout, result.stderr

    def atlas(self, name):
        return json.loads((self.out / "atlases" / f"{name}.json").read_text())

    def page(self, name, index):
        return png.decode((self.out / "atlases" / f"{name}_{index}.png").read_bytes())


def rendered(text, width, height):
    with tempfile.NamedTemporaryFile(suffix=".svg") as file:
        file.write(text.encode())
        file.flush()
        data = subprocess.run(["rsvg-convert", f"--width={width}", f"--height={height}", file.name],
                              capture_output=True, check=True).stdout
    return png.decode(data)


class TreeTest(unittest.TestCase):
    """A test with a content tree of its own, `self.tree`."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="content-check-")
        self.addCleanup(folder.cleanup)
        self.tree = Tree(Path(folder.name))


class ContentBuild(TreeTest):

    def write_sample(self):
        tree = self.tree
        tree.write("pictures/ui/panel.svg", PANEL)
        tree.write("pictures/ui/icons/star.svg", STAR)
        tree.write("pictures/ui/bar.svg", BAR)
        tree.write("pictures/ui/atlas.json", '{"scale": 3, "page": 256}')
        tree.write("pictures/world/star.svg", STAR)
        tree.write("sounds/_lib/tone.py", TONE)
        tree.write("sounds/ui/beep.py", BEEP)
        tree.write("video/intro/film.py", FILM)
        tree.write("video/intro/shade.py", SHADE)
        tree.write("texts/en.xml", "<Texts/>\n")
        tree.write("build/ignored.txt", "the builder's own folder is not content\n")

    def test_builds_atlases_sounds_fonts_and_copies(self):
        self.write_sample()
        status, out, err = self.tree.build()
        self.assertEqual(status, 0, err)
        self.assertIn("4 pictures rendered, 2 atlases packed, 1 sound encoded, 1 film encoded", out)

        atlas = self.tree.atlas("ui")
        self.assertEqual(atlas["scale"], 3)
        self.assertEqual(atlas["pages"], ["ui_0.png"])
        self.assertEqual(sorted(atlas["sprites"]), ["bar", "panel", "star"])
        panel = atlas["sprites"]["panel"]
        self.assertEqual((panel["size"], panel["border"], panel["pivot"]), ([30, 20], [8, 6, 8, 4], [0.5, 0.5]))
        self.assertEqual(atlas["sprites"]["star"]["pivot"], [0.5, 0.25])
        self.assertEqual(atlas["sprites"]["bar"]["size"], [50, 5.5])

        page = self.tree.page("ui", 0)
        self.assertLessEqual(max(page.shape[:2]), 256)
        cells = []
        for name, text, size in (("panel", PANEL, (90, 60)), ("star", STAR, (48, 48)), ("bar", BAR, (150, 17))):
            sprite = atlas["sprites"][name]
            x, y, w, h = sprite["rect"]
            self.assertEqual((w, h), size, name)
            self.assertTrue(np.array_equal(page[y:y + h, x:x + w], rendered(text, w, h)), name)
            # Two pixels of each edge repeated outwards, corners included.
            padded = page[y - 2:y + h + 2, x - 2:x + w + 2]
            self.assertTrue(np.array_equal(padded, np.pad(page[y:y + h, x:x + w], ((2, 2), (2, 2), (0, 0)),
                                                          mode="edge")), name)
            cells.append((x - 2, y - 2, w + 4, h + 4))
        for i, a in enumerate(cells):
            for b in cells[i + 1:]:
                self.assertFalse(a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3]
                                 and b[1] < a[1] + a[3], (a, b))

        self.assertEqual(self.tree.atlas("world")["scale"], 2)
        self.assertEqual((self.tree.out / "sounds/ui/beep.ogg").read_bytes()[:4], b"OggS")
        self.assertEqual(video.streams(self.tree.out / "video/intro.ogv"), {"video": ["theora"], "audio": ["vorbis"]})
        self.assertEqual((self.tree.out / "texts/en.xml").read_text(), "<Texts/>\n")
        for font in ("Comfortaa-Bold.ttf", "wqy-microhei.ttc"):
            self.assertTrue((self.tree.out / "fonts" / font).is_file(), font)
        self.assertTrue(list((self.tree.out / "fonts").glob("NotoSansArabic-*.ttf")))
        for absent in ("build", "sounds/_lib", "pictures", "video/intro"):
            self.assertFalse((self.tree.out / absent).exists(), absent)

    def test_a_languages_pictures_make_its_own_atlas_beside_its_texts(self):
        self.tree.write("Localization/Languages/FR/languageButton.svg", STAR)
        self.tree.write("Localization/Languages/FR/UI.csv", "30\tLangue\n")
        self.tree.write("Localization/Languages/DE/languageButton.svg", PANEL)
        status, out, err = self.tree.build()
        self.assertEqual(status, 0, err)
        self.assertIn("2 pictures rendered, 2 atlases packed", out)
        atlas = self.tree.atlas("Localization/Languages/FR")
        self.assertEqual(atlas["pages"], ["Localization/Languages/FR_0.png"])
        self.assertEqual(sorted(atlas["sprites"]), ["languageButton"])
        x, y, w, h = atlas["sprites"]["languageButton"]["rect"]
        page = self.tree.page("Localization/Languages/FR", 0)
        self.assertTrue(np.array_equal(page[y:y + h, x:x + w], rendered(STAR, w, h)))
        self.assertEqual(self.tree.atlas("Localization/Languages/DE")["sprites"]["languageButton"]["size"], [30, 20])
        self.assertEqual((self.tree.out / "Localization/Languages/FR/UI.csv").read_text(), "30\tLangue\n")
        self.assertFalse((self.tree.out / "Localization/Languages/FR/languageButton.svg").exists())

    def test_rebuilds_only_what_changed_and_removes_what_is_gone(self):
        self.write_sample()
        self.assertEqual(self.tree.build()[0], 0)
        page = self.tree.out / "atlases/ui_0.png"
        before = page.stat().st_mtime_ns

        started = time.monotonic()
        self.assertEqual(self.tree.build(), (0, "", ""))
        self.assertLess(time.monotonic() - started, 5)

        # Touched without a change is no change.
        os.utime(self.tree.source / "pictures/ui/panel.svg")
        self.assertEqual(self.tree.build(), (0, "", ""))
        self.assertEqual(page.stat().st_mtime_ns, before)

        self.tree.write("pictures/ui/panel.svg", PANEL.replace("#204080", "#208040"))
        self.assertEqual(self.tree.build()[1], "content: 1 picture rendered, 1 atlas packed\n")

        # A helper of the sound scripts rebuilds them and the films; any file of a film's folder rebuilds it.
        self.tree.write("sounds/_lib/tone.py", TONE.replace("2500", "3000"))
        self.assertEqual(self.tree.build()[1], "content: 1 sound encoded, 1 film encoded\n")
        self.tree.write("video/intro/shade.py", SHADE.replace("orange", "teal"))
        self.assertEqual(self.tree.build()[1], "content: 1 film encoded\n")
        work = self.tree.out.with_name("content.state") / "films/intro"
        self.assertTrue((work / "tone.wav").is_file())

        (self.tree.source / "sounds/ui/beep.py").unlink()
        (self.tree.source / "texts/en.xml").unlink()
        (self.tree.source / "pictures/world/star.svg").unlink()
        for name in ("film.py", "shade.py"):
            (self.tree.source / "video/intro" / name).unlink()
        status, out, _ = self.tree.build()
        self.assertEqual((status, out), (0, "content: 5 outputs removed\n"))
        for gone in ("sounds", "texts", "video", "atlases/world.json", "atlases/world_0.png"):
            self.assertFalse((self.tree.out / gone).exists(), gone)
        self.assertFalse(work.exists())
        self.assertTrue(page.exists())

    def test_reports_each_bad_file_and_builds_the_rest(self):
        tree = self.tree
        tree.write("pictures/ui/good.svg", STAR)
        cases = {
            "pictures/ui/broken.svg": ("<svg xmlns='http://www.w3.org/2000/svg' width='4'", "malformed SVG"),
            "pictures/ui/sizeless.svg": ("<svg xmlns='http://www.w3.org/2000/svg'/>", "needs a width"),
            "pictures/ui/percent.svg": ("<svg xmlns='http://www.w3.org/2000/svg' width='50%' height='9'/>", 'width="50%"'),
            "pictures/ui/slice.svg": (svg(10, 10, "", 'data-slice="6 0 6 0"'), "do not fit"),
            "pictures/ui/pivot.svg": (svg(10, 10, "", 'data-pivot="middle"'), "must be 2 numbers"),
            "pictures/ui/html.svg": ("<html/>", "root element must be <svg>"),
            "pictures/ui/huge.svg": (svg(200, 10, ""), "does not fit on a 256 pixel page"),
            "pictures/ui/sub/good.svg": (STAR, "'ui/good' is taken"),
            "pictures/loose.svg": (STAR, "belongs in an atlas folder"),
            "pictures/odd/atlas.json": ('{"scale": 2, "pages": 3}', "unknown setting 'pages'"),
            "sounds/fails.py": ("raise SystemExit('no synthesiser')", "no synthesiser"),
            "sounds/silent.py": ("pass", "wrote no WAV"),
            "sounds/twice.py": (BEEP, "which content/sounds/twice.ogg makes too"),
            "sounds/twice.ogg": ("OggS", None),
            "atlases/mine.json": ("{}", "made by the build alone"),
            "video/loose.py": (FILM, "belongs in a folder of its own"),
            "video/blank/film.py": ("pass", "wrote no film"),
            "video/mute/film.py": (FILM, "needs one Vorbis audio stream (it has: none)"),
            "video/mute/shade.py": ("COLOUR = 'red'\nSOUND = False\n", None),
            "video/scriptless/shade.py": (SHADE, None),
        }
        tree.write("pictures/ui/atlas.json", '{"page": 256}')
        for relative, (text, _) in cases.items():
            tree.write(relative, text)

        for _ in range(2):  # Failures are not recorded as built, so they are reported again.
            status, _, err = tree.build()
            self.assertEqual(status, 1)
            for relative, (_, reason) in cases.items():
                if reason:
                    line = next((line for line in err.splitlines() if line.startswith(f"content/{relative}:")), "")
                    self.assertIn(reason, line, relative)
            self.assertIn("content/video/scriptless: error: a film's folder needs its script", err)
            self.assertEqual(sorted(tree.atlas("ui")["sprites"]), ["good"])

        for relative in [name for name in cases if name.startswith("pictures/ui/")] + ["sounds/fails.py",
                                                                                      "sounds/silent.py"]:
            (tree.source / relative).unlink()
        status, _, err = tree.build()
        self.assertEqual(status, 1)
        self.assertNotIn("pictures/ui", err)


CRATE = textwrap.dedent("""\
    import json
    import pathlib
    import sys

    import glb
    import mesh

    size = json.loads((pathlib.Path(__file__).parent / "sizes.json").read_text())["crate"]
    box = mesh.Mesh().add_faces([[[0, 0, 0], [0, size, 0], [size, 0, 0]]], [0.5, 0.4, 0.3])
    glb.write(sys.argv[1], glb.Node("Crate", box, children=[glb.Node("slot_crate", translation=(0, 1, 2))]))
    """)


def edited(data, changes):
    """A GLB with its JSON changed by `changes` (a path -> value; None deletes)."""
    length = int.from_bytes(data[12:16], "little")
    document = json.loads(data[20:20 + length])
    binary = data[20 + length:]
    for path, value in changes.items():
        *parents, last = path.split("/")
        target = document
        for key in parents:
            target = target[int(key) if key.isdigit() else key]
        last = int(last) if last.isdigit() else last
        if value is None:
            del target[last]
        else:
            target[last] = value
    text = json.dumps(document).encode()
    text += b" " * (-len(text) % 4)
    body = len(text).to_bytes(4, "little") + b"JSON" + text + binary
    return b"glTF" + (2).to_bytes(4, "little") + (12 + len(body)).to_bytes(4, "little") + body


def written(*arguments):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "t.glb"
        glb.write(path, *arguments)
        return path.read_bytes()


def triangle_file(**changes):
    """A valid GLB of one triangle under a node with a child, its JSON changed by `changes`."""
    triangle = mesh.Mesh().add_faces([[[0, 0, 0], [0, 1, 0], [1, 0, 0]]], [0.2, 0.4, 0.6])
    return edited(written(glb.Node("Root", triangle, translation=(0, 0, 1), children=[glb.Node("slot_a")])), changes)


def arm():
    """A skeleton of two joints, Root and Arm (1 up, 2 forward), and a triangle that follows Arm."""
    skeleton = skin.Skeleton()
    skeleton.add("Root", None, (0, 0, 0))
    skeleton.add("Arm", "Root", (0, 1, 2))
    triangle = mesh.Mesh().add_faces([[[1, 1, 2], [1, 2, 2], [2, 1, 2]]], [0.5, 0.5, 0.5])
    return skeleton, skin.bind(triangle, skeleton, "Arm")


def skinned_file(**changes):
    """Nodes Figure, Root, Arm and Mesh; one animation, "Turn", that yaws Arm by 90 degrees over a second and makes
    two calls."""
    skeleton, triangle = arm()
    root, made = skeleton.nodes()
    clip = anim.Clip("Turn", 1.0, False, lambda t: {"Arm": anim.euler(y=90 * t)})
    clip.event(0.5, "OnStep").event(1.0, "PropShow", "phone")
    figure = glb.Node("Figure", children=[root, glb.Node("Mesh", triangle, skin=skeleton.skin("Body", made))])
    return edited(written(figure, [clip.animation(skeleton)]), changes)


class FileModel:
    """A GLB as a loader sees it: node placements from the file and its animations sampled, brought back to the
    game's space by negating z."""

    def __init__(self, data):
        length = int.from_bytes(data[12:16], "little")
        self.document = json.loads(data[20:20 + length])
        self.buffers = {0: data[20 + length + 8:]}
        self.nodes = self.document["nodes"]
        self.by_name = {node["name"]: index for index, node in enumerate(self.nodes)}
        self.parents = {child: index for index, node in enumerate(self.nodes) for child in node.get("children", [])}
        self.clips = {animation["name"]: animation for animation in self.document.get("animations", [])}

    def values(self, index):
        return gltf._accessor_data(self.document, self.buffers, index, "test")[1].astype(np.float64)

    def sample(self, clip, t):
        """Each animated node's (path -> value) at t, keys joined straight (rotations the short way)."""
        keyed = {}
        animation = self.clips[clip]
        for channel in animation["channels"]:
            sampler = animation["samplers"][channel["sampler"]]
            times, values = self.values(sampler["input"])[:, 0], self.values(sampler["output"])
            i = int(np.clip(np.searchsorted(times, t) - 1, 0, len(times) - 2)) if len(times) > 1 else 0
            u = float(np.clip((t - times[i]) / (times[i + 1] - times[i]), 0, 1)) if len(times) > 1 else 0
            a, b = values[i], values[min(i + 1, len(values) - 1)]
            if channel["target"]["path"] == "rotation":
                value = anim.slerp(a, b, u)
            else:
                value = a + (b - a) * u
            keyed.setdefault(channel["target"]["node"], {})[channel["target"]["path"]] = value
        return keyed

    def world(self, clip=None, t=0.0):
        """Every node's 4x4 placement in the game's space, posed by a clip at t."""
        keyed = self.sample(clip, t) if clip else {}
        flip = np.diag([1.0, 1.0, -1.0, 1.0])
        result = {}

        def place(index):
            if index in result:
                return result[index]
            node = dict(self.nodes[index], **keyed.get(index, {}))
            local = np.eye(4)
            local[:3, :3] = anim.matrix(node.get("rotation", [0, 0, 0, 1])) * node.get("scale", [1, 1, 1])
            local[:3, 3] = node.get("translation", [0, 0, 0])
            parent = place(self.parents[index]) if index in self.parents else np.eye(4)
            result[index] = parent @ local
            return result[index]

        return {node["name"]: flip @ place(index) @ flip for index, node in enumerate(self.nodes)}

    def skinned_positions(self, node_name, clip=None, t=0.0):
        """The positions of a skinned node's mesh in the game's space, posed."""
        node = self.nodes[self.by_name[node_name]]
        skin_entry = self.document["skins"][node["skin"]]
        world = self.world(clip, t)
        flip = np.diag([1.0, 1.0, -1.0, 1.0])
        binds = self.values(skin_entry["inverseBindMatrices"]).reshape(-1, 4, 4).transpose(0, 2, 1)
        joints = [flip @ world[self.nodes[j]["name"]] @ flip @ bind
                  for j, bind in zip(skin_entry["joints"], binds)]
        out = []
        for primitive in self.document["meshes"][node["mesh"]]["primitives"]:
            positions = self.values(primitive["attributes"]["POSITION"])
            indices = self.values(primitive["attributes"]["JOINTS_0"]).astype(int)
            weights = self.values(primitive["attributes"]["WEIGHTS_0"])
            for p, js, ws in zip(positions, indices, weights):
                blended = sum(w * joints[j] for j, w in zip(js, ws))
                out.append((flip @ blended @ np.append(p, 1))[:3])
        return np.array(out)

    def surfaces(self, node_name):
        """A skinned node's surface at rest in the game's space: positions, their colours, and the triangles, whose
        corners run clockwise seen from their fronts, as the game draws them."""
        positions = self.skinned_positions(node_name)
        colours, triangles, start = [], [], 0
        for primitive in self.document["meshes"][self.nodes[self.by_name[node_name]]["mesh"]]["primitives"]:
            count = self.document["accessors"][primitive["attributes"]["POSITION"]]["count"]
            colours.append(self.values(primitive["attributes"]["COLOR_0"])[:, :3])
            # Mirroring z back turns the file's winding round again.
            triangles.append(self.values(primitive["indices"]).astype(int).reshape(-1, 3)[:, [0, 2, 1]] + start)
            start += count
        return positions, np.concatenate(colours), np.concatenate(triangles)


class ModelBuild(TreeTest):
    def setUp(self):
        super().setUp()
        for path in MODEL_KIT.glob("*.py"):
            self.tree.write(f"models/_lib/{path.name}", path.read_text())

    def test_builds_rebuilds_and_removes_models(self):
        tree = self.tree
        tree.write("models/props/crate.py", CRATE)
        tree.write("models/props/sizes.json", '{"crate": 1}')
        status, out, err = tree.build()
        self.assertEqual(status, 0, err)
        self.assertIn("1 model built", out)
        built = tree.out / "models/props/crate.glb"
        summary = gltf.check(built.read_bytes())
        self.assertEqual((summary["triangles"], sorted(summary["nodes"])), (1, ["Crate", "slot_crate"]))
        self.assertFalse((tree.out / "models/_lib").exists())
        self.assertEqual(tree.build(), (0, "", ""))

        # The data beside a script and the kit are both its inputs.
        tree.write("models/props/sizes.json", '{"crate": 2}')
        self.assertEqual(tree.build()[1], "content: 1 model built, 1 file copied\n")
        tree.write("models/_lib/mesh.py", (MODEL_KIT / "mesh.py").read_text() + "\n# changed\n")
        self.assertEqual(tree.build()[1], "content: 1 model built\n")

        (tree.source / "models/props/crate.py").unlink()
        self.assertEqual(tree.build()[:2], (0, "content: 1 output removed\n"))
        self.assertFalse(built.exists())

    def test_reports_each_bad_model_script(self):
        tree = self.tree
        tree.write("models/good.py", CRATE.replace('(pathlib.Path(__file__).parent / "sizes.json").read_text()',
                                                   "'{\"crate\": 1}'"))
        cases = {
            "models/fails.py": ("raise SystemExit('no clay')", "no clay"),
            "models/silent.py": ("pass", "wrote no GLB"),
            "models/garbage.py": ("import sys\nopen(sys.argv[1], 'wb').write(b'glTF' + bytes(8))", "GLB version 0"),
        }
        cases["models/twins.py"] = (
            "import sys, json, struct\n"
            "doc = json.dumps({'asset': {'version': '2.0'}, 'scene': 0, 'scenes': [{'nodes': [0, 1]}],"
            " 'nodes': [{'name': 'Wheel'}, {'name': 'Wheel'}]}).encode()\n"
            "doc += b' ' * (-len(doc) % 4)\n"
            "body = struct.pack('<I4s', len(doc), b'JSON') + doc\n"
            "open(sys.argv[1], 'wb').write(struct.pack('<4sII', b'glTF', 2, 12 + len(body)) + body)\n",
            "both named 'Wheel'")
        for relative, (text, _) in cases.items():
            tree.write(relative, text)
        status, _, err = tree.build()
        self.assertEqual(status, 1)
        for relative, (_, reason) in cases.items():
            line = next((line for line in err.splitlines() if line.startswith(f"content/{relative}:")), "")
            self.assertIn(reason, line, relative)
        self.assertTrue((tree.out / "models/good.glb").is_file())
        self.assertFalse((tree.out / "models/garbage.glb").exists())


class GltfCheck(unittest.TestCase):
    def test_accepts_what_the_kit_writes(self):
        summary = gltf.check(triangle_file())
        self.assertEqual((summary["triangles"], sorted(summary["nodes"])), (1, ["Root", "slot_a"]))

    def test_names_the_fault_of_a_damaged_file(self):
        bad_magic = b"glTf" + triangle_file()[4:]
        cases = [
            (bad_magic, "no 'glTF' magic"),
            (triangle_file()[:-4], "the header gives"),
            (triangle_file(**{"accessors/0/max": [9, 9, 9]}), "states the max"),
            (triangle_file(**{"accessors/0/count": 4}), "needs 48 bytes"),
            (triangle_file(**{"accessors/3/count": 2}), "not whole triangles"),
            (triangle_file(**{"meshes/0/primitives/0/attributes/NORMAL": 0}), "NORMAL that is not of unit length"),
            (triangle_file(**{"meshes/0/primitives/0/attributes/COLOR_0": 3}), "not VEC3 or VEC4"),
            (triangle_file(**{"meshes/0/primitives/0/indices": 7}), "names accessors 7"),
            (triangle_file(**{"bufferViews/2/byteLength": 4}), "needs 36 bytes of buffer view 2"),
            (triangle_file(**{"bufferViews/3/byteOffset": 10 ** 6}), "lies outside its buffer"),
            (triangle_file(**{"nodes/0/children": [1, 1]}), "has two parents"),
            (triangle_file(**{"nodes/1/children": [0]}), "lies in a cycle"),
            (triangle_file(**{"nodes/1/name": None}), "node 1 has no name"),
            (triangle_file(**{"nodes/1/name": "Root"}), "both named 'Root'"),
            (triangle_file(**{"nodes/0/rotation": [0, 0, 0, 2]}), "rotation of length other than 1"),
            (triangle_file(**{"extensionsRequired": ["KHR_draco_mesh_compression"]}), "requires extensions"),
            (triangle_file(**{"scenes": []}), "there is no scene"),
        ]
        for data, reason in cases:
            with self.assertRaises(gltf.Invalid, msg=reason) as caught:
                gltf.check(data)
            self.assertIn(reason, str(caught.exception))

    def test_index_past_the_vertices(self):
        data = bytearray(triangle_file())
        length = int.from_bytes(data[12:16], "little")
        document = json.loads(data[20:20 + length])
        view = document["bufferViews"][document["accessors"][3]["bufferView"]]
        start = 20 + length + 8 + view["byteOffset"]
        data[start:start + 2] = (3).to_bytes(2, "little")
        with self.assertRaisesRegex(gltf.Invalid, "index 3 past its 3 vertices"):
            gltf.check(bytes(data))


    def test_accepts_skins_and_animations_with_their_calls(self):
        summary = gltf.check(skinned_file())
        self.assertEqual((sorted(summary["nodes"]), summary["animations"]),
                         (["Arm", "Figure", "Mesh", "Root"], {"Turn"}))

    def test_names_the_fault_of_a_damaged_skin_or_animation(self):
        event = "animations/0/extras/events/0"
        cases = [
            ({"skins/0/joints": [1, 1]}, "names a joint twice"),
            ({"skins/0/joints": [1] * 49}, "more than the 48 the game skins with"),
            ({"skins/0/joints": [1]}, "1 joints and 2 inverse bind matrices"),
            ({"skins/0/joints": [1], "skins/0/inverseBindMatrices": None}, "follows joint 1, and node 'Mesh''s skin"),
            ({"nodes/3/skin": None}, "draws a skinned mesh without a skin"),
            ({"nodes/3/mesh": None}, "has a skin and no mesh"),
            ({"meshes/0/primitives/0/attributes/WEIGHTS_0": None}, "joints without weights"),
            ({"meshes/0/primitives/0/attributes/WEIGHTS_0": 0}, "WEIGHTS_0 is not float VEC4"),
            ({"animations/0/channels/0/target/path": "weights"}, "animates 'weights'"),
            ({"animations/0/channels/0/sampler": 9}, "names samplers 9"),
            ({"animations/0/samplers/0/input": 4}, "times that are not float scalars"),
            ({"animations/0/name": ""}, "animation 0 has no name"),
            ({f"{event}/t": 1.5}, "(OnStep) comes at 1.5, outside the clip's 1 s"),
            ({f"{event}/int": 1, f"{event}/string": "a"}, "more than one argument"),
            ({f"{event}/int": "1"}, "an int argument of another type"),
            ({f"{event}/arg": 1}, "a field the game does not read: ['arg']"),
            ({"animations/0/extras/loop": "yes"}, "not true or false"),
        ]
        for changes, reason in cases:
            with self.assertRaises(gltf.Invalid, msg=reason) as caught:
                gltf.check(skinned_file(**changes))
            self.assertIn(reason, str(caught.exception))

    def test_weights_must_add_up_to_one(self):
        data = bytearray(skinned_file())
        model = FileModel(bytes(data))
        accessor = model.document["accessors"][model.document["meshes"][0]["primitives"][0]["attributes"]["WEIGHTS_0"]]
        start = 20 + int.from_bytes(data[12:16], "little") + 8 + model.document["bufferViews"][accessor["bufferView"]][
            "byteOffset"]
        data[start:start + 4] = np.float32(0.5).tobytes()
        with self.assertRaisesRegex(gltf.Invalid, "weights that do not add up to 1"):
            gltf.check(bytes(data))


class ModelKit(unittest.TestCase):
    def test_file_holds_the_games_space_with_z_negated(self):
        # A triangle facing the game's -z (towards a viewer in front of it) and a node turned 90 degrees to +x.
        corners = np.array([[0, 0, 1], [0, 1, 1], [1, 0, 1]], dtype=float)
        triangle = mesh.Mesh().add_faces([corners], [1, 0, 0])
        self.assertTrue(np.allclose(triangle.normals, [0, 0, -1]))
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "t.glb"
            glb.write(path, glb.Node("Turned", triangle, translation=(1, 2, 3), rotation=90))
            data = path.read_bytes()
        length = int.from_bytes(data[12:16], "little")
        document = json.loads(data[20:20 + length])
        binary = data[20 + length + 8:]

        def read(index, dtype, width):
            accessor = document["accessors"][index]
            view = document["bufferViews"][accessor["bufferView"]]
            values = accessor["count"] * (1 if accessor["type"] == "SCALAR" else width)
            return np.frombuffer(binary, dtype, values, view["byteOffset"]).reshape(-1, width)

        primitive = document["meshes"][0]["primitives"][0]
        positions = read(primitive["attributes"]["POSITION"], np.float32, 3)
        normals = read(primitive["attributes"]["NORMAL"], np.float32, 3)
        order = read(primitive["indices"], np.uint16, 3)[0]
        stored = positions[order]
        self.assertTrue(np.allclose(positions, corners * [1, 1, -1]))
        # Counter-clockwise in the file's right-handed space: the stored normal is cross(b - a, c - a).
        self.assertTrue(np.allclose(np.cross(stored[1] - stored[0], stored[2] - stored[0]), normals[0]))
        self.assertTrue(np.allclose(normals, [0, 0, 1]))
        node = document["nodes"][0]
        self.assertEqual(node["translation"], [1, 2, -3])
        # A yaw of +90 in the game is -90 about y in the file: the same turn seen in the mirrored axis.
        self.assertTrue(np.allclose(node["rotation"], [0, -np.sqrt(0.5), 0, np.sqrt(0.5)]))

    def test_skinned_meshes_pose_in_the_file_as_in_the_game(self):
        skeleton, triangle = arm()
        model = FileModel(skinned_file())
        # At rest the bind matrices undo the joints exactly; a yaw of 90 turns +z towards +x about the Arm joint.
        self.assertTrue(np.allclose(model.skinned_positions("Mesh", "Turn", 0.0), triangle.positions, atol=1e-5))
        elbow = skeleton.rest("Arm")
        turned = (triangle.positions - elbow) @ mesh.rotate_y(90)[:3, :3].T + elbow
        self.assertTrue(np.allclose(model.skinned_positions("Mesh", "Turn", 1.0), turned, atol=1e-5))
        self.assertTrue(np.allclose(turned[0], [0, 1, 1]))
        events = model.clips["Turn"]["extras"]["events"]
        self.assertEqual(events, [{"t": 0.5, "name": "OnStep"}, {"t": 1.0, "name": "PropShow", "string": "phone"}])

    def test_clips_keep_only_the_keys_a_line_cannot_give(self):
        skeleton, _ = arm()
        steady = anim.Clip("Steady", 2.0, True, lambda t: {"Arm": anim.euler(x=10 * t)}).animation(skeleton)
        bent = anim.Clip("Bent", 2.0, True, lambda t: {"Arm": anim.euler(x=40 * anim.bell(t, 0, 2))}).animation(
            skeleton)
        (name, path, times, _), = steady.channels
        self.assertEqual((name, path, list(times)), ("Arm", "rotation", [0, 2]))
        self.assertGreater(len(bent.channels[0][2]), 8)
        # A clip that moves nothing still lasts its length.
        still = anim.Clip("Still", 1.5, True, lambda t: {}).animation(skeleton)
        self.assertEqual(max(still.channels[0][2]), 1.5)


def gltf_document(path):
    data = Path(path).read_bytes()
    length = int.from_bytes(data[12:16], "little")
    return json.loads(data[20:20 + length])


def build_game_models(test_class, name):
    """Builds the game's own model scripts in models/`name`, with their kit, in a tree that lasts as long as
    `test_class`; returns the build's result and the built folder."""
    folder = tempfile.TemporaryDirectory(prefix="content-check-")
    test_class.addClassCleanup(folder.cleanup)
    tree = Tree(Path(folder.name))
    models = HERE.parent / "models"
    for part in ("_lib", name):
        for path in (models / part).rglob("*"):
            if path.is_file() and "__pycache__" not in path.parts:
                tree.write(path.relative_to(HERE.parent).as_posix(), path.read_text())
    return tree.build(), tree.out / "models" / name


class CanyonModels(unittest.TestCase):
    """The canyon as the build makes it: valid, within its budget, and carrying what the world scene looks up."""

    @classmethod
    def setUpClass(cls):
        cls.result, cls.out = build_game_models(cls, "canyon")
        cls.layout = json.loads((HERE.parent / "models" / "canyon" / "layout.json").read_text())

    def nodes(self, name):
        return {node["name"]: node for node in gltf_document(self.out / f"{name}.glb")["nodes"]}

    def test_every_piece_builds_within_the_budget(self):
        status, _, err = self.result
        self.assertEqual(status, 0, err)
        total = 0
        for path in sorted(self.out.glob("*.glb")):
            triangles = gltf.check(path.read_bytes())["triangles"]
            if path.stem in self.layout["places"]:
                self.assertLess(triangles, 6000, path.name)
            total += triangles
        self.assertLess(total, 150000)

    def test_places_carry_their_slots_areas_and_states(self):
        states = {"beaver_dam": ("Broken", "Mended"), "lake": ("Water",), "pond": ("Water",), "waterfall": ("Water",)}
        terrain = self.nodes("terrain")
        rail = {node["extras"]["place"]: node["extras"]["distance"] for name, node in terrain.items()
                if name.startswith("rail_")}
        self.assertEqual(list(rail), list(self.layout["places"]))
        self.assertEqual(list(rail.values()), sorted(rail.values()))
        for place in self.layout["places"]:
            nodes = self.nodes(place)
            for name in (f"slot_{place}", f"area_{place}", f"place_{place}") + states.get(place, ()):
                self.assertIn(name, terrain if name.startswith("place_") else nodes, place)
            # The slot's camera point is where the rail frames the place; the area lies flat near the ground.
            self.assertAlmostEqual(nodes[f"slot_{place}"]["extras"]["cameraPathPoint"], rail[place], places=2)
            area = nodes[f"area_{place}"]
            self.assertEqual(area["scale"][1], 2, place)
            self.assertLess(abs(terrain[f"place_{place}"].get("translation", [0, 0, 0])[1]), 2, place)
        for slot in self.layout["slots"]:
            self.assertIn("cameraPathPoint", terrain[f"slot_{slot}"]["extras"], slot)
        # Where the story sets its objects, the place draws only what stays, so that nothing shows twice; its grass
        # and flowers stand apart, for Orrin walks through them.
        for place in ("camp", "bridge", "water_wheel", "signpost", "boulder", "picnic"):
            title = "".join(part.capitalize() for part in place.split("_"))
            self.assertEqual(set(self.nodes(place)) - {"Plants"}, {title, "Base", f"slot_{place}", f"area_{place}"},
                             place)


class CharacterModels(unittest.TestCase):
    """Orrin, his wardrobe and Virer as the build makes them: rigged alike, with every clip the game plays, feet
    that stay put while they carry the body, and items that fit the skeleton they are worn on."""

    JOINTS = ["Root", "Hips", "Spine", "Chest", "Neck", "Head", "Lid_L", "Lid_R", "LidLow_L",
              "LidLow_R", "Brow_L", "Brow_R", "Jaw", "Mouth_L", "Mouth_R", "HatSocket", "Shoulder_L", "Arm_L",
              "Forearm_L", "Hand_L", "Shoulder_R", "Arm_R", "Forearm_R", "Hand_R", "PropSocket", "Leg_L", "Shin_L",
              "Foot_L", "Toe_L", "Leg_R", "Shin_R", "Foot_R", "Toe_R"]
    STEPPING = {"Walk": 0.0, "Run": 0.0, "TurnLeft90": -90, "TurnRight90": 90, "TurnLeft180": -180,
                "TurnRight180": 180}
    ORRIN_CLIPS = ["Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Wave", "TakePhoto", "ChangeClothes", "Knock", "Talk",
                   "IdleProp", "SitDown", "Writing", "StandUp", "Driving", "PlayGameStart", "PlayGame", "PlayGameEnd",
                   "Blink", "Neutral", "Happy", "Laugh", "Sad", "Surprised", "Angry", "Thinking", "Worried", "Phone"]
    VIRER_CLIPS = ["Idle", "Idle1", "Idle2", "Idle3", "Idle4", "Walk", "TurnLeft90", "TurnRight90", "TurnLeft180",
                   "TurnRight180", "Knock", "Talk", "Blink", "Neutral", "Happy", "Laugh", "Surprised", "Suspicious",
                   "Sad"]

    @classmethod
    def setUpClass(cls):
        cls.result, cls.out = build_game_models(cls, "characters")
        cls.models = {}
        for path in sorted(cls.out.rglob("*.glb")):
            cls.models[path.relative_to(cls.out).with_suffix("").as_posix()] = FileModel(path.read_bytes())

    def catalogue(self):
        import xml.etree.ElementTree as ElementTree
        return ElementTree.parse(self.out / "outfit" / "catalog.xml").getroot()

    def binds(self, model):
        skin_entry = model.document["skins"][0]
        matrices = model.values(skin_entry["inverseBindMatrices"]).reshape(-1, 4, 4)
        return {model.nodes[j]["name"]: m for j, m in zip(skin_entry["joints"], matrices)}

    def test_every_model_builds_and_both_people_share_the_rig(self):
        status, _, err = self.result
        self.assertEqual(status, 0, err)
        for name in ("orrin", "virer"):
            model = self.models[name]
            joints = [model.nodes[j]["name"] for j in model.document["skins"][0]["joints"]]
            self.assertEqual(sorted(joints), sorted(self.JOINTS), name)
        for node in ("Face", "Eyes", "Eyelids", "Hair", "HairHat", "Hands", "HandsFist", "ClothesBody", "Sleeves",
                     "Shoes", "ShoesSub", "Backpack", "FaceWear", "FaceBeard", "FaceSideburns", "Hat", "Prop"):
            self.assertIn(node, self.models["orrin"].by_name)
        # He stands about 1.1 m tall, his head a third of it; shown at one and a half times, she is a little taller.
        orrin, virer = (np.concatenate([self.models[n].skinned_positions(node) for node in ("Face", "Hair")])
                        for n in ("orrin", "virer"))
        self.assertTrue(1.0 < orrin[:, 1].max() < 1.15, orrin[:, 1].max())
        self.assertTrue(1.0 * orrin[:, 1].max() < 1.5 * virer[:, 1].max() < 1.2 * orrin[:, 1].max())

    def test_clips_are_all_there_with_the_calls_the_game_listens_for(self):
        orrin, virer = self.models["orrin"], self.models["virer"]
        self.assertLessEqual(set(self.ORRIN_CLIPS) | set(self.STEPPING), set(orrin.clips))
        self.assertLessEqual(set(self.VIRER_CLIPS), set(virer.clips))

        def calls(model, clip):
            return [(e["name"], e.get("string", e.get("int", e.get("float")))) for e in
                    model.clips[clip]["extras"].get("events", [])]

        self.assertEqual(calls(orrin, "TakePhoto"), [("PropShow", "phone"), ("PropAction", "takePhoto"),
                                                     ("PropHide", "phone")])
        self.assertEqual([name for name, _ in calls(orrin, "ChangeClothes")][:2], ["ChangeClothesSound",
                                                                                   "ChangeClothes"])
        knocks = calls(virer, "Knock")
        self.assertEqual(knocks[-1], ("OnAnimatorEvent", "knocked"))
        self.assertAlmostEqual(virer.clips["Knock"]["extras"]["events"][-1]["t"], self.length(virer, "Knock"), places=4)
        self.assertEqual([name for name, _ in knocks[:-1]], ["PlaySound"] * 3)
        for model in (orrin, virer):
            for clip in set(self.STEPPING) & set(model.clips):
                self.assertIn(("OnStep", None), calls(model, clip), clip)
            self.assertTrue(model.clips["Walk"]["extras"]["loop"])
            self.assertTrue(model.clips["Idle"]["extras"]["loop"])
            self.assertFalse(model.clips["Knock"]["extras"]["loop"])

    def length(self, model, clip):
        animation = model.clips[clip]
        return max(float(model.values(sampler["input"])[-1, 0]) for sampler in animation["samplers"])

    def test_feet_stay_put_while_the_root_carries_the_body(self):
        for name in ("orrin", "virer"):
            model = self.models[name]
            for clip, turn in self.STEPPING.items():
                if clip not in model.clips:
                    continue
                length = self.length(model, clip)
                times = np.linspace(0, length, 241)
                poses = [model.world(clip, t) for t in times]
                for foot in ("Foot_L", "Foot_R"):
                    track = np.array([pose[foot][:3, 3] for pose in poses])
                    down = track[:, 1] < track[:, 1].min() + 3e-4
                    self.assertGreater(down.mean(), 0.15, (name, clip, foot))
                    # Each stretch on the ground: the foot moves less than a millimetre.
                    edges = np.flatnonzero(np.diff(np.concatenate([[0], down.astype(int), [0]])))
                    for start, end in zip(edges[::2], edges[1::2]):
                        drift = np.linalg.norm(track[start:end, ::2] - track[start, ::2], axis=1).max()
                        self.assertLess(drift, 1e-3, (name, clip, foot, times[start]))
                root = [pose["Root"] for pose in poses]
                heading = np.degrees(np.arctan2(root[-1][0, 2], root[-1][2, 2]))
                self.assertAlmostEqual(heading, turn if abs(turn) < 180 else 180 * np.sign(heading), delta=0.5)
                if clip in ("Walk", "Run"):
                    self.assertGreater(root[-1][2, 3], 0.15, (name, clip))
                    self.assertAlmostEqual(root[-1][0, 3], 0, places=4)

    def test_each_persons_eyes_look_by_the_picture_they_carry(self):
        """The eyes hold the picture of their iris inside the file, laid on so that its middle looks straight out
        and sliding it by +x turns the look towards the person's right (smaller u there), by +y up."""
        for name in ("orrin", "virer", "mags"):
            model = self.models[name]
            primitive = model.document["meshes"][model.nodes[model.by_name["Eyes"]]["mesh"]]["primitives"][0]
            material = model.document["materials"][primitive["material"]]
            texture = model.document["textures"][material["pbrMetallicRoughness"]["baseColorTexture"]["index"]]
            view = model.document["bufferViews"][model.document["images"][texture["source"]]["bufferView"]]
            picture = png.decode(model.buffers[0][view["byteOffset"]:view["byteOffset"] + view["byteLength"]])
            middle, corner = picture[len(picture) // 2, picture.shape[1] // 2], picture[0, 0]
            self.assertLess(int(middle[:3].max()), 60, f"{name}'s pupil is dark")
            self.assertEqual(corner.tolist(), [255, 255, 255, 255], f"{name}'s picture ends in white")
            positions = model.skinned_positions("Eyes")
            uvs = model.values(primitive["attributes"]["TEXCOORD_0"])
            joints = model.world()
            for side, lid in ((-1, "Lid_L"), (1, "Lid_R")):
                eye = positions[:, 0] * side > 0
                # The lids turn about the eye's centre; the ball spreads evenly round the way it looks.
                centre = joints[lid][:3, 3]
                facing = positions[eye].mean(axis=0) - centre
                front = np.argmax(np.where(eye, (positions - centre) @ facing, -np.inf))
                np.testing.assert_allclose(uvs[front], [0.5, 0.5], atol=0.05, err_msg=name)
                self.assertLess(np.corrcoef(positions[eye, 0], uvs[eye, 0])[0, 1], -0.9, name)
                self.assertLess(np.corrcoef(positions[eye, 1], uvs[eye, 1])[0, 1], -0.9, name)

    def test_each_face_holds_up_close(self):
        """Seen as a close-up sees them, head and hair show no hole: every ray at the head first meets a face turned
        towards it (the game draws only those, so a back met first lets what lies behind show through); and the
        closed mouth's line is tall enough to be drawn whole, not broken into dashes."""
        outline = color.hex("#4A2C1A")
        for name in ("orrin", "virer", "mags"):
            model = self.models[name]
            meshes = [model.surfaces(node) for node in ("Face", "Hair")]
            corners = np.concatenate([positions[triangles] for positions, _, triangles in meshes])
            hair = meshes[1][0]
            low, high = hair.min(axis=0), hair.max(axis=0)
            size = high[0] - low[0]
            middle = np.array([0.0, high[1] - size * 0.45, 0.0])
            # From in front and a little above, as the portraits look, over a square round the head.
            eye = middle + np.array([0.0, 0.14, 1.0]) * size * 5
            across = np.linspace(-0.6, 0.6, 90) * size
            targets = np.array([middle + [x, y, 0.0] for y in across for x in across])
            rays = targets - eye
            nearest, facing = np.full(len(rays), np.inf), np.zeros(len(rays))
            for a, b, c in corners:
                # Where each ray crosses the triangle's plane, and whether inside it.
                e1, e2 = b - a, c - a
                h = np.cross(rays, e2)
                det = h @ e1
                det = np.where(np.abs(det) < 1e-15, np.nan, det)
                s = eye - a
                u = (h @ s) / det
                q = np.cross(s, e1)
                v = (rays @ q) / det
                t = (q @ e2) / det
                hit = (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 0) & (t < nearest)
                nearest[hit] = t[hit]
                facing[hit] = rays[hit] @ np.cross(e1, e2)
            seen = np.isfinite(nearest)
            self.assertGreater(seen.mean(), 0.4, name)
            backs = targets[seen & (facing > 0)]
            self.assertEqual(len(backs), 0, (name, np.round(backs[:5], 3)))

            positions, colours, _ = meshes[0]
            line = positions[np.all(np.abs(colours - outline) < 1e-3, axis=1) & (np.abs(positions[:, 0]) < 1e-4)]
            head = positions[:, 0].max() - positions[:, 0].min()
            # The smallest close-up draws a head some 70 pixels wide.
            self.assertGreater((line[:, 1].max() - line[:, 1].min()) / head, 1 / 75, name)

    def test_the_catalogue_lists_every_item_and_each_fits_his_skeleton(self):
        catalogue = self.catalogue()
        first = {"Hats": "none", "Clothes": "casual", "Shoes": "shoes", "Backpacks": "none", "Props": "none"}
        nodes = {"Hats": ["Hat"], "Clothes": ["ClothesBody"], "Shoes": ["Shoes"], "Backpacks": ["Backpack"],
                 "Props": ["Prop"], "Faces": ["FaceWear"]}
        listed = set()
        orrin_binds = self.binds(self.models["orrin"])
        for group in catalogue.findall("./"):
            if group.tag == "Looks":
                continue
            items = list(group)
            self.assertGreaterEqual(len(items), 3, group.tag)
            if group.tag in first:
                self.assertEqual(items[0].get("id"), first[group.tag])
            for item in items:
                if item.get("model") is None:
                    continue
                key = item.get("model")[len("models/characters/"):-len(".glb")]
                listed.add(key)
                model = self.models[key]
                expected = list(nodes[group.tag])
                expected += ["Sleeves"] if item.get("sleeves") == "true" else []
                expected += ["ShoesSub"] if item.get("shoesSub") == "true" else []
                expected += ["HandOverride"] if item.get("handOverride") == "true" else []
                for node in expected:
                    self.assertIn(node, model.by_name, key)
                self.assertEqual("Sleeves" in model.by_name, item.get("sleeves") == "true", key)
                if "skins" in model.document:
                    for joint, matrix in self.binds(model).items():
                        self.assertTrue(np.allclose(matrix, orrin_binds[joint], atol=1e-6), (key, joint))
        self.assertEqual(listed, {key for key in self.models if key.startswith("outfit/")})
        ids = {group.tag: {item.get("id") for item in group} for group in catalogue}
        slots = {"hatId": "Hats", "faceId": "Faces", "clothesId": "Clothes", "shoesId": "Shoes",
                 "backpackId": "Backpacks", "propId": "Props"}
        for look in catalogue.find("Looks"):
            for field, group in slots.items():
                self.assertIn(look.get(field), ids[group], (look.get("id"), field))


class Packing(unittest.TestCase):
    def test_cells_never_overlap_and_overflow_into_new_pages(self):
        generator = random.Random(7)
        cells = [(f"s{index}", generator.randint(4, 120), generator.randint(4, 120)) for index in range(300)]
        cells += [("wide", 257, 10), ("exact", 256, 256)]
        places, page_count, too_large = pictures.pack(cells, 256)
        self.assertEqual(too_large, ["wide"])
        self.assertEqual(len(places), len(cells) - 1)
        sizes = {name: (w, h) for name, w, h in cells}
        area = sum(w * h for name, (w, h) in sizes.items() if name != "wide")
        self.assertLess(page_count, area / (256 * 256) * 1.35 + 1)
        by_page = {}
        for name, (page, x, y) in places.items():
            w, h = sizes[name]
            self.assertTrue(0 <= x and 0 <= y and x + w <= 256 and y + h <= 256, name)
            by_page.setdefault(page, []).append((x, y, w, h))
        for rects in by_page.values():
            canvas = np.zeros((256, 256), np.int32)
            for x, y, w, h in rects:
                canvas[y:y + h, x:x + w] += 1
            self.assertLessEqual(canvas.max(), 1)


if __name__ == "__main__":
    unittest.main(verbosity=2)
