"""Film scripts run to one Ogg file of Theora video and Vorbis audio."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from errors import ContentError

SCRIPT = "film.py"
# A film that renders longer than this is taken to be stuck.
SCRIPT_SECONDS = 600


def streams(path):
    """The codec of each stream of a media file, by kind: {"video": ["theora"], "audio": ["vorbis"]}."""
    result = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type,codec_name", "-of", "json",
                             str(path)], stdin=subprocess.DEVNULL, capture_output=True)
    if result.returncode != 0:
        return None
    found = {}
    for stream in json.loads(result.stdout or b"{}").get("streams", []):
        found.setdefault(stream.get("codec_type"), []).append(stream.get("codec_name"))
    return found


def build(folder, library, out_path, work, jobs):
    """Runs `folder`/film.py with the folder and `library` on its import path and puts what it writes at `out_path`.

    The script runs in `work`, a folder of its own that is kept between builds, so that it may keep there what it
    can use again (rendered layers, say); `jobs` is how many processes it may run at once.
    """
    script = folder / SCRIPT
    environment = dict(os.environ, PYTHONDONTWRITEBYTECODE="1", BRINDLEMOOR_JOBS=str(jobs))
    environment["PYTHONPATH"] = os.pathsep.join(
        filter(None, [str(folder), str(library), os.environ.get("PYTHONPATH")]))
    work.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="film-") as scratch:
        film = os.path.join(scratch, "out.ogv")
        try:
            result = subprocess.run([sys.executable, "-B", str(script), film], cwd=work, env=environment,
                                    stdin=subprocess.DEVNULL, capture_output=True, timeout=SCRIPT_SECONDS)
        except subprocess.TimeoutExpired:
            raise ContentError(script, f"the script ran for more than {SCRIPT_SECONDS} seconds")
        if result.returncode != 0:
            output = result.stderr.decode(errors="replace").strip().splitlines()
            raise ContentError(script, f"the script exited with {result.returncode}"
                               + (": " + "\n    ".join(output[-12:]) if output else ""))
        try:
            with open(film, "rb") as file:
                header = file.read(4)
        except OSError:
            raise ContentError(script, "the script wrote no film to the path it was given")
        if header != b"OggS":
            raise ContentError(script, "the script's output is not an Ogg file")
        found = streams(film)
        if found is None:
            raise ContentError(script, "ffprobe cannot read the script's output")
        for kind, codec in (("video", "theora"), ("audio", "vorbis")):
            if found.get(kind) != [codec]:
                have = ", ".join(found.get(kind) or []) or "none"
                raise ContentError(script, f"the film needs one {codec.capitalize()} {kind} stream (it has: {have})")
        out_path.parent.mkdir(parents=True, exist_ok=True)
        temporary = out_path.with_name(out_path.name + ".tmp")
        shutil.copyfile(film, temporary)
        temporary.replace(out_path)


def prune(root, names):
    """Removes the working folders below `root` of films that are no longer there."""
    if not root.is_dir():
        return
    for folder in root.iterdir():
        if folder.is_dir() and folder.name not in names:
            shutil.rmtree(folder, ignore_errors=True)
