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
import glb  # noqa: E402
import mesh  # noqa: E402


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


class ContentBuild(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="content-check-")
        self.tree = Tree(Path(self.folder.name))

    def tearDown(self):
        self.folder.cleanup()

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


def triangle_file(**changes):
    """A valid GLB of one triangle under a node with a child, its JSON changed by `changes` (a path -> value)."""
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "t.glb"
        triangle = mesh.Mesh().add_faces([[[0, 0, 0], [0, 1, 0], [1, 0, 0]]], [0.2, 0.4, 0.6])
        glb.write(path, glb.Node("Root", triangle, translation=(0, 0, 1), children=[glb.Node("slot_a")]))
        data = path.read_bytes()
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


class ModelBuild(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="content-check-")
        self.tree = Tree(Path(self.folder.name))
        for path in MODEL_KIT.glob("*.py"):
            self.tree.write(f"models/_lib/{path.name}", path.read_text())

    def tearDown(self):
        self.folder.cleanup()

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


def gltf_document(path):
    data = Path(path).read_bytes()
    length = int.from_bytes(data[12:16], "little")
    return json.loads(data[20:20 + length])


class CanyonModels(unittest.TestCase):
    """The canyon as the build makes it: valid, within its budget, and carrying what the world scene looks up."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="content-check-")
        tree = Tree(Path(cls.folder.name))
        models = HERE.parent / "models"
        for path in models.rglob("*"):
            if path.is_file() and "__pycache__" not in path.parts:
                tree.write(path.relative_to(HERE.parent).as_posix(), path.read_text())
        cls.result = tree.build()
        cls.out = tree.out / "models" / "canyon"
        cls.layout = json.loads((models / "canyon" / "layout.json").read_text())

    @classmethod
    def tearDownClass(cls):
        cls.folder.cleanup()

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
        states = {"bridge": ("Broken", "Mended"), "water_wheel": ("Broken", "Mended", "Wheel"),
                  "beaver_dam": ("Broken", "Mended"), "signpost": ("Fallen", "Upright"), "boulder": ("OnPath", "Aside"),
                  "lake": ("Water",), "pond": ("Water",), "waterfall": ("Water",)}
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
        wheel = self.nodes("water_wheel")
        self.assertIn(list(wheel).index("Wheel"), wheel["Mended"]["children"])
        for slot in self.layout["slots"]:
            self.assertIn("cameraPathPoint", terrain[f"slot_{slot}"]["extras"], slot)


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
