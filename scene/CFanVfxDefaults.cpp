#include "scene/CFan.h"

#include "scene/FanCurveDefaults.h"
#include "ziz/properties/CSplineProperty.h"

#include <cfloat>

namespace
{

// A factory profile of two points: Y, tangent and handle length at X = 0, then at X = 1. A zero
// tangent with zero length leaves that end of the segment without a handle.
struct SVfxProfile
{
    float m_afStart[4];
    float m_afEnd[4];
};

// Shared bend, frequency, turbulence, twist.
constexpr SVfxProfile c_asSharedProfiles[4] = {
    {{0.0f, 0.9999f, 0.0157f, 0.2803f}, {0.1147f, 0.9998f, 0.0206f, 0.4289f}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3281f, 0.0f, 0.0f, 0.0f}},
    {{0.0f, 1.0f, 0.0088f, 0.4988f}, {0.1942f, 0.9996f, 0.0283f, 0.4669f}},
    {{0.0f, 0.0f, 0.0f, 0.0f}, {0.7955f, 0.0f, 0.0f, 0.0f}},
};

// Per branch level 1 to 4: bend, frequency, turbulence, flexibility.
constexpr SVfxProfile c_asLevelProfiles[4][4] = {
    {
        {{0.0f, 0.9999f, 0.0103f, 0.4289f}, {0.1148f, 1.0f, 0.0f, 0.4959f}},
        {{0.0f, 0.9986f, 0.0523f, 0.2514f}, {0.3083f, 0.9998f, 0.0178f, 0.493f}},
        {{0.0f, 0.9986f, 0.052f, 0.1697f}, {0.1384f, 0.9997f, 0.0264f, 0.5018f}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.2653f, 0.0f, 0.0f, 0.0f}},
    },
    {
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3221f, 1.0f, 0.0f, 0.4959f}},
        {{0.0f, 0.9989f, 0.0459f, 0.1901f}, {0.2995f, 0.9998f, 0.0178f, 0.493f}},
        {{0.0529f, 0.9986f, 0.052f, 0.1697f}, {0.4504f, 0.9978f, 0.066f, 0.4677f}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3527f, 0.0f, 0.0f, 0.0f}},
    },
    {
        {{0.0f, 0.9996f, 0.0267f, 0.4961f}, {0.2559f, 1.0f, 0.0f, 0.4959f}},
        {{0.2111f, 0.0f, 0.0f, 0.0f}, {0.6426f, 0.0f, 0.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f, 0.1928f}, {0.5996f, 1.0f, 0.008f, 0.5513f}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3703f, 0.0f, 0.0f, 0.0f}},
    },
    {
        {{0.0f, 0.9996f, 0.0267f, 0.4961f}, {0.6615f, 1.0f, 0.0f, 0.4959f}},
        {{0.2378f, 0.0f, 0.0f, 0.0f}, {0.8147f, 0.0f, 0.0f, 0.0f}},
        {{0.0f, 0.9998f, -0.0201f, 0.2191f}, {0.5996f, 1.0f, 0.008f, 0.5513f}},
        {{0.0f, 0.0f, 0.0f, 0.0f}, {0.3968f, 0.0f, 0.0f, 0.0f}},
    },
};

// Leaf group 1: bend, turbulence frequency, turbulence amount, flutter frequency, flutter amount.
constexpr SVfxProfile c_asLeafProfiles1[5] = {
    {{0.0f, 1.0f, 0.0084f, 0.528f}, {0.6787f, 0.9997f, 0.0239f, 0.7438f}},
    {{0.0273f, 0.9994f, 0.0341f, 0.2571f}, {0.2131f, 0.9997f, 0.0248f, 0.3532f}},
    {{0.0f, 1.0f, 0.0f, 0.45f}, {0.9161f, 1.0f, 0.0f, 0.6387f}},
    {{0.0886f, 1.0f, 0.0f, 0.05f}, {0.7474f, 0.9999f, 0.0125f, 0.3502f}},
    {{0.0f, 1.0f, 0.0f, 0.1287f}, {0.2248f, 0.9998f, 0.0187f, 0.7088f}},
};

// Leaf group 2, the same order but the flutter amount, which has three points.
constexpr SVfxProfile c_asLeafProfiles2[4] = {
    {{1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}},
    {{0.5f, 1.0f, 0.0f, 0.25f}, {1.0f, 1.0f, 0.0f, 0.5f}},
    {{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.5f}},
    {{0.5f, 1.0f, 0.0f, 0.25f}, {1.0f, 1.0f, 0.0f, 0.5f}},
};

ZizBezierSpline MakeProfile(const SVfxProfile& sProfile)
{
    const float* s = sProfile.m_afStart;
    const float* e = sProfile.m_afEnd;
    return MakeFanProfile(s[0], s[1], s[2], s[3], e[0], e[1], e[2], e[3]);
}

