#include "scene/CFan.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <cfloat>
#include <iterator>

namespace
{

// The gust settings and strength of one wind condition; a calm keeps the gust values it has.
struct SConditions
{
    bool m_bGusting;
    float m_fFrequency;
    float m_fStrength;
    float m_fStrengthVariance;
    float m_fDuration;
    float m_fDurationVariance;
    float m_fRise;
    float m_fFall;
    float m_fWindStrength;
};

constexpr SConditions c_asConditions[] = {
    {true, 1.0f, 0.2f, 0.25f, 0.25f, 0.25f, 1.0f, 0.5f, 0.25f},   // breezy
    {true, 0.35f, 0.4f, 0.15f, 0.0f, 0.25f, 0.75f, 0.5f, 0.15f},  // calm, occasional gusts
    {true, 0.35f, 0.15f, 0.075f, 0.0f, 0.25f, 1.0f, 0.5f, 0.15f}, // calm, occasional breezes
    {false, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.15f},     // calm
    {true, 1.0f, 0.25f, 0.25f, 0.0f, 0.25f, 0.75f, 0.5f, 0.65f},  // stormy
};

// The help page of each value of "Settings:Mode".
const char* const c_aszDocPages[] = {"wind-vfx.html", "wind-games.html", "wind-legacy.html", "wind-lumberyard.html"};

const char* const c_szWizardUnavailable = "The wind wizard is not available yet.";

// Writes a value-and-variance curve, marking it only for a field that changes.
void SetValueAndVariance(CSplineProperty* pCurve, float fValue, float fVariance)
{
    pCurve->SetValue(fValue);
    if (pCurve->m_fVariance != fVariance)
    {
        pCurve->m_fVariance = fVariance;
        pCurve->MarkAsDirty();
    }
}

// The switch set that choosing a legacy style writes.
struct SStyleSwitches
{
    EWindPresets m_eStyle;
    CFan::SLegacySwitches m_sSwitches;
};

constexpr SStyleSwitches c_asStyleSwitches[] = {
    {WIND_PRESET_NO_WIND, {false, 0, false, false, 0, false, 0}},
    {WIND_PRESET_PALM, {true, 3, false, true, 1, true, 1}},
    {WIND_PRESET_FASTEST, {true, 0, false, false, 0, false, 0}},
    {WIND_PRESET_FAST, {true, 0, false, true, 1, false, 0}},
    {WIND_PRESET_BETTER, {true, 1, true, true, 1, false, 0}},
    {WIND_PRESET_BEST, {true, 1, true, true, 1, true, 0}},
};

void RequestPaneRebuild()
{
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(true, false);
}

} // namespace

void CFan::ButtonPressed(ZizProperty* pProperty)
{
    if (m_bPasting)
        return;
    ZizTransform::ButtonPressed(pProperty);
    if (pProperty == m_pCopy)
        Copy();
    else if (pProperty == m_pPaste)
        Paste();
    else if (pProperty == m_pResetToDefaults)
    {
        SetWindDefaults();
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
    }
    else if (pProperty == m_pResetWindWeights)
        m_pTreeModel->ResetWindWeights();
    else if (pProperty == m_pWindWizard)
        DoWindWizard();
    else if (pProperty == m_pSetAnatomicalWeights)
        m_pTreeModel->SetAutomaticWindWeights(0, nullptr);
    else if (pProperty == m_asVfxBranches[1].m_pSelect)
        SelectAtLevel(1);
    else if (pProperty == m_asVfxBranches[2].m_pSelect)
        SelectAtLevel(2);
    else if (pProperty == m_asVfxBranches[3].m_pSelect)
        SelectAtLevel(3);
    else if (pProperty == m_asVfxBranches[4].m_pSelect)
        SelectAtLevel(4);
    else if (pProperty == m_pInternalUse)
        InternalUse();
    else if (pProperty == m_pViewDocs)
    {
        const int nMode = m_pMode->GetAsInt();
        if (nMode >= 0 && nMode < static_cast<int>(std::size(c_aszDocPages)))
            ZizSysApp::m_pZizSysApp->OpenDocsInNativeBrowser(c_aszDocPages[nMode]);
    }
    else
        SetWindParameters(m_pTreeModel->m_cWindStateMgr);
}

void CFan::Copy()
{
    std::vector<ZizProperty*> vProperties;
    GetProperties(vProperties, false);
    m_strGroupBufferName = c_strFanBufferName;
    m_vGroupBuffer.clear();
    for (ZizProperty* pProperty : vProperties)
        CopyPropertyToBuffer(pProperty, m_vGroupBuffer);
    RequestPaneRebuild();
}

void CFan::Paste()
{
    m_bPasting = true;
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "wind object paste", false);
    std::vector<ZizProperty*> vProperties;
    GetProperties(vProperties, false);
    for (SBufferEntry& sEntry : m_vGroupBuffer)
        PasteBufferIntoProperty(sEntry, vProperties);
    // Reading brings the object up to date, so a paste that changed anything is calculated now.
    m_pStrength->PullData();
    m_bPasting = false;
    RequestPaneRebuild();
}

