#!/usr/bin/env python3
"""Reads a skin section out of a model XML file with the standard library alone and prints it
as JSON: scalar children as numbers, Base64 arrays unpacked as little-endian 32-bit values."""
import base64
import json
import struct
import sys
import xml.etree.ElementTree as ET

# Element name -> (struct letter, values per vertex or index)
ARRAYS = {
    "Positions": ("f", 3), "Normals": ("f", 3), "Binormals": ("f", 3), "Tangents": ("f", 3),
    "BaseTexCoords": ("f", 2), "LodPositions": ("f", 3), "AmbientOcclusion": ("f", 4),
    "BoneIDs": ("I", 1), "WindData": ("f", 4), "WindExtra": ("f", 3), "m_pIndices": ("I", 1),
}
INTEGERS = {"Material", "m_uiNumVertices", "m_uiNumIndices"}


def decode(path, element_name):
    root = ET.parse(path).getroot()
    skin = root if root.tag == element_name else root.find(".//" + element_name)
    if skin is None:
        raise SystemExit("no element " + element_name)
    result = {"children": [child.tag for child in skin]}
    for child in skin:
        text = (child.text or "").strip()
        if child.tag in INTEGERS:
            result[child.tag] = int(text)
        elif child.tag == "CompressedAO":
            result[child.tag] = list(base64.b64decode(text))
        elif child.tag in ARRAYS:
            letter, width = ARRAYS[child.tag]
            raw = base64.b64decode(text)
            values = list(struct.unpack("<%d%s" % (len(raw) // 4, letter), raw))
            result[child.tag] = [values[i:i + width] for i in range(0, len(values), width)] if width > 1 else values
        else:
            result[child.tag] = float(text)
    return result


if __name__ == "__main__":
    json.dump(decode(sys.argv[1], sys.argv[2]), sys.stdout)
