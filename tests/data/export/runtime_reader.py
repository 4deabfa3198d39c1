#!/usr/bin/env python3
"""Reads a runtime game file (.vq, .vq9 or .vqsdk) with the struct module and prints it as JSON.

Written from the container and dialect layouts alone: a file is a token, then a table; a table is
its item count, one offset per item counted from the table's first byte, then the items. Items
are found by position."""
import json
import struct
import sys

TOKENS = {b"Verdelune___": "vq", b"Verdelune9______": "vq9", b"VerdeluneSDK____": "vqsdk"}


class Table:
    def __init__(self, data, start):
        self.data = data
        self.start = start
        self.count = struct.unpack_from("<I", data, start)[0]
        self.offsets = struct.unpack_from("<%dI" % self.count, data, start + 4)
        for offset in self.offsets:
            assert offset % 4 == 0, "item not on a 4-byte boundary"

    def at(self, i):
        return self.start + self.offsets[i]

    def u32(self, i):
        return struct.unpack_from("<I", self.data, self.at(i))[0]

    def f32(self, i):
        return struct.unpack_from("<f", self.data, self.at(i))[0]

    def bool(self, i):
        value, pad = struct.unpack_from("<B3s", self.data, self.at(i))
        assert value in (0, 1) and pad == b"\0\0\0"
        return bool(value)

    def pad(self, i):
        assert self.u32(i) == 0, "placeholder item is not zero"

    def string(self, i):
        length = self.u32(i)
        raw = self.data[self.at(i) + 4:self.at(i) + 4 + length]
        assert length >= 1 and raw[-1:] == b"\0", "string without its terminator"
        return raw[:-1].decode("utf-8")

    def floats(self, i, n):
        return list(struct.unpack_from("<%df" % n, self.data, self.at(i)))

    def array(self, i, fmt):
        count = self.u32(i)
        size = struct.calcsize(fmt)
        return [struct.unpack_from(fmt, self.data, self.at(i) + 4 + k * size) for k in range(count)]

    def sized_block(self, i):
        count, size = struct.unpack_from("<II", self.data, self.at(i))
        begin = self.at(i) + 8
        return count, size, self.data[begin:begin + count * size]

    def table(self, i):
        return Table(self.data, self.at(i))

    def tables(self, i):
        outer = self.table(i)
        return [outer.table(k) for k in range(outer.count)]


def tree_info(t):
    assert t.count == 6
    for i in (2, 3, 4):
        t.pad(i)
    items = []
    for item in t.tables(5):
        assert item.count == 2
        items.append([item.string(0), item.string(1)])
    return {"swap_yz": t.u32(0), "meters_per_unit": t.f32(1), "items": items}


def collision(t):
    assert t.count == 4
    return {"position": t.floats(0, 3), "position2": t.floats(1, 3), "radius": t.f32(2), "user_data": t.string(3)}


def material_map(t):
    assert t.count == 3
    return {"used": t.bool(0), "file": t.string(1), "color": t.floats(2, 4)}


def billboard_info(t):
    assert t.count == 3
    return {"present": t.bool(0), "top_down": t.bool(1), "count": t.u32(2)}


def wind_table(t, common_items):
    assert t.count == 20
    common = t.table(0)
    assert common.count == common_items
    groups = []
    for g in (1, 2, 3, 4):
        group = t.table(g)
        assert group.count == 6
        arrays = [[v[0] for v in group.array(k, "<f")] for k in range(5 if g < 4 else 4)]
        for values in arrays:
            assert len(values) == 20
        groups.append({"arrays": arrays, "values": [group.f32(k) for k in range(len(arrays), 6)]})
    for i in list(range(5, 10)) + [13, 14]:
        t.pad(i)
    for i in (2, 3, 4):
        common.pad(i)
    result = {"common": [common.f32(i) for i in (0, 1, 5, 6, 7, 8, 9, 10, 11)], "groups": groups,
              "floats": [t.f32(i) for i in (10, 11, 12)], "switches": [t.bool(i) for i in range(15, 20)]}
    if common_items == 16:
        for i in (12, 13, 14):
            common.pad(i)
        result["current_strength"] = common.f32(15)
    return result


VERTEX8 = "<3f3f3f3f3f3f2f2f3f2f3fIffIB3x"
VERTEX9 = "<3f3f3f3f3f3f2f2f3f" + "f" * 9 + "B3xI"


def vertex(values, dialect):
    v = list(values)
    out = {"anchor": v[0:3], "offset": v[3:6], "lod_offset": v[6:9], "normal": v[9:12], "tangent": v[12:15],
           "binormal": v[15:18], "texcoord": v[18:20], "lightmap_texcoord": v[20:22], "color": v[22:25]}
    if dialect == "vq":
        out.update({"wind_branch": v[25:27], "wind_non_branch": v[27:30], "reserved": v[30],
                    "ambient_occlusion": v[31], "blend": v[32], "bone_id": v[33], "wind_leaf2": v[34]})
    else:
        out.update({"ambient_occlusion": v[25], "blend": v[26], "branch1_position": v[27],
                    "branch1_direction": v[28], "branch1_weight": v[29], "branch2_position": v[30],
                    "branch2_direction": v[31], "branch2_weight": v[32], "ripple": v[33],
                    "camera_facing": v[34], "bone_id": v[35]})
    return out


