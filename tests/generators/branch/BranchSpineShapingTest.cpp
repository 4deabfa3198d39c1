#include "generators/branch/BranchSpineShaper.h"
#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"
#include "ziz/curves/ZizBezierSpline.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

void SetProfile(CBranchTestPlant& cPlant, int nLevel, const char* szName, ZizBezierSpline::EPreset ePreset)
{
    auto* pCurve = static_cast<CSplineProperty*>(cPlant.Generator(nLevel)->GetProperty(szName));
    pCurve->AllocateProfileSpline();
    pCurve->GetProfileSpline()->SelectPreset(ePreset);
}

} // namespace

TEST(BranchSpineShaping, MatchParentSamplesTheParentBetweenTheOrderedEndsPlusATenthOfAPercent)
{
    struct SCase
    {
        float fStart;
        float fEnd;
        float fLow;
        float fHigh;
    };
    for (const SCase& c :
         {SCase{0.8f, 0.2f, 0.2f, 0.801f}, SCase{0.2f, 0.8f, 0.2f, 0.801f}, SCase{1.0f, 1.0f, 1.0f, 1.0f}})
    {
        CBranchTestPlant cPlant(2);
        cPlant.StraightTrunk(30.0f, 31);
        cPlant.Set(2, "Generation:Frequency", 1.0f);
        cPlant.Set(2, "Segments:Accuracy", 7.0f);
        cPlant.Set(2, "Spine:Style", 1.0f);
        cPlant.Set(2, "Spine:Droop:Enabled", 1.0f);
        cPlant.Set(2, "Spine:Match parent:Start", c.fStart);
        cPlant.Set(2, "Spine:Match parent:End", c.fEnd);
        cPlant.Compute();
        ASSERT_EQ(cPlant.Nodes(2).size(), 1u);
        const std::vector<CSpineVertex>& vSpine = cPlant.Nodes(2)[0]->m_vSpine;
        ASSERT_EQ(vSpine.size(), 7u) << c.fStart;
        for (size_t i = 0; i < vSpine.size(); ++i)
        {
            const float u = c.fLow + (c.fHigh - c.fLow) * static_cast<float>(i) / 6.0f;
            EXPECT_NEAR(vSpine[i].m_vecPosition.z, 30.0f * u, 1e-4f) << c.fStart << " " << i;
            EXPECT_NEAR(vSpine[i].m_vecPosition.x, 0.0f, 1e-5f);
        }
        EXPECT_NEAR(cPlant.Nodes(2)[0]->m_fSpineLength, 30.0f * (c.fHigh - c.fLow), 1e-4f);
    }
}

TEST(BranchSpineShaping, ARampPathOfTheSpineLengthDoesNotBendButACurvedOneDoes)
{
    for (ZizBezierSpline::EPreset ePreset : {ZizBezierSpline::PRESET_LINEAR_GROWTH, ZizBezierSpline::PRESET_EXP_GROWTH})
    {
        CBranchTestPlant cPlant(1);
        cPlant.StraightTrunk(10.0f, 21);
        cPlant.Set(1, "Spine:Path:Amount", 0.5f);
        cPlant.Set(1, "Spine:Path:Length", 10.0f);
        SetProfile(cPlant, 1, "Spine:Path:Amount", ePreset);
        cPlant.Compute();
        const std::vector<CSpineVertex>& vSpine = cPlant.Nodes(1)[0]->m_vSpine;
        ASSERT_EQ(vSpine.size(), 21u);
        const float fOffAxis = std::hypot(vSpine.back().m_vecPosition.x, vSpine.back().m_vecPosition.y);
        if (ePreset == ZizBezierSpline::PRESET_LINEAR_GROWTH)
            EXPECT_LT(fOffAxis, 1e-4f);
        else
            EXPECT_GT(fOffAxis, 0.1f);
    }
}

