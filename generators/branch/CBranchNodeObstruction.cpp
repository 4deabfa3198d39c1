#include "assets/CAssets.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

using namespace BranchRec;

namespace
{

// Whether a force of the node's list acts on it at all: enabled, not a knock-out force, and
// switched on for this node.
bool ForceApplies(const CNode* pNode, const CNode::SForceOffsetProperty& r)
{
    return r.m_pForce && r.m_pForce->IsEnabled() && r.m_pForce->m_eType != CForceObject::Knockout &&
           r.IsEnabled(pNode, false);
}

constexpr EMessage c_eNoBehaviours = static_cast<EMessage>(101);
constexpr EMessage c_eForceNotReady = static_cast<EMessage>(102);
// The probe an alignment direction is tested with, in radius limits ahead of the start.
constexpr float c_fAlignProbe = 1.1864705f;

// The collide action the generator's force group for this force selects among its behaviours.
int SelectedCollideAction(const CGenerator* pGenerator, const CForceObject* pForce)
{
    int nBehaviour = 0;
    if (pGenerator)
    {
        for (const CForceGroup* pGroup : pGenerator->m_vForceGroups)
        {
            if (pGroup && pGroup->m_pForce == pForce)
            {
                nBehaviour = pGroup->m_nBehaviorIndex;
                break;
            }
        }
    }
    const std::vector<CForceObject::SBehavior>& v = pForce->GetBehaviorList();
    return nBehaviour >= 0 && static_cast<size_t>(nBehaviour) < v.size()
               ? v[static_cast<size_t>(nBehaviour)].m_nCollideAction
               : -1;
}

// The jitter every mask test of a spot draws: one entry of the shared table picked by the spot.
float SpotJitter(const ZizVec3& p)
{
    const float fSum = p.x + p.y + p.z;
    const auto nBits = static_cast<int64_t>(static_cast<double>(fSum) * 2147483648.0);
    const auto uiLow = static_cast<uint32_t>(static_cast<uint64_t>(nBits));
    return CRandom::m_pTable[(uiLow % 9999u) + 1u];
}

} // namespace

CForceObject* CBranchNode::FillObstruct(CForceObject::SObstruct* pRecord, bool bForAlign, bool& bNotReady)
{
    CForceObject::SObstruct& r = *pRecord;
    r.m_nMaxIterations = IntValue(c_nRecForcesObstructionMaxIterations);
    r.m_fReachFactor = 1.0f - Value(c_nRecForcesObstructionTolerance);
    r.m_fDeflectionLimit = Value(c_nRecForcesObstructionDeflectionLimit) * 180.0f;
    r.m_fFollowStrength = Value(c_nRecForcesObstructionFollowStrength);
    r.m_fFollowAngle = Value(c_nRecForcesObstructionFollowAngle) * 180.0f;
    r.m_uiGiveUpAction = static_cast<unsigned>(
        m_pOffsetProperties[c_nRecForcesObstructionGiveUpAction].GetAsEnumeration(m_vNodeEdits, true));
    r.m_nLookAhead = IntValue(c_nRecForcesObstructionLookAhead);
    r.m_bSkipBackfaces = !BoolValue(c_nRecForcesObstructionHitBackfaces);
    r.m_fNoiseAmount = Value(c_nRecForcesObstructionFollowNoiseAmount) * 180.0f;
    r.m_fNoiseTurbulence = Value(c_nRecForcesObstructionFollowNoiseTurbulence);
    r.m_fBounceChance = Value(c_nRecForcesObstructionBounceChance);
    r.m_fBounceStrength = Value(c_nRecForcesObstructionBounceStrength);
    r.m_fBounceRecovery = Value(c_nRecForcesObstructionBounceRecovery);
    r.m_fBounceVariation = Value(c_nRecForcesObstructionBounceVariation);
    const CTreeModel* pModel = GetTreeModel();
    r.m_bSelectedNode = IsSelected() || (pModel && pModel->GetHelperNode() == this);

    bool bNotReadyMark = false;
    bool bNoBehavioursMark = false;
    for (const SForceOffsetProperty& e : m_vForceProperties)
    {
        if (!ForceApplies(this, e))
            continue;
        CForceObject* pForce = e.m_pForce;
        if (bForAlign)
        {
            if (!(pForce->GetAlignStrength() > 0.0f))
                continue;
        }
        else
        {
            bNotReadyMark = bNotReadyMark || pForce->MaShouldWarnAboutPasses(m_pGenerator);
            bNoBehavioursMark =
                bNoBehavioursMark || (pForce->m_eType == CForceObject::Geometry && pForce->GetBehaviorList().empty());
        }
        if (pForce->m_eType == CForceObject::Geometry && !pForce->GetBehaviorList().empty() &&
            SelectedCollideAction(m_pGenerator, pForce) == CForceObject::CollideObstruct)
            r.m_vForces.push_back(pForce);
    }
    if (bNotReadyMark)
    {
        ReportNewMessage(c_eForceNotReady);
        bNotReady = true;
    }
    if (bNoBehavioursMark)
        ReportNewMessage(c_eNoBehaviours);
    if (r.m_vForces.empty() || !r.m_vForces.front())
        return nullptr;
    r.BuildSuperScene();
    const int nSeed = IntValue(c_nRecForcesObstructionFollowNoiseSeed);
    r.Init(nSeed, nSeed + 44);
    return r.m_vForces.front();
}

