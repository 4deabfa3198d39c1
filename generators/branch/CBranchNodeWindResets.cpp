// The branch's wind weights and lightmap scalars brought back to their defaults, the per-mode wind
// switch and record indices the wind wizard asks for, and the recovery of version-8 wind settings.
#include "generators/CurveEdits.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/EWindMode.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <initializer_list>
#include <vector>

using namespace BranchRec;

namespace
{

Verdelune::EWindMode HostWindMode()
{
    return ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetWindMode() : Verdelune::OFF;
}

// The weight properties of a wind mode; the legacy modes add their rotation last.
std::vector<int> WeightRecords(Verdelune::EWindMode eMode)
{
    switch (eMode)
    {
    case Verdelune::VFX:
        return {c_nRecWindVFXWeight};
    case Verdelune::SDK:
        return {c_nRecWindGamesWeightValue, c_nRecWindGamesWeightAmount};
    case Verdelune::LUMBERYARD:
        return {c_nRecWindLumberyardWeight};
    case Verdelune::OFF:
        return {};
    default:
        return {c_nRecWindLegacyUE4OrmelWeight, c_nRecWindLegacyUE4OrmelRotation};
    }
}

// The "Apply" switch of a wind mode, -1 for none.
int ApplyRecord(Verdelune::EWindMode eMode)
{
    switch (eMode)
    {
    case Verdelune::SDK:
        return c_nRecWindGamesApply;
    case Verdelune::VFX:
        return c_nRecWindVFXApply;
    case Verdelune::LUMBERYARD:
    case Verdelune::OFF:
        return -1;
    default:
        return c_nRecWindLegacyUE4OrmelApply;
    }
}

ZizProperty* PropertyOf(const std::vector<ZizProperty*>& vProperties, int nRecord)
{
    return nRecord >= 0 && static_cast<size_t>(nRecord) < vProperties.size() ? vProperties[static_cast<size_t>(nRecord)]
                                                                             : nullptr;
}

// Value 1, no variance, a constant first parent curve and the rising weight profile.
void ResetWeightCurve(CSplineProperty& cCurve)
{
    CurveEdits::SetValue(cCurve, 1.0f);
    CurveEdits::SetVariance(cCurve, 0.0f);
    CurveEdits::SetFirstParentCurveToOne(cCurve);
    cCurve.AllocateProfileSpline();
    cCurve.SetProfileSpline(CurveEdits::TwoPointCurve(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.5f,
                                                      ZizVec2(1.0f, 1.0f), ZizVec2(0.25f, 1.0f), 0.75f));
    cCurve.MarkAsDirty();
}

// The legacy rotation keeps its profile and comes back with full variance.
void ResetLegacyRotation(CSplineProperty& cCurve)
{
    CurveEdits::SetValue(cCurve, 0.0f);
    CurveEdits::SetVariance(cCurve, 1.0f);
    CurveEdits::SetFirstParentCurveToOne(cCurve);
    cCurve.MarkAsDirty();
}

// Writes and announces a copy of a version-8 setting when it differs.
void RecoverValue(ZizProperty* pFrom, ZizProperty* pTo)
{
    if (!pTo || pFrom->IsSplineProperty() != pTo->IsSplineProperty())
        return;
    if (pFrom->IsSplineProperty())
    {
        *static_cast<CSplineProperty*>(pTo) = *static_cast<const CSplineProperty*>(pFrom);
        pTo->ValueChanged();
        return;
    }
    if (pTo->GetAsInt() == pFrom->GetAsInt())
        return;
    pTo->SetAsInt(pFrom->GetAsInt());
    pTo->ValueChanged();
}

} // namespace

void CBranchNode::ResetWindWeightsForGenerator(const std::vector<ZizProperty*>& vProperties)
{
    for (int nRecord : WeightRecords(HostWindMode()))
    {
        CSplineProperty* pCurve = CurveEdits::Curve(vProperties, nRecord);
        if (!pCurve)
            continue;
        if (nRecord == c_nRecWindLegacyUE4OrmelRotation)
            ResetLegacyRotation(*pCurve);
        else
            ResetWeightCurve(*pCurve);
    }
}

