"""Model scripts run to a binary glTF file, which is checked before it is put in place."""

import os
import tempfile

import files
import gltf
import scripts
from errors import ContentError


def build(script, library, out_path):
    """Runs `script` with `library` on its import path, checks the GLB it writes and moves it to `out_path`."""
    with tempfile.TemporaryDirectory(prefix="model-") as folder:
        made = os.path.join(folder, "out.glb")
        scripts.run(script, made, [library], folder)
        data = scripts.read(script, made, "GLB")
        try:
            summary = gltf.check(data)
        except gltf.Invalid as error:
            raise ContentError(script, f"the script's GLB is not valid: {error}")
        files.write(out_path, data)
        return summary["triangles"]
