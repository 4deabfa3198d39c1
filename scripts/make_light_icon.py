#!/usr/bin/env python3
"""Writes the light object's view icon into resources/app_data/Scene Objects.

Light.vqm is the lamp's housing (a short open cylinder along Z with a back plate), LightDiffuse.vqm
the lens that faces down -Z (the way a spot light shines), LightAmbient.vqm a ring around the
housing and LightSpecular.vqm a small bulb behind the lens. LightMap.dds is a plain grey 32-bit
texture. The meshes use the built-in text mesh format through the fan icon script's writer.
Everything stays within 0.6 units of the origin, inside the icon camera's near plane.
Run from the repository root; it overwrites the files it makes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fan_icon import OUT_DIR, Mesh, write_dds  # noqa: E402


def around_z(radius, angle, z):
    return (radius * math.cos(angle), radius * math.sin(angle), z)


def tube(mesh, radius, z0, z1, segments, uv):
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        n0, n1 = around_z(1, a0, 0), around_z(1, a1, 0)
        quad = [around_z(radius, a0, z0), around_z(radius, a1, z0), around_z(radius, a1, z1), around_z(radius, a0, z1)]
        mesh.triangle(quad[:3], [n0, n1, n1], [uv] * 3)
        mesh.triangle([quad[0], quad[2], quad[3]], [n0, n1, n0], [uv] * 3)


def disc(mesh, radius, z, facing, segments, uv):
    for i in range(segments):
        a0 = 2 * math.pi * i / segments
        a1 = 2 * math.pi * (i + 1) / segments
        mesh.triangle([(0, 0, z), around_z(radius, a0, z), around_z(radius, a1, z)], [facing] * 3, [uv] * 3)


def sphere(mesh, centre, radius, segments, uv):
    def point(i, j):
        a = 2 * math.pi * i / segments
        b = math.pi * j / segments - math.pi / 2
        n = (math.cos(b) * math.cos(a), math.cos(b) * math.sin(a), math.sin(b))
        return tuple(centre[c] + radius * n[c] for c in range(3)), n

    for i in range(segments):
        for j in range(segments):
            (p00, n00), (p10, n10) = point(i, j), point(i + 1, j)
            (p11, n11), (p01, n01) = point(i + 1, j + 1), point(i, j + 1)
            mesh.triangle([p00, p10, p11], [n00, n10, n11], [uv] * 3)
            mesh.triangle([p00, p11, p01], [n00, n11, n01], [uv] * 3)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    uv = (0.25, 0.5)
    body = Mesh()
    tube(body, 0.45, -0.45, 0.55, 24, uv)
    disc(body, 0.45, 0.55, (0, 0, 1), 24, uv)
    body.write(os.path.join(OUT_DIR, "Light.vqm"))

    lens = Mesh()
    disc(lens, 0.43, -0.46, (0, 0, -1), 24, uv)
    lens.write(os.path.join(OUT_DIR, "LightDiffuse.vqm"))

    ring = Mesh()
    tube(ring, 0.5, 0.0, 0.12, 24, uv)
    ring.write(os.path.join(OUT_DIR, "LightAmbient.vqm"))

    bulb = Mesh()
    sphere(bulb, (0, 0, 0.65), 0.1, 10, uv)
    bulb.write(os.path.join(OUT_DIR, "LightSpecular.vqm"))

    write_dds(os.path.join(OUT_DIR, "LightMap.dds"), 16)


if __name__ == "__main__":
    main()
