// The light's reactions: property changes, buttons, visibility in the pane, the values other
// subsystems read, and its additions to the model file.
#include "scene/ZizLight.h"

#include "ziz/properties/ZizProperty.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <QString>

#include <cfloat>

namespace
{

const char* const c_apszShadowQuality[6] = {"Disabled",     "Low quality",       "Medium quality",
                                            "High quality", "Very high quality", "Ultra quality"};
constexpr int c_anShadowQualities[6] = {32, 1024, 2048, 4096, 8192, 16384};

ZizSysApp* Host()
{
    return ZizSysApp::m_pZizSysApp;
}

CTreeModel* ActiveModel()
{
    return Host() ? Host()->GetActiveTreeModel(true) : nullptr;
}

// The name under which the copy buffer holds light settings.
const std::string c_strLightBufferName = "Light object";

void UnpackColor(unsigned int uiColor, float* pOut)
{
    for (int i = 0; i < 4; ++i)
        pOut[i] = float((uiColor >> (8 * i)) & 0xFFu) / 255.0f;
}

} // namespace

float ZizLight::Real(ZizProperty* pProperty) const
{
    return pProperty ? float(pProperty->GetAsDouble()) : 0.0f;
}

void ZizLight::Select(bool bOn)
{
    if (bOn && Host())
        Host()->ForceGeneratorEditing();
    ZizDisplayObject::Select(bOn);
}

float ZizLight::GetLightScale() const
{
    return m_pDirectionalIntensity ? Real(m_pDirectionalIntensity) : 1.0f;
}

int ZizLight::GetTonemap() const
{
    const int nValue = m_pTonemapper->GetAsInt();
    return nValue < 0 ? 0 : (nValue > 6 ? 6 : nValue);
}

std::string ZizLight::GetTonemapDefine() const
{
    return c_apszTonemapDefines[GetTonemap()];
}

int ZizLight::GetShadowResolution() const
{
    const int nQuality = m_pShadowQuality->GetAsInt();
    return nQuality >= 0 && nQuality <= 5 ? c_anShadowQualities[nQuality] : 32;
}

std::string ZizLight::ShadowQualityName(int n)
{
    return c_apszShadowQuality[n];
}

void ZizLight::SetShadowQuality(int nQuality)
{
    if (nQuality == m_pShadowQuality->GetAsInt())
        return;
    m_pShadowQuality->SetAsInt(nQuality < 0 ? 0 : (nQuality > 5 ? 5 : nQuality));
    m_pShadowQuality->ValueChanged();
}

int ZizLight::GetAoQuality() const
{
    return m_pAoQuality->GetAsInt();
}

ZizVec4 ZizLight::GetAoValues() const
{
    const float fContrast = Real(m_pAoContrast);
    return ZizVec4(Real(m_pAoBrightness), fContrast < 0.0f ? fContrast + 1.0f : 4.0f * fContrast + 1.0f, Real(m_pAoMin),
                   Real(m_pAoMax));
}

ZizVec4 ZizLight::GetGroundEffectValues() const
{
    float fBase = FLT_MAX;
    float fHalf = -0.5f * FLT_MAX;
    if (const CTreeModel* pModel = ActiveModel())
    {
        const ZizBox3 cBox = pModel->m_cExtents;
        fBase = cBox.m_vecMin.z;
        fHalf = 0.5f * cBox.m_vecMax.z;
    }
    const float fDistance = Real(m_pGroundDistance);
    const float fBlur = Real(m_pGroundBlur);
    return ZizVec4(Real(m_pGroundValue), fBase, fDistance * fHalf - fBlur * fHalf, 2.0f * fBlur * fHalf);
}

bool ZizLight::GetFlipBacksideNormals() const
{
    return m_pFlipBackside->GetAsBool();
}

bool ZizLight::IsPropertyButton(ZizProperty* p) const
{
    return p == m_pCopy || p == m_pPaste || p == m_pAoRender || p == m_pAoClear || p == m_pWindowBackground ||
           p == m_pPresetButton || p == m_pSetLeavesGlobal || p == m_pSetFrondsGlobal ||
           ZizTransform::IsPropertyButton(p);
}

bool ZizLight::IsPropertyVisible(ZizProperty* p) const
{
    if (p == m_pIconSegments)
        return false;
    if (p == m_pPaste)
        p->SetGuiEditable(m_strGroupBufferName == c_strLightBufferName && !m_vGroupBuffer.empty());
    const ZizProperty* const apHidden[] = {m_pType,
                                           m_pIconShowInfluence,
                                           m_pIconScale,
                                           m_pAttenuationLinear,
                                           m_pAttenuationQuadratic,
                                           m_pSpotAngle,
                                           m_pSpotFocus,
                                           m_pAttenuationConstant,
                                           m_pColorSpecular,
                                           m_pColorAmbient,
                                           m_pCopy,
                                           m_pPaste,
                                           m_pShadowBias};
    bool bVisible = p->GetName().find("Transform:") == std::string::npos;
    for (const ZizProperty* pHidden : apHidden)
        bVisible = bVisible && p != pHidden;
    if (p == m_pWorldProjectors)
        p->SetGuiEditable(ActiveModel() && ActiveModel()->NumProjectors() > 0);
    return bVisible;
}

