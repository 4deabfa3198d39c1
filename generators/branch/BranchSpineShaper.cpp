#include "generators/branch/BranchSpineShaper.h"

#include "generators/branch/BranchSpineCollision.h"

#include "generators/branch/BranchForceDebug.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineForces.h"
#include "generators/branch/CBranchNode.h"
#include "ziz/curves/CRandom.h"

#include <cmath>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eGroundOnExtension = static_cast<EMessage>(20);

// Below this angle (degrees) two directions count as the same and nothing turns.
constexpr float c_fMinTurn = 0.0001f;

// F = R F with R the rotation about a world axis.
void TurnInWorld(ZizMatrix3& F, const ZizVec3& vecAxis, float fDegrees)
{
    ZizMatrix3 R(true);
    R.Rotate(vecAxis, fDegrees);
    F.MultiplyLeft(R);
}

// Turns the growth direction of F towards a unit target direction by the fraction f of the angle.
bool TurnTowards(ZizMatrix3& F, const ZizVec3& vecTarget, float fFraction)
{
    const ZizVec3 z = F.GetAxis(2);
    const float fAngle = z.AngleToRightNormalized(vecTarget);
    if (!(fAngle > c_fMinTurn))
        return false;
    TurnInWorld(F, z.Cross(vecTarget).Normalized(), fAngle * fFraction);
    return true;
}

// The summed length of the node's ancestors, so an extension's twist goes on where theirs ends.
float AncestorLength(CBranchNode& cNode)
{
    if (!cNode.m_uiFlags.m_bExtension)
        return 0.0f;
    CNode* pParent = cNode.GetNodeParent();
    CNode* pExtensionParent = pParent ? pParent->GetExtensionParent() : nullptr;
    if (pExtensionParent &&
        (pExtensionParent->ExtensionsRequireShapingAndHandling() || pExtensionParent->IsStitchNode()))
        return 0.0f;
    float fLength = 0.0f;
    for (CNode* p = pParent; p && !p->IsStartNode(); p = p->GetNodeParent())
        fLength += p->GetSize();
    return fLength;
}

} // namespace

void SBranchSpineShaper::Prepare(CBranchNode& cNode, float fLength, int nCount)
{
    m_nCount = nCount;
    m_fLength = fLength;
    m_fStep = fLength / static_cast<float>(nCount - 1);
    m_fInfluence = cNode.Value(c_nRecSegmentsInfluence);
    m_bExtension = cNode.m_uiFlags.m_bExtension;
    m_bGroundPruning = cNode.BoolValue(c_nRecSpinePruneGround);

    CRandom cRandom(static_cast<unsigned int>(cNode.IntValue(c_nRecSpineNoiseSeed)) % 9999u);
    m_cYawNoise.Init(&cRandom);
    m_cPitchNoise.Init(&cRandom);
    m_fNoiseGain = 10.0f * cNode.Value(c_nRecSpineNoiseEarlyAmount) * m_fInfluence;
    m_fTurbulence = cNode.Value(c_nRecSpineNoiseEarlyTurbulence);
    m_fThreshold = cNode.Value(c_nRecSpineNoiseEarlyThreshold) * 45.0f;

    m_fPathAmount = cNode.Value(c_nRecSpinePathAmount) * 180.0f * m_fInfluence;
    if (m_fPathAmount != 0.0f)
    {
        m_fPathLength = cNode.Value(c_nRecSpinePathLength);
        m_fPathOffset = cNode.Value(c_nRecSpinePathOffset);
        m_fPathTwist = cNode.Value(c_nRecSpinePathTwist) * 180.0f;
        if (m_fPathLength <= 0.0f)
            m_fPathAmount = 0.0f;
        else
        {
            m_fPathAmount *= m_fPathLength / fLength;
            m_fPathTwist *= m_fPathLength / fLength;
        }
    }
    if (m_fPathAmount == 0.0f)
        m_fPathTwist = m_fPathOffset = m_fPathLength = 0.0f;

    m_fTwistRate = cNode.Value(c_nRecSpineShapeTwist) * 0.1f * m_fInfluence;
    m_fAncestorLength = AncestorLength(cNode);
    m_fCurlUp = cNode.Value(c_nRecSpineShapeParentCurlUp) * 10.0f;
    m_fCurlRight = cNode.Value(c_nRecSpineShapeParentCurlRight) * 10.0f;
    m_fCurlOut = cNode.Value(c_nRecSpineShapeParentCurlOut) * 10.0f;
    if (fLength > 0.0f)
    {
        m_fZigzagSpacing = (4.0f * cNode.m_fRadius * cNode.Value(c_nRecSpineShapeZigzagSegmentLengthPlusRelative) +
                            cNode.Value(c_nRecSpineShapeZigzagSegmentLengthAbsolute)) /
                           fLength;
        m_fZigzagAngle = cNode.Value(c_nRecSpineShapeZigzagIntensity) * 45.0f;
    }
    m_fAncestorPull = cNode.Value(c_nRecSpineShapeAncestor) * m_fInfluence;
    float g = cNode.Value(c_nRecSpineShapeGravity);
    const float fSeasonGravity = cNode.Value(c_nRecSeasonGravity);
    if (fSeasonGravity != 0.0f)
        g += fSeasonGravity * cNode.Profile(cNode.GetSeasonPercentLocal(false), c_nRecSeasonGravity);
    m_fGravity = g * m_fInfluence;

    if (m_bExtension)
    {
        m_fSpread = cNode.Value(c_nRecExtensionsSpineSpread) * m_fInfluence;
        if (m_fSpread > 0.0f)
        {
            ZizMatrix3 G = cNode.m_matStart;
            G.RotateZ(360.0f * cNode.m_fAngleStartPercent);
            m_vecSpreadAxis = G * ZizVec3::kUnitX;
        }
        else
            m_fSpread = 0.0f;
    }
}

