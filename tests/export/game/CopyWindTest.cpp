#include "export/game/CopyWind.h"

#include <gtest/gtest.h>

namespace
{

// A wind state whose every value is distinct: value i of a block is i + 1 plus the block's base.
Verdelune::CWindStateMgr MakeWind(Verdelune::EWindMode eMode)
{
    Verdelune::CWindStateMgr cWind(eMode);
    Verdelune::SConfigLegacy& L = cWind.m_sConfigLegacy;
    L.m_sCommon = Verdelune::SConfigCommon{1, 2, 3, 4, 5, 6, 7, 8, 9};
    L.m_fAnchorOffset = 10;
    L.m_fAnchorDistanceScale = 11;
    for (int o = 0; o < Verdelune::NUM_LEGACY_OSCILLATORS; ++o)
        for (int i = 0; i < 10; ++i)
            L.m_aafOscillators[o][i] = 100.0f * o + i;
    L.m_fGlobalHeight = 30;
    L.m_fGlobalHeightExponent = 1.5f;
    for (int i = 0; i < 10; ++i)
    {
        L.m_afGlobalDistance[i] = 0.5f * i;
        L.m_afGlobalDirectionAdherence[i] = 0.25f * i;
        L.m_asBranch[1].m_afDistance[i] = 3.0f + i;
        L.m_asBranch[1].m_afWhip[i] = 7.0f + i;
        L.m_asLeaf[0].m_afRippleDistance[i] = 0.125f * i;
        L.m_asLeaf[0].m_afTumbleFlip[i] = 0.01f * i;
        L.m_afFrondRippleDistance[i] = 2.0f * i;
    }
    L.m_asBranch[0].m_fTwitch = 0.7f;
    L.m_asBranch[0].m_fTwitchFreqScale = 0.9f;
    L.m_vFrondStyleBranchAnchor = glm::vec3(1.0f, 2.0f, 3.0f);
    L.m_fMaxBranchLength = 4.0f;
    L.m_abOptions[Verdelune::BRANCH_1_WHIP] = true;
    L.m_abOptions[Verdelune::ROLLING] = true;

    Verdelune::SConfigSdk& S = cWind.m_sConfigSdk;
    S.m_sCommon = Verdelune::SConfigCommon{11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int i = 0; i < 20; ++i)
    {
        S.m_sShared.m_afBend[i] = 1.0f + i;
        S.m_sBranch1.m_afOscillation[i] = 2.0f + i;
        S.m_sBranch2.m_afSpeed[i] = 10.0f * i;
        S.m_sBranch2.m_afTurbulence[i] = 0.5f * i;
        S.m_sRipple.m_afPlanar[i] = 3.0f * i;
        S.m_sRipple.m_afSpeed[i] = 20.0f * i;
        S.m_sRipple.m_afFlexibility[i] = 0.1f * i;
    }
    S.m_sShared.m_fIndependence = 1.0f;
    S.m_sBranch1.m_fIndependence = 0.25f;
    S.m_sRipple.m_fIndependence = 0.5f;
    S.m_sRipple.m_fShimmer = 0.8f;
    S.m_fHeightStart = 12.0f;
    S.m_fBranch1StretchLimit = 0.3f;
    S.m_bBranch2Enabled = false;
    cWind.m_fStrength = 0.625f;
    return cWind;
}

} // namespace

