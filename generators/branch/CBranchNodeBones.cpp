#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CBone.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr float c_fPi = 3.1415927f;

// Index of the last bone whose start percent reaches no further than f; -1 when f lies before the
// first bone or there are none.
int LastBoneAtOrBefore(const std::vector<CBone>& vBones, float f)
{
    int nFound = -1;
    for (size_t i = 0; i < vBones.size() && vBones[i].m_fStartPercent <= f; ++i)
        nFound = static_cast<int>(i);
    return nFound;
}

// The largest spine index in [l, n - 1] whose percent is at most f, scanning from l.
size_t LastVertexAtOrBefore(const std::vector<CSpineVertex>& vSpine, size_t l, float f)
{
    size_t r = l;
    while (r + 1 < vSpine.size() && vSpine[r + 1].GetPercent() <= f)
        ++r;
    return r;
}

} // namespace

float CBranchNode::BranchFractionOf(const CSkinVertexExtra& sExtra)
{
    return sExtra.m_vecAux.y;
}

int CBranchNode::ComputeBoneCount()
{
    const float fBones = static_cast<float>(IntValue(c_nRecPhysicsBones));
    if (EnumValue(c_nRecPhysicsBoneStyle) != 1)
        return std::max(0, static_cast<int>(fBones));
    const float fScalar = GetEffectiveSizeScalar();
    if (fScalar == 0.0f)
        return 0;
    const int d = static_cast<int>(fBones * (m_fSpineLength / fScalar) + 0.5f);
    return std::max(0, d);
}

CBone CBranchNode::MakeBone(size_t l, size_t r)
{
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    const float rho = Value(c_nRecPhysicsDensity);
    const float Rs = Value(c_nRecPhysicsRadiusScalar);
    float fMass = 0.0f;
    for (size_t j = l + 1; j <= r; ++j)
    {
        const CSpineVertex& a = vSpine[j - 1];
        const CSpineVertex& b = vSpine[j];
        const float p = a.GetPercent();
        const float fRadius = Rs * Profile(p, c_nRecPhysicsRadiusScalar) * (a.GetRadius() + b.GetRadius()) * 0.5f;
        fMass += rho * Profile(p, c_nRecPhysicsDensity) * c_fPi * fRadius * fRadius *
                 (b.m_vecPosition - a.m_vecPosition).Length();
    }
    float fWidest = std::max(vSpine[l].GetRadius(), vSpine[r].GetRadius());
    if (fWidest == 0.0f)
        fWidest = 0.05f * m_sLod.m_fSampledLength;

    CBone cBone;
    cBone.m_uiID = CBone::m_uiNextID++;
    cBone.m_vecStart = vSpine[l].m_vecPosition;
    cBone.m_vecEnd = vSpine[r].m_vecPosition;
    cBone.m_fRadius = Rs * Profile(vSpine[l].GetPercent(), c_nRecPhysicsRadiusScalar) * fWidest;
    cBone.m_fMass = std::max(1e-4f, fMass);
    cBone.m_bBreakable = false;
    cBone.m_fStartPercent = vSpine[l].GetPercent();
    return cBone;
}

void CBranchNode::BuildBones(CBone* pParent, int d)
{
    std::vector<float> vFractions;
    if (ZizBezierSpline* pCurve = m_pGenerator->GetProfileCurveForDerivedProperty(c_nRecPhysicsBones))
        m_pOffsetProperties[c_nRecPhysicsBones].ComputeCustomDistribution(static_cast<unsigned int>(d), vFractions,
                                                                          pCurve, m_vNodeEdits, false);
    const float fLengthScalar = Value(c_nRecPhysicsLengthScalar);
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    std::vector<CBone>& vBones = m_sLod.m_vBones;
    vBones.clear();
    if (vSpine.size() < 2)
        return;
    // The model links bones by pointer while this compute runs, so the vector must not move.
    vBones.reserve(vFractions.size());
    size_t l = 0;
    CBone* pCurrent = pParent;
    for (float f : vFractions)
    {
        const size_t r = LastVertexAtOrBefore(vSpine, l, f * fLengthScalar);
        if (r == l)
            continue;
        vBones.push_back(MakeBone(l, r));
        CBone& cBone = vBones.back();
        if (pCurrent)
        {
            cBone.m_uiParentID = pCurrent->m_uiID;
            pCurrent->m_vChildren.push_back(&cBone);
            pCurrent->m_vChildIDs.push_back(cBone.m_uiID);
        }
        pCurrent = &cBone;
        l = r;
    }
}

CBone* CBranchNode::BoneForChild(CBone* pParent, float fPosition)
{
    const int i = LastBoneAtOrBefore(m_sLod.m_vBones, fPosition);
    return i < 0 ? pParent : &m_sLod.m_vBones[static_cast<size_t>(i)];
}

