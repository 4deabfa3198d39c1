#!/usr/bin/env python3
"""Writes the icon meshes, their occlusion textures and the dot sprites of the scene objects
(cameras, projectors, control points, mesh helpers) into resources/app_data. Standard library only;
run from the repository root: python3 scripts/make_scene_icons.py"""
import math
import struct
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / 'resources' / 'app_data'
SCENE = ROOT / 'Scene Objects'


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255."""
    rows = b''.join(b'\0' + b''.join(struct.pack('4B', *pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xffffffff)
    data = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    data += chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b'')
    path.write_bytes(data)


class Mesh:
    def __init__(self):
        self.v, self.vt, self.vn, self.f = [], [], [], []

    def quad(self, corners, normal):
        base = len(self.v)
        self.v += corners
        self.vt += [(0, 0), (1, 0), (1, 1), (0, 1)]
        self.vn.append(normal)
        n = len(self.vn)
        self.f.append([(base + i + 1, base + i + 1, n) for i in range(4)])

    def tri(self, corners, normal):
        base = len(self.v)
        self.v += corners
        self.vt += [(0, 0), (1, 0), (0.5, 1)]
        self.vn.append(normal)
        n = len(self.vn)
        self.f.append([(base + i + 1, base + i + 1, n) for i in range(3)])

    def box(self, lo, hi):
        (x0, y0, z0), (x1, y1, z1) = lo, hi
        self.quad([(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)], (0, 0, -1))
        self.quad([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], (0, 0, 1))
        self.quad([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], (0, -1, 0))
        self.quad([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], (0, 1, 0))
        self.quad([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], (-1, 0, 0))
        self.quad([(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)], (1, 0, 0))

    def cone(self, apex, axis_len, radius, axis, segments=16):
        """A cone opening along +axis (index 0, 1 or 2) from the apex."""
        def point(angle, along, r):
            p = [0.0, 0.0, 0.0]
            u, w = [i for i in range(3) if i != axis]
            p[axis] = apex[axis] + along
            p[u] = apex[u] + r * math.cos(angle)
            p[w] = apex[w] + r * math.sin(angle)
            return tuple(p)
        for i in range(segments):
            a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            mid = (a0 + a1) / 2
            n = [0.0, 0.0, 0.0]
            u, w = [k for k in range(3) if k != axis]
            n[axis] = -radius / math.hypot(radius, axis_len)
            n[u], n[w] = math.cos(mid), math.sin(mid)
            self.tri([tuple(apex), point(a1, axis_len, radius), point(a0, axis_len, radius)], tuple(n))

    def write(self, path, comment):
        lines = ['# ' + comment]
        lines += ['v %.4f %.4f %.4f' % p for p in self.v]
        lines += ['vt %.4f %.4f' % t for t in self.vt]
        lines += ['vn %.4f %.4f %.4f' % n for n in self.vn]
        lines += ['f ' + ' '.join('%d/%d/%d' % c for c in face) for face in self.f]
        path.write_text('\n'.join(lines) + '\n')


def perspective():
    m = Mesh()
    m.box((-0.3, -0.6, -0.4), (0.3, 0.4, 0.4))       # body, looking along +y
    m.cone((0.0, 0.2, 0.0), 0.5, 0.3, 1)              # lens hood opening forward
    m.box((-0.1, -0.5, 0.4), (0.1, -0.2, 0.55))       # viewfinder on top
    return m


def orthographic():
    m = Mesh()
    m.box((-0.5, -0.5, -0.1), (0.5, 0.5, 0.1))       # flat plate facing +z
    m.box((-0.3, -0.3, 0.1), (0.3, 0.3, 0.25))        # square lens
    return m


def projector():
    m = Mesh()
    m.box((-0.25, -0.25, 0.0), (0.25, 0.25, 0.4))     # housing behind the emitting plane
    m.cone((0.0, 0.0, 0.4), -0.4, 0.35, 2)            # beam cone towards -z
    return m


def occlusion(x, y, size=64):
    d = math.hypot(x - size / 2, y - size / 2) / (size / 2)
    g = int(255 * max(0.45, 1.0 - 0.5 * d * d))
    return (g, g, g, 255)


def dot(inner, ring, size=64, hole=0.0):
    def pixel(x, y):
        d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        if d > 1.0 or d < hole:
            return (0, 0, 0, 0)
        c = ring if d > 0.75 else inner
        a = 255 if d < 0.95 else int(255 * (1.0 - d) / 0.05)
        return c + (a,)
    return pixel


def main():
    SCENE.mkdir(parents=True, exist_ok=True)
    perspective().write(SCENE / 'Perspective.obj', 'perspective scene camera icon')
    orthographic().write(SCENE / 'Orthographic.obj', 'orthographic scene camera icon')
    projector().write(SCENE / 'Projector.obj', 'projector icon')
    for name in ('Perspective_AO.png', 'Orthographic_AO.png', 'Projector_AO.png'):
        png(SCENE / name, 64, 64, occlusion)
    png(ROOT / 'ControlPoint.png', 32, 32, dot((255, 255, 255), (40, 40, 40), 32))
    png(ROOT / 'ControlPointHandDraw.png', 32, 32, dot((255, 255, 255), (40, 40, 40), 32, hole=0.35))
    png(ROOT / 'HelperStart.png', 64, 64, dot((255, 255, 255), (20, 20, 20)))
    png(ROOT / 'HelperEnd.png', 64, 64, dot((20, 20, 20), (255, 255, 255)))


if __name__ == '__main__':
    main()
