// The six legacy wind modes: oscillators instead of noise. The plant sways as a whole, two branch
// levels swing along their own direction (simple), swing and lean with the wind (directional) or
// towards the wind anchor (palm-frond style), fronds ripple, and leaves ripple, tumble and twitch
// about their pivots. Which motions run is decided by the legacy option defines; the block read
// here is the wind state's legacy block (60 floats from the first wind float).
//
// Per vertex: wind floats 0 and 2 hold each branch level's weight (whole part, thousandths) and
// oscillation offset (fraction, hundredths), floats 1 and 3 its packed direction. The three wind
// extras e1 (texture z), e2 (texture w) and e3 (anchor w) hold, on leaves, the motion scale, the
// packed tumble axis and the packed ripple direction; on fronds the packed ripple direction
// (two-sided), the ripple amount and the ripple position (two-sided).

// A shader built without the legacy option lines has every legacy motion switched off.
#ifndef VQ_WIND_LEGACY_GLOBAL_WIND
#define VQ_WIND_LEGACY_GLOBAL_WIND 0
#endif
#ifndef VQ_WIND_LEGACY_GLOBAL_PRESERVE_SHAPE
#define VQ_WIND_LEGACY_GLOBAL_PRESERVE_SHAPE 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_SIMPLE
#define VQ_WIND_LEGACY_BRANCH_1_SIMPLE 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL
#define VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL_FROND
#define VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL_FROND 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_TURBULENCE
#define VQ_WIND_LEGACY_BRANCH_1_TURBULENCE 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_WHIP
#define VQ_WIND_LEGACY_BRANCH_1_WHIP 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_1_OSC_COMPLEX
#define VQ_WIND_LEGACY_BRANCH_1_OSC_COMPLEX 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_SIMPLE
#define VQ_WIND_LEGACY_BRANCH_2_SIMPLE 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL
#define VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL_FROND
#define VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL_FROND 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_TURBULENCE
#define VQ_WIND_LEGACY_BRANCH_2_TURBULENCE 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_WHIP
#define VQ_WIND_LEGACY_BRANCH_2_WHIP 0
#endif
#ifndef VQ_WIND_LEGACY_BRANCH_2_OSC_COMPLEX
#define VQ_WIND_LEGACY_BRANCH_2_OSC_COMPLEX 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_1
#define VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_1 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_1
#define VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_1 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_TUMBLE_1
#define VQ_WIND_LEGACY_LEAF_TUMBLE_1 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_TWITCH_1
#define VQ_WIND_LEGACY_LEAF_TWITCH_1 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_OCCLUSION_1
#define VQ_WIND_LEGACY_LEAF_OCCLUSION_1 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_2
#define VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_2 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_2
#define VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_2 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_TUMBLE_2
#define VQ_WIND_LEGACY_LEAF_TUMBLE_2 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_TWITCH_2
#define VQ_WIND_LEGACY_LEAF_TWITCH_2 0
#endif
#ifndef VQ_WIND_LEGACY_LEAF_OCCLUSION_2
#define VQ_WIND_LEGACY_LEAF_OCCLUSION_2 0
#endif
#ifndef VQ_WIND_LEGACY_FROND_RIPPLE_ONE_SIDED
#define VQ_WIND_LEGACY_FROND_RIPPLE_ONE_SIDED 0
#endif
#ifndef VQ_WIND_LEGACY_FROND_RIPPLE_TWO_SIDED
#define VQ_WIND_LEGACY_FROND_RIPPLE_TWO_SIDED 0
#endif

// The switches of one leaf group, chosen by the geometry's group.
#if WIND_LEAF_GROUP == 1
#define LEGACY_LEAF_RIPPLE_VERTEX_NORMAL VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_2
#define LEGACY_LEAF_RIPPLE_COMPUTED VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_2
#define LEGACY_LEAF_TUMBLE VQ_WIND_LEGACY_LEAF_TUMBLE_2
#define LEGACY_LEAF_TWITCH VQ_WIND_LEGACY_LEAF_TWITCH_2
#define LEGACY_LEAF_OCCLUSION VQ_WIND_LEGACY_LEAF_OCCLUSION_2
#else
#define LEGACY_LEAF_RIPPLE_VERTEX_NORMAL VQ_WIND_LEGACY_LEAF_RIPPLE_VERTEX_NORMAL_1
#define LEGACY_LEAF_RIPPLE_COMPUTED VQ_WIND_LEGACY_LEAF_RIPPLE_COMPUTED_1
#define LEGACY_LEAF_TUMBLE VQ_WIND_LEGACY_LEAF_TUMBLE_1
#define LEGACY_LEAF_TWITCH VQ_WIND_LEGACY_LEAF_TWITCH_1
#define LEGACY_LEAF_OCCLUSION VQ_WIND_LEGACY_LEAF_OCCLUSION_1
#endif

