// The small functions every wind block shares: waves, a rotation matrix, noises and the decoders
// of vectors packed into single floats. They are the same steps as the processor wind runtime
// takes, so that an exported, baked animation moves as the views do.

// Period-1 triangle wave: 0 at whole numbers, 1 half-way.
vec4 WindUtil_TriangleWave(vec4 x)
{
    return abs(2.0 * fract(x + 0.5) - 1.0);
}

// A smooth period-1 wave from -1 (whole numbers) to +1 (half-way), used in place of sine.
vec4 WindUtil_TrigApproximate(vec4 x)
{
    vec4 t = WindUtil_TriangleWave(x);
    return 2.0 * ((3.0 - 2.0 * t) * t * t - 0.5);
}

// Rotation by fAngle radians about vecAxis, which is used as given (not normalised). GLSL
// matrices are built column by column, so each vec3 below is one column.
mat3 WindUtil_RotationMatrix(vec3 a, float fAngle)
{
    float c = cos(fAngle);
    float s = sin(fAngle);
    float t = 1.0 - c;
    return mat3(vec3(t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y),
                vec3(t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x),
                vec3(t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c));
}

float WindLatticeHash(vec2 q)
{
    return fract((sin(17.0 * q.x + 0.1 * q.y) * 10000.0) * (abs(sin(13.0 * q.y + q.x)) + 0.1));
}

// Two-dimensional value noise in [0, 1).
float QNoise(vec2 p)
{
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    float a = WindLatticeHash(i);
    float b = WindLatticeHash(i + vec2(1.0, 0.0));
    float c = WindLatticeHash(i + vec2(0.0, 1.0));
    float d = WindLatticeHash(i + vec2(1.0, 1.0));
    return mix(a, b, u.x) + (c - a) * u.y * (1.0 - u.x) + (d - b) * u.x * u.y;
}

vec3 WindMod289(vec3 x)
{
    return x - floor(x * 0.0034602077) * 289.0;
}

vec4 WindMod289(vec4 x)
{
    return x - floor(x * 0.0034602077) * 289.0;
}

vec4 VfxUtil_Permute(vec4 x)
{
    return WindMod289((34.0 * x + 1.0) * x);
}

// Three-dimensional simplex noise (McEwan and Gustavson), mapped around 0.5.
float VfxUtil_SimplexNoise(vec3 v)
{
    vec2 C = vec2(1.0 / 6.0, 1.0 / 3.0);
    vec4 D = vec4(0.0, 0.5, 1.0, 2.0);

    vec3 i = floor(v + dot(v, C.yyy));
    vec3 x0 = v - i + dot(i, C.xxx);

    vec3 g = step(x0.yzx, x0.xyz);
    vec3 l = 1.0 - g;
    vec3 i1 = min(g.xyz, l.zxy);
    vec3 i2 = max(g.xyz, l.zxy);

    vec3 x1 = x0 - i1 + C.xxx;
    vec3 x2 = x0 - i2 + C.yyy;
    vec3 x3 = x0 - D.yyy;

    i = WindMod289(i);
    vec4 p = VfxUtil_Permute(VfxUtil_Permute(VfxUtil_Permute(i.z + vec4(0.0, i1.z, i2.z, 1.0)) + i.y +
                                             vec4(0.0, i1.y, i2.y, 1.0)) +
                             i.x + vec4(0.0, i1.x, i2.x, 1.0));

    float n_ = 0.142857142857;
    vec3 ns = n_ * D.wyz - D.xzx;

    vec4 j = p - 49.0 * floor(p * ns.z * ns.z);
    vec4 x_ = floor(j * ns.z);
    vec4 y_ = floor(j - 7.0 * x_);

    vec4 x = x_ * ns.x + ns.yyyy;
    vec4 y = y_ * ns.x + ns.yyyy;
    vec4 h = 1.0 - abs(x) - abs(y);

    vec4 b0 = vec4(x.xy, y.xy);
    vec4 b1 = vec4(x.zw, y.zw);
    vec4 s0 = floor(b0) * 2.0 + 1.0;
    vec4 s1 = floor(b1) * 2.0 + 1.0;
    vec4 sh = -step(h, vec4(0.0));

    vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
    vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;

    vec3 p0 = vec3(a0.xy, h.x);
    vec3 p1 = vec3(a0.zw, h.y);
    vec3 p2 = vec3(a1.xy, h.z);
    vec3 p3 = vec3(a1.zw, h.w);

    vec4 norm = 1.7928429 - 0.85373473 * vec4(dot(p0, p0), dot(p1, p1), dot(p2, p2), dot(p3, p3));
    p0 *= norm.x;
    p1 *= norm.y;
    p2 *= norm.z;
    p3 *= norm.w;

    vec4 m = max(0.6 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
    m = m * m;
    return 0.5 + 21.0 * dot(m * m, vec4(dot(p0, x0), dot(p1, x1), dot(p2, x2), dot(p3, x3)));
}

// A unit vector packed as three two-digit parts; a packing with no direction gives up (0, 0, 1).
vec3 VfxUtil_UnpackNormalizedFloat(float f)
{
    vec3 v = vec3(2.0 * fract(f * 0.01) - 1.0, 2.0 * fract(f) - 1.0, 2.0 * fract(f * 100.0) - 1.0);
    float fLengthSquared = dot(v, v);
    return fLengthSquared > 0.0 ? v * (1.0 / sqrt(fLengthSquared)) : vec3(0.0, 0.0, 1.0);
}

// A vector packed as its length in tenths and two angles.
vec3 VfxUtil_UnpackVector(float f)
{
    float fWhole = floor(f);
    float m = fWhole / 10.0;
    float g = f - fWhole;
    float fTheta = 6.2831855 * fract(g) - 3.1415927;
    float fPhi = 6.2831855 * fract(100.0 * g) - 3.1415927;
    vec3 u = vec3(cos(fTheta) * cos(fPhi), sin(fTheta) * cos(fPhi), sin(fPhi));
    return u * (1.0 / length(u)) * m;
}

// v scaled to fLength; a zero v has no direction and stays as it is.
vec3 WindWithLength(vec3 v, float fLength)
{
    float fOwn = length(v);
    return fOwn > 0.0 ? v * (1.0 / fOwn) * fLength : v;
}

vec3 WindNormalizeOrKeep(vec3 v)
{
    float fLength = length(v);
    return fLength > 0.0 ? v / fLength : v;
}