// The listed curves take their profile before their value.
void SetProfiledCurve(CSplineProperty* pCurve, const ZizBezierSpline& cShape)
{
    SetFanCurveProfile(pCurve, cShape);
    SetFanCurveValue(pCurve, 1.0f);
}

void SetProfiledCurve(CSplineProperty* pCurve, const SVfxProfile& sProfile)
{
    SetProfiledCurve(pCurve, MakeProfile(sProfile));
}

ZizBezierSpline MakeGroup2FlutterAmount()
{
    ZizBezierSpline cShape;
    cShape.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), 0.05f);
    cShape.AddControlPoint(ZizVec2(0.5f, 1.0f), ZizVec2(1.0f, 0.0f), 0.25f);
    cShape.AddControlPoint(ZizVec2(1.0f, 0.75f), ZizVec2(1.0f, 0.0f), 0.25f);
    return cShape;
}

void SetLeafGroupDefaults(const SVfxLeafGroup& sGroup, const SVfxProfile* pProfiles, double dIndependence)
{
    SetProfiledCurve(sGroup.m_pBend, pProfiles[0]);
    SetProfiledCurve(sGroup.m_pTurbulenceFrequency, pProfiles[1]);
    SetProfiledCurve(sGroup.m_pTurbulence, pProfiles[2]);
    sGroup.m_pTurbulenceIndependence->SetAsDouble(dIndependence);
    sGroup.m_pShimmer->SetAsDouble(0.25);
    SetProfiledCurve(sGroup.m_pFlutterFrequency, pProfiles[3]);
}

} // namespace

void CFan::SetVfxDefaults()
{
    m_pQuality->SetAsInt(0);
    for (ZizProperty* pScalar : {m_pVfxBranchScalarBend, m_pVfxBranchScalarFrequency, m_pVfxBranchScalarFlexibility,
                                 m_pVfxBranchScalarTurbulence, m_pVfxBranchScalarIndependence, m_pVfxBranchScalarChaos})
        pScalar->SetAsDouble(1.0);

    const SVfxBranchLevel& sShared = m_asVfxBranches[0];
    SetProfiledCurve(sShared.m_pBend, c_asSharedProfiles[0]);
    SetProfiledCurve(sShared.m_pFrequency, c_asSharedProfiles[1]);
    SetProfiledCurve(sShared.m_pTurbulence, c_asSharedProfiles[2]);
    SetProfiledCurve(sShared.m_pFlexibility, c_asSharedProfiles[3]);
    sShared.m_pIndependence->SetAsDouble(0.0);

    const double adIndependence[4] = {2.0, 1.5, 3.0, 4.0};
    for (int i = 0; i < 4; ++i)
    {
        const SVfxBranchLevel& sLevel = m_asVfxBranches[i + 1];
        SetProfiledCurve(sLevel.m_pBend, c_asLevelProfiles[i][0]);
        SetProfiledCurve(sLevel.m_pFrequency, c_asLevelProfiles[i][1]);
        SetProfiledCurve(sLevel.m_pTurbulence, c_asLevelProfiles[i][2]);
        SetProfiledCurve(sLevel.m_pFlexibility, c_asLevelProfiles[i][3]);
        sLevel.m_pIndependence->SetAsDouble(adIndependence[i]);
    }
    sShared.m_pChaos->SetAsDouble(1.0);
    sShared.m_pChaos->SetClamp(0.0f, 1.0f);
    sShared.m_pIndependence->SetClamp(0.0f, FLT_MAX);

    const SVfxFrondGroup& sFrond = m_asVfxFrondGroups[0];
    SetFanCurve(sFrond.m_pBend, 1.0f, ZizBezierSpline::PRESET_LINEAR_GROWTH);
    SetFanCurve(sFrond.m_pTurbulenceFrequency, 1.0f, ZizBezierSpline::PRESET_LINEAR_GROWTH);
    SetFanCurve(sFrond.m_pTurbulence, 1.5f, ZizBezierSpline::PRESET_LINEAR_GROWTH);
    sFrond.m_pTurbulenceIndependence->SetAsDouble(2.0);
    sFrond.m_pTurbulenceFlexibility->SetAsDouble(0.0);

    m_pVfxLeafScalarRotation->SetAsDouble(1.0);
    m_pVfxLeafScalarFrequency->SetAsDouble(1.0);
    m_pVfxLeafScalarIndependence->SetAsDouble(1.0);

    SetLeafGroupDefaults(m_asVfxLeafGroups[0], c_asLeafProfiles1, 3.0);
    SetProfiledCurve(m_asVfxLeafGroups[0].m_pFlutter, c_asLeafProfiles1[4]);
    SetLeafGroupDefaults(m_asVfxLeafGroups[1], c_asLeafProfiles2, 2.0);
    SetProfiledCurve(m_asVfxLeafGroups[1].m_pFlutter, MakeGroup2FlutterAmount());
}