vec3 LegacyWindDirection()
{
    return WIND_VEC(0).xyz;
}

float LegacyStrength()
{
    return WIND_VEC(0).w;
}

// A modelled plant stands at the origin.
vec3 LegacyInstancePosition()
{
    return vec3(0.0);
}

// One branch level's state: phase, distance, twitch, twitch frequency scale; whip, direction
// adherence, turbulence.
struct SLegacyBranch
{
    float m_fPhase;
    float m_fDistance;
    float m_fTwitch;
    float m_fTwitchFreqScale;
    float m_fWhip;
    float m_fDirectionAdherence;
    float m_fTurbulence;
};

SLegacyBranch LegacyBranch(vec4 a, vec4 b)
{
    return SLegacyBranch(a.x, a.y, a.z, a.w, b.x, b.y, b.z);
}

// One vertex on one level, from the level's two wind floats.
struct SLegacyBranchVertex
{
    float m_fWeight;
    vec3 m_vecDirection;
    float m_fOscillationOffset;
    float m_fTurbulenceOffset;
};

// The fraction with the sign of its argument.
float LegacySignedFraction(float a)
{
    return sign(a) * fract(abs(a));
}

SLegacyBranchVertex LegacyBranchVertex(float fPacked, float fDirection)
{
    float fWhole = floor(fPacked);
    vec3 v = vec3(2.0 * (LegacySignedFraction(fDirection * 0.01) - 0.5), 2.0 * (LegacySignedFraction(fDirection) - 0.5),
                  2.0 * (LegacySignedFraction(fDirection * 100.0) - 0.5));
    return SLegacyBranchVertex(fWhole / 1000.0, WindNormalizeOrKeep(v), (fPacked - fWhole) * 100.0, fDirection);
}

// The level's oscillation value; o receives the four oscillator values.
float LegacyOscillate(SLegacyBranch s, SLegacyBranchVertex v, bool bWhip, bool bComplex, out vec4 o)
{
    float t = s.m_fPhase + v.m_fOscillationOffset;
    float fWhipPhase = 1.0 - v.m_fWeight + t;
    float fValue;
    if (bComplex)
    {
        float kt = s.m_fTwitchFreqScale * t;
        o = WindUtil_TrigApproximate(vec4(t, kt, kt * 0.5, bWhip ? fWhipPhase : 0.0));
        float m = o.y * o.z;
        float u = 1.0 - abs(m);
        float g = m * (1.0 + u + u * u);
        fValue = g * s.m_fTwitch * (1.0 - LegacyStrength()) + o.x * (1.0 - s.m_fTwitch);
    }
    else
    {
        o = WindUtil_TrigApproximate(vec4(t, 0.689 * t, 0.0, fWhipPhase));
        fValue = o.x + o.y * o.x;
    }
    if (bWhip)
        fValue = fValue * (1.0 + v.m_fWeight * s.m_fWhip * o.w);
    return fValue;
}

// Turbulence and whip scale of the lean; fTurbulencePhase is where the two styles differ.
float LegacyLeanFactor(SLegacyBranch s, SLegacyBranchVertex v, bool bTurbulence, bool bWhip, float fTurbulencePhase,
                       vec4 o)
{
    float k = 1.0;
    if (bTurbulence)
    {
        float s1 = sin(WIND_VEC(1).w * s.m_fTurbulence * 0.1 + v.m_fTurbulenceOffset);
        float s2 = sin(fTurbulencePhase * 0.1 + v.m_fTurbulenceOffset);
        k = 1.0 - s1 * s2 * s2 * s1 * s.m_fTurbulence;
    }
    if (bWhip)
        k = k + o.w * LegacyStrength() * s.m_fWhip;
    return k;
}

