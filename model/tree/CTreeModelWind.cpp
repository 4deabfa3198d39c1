#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/CFan.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>
#include <set>

namespace
{
constexpr int c_nWindLevels = 4;

float& Component(ZizVec4& vec, int nIndex)
{
    return nIndex == 0 ? vec.x : nIndex == 1 ? vec.y : nIndex == 2 ? vec.z : vec.w;
}

// The longest chain below the valid nodes of one wind level, and the generators they belong to.
float MeasureWindLevel(const std::vector<CGenerator*>& vActive, int nLevel, std::set<CGenerator*>& setGenerators)
{
    float fLongest = 0.0f;
    for (CGenerator* pGenerator : vActive)
    {
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (!pNode || !pNode->IsValid(true) || pNode->GetWindOriginationLevel() != nLevel)
                continue;
            setGenerators.insert(pGenerator);
            fLongest = std::max(fLongest, CTreeModel::ComputeChainLength(pNode, 0.0f));
        }
    }
    return fLongest;
}

ZizBezierSpline WindWeightShape(int nStyle)
{
    if (nStyle == 0)
        return ZizBezierSpline::Curve(0.0f, 0.0f, 1.0f, 0.0f);
    return ZizBezierSpline::Curve(0.0f, nStyle == 1 ? 0.2f : 0.3f, 1.0f, 0.0f);
}

void ApplyWindWeight(CGenerator* pGenerator, float fScale, int nStyle)
{
    const CNode* pTemplate = pGenerator->GetTemplateNode();
    const std::vector<ZizProperty*>& vProperties = pGenerator->GetDerivedProperties();
    const int nWeight = pTemplate->GetAutoWindWeightPropertyIndex();
    if (nWeight > 0 && nWeight < static_cast<int>(vProperties.size()) && vProperties[nWeight]->IsSplineProperty())
    {
        auto* pCurve = static_cast<CSplineProperty*>(vProperties[nWeight]);
        if (pCurve->m_fValue != fScale)
        {
            pCurve->m_fValue = fScale;
            pCurve->MarkAsDirty();
        }
        pCurve->AllocateProfileSpline();
        pCurve->SetProfileSpline(WindWeightShape(nStyle));
    }
    const int nStyleIndex = pTemplate->GetWindWeightStyleIndex();
    if (nStyleIndex > 0 && nStyleIndex < static_cast<int>(vProperties.size()) &&
        vProperties[nStyleIndex]->GetAsInt() != 1)
    {
        vProperties[nStyleIndex]->SetAsInt(1);
        vProperties[nStyleIndex]->ValueChanged();
    }
}
} // namespace

void CTreeModel::ComputeWindAnchor()
{
    m_vecWindLevelLengths = ZizVec4(0.0f, 0.0f, 0.0f, 0.0f);
    m_fWindRipple = 0.0f;
    ZizVec3 vecSum(0.0f, 0.0f, 0.0f);
    unsigned int uiCount = 0;
    if (m_pStartNode)
        m_pStartNode->ComputeSecondaryWindAnchor(vecSum, uiCount, m_vecWindLevelLengths, m_fWindRipple);
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (pTemplate && pTemplate->IsBatched() && pGenerator->m_pBatchNode)
            pGenerator->m_pBatchNode->BatchUpdateRipple(m_fWindRipple);
    }
    if (uiCount != 0)
        m_vecWindAnchor = vecSum / static_cast<float>(uiCount);
    for (int i = 0; i < c_nWindLevels; ++i)
    {
        if (Component(m_vecWindLevelLengths, i) == 0.0f)
            Component(m_vecWindLevelLengths, i) = 1.0f;
    }
    Verdelune::CWindStateMgr& cWind = m_cWindStateMgr;
    if (Verdelune::IsLegacyWindMode(cWind.m_eMode))
    {
        cWind.m_sConfigLegacy.m_vFrondStyleBranchAnchor =
            glm::vec3(m_vecWindAnchor.x, m_vecWindAnchor.y, m_vecWindAnchor.z);
        cWind.m_sConfigLegacy.m_fMaxBranchLength = m_vecWindLevelLengths.x;
        cWind.ActivateConfig();
    }
    else if (cWind.m_eMode == Verdelune::SDK)
    {
        const ZizBox3& cBox = m_sStats.m_cExtents;
        cWind.m_sConfigSdk.m_vTreeMin = glm::vec3(cBox.m_vecMin.x, cBox.m_vecMin.y, cBox.m_vecMin.z);
        cWind.m_sConfigSdk.m_vTreeMax = glm::vec3(cBox.m_vecMax.x, cBox.m_vecMax.y, cBox.m_vecMax.z);
        cWind.ActivateConfig();
    }
    else if (cWind.m_eMode == Verdelune::VFX)
    {
        for (int i = 0; i < c_nWindLevels; ++i)
            cWind.m_sConfigVfx.m_afMaxBranchLength[i] = Component(m_vecWindLevelLengths, i);
        cWind.ActivateConfig();
    }
    m_bWindAnchorDirty = false;
}

