"""Sound scripts run to a WAV and encoded to Ogg Vorbis."""

import os
import subprocess
import tempfile

import files
import scripts
from errors import ContentError

OGG_QUALITY = "5"


def build(script, library, out_path):
    """Runs `script` with `library` on its import path and encodes what it writes to `out_path`."""
    with tempfile.TemporaryDirectory(prefix="sound-") as folder:
        wav = os.path.join(folder, "out.wav")
        scripts.run(script, wav, [library], folder)
        header = scripts.read(script, wav, "WAV", 12)
        if header[:4] != b"RIFF" or header[8:12] != b"WAVE":
            raise ContentError(script, "the script's output is not a WAV file")

        def encode(temporary):
            result = subprocess.run(["oggenc", "--quiet", "-q", OGG_QUALITY, "-o", str(temporary), wav],
                                    stdin=subprocess.DEVNULL, capture_output=True)
            if result.returncode != 0:
                raise ContentError(script, "oggenc cannot encode its WAV: "
                                   + result.stderr.decode(errors="replace").strip())

        files.put(out_path, encode)
