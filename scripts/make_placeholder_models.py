#!/usr/bin/env python3
"""Writes the placeholder template models shipped in resources/tree_templates.

Each is a model file with only what the file browser reads: a 512x384 JPEG thumbnail (drawn
here and encoded by FreeImage, the library the program reads it with) and the tree
information items. Run from the repository root; it overwrites the files it makes.
"""
import base64
import ctypes
import math
import os
import tempfile

FIF_JPEG = 2
WIDTH, HEIGHT = 512, 384

TEMPLATES = [
    # folder, file, crown shape, crown colour, tree information
    ("Games", "Broadleaf.vlm", "round", (70, 130, 60),
     {"Names": "Broadleaf template", "ModelCategories": "Template", "Tags": "games, real-time",
      "Description": "A broadleaf tree set up for real-time use: low polygon count, LOD and wind."}),
    ("Games", "Conifer.vlm", "cone", (40, 100, 60),
     {"Names": "Conifer template", "ModelCategories": "Template", "Tags": "games, real-time",
      "Description": "A conifer set up for real-time use: low polygon count, LOD and wind."}),
    ("VFX", "Broadleaf.vlm", "round", (90, 150, 70),
     {"Names": "Broadleaf template", "ModelCategories": "Template", "Tags": "vfx, offline",
      "Description": "A broadleaf tree set up for offline rendering: high resolution and wind."}),
    ("VFX", "Conifer.vlm", "cone", (50, 120, 70),
     {"Names": "Conifer template", "ModelCategories": "Template", "Tags": "vfx, offline",
      "Description": "A conifer set up for offline rendering: high resolution and wind."}),
]


def pixel(x, y, shape, crown):
    """The colour at (x, y), y counted from the top."""
    cx = WIDTH / 2
    if shape == "round" and math.hypot(x - cx, y - 150) < 110:
        return crown
    if shape == "cone" and 40 < y < 300 and abs(x - cx) < (y - 40) * 0.45:
        return crown
    if abs(x - cx) < 14 and 180 < y < 340:
        return (100, 70, 40)
    if y >= 340:
        return (90, 100, 70)
    shade = int(60 + 80 * y / HEIGHT)
    return (shade, shade + 20, shade + 50)


def write_jpeg(path, shape, crown):
    fi = ctypes.CDLL("libfreeimage.so.3")
    fi.FreeImage_Allocate.restype = ctypes.c_void_p
    fi.FreeImage_GetScanLine.restype = ctypes.POINTER(ctypes.c_ubyte)
    fi.FreeImage_GetScanLine.argtypes = [ctypes.c_void_p, ctypes.c_int]
    fi.FreeImage_Save.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    fi.FreeImage_Unload.argtypes = [ctypes.c_void_p]
    image = fi.FreeImage_Allocate(WIDTH, HEIGHT, 24, 0, 0, 0)
    for row in range(HEIGHT):
        line = fi.FreeImage_GetScanLine(image, row)  # rows are stored bottom-up
        for x in range(WIDTH):
            r, g, b = pixel(x, HEIGHT - 1 - row, shape, crown)
            line[x * 3], line[x * 3 + 1], line[x * 3 + 2] = b, g, r
    ok = fi.FreeImage_Save(FIF_JPEG, image, path.encode(), 90)
    fi.FreeImage_Unload(image)
    if not ok:
        raise SystemExit("could not write " + path)


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def main():
    for folder, name, shape, crown, info in TEMPLATES:
        with tempfile.TemporaryDirectory() as tmp:
            jpeg_path = os.path.join(tmp, "thumbnail.jpg")
            write_jpeg(jpeg_path, shape, crown)
            jpeg = open(jpeg_path, "rb").read()
        items = "".join('<Item Key="%s" Value="%s"/>\n' % (escape(k), escape(v)) for k, v in info.items())
        text = ('<?xml version="1.0"?>\n<Model>\n'
                "<ThumbnailSize>%d</ThumbnailSize>\n<Thumbnail>%s</Thumbnail>\n"
                "<TreeInfo>\n%s</TreeInfo>\n</Model>\n") % (len(jpeg), base64.b64encode(jpeg).decode(), items)
        out_dir = os.path.join("resources", "tree_templates", folder)
        os.makedirs(out_dir, exist_ok=True)
        with open(os.path.join(out_dir, name), "w") as out:
            out.write(text)


if __name__ == "__main__":
    main()
