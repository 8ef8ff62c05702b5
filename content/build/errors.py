"""The one kind of failure a content file can cause."""


class ContentError(Exception):
    """A file that cannot be built, and why."""

    def __init__(self, path, reason):
        super().__init__(path, reason)
        self.path = path
        self.reason = reason

    def __str__(self):
        return f"{self.path}: {self.reason}"
