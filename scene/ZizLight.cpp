// The light's construction: its properties in their fixed order, clamps and defaults.
#include "scene/ZizLight.h"

#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

const char* const c_apszTonemapDefines[7] = {
    "TONEMAP_ACES",     "TONEMAP_ACES_LUMINANCE",     "TONEMAP_UNREAL", "TONEMAP_UNCHARTED",
    "TONEMAP_REINHARD", "TONEMAP_REINHARD_LUMINANCE", "TONEMAP_NONE"};

namespace
{

ZizProperty* Enumeration(ZizLight* pLight, const std::string& strName, const std::vector<std::string>& vNames,
                         const std::vector<int>& vValues = {})
{
    ZizProperty* pProperty = pLight->CreateProperty(strName, ZIZ_INT, true);
    pProperty->SetEnumerationNames(vNames, vValues);
    return pProperty;
}

void SetReal(ZizProperty* pProperty, float fDefault, float fMin, float fMax)
{
    pProperty->SetClamp(fMin, fMax);
    pProperty->SetAsDouble(fDefault);
}

constexpr float c_fNoMax = 1.0e30f;

} // namespace

ZizLight::ZizLight()
{
    SetName("Light");
    CreateEnvironmentProperties();
    CreateRenderingAndShadowProperties();
    BuildLightingPresets();
    CreateCommandAndGlobalProperties();
    AddTransformProperties(false, true, false);
    ApplyDefaults();
}

ZizLight::~ZizLight() = default;

void ZizLight::CreateEnvironmentProperties()
{
    m_pType = Enumeration(this, "Light:Type", {"Point light", "Directional light", "Spot light"});
    m_pIconScale = CreateProperty("Icon:Scale", ZIZ_REAL, true);
    m_pIconShowInfluence = Enumeration(this, "Icon:Show influence", {"Never", "When selected", "Always"});
    m_pIconSegments = CreateProperty("Icon:Attenuation segments", ZIZ_INT, true);
    m_pPresetButton = CreateProperty("Environment:Preset...", ZIZ_BOOL, true);
    m_pDirectionalColor = CreateProperty("Environment:Directional:Color", ZIZ_COLOR, true);
    m_pDirectionalIntensity = CreateProperty("Environment:Directional:Intensity", ZIZ_REAL, true);
    m_pAmbientType = Enumeration(this, "Environment:Ambient:Type", {"3 Color", "HDRI"});
    m_pAmbientSky = CreateProperty("Environment:Ambient:Sky", ZIZ_COLOR, true);
    m_pAmbientHorizon = CreateProperty("Environment:Ambient:Horizon", ZIZ_COLOR, true);
    m_pColorAmbient = CreateProperty("Color:Ambient", ZIZ_COLOR, true);
    m_pAmbientGround = CreateProperty("Environment:Ambient:Ground", ZIZ_COLOR, true);
    m_pAmbientHdri = CreateProperty("Environment:Ambient:HDRI", ZIZ_FILENAME, true);
    m_pAmbientIntensity = CreateProperty("Environment:Ambient:Intensity", ZIZ_REAL, true);
    m_pAmbientTint = CreateProperty("Environment:Ambient:Directional tint", ZIZ_REAL, true);
    m_pAmbientSpecular = CreateProperty("Environment:Ambient:Specular scale", ZIZ_REAL, true);
    m_pAmbientSubsurface = CreateProperty("Environment:Ambient:Subsurface scale", ZIZ_REAL, true);
    m_pColorSpecular = CreateProperty("Color:Specular", ZIZ_COLOR, true);
}

void ZizLight::CreateRenderingAndShadowProperties()
{
    m_pWindowBackground = CreateProperty("Rendering:Window background...", ZIZ_BOOL, true);
    m_pTonemapper =
        Enumeration(this, "Rendering:Tonemapper",
                    {"ACES", "ACES (luminance)", "Unreal", "Uncharted", "Reinhard", "Reinhard (Luminance)", "None"});
    m_pFlipBackside = CreateProperty("Rendering:Flip backside normals", ZIZ_BOOL, true);
    m_pAttenuationConstant = CreateProperty("Attenuation:Constant", ZIZ_REAL, true);
    m_pAttenuationLinear = CreateProperty("Attenuation:Linear", ZIZ_REAL, true);
    m_pAttenuationQuadratic = CreateProperty("Attenuation:Quadratic", ZIZ_REAL, true);
    m_pSpotAngle = CreateProperty("Spotlight:Angle", ZIZ_REAL, true);
    m_pSpotFocus = CreateProperty("Spotlight:Focus", ZIZ_REAL, true);
    m_pAoBrightness = CreateProperty("Ambient Occlusion:Brightness", ZIZ_REAL, true);
    m_pAoContrast = CreateProperty("Ambient Occlusion:Contrast", ZIZ_REAL, true);
    m_pAoMin = CreateProperty("Ambient Occlusion:Min", ZIZ_REAL, true);
    m_pAoMax = CreateProperty("Ambient Occlusion:Max", ZIZ_REAL, true);
    m_pAoQuality = Enumeration(this, "Ambient Occlusion:Quality", {"Low", "Medium", "High", "Ultra"}, {1, 2, 3, 4});
    m_pGroundValue = CreateProperty("Ambient Occlusion:Ground Effect:Value", ZIZ_REAL, true);
    m_pGroundDistance = CreateProperty("Ambient Occlusion:Ground Effect:Distance", ZIZ_REAL, true);
    m_pGroundBlur = CreateProperty("Ambient Occlusion:Ground Effect:Blur", ZIZ_REAL, true);
    m_pAoRender = CreateProperty("Ambient Occlusion:Computation:Render", ZIZ_BOOL, true);
    m_pAoClear = CreateProperty("Ambient Occlusion:Computation:Clear", ZIZ_BOOL, true);
    m_pShadowQuality = Enumeration(this, "Shadows:Quality",
                                   {ShadowQualityName(0), ShadowQualityName(1), ShadowQualityName(2),
                                    ShadowQualityName(3), ShadowQualityName(4), ShadowQualityName(5)});
    m_pShadowBias = CreateProperty("Shadows:Bias", ZIZ_REAL, true);
    m_pShadowGroundWeight = CreateProperty("Shadows:Ground weight", ZIZ_REAL, true);
}

