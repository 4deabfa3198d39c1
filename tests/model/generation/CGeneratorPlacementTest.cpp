#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/skin/CSkinVertex.h"
#include "tests/model/GeneratorTestKinds.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A generated parent that may place children at anchors of its own and offers extension spots
// with spines of its choosing.
class CSpotParentNode : public CGenTestNode
{
public:
    struct SSpot
    {
        std::vector<CSpineVertex> m_vSpine;
        bool m_bSkinny = false;
        bool m_bFromBreak = false;
    };
    // What the last anchor fill was asked.
    struct SFill
    {
        int m_nCalls = 0;
        CGenerator* m_pGenerator = nullptr;
        unsigned int m_uiIndex = 0;
        float m_fFirst = -1.0f;
        float m_fLast = -1.0f;
        int m_nChoice = -1;
    };

    CNode* Clone() const override { return new CSpotParentNode(*this); }
    bool UsesGenerationAnchors() const override { return m_bAnchors; }
    // One record per anchor; choice 0 takes them all, choice k only anchor k.
    void FillLocationVector(SLocations& locations, CGenerator* generator, unsigned int index, float first, float last,
                            int choice) override
    {
        m_sFill = {m_sFill.m_nCalls + 1, generator, index, first, last, choice};
        for (size_t a = 0; a < m_vAnchors.size(); ++a)
        {
            if (choice == 0 || choice == static_cast<int>(a) + 1)
            {
                SLocation location(generator);
                location.m_fAbsoluteStartPercent = m_vAnchors[a];
                location.m_nAnchorIndex = static_cast<int32_t>(a);
                locations.push_back(location);
            }
        }
    }
    int GetNumExtensionSpots() const override { return static_cast<int>(m_vSpots.size()); }
    void GetSpineInfo(int spot, int, std::vector<CSpineVertex>*& spine, CSkin*&, CSkin*&, bool& skinny, bool& fromBreak,
                      bool) override
    {
        if (spot < 0 || spot >= GetNumExtensionSpots())
        {
            return;
        }
        spine = &m_vSpots[spot].m_vSpine;
        skinny = m_vSpots[spot].m_bSkinny;
        fromBreak = m_vSpots[spot].m_bFromBreak;
    }

    // Adds a spot whose spine runs from the first radius to the last.
    void AddSpot(bool skinny, bool fromBreak, float firstRadius, float lastRadius)
    {
        SSpot spot;
        spot.m_vSpine.resize(3);
        spot.m_vSpine.front().SetRadius(firstRadius);
        spot.m_vSpine[1].SetRadius(0.5f * (firstRadius + lastRadius));
        spot.m_vSpine.back().SetRadius(lastRadius);
        spot.m_bSkinny = skinny;
        spot.m_bFromBreak = fromBreak;
        m_vSpots.push_back(spot);
    }

    bool m_bAnchors = false;
    std::vector<float> m_vAnchors;
    std::vector<SSpot> m_vSpots;
    SFill m_sFill;
};

class GeneratorPlacementInputs : public ::testing::Test
{
protected:
    GeneratorPlacementInputs() : m_cPlant(1), m_pGenerator(m_cPlant.m_vGenerators[1])
    {
        // Only the inputs under test place records.
        SetCurve("Generation:Frequency", 0.0f);
    }

    void SetCurve(const char* name, float value)
    {
        auto* pCurve = static_cast<CSplineProperty*>(m_pGenerator->GetProperty(name));
        pCurve->m_fValue = value;
        pCurve->MarkAsDirty();
    }
    void SetItem(const char* name, int value) { m_pGenerator->GetProperty(name)->SetAsInt(value); }

    SLocations Place(CNode* parent, unsigned int parentSeedIndex = 0)
    {
        m_pGenerator->PrepareForParallelWork();
        SLocations locations;
        m_pGenerator->FillLocationVector(parentSeedIndex, locations, 40.0f, parent, false);
        return locations;
    }

    CGenTestModel m_cPlant;
    CGenerator* m_pGenerator;
};

} // namespace

