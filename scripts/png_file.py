"""Writes an RGBA picture as a PNG file with Python's standard library alone: the one writer that the
picture scripts (scripts/ui_art, scripts/draw_scope) share."""

import struct
import zlib


def write_png(path, width, height, rows):
    """`rows`: `height` sequences of width x 4 bytes (red, green, blue, alpha), top row first."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
