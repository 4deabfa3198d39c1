#pragma once

#include "model/CVerdeluneBaseObject.h"
#include "scene/wind/CWindStateMgr.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <string>
#include <vector>

class CSplineProperty;
class CTreeModel;
class ZizBox3;
class ZizCameraDescription;
class ZizProperty;
class ZizXMLInterface;

// The legacy style values of "Presets:Style"; distinct bits, listed in the combo in its own order.
enum EWindPresets : int
{
    WIND_PRESET_NO_WIND = 1,
    WIND_PRESET_PALM = 8,
    WIND_PRESET_FASTEST = 32,
    WIND_PRESET_FAST = 64,
    WIND_PRESET_BETTER = 128,
    WIND_PRESET_BEST = 256
};

// The switches and styles of the custom legacy style, kept aside while a fixed style forces its own.
struct SCustomWindSettings
{
    struct SLeafGroup
    {
        int m_nRippleStyle = 2;
        bool m_bTumble = true;
        bool m_bTwitch = true;
        bool m_bOcclusion = true;
    };

    bool m_bGlobalMotion = true;
    int m_anBranchStyle[2] = {1, 1};
    bool m_bLeafMotion = true;
    SLeafGroup m_asLeafGroups[2];
    int m_nFrondRippleStyle = 2;
};

// One VFX branch record: element 0 of the array is the shared record, whose flexibility slot holds
// the twist curve and whose independence slot holds the start height.
struct SVfxBranchLevel
{
    CSplineProperty* m_pFrequency = nullptr;
    CSplineProperty* m_pBend = nullptr;
    CSplineProperty* m_pTurbulence = nullptr;
    CSplineProperty* m_pFlexibility = nullptr;
    ZizProperty* m_pIndependence = nullptr;
    ZizProperty* m_pDisable = nullptr;
    ZizProperty* m_pSelect = nullptr;
    ZizProperty* m_pChaos = nullptr;
};

struct SVfxLeafGroup
{
    CSplineProperty* m_pBend = nullptr;
    CSplineProperty* m_pTurbulenceFrequency = nullptr;
    CSplineProperty* m_pTurbulence = nullptr;
    ZizProperty* m_pTurbulenceIndependence = nullptr;
    CSplineProperty* m_pFlutterFrequency = nullptr;
    CSplineProperty* m_pFlutter = nullptr;
    ZizProperty* m_pShimmer = nullptr;
};

struct SVfxFrondGroup
{
    CSplineProperty* m_pBend = nullptr;
    CSplineProperty* m_pTurbulenceFrequency = nullptr;
    CSplineProperty* m_pTurbulence = nullptr;
    ZizProperty* m_pTurbulenceIndependence = nullptr;
    ZizProperty* m_pTurbulenceFlexibility = nullptr;
};

// One SDK record: element 0 is the shared motion, which has no independence.
struct SSdkBranchLevel
{
    ZizProperty* m_pEnabled = nullptr;
    CSplineProperty* m_pBend = nullptr;
    CSplineProperty* m_pOscillation = nullptr;
    CSplineProperty* m_pSpeed = nullptr;
    CSplineProperty* m_pTurbulence = nullptr;
    CSplineProperty* m_pFlexibility = nullptr;
    ZizProperty* m_pIndependence = nullptr;
};

// What the wind object calls its copies in the shared property buffer.
inline const std::string c_strFanBufferName = "Fan object";