TEST_F(GeneratorPlacementInputs, ClickPlacesBecomeChildrenAtTheirSpots)
{
    struct SCase
    {
        int m_nClickPlace;
        int m_nFrequency;
        size_t m_nChildren; // the click child, when made, is the last one
    };
    // "Any" takes every click, a number only the clicks made with it, "None" none of them.
    for (const SCase& c : {SCase{-1, 0, 1}, SCase{3, 0, 1}, SCase{4, 0, 0}, SCase{-2, 0, 0}, SCase{3, 2, 3}})
    {
        CGenTestModel cPlant(1);
        CGenerator* pGenerator = cPlant.m_vGenerators[1];
        auto* pFrequency = static_cast<CSplineProperty*>(pGenerator->GetProperty("Generation:Frequency"));
        pFrequency->m_fValue = static_cast<float>(c.m_nFrequency);
        pFrequency->MarkAsDirty();
        pGenerator->GetProperty("Generation:Shared:Click place")->SetAsInt(c.m_nClickPlace);
        cPlant.m_pRoot->AddClickPlace(0.4f, 0.25f, 3);
        cPlant.PlaceLevel(1);
        const std::vector<CNode*> vChildren = pGenerator->GetGeneratedNodes();
        ASSERT_EQ(vChildren.size(), c.m_nChildren) << c.m_nClickPlace;
        if (c.m_nClickPlace == -1 || c.m_nClickPlace == 3)
        {
            const CNode* pClicked = vChildren.back();
            EXPECT_FLOAT_EQ(pClicked->GetAbsoluteStartPercent(), 0.4f);
            EXPECT_FLOAT_EQ(pClicked->GetRelativeStartPercent(), 0.4f);
            EXPECT_FLOAT_EQ(pClicked->GetAngleStartPercent(), 0.25f);
            EXPECT_FALSE(pClicked->IsPruned());
            EXPECT_EQ(pClicked->GetNodeParent(), cPlant.m_pRoot);
        }
    }
}

TEST_F(GeneratorPlacementInputs, ExtensionSpotsAreTakenOncePerKeyAsTheTypeSelects)
{
    CSpotParentNode cParent;
    cParent.AddSpot(true, false, 1.0f, 0.5f);  // 0: skinny
    cParent.AddSpot(false, true, 1.0f, 0.5f);  // 1: fat, from a break
    cParent.AddSpot(false, false, 1.0f, 0.0f); // 2: closes to nothing, never taken
    struct SCase
    {
        int m_nType;
        std::vector<int> m_vSpots;
    };
    const SCase aCases[] = {{0, {}},  {1, {0, 1}}, {2, {0}},  {3, {1}}, {4, {0}},
                            {5, {1}}, {6, {1}},    {7, {-5}}, {8, {0}}};
    for (const SCase& c : aCases)
    {
        SetItem("Generation:Shared:Extend parent", c.m_nType);
        const SLocations locations = Place(&cParent);
        ASSERT_EQ(locations.size(), c.m_vSpots.size()) << "type " << c.m_nType;
        for (size_t q = 0; q < locations.size(); ++q)
        {
            const SLocation& location = locations[q];
            EXPECT_EQ(location.m_nExtensionSpot, c.m_vSpots[q]) << "type " << c.m_nType;
            EXPECT_TRUE(location.Is(SLocation::Extension));
            EXPECT_FALSE(location.Is(SLocation::SiblingExtensions));
            EXPECT_EQ(location.m_nOrdinal, static_cast<int>(q));
            // Extensions start at the parent's end; the bottom one at its start.
            EXPECT_FLOAT_EQ(location.m_fAbsoluteStartPercent, c.m_nType == 7 ? 0.0f : 1.0f);
            EXPECT_GE(location.m_fKnockoutRank, 0.0f);
            EXPECT_LT(location.m_fKnockoutRank, 1.0f);
        }
    }
    // A count of 2 takes each spot twice, half a turn apart, as siblings.
    SetItem("Generation:Shared:Extend parent", 1);
    SetCurve("Generation:Shared:Extend parent:Count", 2.0f);
    const SLocations siblings = Place(&cParent);
    ASSERT_EQ(siblings.size(), 4u);
    const int aSpots[] = {0, 0, 1, 1};
    const float aAngles[] = {0.0f, 0.5f, 0.0f, 0.5f};
    for (size_t q = 0; q < 4; ++q)
    {
        EXPECT_EQ(siblings[q].m_nExtensionSpot, aSpots[q]);
        EXPECT_FLOAT_EQ(siblings[q].m_fAngleStartPercent, aAngles[q]);
        EXPECT_TRUE(siblings[q].Is(SLocation::SiblingExtensions));
    }
    // A parent without spines offers nothing to extend.
    CGenTestNode cBare;
    EXPECT_TRUE(Place(&cBare).empty());
}