bool CFan::CanPaste() const
{
    return m_strGroupBufferName == c_strFanBufferName && !m_vGroupBuffer.empty();
}

void CFan::ToggleWind()
{
    m_pEnabled->PullData();
    m_pEnabled->SetAsBool(!m_pEnabled->GetAsBool());
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    pHost->RedrawActiveDisplaySystem();
    pHost->RedrawGenerationEditor(false, false);
    pHost->UpdateActiveToolBar();
}

void CFan::SetConditions(EConditions eConditions)
{
    if (eConditions >= CONDITIONS_BREEZY && eConditions <= CONDITIONS_STORMY)
    {
        const SConditions& sConditions = c_asConditions[eConditions];
        m_pGustEnabled->SetAsBool(sConditions.m_bGusting);
        if (sConditions.m_bGusting)
        {
            m_pGustFrequency->SetAsDouble(sConditions.m_fFrequency);
            SetValueAndVariance(m_pGustStrength, sConditions.m_fStrength, sConditions.m_fStrengthVariance);
            SetValueAndVariance(m_pGustDuration, sConditions.m_fDuration, sConditions.m_fDurationVariance);
            m_pGustRise->SetAsDouble(sConditions.m_fRise);
            m_pGustFall->SetAsDouble(sConditions.m_fFall);
        }
        m_pStrength->SetAsDouble(sConditions.m_fWindStrength);
    }
    if (!m_pTreeModel->IsWindEnabled())
        ToggleWind();
}

void CFan::ActivatePreset()
{
    const int nAlgorithm = m_pAlgorithm->GetAsInt();
    const int nStyle = m_pPresetStyle->GetAsInt();
    if (nAlgorithm == 3)
    {
        m_pStrength->SetClamp(0.0f, FLT_MAX);
        return;
    }
    m_pStrength->SetClamp(0.0f, 1.0f);
    if (nAlgorithm > 1)
        return;
    for (const SStyleSwitches& sStyle : c_asStyleSwitches)
        if (sStyle.m_eStyle == nStyle)
            WriteLegacySwitches(sStyle.m_sSwitches);
}

void CFan::DisableRolling()
{
    std::vector<ZizProperty*> vProperties;
    GetProperties(vProperties, false);
    for (ZizProperty* pProperty : vProperties)
        if (pProperty->GetName().find("Rolling:") != std::string::npos)
            pProperty->SetGuiEditable(false);
}

void CFan::SelectAtLevel(int nLevel)
{
    std::vector<CGenerator*> vUsers;
    for (CGenerator* pGenerator : m_pTreeModel->m_vGenerators)
    {
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode == nullptr)
                continue;
            int nNodeLevel = -1;
            pNode->GetBranchWindData(0.0f, 0, 0, nNodeLevel, false);
            if (nNodeLevel == nLevel)
            {
                vUsers.push_back(pGenerator);
                break;
            }
        }
    }
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (vUsers.empty())
    {
        pHost->MessageBoxInformation("No generators currently use this wind level.", 1, ZizMessageBox::Ok);
        return;
    }
    pHost->SelectAll(false, true);
    for (CGenerator* pGenerator : vUsers)
        pGenerator->Select(true);
    pHost->SelectionChanged(false);
}

void CFan::PushFanData()
{
    m_pEnabled->PullData();
    m_bPushedEnabled = m_pEnabled->GetAsBool();
    m_fPushedStrength = static_cast<float>(m_pStrength->GetAsDouble());
    m_vecPushedRotation = GetRotation();
}

void CFan::PopFanData()
{
    m_pEnabled->SetAsBool(m_bPushedEnabled);
    m_pStrength->SetAsDouble(m_fPushedStrength);
    if (m_pTransformProperties != nullptr && m_pTransformProperties->m_pRotationAngle != nullptr)
        SetRotation(m_vecPushedRotation);
    SetWindParameters(m_pTreeModel->m_cWindStateMgr);
}

void CFan::DoWindWizard()
{
    ZizSysApp::m_pZizSysApp->MessageBoxInformation(c_szWizardUnavailable, 1, ZizMessageBox::Ok);
}

void CFan::InternalUse()
{
    ZizSysApp::m_pZizSysApp->MessageBoxInformation(c_szWizardUnavailable, 1, ZizMessageBox::Ok);
}

void CFan::GlobalScale(float fScale)
{
    for (CSplineProperty* pCurve :
         {m_pGlobalDistance, m_asBranches[0].m_pDistance, m_asBranches[1].m_pDistance,
          m_asLeafGroups[0].m_pRippleDistance, m_asLeafGroups[1].m_pRippleDistance, m_pFrondRippleDistance})
        pCurve->SetValue(pCurve->m_fValue * fScale);
    // A density is per length, so it shrinks as the model grows; a zero scale leaves it alone.
    if (fScale != 0.0f)
        m_pRollingNoiseDensity->SetAsDouble(m_pRollingNoiseDensity->GetAsDouble() / fScale);
    m_pRollingNoiseSpeed->SetAsDouble(m_pRollingNoiseSpeed->GetAsDouble() * fScale);
}
