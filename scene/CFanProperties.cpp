#include "scene/CFan.h"

#include "ziz/core/ZizString.h"
#include "ziz/properties/CSplineProperty.h"

#include <cfloat>

namespace
{

// An Integer property whose values are the positions of its names.
ZizProperty* CreateEnumeration(CFan* pFan, const std::string& strName, const std::vector<std::string>& vNames)
{
    ZizProperty* pProperty = pFan->CreateProperty(strName, ZIZ_INT, true);
    pProperty->SetEnumerationNames(vNames, {});
    return pProperty;
}

ZizProperty* CreateReal(CFan* pFan, const std::string& strName)
{
    return pFan->CreateProperty(strName, ZIZ_REAL, true);
}

ZizProperty* CreateBool(CFan* pFan, const std::string& strName)
{
    return pFan->CreateProperty(strName, ZIZ_BOOL, true);
}

// The facets of a curve over the wind strength; the VFX curves have no value of their own.
void MakeWindCurve(CSplineProperty* pCurve, bool bHasValue)
{
    pCurve->m_bProfileCurve = true;
    pCurve->MarkAsDirty();
    pCurve->m_bHasValue = bHasValue;
    pCurve->MarkAsDirty();
    pCurve->m_bWindCurve = true;
    pCurve->MarkAsDirty();
}

void SetValueRange(CSplineProperty* pCurve, float fMin, float fMax)
{
    pCurve->m_fValueMin = fMin;
    pCurve->m_fValueMax = fMax;
    pCurve->MarkAsDirty();
}

// The display name of an SDK property: the word the user sees for that family is "Games".
void ShowAsGames(ZizProperty* pProperty)
{
    std::string strName = pProperty->GetName();
    if (strName.rfind("SDK", 0) == 0)
        strName.replace(0, 3, "Games");
    pProperty->SetDisplayName(strName);
}

} // namespace

void CFan::BuildWindProperties()
{
    m_pCopy = CreateBool(this, "Wind Commands:Copy");
    m_pPaste = CreateBool(this, "Wind Commands:Paste");
    m_pResetToDefaults = CreateBool(this, "Wind Commands:Reset to defaults");
    m_pResetWindWeights = CreateBool(this, "Wind Commands:Reset wind weights");
    m_pInternalUse = CreateBool(this, "Wind Commands:Internal use");
    // The wind's on/off state belongs to the session, not to the model file.
    m_pEnabled = CreateProperty("Settings:Enabled", ZIZ_BOOL, false);
    BuildAlgorithmAndStyleCombos();
    m_pStrength = CreateReal(this, "Settings:Strength");
    m_pStrengthResponseTime = CreateReal(this, "Settings:Strength response time");
    m_pDirectionResponseTime = CreateReal(this, "Settings:Direction response time");
    m_pAnchorVerticalOffset = CreateReal(this, "Settings:Wind Anchor:Vertical offset");
    m_pAnchorDistanceScale = CreateReal(this, "Settings:Wind Anchor:Distance scale");
    m_pScalarDistance = CreateReal(this, "Settings:Scalars:Distance");
    m_pScalarFrequency = CreateReal(this, "Settings:Scalars:Frequency");
    m_pScalarDirectionAdherence = CreateReal(this, "Settings:Scalars:Direction adherence");
    BuildVfxProperties();
    BuildSdkProperties();
    m_pGlobalEnabled = CreateBool(this, "Global Motion:Enabled");
    m_pGlobalPreserveShape = CreateBool(this, "Global Motion:Preserve shape");
    m_pGlobalHeightExponent = CreateReal(this, "Global Motion:Height exponent");
    m_pGlobalDistance = MakeSplineProperty("Global Motion:Distance", false, false);
    m_pGlobalFrequency = MakeSplineProperty("Global Motion:Frequency", false, false);
    m_pGlobalDirectionAdherence = MakeSplineProperty("Global Motion:Direction adherence", false, false);
    BuildLumberyardProperties();
    BuildLegacyBranchLevels();
    BuildLegacyLeafGroups();
    BuildFrondGustAndRolling();
    SetLegacyDisplayNames();
}

