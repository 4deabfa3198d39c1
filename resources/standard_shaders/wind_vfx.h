// The visual-effects wind: noise-driven rotations sway and twist the plant about its base, bend
// and shake up to four branch levels about their origins, ripple fronds and flutter leaves about
// their anchors. The block read here is the wind state's VFX block (84 floats from the first
// wind float); vertex data per branch level k (0-3) sits in wind floats 3k (origin, packed
// vector), 3k+1 (direction, packed unit vector) and 3k+2 (distance along the level).

vec3 VfxWindDirection()
{
    return WIND_VEC(0).xyz;
}

// A modelled plant stands at the origin; its instance position enters every noise position.
vec3 VfxInstancePosition()
{
    return vec3(0.0);
}

float VfxNoise(vec3 p)
{
    return VfxUtil_SimplexNoise(p);
}

// One branch record: offset, independence, bend, turbulence, flexibility (record 0: twist) and
// chaos (record 0: unused; its independence slot holds the start height).
struct SVfxBranch
{
    vec3 m_vOffset;
    float m_fIndependence;
    float m_fBend;
    float m_fTurbulence;
    float m_fFlexibility;
    float m_fChaos;
};

SVfxBranch VfxBranch(vec4 a, vec4 b)
{
    return SVfxBranch(a.xyz, a.w, b.x, b.y, b.z, b.w);
}

#define VFX_BRANCH(r) VfxBranch(WIND_VEC(3 + 2 * (r)), WIND_VEC(4 + 2 * (r)))

// One level's bend of the offset v about the origin p along direction d; the level's rotation
// enters the frame matrix N twice.
vec3 VfxBranchByLevel(SVfxBranch s, vec3 v, vec3 p, vec3 d, float fLength, float fDistance, float r, inout mat3 N)
{
    vec3 W = VfxWindDirection();
    float B = dot(d, W);
    float fAlpha = acos(clamp(B, -1.0, 1.0));
    float fSigma = sqrt(1.0 - abs(B));
    float fLift = (B + 1.0) * 0.5;
    vec3 P = (VfxInstancePosition() + p + fLength * d) * s.m_fIndependence +
             (s.m_vOffset + vec3(100.0, -100.0, 55.0)) + W * (s.m_fFlexibility * fDistance * fLift * fLift);
    float n = VfxNoise(P);
    float l = length(v);
    vec3 c = cross(W, d);
    float rc = r * s.m_fChaos;
    float fOneMinusBend = 1.0 - s.m_fBend;
    float fTheta1 = (rc * 3.14159265 + (1.0 - rc) * (-3.14159265)) *
                    (fOneMinusBend * fOneMinusBend * fOneMinusBend * fOneMinusBend);
    mat3 R1 = WindUtil_RotationMatrix(d, fTheta1);
    vec3 a = transpose(R1) * c;
    float fTheta2 = s.m_fBend * fDistance * (-fAlpha) * fSigma + s.m_fTurbulence * (2.0 * n - 1.0) * fDistance;
    mat3 R2 = WindUtil_RotationMatrix(a, fTheta2);
    vec3 u = R2 * v;
    float fTurn = abs(fTheta2);
    float g = fTurn > 1.0 ? 0.9 : 0.9 * fTurn + (1.0 - fTurn);
    if (l * g > 0.0)
        u = normalize(u) * l * g;
    N = R2 * R2 * N;
    return u;
}

float VfxLevelRandom(vec3 A)
{
    return fract(A.x * 1346.3 * A.y + A.z);
}

