#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/gl/ZizTextureText.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <string>
#include <vector>

// The model's lighting environment: the directional (sun) colour and intensity, the ambient
// light (three colours or an HDRI image), the tone mapper, ambient occlusion, shadow quality and
// the global-lighting weights. The model creates it and keeps it for its whole life.
class ZizLight : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    // One named lighting environment of the presets file.
    struct SPreset
    {
        std::string m_strName = "Unknown";
        ZizVec3 m_vecDirectionalColor{1.0f, 1.0f, 1.0f};
        float m_fDirectionalIntensity = 1.0f;
        float m_fDirectionalAzimuth = 0.0f;
        float m_fDirectionalAltitude = 0.5f;
        ZizVec3 m_vecSkyColor{1.0f, 1.0f, 1.0f};
        ZizVec3 m_vecHorizonColor{1.0f, 1.0f, 1.0f};
        ZizVec3 m_vecGroundColor{1.0f, 1.0f, 1.0f};
        float m_fAmbient = 0.25f;
        std::string m_strHdri;
        float m_fTint = 0.25f;
        float m_fSpecular = 1.0f;
        float m_fSubsurface = 1.0f;
    };

    ZizLight();
    ~ZizLight() override;

    ZIZ_GUID GetClassID() const override { return ClassId(); }
    // The wind object reports the same identifier; files and undo records tell the two apart by
    // their element names.
    static ZIZ_GUID ClassId()
    {
        ZIZ_GUID cId;
        cId.m_auiWords[0] = 0xB8C41D0Au;
        cId.m_auiWords[1] = 0x43974921u;
        cId.m_auiWords[2] = 0x46199DBFu;
        cId.m_auiWords[3] = 0xB024E22Eu;
        return cId;
    }
    std::string GetType() const override { return "Light"; }
    void Select(bool bOn) override;

    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    std::string GetPropertyDescription(const ZizProperty* pProperty) const override;
    std::string GetPropertyFilenameFilter(ZizProperty* pProperty) const override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pSelection) override;

    // All light settings into the shared copy buffer, and back out of it.
    void Copy();
    void Paste();

    // Values other subsystems read.
    virtual float GetLightScale() const;
    int GetTonemap() const;
    std::string GetTonemapDefine() const;
    int GetShadowResolution() const;
    static std::string ShadowQualityName(int n);
    static int NumShadowQualities() { return 6; }
    void SetShadowQuality(int nQuality);
    int GetAoQuality() const;
    // (brightness, contrast factor, minimum, maximum) of ambient occlusion.
    ZizVec4 GetAoValues() const;
    // (value, ground height, start, width) of the ground effect, from the active model's box.
    ZizVec4 GetGroundEffectValues() const;
    bool GetFlipBacksideNormals() const;
    // Hands the "Global:" weights to the active model, which recomputes what uses them. Requests
    // are counted, so that whoever changes what they depend on can be checked to ask.
    virtual void ComputeGlobalLighting();
    void ChangeGlobalLightingVisualization();
    unsigned int m_uiGlobalLightingRequests = 0;

    // Drawing (ZizLightDraw.cpp): the corner gizmo and the fixed-function light for the scene.
    void InitOpenGL() override;
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int uiDetail, bool bSkip, const ZizCameraDescription* pCamera, bool bSecondPass) override;
    void DrawAsOverlay(const ZizCameraDescription* pCamera);
    void ActivateLighting();

    // Presets (ZizLightPresets.cpp).
    void BuildLightingPresets();
    void HandlePresetChange(int n);
    // The pop-up of the preset button: one entry per preset; a choice is recorded for undo.
    void ShowPresetMenu();
    void SetPreset(int n) { HandlePresetChange(n); }

    // The prefiltered environment (ZizLightHdri.cpp).
    void LoadHDRI();
    void BindHDRI();
    void DestroyOpenGL() override;

    // Reads a property as a number, bringing the light up to date first.
    float Real(ZizProperty* pProperty) const;

    bool AllowHighPerformancePicking() override { return false; }
    bool AddToFront() override { return true; }

    std::vector<SPreset> m_vPresets;
    std::string m_strPresetHDRI;
    unsigned int m_uiHdriTexture = 0;
    ZizTexture m_cFallbackTexture;
    ZizTexture m_cGizmoTexture;
    unsigned int m_uiGizmoBodyList = 0;
    unsigned int m_uiGizmoDiffuseList = 0;
    unsigned int m_uiGizmoAmbientList = 0;
    unsigned int m_uiGizmoSpecularList = 0;
    ZizTextureText m_cText;
    float m_afAmbientColor[4] = {};
    float m_afDiffuseColor[4] = {};
    float m_afSpecularColor[4] = {};
    bool m_bApplyingSettings = false;
    int m_nPresetUpgradeSteps = 0;

    ZizProperty* m_pType = nullptr;
    ZizProperty* m_pIconScale = nullptr;
    ZizProperty* m_pIconShowInfluence = nullptr;
    ZizProperty* m_pIconSegments = nullptr;
    ZizProperty* m_pPresetButton = nullptr;
    ZizProperty* m_pDirectionalColor = nullptr;
    ZizProperty* m_pDirectionalIntensity = nullptr;
    ZizProperty* m_pAmbientType = nullptr;
    ZizProperty* m_pAmbientSky = nullptr;
    ZizProperty* m_pAmbientHorizon = nullptr;
    ZizProperty* m_pColorAmbient = nullptr;
    ZizProperty* m_pAmbientGround = nullptr;
    ZizProperty* m_pAmbientHdri = nullptr;
    ZizProperty* m_pAmbientIntensity = nullptr;
    ZizProperty* m_pAmbientTint = nullptr;
    ZizProperty* m_pAmbientSpecular = nullptr;
    ZizProperty* m_pAmbientSubsurface = nullptr;
    ZizProperty* m_pColorSpecular = nullptr;
    ZizProperty* m_pWindowBackground = nullptr;
    ZizProperty* m_pTonemapper = nullptr;
    ZizProperty* m_pFlipBackside = nullptr;
    ZizProperty* m_pAttenuationConstant = nullptr;
    ZizProperty* m_pAttenuationLinear = nullptr;
    ZizProperty* m_pAttenuationQuadratic = nullptr;
    ZizProperty* m_pSpotAngle = nullptr;
    ZizProperty* m_pSpotFocus = nullptr;
    ZizProperty* m_pAoBrightness = nullptr;
    ZizProperty* m_pAoContrast = nullptr;
    ZizProperty* m_pAoMin = nullptr;
    ZizProperty* m_pAoMax = nullptr;
    ZizProperty* m_pAoQuality = nullptr;
    ZizProperty* m_pGroundValue = nullptr;
    ZizProperty* m_pGroundDistance = nullptr;
    ZizProperty* m_pGroundBlur = nullptr;
    ZizProperty* m_pAoRender = nullptr;
    ZizProperty* m_pAoClear = nullptr;
    ZizProperty* m_pShadowQuality = nullptr;
    ZizProperty* m_pShadowBias = nullptr;
    ZizProperty* m_pShadowGroundWeight = nullptr;
    ZizProperty* m_pCopy = nullptr;
    ZizProperty* m_pPaste = nullptr;
    ZizProperty* m_apPuffs[5] = {};
    ZizProperty* m_pWorldUp = nullptr;
    ZizProperty* m_pWorldProjectors = nullptr;
    ZizProperty* m_pVisualizationShow = nullptr;
    ZizProperty* m_pVisualizationStyle = nullptr;
    ZizProperty* m_pVisualizationScale = nullptr;
    ZizProperty* m_pSetLeavesGlobal = nullptr;
    ZizProperty* m_pSetFrondsGlobal = nullptr;

private:
    void CreateEnvironmentProperties();
    void CreateRenderingAndShadowProperties();
    void CreateCommandAndGlobalProperties();
    void ApplyDefaults();
    void KeepAoRangeOrdered();
    void FollowNewHdri();
    void UpdateEditability();
};

// The tone-map shader define of each "Rendering:Tonemapper" value.
extern const char* const c_apszTonemapDefines[7];