// The offset of one branch level: nStyle 0 none, 1 simple, 2 directional, 3 frond style.
vec3 LegacyBranchLevel(SLegacyBranch s, SLegacyBranchVertex v, vec3 P, int nStyle, bool bTurbulence, bool bWhip,
                       bool bComplex)
{
    if (nStyle == 0)
        return vec3(0.0);
    vec4 o;
    float fValue = LegacyOscillate(s, v, bWhip, bComplex, o);
    float w = v.m_fWeight;
    if (nStyle == 1)
        return WindNormalizeOrKeep(v.m_vecDirection) * w * fValue * s.m_fDistance;
    if (nStyle == 2)
    {
        vec3 I = LegacyInstancePosition();
        float k = LegacyLeanFactor(s, v, bTurbulence, bWhip, s.m_fPhase + I.x + I.y, o);
        return s.m_fDistance * fValue * w * v.m_vecDirection + s.m_fDirectionAdherence * k * w * LegacyWindDirection();
    }
    float t = s.m_fPhase + v.m_fOscillationOffset;
    float k = LegacyLeanFactor(s, v, bTurbulence, bWhip, v.m_fOscillationOffset + t, o);
    vec3 Q = P + s.m_fDistance * fValue * w * v.m_vecDirection;
    return (WIND_VEC(1).xyz - Q) * (s.m_fDirectionAdherence * k * w) + Q - P;
}

int LegacyStyle(bool bSimple, bool bDirectional, bool bFrond)
{
    return bSimple ? 1 : (bDirectional ? 2 : (bFrond ? 3 : 0));
}

// The whole plant sways above a quarter of its height, keeping the height.
vec3 LegacyGlobalOffset(vec3 P)
{
#if VQ_WIND_LEGACY_GLOBAL_WIND
    vec4 vecGlobal = WIND_VEC(2);
    vec3 I = LegacyInstancePosition();
    vec4 t = WindUtil_TrigApproximate(vec4(I.x + vecGlobal.x, 0.8 * vecGlobal.x + I.y, 0.0, 0.0));
    float fHeight = vecGlobal.z;
    float g = (t.y * t.y + t.x) * vecGlobal.y + fHeight * WIND_VEC(3).x;
    // A block never ticked has no height; the plant then does not sway.
    g *= fHeight > 0.0 ? pow(min(1.0, max(P.z - 0.25 * fHeight, 0.0) / fHeight), vecGlobal.w) : 0.0;
    vec3 W = LegacyWindDirection();
    vec3 P1 = vec3(P.x + W.x * g, P.y + W.y * g, P.z);
#if VQ_WIND_LEGACY_GLOBAL_PRESERVE_SHAPE
    P1 = WindNormalizeOrKeep(P1) * length(P);
#endif
    return P1 - P;
#else
    return vec3(0.0);
#endif
}

// Frond ripple along the normal (one-sided, placed by the texture coordinates) or along the
// packed ripple direction (two-sided).
vec3 LegacyFrondRipple(vec3 vecNormal, vec2 vecTexCoord, vec3 vecExtra)
{
    vec4 vecFrond = WIND_VEC(14);
#if VQ_WIND_LEGACY_FROND_RIPPLE_ONE_SIDED
    float fArgument = vecFrond.x * vecTexCoord.y * vecFrond.z + (vecTexCoord.x < 0.5 ? 0.75 : 0.0);
    vec3 vecDirection = vecNormal;
#elif VQ_WIND_LEGACY_FROND_RIPPLE_TWO_SIDED
    float fArgument = vecExtra.z * vecFrond.x * vecFrond.z;
    vec3 vecDirection = VfxUtil_UnpackNormalizedFloat(vecExtra.x);
#else
    float fArgument = 0.0;
    vec3 vecDirection = vec3(0.0);
#endif
    return vecDirection * (WindUtil_TrigApproximate(vec4(fArgument)).x * vecExtra.y * vecFrond.y);
}