void SBranchSpineShaper::Twist(ZizMatrix3& F, int i) const
{
    if (m_fTwistRate != 0.0f)
        F.RotateZ((static_cast<float>(i) * m_fStep + m_fAncestorLength) * m_fTwistRate);
}

void SBranchSpineShaper::Spread(CBranchNode& cNode, ZizMatrix3& F, float t) const
{
    if (m_bExtension && m_fSpread > 0.0f)
        F.Rotate(m_vecSpreadAxis, cNode.Profile(t, c_nRecExtensionsSpineSpread) * m_fSpread * (1.0f - t));
}

void SBranchSpineShaper::Path(CBranchNode& cNode, ZizMatrix3& F, int i) const
{
    if (i <= 1 || m_fPathAmount == 0.0f)
        return;
    const float fLast = static_cast<float>(m_nCount - 1);
    float afU[3];
    for (int k = 0; k < 3; ++k)
        afU[k] = (static_cast<float>(i - 2 + k) / fLast * m_fLength + m_fPathOffset) / m_fPathLength;
    const auto SecondDifference = [&](int nRecord)
    {
        return cNode.ProfileTiled(afU[0], nRecord) - 2.0f * cNode.ProfileTiled(afU[1], nRecord) +
               cNode.ProfileTiled(afU[2], nRecord);
    };
    F.RotateY(SecondDifference(c_nRecSpinePathAmount) * m_fPathAmount);
    if (m_fPathTwist != 0.0f)
        F.RotateX(SecondDifference(c_nRecSpinePathTwist) * m_fPathTwist);
}

void SBranchSpineShaper::EarlyNoise(CBranchNode& cNode, ZizMatrix3& F, float t)
{
    if (m_fNoiseGain == 0.0f)
        return;
    const float e = cNode.Profile(t, c_nRecSpineNoiseEarlyAmount);
    const float x = m_fTurbulence * t;
    m_fYaw += m_fNoiseGain * m_cYawNoise.Noise(x) * e;
    const float fPitch = m_fNoiseGain * m_cPitchNoise.Noise(x) * e;
    if (std::fabs(m_fYaw) + std::fabs(fPitch) > m_fThreshold)
    {
        F.RotateY(m_fYaw);
        F.RotateX(fPitch);
        m_fYaw = 0.0f;
    }
}