void CBranchNode::ResetWindWeightOffsetsForNode()
{
    const CTreeModel* pModel = GetTreeModel();
    const Verdelune::EWindMode eMode = pModel ? pModel->m_cWindStateMgr.m_eMode : Verdelune::OFF;
    for (int nRecord : WeightRecords(eMode))
        ResetProperty(nRecord);
    CNode::ResetWindWeightOffsetsForNode();
}

void CBranchNode::ResetLightmapScalars()
{
    if (IsPropertyNodeEdited(c_nRecLightmapWeight) && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "reset lightmap scalars", false);
    ResetProperty(c_nRecLightmapWeight);
    CNode::ResetLightmapScalars();
}

void CBranchNode::ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vProperties)
{
    CSplineProperty* pCurve = CurveEdits::Curve(vProperties, c_nRecLightmapWeight);
    if (!pCurve)
        return;
    CurveEdits::SetValue(*pCurve, 1.0f);
    CurveEdits::SetFirstParentCurveToOne(*pCurve);
    pCurve->AllocateProfileSpline();
    pCurve->SetProfileSpline(CurveEdits::TwoPointCurve(ZizVec2(0.0f, 1.0f), ZizVec2(1.0f, 0.0f), 0.0f,
                                                       ZizVec2(1.0f, 0.5f), ZizVec2(1.0f, 0.0f), 0.0f));
    pCurve->MarkAsDirty();
}

void CBranchNode::SetBranchWindEnabledOnGenerator(bool bOn, std::vector<ZizProperty*>& vProperties)
{
    ZizProperty* pApply = PropertyOf(vProperties, ApplyRecord(HostWindMode()));
    if (!pApply || pApply->GetAsBool() == bOn)
        return;
    pApply->SetAsBool(bOn);
    pApply->ValueChanged();
}

bool CBranchNode::BranchWindEnabledOnGenerator(const std::vector<ZizProperty*>& vProperties) const
{
    ZizProperty* pApply = PropertyOf(vProperties, ApplyRecord(HostWindMode()));
    return pApply && pApply->GetAsBool();
}

int CBranchNode::GetWindWeightPropertyIndex() const
{
    const Verdelune::EWindMode eMode = HostWindMode();
    if (eMode == Verdelune::SDK)
        return c_nRecWindGamesWeightValue;
    return Verdelune::IsLegacyWindMode(eMode) ? c_nRecWindLegacyUE4OrmelWeight : c_nRecWindVFXWeight;
}

int CBranchNode::GetWindWeightStyleIndex() const
{
    return c_nRecWindGamesWeightStyle;
}

int CBranchNode::GetAutoWindWeightPropertyIndex() const
{
    return c_nRecWindGamesWeightAmount;
}

void CBranchNode::RecoverWindDataFromV8(CGenerator* pGenerator)
{
    if (!pGenerator)
        return;
    struct SStep
    {
        int m_nSource;
        std::initializer_list<int> m_lTargets;
    };
    const SStep asSteps[] = {
        {c_nRecWindApply,
         {c_nRecWindVFXApply, c_nRecWindGamesApply, c_nRecWindLegacyUE4OrmelApply, c_nRecWindLumberyardApply}},
        {c_nRecWindWeight,
         {c_nRecWindVFXWeight, c_nRecWindGamesWeightValue, c_nRecWindLegacyUE4OrmelWeight, c_nRecWindLumberyardWeight}},
        {c_nRecWindInheritedWeightScale, {c_nRecWindVFXInheritedWeightScale}},
        {c_nRecWindLevelOffset, {c_nRecWindVFXLevelOffset, c_nRecWindGamesLevelOffset}},
        {c_nRecWindWeightStyle, {c_nRecWindGamesWeightStyle}},
        {c_nRecWindWeightAmount, {c_nRecWindGamesWeightAmount}},
        {c_nRecWindRotation, {c_nRecWindLegacyUE4OrmelRotation}},
    };
    for (const SStep& s : asSteps)
    {
        ZizProperty* pSource = pGenerator->GetDerivedProperty(static_cast<unsigned int>(s.m_nSource));
        if (!pSource)
            continue;
        for (int nTarget : s.m_lTargets)
            RecoverValue(pSource, pGenerator->GetDerivedProperty(static_cast<unsigned int>(nTarget)));
    }
}
