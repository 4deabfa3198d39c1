// The runtime-SDK ("Games") wind: leaves shimmer, the second and then the first branch level
// swing about their bases, and the whole plant sways above its start height while keeping every
// point's distance from the base. The block read here is the wind state's SDK block (48 floats
// from the first wind float).
//
// Per vertex: wind floats 0-1 and 4-5 are the noise coordinates of levels 1 and 2, floats 3 and
// 7 the vertex's position along them, floats 8 and 9 the packed directions back to each level's
// base; the first wind extra (texture z) is the shimmer weight.

// A modelled plant stands at the origin.
vec3 SdkInstancePosition()
{
    return vec3(0.0);
}

// One swinging record: offset, independence; bend, oscillation, turbulence, flexibility.
struct SSdkBranch
{
    vec3 m_vOffset;
    float m_fIndependence;
    float m_fBend;
    float m_fOscillation;
    float m_fTurbulence;
    float m_fFlexibility;
};

SSdkBranch SdkBranch(vec4 a, vec4 b)
{
    return SSdkBranch(a.xyz, a.w, b.x, b.y, b.z, b.w);
}

// One level: the vertex swings about its base on the level, w·c behind it, with noise read at
// the level's own coordinates; fLevel is the vertex's position along the level.
vec3 SdkBranchLevel(SSdkBranch b, vec3 P, float w, vec3 c, vec2 vecNoise, float fLevel)
{
    vec3 d = WIND_VEC(0).xyz;
    vec3 I = SdkInstancePosition();
    vec3 vecBase = P - w * c;
    float k = dot(c, d) * dot(c, d);
    vec3 e = normalize(vec3(d.x, d.y, d.z + k));
    float nx = vecNoise.x * b.m_fIndependence + I.x + b.m_vOffset.x + e.x * fLevel * b.m_fFlexibility;
    float ny = vecNoise.y * b.m_fIndependence + I.y + b.m_vOffset.y + e.y * fLevel * b.m_fFlexibility;
    float r = QNoise(vec2(20.0 * nx, 20.0 * ny)) - 0.5;
    float q = QNoise(vec2(10.0 * ny, 10.0 * nx));
    vec3 t = fLevel * (b.m_fBend * e + b.m_fOscillation * (r * e + vec3(0.0, 0.0, q * b.m_fTurbulence))) +
             (P - vecBase);
    return vecBase + normalize(t) * w;
}

void WindSdk(inout vec3 vecPosition, vec4 vecWindA, vec4 vecWindB, vec4 vecWindC, float fShimmer)
{
    vec3 d = WIND_VEC(0).xyz;
    vec3 I = SdkInstancePosition();
    vec3 P = vecPosition;

    // Shimmer of the leaves.
    vec4 vecRippleA = WIND_VEC(9);
    vec4 vecRippleB = WIND_VEC(10);
    float nx = I.x + vecRippleA.x + vecRippleA.w * P.x + fShimmer * vecRippleB.z * d.x;
    float ny = I.y + vecRippleA.y + vecRippleA.w * P.y + fShimmer * vecRippleB.z * d.y;
    float a = QNoise(vec2(10.0 * ny, 10.0 * nx)) * vecRippleB.x;
    float b = (QNoise(vec2(20.0 * nx, 20.0 * ny)) - 0.25) * vecRippleB.y;
    P += fShimmer * vec3(b * d.x, b * d.y, b * d.z + a);

    // The second branch level, then the first.
    float w2 = WIND_VEC(11).x * vecWindB.w;
    if (w2 > 0.0)
        P = SdkBranchLevel(SdkBranch(WIND_VEC(7), WIND_VEC(8)), P, w2, VfxUtil_UnpackNormalizedFloat(vecWindC.y),
                           vecWindB.xy, vecWindB.w);
    float w1 = WIND_VEC(2).w * vecWindA.w;
    if (w1 > 0.0)
        P = SdkBranchLevel(SdkBranch(WIND_VEC(5), WIND_VEC(6)), P, w1, VfxUtil_UnpackNormalizedFloat(vecWindC.x),
                           vecWindA.xy, vecWindA.w);

    // The whole plant sways above the start height, keeping every point's distance from the base.
    float L = length(P);
    float fHeight = WIND_VEC(2).z;
    if (L > 0.0 && fHeight != 0.0)
    {
        SSdkBranch g = SdkBranch(WIND_VEC(3), WIND_VEC(4));
        float fAbove = max(P.z - WIND_VEC(1).w * fHeight, 0.0) / fHeight;
        float h = fAbove * fAbove;
        float gx = I.x + g.m_vOffset.x + h * g.m_fFlexibility * d.x;
        float gy = I.y + g.m_vOffset.y + h * g.m_fFlexibility * d.y;
        float r = QNoise(vec2(20.0 * gx, 20.0 * gy)) - 0.5;
        float q = QNoise(vec2(10.0 * gy, 10.0 * gx));
        P += h * (g.m_fBend * d + g.m_fOscillation * (r * d + g.m_fTurbulence * q * vec3(d.y, -d.x, 0.0)));
        P = normalize(P) * L;
    }
    vecPosition = P;
}
