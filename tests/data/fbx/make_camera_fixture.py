#!/usr/bin/env python3
"""Writes animated_camera.fbx: a binary FBX 7.4 file with one camera node, "ShotCam", whose
translation is keyed linearly from (0, -10, 2) at frame 10 to (30, -10, 2) at frame 40 (30 frames per
second), under a take that spans frames 10 to 40, and one still orthographic camera, "PlanCam".
Written with the standard library only, so that the file does not come from the code it tests."""
import struct
import sys
import zlib
from pathlib import Path

TICKS_PER_SECOND = 46186158000
TICKS_PER_FRAME = TICKS_PER_SECOND // 30


def prop(code, value):
    if code == 'S' or code == 'R':
        data = value.encode('latin-1') if isinstance(value, str) else value
        return code.encode() + struct.pack('<I', len(data)) + data
    if code in 'dlif':
        fmt = {'d': 'd', 'l': 'q', 'i': 'i', 'f': 'f'}[code]
        raw = struct.pack('<%d%s' % (len(value), fmt), *value)
        packed = zlib.compress(raw)
        return code.encode() + struct.pack('<III', len(value), 1, len(packed)) + packed
    fmt = {'Y': 'h', 'C': 'B', 'I': 'i', 'F': 'f', 'D': 'd', 'L': 'q'}[code]
    return code.encode() + struct.pack('<' + fmt, value)


def record(name, props=(), children=None, offset=0):
    """A record whose list of properties is given as (type code, value) pairs."""
    body = b''.join(prop(c, v) for c, v in props)
    head_len = 13 + len(name)
    nested = b''
    if children is not None:
        pos = offset + head_len + len(body)
        for child in children:
            blob = child(pos)
            nested += blob
            pos += len(blob)
        nested += b'\0' * 13
    end = offset + head_len + len(body) + len(nested)
    return struct.pack('<IIIB', end, len(props), len(body), len(name)) + name.encode() + body + nested


def node(name, props=(), children=None):
    return lambda offset: record(name, props, children, offset)


def p70(*entries):
    def one(entry):
        name, ptype, label, flags, *values = entry
        vals = []
        for v in values:
            if isinstance(v, float):
                vals.append(('D', v))
            elif isinstance(v, str):
                vals.append(('S', v))
            elif -2**31 <= v < 2**31:
                vals.append(('I', v))
            else:
                vals.append(('L', v))
        return node('P', [('S', name), ('S', ptype), ('S', label), ('S', flags)] + vals)
    return node('Properties70', children=[one(e) for e in entries])


def obj(cls, oid, name, sub, *children):
    return node(cls, [('L', oid), ('S', name + '\0\x01' + cls), ('S', sub)], list(children))


def curve(oid, frames, values):
    return obj('AnimationCurve', oid, '', '',
               node('Default', [('D', float(values[0]))]),
               node('KeyVer', [('I', 4009)]),
               node('KeyTime', [('l', [f * TICKS_PER_FRAME for f in frames])]),
               node('KeyValueFloat', [('f', values)]),
               node('KeyAttrFlags', [('i', [0x104])]),
               node('KeyAttrDataFloat', [('f', [0.0, 0.0, 0.0, 0.0])]),
               node('KeyAttrRefCount', [('i', [len(frames)])]))


def connect(kind, child, parent, prop_name=None):
    props = [('S', kind), ('L', child), ('L', parent)]
    if prop_name:
        props.append(('S', prop_name))
    return node('C', props)


