"""Sound scripts run to a WAV and encoded to Ogg Vorbis."""

import os
import subprocess
import sys
import tempfile

from errors import ContentError

# A script that runs longer than this is taken to be stuck.
SCRIPT_SECONDS = 600
OGG_QUALITY = "5"


def build(script, library, out_path):
    """Runs `script` with `library` on its import path and encodes what it writes to `out_path`."""
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    environment["PYTHONPATH"] = os.pathsep.join(filter(None, [str(library), os.environ.get("PYTHONPATH")]))
    with tempfile.TemporaryDirectory(prefix="sound-") as folder:
        wav = os.path.join(folder, "out.wav")
        try:
            result = subprocess.run([sys.executable, "-B", str(script), wav], cwd=folder, env=environment,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=SCRIPT_SECONDS)
        except subprocess.TimeoutExpired:
            raise ContentError(script, f"the script ran for more than {SCRIPT_SECONDS} seconds")
        if result.returncode != 0:
            output = result.stderr.decode(errors="replace").strip().splitlines()
            raise ContentError(script, f"the script exited with {result.returncode}"
                               + (": " + "\n    ".join(output[-12:]) if output else ""))
        try:
            with open(wav, "rb") as file:
                header = file.read(12)
        except OSError:
            raise ContentError(script, "the script wrote no WAV to the path it was given")
        if header[:4] != b"RIFF" or header[8:12] != b"WAVE":
            raise ContentError(script, "the script's output is not a WAV file")
        out_path.parent.mkdir(parents=True, exist_ok=True)
        temporary = out_path.with_name(out_path.name + ".tmp")
        result = subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-o", str(temporary), wav],
                                stdin=subprocess.DEVNULL, capture_output=True)
        if result.returncode != 0:
            temporary.unlink(missing_ok=True)
            raise ContentError(script, "oggenc cannot encode its WAV: "
                               + result.stderr.decode(errors="replace").strip())
        temporary.replace(out_path)