// Bends the point through the four branch levels; N collects the levels' rotations. A level
// step runs only where the next level exists and starts somewhere else; a skipped step leaves
// its direction and base in use.
vec3 VfxBranchLevels(vec3 vecPoint, vec4 vecWindA, vec4 vecWindB, vec4 vecWindC, inout mat3 N)
{
    vec4 vecMaxLength = WIND_VEC(2);
    vec3 A[4];
    vec3 D[4];
    float afLength[4];
    float afDelta[4];
    A[0] = VfxUtil_UnpackVector(vecWindA.x);
    A[1] = VfxUtil_UnpackVector(vecWindA.w);
    A[2] = VfxUtil_UnpackVector(vecWindB.z);
    A[3] = VfxUtil_UnpackVector(vecWindC.y);
    D[0] = VfxUtil_UnpackNormalizedFloat(vecWindA.y);
    D[1] = VfxUtil_UnpackNormalizedFloat(vecWindB.x);
    D[2] = VfxUtil_UnpackNormalizedFloat(vecWindB.w);
    D[3] = VfxUtil_UnpackNormalizedFloat(vecWindC.z);
    afLength[0] = vecMaxLength.x;
    afLength[1] = vecMaxLength.y;
    afLength[2] = vecMaxLength.z;
    afLength[3] = vecMaxLength.w;
    // A block whose level lengths were never set (all zero before the first tick) bends nothing,
    // instead of dividing by zero and losing the vertex.
    afDelta[0] = vecMaxLength.x > 0.0 ? vecWindA.z / vecMaxLength.x : 0.0;
    afDelta[1] = vecMaxLength.y > 0.0 ? vecWindB.y / vecMaxLength.y : 0.0;
    afDelta[2] = vecMaxLength.z > 0.0 ? vecWindC.x / vecMaxLength.z : 0.0;
    afDelta[3] = vecMaxLength.w > 0.0 ? vecWindC.w / vecMaxLength.w : 0.0;

    N = mat3(1.0);
    vec3 vecBase = A[0];
    vec3 vecDirection = D[0];
    int nCurrent = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (afDelta[i + 1] == 0.0 || all(equal(A[i], A[i + 1])))
            continue;
        vecBase += VfxBranchByLevel(VFX_BRANCH(i + 1), N * (A[i + 1] - A[i]), vecBase, vecDirection, afLength[i],
                                    afDelta[i], VfxLevelRandom(A[i]), N);
        nCurrent = i + 1;
        vecDirection = i == 0 ? D[1] : N * D[i + 1];
    }
    if (afDelta[nCurrent] == 0.0)
        return vecPoint;
    return vecBase + VfxBranchByLevel(VFX_BRANCH(nCurrent + 1), N * (vecPoint - A[nCurrent]), vecBase, vecDirection,
                                      afLength[nCurrent], afDelta[nCurrent], VfxLevelRandom(A[nCurrent]), N);
}

// Sways and twists the whole plant about its base, above the start fraction of its height; the
// twist moves the position only, the sway also turns the normal.
vec3 VfxSharedMotion(vec3 Pb, mat3 N, inout vec3 vecNormal)
{
    SVfxBranch s0 = VFX_BRANCH(0);
    vec3 W = VfxWindDirection();
    float H = WIND_VEC(1).x;
    vec3 G = VfxInstancePosition() + s0.m_vOffset;
    float n1 = VfxNoise(G);
    float n2 = VfxNoise(0.5 * G + vec3(150.0, 100.0, -300.0));
    // Without a height (a block never ticked) the plant does not sway.
    float F = H > 0.0 ? H * max(0.0, Pb.z - s0.m_fIndependence / H) : 0.0;
    float fLength = length(Pb);
    if (!(fLength > 0.0))
    {
        vecNormal = N * vecNormal;
        return Pb;
    }
    mat3 RT = WindUtil_RotationMatrix(vec3(0.0, 0.0, 1.0), s0.m_fFlexibility * (2.0 * n2 - 1.0) * F);
    mat3 RS = WindUtil_RotationMatrix(vec3(W.y, -W.x, 0.0), -acos(clamp(W.z, -1.0, 1.0)) * s0.m_fBend * F *
                                                                    sqrt(1.0 - abs(W.z)) +
                                                                (2.0 * n1 - 1.0) * F * s0.m_fTurbulence);
    vecNormal = RS * RS * N * vecNormal;
    return WindWithLength(RT * RS * Pb, fLength);
}

// Ripples a frond vertex about its anchor; the ripple's own turn shows in the normal only.
// vecDetail: packed turbulence axis, signed ripple weight.
vec3 VfxFrondRipple(vec3 vecPosition, vec3 vecAnchor, vec2 vecDetail, float fLevelAnchor, inout vec3 vecNormal)
{
    vec4 vecFrondA = WIND_VEC(13);
    vec4 vecFrondB = WIND_VEC(14);
    vec3 vecOffset = vecFrondA.xyz;
    float fIndependence = vecFrondA.w;
    float fBend = vecFrondB.x;
    float fTurbulence = vecFrondB.y;
    float fRipple = vecFrondB.z;
    vec3 W = VfxWindDirection();
    float w = vecDetail.y;
    vec3 e = VfxUtil_UnpackNormalizedFloat(vecDetail.x);
    vec3 A1 = VfxUtil_UnpackVector(fLevelAnchor);

    vec3 q = vecPosition - vecAnchor;
    float l = length(q);
    if (l <= 0.001)
        return vecPosition;
    vec3 u = q / l;
    float fGamma = acos(clamp(dot(u, W), -1.0, 1.0));
    vec3 c = cross(W, u);
    mat3 R1 = mat3(1.0);
    if (length(c) >= 0.1)
        R1 = WindUtil_RotationMatrix(c / l, abs(w) * (-fGamma) * fBend);
    float n1 = VfxNoise(A1 * (1.0 - fRipple) + q * fRipple + vecOffset);
    mat3 R2 = WindUtil_RotationMatrix(e, (2.0 * n1 - 1.0) * fTurbulence * w);
    vec3 vecNew = vecAnchor + WindWithLength(R1 * R2 * q, l);
    float n2 = VfxNoise((vecAnchor - e * l * 0.1) * fIndependence + vecOffset);
    float n3 = VfxNoise((vecAnchor + e * l * 0.1) * fIndependence + vecOffset);
    mat3 R3 = WindUtil_RotationMatrix(u, 2.0 * (n2 - n3) * fTurbulence * w);
    vecNormal = R1 * R3 * R1 * R2 * vecNormal;
    return vecNew;
}

