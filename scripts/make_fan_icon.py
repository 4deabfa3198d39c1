#!/usr/bin/env python3
"""Writes the wind object's view icon into resources/app_data/Scene Objects.

Fan.vqm is the body (a stand with its foot, the hub and the guard ring), FanBlades.vqm the three
blades and FanMap.dds their texture, an uncompressed 32-bit DDS. The meshes are in the built-in
text mesh format: the triangle count, then one line per corner with position, normal and texture
coordinates. Y is up and the blades turn about X, the way the wind blows. Everything stays within
0.6 units of the origin, so the icon's camera, 3.1 units away with its near plane at 2, sees it all.
Run from the repository root; it overwrites the files it makes.
"""
import math
import os
import struct

OUT_DIR = os.path.join("resources", "app_data", "Scene Objects")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def unit(a):
    length = math.sqrt(dot(a, a))
    return (a[0] / length, a[1] / length, a[2] / length) if length else a


class Mesh:
    def __init__(self):
        self.corners = []

    def triangle(self, points, normals, uvs):
        """Adds a triangle, wound counter-clockwise as seen from the side its normals face."""
        facing = cross(sub(points[1], points[0]), sub(points[2], points[0]))
        order = (0, 1, 2) if dot(facing, normals[0]) >= 0 else (0, 2, 1)
        for i in order:
            self.corners.append((points[i], unit(normals[i]), uvs[i]))

    def quad(self, points, normal, uv):
        """A flat quad of one normal and one texture coordinate, corners in order around it."""
        self.triangle(points[:3], [normal] * 3, [uv] * 3)
        self.triangle([points[0], points[2], points[3]], [normal] * 3, [uv] * 3)

    def box(self, low, high, uv):
        x0, y0, z0 = low
        x1, y1, z1 = high
        self.quad([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0), uv)
        self.quad([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0), uv)
        self.quad([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0), uv)
        self.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0), uv)
        self.quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1), uv)
        self.quad([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1), uv)

    def write(self, path):
        with open(path, "w") as out:
            out.write("%d\n" % (len(self.corners) // 3))
            for p, n, uv in self.corners:
                out.write("%.5g %.5g %.5g %.5g %.5g %.5g %.5g %.5g\n" % (p + n + uv))


def around_x(radius, angle, x):
    """The point at the angle on a circle of the radius about the X axis."""
    return (x, radius * math.cos(angle), radius * math.sin(angle))


def hub(mesh, radius, x0, x1, segments, uv):
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        n0, n1 = around_x(1, a0, 0), around_x(1, a1, 0)
        quad = [around_x(radius, a0, x0), around_x(radius, a1, x0), around_x(radius, a1, x1), around_x(radius, a0, x1)]
        mesh.triangle(quad[:3], [n0, n1, n1], [uv] * 3)
        mesh.triangle([quad[0], quad[2], quad[3]], [n0, n1, n0], [uv] * 3)
        for x, facing in ((x0, (-1, 0, 0)), (x1, (1, 0, 0))):
            mesh.triangle([(x, 0, 0), around_x(radius, a0, x), around_x(radius, a1, x)], [facing] * 3, [uv] * 3)


def guard_ring(mesh, radius, tube, segments, sides, uv):
    """A torus about the X axis."""
    def point(i, j):
        a = 2 * math.pi * i / segments
        b = 2 * math.pi * j / sides
        centre = around_x(radius, a, 0)
        outward = around_x(1, a, 0)
        normal = (math.sin(b), outward[1] * math.cos(b), outward[2] * math.cos(b))
        return (centre[0] + tube * normal[0], centre[1] + tube * normal[1], centre[2] + tube * normal[2]), normal

    for i in range(segments):
        for j in range(sides):
            (p00, n00), (p10, n10) = point(i, j), point(i + 1, j)
            (p11, n11), (p01, n01) = point(i + 1, j + 1), point(i, j + 1)
            mesh.triangle([p00, p10, p11], [n00, n10, n11], [uv] * 3)
            mesh.triangle([p00, p11, p01], [n00, n11, n01], [uv] * 3)


def blade(mesh, angle, inner, outer, width, pitch):
    """One pitched, rounded blade from the hub outwards, with a face on each side."""
    radial = around_x(1, angle, 0)
    across = around_x(1, angle + math.pi / 2, 0)
    # The blade's width leans out of the plane of turning by the pitch.
    lean = (math.sin(pitch), across[1] * math.cos(pitch), across[2] * math.cos(pitch))
    normal = unit(cross(radial, lean))
    outline = []
    steps = 8
    for k in range(steps + 1):
        t = k / steps
        r = inner + (outer - inner) * t
        w = width * math.sin(math.pi * (0.15 + 0.85 * t)) if k < steps else 0.0
        outline.append((r, w))
    centre = tuple(radial[c] * (inner + outer) / 2 for c in range(3))
    rim = [tuple(radial[c] * r + lean[c] * w for c in range(3)) for r, w in outline]
    rim += [tuple(radial[c] * r - lean[c] * w for c in range(3)) for r, w in reversed(outline[:-1])]
    for i in range(len(rim)):
        a, b = rim[i], rim[(i + 1) % len(rim)]
        uv_a = (0.75, 0.25 + 0.5 * i / len(rim))
        for facing in (normal, tuple(-c for c in normal)):
            mesh.triangle([centre, a, b], [facing] * 3, [(0.75, 0.5), uv_a, uv_a])


def write_dds(path, size):
    """A 32-bit BGRA texture: the left half the grey-blue of the body, the right half the pale blades."""
    header = struct.pack(
        "<4s7I44x8I5I", b"DDS ", 124, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | 0x20000, size, size, size * 4, 0, 1,
        32, 0x1 | 0x40, 0, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000, 0x1000, 0, 0, 0, 0)
    assert len(header) == 128
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            shade = 0.85 + 0.15 * math.cos(math.pi * y / size)
            if x < size // 2:
                r, g, b = 110 * shade, 130 * shade, 160 * shade
            else:
                r, g, b = 235 * shade, 240 * shade, 245 * shade
            pixels += bytes((int(b), int(g), int(r), 255))
    with open(path, "wb") as out:
        out.write(header + bytes(pixels))


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    body_uv = (0.25, 0.5)
    body = Mesh()
    body.box((-0.035, -0.53, -0.035), (0.035, -0.06, 0.035), body_uv)  # stand
    body.box((-0.15, -0.55, -0.15), (0.15, -0.51, 0.15), body_uv)  # foot
    hub(body, 0.07, -0.12, 0.06, 16, body_uv)
    guard_ring(body, 0.5, 0.02, 32, 6, body_uv)
    body.write(os.path.join(OUT_DIR, "Fan.vqm"))

    blades = Mesh()
    for i in range(3):
        blade(blades, 2 * math.pi * i / 3, 0.06, 0.46, 0.12, math.radians(25))
    blades.write(os.path.join(OUT_DIR, "FanBlades.vqm"))

    write_dds(os.path.join(OUT_DIR, "FanMap.dds"), 64)


if __name__ == "__main__":
    main()
