#include "generators/root/CStartNode.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(CStartNodeHandlesTest, HintAlphaFadesWithinTheWidthAndSharpnessOneIsOpaque)
{
    struct SCase
    {
        float m_fFocus, m_fEdge, m_fWidth, m_fSharpness, m_fAlpha;
    } asCases[] = {
        {0.5f, 0.5f, 0.0f, 1.0f, 0.0f},
        {0.5f, 0.4f, 0.2f, 1.0f, 1.0f},
        {0.5f, 0.8f, 0.2f, 1.0f, 0.0f},
        {0.5f, 0.5f, 0.2f, 0.0f, 1.0f},
        {0.5f, 0.4f, 0.2f, 0.0f, std::pow(0.5f, 50.0f)},
    };
    for (const SCase& c : asCases)
        EXPECT_FLOAT_EQ(CStartNode::HintAlpha(c.m_fFocus, c.m_fEdge, c.m_fWidth, c.m_fSharpness), c.m_fAlpha);
}

TEST(CStartNodeHandlesTest, ThreeHandlesAreFilledFromTheFirstIndexAndAShortListWarnsOnce)
{
    TestSysApp::Get().Reset();
    CStartNode cRoot;
    cRoot.m_vecStartPos = ZizVec3(1.0f, 2.0f, 3.0f);
    std::vector<SNodeManipulatorHandle> vHandles(5);
    cRoot.AppendManipulatorHandles(vHandles);
    ASSERT_EQ(vHandles.size(), 8u);
    EXPECT_EQ(cRoot.m_nFirstManipulatorHandle, 5);
    const char* aszLabels[] = {"Radius", "Roll", "Sink"};
    const int anRecords[] = {0, 2, 1};
    for (int h = 0; h < 3; ++h)
    {
        const SNodeManipulatorHandle& s = vHandles[static_cast<size_t>(5 + h)];
        EXPECT_EQ(s.m_strLabel, aszLabels[h]);
        EXPECT_EQ(s.m_nPropertyIndex, anRecords[h]);
        EXPECT_EQ(s.m_nKind, 4);
        EXPECT_EQ(s.m_pNode, &cRoot);
        EXPECT_EQ(s.m_nSegments, 24);
        EXPECT_FLOAT_EQ(s.m_fWidth, 0.015f);
        EXPECT_EQ(s.m_vecPosition, ZizVec3(1.0f, 2.0f, 3.0f));
    }
    EXPECT_FLOAT_EQ(vHandles[6].m_afScale[2], -500.0f);
    EXPECT_TRUE(vHandles[6].m_bFlag);
    EXPECT_FLOAT_EQ(vHandles[7].m_afAngle[1], 2.0420351f);
    // Radius and Roll lie turned about Y; Sink keeps the root's frame.
    EXPECT_NEAR(vHandles[5].m_matOrientation.GetAxis(0).z, -1.0f, 1e-6f);
    EXPECT_EQ(vHandles[7].m_matOrientation, ZizMatrix3());

    vHandles.resize(7);
    vHandles[6] = SNodeManipulatorHandle();
    cRoot.UpdateManipulatorHandles(vHandles);
    cRoot.UpdateManipulatorHandles(vHandles);
    EXPECT_EQ(vHandles[6].m_strLabel, "Roll");
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("Node manipulator out of bounds ["), std::string::npos);
    EXPECT_NE(strConsole.find(", 7]"), std::string::npos);
    EXPECT_EQ(strConsole.find("out of bounds", strConsole.find("out of bounds") + 1), std::string::npos);
}

TEST(CStartNodeHandlesTest, OnlyAComputedVisibleRootWithARadiusGoesIntoTheDrawBuffers)
{
    TestSysApp::Get();
    CStartNode cRoot;
    cRoot.m_uiFlags.m_bFrameDirty = false;
    cRoot.m_uiFlags.m_bSkinDirty = false;
    EXPECT_FALSE(cRoot.ShouldFillTreeBuffers(0, 1, false));
    cRoot.m_fRadius = 10.0f;
    EXPECT_TRUE(cRoot.ShouldFillTreeBuffers(0, 1, false));
    cRoot.m_uiFlags.m_bTreeBuffersFilled = true;
    EXPECT_FALSE(cRoot.ShouldFillTreeBuffers(0, 1, false));
    EXPECT_TRUE(cRoot.ShouldFillTreeBuffers(0, 1, true));
    cRoot.m_uiFlags.m_bFrameDirty = true;
    EXPECT_FALSE(cRoot.ShouldFillTreeBuffers(0, 1, true));
}