void ZizLight::CreateCommandAndGlobalProperties()
{
    m_pCopy = CreateProperty("Commands:Copy", ZIZ_BOOL, true);
    m_pPaste = CreateProperty("Commands:Paste", ZIZ_BOOL, true);
    const char* const apszPuffs[5] = {"Tiny", "Small", "Medium", "Large", "Huge"};
    for (int i = 0; i < 5; ++i)
        m_apPuffs[i] = CreateProperty(std::string("Global:Puffs:") + apszPuffs[i], ZIZ_REAL, true);
    m_pWorldUp = CreateProperty("Global:World:Up", ZIZ_REAL, true);
    m_pWorldProjectors = CreateProperty("Global:World:Projectors", ZIZ_REAL, true);
    m_pVisualizationShow =
        Enumeration(this, "Global:Visualization:Show", {"Never", "When Light is selected", "Always"});
    m_pVisualizationStyle = Enumeration(this, "Global:Visualization:Style", {"Some normals", "All normals"});
    m_pVisualizationScale = CreateProperty("Global:Visualization:Scale", ZIZ_REAL, true);
    m_pSetLeavesGlobal = CreateProperty("Global:Commands:Set all leaves to global", ZIZ_BOOL, true);
    m_pSetFrondsGlobal = CreateProperty("Global:Commands:Set all fronds to global", ZIZ_BOOL, true);
}

void ZizLight::ApplyDefaults()
{
    m_pType->SetAsInt(1);
    SetReal(m_pIconScale, 1.0f, 0.0f, c_fNoMax);
    m_pIconShowInfluence->SetAsInt(1);
    m_pIconSegments->SetClamp(3, 1073741823);
    m_pIconSegments->SetAsInt(5);
    m_pDirectionalColor->SetAsColor(0xFFFFFFFFu);
    SetReal(m_pDirectionalIntensity, 2.0f, 0.0f, c_fNoMax);
    m_pAmbientSky->SetAsColor(0xFF5391D3u);
    m_pAmbientHorizon->SetAsColor(0xFFB2E3FFu);
    m_pColorAmbient->SetAsColor(0xFFCECECEu);
    m_pAmbientGround->SetAsColor(0xFF8A8570u);
    SetReal(m_pAmbientIntensity, 0.4f, 0.0f, c_fNoMax);
    SetReal(m_pAmbientTint, 0.25f, 0.0f, 1.0f);
    SetReal(m_pAmbientSpecular, 0.5f, 0.0f, c_fNoMax);
    SetReal(m_pAmbientSubsurface, 0.25f, 0.0f, c_fNoMax);
    m_pColorSpecular->SetAsColor(0xFFFFFFFFu);
    m_pTonemapper->SetAsInt(1);
    m_pFlipBackside->SetAsBool(true);
    SetReal(m_pAttenuationConstant, 1.0f, 1.0f, c_fNoMax);
    SetReal(m_pAttenuationLinear, 0.0f, 0.0f, c_fNoMax);
    SetReal(m_pAttenuationQuadratic, 0.0f, 0.0f, c_fNoMax);
    SetReal(m_pSpotAngle, 45.0f, 0.0f, 90.0f);
    SetReal(m_pSpotFocus, 0.25f, 0.0f, 1.0f);
    SetReal(m_pAoBrightness, 0.0f, -1.0f, 1.0f);
    SetReal(m_pAoContrast, 0.0f, -1.0f, 1.0f);
    SetReal(m_pAoMin, 0.25f, 0.0f, 1.0f);
    SetReal(m_pAoMax, 1.0f, 0.0f, 1.0f);
    m_pAoQuality->SetAsInt(2);
    SetReal(m_pGroundValue, 0.85f, 0.0f, 1.0f);
    SetReal(m_pGroundDistance, 0.15f, 0.0f, 1.0f);
    SetReal(m_pGroundBlur, 0.1f, 0.0f, 1.0f);
    m_pShadowQuality->SetAsInt(2);
    SetReal(m_pShadowBias, 0.5f, 0.0f, 1.0f);
    SetReal(m_pShadowGroundWeight, 0.3f, 0.0f, 1.0f);
    for (ZizProperty* pPuff : m_apPuffs)
        pPuff->SetClamp(0.0f, 1.0f);
    m_pWorldUp->SetClamp(-1.0f, 1.0f);
    m_pWorldProjectors->SetClamp(0.0f, 1.0f);
    SetReal(m_pVisualizationScale, 1.0f, 0.0f, c_fNoMax);

    ZizMatrix4 matRotation;
    matRotation.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), 45.0f);
    SetRotation(matRotation.ConvertToAxisAngle());
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
}