TEST(CopyWind, TheOlderRecordScalesLengthsOnlyAndCarriesTheAnchorThroughTheMatrix)
{
    Verdelune::CWindStateMgr cWind = MakeWind(Verdelune::LEGACY_BETTER);
    ZizMatrix3 M(0.0f, 0.0f, 2.0f, 2.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f); // swaps axes and doubles
    VerdeluneDataBuffer::GameEngine8::SWindConfig s{};
    CopyWind(cWind, s, 2.0f, M);

    EXPECT_EQ(s.m_eQuality, 3);
    EXPECT_EQ(s.m_fStrengthResponse, 1);
    EXPECT_EQ(s.m_fDirectionResponse, 2);
    EXPECT_EQ(s.m_fAnchorOffset, 10);
    EXPECT_EQ(s.m_fAnchorDistanceScale, 11);
    EXPECT_EQ(s.m_fGustFrequency, 3);
    EXPECT_EQ(s.m_fGustFallScalar, 9);
    EXPECT_EQ(s.m_afBranch2Frequency[4], 204);
    EXPECT_EQ(s.m_afFrondRippleFrequency[9], 909);
    EXPECT_EQ(s.m_fTreeHeight, 60);
    EXPECT_EQ(s.m_fGlobalHeightExponent, 1.5f);
    EXPECT_EQ(s.m_afGlobalDistance[3], 3.0f);
    EXPECT_EQ(s.m_afGlobalDirectionAdherence[3], 0.75f);
    EXPECT_EQ(s.m_asBranch[1].m_afDistance[2], 10.0f);
    EXPECT_EQ(s.m_asBranch[1].m_afWhip[2], 9.0f);
    EXPECT_EQ(s.m_asBranch[0].m_fSwayBias, 0.7f);
    EXPECT_EQ(s.m_asBranch[0].m_fSwayFrequency, 0.9f);
    EXPECT_EQ(s.m_asLeaf[0].m_afRippleDistance[4], 1.0f);
    EXPECT_EQ(s.m_asLeaf[0].m_afTumbleFlip[4], 0.04f);
    EXPECT_EQ(s.m_afFrondRippleDistance[5], 20.0f);
    EXPECT_EQ(s.m_fBranchLength, 8.0f);
    EXPECT_EQ(s.m_vecWindAnchor, M * ZizVec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(s.m_abOptions[Verdelune::BRANCH_1_WHIP], 1);
    EXPECT_EQ(s.m_abOptions[Verdelune::BRANCH_1_TURBULENCE], 0);
    EXPECT_EQ(s.m_abOptions[27], 0) << "the last option byte is always 0";
}

TEST(CopyWind, OnlyTheFiveNamedLegacyModesHaveAQuality)
{
    const std::pair<Verdelune::EWindMode, int> aCases[] = {{Verdelune::LEGACY_CUSTOM, 0},
                                                           {Verdelune::LEGACY_BEST, 4},
                                                           {Verdelune::LEGACY_BETTER, 3},
                                                           {Verdelune::LEGACY_FAST, 2},
                                                           {Verdelune::LEGACY_FASTEST, 1},
                                                           {Verdelune::LEGACY_PALM, 5},
                                                           {Verdelune::SDK, 0},
                                                           {Verdelune::VFX, 0},
                                                           {Verdelune::LUMBERYARD, 0},
                                                           {Verdelune::OFF, 0}};
    for (const auto& [eMode, nQuality] : aCases)
    {
        Verdelune::CWindStateMgr cWind = MakeWind(eMode);
        VerdeluneDataBuffer::GameEngine8::SWindConfig s{};
        CopyWind(cWind, s, 1.0f, ZizMatrix3(true));
        EXPECT_EQ(s.m_eQuality, nQuality) << eMode;
    }
}

TEST(CopyWind, TheTwoWindTablesScaleAsTheirDialectsDo)
{
    Verdelune::CWindStateMgr cWind = MakeWind(Verdelune::SDK);
    VerdeluneDataBuffer::GameEngine9::CWindConfigSDKWriter cNewer;
    VerdeluneDataBuffer::VerdeluneSDK::CWindConfigSDKWriter cSdk;
    // Stale arrays of other lengths are replaced whole.
    cNewer.m_cShared.m_vTurbulence.assign(25, 9.0f);
    cSdk.m_cRipple.m_vFlexibility.assign(3, 9.0f);
    CopyWind(cWind, cNewer, 2.0f, ZizMatrix3(true));
    CopyWind(cWind, cSdk, 2.0f);

    for (const auto* pGroup : {&cNewer.m_cShared, &cNewer.m_cBranch1, &cNewer.m_cBranch2, &cSdk.m_cShared,
                               &cSdk.m_cBranch1, &cSdk.m_cBranch2})
        for (const auto* pArray : {&pGroup->m_vBend, &pGroup->m_vOscillation, &pGroup->m_vSpeed, &pGroup->m_vTurbulence,
                                   &pGroup->m_vFlexibility})
            EXPECT_EQ(pArray->size(), 20u);
    for (const auto* pRipple : {&cNewer.m_cRipple, &cSdk.m_cRipple})
        for (const auto* pArray :
             {&pRipple->m_vPlanar, &pRipple->m_vDirectional, &pRipple->m_vSpeed, &pRipple->m_vFlexibility})
            EXPECT_EQ(pArray->size(), 20u);
    EXPECT_EQ(cNewer.m_cShared.m_vTurbulence[19], 0.0f);
    EXPECT_FLOAT_EQ(cSdk.m_cRipple.m_vFlexibility[2], 0.2f);

    // Bend and oscillation double in both; speeds are a tenth in the newer dialect, doubled in the SDK's.
    EXPECT_EQ(cNewer.m_cShared.m_vBend[3], 8.0f);
    EXPECT_EQ(cSdk.m_cBranch1.m_vOscillation[3], 10.0f);
    EXPECT_FLOAT_EQ(cNewer.m_cBranch2.m_vSpeed[5], 5.0f);
    EXPECT_EQ(cSdk.m_cBranch2.m_vSpeed[5], 100.0f);
    EXPECT_FLOAT_EQ(cNewer.m_cRipple.m_vSpeed[5], 10.0f);
    EXPECT_EQ(cSdk.m_cRipple.m_vSpeed[5], 200.0f);
    EXPECT_EQ(cNewer.m_cBranch2.m_vTurbulence[4], 2.0f);
    EXPECT_EQ(cSdk.m_cBranch2.m_vTurbulence[4], 2.0f);
    EXPECT_EQ(cNewer.m_cRipple.m_vPlanar[2], 12.0f);
    EXPECT_EQ(cSdk.m_cRipple.m_vPlanar[2], 12.0f);
    // Independences and shimmer: unscaled in the newer dialect; doubled and halved in the SDK's.
    EXPECT_EQ(cNewer.m_cBranch1.m_fIndependence, 0.25f);
    EXPECT_EQ(cSdk.m_cBranch1.m_fIndependence, 0.5f);
    EXPECT_EQ(cSdk.m_cShared.m_fIndependence, 2.0f);
    EXPECT_EQ(cNewer.m_cRipple.m_fIndependence, 0.5f);
    EXPECT_EQ(cSdk.m_cRipple.m_fIndependence, 1.0f);
    EXPECT_EQ(cNewer.m_cRipple.m_fShimmer, 0.8f);
    EXPECT_EQ(cSdk.m_cRipple.m_fShimmer, 0.4f);
    // Unscaled values and switches; the current strength only in the newer dialect.
    using CCommon = VerdeluneDataBuffer::Shared::CWindConfigCommonWriter;
    for (const CCommon* pCommon :
         {static_cast<const CCommon*>(&cNewer.m_cCommon), static_cast<const CCommon*>(&cSdk.m_cCommon)})
    {
        EXPECT_EQ(pCommon->m_fStrengthResponse, 11.0f);
        EXPECT_EQ(pCommon->m_fGustFallScalar, 19.0f);
    }
    EXPECT_EQ(cNewer.m_cCommon.m_fCurrentStrength, 0.625f);
    EXPECT_EQ(cSdk.m_fSharedStartHeight, 12.0f);
    EXPECT_EQ(cNewer.m_fBranch1StretchLimit, 0.3f);
    EXPECT_TRUE(cNewer.m_bBranch1Enabled);
    EXPECT_FALSE(cSdk.m_bBranch2Enabled);
}
