"""How content scripts are run, and what they wrote is read back."""

import os
import subprocess
import sys

from errors import ContentError

# A script that runs longer than this is taken to be stuck.
SCRIPT_SECONDS = 600
# How much of a failed script's error output its report quotes, from the end.
QUOTED_LINES = 12


def run(script, output, import_path, cwd, **variables):
    """Runs `script` in `cwd` with the path `output` as its argument and the folders `import_path` first on its
    import path; extra environment `variables` are passed to it. A script that fails or hangs is a ContentError."""
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1", **variables)
    environment["PYTHONPATH"] = os.pathsep.join(
        filter(None, [*(str(folder) for folder in import_path), os.environ.get("PYTHONPATH")]))
    try:
        result = subprocess.run([sys.executable, "-B", str(script), output], cwd=cwd, env=environment,
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=SCRIPT_SECONDS)
    except subprocess.TimeoutExpired:
        raise ContentError(script, f"the script ran for more than {SCRIPT_SECONDS} seconds")
    if result.returncode != 0:
        lines = result.stderr.decode(errors="replace").strip().splitlines()
        raise ContentError(script, f"the script exited with {result.returncode}"
                           + (": " + "\n    ".join(lines[-QUOTED_LINES:]) if lines else ""))


def read(script, output, kind, size=-1):
    """The first `size` bytes (all by default) of what `script` wrote to `output`; it may have written nothing."""
    try:
        with open(output, "rb") as file:
            return file.read(size)
    except OSError:
        raise ContentError(script, f"the script wrote no {kind} to the path it was given")