bool SBranchSpineShaper::AncestorPull(CBranchNode& cNode, ZizMatrix3& F, float t) const
{
    if (m_fAncestorPull == 0.0f)
        return false;
    return TurnTowards(F, m_vecAnchorZ, m_fAncestorPull * cNode.Profile(t, c_nRecSpineShapeAncestor));
}

bool SBranchSpineShaper::Zigzag(CBranchNode& cNode, ZizMatrix3& F, float t)
{
    if (!(m_fZigzagSpacing > 0.0f) || !(m_fZigzagAngle > 0.0f) || !(t > m_fNextZigzag))
        return false;
    m_fNextZigzag = t + cNode.Profile(t, c_nRecSpineShapeZigzagSegmentLengthAbsolute) * m_fZigzagSpacing;
    const float a = cNode.Profile(t, c_nRecSpineShapeZigzagIntensity) * m_fZigzagAngle;
    if (m_nZigzagCount == 0)
        F.RotateY(a * 0.5f);
    else
        F.RotateY(m_nZigzagCount % 2 == 1 ? -a : a);
    ++m_nZigzagCount;
    return true;
}

bool SBranchSpineShaper::ParentCurls(CBranchNode& cNode, ZizMatrix3& F, float t) const
{
    bool bTurned = false;
    if (m_fCurlUp != 0.0f)
    {
        TurnInWorld(F, m_vecAnchorZ, cNode.Profile(t, c_nRecSpineShapeParentCurlUp) * m_fCurlUp);
        bTurned = true;
    }
    if (m_fCurlRight != 0.0f)
    {
        TurnInWorld(F, m_vecAnchorX, cNode.Profile(t, c_nRecSpineShapeParentCurlRight) * m_fCurlRight);
        bTurned = true;
    }
    if (m_fCurlOut != 0.0f)
    {
        TurnInWorld(F, m_vecAnchorY, cNode.Profile(t, c_nRecSpineShapeParentCurlOut) * m_fCurlOut);
        bTurned = true;
    }
    return bTurned;
}

bool SBranchSpineShaper::Gravity(CBranchNode& cNode, ZizMatrix3& F, float t) const
{
    if (m_fGravity == 0.0f)
        return false;
    const ZizVec3 vecTarget =
        (F.GetAxis(2) - ZizVec3::kUnitZ * (m_fGravity * cNode.Profile(t, c_nRecSpineShapeGravity))).Normalized();
    return TurnTowards(F, vecTarget, 1.0f);
}

bool SBranchSpineShaper::Walk(CBranchNode& cNode, ZizVec3 p, ZizMatrix3 F, std::vector<CSpineVertex>& vSpine)
{
    const float fLast = static_cast<float>(m_nCount - 1);
    for (int i = 0; i < m_nCount; ++i)
    {
        const float t = static_cast<float>(i) / fLast;
        CSpineVertex& v = vSpine[static_cast<size_t>(i)];
        v.m_vecPosition = p;
        if (m_bGroundPruning && p.z <= 0.0f)
        {
            if (m_bExtension && !m_bGroundReported)
            {
                cNode.ReportNewMessage(c_eGroundOnExtension);
                m_bGroundReported = true;
            }
            cNode.m_bHitGround = true;
        }
        Twist(F, i);
        const ZizVec3 vecStepStart = F.GetAxis(2);
        // A branch pruned by a geometry force feels no forces for the rest of its spine.
        if (m_pForces && !(m_pCollision && m_pCollision->m_bPruned))
            m_pForces->Step(cNode, t, p, F, m_pForces->m_pDebug && m_pForces->m_pDebug->IsStep(i));
        if (m_pCollision)
            m_pCollision->DecayBounce();
        v.m_matFrame = F;
        Spread(cNode, F, t);
        Path(cNode, F, i);
        EarlyNoise(cNode, F, t);
        AncestorPull(cNode, F, t);
        Zigzag(cNode, F, t);
        ParentCurls(cNode, F, t);
        Gravity(cNode, F, t);
        // Every turn above recomputes q from the final frame, so one step at the end is the same.
        ZizVec3 q = p + F.GetAxis(2) * m_fStep;
        if (m_pCollision && !m_pCollision->Pass(cNode, i, vecStepStart, p, F, q))
            return false;
        p = q;
    }
    return true;
}
