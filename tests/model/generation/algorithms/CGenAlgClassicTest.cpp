#include "model/generation/algorithms/CGenAlgClassic.h"
#include "model/generation/CGenerator.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/model/NodeTestKinds.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

namespace
{

// One generated generator under the start generator, and a free-standing parent node.
class ClassicPlacement : public ::testing::Test
{
protected:
    ClassicPlacement() : m_cPlant(1)
    {
        m_pGenerator = m_cPlant.m_vGenerators[1];
        m_pClassic = static_cast<CGenAlgClassic*>(m_pGenerator->GetAlgorithm(0));
        m_pGenerator->m_pGenerationSeed->SetAsInt(1000);
        m_pGenerator->PrepareForParallelWork();
    }

    CSplineProperty* Curve(const char* name) { return static_cast<CSplineProperty*>(m_pGenerator->GetProperty(name)); }

    void SetCurve(const char* name, float value)
    {
        CSplineProperty* pCurve = Curve(name);
        pCurve->m_fValue = value;
        pCurve->MarkAsDirty();
    }

    // Places on the parent with parent seed index 0 and returns the records.
    SLocations Place(float parentScale = 40.0f)
    {
        m_pGenerator->PrepareForParallelWork();
        SLocations locations;
        m_pGenerator->FillLocationVector(0, locations, parentScale, &m_cParent, false);
        return locations;
    }

    static size_t Kept(const SLocations& locations)
    {
        size_t n = 0;
        for (const SLocation& location : locations)
        {
            n += location.Is(SLocation::Pruned) ? 0 : 1;
        }
        return n;
    }

    CGenTestModel m_cPlant;
    CGenerator* m_pGenerator = nullptr;
    CGenAlgClassic* m_pClassic = nullptr;
    CGenTestNode m_cParent;
};

} // namespace

TEST_F(ClassicPlacement, DefaultsGiveOneChildAtAngleZeroInsideTheRange)
{
    const SLocations locations = Place();
    ASSERT_EQ(locations.size(), 1u);
    EXPECT_EQ(locations[0].m_fAngleStartPercent, 0.0f);
    EXPECT_GE(locations[0].m_fAbsoluteStartPercent, 0.0f);
    EXPECT_LE(locations[0].m_fAbsoluteStartPercent, 1.0f);
    EXPECT_EQ(locations[0].m_fAbsoluteStartPercent, locations[0].m_fRelativeStartPercent);
    EXPECT_FALSE(locations[0].Is(SLocation::Pruned));
    EXPECT_EQ(locations[0].m_pGenerator, m_pGenerator);
}

TEST_F(ClassicPlacement, CountsFollowStyleEditsAndSplits)
{
    struct SCase
    {
        int m_nStyle;
        float m_fFrequency;
        float m_fScale;
        int m_nEdit;
        int m_nSplits;
        float m_fSplitAt;
        size_t m_nExpected;
    };
    const SCase aCases[] = {
        {1, 10.0f, 40.0f, 0, 1, 1.0f, 10}, // trunc(40 x 10 x 0.025)
        {1, 10.0f, 20.0f, 0, 1, 1.0f, 5},
        {0, 3.0f, 40.0f, -5, 1, 1.0f, 0},
        {0, 3.0f, 40.0f, 2, 1, 1.0f, 5},
        {0, 3.0f, 40.0f, 0, 2, 0.6f, 4}, // trunc((1 x 0.4 + 1) x 3 + 0.5)
        {0, 10.0f, 40.0f, 0, 2, 0.6f, 14},
    };
    for (const SCase& c : aCases)
    {
        m_pClassic->m_pStyle->SetAsInt(c.m_nStyle);
        SetCurve("Generation:Frequency", c.m_fFrequency);
        SetChildCountEdit(m_cParent, c.m_nEdit);
        m_cParent.m_nSplits = c.m_nSplits;
        m_cParent.m_fSplitPosition = c.m_fSplitAt;
        EXPECT_EQ(Place(c.m_fScale).size(), c.m_nExpected)
            << "style " << c.m_nStyle << " frequency " << c.m_fFrequency << " edit " << c.m_nEdit;
    }
}

