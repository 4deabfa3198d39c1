#!/usr/bin/env python3
"""Reads a USD text layer with a parser of its own, written from the .usda grammar, checks the
schema rules that loose readers skip, and prints a JSON summary of the layer.

Usage: usda_check.py FILE. Prints {"meta", "prims", "errors"}; exits 1 when the text cannot be parsed.
Prims are keyed by absolute path; each has "type", "meta", "props" (name -> "type", "uniform",
"default", "samples" (time text -> value), "connect", "targets", "meta")."""
import json
import re
import sys

TOKEN = re.compile(r'''
    (?P<ws>\s+|\#[^\n]*)
  | (?P<str>"""(?:\\.|[^\\])*?"""|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<asset>@[^@\n]*@)
  | (?P<path><[^<>\n]*>)
  | (?P<num>-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)
  | (?P<id>[A-Za-z_][A-Za-z0-9_]*(?::[A-Za-z_][A-Za-z0-9_]*)*)
  | (?P<punct>[()\[\]{}=,;.:])
''', re.X)
IDENT = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*$')
TYPES = {'bool', 'int', 'int64', 'float', 'double', 'string', 'token', 'asset', 'float2', 'float3', 'float4',
         'double3', 'texCoord2f', 'point3f', 'normal3f', 'vector3f', 'color3f', 'color4f', 'matrix4d', 'quath',
         'quatf', 'half3'}
INTERPOLATIONS = {'constant', 'uniform', 'varying', 'vertex', 'faceVarying'}
SHADER_IDS = {'UsdPreviewSurface', 'UsdUVTexture', 'UsdPrimvarReader_float2'}


class ParseError(Exception):
    pass


def tokenize(text):
    if not text.startswith('#usda '):
        raise ParseError('no #usda header')
    text = text[text.index('\n') + 1:]
    out, pos = [], 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            raise ParseError('bad character at %r' % text[pos:pos + 20])
        pos = m.end()
        if m.lastgroup != 'ws':
            out.append((m.lastgroup, m.group()))
    return out


