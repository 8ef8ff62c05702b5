"""Builds the game's content from its sources.

    python3 -B content/build OUT [--jobs N]

Pictures become atlases, sound scripts become Ogg files, model scripts become binary glTF files, film scripts
become Ogg films, the fonts are copied from the system and every other file under content/ is copied to the same
path. A record beside OUT (OUT.state/) keeps what each output was made from, so
only what changed is built again, and outputs whose source is gone are removed. A file that fails is reported with
its reason, the rest is built all the same, and the exit status is 1.
"""

import argparse
import concurrent.futures
import hashlib
import json
import os
import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True
HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import files  # noqa: E402
import fonts  # noqa: E402
import models  # noqa: E402
import pictures  # noqa: E402
import sounds  # noqa: E402
import video  # noqa: E402
from errors import ContentError  # noqa: E402

RECORD = "record.json"
# Top-level output folders that only the build writes.
MADE_FOLDERS = ("atlases", "fonts")
# The folders of the languages, each of which may hold the pictures of its own language: they make the atlas named by
# the folder's path, "Localization/Languages/FR".
LANGUAGES = Path("Localization/Languages")
# Helpers of the scripts, which are not content themselves.
LIBRARIES = (Path("sounds/_lib"), Path("models/_lib"))
# Below the state folder: the working folders that films keep between builds.
FILM_WORK = "films"


class Job:
    """One unit of work: what it reads, what it writes (paths relative to OUT, or to the state folder), and how."""

    def __init__(self, key, inputs, outputs=(), state=(), source=None):
        self.key = key
        self.inputs = [Path(path) for path in inputs]
        self.outputs = list(outputs)
        self.state = list(state)
        self.source = source or self.inputs[0]


def fingerprint():
    """Changes whenever the builder does, so that a new builder rebuilds everything."""
    digest = hashlib.sha256()
    for path in sorted(path for path in HERE.glob("*.py") if path.name != "check.py"):
        digest.update(path.name.encode() + b"\0" + path.read_bytes())
    return digest.hexdigest()


def stamp(path):
    status = path.stat()
    return [status.st_mtime_ns, status.st_size]


