"""Straight-alpha RGBA images in and out of PNG."""

import struct
import subprocess
import zlib

import numpy as np

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(pixels):
    """PNG bytes of an (h, w, 4) uint8 array. Each row takes the Sub or the Up filter, whichever is smaller."""
    height, width, _ = pixels.shape
    rows = pixels.reshape(height, width * 4).astype(np.int16)
    sub = rows.copy()
    sub[:, 4:] -= rows[:, :-4]
    up = rows.copy()
    up[1:] -= rows[:-1]
    sub = (sub & 0xFF).astype(np.uint8)
    up = (up & 0xFF).astype(np.uint8)
    # Filtered bytes near zero (either sign) compress best.
    cost_sub = np.minimum(sub, 256 - sub.astype(np.int16)).sum(axis=1)
    cost_up = np.minimum(up, 256 - up.astype(np.int16)).sum(axis=1)
    use_up = cost_up < cost_sub
    filtered = np.where(use_up[:, None], up, sub)
    kinds = np.where(use_up, 2, 1).astype(np.uint8)
    raw = np.concatenate([kinds[:, None], filtered], axis=1).tobytes()
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return _SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 6)) + _chunk(b"IEND", b"")


def size(data):
    """(width, height) from a PNG's header."""
    if data[:8] != _SIGNATURE or data[12:16] != b"IHDR":
        raise ValueError("not a PNG")
    return struct.unpack(">II", data[16:24])


def decode(data):
    """An (h, w, 4) uint8 array of any PNG, straight alpha."""
    width, height = size(data)
    raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgba:-"], input=data, capture_output=True)
    if raw.returncode != 0:
        raise ValueError("cannot decode PNG: " + raw.stderr.decode(errors="replace").strip())
    if len(raw.stdout) != width * height * 4:
        raise ValueError("decoded PNG has the wrong size")
    return np.frombuffer(raw.stdout, dtype=np.uint8).reshape(height, width, 4)
