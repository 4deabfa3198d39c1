#include "tests/generators/branch/BranchEditingFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include "model/node/CNodeRecords.h"
#include "scene/forces/CForceObject.h"
#include "view/CNodeManipulator.h"
#include "view/SNodeManipulatorHandle.h"

#include <cmath>
#include <memory>

namespace
{

struct SGizmos : SBranchEditingFixture
{
    SGizmos()
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i <= 10; ++i)
            vPoints.emplace_back(0.0f, 0.0f, static_cast<float>(i));
        LaySpine(vPoints);
        m_cNode.m_uiFlags.m_bValidPosition = true;
        SetFloat("Spine:Length:Absolute", 10.0f);
    }
    ~SGizmos() override
    {
        m_cNode.m_vForceProperties.clear();
        if (m_cNode.GetParent())
            m_cRoot.RemoveChild(&m_cNode, true);
    }

    std::vector<SNodeManipulatorHandle> Append()
    {
        std::vector<SNodeManipulatorHandle> vHandles(2);
        m_cNode.AppendManipulatorHandles(vHandles, nullptr);
        return vHandles;
    }
    CForceObject& AddForce(const std::string& strName, bool bOnGenerator)
    {
        m_vForces.push_back(std::make_unique<CForceObject>(&m_cModel));
        CForceObject& cForce = *m_vForces.back();
        cForce.SetName(strName);
        cForce.SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
        CNode::SForceOffsetProperty sEntry;
        sEntry.m_pForce = &cForce;
        sEntry.m_bEnabledOnGenerator = bOnGenerator;
        m_cNode.m_vForceProperties.push_back(sEntry);
        return cForce;
    }

    CBranchTestRoot m_cRoot;
    std::vector<std::unique_ptr<CForceObject>> m_vForces;
};

struct SRingExpectation
{
    const char* m_szLabel;
    const char* m_szRecord;
    float m_afRadii[2];
    float m_fHalfArc;
    int m_nSegments;
    float m_afDivisors[2];
    bool m_bSecondMeasure;
    bool m_bHit;
};

void ExpectRing(const SNodeManipulatorHandle& h, const SRingExpectation& e)
{
    SCOPED_TRACE(e.m_szLabel);
    EXPECT_EQ(h.m_nKind, 4);
    EXPECT_EQ(h.m_strLabel, e.m_szLabel);
    EXPECT_EQ(h.m_nPropertyIndex, static_cast<int>(SBranchSpineFixture::Record(e.m_szRecord)));
    EXPECT_FLOAT_EQ(h.m_afExtent[0], e.m_afRadii[0]);
    EXPECT_FLOAT_EQ(h.m_afExtent[1], e.m_afRadii[1]);
    EXPECT_FLOAT_EQ(h.m_afAngle[0], -e.m_fHalfArc);
    EXPECT_FLOAT_EQ(h.m_afAngle[1], e.m_fHalfArc);
    EXPECT_EQ(h.m_nSegments, e.m_nSegments);
    EXPECT_FLOAT_EQ(h.m_afScale[1], e.m_afDivisors[0]);
    EXPECT_FLOAT_EQ(h.m_afScale[2], e.m_afDivisors[1]);
    EXPECT_EQ(h.m_bFlag, e.m_bSecondMeasure);
    EXPECT_EQ(h.m_abFlags[0], e.m_bHit);
    EXPECT_EQ(h.m_nForceIndex, -1);
}

} // namespace

