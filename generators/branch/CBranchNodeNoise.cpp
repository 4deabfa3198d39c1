// Late shaping of a walked spine: sideways value noise, jink toward straight chords, and
// straightening of near-straight runs. Each works in place and keeps the frames on the polyline.
#include "generators/branch/BranchAngle.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "scene/CQuickNoise.h"
#include "scene/SBranchWindData.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fNoTurn = 0.0001f;

// The collision mark the obstruction walk leaves on a vertex that touched a geometry force.
bool TouchedMesh(const CSpineVertex& v)
{
    return v.m_bFlag0 != 0;
}

// Turns the frame of a rigidly so that its tangent points at b.
void Realign(CSpineVertex& a, const CSpineVertex& b)
{
    const ZizVec3 T = a.m_matFrame.GetAxis(2);
    const ZizVec3 d = b.m_vecPosition - a.m_vecPosition;
    if (d.Length() == 0.0f || T.Length() * d.Length() == 0.0f)
        return;
    const float fAngle = BranchAngle::Between(T, d);
    if (fAngle <= c_fNoTurn)
        return;
    ZizVec3 vecAxis = T.Cross(d);
    if (vecAxis.Dot(vecAxis) == 0.0f)
    {
        // Exactly reversed: any axis across the tangent turns it round; the frame's X axis is one.
        vecAxis = a.m_matFrame.GetAxis(0);
    }
    vecAxis.Normalize();
    ZizMatrix3 R(true);
    R.Rotate(vecAxis, fAngle);
    a.m_matFrame = R * a.m_matFrame;
}

// The logistic fade-in over the first three radii of the branch.
float FadeIn(float u, float fSpineLength, float fFade)
{
    if (!(fFade > 0.0f))
        return 1.0f;
    const float r = u * fSpineLength / fFade;
    return r < 1.0f ? 1.0f / (1.0f + std::exp(6.0f - 12.0f * r)) : 1.0f / (1.0f + std::exp(-6.0f));
}

// The first flagged vertex within the look-ahead in front of i scales the step by its distance.
float MeshFade(const std::vector<CSpineVertex>& v, size_t i, int nLookAhead)
{
    if (nLookAhead <= 0)
        return 1.0f;
    const size_t uiEnd = std::min(i + static_cast<size_t>(nLookAhead), v.size());
    for (size_t j = i; j < uiEnd; ++j)
    {
        if (TouchedMesh(v[j]))
            return static_cast<float>(j - i) / static_cast<float>(nLookAhead);
    }
    return 1.0f;
}

// The late noise walk; a negative look-ahead means the branch does not crawl on a mesh.
void LateNoiseWalk(CBranchNode& cNode, float fScale, int nLookAhead)
{
    std::vector<CSpineVertex>& v = cNode.m_vSpine;
    const size_t n = v.size();
    if (n == 0)
        return;
    const bool bOnMesh = nLookAhead >= 0;
    const float fFade = cNode.m_fRadius > 0.0f ? 3.0f * cNode.m_fRadius : 0.0f;
    CRandom cRandom((static_cast<unsigned int>(cNode.IntValue(c_nRecSpineNoiseSeed)) + 1000u) % 9999u);
    CQuickNoise cA, cB;
    cA.Init(&cRandom);
    cB.Init(&cRandom);
    const float fTurbulence = cNode.Value(c_nRecSpineNoiseLateTurbulence);
    const float fSmooth = cNode.Value(c_nRecSpineNoiseLateSmooth);
    const float k = fSmooth <= 0.0f ? 0.0f : (fSmooth < 1.0f ? std::sqrt(fSmooth) : 1.0f);
    ZizVec3 m(0.0f, 0.0f, 0.0f);
    for (size_t i = 0; i < n; ++i)
    {
        if (bOnMesh && TouchedMesh(v[i]))
            return;
        // A spine of one vertex sits at the start of the curves instead of dividing by zero.
        const float u = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const float x = fTurbulence * u - std::trunc(fTurbulence * u);
        const float w = cNode.Profile(u, c_nRecSpineNoiseLateAmount) * FadeIn(u, cNode.m_fSpineLength, fFade);
        const ZizVec3 o =
            (v[i].m_matFrame.GetAxis(0) * cA.Noise(x) + v[i].m_matFrame.GetAxis(1) * cB.Noise(x)) * (fScale * w);
        m = m * k + o * (1.0f - k);
        v[i].m_vecPosition += bOnMesh ? m * MeshFade(v, i, nLookAhead) : m;
        if (i > 0)
        {
            Realign(v[i - 1], v[i]);
            if (i == n - 1)
                v[i].m_matFrame = v[i - 1].m_matFrame;
        }
    }
}

} // namespace

