"""Film scripts run to one Ogg file of Theora video and Vorbis audio."""

import json
import os
import shutil
import subprocess
import tempfile

import files
import scripts
from errors import ContentError

SCRIPT = "film.py"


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
    work.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="film-") as scratch:
        film = os.path.join(scratch, "out.ogv")
        scripts.run(script, film, [folder, library], work, BRINDLEMOOR_JOBS=str(jobs))
        if scripts.read(script, film, "film", 4) != b"OggS":
            raise ContentError(script, "the script's output is not an Ogg file")
        found = streams(film)
        if found is None:
            raise ContentError(script, "ffprobe cannot read the script's output")
        for kind, codec in (("video", "theora"), ("audio", "vorbis")):
            if found.get(kind) != [codec]:
                have = ", ".join(found.get(kind) or []) or "none"
                raise ContentError(script, f"the film needs one {codec.capitalize()} {kind} stream (it has: {have})")
        files.put(out_path, lambda temporary: shutil.copyfile(film, temporary))


def prune(root, names):
    """Removes the working folders below `root` of films that are no longer there."""
    if not root.is_dir():
        return
    for folder in root.iterdir():
        if folder.is_dir() and folder.name not in names:
            shutil.rmtree(folder, ignore_errors=True)
