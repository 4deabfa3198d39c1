#!/usr/bin/env python3
"""Writes the five branch generator icons into resources/app_data.

Each icon is a 32x32 uncompressed 32-bit TGA (origin at the bottom left, alpha for the shape) of
a light pictogram that the generation editor draws over the generator's background colour:
a plain tapered branch, a vine that hangs down, a rounded subdivision tube, a spine of points
and a decorator shell around a branch. Run from the repository root; it overwrites the files.
"""
import math
import os
import struct

SIZE = 32
OUT_DIR = os.path.join("resources", "app_data")


class Canvas:
    def __init__(self):
        self.alpha = [[0.0] * SIZE for _ in range(SIZE)]

    def disc(self, cx, cy, r):
        """A soft-edged filled circle; y grows upward."""
        for y in range(SIZE):
            for x in range(SIZE):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                a = min(1.0, max(0.0, r + 0.5 - d))
                self.alpha[y][x] = max(self.alpha[y][x], a)

    def stroke(self, points, r0, r1):
        """Discs along a polyline whose radius runs from r0 to r1."""
        steps = 64
        total = len(points) - 1
        for i in range(total * steps + 1):
            t = i / (total * steps)
            seg = min(int(t * total), total - 1)
            u = t * total - seg
            (x0, y0), (x1, y1) = points[seg], points[seg + 1]
            self.disc(x0 + (x1 - x0) * u, y0 + (y1 - y0) * u, r0 + (r1 - r0) * t)

    def ring(self, cx, cy, r, width):
        for y in range(SIZE):
            for x in range(SIZE):
                d = abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r)
                a = min(1.0, max(0.0, width / 2 + 0.5 - d))
                self.alpha[y][x] = max(self.alpha[y][x], a)

    def write(self, name):
        header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SIZE, SIZE, 32, 8)
        pixels = bytearray()
        for y in range(SIZE):
            for x in range(SIZE):
                a = int(self.alpha[y][x] * 255 + 0.5)
                pixels += bytes((240, 240, 240, a))  # blue, green, red, alpha
        with open(os.path.join(OUT_DIR, name), "wb") as f:
            f.write(header + pixels)


def branch(c):
    c.stroke([(10, 3), (14, 14), (22, 28)], 3.2, 1.0)
    c.stroke([(14, 14), (7, 22)], 1.6, 0.8)


def main():
    plain = Canvas()
    branch(plain)
    plain.write("generator_branch_node.tga")

    vine = Canvas()
    vine.stroke([(4, 26), (12, 28), (20, 22), (24, 12), (26, 4)], 2.0, 1.0)
    vine.write("generator_branch_node_vine.tga")

    subd = Canvas()
    subd.stroke([(16, 3), (16, 20)], 5.5, 5.5)
    subd.disc(16, 21, 5.5)
    subd.stroke([(16, 14), (25, 26)], 3.0, 2.5)
    subd.write("generator_branches_subd.tga")

    spine = Canvas()
    points = [(8, 3), (12, 10), (15, 17), (19, 23), (24, 29)]
    spine.stroke(points, 0.6, 0.6)
    for x, y in points:
        spine.disc(x, y, 2.0)
    spine.write("generator_branch_spine.tga")

    decorator = Canvas()
    branch(decorator)
    decorator.ring(16, 16, 13.5, 1.5)
    decorator.write("generator_branch_node_decorator.tga")


if __name__ == "__main__":
    main()