class Parser:
    def __init__(self, tokens):
        self.t, self.i = tokens, 0

    def peek(self, k=0):
        return self.t[self.i + k] if self.i + k < len(self.t) else ('eof', '')

    def take(self, text=None, kind=None):
        tok = self.peek()
        if (text is not None and tok[1] != text) or (kind is not None and tok[0] != kind):
            raise ParseError('expected %s, got %r' % (text or kind, tok[1]))
        self.i += 1
        return tok

    def value(self):
        kind, text = self.peek()
        if kind == 'num':
            self.i += 1
            return float(text)
        if kind == 'str':
            self.i += 1
            q = 3 if text.startswith('"""') else 1
            return bytes(text[q:-q], 'utf-8').decode('unicode_escape').encode('latin-1').decode('utf-8')
        if kind in ('asset', 'path'):
            self.i += 1
            return text
        if text in ('true', 'false', 'None'):
            self.i += 1
            return {'true': True, 'false': False, 'None': None}[text]
        if text in ('[', '('):
            close = ']' if text == '[' else ')'
            self.i += 1
            items = []
            while self.peek()[1] != close:
                items.append(self.value())
                if self.peek()[1] == ',':
                    self.i += 1
            self.i += 1
            return items
        if text == '{':
            return self.dictionary()
        raise ParseError('bad value %r' % text)

    def dictionary(self):
        self.take('{')
        out = {}
        while self.peek()[1] != '}':
            self.take(kind='id')
            if self.peek()[1] == '[':
                self.take('[')
                self.take(']')
            key = self.take()[1]
            self.take('=')
            out[key.strip('"')] = self.value()
            if self.peek()[1] in (',', ';'):
                self.i += 1
        self.take('}')
        return out

    def metadata(self):
        out = {}
        self.take('(')
        while self.peek()[1] != ')':
            if self.peek()[1] in (';', ','):
                self.i += 1
                continue
            key = self.take(kind='id')[1]
            if key in ('prepend', 'append', 'delete', 'add'):
                key = self.take(kind='id')[1]
            self.take('=')
            out[key] = self.dictionary() if key == 'customLayerData' else self.value()
        self.take(')')
        return out

    def samples(self):
        self.take('{')
        out = {}
        while self.peek()[1] != '}':
            time = self.take(kind='num')[1]
            self.take(':')
            out[repr(float(time))] = self.value()
            if self.peek()[1] == ',':
                self.i += 1
        self.take('}')
        return out

    def prim(self, parent, prims):
        spec = self.take(kind='id')[1]
        if spec not in ('def', 'over', 'class'):
            raise ParseError('bad specifier %r' % spec)
        ptype = self.take(kind='id')[1] if self.peek()[0] == 'id' else ''
        name = self.value()
        if not isinstance(name, str) or not IDENT.match(name):
            raise ParseError('bad prim name %r' % (name,))
        path = parent + '/' + name
        if path in prims:
            raise ParseError('duplicate prim %s' % path)
        prim = {'type': ptype, 'spec': spec, 'meta': {}, 'props': {}, 'children': []}
        prims[path] = prim
        if parent:
            prims[parent]['children'].append(path)
        if self.peek()[1] == '(':
            prim['meta'] = self.metadata()
        self.take('{')
        while self.peek()[1] != '}':
            if self.peek()[1] in ('def', 'over', 'class'):
                self.prim(path, prims)
            else:
                self.prop(prim)
        self.take('}')

    def prop(self, prim):
        words = []
        while self.peek()[1] in ('custom', 'uniform', 'rel'):
            words.append(self.take()[1])
        if 'rel' in words:
            name = self.take(kind='id')[1]
            p = prim['props'].setdefault(name, {'rel': True, 'targets': []})
            if self.peek()[1] == '=':
                self.take('=')
                v = self.value()
                p['targets'] = v if isinstance(v, list) else [v]
            return
        ptype = self.take(kind='id')[1]
        if ptype not in TYPES:
            raise ParseError('unknown type %r' % ptype)
        if self.peek()[1] == '[':
            self.take('[')
            self.take(']')
            ptype += '[]'
        name = self.take(kind='id')[1]
        p = prim['props'].setdefault(name, {'type': ptype, 'uniform': 'uniform' in words, 'samples': {},
                                            'connect': [], 'meta': {}})
        field = None
        if self.peek()[1] == '.':
            self.take('.')
            field = self.take(kind='id')[1]
        if self.peek()[1] == '=':
            self.take('=')
            if field == 'timeSamples':
                p['samples'] = self.samples()
            elif field == 'connect':
                v = self.value()
                p['connect'] = v if isinstance(v, list) else [v]
            else:
                p['default'] = self.value()
        if self.peek()[1] == '(':
            p['meta'] = self.metadata()


def at(prop, time):
    """The value of a property at a time key (None: the default)."""
    if prop is None:
        return None
    if time is not None and prop.get('samples'):
        keys = sorted(prop['samples'], key=float)
        held = [k for k in keys if float(k) <= float(time)]
        return prop['samples'][held[-1] if held else keys[0]]
    return prop.get('default')


def check(meta, prims):
    errors = []
    default = meta.get('defaultPrim')
    if default is not None and ('/' + default not in prims):
        errors.append('defaultPrim %r is not a root prim' % default)

    def target_ok(target, where):
        t = target.strip('<>')
        prim_path, _, prop = t.partition('.')
        if prim_path not in prims:
            errors.append('%s: target %s does not exist' % (where, t))
        elif prop and prop not in prims[prim_path]['props']:
            errors.append('%s: property %s does not exist' % (where, t))

    for path, prim in prims.items():
        props = prim['props']
        for name, p in props.items():
            if p.get('rel'):
                for target in p['targets']:
                    target_ok(target, path + '.' + name)
                    if name.startswith('material:binding'):
                        if prims.get(target.strip('<>'), {}).get('type') != 'Material':
                            errors.append('%s binds %s, not a Material' % (path, target))
                        if 'MaterialBindingAPI' not in (prim['meta'].get('apiSchemas') or []):
                            errors.append('%s binds without MaterialBindingAPI' % path)
                continue
            for target in p['connect']:
                target_ok(target, path + '.' + name)
            interp = p['meta'].get('interpolation')
            if interp is not None and interp not in INTERPOLATIONS:
                errors.append('%s.%s: bad interpolation %r' % (path, name, interp))
        if prim['type'] == 'Shader':
            sid = at(props.get('info:id'), None)
            if sid not in SHADER_IDS:
                errors.append('%s: unknown shader id %r' % (path, sid))
            if sid == 'UsdPrimvarReader_float2' and 'inputs:varname' not in props:
                errors.append('%s: primvar reader without inputs:varname' % path)
            if 'inputs:normal' in props and props['inputs:normal']['type'] != 'normal3f':
                errors.append('%s: inputs:normal is not normal3f' % path)
        if prim['type'] == 'Mesh':
            check_mesh(path, prim, prims, errors)
        if prim['type'] == 'BasisCurves':
            for time in times_of(props):
                counts, points = at(props.get('curveVertexCounts'), time), at(props.get('points'), time)
                widths = at(props.get('widths'), time)
                if counts is not None and points is not None and sum(counts) != len(points) and len(points):
                    errors.append('%s: curve counts do not match points at %s' % (path, time))
                if widths is not None and points and len(widths) not in (1, len(points)):
                    errors.append('%s: widths count' % path)
            if at(props.get('type'), None) not in ('linear', 'cubic'):
                errors.append('%s: bad curve type' % path)
        if prim['type'] == 'PointInstancer':
            targets = props.get('prototypes', {}).get('targets', [])
            for target in targets:
                target_ok(target, path + '.prototypes')
            n = len(at(props.get('positions'), None) or [])
            for name in ('orientations', 'scales', 'protoIndices'):
                v = at(props.get(name), None)
                if v is not None and len(v) != n:
                    errors.append('%s: %s count %d for %d instances' % (path, name, len(v), n))
            for index in at(props.get('protoIndices'), None) or []:
                if not 0 <= index < max(len(targets), 1):
                    errors.append('%s: prototype index %d out of range' % (path, index))
    return errors