TEST_F(ClassicPlacement, BalancedChildrenTakeEvenAnglesAndTableSeeds)
{
    SetCurve("Generation:Frequency", 4.0f);
    m_pGenerator->m_pSeedStyle->SetAsInt(1); // "Optimal": the seeds start from the seeded cursor
    const SLocations locations = Place();
    ASSERT_EQ(locations.size(), 4u);
    for (size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ(locations[k].m_fAngleStartPercent, 0.25f * static_cast<float>(k));
        EXPECT_EQ(locations[k].m_nOrdinal, static_cast<int>(k));
        // Per record: the seed draw, then one variance draw each for rotation and position.
        const float u = CRandom::m_pTable[1000 + 1 + 3 * k];
        EXPECT_EQ(locations[k].m_nRandomSeed, static_cast<int>(u * 2147483648.0f));
    }
}

TEST_F(ClassicPlacement, DistributedStepsSitAtStepCentresAndShareTheCount)
{
    m_pClassic->m_pStepsEnabled->SetAsBool(true);
    SetCurve("Generation:Steps:Number", 3.0f);
    SetCurve("Generation:Frequency", 10.0f);
    SetCurve("Generation:First", 0.2f);
    SetCurve("Generation:Last", 0.8f);
    const SLocations locations = Place();
    ASSERT_EQ(locations.size(), 10u);
    // Flat profiles: three equal steps, 10 x 1/3 handed out with carry as 3, 4 and 3.
    const float afCentres[] = {1.0f / 6.0f, 0.5f, 5.0f / 6.0f};
    const size_t anCounts[] = {3, 4, 3};
    size_t q = 0;
    for (int j = 0; j < 3; ++j)
    {
        for (size_t b = 0; b < anCounts[j]; ++b, ++q)
        {
            EXPECT_NEAR(locations[q].m_fRelativeStartPercent, afCentres[j], 1e-3f) << "record " << q;
            EXPECT_NEAR(locations[q].m_fAbsoluteStartPercent, 0.2f + 0.6f * afCentres[j], 1e-3f);
            EXPECT_NEAR(locations[q].m_fAngleStartPercent, static_cast<float>(b) / anCounts[j], 1e-6f);
        }
    }
}

TEST_F(ClassicPlacement, StepsWithASplitDoubleTheFarStepsAndTurnEveryOtherChildBack)
{
    m_pClassic->m_pStepsEnabled->SetAsBool(true);
    SetCurve("Generation:Steps:Number", 2.0f);
    SetCurve("Generation:Frequency", 4.0f);
    m_cParent.m_nSplits = 2;
    m_cParent.m_fSplitPosition = 0.6f;
    const SLocations locations = Place();
    // Step centres 0.25 and 0.75: the second lies past the split and places 2 x 2 children.
    ASSERT_EQ(locations.size(), 6u);
    const float fInverse = 0.25f;
    for (size_t q = 2; q < 6; ++q)
    {
        const float fBase = static_cast<float>(q - 2) * fInverse;
        EXPECT_NEAR(locations[q].m_fAngleStartPercent, q % 2 == 0 ? fBase - fInverse : fBase, 1e-6f);
    }
}

TEST_F(ClassicPlacement, PruningKeepsAllAtOneAndAlmostNoneAtZero)
{
    SetCurve("Generation:Frequency", 50.0f);
    Curve("Generation:Pruning")->m_bParentCurve = false;
    SetCurve("Generation:Pruning", 1.0f);
    EXPECT_EQ(Kept(Place()), 50u);
    SetCurve("Generation:Pruning", 0.0f);
    EXPECT_EQ(Kept(Place()), 0u); // no table entry in the drawn range is exactly 0
}

TEST_F(ClassicPlacement, NonPositiveSizeFactorPlacesNothing)
{
    SLocations locations;
    m_pGenerator->PrepareForParallelWork();
    EXPECT_TRUE(m_pClassic->FillLocationVector(0, locations, 0.0f, &m_cParent, nullptr, nullptr));
    EXPECT_TRUE(locations.empty());
}

TEST_F(ClassicPlacement, MoreFewerAndSetFrequencyAdjustTheFrequency)
{
    CSplineProperty* pFrequency = Curve("Generation:Frequency");
    pFrequency->m_fValue = 2.6f;
    m_pGenerator->More();
    EXPECT_EQ(pFrequency->m_fValue, 4.0f);
    pFrequency->m_fValue = 0.4f;
    m_pGenerator->Fewer();
    EXPECT_EQ(pFrequency->m_fValue, 0.0f);
    m_pClassic->m_pStyle->SetAsInt(1);
    m_pClassic->m_pStepsEnabled->SetAsBool(true);
    m_pClassic->SetFrequency(7);
    EXPECT_EQ(pFrequency->m_fValue, 7.0f);
    EXPECT_EQ(m_pClassic->m_pStyle->GetAsInt(), 0);
    EXPECT_FALSE(m_pClassic->m_pStepsEnabled->GetAsBool());
}

