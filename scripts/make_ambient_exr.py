#!/usr/bin/env python3
"""Writes app_data/ambient3color.exr: the ambient image the light binds when no environment image
is chosen. Three rows of 32-bit float RGB, top to bottom: sky, horizon, ground. The file is a
single-part, uncompressed scanline OpenEXR image, written here byte by byte.

Usage: make_ambient_exr.py OUTPUT.exr
"""
import struct
import sys

WIDTH = 4
ROWS = [
    (0.55, 0.65, 0.85),  # sky
    (0.60, 0.60, 0.58),  # horizon
    (0.30, 0.26, 0.20),  # ground
]
FLOAT = 2  # OpenEXR pixel type


def attribute(name, kind, value):
    return name.encode() + b"\0" + kind.encode() + b"\0" + struct.pack("<i", len(value)) + value


def header(width, height):
    channels = b""
    for name in ("B", "G", "R"):  # channels are stored in name order
        channels += name.encode() + b"\0" + struct.pack("<iB3xii", FLOAT, 0, 1, 1)
    channels += b"\0"
    window = struct.pack("<4i", 0, 0, width - 1, height - 1)
    return (
        attribute("channels", "chlist", channels)
        + attribute("compression", "compression", b"\0")
        + attribute("dataWindow", "box2i", window)
        + attribute("displayWindow", "box2i", window)
        + attribute("lineOrder", "lineOrder", b"\0")
        + attribute("pixelAspectRatio", "float", struct.pack("<f", 1.0))
        + attribute("screenWindowCenter", "v2f", struct.pack("<2f", 0.0, 0.0))
        + attribute("screenWindowWidth", "float", struct.pack("<f", 1.0))
        + b"\0"
    )


def scanline(y, rgb):
    data = b""
    for channel in (2, 1, 0):  # B, G, R
        data += struct.pack("<%df" % WIDTH, *([rgb[channel]] * WIDTH))
    return struct.pack("<ii", y, len(data)) + data


def main():
    start = struct.pack("<Ii", 20000630, 2) + header(WIDTH, len(ROWS))
    lines = [scanline(y, rgb) for y, rgb in enumerate(ROWS)]
    offset = len(start) + 8 * len(lines)
    table = b""
    for line in lines:
        table += struct.pack("<Q", offset)
        offset += len(line)
    with open(sys.argv[1], "wb") as out:
        out.write(start + table + b"".join(lines))


if __name__ == "__main__":
    main()
