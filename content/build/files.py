"""Writing outputs so that a build stopped halfway never leaves a torn file."""


def put(path, write):
    """Makes the file at `path` whole or not at all: `write` fills a temporary file beside it, which then takes
    its place; a reader never sees half of it, and a failed `write` leaves the old file as it was."""
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(path.name + ".tmp")
    try:
        write(temporary)
    except BaseException:
        temporary.unlink(missing_ok=True)
        raise
    temporary.replace(path)


def write(path, data):
    """Puts the bytes `data` at `path`, whole or not at all."""
    put(path, lambda temporary: temporary.write_bytes(data))