void CBranchNode::LateNoise(float fScale)
{
    LateNoiseWalk(*this, fScale, -1);
}

void CBranchNode::LateNoiseOnMesh(float fScale, int nLookAhead)
{
    LateNoiseWalk(*this, fScale, std::max(0, nLookAhead));
}

void CBranchNode::Jink()
{
    std::vector<CSpineVertex>& v = m_vSpine;
    const int n = static_cast<int>(v.size());
    const float g0 = Value(c_nRecSpineJinkAmount);
    if (g0 <= 0.0f || n <= 1)
        return;
    const int c = IntValue(c_nRecSpineJinkAbsolute) +
                  static_cast<int>(std::trunc(0.5f * m_fSpineLength * Value(c_nRecSpineJinkPlusRelative) + 0.5f));
    if (c <= 0)
        return;
    const float U = Value(c_nRecSpineJinkUniformity);
    const float fC = static_cast<float>(c);
    unsigned int q = static_cast<unsigned int>(IntValue(c_nRecSpineJinkSeed)) % 9999u + 1u;
    const Verdelune::EWindMode eMode = CurrentHostWindMode();
    int s = 0;
    int i = 1;
    while (true)
    {
        const float C = static_cast<float>(i) / static_cast<float>(n - 1);
        const float w = U / fC + ((2.0f - 2.0f * U) / fC) * CRandom::m_pTable[q];
        float F = static_cast<float>(s) / static_cast<float>(n) + Profile(C, c_nRecSpineJinkAbsolute) * w;
        int t = n;
        if (F < 1.0f)
            t = static_cast<int>(std::trunc(std::max(F, 0.0f) * static_cast<float>(n)));
        if (t <= s)
            t = s + 1;
        if (t >= n)
            t = n - 1;
        const CSpineVertex A = v[s];
        const CSpineVertex B = v[t];
        const float g = g0 * Profile(C, c_nRecSpineJinkAmount);
        for (int I = i; I <= t; ++I)
        {
            const CSpineVertex cStraight =
                CSpineVertex::Lerp(A, B, static_cast<float>(I - s) / static_cast<float>(t - s), eMode);
            v[I] = CSpineVertex::Lerp(v[I], cStraight, g, eMode);
        }
        s = t;
        i = t + 1;
        if (i >= n)
            break;
        q = q >= CRandom::c_uiTableSize - 1 ? 0 : q + 1;
    }
}

void CBranchNode::Linearity()
{
    std::vector<CSpineVertex>& v = m_vSpine;
    const int n = static_cast<int>(v.size());
    const float a = 45.0f * Value(c_nRecSpineShapeStraightness);
    if (a <= 0.0f)
        return;
    int i = 0;
    while (i < n - 1)
    {
        const ZizVec3 T = v[i].m_matFrame.GetAxis(2);
        int e = i + 1;
        while (e < n - 1 && BranchAngle::Between(T, v[e].m_matFrame.GetAxis(2)) <= a)
            ++e;
        const ZizVec3 P = v[i].m_vecPosition;
        const ZizVec3 D = v[e].m_vecPosition - P;
        // A run that ends on its own start has no line to project onto; it stays as it is.
        if (i + 2 < e - 1 && D.Dot(D) > 0.0f)
        {
            for (int k = i + 2; k <= e - 2; ++k)
                v[k].m_vecPosition = P + D * ((v[k].m_vecPosition - P).Dot(D) / D.Dot(D));
        }
        i = e + 2;
    }
    for (int j = 1; j < n; ++j)
    {
        Realign(v[j - 1], v[j]);
        if (j == n - 1)
            v[j].m_matFrame = v[j - 1].m_matFrame;
    }
}