void CBranchNode::CollideForAlign(const ZizVec3& vecStart, const ZizVec3&, ZizVec3& vecDirection)
{
    CForceObject::SObstruct sRecord;
    bool bFlag = false;
    CForceObject* pForce = FillObstruct(&sRecord, true, bFlag);
    sRecord.m_fNoiseAmount = 0.0f;
    sRecord.m_fBounceChance = 0.0f;
    sRecord.m_fBounceStrength = 0.0f;
    sRecord.m_fDeflectionLimit = FLT_MAX;
    sRecord.m_fFollowStrength = 0.0f;
    sRecord.m_fFollowAngle = 0.0f;
    if (pForce)
    {
        const float r = m_fRadiusLimit;
        const float g = c_fAlignProbe * r;
        const ZizVec3 p = vecStart + vecDirection * g;
        bool bHit = false;
        bool bTooBent = false;
        pForce->MaCollideObstruct(vecDirection, p, vecDirection, 2.0f * r, g, g, 0.0f, &sRecord, bHit, bTooBent,
                                  nullptr);
    }
    sRecord.EndSuperScene();
}

bool CBranchNode::ComputePruneInterior(float fThreshold, const ZizVec3& vecDirection)
{
    if (m_uiFlags.m_bExtension)
        return true;
    float a = GetAdjustedPosition();
    CNode* pParent = GetNodeParent();
    if (!pParent)
        return true;
    float b = pParent->GetAdjustedPosition();
    CGenerator* pGenerator = pParent->GetGenerator();
    CNode* pLevel = pParent->GetNodeParent();
    ZizVec3 s = m_vecStartPos;
    if (m_bWelded && m_pWeldData)
        s = m_pWeldData->m_vecHit - vecDirection * m_fRadius;
    while (pLevel)
    {
        ZizVec3 m;
        int nFound = 0;
        for (CNode* pChild : pLevel->GetNodeChildren())
        {
            if (pChild->GetGenerator() != pGenerator)
                continue;
            ZizVec3 p;
            ZizMatrix3 F, G;
            float fLength = 0.0f;
            float fLimit = 0.0f;
            if (pChild->ComputeAnchorPoint(a, 0.0f, -1, p, F, G, fLength, fLimit, nullptr, 0, nullptr, false))
            {
                m += p;
                ++nFound;
            }
        }
        if (nFound < 2)
            return true;
        m = m * (1.0f / static_cast<float>(nFound));
        ZizVec3 v = m - s;
        const float D = v.Length();
        if (D != 0.0f)
            v.Normalize();
        const float h = 1.0f - (v.Dot(vecDirection) + 1.0f) * 0.5f;
        const float S = pLevel->GetSize();
        if (S > 0.0f ? fThreshold > h * std::sqrt(D / S) : fThreshold > h)
            return false;
        a = b;
        b = pLevel->GetAbsoluteStartPercent();
        pGenerator = pLevel->GetGenerator();
        pLevel = pLevel->GetNodeParent();
    }
    return true;
}

bool CBranchNode::SpotPassesMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask)
{
    bool bPass = false;
    switch (pMask->m_nType)
    {
    case 0:
        bPass = SpotPassesTerrainMask(vecPosition, matFrame, pMask);
        break;
    case 1:
        bPass = SpotPassesUVMask(vecPosition, matFrame, pMask);
        break;
    case 2:
        bPass = SpotPassesImageMask(vecPosition, matFrame, pMask);
        break;
    default:
        break;
    }
    return bPass != pMask->m_bExclusive;
}

