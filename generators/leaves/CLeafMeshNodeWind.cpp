// The leaf's side of the wind between nodes: what children on its mesh take over, its part in the
// secondary wind anchor, and the wind settings held per wind mode.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/SMeshInfo.h"
#include "generators/CurveEdits.h"
#include "generators/leaves/LeafTriangle.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr EMessage c_eAnchorOutOfBounds = static_cast<EMessage>(62);

enum EOldRecord
{
    R_OLD_SCALAR = 24,
    R_OLD_GROUP = 25,
    R_OLD_LOCK = 87,
    R_OLD_CROSS = 88
};

int WindMode()
{
    return ZizSysApp::m_pZizSysApp ? static_cast<int>(ZizSysApp::m_pZizSysApp->GetWindMode()) : 9;
}

// The weight record of the mode's family (its cross record follows it), or -1 for none.
int WeightRecordOfMode(int nMode)
{
    if (nMode >= 0 && nMode <= 5)
        return CLeafMeshNode::WIND_LEGACY_WEIGHT;
    switch (nMode)
    {
    case 6:
        return CLeafMeshNode::WIND_GAMES_WEIGHT;
    case 7:
        return CLeafMeshNode::WIND_VFX_WEIGHT;
    case 8:
        return CLeafMeshNode::WIND_LUMBERYARD_WEIGHT;
    default:
        return -1;
    }
}

// Value, variance and curves of one curve into another; the target keeps its ranges.
void CopyCurve(const CSplineProperty& cFrom, CSplineProperty& cTo)
{
    cTo.m_fValue = cFrom.m_fValue;
    cTo.m_fVariance = cFrom.m_fVariance;
    cTo.m_vParentSplines = cFrom.m_vParentSplines;
    if (const ZizBezierSpline* pProfile = cFrom.GetProfileSpline())
        cTo.SetProfileSpline(*pProfile);
    cTo.MarkAsDirty();
}
} // namespace

unsigned int CLeafMeshNode::GetWindGroup(int nWindMode) const
{
    if (nWindMode != 7)
        return 1u;
    return m_aOffsetProperties[WIND_VFX_GROUP].GetAsInt(m_vNodeEdits) != 0 ? 2u : 1u;
}

SBranchWindData CLeafMeshNode::GetBranchWindData(float, int nAnchor, unsigned int, int& nLevel, bool)
{
    const SMeshInfo* pMesh = GetPlacedMesh();
    const CSkin& cSkin = m_sFirstLod.m_cSkin;
    if (!pMesh)
        return SBranchWindData();
    const int nMode = WindMode();
    if (nAnchor < 0 || nMode != 6)
        return cSkin.m_pVertices[0].m_sBranchWindData;
    const int nLod = m_sFirstLod.m_nMeshLod;
    const std::vector<SMeshAnchor>* pAnchors =
        nLod >= 0 && static_cast<size_t>(nLod) < pMesh->m_vLods.size() ? &pMesh->m_vLods[nLod].m_vAnchors : nullptr;
    SLeafTriangle sTriangle;
    if (!pAnchors || static_cast<size_t>(nAnchor) >= pAnchors->size() ||
        !sTriangle.Read(cSkin, (*pAnchors)[static_cast<size_t>(nAnchor)].m_nIndexPos, m_bFlipped))
    {
        ReportNewMessage(c_eAnchorOutOfBounds);
        return SBranchWindData();
    }
    CNode* pParent = GetNodeParent();
    CNode* pWindParent = pParent ? pParent->GetBranchWindParent() : nullptr;
    nLevel = pWindParent ? std::max(0, pWindParent->GetBranchWindLevel()) : 0;
    const float* w = (*pAnchors)[static_cast<size_t>(nAnchor)].m_afWeights;
    const CSkinVertex* const* c = sTriangle.m_apCorner;
    return CSkinVertex::BaryWind(c[0], c[1], c[2], ZizVec3(w[0], w[1], w[2]), static_cast<Verdelune::EWindMode>(6));
}

void CLeafMeshNode::ProcessMeshWind(int nAnchor, bool bInterpolate, ZizVec3& vecOrigin, float& fWeight,
                                    float& fTopValue, float& fAnchorValue)
{
    SMeshInfo* pMesh = GetPlacedMesh();
    const CSkin& cSkin = m_sFirstLod.m_cSkin;
    if (nAnchor != -1 && bInterpolate && pMesh)
    {
        // The built-in simple leaf (-2) has no anchors, so a child on it keeps the caller's values.
        const int nLod =
            GetMeshIndex(pMesh, pMesh->m_bAllowNoLod, EvaluatePropertyProfile(0.0f, DYNAMIC_LOD_MESH_INDEX));
        const std::vector<SMeshAnchor>* pAnchors = nLod >= 0 && static_cast<size_t>(nLod) < pMesh->m_vLods.size()
                                                       ? &pMesh->m_vLods[static_cast<size_t>(nLod)].m_vAnchors
                                                       : nullptr;
        SLeafTriangle sTriangle;
        if (pAnchors && nAnchor >= 0 && static_cast<size_t>(nAnchor) < pAnchors->size() &&
            sTriangle.Read(cSkin, (*pAnchors)[static_cast<size_t>(nAnchor)].m_nIndexPos,
                           m_bFlipped != m_bReversedWinding))
        {
            const CSkinVertex* const* apCorner = sTriangle.m_apCorner;
            const float* b = (*pAnchors)[static_cast<size_t>(nAnchor)].m_afWeights;
            fWeight = b[0] * apCorner[0]->m_vecWindExtraXY.x + b[1] * apCorner[1]->m_vecWindExtraXY.x +
                      b[2] * apCorner[2]->m_vecWindExtraXY.x;
            fAnchorValue = apCorner[0]->m_fBinormalW;
        }
    }
    if (auto* pLeafParent = dynamic_cast<CLeafMeshNode*>(GetNodeParent()))
    {
        pLeafParent->ProcessMeshWind(nAnchor, false, vecOrigin, fWeight, fTopValue, fAnchorValue);
        return;
    }
    vecOrigin = m_vecPosition;
    if (cSkin.m_uiNumVertices > 0)
        fTopValue = cSkin.m_pVertices[0].m_vecWindExtraXY.y;
}

