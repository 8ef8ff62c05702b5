"""The intro film: why Orrin sets out for Brindlemoor, in twelve and a half seconds.

    python3 film.py OUT.ogv

Every frame is drawn as SVG (shots.py) and rendered with rsvg-convert in a pool of processes; the soundtrack is
synthesised (soundtrack.py); ffmpeg puts both into one Ogg file of Theora video and Vorbis sound. Rendered frames
and the soundtrack are kept in the working folder under the hash of what made them, so that a change to one shot
renders that shot again and nothing else.
"""

import concurrent.futures
import hashlib
import os
import subprocess
import sys
from pathlib import Path

import timeline as T

HERE = Path(__file__).resolve().parent
FRAMES = Path("frames")
SEQUENCE = Path("sequence")
SOUND_QUALITY = "5"
VIDEO_QUALITY = "7"


def render(index):
    """Renders frame `index` unless a frame drawn the same is kept already; gives the file's path."""
    import shots

    document = shots.frame(index / T.FPS)
    name = hashlib.sha1(document.encode()).hexdigest()
    path = FRAMES / f"{name}.png"
    if not path.exists():
        temporary = path.with_name(path.name + ".tmp")
        subprocess.run(["rsvg-convert", "--format=png", "--background-color=#2A1608", "-o", str(temporary)],
                       input=document.encode(), check=True, stderr=subprocess.PIPE)
        temporary.replace(path)
    return path


def soundtrack():
    """The soundtrack's WAV, made again only when its script, the timeline or the sound helpers change."""
    digest = hashlib.sha1()
    sources = [HERE / "soundtrack.py", HERE / "timeline.py"]
    library = [Path(folder) for folder in sys.path if (Path(folder) / "dsp.py").is_file()][:1]
    for folder in library:
        sources += sorted(folder.glob("*.py"))
    for source in sources:
        digest.update(source.name.encode() + b"\0" + source.read_bytes())
    path = Path(f"soundtrack-{digest.hexdigest()[:16]}.wav")
    if not path.exists():
        for old in Path(".").glob("soundtrack-*.wav"):
            old.unlink()
        temporary = path.with_name("soundtrack.tmp.wav")
        subprocess.run([sys.executable, "-B", str(HERE / "soundtrack.py"), str(temporary)], check=True)
        temporary.replace(path)
    return path


def main(out):
    FRAMES.mkdir(exist_ok=True)
    count = round(T.DURATION * T.FPS)
    jobs = max(1, int(os.environ.get("BRINDLEMOOR_JOBS") or os.cpu_count() or 1))
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        sound = pool.submit(soundtrack)
        frames = list(pool.map(render, range(count), chunksize=4))
        wav = sound.result()
    # Frames no longer drawn are let go, so that the folder keeps only what this film uses.
    used = {path.name for path in frames}
    for old in FRAMES.iterdir():
        if old.name not in used:
            old.unlink()
    SEQUENCE.mkdir(exist_ok=True)
    for old in SEQUENCE.iterdir():
        old.unlink()
    for index, path in enumerate(frames):
        os.link(path, SEQUENCE / f"{index:04d}.png")
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-framerate", str(T.FPS), "-i", str(SEQUENCE / "%04d.png"),
                    "-i", str(wav), "-c:v", "libtheora", "-q:v", VIDEO_QUALITY, "-pix_fmt", "yuv420p",
                    "-c:a", "libvorbis", "-q:a", SOUND_QUALITY, "-shortest", "-f", "ogg", out],
                   check=True, stdin=subprocess.DEVNULL)


if __name__ == "__main__":
    main(sys.argv[1])
