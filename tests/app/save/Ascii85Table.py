#!/usr/bin/python3
"""Works out the expected texts of Ascii85Test.cpp with Python's base64.a85encode.

Run by hand, never by the build: python3 Ascii85Table.py, then paste the rows into Ascii85Test.cpp. The default
options of a85encode are the game's form: "z" for a whole group of zeros, no delimiters, no line breaks.
"""

import base64
import random

CASES = [
    b"",
    b"\0",
    b"\0\0",
    b"\0\0\0",
    b"\0\0\0\0",
    b"\0\0\0\0\0",
    b"\0" * 8,
    b"\xff",
    b"\xff\xff\xff\xff",
    b"\xff" * 7,
    b"\0\0\0\1",
    b"\1\0\0\0",
    b"\0\0\0\0\xff",
    b"Man ",
    b"Man is distinguished",
    b"VKFB",
    b"\x84\x00\x00\x00\x00\x00\x00\x00\x01",
]

rng = random.Random(85)
for length in range(1, 13):
    CASES.append(bytes(rng.randrange(256) for _ in range(length)))
CASES.append(bytes(rng.randrange(256) for _ in range(61)))

for case in CASES:
    text = base64.a85encode(case).decode("ascii")
    escaped = text.replace("\\", "\\\\").replace('"', '\\"')
    print(f'    {{"{case.hex()}", "{escaped}"}},')