// A leaf's ripple, tumble and twitch about its pivot c; turns the normal with the tumble.
vec3 LegacyLeaf(vec3 P, vec3 A, vec3 c, vec3 vecExtra, inout vec3 vecNormal)
{
    int nFirst = 8 + 3 * WIND_LEAF_GROUP;
    vec4 vecLeafA = WIND_VEC(nFirst);
    vec4 vecLeafB = WIND_VEC(nFirst + 1);
    vec4 vecLeafC = WIND_VEC(nFirst + 2);
    vec3 W = LegacyWindDirection();
    vec3 I = LegacyInstancePosition();
    float s = vecExtra.x;
#if LEGACY_LEAF_OCCLUSION
    // A pivot on the trunk's axis has no windward side; it takes the full motion.
    float D = sqrt(c.x * c.x + c.y * c.y);
    float E = D > 0.0 ? (W.x * (-c.x / D) - (c.y / D) * W.y + 1.0) * 0.5 : 1.0;
    s = s * (E + vecLeafA.z * (1.0 - E));
#endif
    vec3 vecRipple = vec3(0.0);
#if LEGACY_LEAF_RIPPLE_VERTEX_NORMAL || LEGACY_LEAF_RIPPLE_COMPUTED
    float x = (A.y + I.y + P.y) * 10.0 + (A.x + I.x + P.x) * 10.0 + (A.z + I.z + P.z) * 10.0 + vecLeafA.x;
#if LEGACY_LEAF_RIPPLE_VERTEX_NORMAL
    vec3 d = vecNormal;
#else
    vec3 d = VfxUtil_UnpackNormalizedFloat(vecExtra.z);
#endif
    vecRipple = d * (WindUtil_TrigApproximate(vec4(x)).x * vecLeafA.y * s);
#endif
#if LEGACY_LEAF_TUMBLE
    float DT = (A.x + I.x) * 10.0 + (A.y + I.y) * 10.0 + (A.z + I.z) * 10.0;
    float C = vecLeafA.w;
    vec4 o = WindUtil_TrigApproximate(vec4(DT + C, 0.75 * C - DT, C * 0.01 + DT, DT + C));
    vec3 q = P - c;
    vec3 aT = VfxUtil_UnpackNormalizedFloat(vecExtra.y);
    mat3 R1 = WindUtil_RotationMatrix(aT, (o.y * o.y + o.x) * vecLeafB.y * s);
    float e = clamp(dot(W, aT), -1.0, 1.0);
    vec3 a2 = normalize(cross(aT, W) + vec3(0.0, 0.0, e));
    float fBeta = (-0.6981317 * e * e - 0.87266463) * e + 1.5707964;
    float f = 0.0;
#if LEGACY_LEAF_TWITCH
    float fPhase = vecLeafC.y;
    vec4 X = WindUtil_TrigApproximate(vec4(fPhase + DT + DT * DT, (fPhase + DT) * 0.87 + DT, 0.0, 0.0));
    float fBase = min(max((X.x * X.y * X.y + 1.0) * 0.5, 1e-9), 1.0);
    f = pow(fBase, vecLeafC.x) * vecLeafB.w;
#endif
    mat3 R2 = WindUtil_RotationMatrix(a2, (vecLeafB.x * (o.y - o.x * o.x) + fBeta * vecLeafB.z + f) * s);
    mat3 T = R2 * R1;
    vecNormal = T * vecNormal;
    return WindWithLength(T * q, length(q)) + c - P + vecRipple;
#else
    return vecRipple;
#endif
}

// Moves one vertex by the legacy wind: global sway, the two branch levels (the second starting
// where the first left the vertex), then frond ripple or leaf motion, all from the rest position.
void WindLegacy(inout vec3 vecPosition, inout vec3 vecNormal, vec3 vecAnchor, vec4 vecWindA, vec2 vecTexCoord,
                vec3 vecExtra)
{
    vec3 P = vecPosition;
    vec3 vecGlobal = LegacyGlobalOffset(P);
    vec3 vecLevel1 = LegacyBranchLevel(
        LegacyBranch(WIND_VEC(4), WIND_VEC(5)), LegacyBranchVertex(vecWindA.x, vecWindA.y), P,
        LegacyStyle(VQ_WIND_LEGACY_BRANCH_1_SIMPLE != 0, VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL != 0,
                    VQ_WIND_LEGACY_BRANCH_1_DIRECTIONAL_FROND != 0),
        VQ_WIND_LEGACY_BRANCH_1_TURBULENCE != 0, VQ_WIND_LEGACY_BRANCH_1_WHIP != 0,
        VQ_WIND_LEGACY_BRANCH_1_OSC_COMPLEX != 0);
    vec3 vecLevel2 = LegacyBranchLevel(
        LegacyBranch(WIND_VEC(6), WIND_VEC(7)), LegacyBranchVertex(vecWindA.z, vecWindA.w), P + vecLevel1,
        LegacyStyle(VQ_WIND_LEGACY_BRANCH_2_SIMPLE != 0, VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL != 0,
                    VQ_WIND_LEGACY_BRANCH_2_DIRECTIONAL_FROND != 0),
        VQ_WIND_LEGACY_BRANCH_2_TURBULENCE != 0, VQ_WIND_LEGACY_BRANCH_2_WHIP != 0,
        VQ_WIND_LEGACY_BRANCH_2_OSC_COMPLEX != 0);
    vec3 vecDetail = vec3(0.0);
#if defined(WIND_GEOMETRY_FROND)
    vecDetail = LegacyFrondRipple(vecNormal, vecTexCoord, vecExtra);
#elif defined(WIND_GEOMETRY_LEAF)
    vecDetail = LegacyLeaf(P, vecAnchor, vecAnchor, vecExtra, vecNormal);
#endif
    vecPosition = P + vecGlobal + vecLevel1 + vecLevel2 + vecDetail;
}