TEST_F(SGizmos, ABranchShowsFiveRingsThenItsRadiusThenOneArrowPerForce)
{
    AddForce("Wind gust", true);
    const std::vector<SNodeManipulatorHandle> vHandles = Append();
    ASSERT_EQ(m_cNode.m_nFirstManipulatorHandle, 2);
    ASSERT_EQ(vHandles.size(), 2u + 6u + 1u);
    const SRingExpectation aeRings[] = {
        {"Start angle", "Spine:Orientation:Start angle", {2.8f, 3.25f}, 0.349066f, 39, {-500.0f, -500.0f}, true, false},
        {"Start angle", "Spine:Orientation:Start angle", {2.8f, 3.25f}, 0.349066f, 39, {-500.0f, -500.0f}, true, false},
        {"Noise (late)", "Spine:Noise:Late:Amount", {3.4f, 3.625f}, 0.10472f, 11, {500.0f, 500.0f}, true, true},
        {"Gravity", "Spine:Shape:Gravity", {3.775f, 4.0f}, 0.10472f, 11, {500.0f, 500.0f}, true, true},
        {"Length (absolute amount)", "Spine:Length:Absolute", {2.95f, 3.7f}, 0.0872665f, 9, {1.0f, 1.0f}, false, true},
        {"Radius (relative to parent)",
         "Skin:Radius:+ % of parent",
         {0.95f, 1.325f},
         0.174533f,
         19,
         {50.0f, 10.0f},
         false,
         true}};
    for (int i = 0; i < 6; ++i)
    {
        ExpectRing(vHandles[static_cast<size_t>(2 + i)], aeRings[i]);
        EXPECT_EQ(vHandles[static_cast<size_t>(2 + i)].m_pNode, &m_cNode);
        // No own properties yet: the gizmo edits the generator's.
        EXPECT_EQ(vHandles[static_cast<size_t>(2 + i)].m_pProperty, nullptr);
    }
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_FLOAT_EQ(vHandles[static_cast<size_t>(2 + i)].m_fWidth, 0.015f);
        EXPECT_EQ(vHandles[static_cast<size_t>(2 + i)].m_vecPosition, m_cNode.m_sLod.m_vSpineSamples[1].m_vecPosition);
    }
    EXPECT_FLOAT_EQ(vHandles[7].m_fWidth, 0.0075f);
    EXPECT_FLOAT_EQ(vHandles[7].m_afScale[0], 0.5f);
    // The two start-angle rings stand 60 degrees apart about the base frame's X axis.
    const float fDot = vHandles[2].m_matOrientation.GetAxis(2).Dot(vHandles[3].m_matOrientation.GetAxis(2));
    EXPECT_NEAR(fDot, 0.5f, 1e-4f);
    const SNodeManipulatorHandle& sArrow = vHandles[8];
    EXPECT_EQ(sArrow.m_nKind, 5);
    EXPECT_EQ(sArrow.m_strLabel, "Wind gust");
    EXPECT_EQ(sArrow.m_nForceIndex, 0);
    EXPECT_EQ(sArrow.m_nPropertyIndex, -1);
    EXPECT_EQ(sArrow.m_vecPosition, ZizVec3(1.0f, 2.0f, 4.0f));
    EXPECT_EQ(sArrow.m_vecArrowEnd, ZizVec3(1.0f, 2.0f, 5.0f));
    EXPECT_FLOAT_EQ(sArrow.m_afScale[0], 0.25f);
    EXPECT_FLOAT_EQ(sArrow.m_afScale[1], 10.0f);
    EXPECT_FLOAT_EQ(sArrow.m_fWidth, 0.1f);
    EXPECT_FALSE(m_cNode.m_uiFlags.m_bHandlesOutdated);
}

TEST_F(SGizmos, AHandDrawnBranchWithTwoForcesGetsExactlyTwoArrows)
{
    m_cNode.m_pHandDrawn = new CNode::SHandDrawnData;
    AddForce("Attractor", false);
    AddForce("", true);
    const std::vector<SNodeManipulatorHandle> vHandles = Append();
    ASSERT_EQ(vHandles.size(), 4u);
    EXPECT_EQ(vHandles[2].m_nKind, 5);
    EXPECT_EQ(vHandles[3].m_nKind, 5);
    EXPECT_EQ(vHandles[2].m_nForceIndex, -1);
    EXPECT_EQ(vHandles[3].m_nForceIndex, 1);
    EXPECT_EQ(vHandles[2].m_strLabel, "Attractor");
    EXPECT_EQ(vHandles[3].m_strLabel, "undefined");
}