void CFan::BuildAlgorithmAndStyleCombos()
{
    m_pMode = CreateProperty("Settings:Mode", ZIZ_INT, true);
    m_pMode->SetEnumerationNames({"Visual Effects", "Games", "Legacy Ormel / UnrealEngine", "Lumberyard"},
                                 {0, 1, 2, 3});
    m_pAlgorithm = CreateProperty("Settings:Algorithm", ZIZ_INT, true);
    m_pAlgorithm->SetEnumerationNames({"UE4", "Ormel", "Lumberyard", "Visual Effects", "SDK"}, {0, 1, 3, 2, 4});
    m_pPresetStyle = CreateProperty("Presets:Style", ZIZ_INT, true);
    m_pPresetStyle->SetEnumerationNames({"No wind", "Fastest", "Fast", "Better", "Best", "Palm"},
                                        {WIND_PRESET_NO_WIND, WIND_PRESET_FASTEST, WIND_PRESET_FAST, WIND_PRESET_BETTER,
                                         WIND_PRESET_BEST, WIND_PRESET_PALM});
    m_pPresetStyle->SetDisplayName("Settings:Style");
    m_pWindWizard = CreateBool(this, "Settings:Actions:Wind wizard...");
    m_pSetAnatomicalWeights = CreateBool(this, "Main:Actions:Set anatomical weights");
    m_pViewDocs = CreateBool(this, "Main:Actions:View docs...");
}

void CFan::BuildLumberyardProperties()
{
    // Listed with the strength first, although it is declared last.
    m_pLumberyardWindStrength = CreateReal(this, "Lumberyard:Wind strength");
    m_pLumberyardBending = CreateReal(this, "Lumberyard:Bending");
    m_pLumberyardBranchAmplitude = CreateReal(this, "Lumberyard:Branch amplitude");
    m_pLumberyardEdgesAmplitude = CreateReal(this, "Lumberyard:Edges amplitude");
    m_pLumberyardDetailFrequency = CreateReal(this, "Lumberyard:Detail frequency");
}

void CFan::BuildLegacyBranchLevels()
{
    for (int i = 0; i < 2; ++i)
    {
        SBranchLevel& sLevel = m_asBranches[i];
        const auto name = [i](const char* szLeaf)
        { return ZizFormatString("Branch Motion:Level %d:", i + 1) + szLeaf; };
        sLevel.m_pStyle = CreateEnumeration(this, name("Style"),
                                            {"Disabled", "Simple", "Directional", "Directional (palm frond style)"});
        sLevel.m_pDistance = MakeSplineProperty(name("Distance"), false, false);
        sLevel.m_pFrequency = MakeSplineProperty(name("Frequency"), false, false);
        sLevel.m_pWhip = MakeSplineProperty(name("Whip"), true, true);
        sLevel.m_pDirectionAdherence = MakeSplineProperty(name("Direction adherence"), false, false);
        sLevel.m_pTurbulence = MakeSplineProperty(name("Turbulence"), true, false);
        sLevel.m_pOscillationStyle = CreateEnumeration(this, name("Oscillation style"), {"Basic", "Swaying"});
        sLevel.m_pSwayBias = CreateReal(this, name("Sway bias"));
        sLevel.m_pSwayFrequency = CreateReal(this, name("Sway freq"));
    }
}

void CFan::BuildLegacyLeafGroups()
{
    m_pLeafEnabled = CreateBool(this, "Leaf Motion:Enabled");
    m_pLeafGroup = CreateEnumeration(this, "Leaf Motion:Group", {"1", "2", "Both"});
    for (int i = 0; i < 2; ++i)
    {
        SLeafGroup& sGroup = m_asLeafGroups[i];
        const auto name = [i](const char* szFormat) { return ZizFormatString(szFormat, i + 1); };
        sGroup.m_pRippleStyle =
            CreateEnumeration(this, name("Leaf Motion:Ripple %d:Style"), {"None", "Vertex normal", "Computed"});
        sGroup.m_pRippleDistance = MakeSplineProperty(name("Leaf Motion:Ripple %d:Distance"), false, false);
        sGroup.m_pRippleFrequency = MakeSplineProperty(name("Leaf Motion:Ripple %d:Frequency"), false, false);
        sGroup.m_pTumbleEnabled = CreateBool(this, name("Leaf Motion:Tumble %d:Enabled"));
        sGroup.m_pTumbleFlip = MakeSplineProperty(name("Leaf Motion:Tumble %d:Flip"), false, false);
        sGroup.m_pTumbleTwist = MakeSplineProperty(name("Leaf Motion:Tumble %d:Twist"), false, false);
        sGroup.m_pTumbleFrequency = MakeSplineProperty(name("Leaf Motion:Tumble %d:Frequency"), false, false);
        sGroup.m_pTumbleDirectionAdherence =
            MakeSplineProperty(name("Leaf Motion:Tumble %d:Direction Adherence"), false, false);
        sGroup.m_pTwitchEnabled = CreateBool(this, name("Leaf Motion:Tumble %d:Twitch:Enabled"));
        sGroup.m_pTwitchThrow = MakeSplineProperty(name("Leaf Motion:Tumble %d:Twitch:Throw"), false, false);
        sGroup.m_pTwitchFrequency = MakeSplineProperty(name("Leaf Motion:Tumble %d:Twitch:Frequency"), false, false);
        sGroup.m_pTwitchSharpness = CreateReal(this, name("Leaf Motion:Tumble %d:Twitch:Sharpness"));
        sGroup.m_pOcclusionEnabled = CreateBool(this, name("Leaf Motion:Occlusion %d:Enabled"));
        sGroup.m_pLeewardDampening = CreateReal(this, name("Leaf Motion:Occlusion %d:Leeward dampening"));
    }
}

