#include "export/geometry/CTreeGeometry.h"
#include "export/raw/CTreeGeometryRawExporterGame.h"
#include "export/raw/RawLists.h"
#include "model/tree/CTreeModel.h"

namespace
{
using namespace Verdelune;

// A named curve whose samples are multiplied by a factor (1 when unscaled).
struct SCurve
{
    const char* m_szName;
    const float* m_afSamples;
    float m_fFactor;
};

// Builds the curve texts sample by sample across all curves, then writes one "Curve" element each.
void WriteCurves(ZizFastXMLWriter& w, std::initializer_list<SCurve> lCurves, int nSamples)
{
    std::vector<std::string> vTexts(lCurves.size());
    for (int k = 0; k < nSamples; ++k)
    {
        size_t i = 0;
        for (const SCurve& c : lCurves)
            AppendRawFloat(vTexts[i++], c.m_afSamples[k] * c.m_fFactor);
    }
    size_t i = 0;
    for (const SCurve& c : lCurves)
    {
        w.StartTag("Curve");
        w.WriteAttribute("Name", c.m_szName);
        w.WriteValue(vTexts[i++]);
        w.EndTag();
    }
}

void WriteCommonAttributes(ZizFastXMLWriter& w, const SConfigCommon& c)
{
    w.WriteAttribute("StrengthResponse", c.m_fStrengthResponse);
    w.WriteAttribute("DirectionResponse", c.m_fDirectionResponse);
}

void WriteGustAttributes(ZizFastXMLWriter& w, const SConfigCommon& c)
{
    w.WriteAttribute("GustFrequency", c.m_fGustFrequency);
    w.WriteAttribute("GustStrengthMin", c.m_fGustStrengthMin);
    w.WriteAttribute("GustStrengthMax", c.m_fGustStrengthMax);
    w.WriteAttribute("GustDurationMin", c.m_fGustDurationMin);
    w.WriteAttribute("GustDurationMax", c.m_fGustDurationMax);
    w.WriteAttribute("GustRiseScalar", c.m_fGustRiseScalar);
    w.WriteAttribute("GustFallScalar", c.m_fGustFallScalar);
}

void WriteSdkGroup(ZizFastXMLWriter& w, const char* szName, bool bEnabled, const SConfigSdkBranch& b,
                   const char* szExtra, float fExtra, float s)
{
    w.StartTag(szName);
    w.WriteAttribute("Enabled", bEnabled ? 1 : 0);
    w.WriteAttribute("Independence", b.m_fIndependence * s);
    w.WriteAttribute(szExtra, fExtra);
    WriteCurves(w,
                {{"Bend", b.m_afBend, s},
                 {"Oscillation", b.m_afOscillation, s},
                 {"Speed", b.m_afSpeed, s},
                 {"Turbulence", b.m_afTurbulence, 1.0f},
                 {"Flexibility", b.m_afFlexibility, 1.0f}},
                c_nSdkCurveSamples);
    w.EndTag();
}

void WriteSdkWind(ZizFastXMLWriter& w, const SConfigSdk& c, float s)
{
    w.WriteAttribute("Version", "9");
    w.StartTag("Common");
    WriteCommonAttributes(w, c.m_sCommon);
    WriteGustAttributes(w, c.m_sCommon);
    w.EndTag();
    WriteSdkGroup(w, "Shared", c.m_bSharedEnabled, c.m_sShared, "HeightStart", c.m_fHeightStart, s);
    WriteSdkGroup(w, "Branch1", c.m_bBranch1Enabled, c.m_sBranch1, "StretchLimit", c.m_fBranch1StretchLimit * s, s);
    WriteSdkGroup(w, "Branch2", c.m_bBranch2Enabled, c.m_sBranch2, "StretchLimit", c.m_fBranch2StretchLimit * s, s);
    const SConfigSdkRipple& r = c.m_sRipple;
    w.StartTag("Ripple");
    w.WriteAttribute("Enabled", c.m_bRippleEnabled ? 1 : 0);
    w.WriteAttribute("ShimmerEnabled", c.m_bShimmerEnabled ? 1 : 0);
    w.WriteAttribute("Shimmer", r.m_fShimmer / s);
    w.WriteAttribute("Independence", r.m_fIndependence * s);
    WriteCurves(w,
                {{"Planar", r.m_afPlanar, s},
                 {"Directional", r.m_afDirectional, s},
                 {"Speed", r.m_afSpeed, s},
                 {"Flexibility", r.m_afFlexibility, 1.0f}},
                c_nSdkCurveSamples);
    w.EndTag();
}

const char* LegacyPresetName(EWindMode eMode)
{
    static const char* const c_aszPresets[6] = {"None", "Best", "Better", "Fast", "Fastest", "Palm"};
    return c_aszPresets[eMode];
}

void WriteLegacyWind(ZizFastXMLWriter& w, const SConfigLegacy& c, EWindMode eMode, float s)
{
    w.WriteAttribute("Version", "7");
    WriteCommonAttributes(w, c.m_sCommon);
    w.WriteAttribute("AnchorOffset", c.m_fAnchorOffset);
    w.WriteAttribute("AnchorDistanceScale", c.m_fAnchorDistanceScale);
    WriteGustAttributes(w, c.m_sCommon);
    w.WriteAttribute("GlobalHeight", c.m_fGlobalHeight * s);
    w.WriteAttribute("GlobalHeightExponent", c.m_fGlobalHeightExponent);
    w.WriteAttribute("MaxBranchLength", c.m_fMaxBranchLength * s);
    w.WriteAttribute("FrondStyleBranchAnchorX", c.m_vFrondStyleBranchAnchor.x * s);
    w.WriteAttribute("FrondStyleBranchAnchorY", c.m_vFrondStyleBranchAnchor.y * s);
    w.WriteAttribute("FrondStyleBranchAnchorZ", c.m_vFrondStyleBranchAnchor.z * s);
    w.WriteAttribute("FrondRippleTile", c.m_fFrondRippleTile);
    w.WriteAttribute("FrondRippleLightingScalar", c.m_fFrondRippleLightingScalar);

    w.StartTag("Options");
    w.WriteAttribute("Preset", LegacyPresetName(eMode));
    for (int i = 0; i < NUM_LEGACY_WIND_OPTIONS; ++i)
        w.WriteAttribute(LegacyWindOptionName(i), c.m_abOptions[i] ? 1 : 0);
    w.EndTag();

    WriteCurves(w,
                {{"GlobalDistance", c.m_afGlobalDistance, s},
                 {"GlobalDirectionAdherence", c.m_afGlobalDirectionAdherence, 1.0f},
                 {"FrondRippleDistance", c.m_afFrondRippleDistance, s}},
                c_nLegacyCurveSamples);
    static const char* const c_aszOscillators[NUM_LEGACY_OSCILLATORS] = {
        "Osc_Global",        "Osc_Branch_1",      "Osc_Branch_2",      "Osc_Leaf_1_Ripple", "Osc_Leaf_1_Tumble",
        "Osc_Leaf_1_Twitch", "Osc_Leaf_2_Ripple", "Osc_Leaf_2_Tumble", "Osc_Leaf_2_Twitch", "Osc_Frond_Ripple"};
    // Five control points each, stored x then y per point.
    for (int i = 0; i < NUM_LEGACY_OSCILLATORS; ++i)
        WriteCurves(w, {{c_aszOscillators[i], c.m_aafOscillators[i], 1.0f}}, c_nLegacyCurveSamples);
    for (int nLevel = 0; nLevel < 2; ++nLevel)
    {
        const SConfigLegacyBranch& b = c.m_asBranch[nLevel];
        w.StartTag("Branch");
        w.WriteAttribute("Level", nLevel);
        w.WriteAttribute("Turbulence", b.m_fTurbulence);
        w.WriteAttribute("Twitch", b.m_fTwitch);
        w.WriteAttribute("TwitchFreqScale", b.m_fTwitchFreqScale);
        WriteCurves(w,
                    {{"Distance", b.m_afDistance, s},
                     {"DirectionAdherence", b.m_afDirectionAdherence, 1.0f},
                     {"Whip", b.m_afWhip, 1.0f}},
                    c_nLegacyCurveSamples);
        w.EndTag();
    }
    for (int nGroup = 0; nGroup < 2; ++nGroup)
    {
        const SConfigLegacyLeaf& l = c.m_asLeaf[nGroup];
        w.StartTag("Leaf");
        w.WriteAttribute("Group", nGroup);
        w.WriteAttribute("TwitchSharpness", l.m_fTwitchSharpness);
        w.WriteAttribute("LeewardScalar", l.m_fLeewardScalar);
        WriteCurves(w,
                    {{"RippleDistance", l.m_afRippleDistance, s},
                     {"TumbleFlip", l.m_afTumbleFlip, 1.0f},
                     {"TumbleTwist", l.m_afTumbleTwist, 1.0f},
                     {"TumbleDirectionAdherence", l.m_afTumbleDirectionAdherence, 1.0f},
                     {"TwitchThrow", l.m_afTwitchThrow, 1.0f}},
                    c_nLegacyCurveSamples);
        w.EndTag();
    }
}

void WriteLumberyardWind(ZizFastXMLWriter& w, const SConfigLumberyard& c)
{
    w.WriteAttribute("Bend", c.m_fBend);
    w.WriteAttribute("BranchAmplitude", c.m_fBranchAmplitude);
    w.WriteAttribute("LeafAmplitude", c.m_fLeafAmplitude);
    w.WriteAttribute("DetailFrequency", c.m_fDetailFrequency);
    w.WriteAttribute("GlobalHeight", c.m_fGlobalHeight);
}
} // namespace

void CTreeGeometryRawExporterGame::ExportWind()
{
    ZizFastXMLWriter& w = m_cInner.m_cWriter;
    const CWindStateMgr& cWind =
        m_pGeometry->m_pModel ? m_pGeometry->m_pModel->m_cWindStateMgr : m_pGeometry->m_cWindStateMgr;
    const float s = m_pGeometry->m_sOptions.m_fTransformScale;
    w.StartTag("Wind");
    if (cWind.m_eMode == SDK)
        WriteSdkWind(w, cWind.m_sConfigSdk, s);
    else if (IsLegacyWindMode(cWind.m_eMode))
        WriteLegacyWind(w, cWind.m_sConfigLegacy, cWind.m_eMode, s);
    else if (cWind.m_eMode == LUMBERYARD)
        WriteLumberyardWind(w, cWind.m_sConfigLumberyard);
    w.EndTag();
}
