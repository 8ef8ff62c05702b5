"""Model scripts run to a binary glTF file, which is checked before it is put in place."""

import os
import subprocess
import sys
import tempfile

import gltf
from errors import ContentError

# A script that runs longer than this is taken to be stuck.
SCRIPT_SECONDS = 600


def build(script, library, out_path):
    """Runs `script` with `library` on its import path, checks the GLB it writes and moves it to `out_path`."""
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    environment["PYTHONPATH"] = os.pathsep.join(filter(None, [str(library), os.environ.get("PYTHONPATH")]))
    with tempfile.TemporaryDirectory(prefix="model-") as folder:
        made = os.path.join(folder, "out.glb")
        try:
            result = subprocess.run([sys.executable, "-B", str(script), made], cwd=folder, env=environment,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=SCRIPT_SECONDS)
        except subprocess.TimeoutExpired:
            raise ContentError(script, f"the script ran for more than {SCRIPT_SECONDS} seconds")
        if result.returncode != 0:
            output = result.stderr.decode(errors="replace").strip().splitlines()
            raise ContentError(script, f"the script exited with {result.returncode}"
                               + (": " + "\n    ".join(output[-12:]) if output else ""))
        try:
            with open(made, "rb") as file:
                data = file.read()
        except OSError:
            raise ContentError(script, "the script wrote no GLB to the path it was given")
        try:
            summary = gltf.check(data)
        except gltf.Invalid as error:
            raise ContentError(script, f"the script's GLB is not valid: {error}")
        out_path.parent.mkdir(parents=True, exist_ok=True)
        temporary = out_path.with_name(out_path.name + ".tmp")
        temporary.write_bytes(data)
        temporary.replace(out_path)
        return summary["triangles"]