TEST(BranchSpineShaping, ZigzagKinksHalfFirstThenAlternatesAfterEachSpacing)
{
    CBranchTestPlant cPlant(1);
    cPlant.StraightTrunk(10.0f, 5);
    SetProfile(cPlant, 1, "Spine:Shape:Zigzag:Segment length:Absolute", ZizBezierSpline::PRESET_MAX);
    SetProfile(cPlant, 1, "Spine:Shape:Zigzag:Intensity", ZizBezierSpline::PRESET_MAX);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    SBranchSpineShaper sShaper;
    sShaper.m_fZigzagSpacing = 0.25f;
    sShaper.m_fZigzagAngle = 20.0f;
    ZizMatrix3 F(true);
    std::vector<float> vKinks;
    std::vector<float> vHeadings;
    // t in sixteenths, so every sum of switch points is exact.
    for (int i = 0; i <= 16; ++i)
    {
        const float t = static_cast<float>(i) / 16.0f;
        if (sShaper.Zigzag(*pTrunk, F, t))
        {
            vKinks.push_back(t);
            const ZizVec3 z = F.GetAxis(2);
            vHeadings.push_back(std::atan2(z.x, z.z) * 57.2957763671875f);
        }
    }
    ASSERT_EQ(vKinks.size(), 4u);
    EXPECT_EQ(vKinks, (std::vector<float>{0.0f, 0.3125f, 0.625f, 0.9375f}));
    EXPECT_EQ(sShaper.m_nZigzagCount, 4);
    for (size_t k = 0; k < vHeadings.size(); ++k)
        EXPECT_NEAR(std::fabs(vHeadings[k]), 10.0f, 1e-3f) << k;
    EXPECT_LT(vHeadings[0] * vHeadings[1], 0.0f);
    EXPECT_LT(vHeadings[1] * vHeadings[2], 0.0f);
    EXPECT_LT(vHeadings[2] * vHeadings[3], 0.0f);
}

TEST(BranchSpineShaping, GroundPruningRemovesBranchesThatReachTheGroundAndKeepsTheOthers)
{
    struct SCase
    {
        float fStartAngle;
        bool bGroundPruning;
        bool bKept;
    };
    for (const SCase& c : {SCase{0.9f, true, false}, SCase{0.9f, false, true}, SCase{0.2f, true, true}})
    {
        CBranchTestPlant cPlant(2);
        cPlant.StraightTrunk(30.0f, 31);
        cPlant.Set(2, "Generation:Frequency", 6.0f);
        cPlant.Set(2, "Spine:Length:Absolute", 100.0f);
        cPlant.Set(2, "Spine:Length:+ % of parent", 0.0f);
        cPlant.Set(2, "Skin:Radius:Length kill ratio", 0.0f);
        cPlant.Set(2, "Segments:Accuracy", 50.0f);
        cPlant.Set(2, "Spine:Orientation:Start angle", c.fStartAngle);
        cPlant.Set(2, "Spine:Prune:Ground", c.bGroundPruning ? 1.0f : 0.0f);
        cPlant.Compute();
        ASSERT_FALSE(cPlant.Nodes(2).empty());
        for (CBranchNode* pBranch : cPlant.Nodes(2))
        {
            EXPECT_EQ(pBranch->m_uiFlags.m_bValidPosition, c.bKept) << c.fStartAngle << " " << c.bGroundPruning;
            EXPECT_EQ(pBranch->m_vSpine.empty(), !c.bKept);
            if (c.bKept && !c.bGroundPruning)
            {
                EXPECT_LT(pBranch->m_vSpine.back().m_vecPosition.z, 0.0f);
            }
        }
    }
}

TEST(BranchSpineShaping, TheWalksTailAddsLateNoise)
{
    for (const float fAmount : {0.0f, 0.5f})
    {
        CBranchTestPlant cPlant(1);
        cPlant.StraightTrunk(10.0f, 21);
        cPlant.Set(1, "Spine:Noise:Late:Amount", fAmount);
        cPlant.Compute();
        float fOffAxis = 0.0f;
        for (const CSpineVertex& v : cPlant.Nodes(1)[0]->m_vSpine)
            fOffAxis = std::max(fOffAxis, std::hypot(v.m_vecPosition.x, v.m_vecPosition.y));
        if (fAmount > 0.0f)
            EXPECT_GT(fOffAxis, 1e-3f);
        else
            EXPECT_LT(fOffAxis, 1e-5f);
    }
}
