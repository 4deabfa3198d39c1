// The light presets: named lighting environments read once from the application data, and
// applied to the light's properties on request.
#include "scene/ZizLight.h"

#include "ziz/properties/ZizProperty.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QMenu>
#include <QString>

namespace
{

ZizVec3 ReadColor(const ZizXMLInterface& cXml, const char* pszName)
{
    const QColor cColor = QColor::fromString(QString::fromStdString(cXml.ReadStringAttribute(pszName, "#ffffff")));
    return ZizVec3(float(cColor.redF()), float(cColor.greenF()), float(cColor.blueF()));
}

ZizLight::SPreset ReadPreset(const ZizXMLInterface& cXml)
{
    ZizLight::SPreset sPreset;
    sPreset.m_strName = cXml.ReadStringAttribute("Name", sPreset.m_strName);
    sPreset.m_vecDirectionalColor = ReadColor(cXml, "DirectionalColor");
    sPreset.m_fDirectionalIntensity = cXml.ReadFloatAttribute("DirectionalIntensity", sPreset.m_fDirectionalIntensity);
    sPreset.m_fDirectionalAzimuth = cXml.ReadFloatAttribute("DirectionalAzimuth", sPreset.m_fDirectionalAzimuth);
    sPreset.m_fDirectionalAltitude = cXml.ReadFloatAttribute("DirectionalAltitude", sPreset.m_fDirectionalAltitude);
    sPreset.m_vecSkyColor = ReadColor(cXml, "AmbientSky");
    sPreset.m_vecHorizonColor = ReadColor(cXml, "AmbientHorizon");
    sPreset.m_vecGroundColor = ReadColor(cXml, "AmbientGround");
    sPreset.m_fAmbient = cXml.ReadFloatAttribute("AmbientIntensity", sPreset.m_fAmbient);
    sPreset.m_strHdri = cXml.ReadStringAttribute("AmbientHDRI", "");
    sPreset.m_fTint = cXml.ReadFloatAttribute("AmbientDirectionalTint", sPreset.m_fTint);
    sPreset.m_fSpecular = cXml.ReadFloatAttribute("AmbientSpecularScale", sPreset.m_fSpecular);
    sPreset.m_fSubsurface = cXml.ReadFloatAttribute("AmbientSubsurfaceScale", sPreset.m_fSubsurface);
    return sPreset;
}

} // namespace

void ZizLight::BuildLightingPresets()
{
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromFile(strExe + "/../app_data/light_presets/light_presets.xml") || !cXml.MoveToRootNode() ||
        !cXml.MoveToFirstChildNode())
        return;
    do
    {
        if (QString::fromStdString(cXml.GetNodeName()).compare("Preset", Qt::CaseInsensitive) == 0)
            m_vPresets.push_back(ReadPreset(cXml));
    } while (cXml.MoveToNextSibling());
}

void ZizLight::HandlePresetChange(int n)
{
    if (n < 0 || n >= int(m_vPresets.size()))
        return;
    const SPreset& sPreset = m_vPresets[size_t(n)];
    m_bApplyingSettings = true;
    const ZizVec3& c = sPreset.m_vecDirectionalColor;
    m_pDirectionalColor->SetAsColor(c.x, c.y, c.z, 1.0f);
    m_pDirectionalIntensity->SetAsDouble(sPreset.m_fDirectionalIntensity);
    m_pAmbientSky->SetAsColor(sPreset.m_vecSkyColor.x, sPreset.m_vecSkyColor.y, sPreset.m_vecSkyColor.z, 1.0f);
    m_pAmbientHorizon->SetAsColor(sPreset.m_vecHorizonColor.x, sPreset.m_vecHorizonColor.y, sPreset.m_vecHorizonColor.z,
                                  1.0f);
    m_pAmbientGround->SetAsColor(sPreset.m_vecGroundColor.x, sPreset.m_vecGroundColor.y, sPreset.m_vecGroundColor.z,
                                 1.0f);
    m_pAmbientIntensity->SetAsDouble(sPreset.m_fAmbient);
    m_pAmbientTint->SetAsDouble(sPreset.m_fTint);
    m_pAmbientSpecular->SetAsDouble(sPreset.m_fSpecular);
    m_pAmbientSubsurface->SetAsDouble(sPreset.m_fSubsurface);
    m_pAmbientType->SetAsInt(sPreset.m_strHdri.empty() ? 0 : 1);
    m_pAmbientHdri->SetAsString(std::string());
    m_strPresetHDRI = sPreset.m_strHdri;
    m_pDirectionalColor->GetAsColor();
    m_bApplyingSettings = false;
    if (ZizSysApp* pHost = ZizSysApp::m_pZizSysApp)
        if (ZizDisplaySystem* pDisplay = pHost->GetActiveDisplaySystem())
            pDisplay->ForceAmbientBackgroundRendering();
}

void ZizLight::ShowPresetMenu()
{
    QMenu cMenu;
    for (size_t i = 0; i < m_vPresets.size(); ++i)
        cMenu.addAction(QString::fromStdString(m_vPresets[i].m_strName))->setData(int(i));
    const QAction* pChosen = cMenu.exec(QCursor::pos());
    if (!pChosen)
        return;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "lighting preset", false);
    HandlePresetChange(pChosen->data().toInt());
}