def game_lod(t, dialect):
    assert t.count == 3
    vertices = [vertex(v, dialect) for v in t.array(0, VERTEX8 if dialect == "vq" else VERTEX9)]
    indices = [v[0] for v in t.array(1, "<I")]
    if dialect == "vq":
        draws = [dict(zip(("material", "batch_type", "first", "count"), d)) for d in t.array(2, "<IIII")]
    else:
        draws = [dict(zip(("material", "camera_facing", "first", "count"), d)) for d in t.array(2, "<IB3xII")]
    return {"vertices": vertices, "indices": indices, "draw_calls": draws}


def game_material(t, dialect):
    if dialect == "vq":
        assert t.count == 4
        names = ("two_sided", "billboard")
    else:
        assert t.count == 5
        names = ("two_sided", "flip_backside_normals", "billboard")
    out = {"name": t.string(0)}
    for k, name in enumerate(names):
        out[name] = t.bool(1 + k)
    out["maps"] = [material_map(m) for m in t.tables(1 + len(names))]
    return out


def read_vq(t):
    assert t.count == 10
    return {"version": [t.u32(0), t.u32(1)], "has_billboard": t.bool(2),
            "lods": [game_lod(l, "vq") for l in t.tables(3)], "collision": [collision(c) for c in t.tables(4)],
            "materials": [game_material(m, "vq") for m in t.tables(5)], "lightmap_size": t.u32(6),
            "wind_record": t.data[t.at(7):t.at(7) + 1308].hex(),
            "bones": [list(b) for b in t.array(8, "<Ii3f3ff")], "tree_info": tree_info(t.table(9)),
            "offsets": list(t.offsets)}


def read_vq9(t):
    assert t.count == 21
    for i in (4, 8, 9, 13, 14, 16, 17, 18, 19):
        t.pad(i)
    return {"version": [t.u32(0), t.u32(1)], "extents": t.floats(2, 6), "tree_info": tree_info(t.table(3)),
            "lods": [game_lod(l, "vq9") for l in t.tables(5)], "billboard": billboard_info(t.table(6)),
            "collision": [collision(c) for c in t.tables(7)],
            "materials": [game_material(m, "vq9") for m in t.tables(10)], "lightmap_size": t.u32(11),
            "texture_packer": t.string(12), "wind": wind_table(t.table(15), 16),
            "bones": [list(b) for b in t.array(20, "<Ii3f3ff")], "offsets": list(t.offsets)}


def attribute(t):
    assert t.count == 6
    return {"type": t.u32(0), "count": t.u32(1), "normalize": t.bool(2), "stream": t.u32(3),
            "stream_name": t.string(4), "description": t.string(5)}


def read_vqsdk(t):
    assert t.count == 41
    for i in [7, 8, 9, 11, 12, 13, 14, 17, 18, 19, 28, 29] + list(range(32, 40)):
        t.pad(i)
    materials = []
    for m in t.tables(6):
        assert m.count == 3
        materials.append({"name": m.string(0), "billboard": m.bool(1), "maps": [material_map(x) for x in m.tables(2)]})
    infos, datas = t.tables(31), t.tables(40)
    assert len(infos) == len(datas)
    lods = []
    for info, data in zip(infos, datas):
        assert info.count == 2 and data.count == 2
        streams = []
        for si, sd in zip(info.tables(0), data.tables(0)):
            assert si.count == 3 and sd.count == 2
            count, size, raw = sd.sized_block(1)
            assert si.string(0) == sd.string(0) and size == si.u32(1) and count == si.u32(2)
            streams.append({"name": si.string(0), "vertex_size": size, "vertices": count, "bytes": raw.hex()})
        draws = [dict(zip(("material", "batch_type", "first", "count"), d)) for d in info.array(1, "<IIII")]
        count, size, raw = data.sized_block(1)
        indices = list(struct.unpack("<%d%s" % (count, "H" if size == 2 else "I"), raw)) if size else []
        lods.append({"streams": streams, "draw_calls": draws, "index_size": size, "indices": indices})
    return {"version": [t.u32(0), t.u32(1)], "user_data": t.string(2), "extents": t.floats(3, 6),
            "tree_info": tree_info(t.table(4)), "lightmap_size": t.u32(5), "materials": materials,
            "wind": wind_table(t.table(10), 12), "collision": [collision(c) for c in t.tables(15)],
            "bones": [list(b) for b in t.array(16, "<Ii3f3fff")], "vertex_packer": t.string(20),
            "vertex_packer_xml": t.string(21), "attributes": [attribute(a) for a in t.tables(22)],
            "billboard_vertex_packer": t.string(23), "billboard_vertex_packer_xml": t.string(24),
            "billboard_attributes": [attribute(a) for a in t.tables(25)], "texture_packer": t.string(26),
            "texture_packer_xml": t.string(27), "billboard": billboard_info(t.table(30)), "lods": lods}


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    for token, dialect in TOKENS.items():
        if data.startswith(token):
            table = Table(data, len(token))
            result = {"vq": read_vq, "vq9": read_vq9, "vqsdk": read_vqsdk}[dialect](table)
            result["dialect"] = dialect
            print(json.dumps(result))
            return
    sys.exit("not a runtime file")


if __name__ == "__main__":
    main()
