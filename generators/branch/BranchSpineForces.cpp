#include "generators/branch/BranchSpineForces.h"

#include "generators/branch/BranchForceDebug.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "scene/forces/CForceObject.h"
#include "ziz/curves/CRandom.h"

#include <cmath>

using namespace BranchRec;

namespace
{

// Degrees per radian, as the float the force turn has always used.
constexpr float c_fDegreesPerRadian = 57.2957763671875f;
// Every sampled step draws the same jitter rotations from this seed.
constexpr unsigned int c_uiSampleSeed = 444;
// A force's pull is drawn this many real radii long.
constexpr float c_fForceMarkScale = 20.0f;
// A force whose unscaled strength exceeds this counts as strong.
constexpr float c_fStrongForce = 3.0f;
constexpr float c_fMinTurn = 0.0001f;

} // namespace

void SBranchSpineForces::Prepare(CBranchNode& cNode, int nSampleCount)
{
    m_nSampleCount = nSampleCount;
    m_fInfluence = cNode.Value(c_nRecSegmentsInfluence);
    m_vEnabled.assign(cNode.m_vForceProperties.size(), 0);
    m_nEnabled = 0;
    for (size_t k = 0; k < cNode.m_vForceProperties.size(); ++k)
    {
        const CNode::SForceOffsetProperty& r = cNode.m_vForceProperties[k];
        if (r.m_pForce && r.IsEnabledForCompute(&cNode, false))
        {
            m_vEnabled[k] = 1;
            ++m_nEnabled;
        }
    }
}

ZizVec3 SBranchSpineForces::Sum(CBranchNode& cNode, float t, const ZizVec3& p, const ZizMatrix3& F, bool bCount,
                                bool bMark)
{
    ZizVec3 vecSum;
    for (size_t k = 0; k < m_vEnabled.size(); ++k)
    {
        if (!m_vEnabled[k])
            continue;
        const CNode::SForceOffsetProperty& r = cNode.m_vForceProperties[k];
        const float s0 = r.ComputeStrength(t, &cNode, -1.0f);
        if (bCount)
        {
            ++m_nEvaluations;
            m_nStrongForces += s0 > c_fStrongForce ? 1 : 0;
        }
        ZizVec3 v;
        float s = s0 * m_fInfluence;
        if (m_pObstruct && r.m_pForce->m_eType == CForceObject::Geometry)
            s -= m_pObstruct->m_fBounce;
        r.m_pForce->Compute(false, 0, s, m_vecStart, m_matInitial, p, F, m_vecInitialDirection, m_vecAnchorZ, v,
                            static_cast<int>(k));
        vecSum += v;
        if (bMark && m_pDebug)
            m_pDebug->AddForceMark(r.m_pForce->GetName(), s, v * (cNode.m_fRadius * c_fForceMarkScale));
    }
    return vecSum;
}

void SBranchSpineForces::Step(CBranchNode& cNode, float t, const ZizVec3& p, ZizMatrix3& F, bool bDebugStep)
{
    if (!Active())
        return;
    const ZizVec3 vecOld = F.GetAxis(2);
    ZizVec3 d;
    if (m_nSampleCount < 2)
        d = vecOld + Sum(cNode, t, p, F, true, bDebugStep);
    else
    {
        CRandom cRandom(c_uiSampleSeed);
        for (int j = 0; j < m_nSampleCount; ++j)
        {
            const float a = 50.0f * cRandom.GetUniform() - 25.0f;
            const float b = 50.0f * cRandom.GetUniform() - 25.0f;
            ZizMatrix3 R(true);
            R.RotateX(a);
            R.RotateY(b);
            d += vecOld + Sum(cNode, t, p, F * R, j == 0, false);
        }
        d = d * (1.0f / static_cast<float>(m_nSampleCount));
    }
    d.Normalize();
    const float c = vecOld.Dot(d);
    if (c >= 1.0f)
        return;
    const float fAngle = c <= -1.0f ? 180.0f : std::acos(c) * c_fDegreesPerRadian;
    if (!(fAngle > c_fMinTurn))
        return;
    ZizMatrix3 cTurn(true);
    cTurn.Rotate(vecOld.Cross(d).Normalized(), fAngle);
    F.MultiplyLeft(cTurn);
    F.OrthoNormalize();
}