bool CBranchNode::SpotPassesTerrainMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask)
{
    const float e = pMask->m_fFuzziness * (2.0f * SpotJitter(vecPosition) - 1.0f);
    float lo = 0.0f;
    float hi = 0.0f;
    float z = vecPosition.z;
    if (pMask->m_bUseRelative)
    {
        const ZizBox3 cExtents = GetExtents();
        const float zmin = cExtents.m_vecMin.z;
        const float H = cExtents.m_vecMax.z - zmin;
        lo = std::min(pMask->m_fMinElevation, pMask->m_fMaxElevation) * H + zmin;
        hi = std::max(pMask->m_fMinElevation, pMask->m_fMaxElevation) * H + zmin;
        if (cExtents.IsValid())
            z += H * e;
    }
    else
    {
        lo = std::min(pMask->m_fAbsMinElevation, pMask->m_fAbsMaxElevation);
        hi = std::max(pMask->m_fAbsMinElevation, pMask->m_fAbsMaxElevation);
        z += (hi - lo) * e;
    }
    if (z > hi || z < lo)
        return false;
    const float w = std::fabs((matFrame * ZizVec3::kUnitZ).Normalized().z);
    const float fMin = pMask->m_fMinSlope - std::fabs(e);
    if (fMin > 0.0f && w < fMin)
        return false;
    return w <= std::min(pMask->m_fMaxSlope + std::fabs(e), 1.0f);
}

// The texture coordinates of the node's own skin under the spot, cast from above along the
// frame's Y axis; false when the ray misses the skin.
bool CBranchNode::SpotTexCoord(const ZizVec3& vecPosition, const ZizMatrix3& matFrame, ZizVec2& vecUV)
{
    const ZizVec3 vecY = (matFrame * ZizVec3::kUnitY).Normalized();
    const float fSize = GetSize();
    const ZizRay cRay(vecPosition + vecY * (10.0f * fSize), -vecY);
    CSkinVertex sVertex;
    CSkinVertexExtra sExtra;
    float fDistance = 0.0f;
    if (!m_sLod.m_cSkin.RayIntersects(cRay, sVertex, sExtra, fDistance, fSize, 0, false, false, 1.0f))
        return false;
    vecUV = sVertex.m_vecTexCoord;
    return true;
}

bool CBranchNode::SpotPassesUVMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask)
{
    ZizVec2 uv;
    if (!SpotTexCoord(vecPosition, matFrame, uv))
        return false;
    const float d = SpotJitter(vecPosition) * pMask->m_fFuzziness;
    return uv.x >= pMask->m_fMinU - d && uv.y >= pMask->m_fMinV - d && uv.x <= pMask->m_fMaxU + d &&
           uv.y <= pMask->m_fMaxV + d;
}

bool CBranchNode::SpotPassesImageMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask)
{
    ZizVec2 uv;
    if (!SpotTexCoord(vecPosition, matFrame, uv))
        return false;
    const float fValue = CAssets::GetValueFromMaskImage(pMask, uv.x, uv.y);
    return fValue >= 0.5f + pMask->m_fFuzziness * (2.0f * SpotJitter(vecPosition) - 1.0f);
}

void CBranchNode::BreakSpine(int nVertexIndex)
{
    m_bBroken = false;
    m_fBreakPercent = -1.0f;
    if (nVertexIndex != -1)
    {
        // A geometry force cut the branch at that vertex, whatever the break settings say.
        const size_t n = m_vSpine.size();
        m_bBroken = true;
        m_fBreakPercent = n > 1 ? static_cast<float>(nVertexIndex) / static_cast<float>(n - 1) : 0.0f;
        return;
    }
    const int nEdit = m_pOffsetProperties[c_nRecSpineBreakBroken].GetNodeEditIndex();
    const int nStored = nEdit >= 0 && static_cast<size_t>(nEdit) < m_vNodeEdits.size()
                            ? m_vNodeEdits[static_cast<size_t>(nEdit)].m_Value.AsInt()
                            : 0;
    if (nStored == 0)
    {
        const unsigned int uiSeed = static_cast<unsigned int>(IntValue(c_nRecSpineBreakSeed));
        const float r = CRandom::m_pTable[(uiSeed % 9999u) + 1u];
        if (!(r < Value(c_nRecSpineBreakChance)))
            return;
    }
    else if (nStored != 1)
        return;
    float fSpot = Value(c_nRecSpineBreakSpot);
    // A break never falls inside the parent.
    if (m_fRadiusLimit > 0.0f && m_fSpineLength > 0.0f)
        fSpot = std::max(m_fRadiusLimit / m_fSpineLength, fSpot);
    if (fSpot > 0.0f)
    {
        m_bBroken = true;
        m_fBreakPercent = fSpot;
    }
}

void CBranchNode::CollisionKill()
{
    m_bKnockedOut = true;
    m_sLod.m_cSkin.ZeroForCollision();
    m_sLod.m_cBlendSkin.ZeroForCollision();
    for (CNode* pChild : GetNodeChildren())
        pChild->CollisionKill();
}

bool CBranchNode::MaSelfCollides() const
{
    for (const SForceOffsetProperty& r : m_vForceProperties)
    {
        if (!ForceApplies(this, r))
            continue;
        if (r.m_pForce->MaObstructsWithGenerator(m_pGenerator))
            return true;
    }
    return false;
}