// The wind object of a model: every wind setting of all four families (legacy, SDK, VFX,
// Lumberyard) as its own properties, with its rotation as the wind direction. The families always
// coexist; the visibility rule shows those of the current mode.
class CFan : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    struct SBranchLevel
    {
        SBranchLevel();
        ZizProperty* m_pStyle;
        CSplineProperty* m_pDistance;
        CSplineProperty* m_pFrequency;
        CSplineProperty* m_pDirectionAdherence;
        CSplineProperty* m_pTurbulence;
        CSplineProperty* m_pWhip;
        ZizProperty* m_pOscillationStyle;
        ZizProperty* m_pSwayBias;
        ZizProperty* m_pSwayFrequency;
    };

    struct SLeafGroup
    {
        SLeafGroup();
        ZizProperty* m_pRippleStyle;
        CSplineProperty* m_pRippleDistance;
        CSplineProperty* m_pRippleFrequency;
        ZizProperty* m_pTumbleEnabled;
        CSplineProperty* m_pTumbleFlip;
        CSplineProperty* m_pTumbleTwist;
        CSplineProperty* m_pTumbleFrequency;
        CSplineProperty* m_pTumbleDirectionAdherence;
        ZizProperty* m_pTwitchEnabled;
        CSplineProperty* m_pTwitchThrow;
        CSplineProperty* m_pTwitchFrequency;
        ZizProperty* m_pTwitchSharpness;
        ZizProperty* m_pOcclusionEnabled;
        ZizProperty* m_pLeewardDampening;
    };

    // The wind condition presets, in the order of the wizard's conditions combo.
    enum EConditions : int
    {
        CONDITIONS_BREEZY = 0,
        CONDITIONS_CALM_OCCASIONAL_GUSTS = 1,
        CONDITIONS_CALM_OCCASIONAL_BREEZES = 2,
        CONDITIONS_CALM = 3,
        CONDITIONS_STORMY = 4,
        CONDITIONS_UNCHANGED = 5
    };

    // The legacy switches and styles that a fixed legacy style sets.
    struct SLegacySwitches
    {
        bool m_bGlobalMotion;
        int m_nBranch1Style;
        bool m_bFineBranchCurves; // the whip off and a 0.7 turbulence on at branch level 1
        bool m_bLeafMotion;
        int m_nRippleStyle;
        bool m_bTumbleAndTwitch;
        int m_nFrondRippleStyle;
    };

    explicit CFan(CTreeModel* pModel);
    ~CFan() override;

    // The fan icon: meshes and texture made while the view's context is current, freed again.
    void InitOpenGL() override;
    void DestroyOpenGL() override;
    // The icon in its own corner viewport of the view; nothing in a second or shadow pass, or
    // while the host takes a screenshot or renders a beauty image.
    void Draw3D(unsigned int uiDetail, bool bUnused, const ZizCameraDescription* pCamera, bool bSkip) override;
    void Select(bool bSelect) override;
    void ObjectTransformed(bool bFromParent) override;
    // Turns changed settings into the refreshes of the pane, the wind state and the shaders.
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    // Scales the distances and the rolling noise with the whole model.
    virtual void GlobalScale(float fScale);

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Fan"; }
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool ContributesToSceneExtents() override { return false; }
    bool CanDraw3D() const override { return true; }
    bool AllowHighPerformancePicking() override { return false; }
    bool AddToFront() override { return true; }

    void GetFilterGroups(std::vector<SFilterGroup>&, const std::vector<ZizProperty*>*) override {}

    CSplineProperty* MakeSplineProperty(std::string strName, bool bEnable, bool bProfile);
    CSplineProperty* MakeValueVarianceProperty(std::string strName);

    // Factory values of every family; keeps the mode, the styles, the VFX switches and the transform.
    void SetWindDefaults();

    // Filling the wind state: the active family's configuration, then strength and direction
    // changes eased from the current values, then one tick. Nothing while the state is off.
    void SetWindParameters(Verdelune::CWindStateMgr& cMgr);
    // The mode from the settings; a fixed legacy style forces its switches and recomputes the
    // legacy options. The model reloads its shaders when they changed or bForceRefresh is set.
    void SetWindOptions(Verdelune::CWindStateMgr& cMgr, bool bForceRefresh);
    void SetCommonWindConfig(Verdelune::SConfigCommon* pConfig);
    // nSamples evenly spaced points of the profile, times base^fExponent (inverted when asked)
    // times fScale, the base being 1 or the curve's own value.
    void FillCurveParameter(int nSamples, float* pValues, CSplineProperty* pCurve, float fScale, bool bUseOne,
                            float fExponent, bool bInvert);
    // Prepares a state for timeline playback; true when it had been off.
    bool TimelineSetup(Verdelune::CWindStateMgr& cMgr);
    Verdelune::EWindMode ModeFromSettings();
    void CacheCustomSettings();
    void RestoreCustomSettings();

    void GetLumberyardWindValues(float& fDetailFrequency, float& fBranchAmplitude, float& fEdgesAmplitude,
                                 float& fBending) const;
    float GetCurrentWindStrength();
    void GetWindStats(float& fHeight, float& fLevelLength);
    float GetGustFrequency() const;
    float GetMaxGust() const;
    float GetGustVariance() const;
    void SetGustFrequency(float f);
    void SetMaxGust(float f);
    void SetGustVariance(float f);
    bool IsGustingEnabled();
    void DisableGusting();
    void ToggleGusting();
    // The object's local x axis in the world, zero for a degenerate transform.
    ZizVec3 GetDirection();

    void DrawAsOverlay(const ZizCameraDescription* pCamera);
    // The corners of a 2D box, inside a primitive the caller has begun.
    void DrawBox(float fLeft, float fRight, float fBottom, float fTop);
    void UpdateWindProperties();

    // Every wind property into the shared buffer, and the buffer back, as one undo step.
    void Copy();
    void Paste();
    bool CanPaste() const;
    void ToggleWind();
    // Writes the gust settings and strength of a preset (nothing for CONDITIONS_UNCHANGED), then
    // switches the wind on when it is off.
    void SetConditions(EConditions eConditions);
    // The strength range of the algorithm and, for the two legacy algorithms, the switch set of
    // the legacy style.
    void ActivatePreset();
    // Shows the rolling-wind settings read-only, for hardware that cannot run rolling wind.
    void DisableRolling();
    // The shader block naming the wind mode: one "#define VQ_WIND_SHADER_MODE_<name> 1|0" line
    // per mode, 1 for the current one, and a blank line.
    std::string GetAlgorithmDefine();
    // Selects the generators whose nodes sit at the given branch wind level.
    void SelectAtLevel(int nLevel);
    void PushFanData();
    void PopFanData();
    // The wind wizard and its preset writer; not available yet, which they say.
    void DoWindWizard();
    void InternalUse();

    // Pushes the loaded settings to the model's wind state.
    bool Load(ZizXMLInterface* pXml) override;
    // Files of the earlier generation chose an algorithm; its mode is set from it.
    void RecoverWindFromV8();
    void RecoverSingleProperty(ZizProperty* pTarget, ZizProperty* pSource, float fScale);
    void RecoverVariance(CSplineProperty* pTarget, ZizProperty* pMin, ZizProperty* pMax);
    void RecoverMaxProperty(CSplineProperty* pTarget, ZizProperty* pSource);
    void RecoverProperty(CSplineProperty* pTarget, ZizProperty* pStart, ZizProperty* pEnd);

    // A new n x n noise texture replacing the current one; nothing unless 5 <= n <= 4096.
    void GenerateNoiseKernel(int n);
    // The noise texture, made at 256 x 256 on first use.
    unsigned int GetNoiseKernel();
    // The kernel's bytes: rand() % 255 of the C library's sequence seeded with 444, row by row.
    static std::vector<unsigned char> NoiseKernelBytes(int n);

    unsigned int m_uiFanList = 0;
    unsigned int m_uiBladesList = 0;
    ZizTexture m_cFanTexture;
    CTreeModel* m_pTreeModel = nullptr;
    float m_fBladeAngle = 0.0f;
    float m_fLastDrawTime = 0.0f;
    bool m_bFirstDraw = true;

    ZizProperty* m_pCopy = nullptr;
    ZizProperty* m_pPaste = nullptr;
    ZizProperty* m_pResetToDefaults = nullptr;
    ZizProperty* m_pResetWindWeights = nullptr;
    ZizProperty* m_pEnabled = nullptr;
    ZizProperty* m_pStrength = nullptr;
    ZizProperty* m_pStrengthResponseTime = nullptr;
    ZizProperty* m_pDirectionResponseTime = nullptr;
    ZizProperty* m_pAnchorVerticalOffset = nullptr;
    ZizProperty* m_pAnchorDistanceScale = nullptr;
    ZizProperty* m_pScalarDistance = nullptr;
    ZizProperty* m_pScalarFrequency = nullptr;
    ZizProperty* m_pScalarDirectionAdherence = nullptr;
    ZizProperty* m_pGlobalEnabled = nullptr;
    ZizProperty* m_pGlobalPreserveShape = nullptr;
    ZizProperty* m_pGlobalHeightExponent = nullptr;
    CSplineProperty* m_pGlobalDistance = nullptr;
    CSplineProperty* m_pGlobalFrequency = nullptr;
    CSplineProperty* m_pGlobalDirectionAdherence = nullptr;
    SBranchLevel m_asBranches[2];
    ZizProperty* m_pLeafEnabled = nullptr;
    ZizProperty* m_pLeafGroup = nullptr;
    SLeafGroup m_asLeafGroups[2];
    ZizProperty* m_pFrondRippleStyle = nullptr;
    CSplineProperty* m_pFrondRippleDistance = nullptr;
    CSplineProperty* m_pFrondRippleFrequency = nullptr;
    ZizProperty* m_pFrondRippleTile = nullptr;
    ZizProperty* m_pFrondAdjustLighting = nullptr;
    ZizProperty* m_pFrondLightingScalar = nullptr;
    ZizProperty* m_pGustEnabled = nullptr;
    ZizProperty* m_pGustFrequency = nullptr;
    CSplineProperty* m_pGustStrength = nullptr;
    CSplineProperty* m_pGustDuration = nullptr;
    ZizProperty* m_pGustRise = nullptr;
    ZizProperty* m_pGustFall = nullptr;
    ZizProperty* m_pRollingEnabled = nullptr;
    ZizProperty* m_pRollingBranchFieldMin = nullptr;
    ZizProperty* m_pRollingBranchLightingAdjust = nullptr;
    ZizProperty* m_pRollingBranchVerticalOffset = nullptr;
    ZizProperty* m_pRollingLeafRippleMin = nullptr;
    ZizProperty* m_pRollingLeafTumbleMin = nullptr;
    ZizProperty* m_pRollingNoiseDensity = nullptr;
    ZizProperty* m_pRollingNoiseTwist = nullptr;
    ZizProperty* m_pRollingNoiseTurbulence = nullptr;
    ZizProperty* m_pRollingNoisePeriod = nullptr;
    ZizProperty* m_pRollingNoiseSpeed = nullptr;
    ZizProperty* m_pRollingNoiseRendering = nullptr;
    ZizProperty* m_pRollingNoiseRenderHeight = nullptr;
    ZizProperty* m_pPresetStyle = nullptr;
    ZizProperty* m_pWindWizard = nullptr;
    ZizProperty* m_pSetAnatomicalWeights = nullptr;
    ZizProperty* m_pViewDocs = nullptr;
    ZizProperty* m_pLumberyardBending = nullptr;
    ZizProperty* m_pLumberyardBranchAmplitude = nullptr;
    ZizProperty* m_pLumberyardEdgesAmplitude = nullptr;
    ZizProperty* m_pLumberyardDetailFrequency = nullptr;
    ZizProperty* m_pLumberyardWindStrength = nullptr;
    ZizProperty* m_pAlgorithm = nullptr;
    ZizProperty* m_pMode = nullptr;
    bool m_bPushedEnabled = false;
    float m_fPushedStrength = 0.0f;
    ZizVec4 m_vecPushedRotation = ZizVec4(0.0f, 0.0f, 0.0f, 0.0f);
    bool m_bCacheCustomSettings = true;
    SCustomWindSettings m_sCustomSettings;
    ZizProperty* m_pQuality = nullptr;
    ZizProperty* m_pVfxBranchScalarFrequency = nullptr;
    ZizProperty* m_pVfxBranchScalarBend = nullptr;
    ZizProperty* m_pVfxBranchScalarTurbulence = nullptr;
    ZizProperty* m_pVfxBranchScalarFlexibility = nullptr;
    ZizProperty* m_pVfxBranchScalarIndependence = nullptr;
    ZizProperty* m_pVfxBranchScalarChaos = nullptr;
    SVfxBranchLevel m_asVfxBranches[5];
    ZizProperty* m_pVfxLeafScalarRotation = nullptr;
    ZizProperty* m_pVfxLeafScalarFrequency = nullptr;
    ZizProperty* m_pVfxLeafScalarIndependence = nullptr;
    SVfxLeafGroup m_asVfxLeafGroups[2];
    SVfxFrondGroup m_asVfxFrondGroups[1];
    SSdkBranchLevel m_asSdkBranches[3];
    ZizProperty* m_pSdkStartHeight = nullptr;
    ZizProperty* m_apSdkStretchLimit[2] = {nullptr, nullptr};
    ZizProperty* m_pSdkRippleEnabled = nullptr;
    CSplineProperty* m_pSdkRipplePlanar = nullptr;
    CSplineProperty* m_pSdkRippleDirectional = nullptr;
    CSplineProperty* m_pSdkRippleSpeed = nullptr;
    CSplineProperty* m_pSdkRippleFlexibility = nullptr;
    ZizProperty* m_pSdkRippleIndependence = nullptr;
    ZizProperty* m_pSdkRippleShimmer = nullptr;
    ZizProperty* m_pInternalUse = nullptr;
    bool m_bPasting = false;
    unsigned int m_uiNoiseKernelTexture = 0;

