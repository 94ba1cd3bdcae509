#!/usr/bin/env python3
"""Writes "photo/no_photo.png", the picture the trainee lists show for a
trainee without a photograph: a grey silhouette in a light frame, 3:4 like
a passport photograph, no text so that it suits any language.

    python3 templates/src/admission/no_photo_png.py
"""

import math
import struct
import zlib
from pathlib import Path

OUT = Path(__file__).resolve().parent.parent.parent / "photo" / "no_photo.png"
W, H = 300, 400
BACK = (236, 238, 241)
FRAME = (176, 182, 190)
FIGURE = (160, 168, 178)


def coverage(x: float, y: float) -> float:
    """1 inside the silhouette (head and shoulders), 0 outside."""
    head = math.hypot((x - 150) / 62, (y - 150) / 74) <= 1
    shoulders = y >= 250 and math.hypot((x - 150) / 120, (y - 400) / 150) <= 1
    return 1.0 if head or shoulders else 0.0


def pixel(x: int, y: int):
    if x < 4 or y < 4 or x >= W - 4 or y >= H - 4:
        return FRAME
    # 4x4 supersampling keeps the edges smooth.
    c = sum(coverage(x + (i + .5) / 4, y + (j + .5) / 4) for i in range(4) for j in range(4)) / 16
    return tuple(round(b + (f - b) * c) for b, f in zip(BACK, FIGURE))


def chunk(kind: bytes, data: bytes) -> bytes:
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def main() -> None:
    rows = b"".join(b"\x00" + bytes(v for x in range(W) for v in pixel(x, y)) for y in range(H))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    OUT.parent.mkdir(parents=True, exist_ok=True)
    OUT.write_bytes(png)


if __name__ == "__main__":
    main()