def file_hash(path):
    digest = hashlib.sha256()
    with open(path, "rb") as file:
        for block in iter(lambda: file.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


class Record:
    """What each job was last built from. Inputs are compared by time and size, then by content."""

    def __init__(self, path, version):
        self.path = path
        self.version = version
        self.old = {}
        try:
            saved = json.loads(path.read_text())
            self.old = saved.get("jobs", {})
            self.current_version = saved.get("version") == version
        except (OSError, ValueError, AttributeError):
            self.current_version = False
        self.new = {}

    def old_entry(self, key):
        return self.old.get(key)

    def is_current(self, job, out, state):
        """Whether the job's last build still stands; refreshes the stored times of inputs that were only touched."""
        entry = self.old.get(job.key)
        if not self.current_version or entry is None or entry.get("failed"):
            return False
        if sorted(entry["inputs"]) != sorted(str(path) for path in job.inputs):
            return False
        if entry.get("outputs") is None or entry.get("state") != job.state:
            return False
        inputs = {}
        for path in job.inputs:
            try:
                now = stamp(path)
            except OSError:
                return False
            before = entry["inputs"][str(path)]
            if now != before[:2]:
                if file_hash(path) != before[2]:
                    return False
            inputs[str(path)] = now + [before[2]]
        if not all((out / name).exists() for name in entry["outputs"]) or not all(
                (state / name).exists() for name in job.state):
            return False
        self.new[job.key] = dict(entry, inputs=inputs)
        return True

    def done(self, job, snapshot, outputs, meta=None):
        entry = {"inputs": snapshot, "outputs": outputs, "state": job.state}
        if meta is not None:
            entry["meta"] = meta
        self.new[job.key] = entry

    def failed(self, job, outputs=()):
        # The outputs stay owned, so that a later successful build, or removal of the source, cleans them up.
        before = self.old.get(job.key, {})
        owned = sorted(set(before.get("outputs") or []) | set(outputs) | set(job.outputs))
        self.new[job.key] = {"inputs": {}, "outputs": owned, "state": job.state, "failed": True}

    def entry(self, key):
        return self.new.get(key)

    def stale(self):
        """Outputs (relative to OUT) and state files that no current job owns any longer."""
        def owned(jobs, field):
            return {name for entry in jobs.values() for name in (entry.get(field) or [])}
        return owned(self.old, "outputs") - owned(self.new, "outputs"), owned(self.old, "state") - owned(
            self.new, "state")

    def save(self):
        if self.current_version and self.new == self.old:
            return
        text = json.dumps({"version": self.version, "jobs": self.new}, indent=0, sort_keys=True)
        files.put(self.path, lambda temporary: temporary.write_text(text))


def snapshot(paths):
    return {str(path): stamp(path) + [file_hash(path)] for path in paths}


class Build:
    def __init__(self, source, out, state, jobs):
        self.source = source
        self.out = out
        self.state = state
        self.jobs = jobs
        self.errors = []
        self.done = {"pictures": 0, "atlases": 0, "sounds": 0, "models": 0, "films": 0, "files": 0, "removed": 0}
        self.films = set()
        self.record = Record(state / RECORD, fingerprint())

    def show(self, path):
        """A path as the person who wrote the content knows it."""
        path = Path(path)
        try:
            return path.relative_to(self.source.parent)
        except ValueError:
            return path

    def report(self, path, reason):
        self.errors.append(f"{self.show(path)}: error: {reason}")
        print(self.errors[-1], file=sys.stderr, flush=True)

    # Finding the work.

    def scan(self):
        """Every source file below the content folder, as paths relative to it."""
        files = []
        for folder, folders, names in os.walk(self.source):
            relative = Path(folder).relative_to(self.source)
            folders[:] = sorted(name for name in folders
                                if not name.startswith(".") and name != "__pycache__"
                                and relative / name not in (Path("build"),) + LIBRARIES)
            files.extend(relative / name for name in sorted(names)
                         if not name.startswith(".") and not name.endswith((".tmp", "~")))
        return files

    def atlas_folder(self, atlas):
        """Where an atlas's pictures are: pictures/<atlas>/, or a language's own folder."""
        return self.source / atlas if "/" in atlas else self.source / "pictures" / atlas

    def library_files(self, kind):
        library = self.source / kind / "_lib"
        return sorted(path for path in library.rglob("*") if path.is_file() and "__pycache__" not in path.parts
                      and not path.name.startswith(".")) if library.is_dir() else []

    def plan(self):
        """The picture jobs grouped by atlas, and every other job."""
        atlases = {}
        films = {}
        others = []
        library_files = self.library_files("sounds")
        model_library_files = self.library_files("models")
        files = self.scan()
        # A model script may read the data files beside it (a layout, say), so they are among its inputs.
        model_data = {}
        for relative in files:
            if relative.parts[0] == "models" and relative.suffix != ".py":
                model_data.setdefault(relative.parent, []).append(self.source / relative)
        for relative in files:
            path = self.source / relative
            parts = relative.parts
            if parts[0] == "pictures" and relative.suffix == ".svg":
                if len(parts) < 3:
                    self.report(path, "a picture belongs in an atlas folder: pictures/<atlas>/<name>.svg")
                    continue
                atlases.setdefault(parts[1], []).append(path)
            elif parts[0] == "pictures" and len(parts) == 3 and parts[2] == "atlas.json":
                atlases.setdefault(parts[1], [])
            elif relative.parent.parent == LANGUAGES and relative.suffix == ".svg":
                atlases.setdefault(relative.parent.as_posix(), []).append(path)
            elif parts[0] == "sounds" and relative.suffix == ".py":
                output = relative.with_suffix(".ogg").as_posix()
                others.append(Job("sound:" + relative.as_posix(), [path] + library_files, outputs=[output]))
            elif parts[0] == "models" and relative.suffix == ".py":
                output = relative.with_suffix(".glb").as_posix()
                inputs = [path] + model_library_files + model_data.get(relative.parent, [])
                others.append(Job("model:" + relative.as_posix(), inputs, outputs=[output]))
            elif parts[0] == "video":
                if len(parts) < 3:
                    self.report(path, f"a film belongs in a folder of its own: video/<name>/{video.SCRIPT}")
                    continue
                films.setdefault(parts[1], []).append(path)
            elif parts[0] in MADE_FOLDERS:
                self.report(path, f"the folder {parts[0]}/ of the built content is made by the build alone")
            else:
                others.append(Job("copy:" + relative.as_posix(), [path], outputs=[relative.as_posix()]))
        for name, paths in sorted(films.items()):
            folder = self.source / "video" / name
            if folder / video.SCRIPT not in paths:
                self.report(folder, f"a film's folder needs its script, {video.SCRIPT}")
                continue
            self.films.add(name)
            others.append(Job("film:" + name, sorted(paths) + library_files, outputs=[f"video/{name}.ogv"],
                              source=folder / video.SCRIPT))
        try:
            system_fonts = fonts.find()
            others.append(Job("fonts", system_fonts, outputs=["fonts/" + path.name for path in system_fonts]))
        except ContentError as error:
            self.report(error.path, error.reason)
        return atlases, self.unclaimed(others)

    def unclaimed(self, jobs):
        """The jobs minus any that would write a file another job writes."""
        writers = {}
        kept = []
        for job in jobs:
            clash = next((writers[name] for name in job.outputs if name in writers), None)
            if clash:
                self.report(job.source, f"makes {job.outputs[0]}, which {self.show(clash.source)} "
                            "makes too")
                continue
            writers.update((name, job) for name in job.outputs)
            kept.append(job)
        return kept

    # Running it.

    def run(self):
        self.out.mkdir(parents=True, exist_ok=True)
        self.state.mkdir(parents=True, exist_ok=True)
        atlases, others = self.plan()
        pool = None
        pending = {}

        def submit(function, *arguments, job, then):
            nonlocal pool
            if pool is None:
                pool = concurrent.futures.ProcessPoolExecutor(max_workers=self.jobs)
            pending[pool.submit(function, *arguments)] = (job, then)

        waiting = {}  # atlas name -> [settings, jobs still rendering, sprite jobs]
        for atlas, svgs in sorted(atlases.items()):
            settings_path = self.atlas_folder(atlas) / "atlas.json"
            settings_path = settings_path if settings_path.exists() else None
            try:
                settings = pictures.read_settings(settings_path)
            except ContentError as error:
                self.report(error.path, error.reason)
                self.record.failed(Job("atlas:" + atlas, [settings_path]))
                continue
            sprite_jobs = self.sprite_jobs(atlas, svgs, settings_path)
            waiting[atlas] = [settings, 0, sprite_jobs]
            for job in sprite_jobs:
                if self.record.is_current(job, self.out, self.state):
                    continue
                waiting[atlas][1] += 1
                submit(pictures.render, job.source, settings["scale"], self.state / job.state[0], job=job,
                       then=self.sprite_done(atlas, snapshot(job.inputs)))
        for atlas in list(waiting):
            if waiting[atlas][1] == 0:
                self.pack(atlas, waiting.pop(atlas), submit)

        for job in others:
            if self.record.is_current(job, self.out, self.state):
                continue
            if job.key.startswith("sound:"):
                submit(sounds.build, job.source, self.source / "sounds" / "_lib", self.out / job.outputs[0], job=job,
                       then=self.simple_done("sounds", snapshot(job.inputs)))
            elif job.key.startswith("model:"):
                submit(models.build, job.source, self.source / "models" / "_lib", self.out / job.outputs[0], job=job,
                       then=self.simple_done("models", snapshot(job.inputs)))
            elif job.key.startswith("film:"):
                name = job.key.split(":", 1)[1]
                submit(video.build, job.source.parent, self.source / "sounds" / "_lib", self.out / job.outputs[0],
                       self.state / FILM_WORK / name, self.jobs, job=job,
                       then=self.simple_done("films", snapshot(job.inputs)))
            else:
                self.copy(job)

        while pending:
            finished, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                job, then = pending.pop(future)
                try:
                    result = future.result()
                except ContentError as error:
                    self.report(error.path, error.reason)
                    result = error
                except Exception as error:  # A fault of the builder or the tools; the file is named all the same.
                    self.report(job.source, f"{type(error).__name__}: {error}")
                    result = error
                atlas = then(job, result)
                if atlas and atlas in waiting:
                    waiting[atlas][1] -= 1
                    if waiting[atlas][1] == 0:
                        self.pack(atlas, waiting.pop(atlas), submit)
        if pool:
            pool.shutdown()
        self.remove_stale()
        video.prune(self.state / FILM_WORK, self.films)
        self.record.save()
        return self.summary()

    def sprite_jobs(self, atlas, svgs, settings_path):
        jobs = []
        names = {}
        for path in svgs:
            name = path.stem
            if name in names:
                self.report(path, f"the sprite name '{atlas}/{name}' is taken by "
                            f"{self.show(names[name])}")
                continue
            names[name] = path
            relative = path.relative_to(self.atlas_folder(atlas)).with_suffix(".npy").as_posix()
            inputs = [path] + ([settings_path] if settings_path else [])
            jobs.append(Job(f"sprite:{atlas}/{name}", inputs, state=[f"sprites/{atlas}/{relative}"], source=path))
        return jobs

    def sprite_done(self, atlas, inputs):
        def then(job, result):
            if isinstance(result, Exception):
                self.record.failed(job)
            else:
                self.record.done(job, inputs, [], meta=result)
                self.done["pictures"] += 1
            return atlas
        return then

    def simple_done(self, kind, inputs):
        def then(job, result):
            if isinstance(result, Exception):
                self.record.failed(job)
            else:
                self.record.done(job, inputs, job.outputs)
                self.done[kind] += 1
        return then

    def pack(self, atlas, waiting, submit):
        settings, _, sprite_jobs = waiting
        built = [job for job in sprite_jobs if not self.record.entry(job.key).get("failed")]
        missing = len(built) < len(sprite_jobs)
        settings_path = self.atlas_folder(atlas) / "atlas.json"
        inputs = [self.state / job.state[0] for job in built] + ([settings_path] if settings_path.exists() else [])
        job = Job("atlas:" + atlas, inputs, source=self.atlas_folder(atlas))
        if not missing and self.record.is_current(job, self.out, self.state):
            return
        sprites = {job.key.rsplit("/", 1)[1]: (self.record.entry(job.key)["meta"], self.state / job.state[0])
                   for job in built}
        inputs = snapshot(inputs)

        def then(job, result):
            if isinstance(result, Exception):
                self.record.failed(job)
                return
            written, errors = result
            outputs = ["atlases/" + name for name in written]
            sources = {sprite.key.rsplit("/", 1)[1]: sprite.source for sprite in built}
            for name, reason in errors:
                self.report(sources[name], reason)
            if missing or errors:
                self.record.failed(job, outputs)
            else:
                self.record.done(job, inputs, outputs)
            self.done["atlases"] += 1

        submit(pictures.build_atlas, atlas, settings, sprites, self.out / "atlases", job=job, then=then)

    def copy(self, job):
        inputs = snapshot(job.inputs)
        try:
            for source, name in zip(job.inputs, job.outputs):
                files.put(self.out / name, lambda temporary: shutil.copyfile(source, temporary))
        except OSError as error:
            self.report(job.source, f"cannot copy: {error}")
            self.record.failed(job)
            return
        self.record.done(job, inputs, job.outputs)
        self.done["files"] += len(job.outputs)

    def remove_stale(self):
        outputs, state = self.record.stale()
        for root, names in ((self.out, outputs), (self.state, state)):
            for name in sorted(names):
                path = root / name
                if path.is_file():
                    path.unlink()
                    self.done["removed"] += root == self.out
                for parent in path.parents:
                    if parent == root or not parent.is_dir() or any(parent.iterdir()):
                        break
                    parent.rmdir()

    def summary(self):
        words = [("pictures", "picture rendered", "pictures rendered"), ("atlases", "atlas packed", "atlases packed"),
                 ("sounds", "sound encoded", "sounds encoded"), ("models", "model built", "models built"),
                 ("films", "film encoded", "films encoded"),
                 ("files", "file copied", "files copied"),
                 ("removed", "output removed", "outputs removed")]
        parts = [f"{self.done[key]} {one if self.done[key] == 1 else many}" for key, one, many in words
                 if self.done[key]]
        if parts:
            print("content: " + ", ".join(parts), flush=True)
        if self.errors:
            count = len(self.errors)
            print(f"content: {count} error{'s' if count > 1 else ''}", file=sys.stderr, flush=True)
            return 1
        return 0


def main():
    parser = argparse.ArgumentParser(prog="content/build", description="Builds the game's content.")
    parser.add_argument("out", type=Path, help="the built content folder")
    parser.add_argument("--source", type=Path, default=HERE.parent, help="the content sources (default: content/)")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("BRINDLEMOOR_JOBS") or os.cpu_count() or 1),
                        help="how many files to build at once")
    arguments = parser.parse_args()
    out = arguments.out.resolve()
    state = out.with_name(out.name + ".state")
    return Build(arguments.source.resolve(), out, state, max(1, arguments.jobs)).run()


if __name__ == "__main__":
    sys.exit(main())