void CLeafMeshNode::ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                               float& fLargestExtent)
{
    if (!ValidToRender() || IsPruned() || IsDeleted())
        return;
    const ZizBox3 cBox = GetExtents();
    const float fExtent = cBox.IsValid() ? cBox.LongestExtent() : 0.0f;
    fLargestExtent = std::max(fLargestExtent, fExtent);
    CNode::ComputeSecondaryWindAnchor(vecSum, uiCount, vecLevelLengths, fLargestExtent);
}

void CLeafMeshNode::RecoverWindDataFromV8(CGenerator* pGenerator)
{
    using CurveEdits::Curve;
    if (!pGenerator)
        return;
    const std::vector<ZizProperty*>& vProperties = pGenerator->GetDerivedProperties();
    const int anFamilies[] = {WIND_VFX_WEIGHT, WIND_GAMES_WEIGHT, WIND_LEGACY_WEIGHT, WIND_LUMBERYARD_WEIGHT};
    for (int nOld : {R_OLD_SCALAR, R_OLD_CROSS})
    {
        const CSplineProperty* pOld = Curve(vProperties, nOld);
        if (!pOld)
            continue;
        for (int nWeight : anFamilies)
            if (CSplineProperty* pNew = Curve(vProperties, nOld == R_OLD_SCALAR ? nWeight : nWeight + 1))
                CopyCurve(*pOld, *pNew);
    }
    auto fnProperty = [&](int nRecord)
    { return static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)] : nullptr; };
    ZizProperty* pOldGroup = fnProperty(R_OLD_GROUP);
    ZizProperty* pGroup = fnProperty(WIND_VFX_GROUP);
    if (pOldGroup && pGroup)
        pGroup->SetAsInt(pOldGroup->GetAsInt());
    ZizProperty* pOldLock = fnProperty(R_OLD_LOCK);
    for (int nLock : {WIND_VFX_LOCK_TO_PARENT, WIND_GAMES_LOCK_TO_PARENT, WIND_LEGACY_LOCK_TO_PARENT})
    {
        ZizProperty* pLock = fnProperty(nLock);
        if (pOldLock && pLock && pLock->GetAsBool() != pOldLock->GetAsBool())
        {
            pLock->SetAsBool(pOldLock->GetAsBool());
            pLock->ValueChanged();
        }
    }
}

void CLeafMeshNode::ResetWindWeightsForGenerator(const std::vector<ZizProperty*>& vProperties)
{
    using namespace CurveEdits;
    const int nWeight = WeightRecordOfMode(WindMode());
    if (nWeight < 0)
        return;
    if (CSplineProperty* pWeight = Curve(vProperties, nWeight))
    {
        SetValue(*pWeight, 1.0f);
        SetVariance(*pWeight, 0.0f);
        ResetParentCurves(*pWeight);
        ZizBezierSpline cShape;
        cShape.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.5f);
        cShape.AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(0.25f, 1.0f), 0.75f);
        pWeight->SetProfileSpline(cShape);
    }
    if (CSplineProperty* pCross = Curve(vProperties, nWeight + 1))
        pCross->SetProfileSpline(Preset(ZizBezierSpline::PRESET_MIN));
}

void CLeafMeshNode::ResetWindWeightOffsetsForNode()
{
    const int nWeight = WeightRecordOfMode(WindMode());
    if (nWeight >= 0)
    {
        ResetProperty(nWeight);
        ResetProperty(nWeight + 1);
    }
    CNode::ResetWindWeightOffsetsForNode();
}

void CLeafMeshNode::HandleWindWizardLeafWindGroup(const std::vector<ZizProperty*>& vProperties, int nGroup, bool)
{
    using namespace CurveEdits;
    if (WindMode() != 7)
        return;
    CSplineProperty* pWeight = Curve(vProperties, WIND_VFX_WEIGHT);
    if (nGroup >= 2)
    {
        if (pWeight)
            SetValue(*pWeight, 0.0f);
        return;
    }
    ZizProperty* pGroup =
        static_cast<size_t>(WIND_VFX_GROUP) < vProperties.size() ? vProperties[WIND_VFX_GROUP] : nullptr;
    if (pGroup && pGroup->GetAsInt() != nGroup)
    {
        pGroup->SetAsInt(nGroup);
        pGroup->ValueChanged();
    }
    if (pWeight)
        pWeight->SetProfileSpline(
            Preset(nGroup == 0 ? ZizBezierSpline::PRESET_LINEAR_GROWTH : ZizBezierSpline::PRESET_MAX));
}