// A flutter noise shaped by the strength: weak wind keeps it near the middle.
float VfxShapeFlutter(float m, float e)
{
    float t = 2.0 * (m - 0.5);
    return t < 0.0 ? -pow(-t, e) : pow(t, e);
}

// Bends, shakes and flutters a leaf about its anchor, which the branch and shared motions have
// carried to Pg. vecDetail: leaf motion scale, packed leaf normal.
vec3 VfxLeafMotion(vec3 vecIncoming, vec3 vecAnchor, vec3 Pg, vec2 vecDetail, float fRandom, int nGroup,
                   inout vec3 vecNormal)
{
    int nFirst = 15 + 3 * nGroup;
    vec4 vecLeafA = WIND_VEC(nFirst);
    vec4 vecLeafB = WIND_VEC(nFirst + 1);
    vec4 vecLeafC = WIND_VEC(nFirst + 2);
    vec3 vecTurbulenceOffset = vecLeafA.xyz;
    float fIndependence = vecLeafA.w;
    vec3 vecFlutterOffset = vecLeafB.xyz;
    float fBend = vecLeafB.w;
    float fTurbulence = vecLeafC.x;
    float fFlutterAmount = vecLeafC.y;
    vec3 W = VfxWindDirection();
    float S = WIND_VEC(0).w;
    float s = vecDetail.x;
    vec3 n = VfxUtil_UnpackNormalizedFloat(vecDetail.y);

    vec3 q = vecIncoming - vecAnchor;
    float l = length(q);
    float fAlpha = acos(clamp(dot(n, W), 0.0, 1.0));
    vec3 c = cross(W, n);
    float n1 = VfxNoise(vecAnchor * fIndependence + vecTurbulenceOffset - vec3(0.0, 0.0, fRandom));
    float fThetaA = n1 * 2.0 * fTurbulence * (2.0 * n1 - 1.0) * s - fAlpha * fBend * s;
    mat3 Ra = WindUtil_RotationMatrix(c, fThetaA);
    float e = (1.0 - S) * 1.75 + S;
    float fFlutter = 2.0 * fFlutterAmount * s * (fRandom + 0.5);
    float t2 = VfxShapeFlutter(VfxNoise(vecAnchor + vecFlutterOffset + vec3(0.0, 0.0, fRandom)), e);
    mat3 Rb = WindUtil_RotationMatrix(n, fFlutter * (2.0 * t2 - 1.0));
    float t3 = VfxShapeFlutter(VfxNoise(vecAnchor + vecFlutterOffset + vec3(0.0, fRandom, 0.0)), e);
    mat3 Rc = WindUtil_RotationMatrix(vec3(-n.y, n.x, 0.0), fFlutter * (2.0 * t3 - 1.0));
    mat3 T = Rc * Rb * Ra;
    vecNormal = T * vecNormal;
    return Pg + WindWithLength(T * q, l);
}

// Moves one vertex (and turns its normal) by the VFX wind. Leaves move about their anchor, which
// the branch and shared motions carry; a frond vertex ripples first.
void WindVfx(inout vec3 vecPosition, inout vec3 vecNormal, vec3 vecAnchor, vec4 vecWindA, vec4 vecWindB,
             vec4 vecWindC, vec2 vecDetail, float fLeafRandom)
{
    vec3 vecIncoming = vecPosition;
#if defined(WIND_GEOMETRY_LEAF)
    vec3 vecPoint = vecAnchor;
#elif defined(WIND_GEOMETRY_FROND)
    vec3 vecPoint = VfxFrondRipple(vecPosition, vecAnchor, vecDetail, vecWindA.x, vecNormal);
#else
    vec3 vecPoint = vecPosition;
#endif
    mat3 N;
    vec3 Pb = VfxBranchLevels(vecPoint, vecWindA, vecWindB, vecWindC, N);
    vec3 Pg = VfxSharedMotion(Pb, N, vecNormal);
#if defined(WIND_GEOMETRY_LEAF)
    vecPosition = VfxLeafMotion(vecIncoming, vecAnchor, Pg, vecDetail, fLeafRandom, WIND_LEAF_GROUP, vecNormal);
#else
    vecPosition = Pg;
#endif
}