private:
    // Registers a new curve; a refused one is deleted and null returned.
    CSplineProperty* RegisterCurve(CSplineProperty* pProperty);
    void BuildWindProperties();
    void BuildAlgorithmAndStyleCombos();
    void BuildVfxProperties();
    void BuildSdkProperties();
    void BuildLumberyardProperties();
    void BuildLegacyBranchLevels();
    void BuildLegacyLeafGroups();
    void BuildFrondGustAndRolling();
    void SetLegacyDisplayNames();

    static bool IsTreeBoxValid(const ZizBox3& cBox);
    // Max(0, top z) of a valid model box, else 50.
    float GetTreeHeight() const;
    void FillLegacyConfig(Verdelune::SConfigLegacy& sConfig);
    void FillSdkConfig(Verdelune::SConfigSdk& sConfig);
    void FillSdkRecord(Verdelune::SConfigSdkBranch& sRecord, SSdkBranchLevel& sLevel, float fEnabled, float fTopZ);
    static float SdkIndependence(ZizProperty* pSetting, float fTopZ);
    void FillVfxConfig(Verdelune::SConfigVfx& sConfig);
    void FillLumberyardConfig(Verdelune::SConfigLumberyard& sTarget);
    void StartDirectionChange(Verdelune::CWindStateMgr& cMgr);
    void StartStrengthChange(Verdelune::CWindStateMgr& cMgr);
    void ForceStyleSettings(int nStyle);
    // Writes the switches in a fixed order; each setter notifies only a change.
    void WriteLegacySwitches(const SLegacySwitches& sSwitches);
    void ComputeLegacyOptions(bool* pOptions);

    void SetLumberyardDefaults();
    void SetVfxDefaults();
    void SetSdkDefaults();

    bool DoVfxVisibility(ZizProperty* pProperty, EWindPresets ePreset) const;
    bool DoSdkVisibility(ZizProperty* pProperty, EWindPresets ePreset) const;
    bool DoUE4OrmelVisibility(ZizProperty* pProperty, EWindPresets ePreset) const;
    bool DoLumberyardVisibility(ZizProperty* pProperty, EWindPresets ePreset) const;

    void AdvanceBlades();
    // Property-pane requests of the settings that changed since the last calculation; true when
    // a change shapes the shaders.
    bool RefreshForChangedSwitches();
    void RefreshForChangedGusting();
};