void CFan::BuildFrondGustAndRolling()
{
    m_pFrondRippleStyle = CreateEnumeration(this, "Frond Motion:Ripple:Style", {"None", "One sided", "Two sided"});
    m_pFrondRippleDistance = MakeSplineProperty("Frond Motion:Ripple:Distance", false, false);
    m_pFrondRippleFrequency = MakeSplineProperty("Frond Motion:Ripple:Frequency", false, false);
    m_pFrondRippleTile = CreateReal(this, "Frond Motion:Ripple:Tile");
    m_pFrondAdjustLighting = CreateBool(this, "Frond Motion:Ripple:Adjust lighting");
    m_pFrondLightingScalar = CreateReal(this, "Frond Motion:Ripple:Lighting scalar");

    m_pGustEnabled = CreateBool(this, "Gusting:Enabled");
    m_pGustFrequency = CreateReal(this, "Gusting:Frequency");
    m_pGustStrength = MakeValueVarianceProperty("Gusting:Strength");
    m_pGustDuration = MakeValueVarianceProperty("Gusting:Duration");
    m_pGustRise = CreateReal(this, "Gusting:Response Scalars:Rise");
    m_pGustFall = CreateReal(this, "Gusting:Response Scalars:Fall");

    m_pRollingEnabled = CreateBool(this, "Rolling:Enabled");
    m_pRollingBranchFieldMin = CreateReal(this, "Rolling:Branches:Field min");
    m_pRollingBranchLightingAdjust = CreateReal(this, "Rolling:Branches:Lighting adjust");
    m_pRollingBranchVerticalOffset = CreateReal(this, "Rolling:Branches:Vertical offset");
    m_pRollingLeafRippleMin = CreateReal(this, "Rolling:Leaves:Ripple min");
    m_pRollingLeafTumbleMin = CreateReal(this, "Rolling:Leaves:Tumble min");
    m_pRollingNoiseDensity = CreateReal(this, "Rolling:Noise:Density");
    m_pRollingNoiseTwist = CreateReal(this, "Rolling:Noise:Twist");
    m_pRollingNoiseTurbulence = CreateReal(this, "Rolling:Noise:Turbulence");
    m_pRollingNoisePeriod = CreateReal(this, "Rolling:Noise:Period");
    m_pRollingNoiseSpeed = CreateReal(this, "Rolling:Noise:Speed");
    m_pRollingNoiseRendering = CreateEnumeration(this, "Rolling:Noise:Rendering", {"Off", "Standard", "Large"});
    m_pRollingNoiseRenderHeight = CreateReal(this, "Rolling:Noise:Render height");
}

void CFan::SetLegacyDisplayNames()
{
    m_pWindWizard->SetDisplayName("Main:Actions:Wind wizard...");
    m_pAlgorithm->SetDisplayName("Main:Algorithm");
    m_pMode->SetDisplayName("Main:Mode");
    m_pPresetStyle->SetDisplayName("Main:Preset");
    m_pEnabled->SetDisplayName("Main:Enabled");
    m_pStrengthResponseTime->SetDisplayName("Settings:Response Times:Strength");
    m_pDirectionResponseTime->SetDisplayName("Settings:Response Times:Direction");
}

