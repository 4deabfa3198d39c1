#!/usr/bin/env python3
"""Prints a binary FBX file as JSON: {"version": N, "nodes": [node...]}, each node
{"name", "props", "children"}. Written from the binary format notes with struct and zlib only,
so it checks what Assimp does not read (curves, level-of-detail groups, the file version)."""
import json
import struct
import sys
import zlib

MAGIC = b"Kaydara FBX Binary  \x00\x1a\x00"
ARRAY_CODES = {"f": ("f", 4), "d": ("d", 8), "l": ("q", 8), "i": ("i", 4), "b": ("b", 1), "c": ("b", 1)}


def read_property(data, pos):
    code = chr(data[pos])
    pos += 1
    scalar = {"Y": ("<h", 2), "C": ("<?", 1), "I": ("<i", 4), "F": ("<f", 4), "D": ("<d", 8), "L": ("<q", 8)}
    if code in scalar:
        fmt, size = scalar[code]
        return struct.unpack_from(fmt, data, pos)[0], pos + size
    if code in "SR":
        (length,) = struct.unpack_from("<I", data, pos)
        raw = data[pos + 4:pos + 4 + length]
        value = raw.decode("utf-8", "replace").replace("\x00\x01", "::") if code == "S" else len(raw)
        return value, pos + 4 + length
    if code in ARRAY_CODES:
        count, encoding, stored = struct.unpack_from("<III", data, pos)
        payload = data[pos + 12:pos + 12 + stored]
        if encoding == 1:
            payload = zlib.decompress(payload)
        fmt, size = ARRAY_CODES[code]
        if len(payload) != count * size:
            raise ValueError("array size mismatch")
        return list(struct.unpack("<%d%s" % (count, fmt), payload)), pos + 12 + stored
    raise ValueError("unknown property code %r at %d" % (code, pos - 1))


def read_node(data, pos, wide):
    head = "<QQQB" if wide else "<IIIB"
    end, count, _, name_len = struct.unpack_from(head, data, pos)
    if end == 0:
        return None, pos + (25 if wide else 13)
    pos += struct.calcsize(head)
    name = data[pos:pos + name_len].decode("ascii")
    pos += name_len
    props = []
    for _ in range(count):
        value, pos = read_property(data, pos)
        props.append(value)
    children = []
    while pos < end:
        child, pos = read_node(data, pos, wide)
        if child is None:
            break
        children.append(child)
    return {"name": name, "props": props, "children": children}, end


def main(path):
    data = open(path, "rb").read()
    if data[:23] != MAGIC:
        raise SystemExit("not a binary FBX file")
    (version,) = struct.unpack_from("<I", data, 23)
    pos, nodes = 27, []
    while True:
        node, pos = read_node(data, pos, version >= 7500)
        if node is None:
            break
        nodes.append(node)
    json.dump({"version": version, "nodes": nodes}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