TEST_F(GeneratorPlacementInputs, AnchorChoiceAndBoundsReachTheParentsFill)
{
    CSpotParentNode cParent;
    cParent.m_bAnchors = true;
    cParent.m_vAnchors = {0.1f, 0.5f, 0.9f};
    // Neither click places nor extension spots join anchor placement.
    cParent.AddSpot(true, false, 1.0f, 1.0f);
    cParent.AddClickPlace(0.3f, 0.0f, 1);
    SetItem("Generation:Shared:Click place", -1);
    SetItem("Generation:Shared:Extend parent", 1);
    SetCurve("Generation:First", 0.2f);
    SetCurve("Generation:Last", 0.8f);
    SetItem("Generation:Anchors", 2);
    const SLocations one = Place(&cParent, 7);
    EXPECT_TRUE(m_pGenerator->m_bPlacedByAnchors);
    EXPECT_EQ(cParent.m_sFill.m_nCalls, 1);
    EXPECT_EQ(cParent.m_sFill.m_pGenerator, m_pGenerator);
    EXPECT_EQ(cParent.m_sFill.m_uiIndex, 7u);
    EXPECT_FLOAT_EQ(cParent.m_sFill.m_fFirst, 0.2f);
    EXPECT_FLOAT_EQ(cParent.m_sFill.m_fLast, 0.8f);
    EXPECT_EQ(cParent.m_sFill.m_nChoice, 2);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].m_nAnchorIndex, 1);
    EXPECT_FLOAT_EQ(one[0].m_fAbsoluteStartPercent, 0.5f);
    EXPECT_EQ(one[0].m_nOrdinal, 0);
    EXPECT_FALSE(one[0].Is(SLocation::Extension));
    SetItem("Generation:Anchors", 0);
    const SLocations all = Place(&cParent);
    EXPECT_EQ(cParent.m_sFill.m_nChoice, 0);
    ASSERT_EQ(all.size(), 3u);
    for (size_t q = 0; q < all.size(); ++q)
    {
        EXPECT_EQ(all[q].m_nAnchorIndex, static_cast<int>(q));
    }
    // The same parent without anchors gets the click place and the extension instead.
    cParent.m_bAnchors = false;
    const SLocations instead = Place(&cParent);
    EXPECT_FALSE(m_pGenerator->m_bPlacedByAnchors);
    EXPECT_EQ(cParent.m_sFill.m_nCalls, 2);
    ASSERT_EQ(instead.size(), 2u);
    EXPECT_FLOAT_EQ(instead[0].m_fAbsoluteStartPercent, 0.3f);
    EXPECT_TRUE(instead[1].Is(SLocation::Extension));
}

TEST_F(GeneratorPlacementInputs, ClippingPrunesMovedRecordsOutsideTheWidenedRangeButNoExtension)
{
    CSpotParentNode cParent;
    cParent.AddSpot(true, false, 1.0f, 1.0f);
    for (const float fPercent : {0.1f, 0.5f, 0.9f})
    {
        cParent.AddClickPlace(fPercent, 0.0f, 1);
    }
    SetItem("Generation:Shared:Click place", -1);
    SetItem("Generation:Shared:Extend parent", 1);
    SetCurve("Generation:First", 0.2f);
    SetCurve("Generation:Last", 0.6f);
    SetCurve("Generation:Shared:Boundaries:Clip", 0.1f); // keeps [0.1, 0.7]
    auto* pClip = static_cast<CSplineProperty*>(m_pGenerator->GetProperty("Generation:Shared:Boundaries:Clip"));
    struct SCase
    {
        bool m_bClip;
        float m_fOffset;
        std::vector<bool> m_vPruned; // the three clicks, then the extension
    };
    const SCase aCases[] = {
        {true, 0.3f, {false, true, true, false}},   // 0.4, 0.8, 1.2 and the extension at 1.3
        {true, -0.3f, {true, false, false, false}}, // -0.2, 0.2, 0.6 and the extension at 0.7
        {true, 0.0f, {false, false, true, false}},  // 0.9 lies beyond 0.7 unmoved
        {false, 0.3f, {false, false, false, false}},
    };
    for (const SCase& c : aCases)
    {
        pClip->m_bEnabled = c.m_bClip;
        SetCurve("Generation:Shared:Position", c.m_fOffset);
        const SLocations locations = Place(&cParent);
        ASSERT_EQ(locations.size(), 4u);
        EXPECT_TRUE(locations[3].Is(SLocation::Extension));
        for (size_t q = 0; q < 4; ++q)
        {
            EXPECT_EQ(locations[q].Is(SLocation::Pruned), c.m_vPruned[q])
                << "clip " << c.m_bClip << " offset " << c.m_fOffset << " record " << q << " at "
                << locations[q].m_fAbsoluteStartPercent;
        }
    }
}