void CFan::BuildVfxProperties()
{
    m_pQuality = CreateEnumeration(this, "Main:Quality", {"Production", "Draft"});
    m_pVfxBranchScalarFrequency = CreateReal(this, "VFX Branch Motion:Scalars:Frequency");
    m_pVfxBranchScalarBend = CreateReal(this, "VFX Branch Motion:Scalars:Bend");
    m_pVfxBranchScalarTurbulence = CreateReal(this, "VFX Branch Motion:Scalars:Turbulence");
    m_pVfxBranchScalarFlexibility = CreateReal(this, "VFX Branch Motion:Scalars:Flexibility");
    m_pVfxBranchScalarIndependence = CreateReal(this, "VFX Branch Motion:Scalars:Independence");
    m_pVfxBranchScalarChaos = CreateReal(this, "VFX Branch Motion:Scalars:Chaos");
    for (int i = 0; i < 5; ++i)
    {
        SVfxBranchLevel& sLevel = m_asVfxBranches[i];
        const std::string strPrefix =
            i == 0 ? std::string("VFX Branch Motion:Shared:") : ZizFormatString("VFX Branch Motion:Level %d:", i);
        sLevel.m_pBend = MakeSplineProperty(strPrefix + "Bend", false, false);
        sLevel.m_pTurbulence = MakeSplineProperty(strPrefix + "Turbulence", false, false);
        sLevel.m_pFrequency = MakeSplineProperty(strPrefix + "Frequency", false, false);
        sLevel.m_pFlexibility = MakeSplineProperty(strPrefix + (i == 0 ? "Twist" : "Flexibility"), false, false);
        sLevel.m_pIndependence = CreateReal(this, strPrefix + (i == 0 ? "Start" : "Independence"));
        sLevel.m_pChaos = CreateReal(this, strPrefix + "Chaos");
        if (i > 0)
            sLevel.m_pSelect = CreateBool(this, strPrefix + "Select");
        sLevel.m_pDisable = CreateBool(this, strPrefix + "Disable");
        for (CSplineProperty* pCurve :
             {sLevel.m_pBend, sLevel.m_pTurbulence, sLevel.m_pFrequency, sLevel.m_pFlexibility})
            MakeWindCurve(pCurve, false);
    }
    m_pVfxLeafScalarRotation = CreateReal(this, "VFX Leaf Motion:Scalars:Rotation");
    m_pVfxLeafScalarFrequency = CreateReal(this, "VFX Leaf Motion:Scalars:Frequency");
    m_pVfxLeafScalarIndependence = CreateReal(this, "VFX Leaf Motion:Scalars:Independence");
    for (int i = 0; i < 2; ++i)
    {
        SVfxLeafGroup& sGroup = m_asVfxLeafGroups[i];
        const std::string strPrefix = ZizFormatString("VFX Leaf Motion:Group %d:", i + 1);
        sGroup.m_pBend = MakeSplineProperty(strPrefix + "Bend", false, false);
        sGroup.m_pTurbulenceFrequency = MakeSplineProperty(strPrefix + "Turbulence:Frequency", false, false);
        sGroup.m_pTurbulence = MakeSplineProperty(strPrefix + "Turbulence:Amount", false, false);
        sGroup.m_pTurbulenceIndependence = CreateReal(this, strPrefix + "Turbulence:Independence");
        sGroup.m_pFlutterFrequency = MakeSplineProperty(strPrefix + "Flutter:Frequency", false, false);
        sGroup.m_pFlutter = MakeSplineProperty(strPrefix + "Flutter:Amount", false, false);
        sGroup.m_pShimmer = CreateReal(this, strPrefix + "Shimmer");
        for (CSplineProperty* pCurve : {sGroup.m_pBend, sGroup.m_pTurbulenceFrequency, sGroup.m_pTurbulence,
                                        sGroup.m_pFlutterFrequency, sGroup.m_pFlutter})
            MakeWindCurve(pCurve, false);
    }
    SVfxFrondGroup& sFrond = m_asVfxFrondGroups[0];
    const std::string strFrond = ZizFormatString("VFX Frond Motion:Group %d:", 1);
    sFrond.m_pBend = MakeSplineProperty(strFrond + "Bend", false, false);
    sFrond.m_pTurbulenceFrequency = MakeSplineProperty(strFrond + "Turbulence:Frequency", false, false);
    sFrond.m_pTurbulence = MakeSplineProperty(strFrond + "Turbulence:Amount", false, false);
    sFrond.m_pTurbulenceIndependence = CreateReal(this, strFrond + "Turbulence:Independence");
    sFrond.m_pTurbulenceFlexibility = CreateReal(this, strFrond + "Turbulence:Ripple");
    for (CSplineProperty* pCurve : {sFrond.m_pBend, sFrond.m_pTurbulenceFrequency, sFrond.m_pTurbulence})
        MakeWindCurve(pCurve, false);
}