TEST_F(ClassicPlacement, AlignRollIsZeroForAVerticalParentAndAHalfTurnRangeOtherwise)
{
    // Identity frame: the parent's y axis is horizontal and its z axis points straight up.
    EXPECT_EQ(m_pClassic->ComputeAlignRoll(0.5f, &m_cParent), 0.0f);
    // A parent lying along world x with its y axis tilted 30 degrees out of the vertical plane.
    const float c = std::cos(0.5235988f);
    const float s = std::sin(0.5235988f);
    m_cParent.m_cAnchorFrame = ZizMatrix3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 0.0f),
                                          ZizVec3(0.0f, 0.0f, 0.0f), true);
    m_cParent.m_cAnchorFrame.SetAxis(0, ZizVec3(0.0f, c, s));
    m_cParent.m_cAnchorFrame.SetAxis(1, ZizVec3(0.0f, -s, c));
    m_cParent.m_cAnchorFrame.SetAxis(2, ZizVec3(1.0f, 0.0f, 0.0f));
    const float fRoll = m_pClassic->ComputeAlignRoll(0.5f, &m_cParent);
    EXPECT_GE(fRoll, 1.0f);
    EXPECT_LE(fRoll, 2.0f);
    EXPECT_NEAR(std::fabs(fRoll - 1.5f), 30.0f / 360.0f, 1e-4f);
}

TEST_F(ClassicPlacement, AlignTurnsEveryChildByTheAlignRollInTheNumberStepsAndWalkModes)
{
    const float c = std::cos(0.5235988f);
    const float s = std::sin(0.5235988f);
    m_cParent.m_cAnchorFrame.SetAxis(0, ZizVec3(0.0f, c, s));
    m_cParent.m_cAnchorFrame.SetAxis(1, ZizVec3(0.0f, -s, c));
    m_cParent.m_cAnchorFrame.SetAxis(2, ZizVec3(1.0f, 0.0f, 0.0f));
    const float fRoll = m_pClassic->ComputeAlignRoll(0.0f, &m_cParent);
    ASSERT_GE(fRoll, 1.0f);
    struct SCase
    {
        int m_nMode;
        const char* m_pAlign;
        float m_fTurn; // what Align adds to every angle
    };
    const SCase aCases[] = {
        {3, "Generation:Absolute:Align", fRoll},
        {4, "Generation:Absolute Steps:Align", fRoll},
        {5, "Generation:Phyllotaxy:Arrangement:Align", fRoll - 0.25f}, // the walk turns a quarter back
    };
    for (const SCase& c : aCases)
    {
        m_pGenerator->m_pMode->SetAsInt(c.m_nMode);
        for (const char* pStyle : {"Individual", "Group"})
        {
            ZizProperty* pAlign = m_pGenerator->GetProperty(c.m_pAlign);
            m_pGenerator->GetProperty(std::string(c.m_pAlign) + " style")->SetAsInt(std::string(pStyle) == "Group");
            pAlign->SetAsBool(false);
            const SLocations off = Place();
            pAlign->SetAsBool(true);
            const SLocations on = Place();
            ASSERT_FALSE(off.empty()) << c.m_pAlign;
            ASSERT_EQ(on.size(), off.size()) << c.m_pAlign;
            for (size_t i = 0; i < on.size(); ++i)
            {
                EXPECT_NEAR(on[i].m_fAngleStartPercent - off[i].m_fAngleStartPercent, c.m_fTurn, 1e-5f)
                    << c.m_pAlign << " " << pStyle << " record " << i;
            }
        }
    }
}

TEST_F(ClassicPlacement, ShouldHidePropertyOnlyForItsOwnProperties)
{
    EXPECT_TRUE(m_pClassic->ShouldHideProperty(m_pClassic->m_pFrequency, false, false));
    EXPECT_TRUE(m_pClassic->ShouldHideProperty(m_pClassic->m_pFrequency, true, true));
    EXPECT_FALSE(m_pClassic->ShouldHideProperty(m_pClassic->m_pFrequency, false, true));
    EXPECT_FALSE(m_pClassic->ShouldHideProperty(m_pGenerator->m_pFirst, true, false));
}