std::string ZizLight::GetPropertyDescription(const ZizProperty* p) const
{
    const std::pair<const ZizProperty*, const char*> aTexts[] = {
        {m_pType, "Type of light: point, directional, or spot"},
        {m_pIconShowInfluence, "Show the extents of the influence of this light when attenuated"},
        {m_pColorAmbient, "Ambient color of the light; unaffected by light direction"},
        {m_pDirectionalColor, "Diffuse color of the light; affected by light direction"},
        {m_pColorSpecular, "Specular color of the light; shiny component"},
        {m_pAttenuationLinear, "Attenuation (dimming) due to distance; dims linearly"},
        {m_pAttenuationQuadratic, "Attenuation (dimming) due to distance squared; dims exponentially"},
        {m_pSpotAngle, "Angle of the spot light, higher yields wider lighting"},
        {m_pSpotFocus, "Softens the edges of the spotlight; higher is softer"},
        {m_pAttenuationConstant, "Overall dimming effect; to higher the number, the dimmer the light becomes"}};
    for (const auto& [pProperty, pszText] : aTexts)
        if (p == pProperty)
            return pszText;
    return ZizDisplayObject::GetPropertyDescription(p);
}

std::string ZizLight::GetPropertyFilenameFilter(ZizProperty* p) const
{
    if (p != m_pAmbientHdri)
        return {};
    return "Images (*.bmp *.exr *.gif *.hdr *.jpg *.jpeg *.png *.tga *.tif *.tiff);;Bitmap (*.bmp);;Direct Draw "
           "Surface (*.dds);;OpenEXR (*.exr);;Compuserve GIF (*.gif);;Radiance RGBE (*.hdr);;JPEG (*.jpg "
           "*.jpeg);;PNG (*.png);;Targa (*.tga);;TIFF (*.tif *.tiff);;All (*.*);;";
}

void ZizLight::ButtonPressed(ZizProperty* p)
{
    ZizSysApp* pHost = Host();
    if (p == m_pAoRender && pHost)
        pHost->ComputeAmbientOcclusion();
    else if (p == m_pAoClear && pHost)
        pHost->ClearAmbientOcclusion();
    else if (p == m_pWindowBackground)
    {
        if (ZizDisplaySystem* pDisplay = pHost ? pHost->GetActiveDisplaySystem() : nullptr)
            pDisplay->UpdateBackground(m_pAmbientHdri->GetAsString());
    }
    else if (p == m_pSetLeavesGlobal || p == m_pSetFrondsGlobal)
    {
        if (CTreeModel* pModel = ActiveModel())
            pModel->SetGeneratorsToGlobalLighting(p == m_pSetLeavesGlobal, p == m_pSetFrondsGlobal);
    }
    else if (p == m_pCopy)
        Copy();
    else if (p == m_pPaste)
        Paste();
    else if (p == m_pPresetButton)
        ShowPresetMenu();
    else
        ZizTransform::ButtonPressed(p);
}

void ZizLight::KeepAoRangeOrdered()
{
    if (!(Real(m_pAoMin) > Real(m_pAoMax)))
        return;
    if (m_pAoMax->HasChanged())
        m_pAoMin->SetAsDouble(Real(m_pAoMax));
    else
        m_pAoMax->SetAsDouble(Real(m_pAoMin));
    if (Host())
        Host()->RedrawPropertyBars(false, false);
}

void ZizLight::FollowNewHdri()
{
    LoadHDRI();
    if (m_bApplyingSettings || m_pAmbientHdri->GetAsString().empty() || m_pAmbientType->GetAsInt() != 0)
        return;
    m_pAmbientType->SetAsInt(1);
    m_pAmbientTint->SetAsDouble(0.0);
    m_pAmbientIntensity->SetAsDouble(1.0);
    if (Host())
        Host()->RedrawPropertyBars(false, false);
}