void CTreeModel::SetAutomaticWindWeights(int nStyle, ZizVec4* pLengths)
{
    for (int nLevel = 1; nLevel <= c_nWindLevels; ++nLevel)
    {
        std::set<CGenerator*> setGenerators;
        const float fChain = MeasureWindLevel(m_vActiveGenerators, nLevel, setGenerators);
        if (pLengths)
            Component(*pLengths, nLevel - 1) = fChain;
        if (fChain <= 0.0f)
            continue;
        const float fScale = 1.0f / (0.05f * fChain);
        for (CGenerator* pGenerator : setGenerators)
            ApplyWindWeight(pGenerator, fScale, nStyle);
    }
}

void CTreeModel::ComputeWindLengths(ZizVec4* pLengths)
{
    for (int nLevel = 1; nLevel <= c_nWindLevels; ++nLevel)
    {
        std::set<CGenerator*> setUnused;
        const float fChain = MeasureWindLevel(m_vActiveGenerators, nLevel, setUnused);
        if (pLengths)
            Component(*pLengths, nLevel - 1) = fChain;
    }
}

void CTreeModel::ResetWindWeights()
{
    if (m_pStartNode)
    {
        for (CGenerator* pGenerator : m_vGenerators)
        {
            if (CNode* pTemplate = pGenerator->GetTemplateNode())
                pTemplate->ResetWindWeightsForGenerator(pGenerator->GetDerivedProperties());
            pGenerator->m_cReporter.Clear();
            pGenerator->m_bBuffersChanged = true;
            for (CNode* pNode : pGenerator->GetNodes())
            {
                if (pNode)
                    pNode->MarkFrameAsDirty();
            }
        }
        m_pStartNode->ResetWindWeightOffsetsForNode();
    }
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}

float CTreeModel::GetWindStrength(bool& bAnimated) const
{
    bAnimated = m_sTimelineData.m_bWind;
    if (!bAnimated)
        return m_cWindStateMgr.m_fFinalStrength;
    const int nEnd = m_sTimelineData.m_uiEndFrame;
    const float t = nEnd != 0 ? static_cast<float>(m_sTimelineData.m_uiCurrentFrame) / static_cast<float>(nEnd) : 0.0f;
    const CSplineProperty* pCurve = m_sTimelineData.m_pWindCurve;
    ZizBezierSpline* pProfile = pCurve ? pCurve->GetProfileSpline() : nullptr;
    if (!pProfile)
        return 0.0f;
    float fValue = pProfile->Evaluate(t);
    if (pCurve->m_bClampProfile)
        fValue = std::clamp(fValue, 0.0f, 1.0f);
    return fValue;
}

bool CTreeModel::IsWindEnabled() const
{
    if (m_bWindSuppressed || !m_pFan || (m_pFan->m_pEnabled && !m_pFan->m_pEnabled->GetAsBool()))
        return false;
    return !m_sTimelineData.m_bWind;
}

void CTreeModel::Embarquerate()
{
    if (m_pStartNode)
        m_pStartNode->Embarquerate();
    m_bClearDisplayListsPending = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RecoverWindFromV8()
{
    for (CGenerator* pGenerator : m_vGenerators)
        if (CNode* pTemplate = pGenerator->GetTemplateNode())
            pTemplate->RecoverWindDataFromV8(pGenerator);
    if (m_pFan != nullptr)
        m_pFan->RecoverWindFromV8();
}
