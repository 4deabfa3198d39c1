#!/usr/bin/env python3
"""Writes the small image fixtures with Python's standard library only, so that the
image loaders are checked against files no code of the project produced.

Run from this folder: python3 make_images.py"""
import struct
import zlib

# The reference picture, 3 x 2, as one sees it: top row first, (R, G, B, A).
TOP = [(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0)]
BOTTOM = [(255, 255, 255, 255), (0, 0, 0, 255), (10, 20, 30, 200)]
PICTURE = [TOP, BOTTOM]


def bgr(p):
    return bytes((p[2], p[1], p[0]))


def bgra(p):
    return bytes((p[2], p[1], p[0], p[3]))


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


def bmp24():
    rows = b""
    for row in reversed(PICTURE):  # bottom-up
        line = b"".join(bgr(p) for p in row)
        rows += line + b"\0" * ((4 - len(line) % 4) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, 3, 2, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    write("rgb24.bmp", head + info + rows)


def png(name, channels):
    raw = b""
    for row in PICTURE:  # top-down
        raw += b"\0" + b"".join(bytes(p[:channels]) for p in row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    colour_type = 6 if channels == 4 else 2
    ihdr = struct.pack(">IIBBBBB", 3, 2, 8, colour_type, 0, 0, 0)
    write(name, b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def tga_header(image_type, width, height, bits, descriptor, image_id=b""):
    return struct.pack("<BBBHHBHHHHBB", len(image_id), 0, image_type, 0, 0, 0, 0, 0, width, height, bits,
                       descriptor) + image_id


def tga_raw24():
    data = b"".join(bgr(p) for row in reversed(PICTURE) for p in row)
    write("rgb24.tga", tga_header(2, 3, 2, 24, 0, b"fixture") + data)


def tga_raw32_top_down():
    data = b"".join(bgra(p) for row in PICTURE for p in row)
    write("rgba32_topdown.tga", tga_header(2, 3, 2, 32, 0x28) + data)


def tga_rle24():
    # 4 x 2, stored bottom row first: A A B C / D D D D, as packets
    # 0x81 A (A twice), 0x01 B C (two stored pixels), 0x83 D (D four times).
    a, b, c, d = (1, 2, 3), (4, 5, 6), (7, 8, 9), (200, 100, 50)
    packets = bytes([0x81]) + bytes(a) + bytes([0x01]) + bytes(b) + bytes(c) + bytes([0x83]) + bytes(d)
    write("rle24.tga", tga_header(10, 4, 2, 24, 0) + packets)


def tga_rle_grey_mirrored():
    # 3 x 2 grey, stored top row first and right to left: top row 30 20 10 as seen is stored
    # 10 20 30; bottom row 60 60 60 as a run.
    packets = bytes([0x02, 10, 20, 30, 0x82, 60])
    write("grey_rle_mirrored.tga", tga_header(11, 3, 2, 8, 0x30) + packets)


def pgm16():
    # 3 x 1 grey, 16 bits: 65535, 0, 32768.
    write("grey16.pgm", b"P5\n3 1\n65535\n" + struct.pack(">HHH", 65535, 0, 32768))


def pfm():
    # 2 x 1 floating-point RGB, little-endian (negative scale): (2, -1, 0.5) and (0.25, 1, 0).
    write("float.pfm", b"PF\n2 1\n-1.0\n" + struct.pack("<6f", 2.0, -1.0, 0.5, 0.25, 1.0, 0.0))


if __name__ == "__main__":
    bmp24()
    png("rgba.png", 4)
    png("opaque.png", 3)
    tga_raw24()
    tga_raw32_top_down()
    tga_rle24()
    tga_rle_grey_mirrored()
    pgm16()
    pfm()