void CBranchNode::ComputeExtra(CBone* pParent, float fTime, bool bFlag)
{
    if (m_pGenerator && m_pGenerator->m_bExcludedFromHierarchy)
        return;
    if (!IsVisible(false))
    {
        // Bones kept from an earlier compute may name children that have been rebuilt since.
        for (CBone& cBone : m_sLod.m_vBones)
            cBone.m_vChildren.clear();
        for (CNode* pChild : GetNodeChildren())
            pChild->ComputeExtra(pParent, fTime, bFlag);
        return;
    }
    if (BoolValue(c_nRecDecoratorEnabled))
        return ComputeDecoratorExtra(pParent, fTime, bFlag);

    const int d = ComputeBoneCount();
    if (d == 0 || m_sLod.m_bHidden || m_bSubDiv)
        m_sLod.m_vBones.clear();
    else
        BuildBones(pParent, d);
    for (CNode* pChild : GetNodeChildren())
        pChild->ComputeExtra(BoneForChild(pParent, pChild->GetAdjustedPosition()), fTime, bFlag);
}

void CBranchNode::ComputeDecoratorExtra(CBone* pParent, float fTime, bool bFlag)
{
    CNode* pDisplayParent = GetNodeParent();
    auto* pDecorated =
        pDisplayParent && pDisplayParent->IsBranchNode() ? static_cast<CBranchNode*>(pDisplayParent) : nullptr;
    m_sLod.m_vBones.clear();
    float fScale = 1.0f;
    if (pDecorated)
    {
        // Copies keep their ids but not the decorated branch's links.
        m_sLod.m_vBones = pDecorated->m_sLod.m_vBones;
        for (CBone& cBone : m_sLod.m_vBones)
            cBone.m_vChildren.clear();
        if (pDecorated->m_sLod.m_fSampledLength > 0.0f)
            fScale = m_sLod.m_fSampledLength / pDecorated->m_sLod.m_fSampledLength;
    }
    for (CNode* pChild : GetNodeChildren())
        pChild->ComputeExtra(BoneForChild(pParent, pChild->GetAdjustedPosition() * fScale), fTime, bFlag);
}

int CBranchNode::GetNumBones() const
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return 0;
    if (m_pOffsetProperties && BoolValue(c_nRecDecoratorEnabled))
        return 0;
    return static_cast<int>(m_sLod.m_vBones.size());
}

void CBranchNode::GetBones(int nLevel, std::vector<CBone>& vBones)
{
    if (IsHidden())
        return;
    const SLod* pLod = GetLod(nLevel);
    if (!pLod)
        return;
    for (CBone cBone : pLod->m_vBones)
    {
        // A copy outlives this compute; it links to its children by id only.
        cBone.m_vChildren.clear();
        vBones.push_back(std::move(cBone));
    }
}

int CBranchNode::GetBoneIDForPercent(float fPercent, int nSeed)
{
    const float fStart = m_fAbsoluteStartPercent + GetCommonEditValue(COMMON_POSITION);
    if (BoolValue(c_nRecDecoratorEnabled))
    {
        CNode* pDecorated = GetNodeParent();
        if (!pDecorated || !pDecorated->IsBranchNode())
            return 0;
        const float fDecorated = static_cast<CBranchNode*>(pDecorated)->m_sLod.m_fSampledLength;
        const float fScale = fDecorated > 0.0f ? m_sLod.m_fSampledLength / fDecorated : 1.0f;
        return pDecorated->GetBoneIDForPercent(fPercent * fScale + GetCommonEditValue(COMMON_POSITION), nSeed);
    }
    if (fPercent > 0.0f)
    {
        const int i = LastBoneAtOrBefore(m_sLod.m_vBones, fPercent);
        if (i >= 0 && m_sLod.m_vBones[static_cast<size_t>(i)].m_uiID != 0)
            return static_cast<int>(m_sLod.m_vBones[static_cast<size_t>(i)].m_uiID);
    }
    CNode* pParent = GetNodeParent();
    return pParent ? pParent->GetBoneIDForPercent(fStart, static_cast<int>(m_uiSeedId)) : 0;
}

void CBranchNode::AssignBoneID(const SGeometry& sGeometry, CSkin* pSkin, CSkin* pSecond)
{
    CNode* pParent = GetNodeParent();
    const float fStart = m_fAbsoluteStartPercent + GetCommonEditValue(COMMON_POSITION);
    const unsigned int b =
        pParent ? static_cast<unsigned int>(pParent->GetBoneIDForPercent(fStart, static_cast<int>(m_uiSeedId))) : 0u;
    const std::vector<CBone>& vBones = sGeometry.m_vBones;
    if (pSkin)
    {
        for (uint32_t i = 0; i < pSkin->m_uiNumVertices; ++i)
        {
            CSkinVertexExtra& sExtra = pSkin->m_pVertexExtras[i];
            const float e = BranchFractionOf(sExtra);
            const int k = e > 0.0f ? LastBoneAtOrBefore(vBones, e) : -1;
            sExtra.m_uiBoneId = k < 0 ? b : vBones[static_cast<size_t>(k)].m_uiID;
        }
    }
    if (!pSecond)
        return;
    for (uint32_t i = 0; i < pSecond->m_uiNumVertices; ++i)
    {
        const bool bMatched = pSkin && i < pSkin->m_uiNumVertices;
        pSecond->m_pVertexExtras[i].m_uiBoneId = bMatched ? pSkin->m_pVertexExtras[i].m_uiBoneId : b;
    }
}