def times_of(props):
    """The times a reader evaluates an animated prim at (its sample times), else the default time."""
    keys = set()
    for p in props.values():
        keys.update(p.get('samples', {}) if not p.get('rel') else {})
    return sorted(keys, key=float) if keys else [None]


def check_mesh(path, prim, prims, errors):
    props = prim['props']
    for time in times_of(props):
        counts = at(props.get('faceVertexCounts'), time) or []
        indices = at(props.get('faceVertexIndices'), time) or []
        points = at(props.get('points'), time) or []
        if sum(counts) != len(indices):
            errors.append('%s: counts need %d indices, have %d at %s' % (path, sum(counts), len(indices), time))
        if any(not 0 <= i < len(points) for i in indices):
            errors.append('%s: face vertex index out of range at %s' % (path, time))
        expected = {'constant': 1, 'uniform': len(counts), 'varying': len(points), 'vertex': len(points),
                    'faceVarying': len(indices)}
        for name, p in props.items():
            if p.get('rel') or not (name.startswith('primvars:') or name == 'normals'):
                continue
            if name.endswith(':indices'):
                continue
            interp = p['meta'].get('interpolation', 'vertex' if name == 'normals' else 'constant')
            values = at(p, time)
            if values is None or not isinstance(values, list):
                continue
            idx = at(props.get(name + ':indices'), time)
            if idx is not None:
                if len(idx) != expected[interp]:
                    errors.append('%s.%s: %d indices for %s at %s' % (path, name, len(idx), interp, time))
                if any(not 0 <= i < len(values) for i in idx):
                    errors.append('%s.%s: index out of range at %s' % (path, name, time))
            elif len(values) != expected[interp]:
                errors.append('%s.%s: %d values for %s at %s' % (path, name, len(values), interp, time))
        for child in prim['children']:
            if prims[child]['type'] == 'GeomSubset':
                for face in at(prims[child]['props'].get('indices'), time) or []:
                    if not 0 <= face < len(counts):
                        errors.append('%s: subset face %d out of range at %s' % (child, face, time))


def main():
    text = open(sys.argv[1], encoding='utf-8').read()
    if re.search(r'(?<![A-Za-z_])-?(inf|nan)(?![A-Za-z_])', text):
        print(json.dumps({'parse': 'non-finite number'}))
        return 1
    try:
        parser = Parser(tokenize(text))
        meta = parser.metadata() if parser.peek()[1] == '(' else {}
        prims = {}
        while parser.peek()[0] != 'eof':
            parser.prim('', prims)
    except (ParseError, IndexError, ValueError) as e:
        print(json.dumps({'parse': str(e)}))
        return 1
    print(json.dumps({'meta': meta, 'prims': prims, 'errors': check(meta, prims)}))
    return 0


if __name__ == '__main__':
    sys.exit(main())