void ZizLight::UpdateEditability()
{
    const int nType = m_pType->GetAsInt();
    m_pAttenuationConstant->SetGuiEditable(nType != 1);
    m_pAttenuationLinear->SetGuiEditable(nType != 1);
    m_pAttenuationQuadratic->SetGuiEditable(nType != 1);
    m_pSpotAngle->SetGuiEditable(nType == 2);
    m_pSpotFocus->SetGuiEditable(nType == 2);
    const bool bHdri = m_pAmbientType->GetAsInt() >= 1;
    m_pAmbientSpecular->SetGuiEditable(bHdri);
    m_pAmbientSubsurface->SetGuiEditable(bHdri);
    m_pAmbientHdri->SetGuiEditable(bHdri);
    m_pAmbientSky->SetGuiEditable(!bHdri);
    m_pAmbientHorizon->SetGuiEditable(!bHdri);
    m_pAmbientGround->SetGuiEditable(!bHdri);
}

void ZizLight::Calculate()
{
    ZizDisplayObject::Calculate();
    ZizSysApp* pHost = Host();
    UnpackColor(m_pColorAmbient->GetAsColor(), m_afAmbientColor);
    UnpackColor(m_pDirectionalColor->GetAsColor(), m_afDiffuseColor);
    UnpackColor(m_pColorSpecular->GetAsColor(), m_afSpecularColor);
    KeepAoRangeOrdered();
    const bool bAoChanged = m_pAoBrightness->HasChanged() || m_pAoContrast->HasChanged() || m_pAoMin->HasChanged() ||
                            m_pAoMax->HasChanged() || m_pFlipBackside->HasChanged();
    if (bAoChanged && pHost)
        pHost->RedrawActiveDisplaySystem();
    if (m_pShadowQuality->HasChanged() && pHost && pHost->GetActiveDisplaySystem())
        pHost->GetActiveDisplaySystem()->ShadowQualityChanged(m_pShadowQuality->GetAsInt());
    if (m_pAmbientHdri->HasChanged())
        FollowNewHdri();
    UpdateEditability();
    if (m_pTonemapper->HasChanged() && ActiveModel())
        ActiveModel()->m_bReloadShaders = true;
    if (pHost && !pHost->IsLoading() && m_pAoQuality->HasChanged())
        pHost->ComputeAmbientOcclusion();
    bool bGlobalChanged = m_pWorldProjectors->HasChanged() || m_pWorldUp->HasChanged();
    for (ZizProperty* pPuff : m_apPuffs)
        bGlobalChanged = bGlobalChanged || pPuff->HasChanged();
    if (bGlobalChanged)
        ComputeGlobalLighting();
    if (m_pVisualizationShow->HasChanged() || m_pVisualizationStyle->HasChanged() ||
        m_pVisualizationScale->HasChanged())
        ChangeGlobalLightingVisualization();
    if (m_nPresetUpgradeSteps > 0)
    {
        HandlePresetChange(0);
        --m_nPresetUpgradeSteps;
    }
    if (pHost)
        pHost->RedrawActiveDisplaySystem();
}

bool ZizLight::Save(ZizXMLInterface* pXml)
{
    if (!pXml || !pXml->IsValid())
        return true;
    pXml->WriteBool("UpdatedTo9", true);
    pXml->WriteString("PresetHDRI", m_strPresetHDRI);
    return true;
}

bool ZizLight::Load(ZizXMLInterface* pXml)
{
    m_strPresetHDRI = pXml->ReadString("PresetHDRI", "");
    const bool bUpdated =
        pXml->HasData("UpdatedTo9") &&
        QString::fromStdString(pXml->ReadString("UpdatedTo9", "")).compare("true", Qt::CaseInsensitive) == 0;
    if (!bUpdated)
        m_nPresetUpgradeSteps = 2;
    return true;
}

void ZizLight::GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*)
{
    vGroups.clear();
    vGroups.push_back({"Environment", "Environment:|Rendering:", "", ""});
    vGroups.push_back({"Global", "Global:", "", ""});
    vGroups.push_back({"AO", "Ambient Occlusion:", "", ""});
    vGroups.push_back({"Shadows", "Shadows:", "", ""});
}

void ZizLight::Copy()
{
    m_strGroupBufferName = c_strLightBufferName;
    m_vGroupBuffer.clear();
    std::vector<ZizProperty*> vProperties;
    GetProperties(vProperties, false);
    for (ZizProperty* pProperty : vProperties)
        CopyPropertyToBuffer(pProperty, m_vGroupBuffer);
    if (Host())
        Host()->RedrawPropertyBars(true, false);
}

void ZizLight::Paste()
{
    if (Host())
        Host()->AddToUndoBuffer(this, "light object paste", false);
    m_bApplyingSettings = true;
    std::vector<ZizProperty*> vProperties;
    GetProperties(vProperties, false);
    for (SBufferEntry& sEntry : m_vGroupBuffer)
        PasteBufferIntoProperty(sEntry, vProperties);
    // The read runs the pending calculation while the paste flag still holds.
    m_pDirectionalIntensity->GetAsDouble();
    m_bApplyingSettings = false;
    if (Host())
        Host()->RedrawPropertyBars(true, false);
}
