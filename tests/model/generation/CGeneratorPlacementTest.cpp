#include "model/generation/CGenerator.h"
#include "model/generation/SLocation.h"
#include "model/skin/CSkinVertex.h"
#include "scene/CProjector.h"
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

// A generated node kind that answers as a base or a base-reference template.
class CRoleNode : public CGenTestNode
{
public:
    CNode* Clone() const override { return new CRoleNode(*this); }
    bool IsBaseNode() const override { return m_bBase; }
    bool IsBaseRefNode() const override { return m_bBaseRef; }

    bool m_bBase = false;
    bool m_bBaseRef = false;
};

// A projector that hits every generator it is asked about a fixed number of times.
class CHitProjector : public CProjector
{
public:
    CHitProjector(CTreeModel* model, int hits) : CProjector(model), m_nHits(hits) {}
    bool CastRays(CGenerator*, int pass, std::vector<SRayHitLocation>& hits) override
    {
        m_vPasses.push_back(pass);
        if (m_nHits < 0)
        {
            return false;
        }
        for (int n = 0; n < m_nHits; ++n)
        {
            SRayHitLocation hit;
            hit.m_vecHitPoint = ZizVec3(static_cast<float>(n), 0.0f, 0.0f);
            hits.push_back(hit);
        }
        return true;
    }

    int m_nHits;
    std::vector<int> m_vPasses;
};

EMessage FirstMessage(CMessageReporter& reporter)
{
    reporter.ConsolidateMessages();
    int nCount = 0;
    return reporter.GetFirstNewMessage(nCount);
}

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

TEST_F(GeneratorPlacementInputs, BaseTemplatesPlaceOnProjectorHitsAndReferenceNodes)
{
    CTreeModel& cModel = m_cPlant.m_cModel;
    CRoleNode cBaseTemplate;
    cBaseTemplate.m_bBase = true;
    CGenerator cBase(&cModel, &cBaseTemplate);
    cBase.m_nPassIndex = 3;
    CRoleNode cReferenceTemplate;
    cReferenceTemplate.m_bBaseRef = true;
    CGenerator cComputed(&cModel, &cReferenceTemplate);
    CGenerator cLate(&cModel, &cReferenceTemplate);
    cComputed.m_bComputed = true;

    // A reference node under the root, one without a parent placed as an extension, and an
    // empty slot between them.
    CGenTestNode cHit;
    cHit.m_fAbsoluteStartPercent = 0.3f;
    cHit.m_uiFlags.m_bValidPosition = true;
    m_cPlant.m_pRoot->m_uiFlags.m_bValidPosition = true;
    m_cPlant.m_pRoot->AddChild(&cHit, true);
    CGenTestNode cOrphan;
    cOrphan.m_fAbsoluteStartPercent = 0.6f;
    cOrphan.m_uiFlags.m_bValidPosition = true;
    cOrphan.m_uiFlags.m_bExtension = true;
    cComputed.m_vGeneratedNodes = {&cHit, nullptr, &cOrphan};
    cComputed.m_uiNumGeneratedNodes = 3;
    CGenTestNode cSkipped;
    cLate.m_vGeneratedNodes = {&cSkipped};
    cLate.m_uiNumGeneratedNodes = 1;
    cModel.m_vGenerators.push_back(&cLate);
    cModel.m_vGenerators.push_back(&cComputed);

    CHitProjector cTwoHits(&cModel, 2);
    CHitProjector cNoCast(&cModel, -1);
    cModel.m_vProjectors = {&cNoCast, &cTwoHits};

    // Under a parent that is not the start node only the message comes out.
    CGenTestNode cNotStart;
    SLocations misplaced;
    cBase.PrepareForParallelWork();
    EXPECT_FALSE(cBase.FillLocationVector(0, misplaced, 40.0f, &cNotStart, false));
    EXPECT_TRUE(misplaced.empty());
    EXPECT_EQ(FirstMessage(cBase.m_cReporter), static_cast<EMessage>(109));
    EXPECT_TRUE(cTwoHits.m_vPasses.empty());
    cBase.m_cReporter.Clear();

    SLocations locations;
    EXPECT_FALSE(cBase.FillLocationVector(0, locations, 40.0f, m_cPlant.m_pRoot, false));
    EXPECT_EQ(cTwoHits.m_vPasses, std::vector<int>{3});
    EXPECT_EQ(cNoCast.m_vPasses, std::vector<int>{3});
    ASSERT_EQ(locations.size(), 4u);
    ASSERT_EQ(cBase.m_vRayHits.size(), 4u);
    for (size_t q = 0; q < 4; ++q)
    {
        EXPECT_EQ(locations[q].m_nRayHitIndex, static_cast<int>(q));
        EXPECT_TRUE(locations[q].Is(SLocation::RayPlaced));
        EXPECT_EQ(locations[q].Is(SLocation::Extension), q == 3) << q;
        EXPECT_EQ(locations[q].m_nOrdinal, static_cast<int>(q));
    }
    EXPECT_FLOAT_EQ(locations[0].m_fAbsoluteStartPercent, 0.0f);
    EXPECT_FLOAT_EQ(locations[1].m_fAbsoluteStartPercent, 0.0f);
    EXPECT_FLOAT_EQ(locations[2].m_fAbsoluteStartPercent, 0.3f);
    EXPECT_FLOAT_EQ(locations[3].m_fAbsoluteStartPercent, 0.6f);
    const SRayHitLocation& sHit = cBase.m_vRayHits[2];
    EXPECT_EQ(sHit.m_pHitNode, &cHit);
    EXPECT_EQ(sHit.m_pParentNode, m_cPlant.m_pRoot);
    EXPECT_TRUE(sHit.m_bHit);
    EXPECT_TRUE(sHit.m_bCopyNode);
    const SRayHitLocation& sOrphan = cBase.m_vRayHits[3];
    EXPECT_EQ(sOrphan.m_pHitNode, &cOrphan);
    EXPECT_EQ(sOrphan.m_pParentNode, nullptr);
    EXPECT_FALSE(sOrphan.m_bHit);
    // The reference generator not yet computed is told so and its node is skipped.
    EXPECT_EQ(FirstMessage(cLate.m_cReporter), static_cast<EMessage>(110));
    EXPECT_EQ(FirstMessage(cComputed.m_cReporter), MESSAGE_NONE);
    EXPECT_EQ(FirstMessage(cBase.m_cReporter), MESSAGE_NONE);

    // The list holds the hits of the last placement only.
    cModel.m_vProjectors.clear();
    cModel.m_vGenerators.pop_back();
    SLocations again;
    cBase.FillLocationVector(0, again, 40.0f, m_cPlant.m_pRoot, false);
    EXPECT_TRUE(again.empty());
    EXPECT_TRUE(cBase.m_vRayHits.empty());

    cModel.m_vGenerators.pop_back();
    m_cPlant.m_pRoot->RemoveChild(&cHit, true);
}