TEST_F(SGizmos, TheRadiusAndLengthRingsFollowParentAndLength)
{
    m_cRoot.AddChild(&m_cNode, true);
    std::vector<SNodeManipulatorHandle> vHandles = Append();
    EXPECT_EQ(vHandles[7].m_strLabel, "Radius (absolute)");
    EXPECT_EQ(vHandles[7].m_nPropertyIndex, static_cast<int>(Record("Skin:Radius:Absolute")));
    EXPECT_FLOAT_EQ(vHandles[7].m_afScale[1], 10.0f);
    EXPECT_FLOAT_EQ(vHandles[7].m_afScale[2], 1.0f);
    // A zero absolute length hands the length ring to the relative setting, on the next refresh.
    SetFloat("Spine:Length:Absolute", 0.0f);
    m_cNode.UpdateManipulatorHandles(vHandles, nullptr);
    ExpectRing(vHandles[6], {"Length (relative to length of parent)",
                             "Spine:Length:+ % of parent",
                             {2.95f, 3.7f},
                             0.0872665f,
                             9,
                             {500.0f, 500.0f},
                             true,
                             true});
    // With own properties the handles name the node's properties.
    Own("Spine:Length:+ % of parent");
    m_cNode.UpdateManipulatorHandles(vHandles, nullptr);
    EXPECT_EQ(vHandles[6].m_pProperty, Own("Spine:Length:+ % of parent"));
    EXPECT_EQ(vHandles[7].m_pProperty, Own("Skin:Radius:Absolute"));
}

TEST_F(SGizmos, AFailedAnchorStillPlacesEveryRingOnTheSecondSample)
{
    m_cNode.m_sLod.m_vSpineSamples[1].m_matFrame.RotateX(30.0f);
    m_cNode.m_uiFlags.m_bValidPosition = false;
    const std::vector<SNodeManipulatorHandle> vHandles = Append();
    ASSERT_EQ(vHandles.size(), 8u);
    for (size_t i = 2; i < 8; ++i)
    {
        EXPECT_EQ(vHandles[i].m_nKind, 4) << i;
        EXPECT_EQ(vHandles[i].m_vecPosition, m_cNode.m_sLod.m_vSpineSamples[1].m_vecPosition) << i;
    }
}

TEST_F(SGizmos, NoSpineMeansNoHandlesAndAShortListWarns)
{
    m_cNode.m_sLod.m_vSpineSamples.clear();
    std::vector<SNodeManipulatorHandle> vHandles = Append();
    EXPECT_EQ(vHandles.size(), 2u);
    EXPECT_EQ(m_cNode.m_nFirstManipulatorHandle, -1);

    LaySpine({ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 0.0f, 2.0f)});
    vHandles = Append();
    TestSysApp::Get().TakeConsole();
    vHandles.resize(5);
    m_cNode.UpdateManipulatorHandles(vHandles, nullptr);
    // Each builder stops at the end of the list; the handles already written stay.
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning>[INTERNAL WARNING]Node manipulator out of bounds [5 of 5].\n"
                                               "<warning>[INTERNAL WARNING]Node manipulator out of bounds [6 of 5].\n");
    EXPECT_EQ(vHandles[4].m_strLabel, "Noise (late)");
}

TEST_F(SGizmos, TheNodeGizmoGathersHandlesAndResolvesWhatADragEdits)
{
    AddForce("Twister", true);
    CNodeManipulator cGizmo;
    cGizmo.GatherHandles({&m_cNode}, nullptr);
    ASSERT_EQ(cGizmo.GetHandles().size(), 7u);
    EXPECT_EQ(m_cNode.m_nFirstManipulatorHandle, 0);
    const SNodeManipulatorHandle& sGravity = cGizmo.GetHandles()[3];
    EXPECT_EQ(cGizmo.ResolveHandleProperty(sGravity), Property("Spine:Shape:Gravity"));
    cGizmo.SetEditingMode(CNodeManipulator::EDITING_NODES);
    Own("Spine:Shape:Gravity");
    cGizmo.UpdateHandles(nullptr);
    EXPECT_EQ(cGizmo.ResolveHandleProperty(cGizmo.GetHandles()[3]), Own("Spine:Shape:Gravity"));
    // A force arrow in generator editing edits the generator's force entry; there is none here.
    cGizmo.SetEditingMode(CNodeManipulator::EDITING_GENERATORS);
    EXPECT_EQ(cGizmo.ResolveHandleProperty(cGizmo.GetHandles()[6]), nullptr);
}