def build():
    shot_attr, shot_model, plan_attr, plan_model = 1001, 1002, 1003, 1004
    stack, layer, tnode, cx, cy, cz = 2001, 2002, 2003, 2004, 2005, 2006
    start, stop = 10 * TICKS_PER_FRAME, 40 * TICKS_PER_FRAME
    settings = node('GlobalSettings', children=[
        node('Version', [('I', 1000)]),
        p70(('UpAxis', 'int', 'Integer', '', 2), ('UpAxisSign', 'int', 'Integer', '', 1),
            ('FrontAxis', 'int', 'Integer', '', 1), ('FrontAxisSign', 'int', 'Integer', '', -1),
            ('CoordAxis', 'int', 'Integer', '', 0), ('CoordAxisSign', 'int', 'Integer', '', 1),
            ('TimeMode', 'enum', '', '', 6))])
    objects = node('Objects', children=[
        obj('NodeAttribute', shot_attr, 'ShotCam', 'Camera',
            p70(('FieldOfView', 'FieldOfView', '', 'A', 40.0), ('ApertureMode', 'enum', '', '', 2),
                ('AspectRatioMode', 'enum', '', '', 1), ('AspectWidth', 'double', 'Number', '', 1.5),
                ('AspectHeight', 'double', 'Number', '', 1.0), ('GateFit', 'enum', '', '', 0),
                ('NearPlane', 'double', 'Number', '', 0.5), ('FarPlane', 'double', 'Number', '', 500.0),
                ('CameraProjectionType', 'enum', '', '', 0))),
        obj('Model', shot_model, 'ShotCam', 'Camera',
            node('Version', [('I', 232)]),
            p70(('Lcl Translation', 'Lcl Translation', '', 'A', 0.0, -10.0, 2.0),
                ('Lcl Rotation', 'Lcl Rotation', '', 'A', 0.0, 0.0, 90.0))),
        obj('NodeAttribute', plan_attr, 'PlanCam', 'Camera',
            p70(('CameraProjectionType', 'enum', '', '', 1), ('NearPlane', 'double', 'Number', '', 1.0),
                ('FarPlane', 'double', 'Number', '', 100.0))),
        obj('Model', plan_model, 'PlanCam', 'Camera',
            node('Version', [('I', 232)]),
            p70(('Lcl Translation', 'Lcl Translation', '', 'A', 0.0, 0.0, 50.0),
                ('Lcl Rotation', 'Lcl Rotation', '', 'A', 0.0, 90.0, 0.0))),
        obj('AnimationStack', stack, 'Take 001', '',
            p70(('LocalStart', 'KTime', 'Time', '', start), ('LocalStop', 'KTime', 'Time', '', stop))),
        obj('AnimationLayer', layer, 'BaseLayer', ''),
        obj('AnimationCurveNode', tnode, 'T', '',
            p70(('d|X', 'Number', '', 'A', 0.0), ('d|Y', 'Number', '', 'A', -10.0), ('d|Z', 'Number', '', 'A', 2.0))),
        curve(cx, [10, 40], [0.0, 30.0]),
        curve(cy, [10, 40], [-10.0, -10.0]),
        curve(cz, [10, 40], [2.0, 2.0]),
    ])
    connections = node('Connections', children=[
        connect('OO', shot_model, 0), connect('OO', shot_attr, shot_model),
        connect('OO', plan_model, 0), connect('OO', plan_attr, plan_model),
        connect('OO', layer, stack), connect('OO', tnode, layer),
        connect('OP', tnode, shot_model, 'Lcl Translation'),
        connect('OP', cx, tnode, 'd|X'), connect('OP', cy, tnode, 'd|Y'), connect('OP', cz, tnode, 'd|Z'),
    ])
    takes = node('Takes', children=[
        node('Current', [('S', 'Take 001')]),
        node('Take', [('S', 'Take 001')], [
            node('FileName', [('S', 'Take_001.tak')]),
            node('LocalTime', [('L', start), ('L', stop)]),
            node('ReferenceTime', [('L', start), ('L', stop)])])])
    header = node('FBXHeaderExtension', children=[
        node('FBXHeaderVersion', [('I', 1003)]),
        node('FBXVersion', [('I', 7400)]),
        node('Creator', [('S', 'make_camera_fixture.py')])])
    out = b'Kaydara FBX Binary  \x00\x1a\x00' + struct.pack('<I', 7400)
    for top in (header, settings, objects, connections, takes):
        out += top(len(out))
    out += b'\0' * 13
    return out


if __name__ == '__main__':
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_name('animated_camera.fbx')
    target.write_bytes(build())