void CFan::BuildSdkProperties()
{
    const auto curve = [this](const std::string& strName)
    {
        CSplineProperty* pCurve = MakeSplineProperty(strName, false, false);
        ShowAsGames(pCurve);
        return pCurve;
    };
    const auto plain = [this](const std::string& strName, ZizDataType eType)
    {
        ZizProperty* pProperty = CreateProperty(strName, eType, true);
        ShowAsGames(pProperty);
        return pProperty;
    };
    for (int i = 0; i < 3; ++i)
    {
        SSdkBranchLevel& sLevel = m_asSdkBranches[i];
        const std::string strPrefix =
            i == 0 ? std::string("SDK Shared Motion:") : ZizFormatString("SDK Branch Motion:Level %d:", i);
        sLevel.m_pEnabled = plain(strPrefix + "Enabled", ZIZ_BOOL);
        sLevel.m_pBend = curve(strPrefix + "Bend");
        sLevel.m_pOscillation = curve(strPrefix + "Oscillation");
        sLevel.m_pSpeed = curve(strPrefix + "Speed");
        sLevel.m_pTurbulence = curve(strPrefix + "Turbulence");
        sLevel.m_pFlexibility = curve(strPrefix + "Flexibility");
        if (i == 0)
            m_pSdkStartHeight = plain(strPrefix + "Start height %", ZIZ_REAL);
        else
        {
            sLevel.m_pIndependence = plain(strPrefix + "Independence", ZIZ_REAL);
            m_apSdkStretchLimit[i - 1] = plain(strPrefix + "Stretch limit", ZIZ_REAL);
        }
        for (CSplineProperty* pCurve :
             {sLevel.m_pBend, sLevel.m_pOscillation, sLevel.m_pSpeed, sLevel.m_pTurbulence, sLevel.m_pFlexibility})
            MakeWindCurve(pCurve, true);
    }
    m_pSdkRippleEnabled = plain("SDK Ripple Motion:Enabled", ZIZ_BOOL);
    m_pSdkRipplePlanar = curve("SDK Ripple Motion:Planar");
    m_pSdkRippleDirectional = curve("SDK Ripple Motion:Directional");
    m_pSdkRippleSpeed = curve("SDK Ripple Motion:Speed");
    m_pSdkRippleFlexibility = curve("SDK Ripple Motion:Flexibility");
    m_pSdkRippleIndependence = plain("SDK Ripple Motion:Independence", ZIZ_REAL);
    m_pSdkRippleShimmer = plain("SDK Ripple Motion:Shimmer", ZIZ_REAL);
    for (CSplineProperty* pCurve :
         {m_pSdkRipplePlanar, m_pSdkRippleDirectional, m_pSdkRippleSpeed, m_pSdkRippleFlexibility})
        MakeWindCurve(pCurve, true);

    for (int i = 0; i < 3; ++i)
    {
        SSdkBranchLevel& sLevel = m_asSdkBranches[i];
        for (CSplineProperty* pCurve : {sLevel.m_pBend, sLevel.m_pOscillation, sLevel.m_pSpeed})
            SetValueRange(pCurve, 0.0f, FLT_MAX);
        SetValueRange(sLevel.m_pTurbulence, 0.0f, 1.0f);
        SetValueRange(sLevel.m_pFlexibility, 0.0f, FLT_MAX);
        if (i == 0)
            m_pSdkStartHeight->SetClamp(0.0f, 1.0f);
        else
        {
            sLevel.m_pIndependence->SetClamp(0.0f, FLT_MAX);
            m_apSdkStretchLimit[i - 1]->SetClamp(0.0f, FLT_MAX);
        }
    }
    SetValueRange(m_pSdkRippleFlexibility, 0.0f, FLT_MAX);
    m_pSdkRippleShimmer->SetClamp(0.0f, FLT_MAX);
    m_pSdkRippleIndependence->SetClamp(0.0f, FLT_MAX);
}
