#include "tests/generators/leafmesh/LeavesOnParent.h"
#include "view/SNodeManipulatorHandle.h"

namespace
{
void ExpectMatrix(const ZizMatrix3& a, const ZizMatrix3& b)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
}

ZizMatrix3 Turned(ZizMatrix3 M, float fX, float fY = 0.0f)
{
    M.RotateX(fX);
    if (fY != 0.0f)
        M.RotateY(fY);
    return M;
}
} // namespace

// The test parent offers no anchor, so the rings of a leaf on it sit at the leaf's position.
TEST_F(SLeavesOnParent, EightHandlesTurnSizeFoldCurlAndMoveTheLeaf)
{
    CLeafMeshNode& cLeaf = *m_vLeaves[4];
    cLeaf.ComputeSkin();
    std::vector<SNodeManipulatorHandle> vHandles(2);
    cLeaf.m_uiFlags.m_bHandlesOutdated = true;
    cLeaf.AppendManipulatorHandles(vHandles, nullptr);
    ASSERT_EQ(vHandles.size(), 10u);
    EXPECT_EQ(cLeaf.m_nFirstManipulatorHandle, 2);
    EXPECT_FALSE(cLeaf.m_uiFlags.m_bHandlesOutdated);

    const char* apszLabels[8] = {"Up rotation", "Right rotation", "Out rotation", "Size",
                                 "Fold",        "Curl",           "Position",     "Rotation"};
    const int anRecords[8] = {-1, -1, -1, 0, 14, 15, -1, -1};
    const ZizMatrix3& S = cLeaf.m_matStart;
    for (int h = 0; h < 8; ++h)
    {
        const SNodeManipulatorHandle& s = vHandles[static_cast<size_t>(2 + h)];
        EXPECT_EQ(s.m_strLabel, apszLabels[h]);
        EXPECT_EQ(s.m_pNode, &cLeaf);
        EXPECT_EQ(s.m_nPropertyIndex, anRecords[h]) << h;
        EXPECT_EQ(s.m_nKind, h == 6 ? 5 : 4) << h;
        EXPECT_TRUE(s.m_bFlag);
        EXPECT_FLOAT_EQ(s.m_fWidth, 0.05f);
        EXPECT_EQ(s.m_pProperty, nullptr) << "the leaf has no properties of its own";
        if (h < 6)
            ExpectVec(s.m_vecPosition, cLeaf.m_vecPosition);
    }
    const bool bReversed = cLeaf.m_bReversedSide;
    ZizMatrix3 F = S;
    if (bReversed)
        F.RotateY(180.0f);
    const float r = bReversed ? -1.0f : 1.0f;
    ExpectMatrix(vHandles[2].m_matOrientation, Turned(Turned(F, 0.0f, 90.0f), 45.0f));
    ExpectMatrix(vHandles[4].m_matOrientation, Turned(F, 45.0f * r));
    ExpectMatrix(vHandles[6].m_matOrientation, Turned(F, 30.0f * r));
    EXPECT_FLOAT_EQ(vHandles[5].m_afExtent[0], 2.6f);
    EXPECT_FLOAT_EQ(vHandles[5].m_afAngle[1], 0.20943952f);
    EXPECT_EQ(vHandles[5].m_nSegments, 23);
    EXPECT_FLOAT_EQ(vHandles[3].m_afScale[1], -500.0f * r);
    EXPECT_TRUE(vHandles[5].m_abFlags[0]);
    EXPECT_FALSE(vHandles[2].m_abFlags[0]);

    const SNodeManipulatorHandle& sPosition = vHandles[8];
    EXPECT_FLOAT_EQ(sPosition.m_afScale[0], 0.25f);
    EXPECT_FLOAT_EQ(sPosition.m_afScale[1], m_cParent.GetSize() * 30.0f);
    ExpectVec(sPosition.m_vecArrowEnd, sPosition.m_vecPosition + S * ZizVec3(0.0f, 0.0f, 1.0f));
    const SNodeManipulatorHandle& sRotation = vHandles[9];
    ExpectMatrix(sRotation.m_matOrientation, Turned(S, 0.0f, 90.0f));
    EXPECT_FLOAT_EQ(sRotation.m_afAngle[0], 2.3561945f);
    EXPECT_EQ(sRotation.m_nSegments, 90);

    // Without a parent node the rings sit at the origin, and the arrows at the start position.
    m_cParent.RemoveChild(&cLeaf, true);
    cLeaf.UpdateManipulatorHandles(vHandles, nullptr);
    ExpectVec(vHandles[4].m_vecPosition, ZizVec3());
    ExpectMatrix(vHandles[4].m_matOrientation, Turned(F, 45.0f * r));
    ExpectVec(vHandles[8].m_vecPosition, cLeaf.m_vecStartPos);
    EXPECT_FLOAT_EQ(vHandles[8].m_afScale[1], 1.0f);
    m_cParent.AddChild(&cLeaf, true);
}

TEST_F(SLeavesOnParent, AShortHandleListFillsWhatFitsAndWarns)
{
    CLeafMeshNode& cLeaf = *m_vLeaves[1];
    cLeaf.ComputeSkin();
    std::vector<SNodeManipulatorHandle> vHandles(8);
    cLeaf.AppendManipulatorHandles(vHandles, nullptr);
    TestSysApp::Get().TakeConsole();
    // A list that ends at the first index is left alone without a word.
    vHandles.resize(8);
    cLeaf.UpdateManipulatorHandles(vHandles, nullptr);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    // Room for exactly six after the first index: the rings are filled, the arrow is not.
    vHandles.resize(8 + 6);
    cLeaf.UpdateManipulatorHandles(vHandles, nullptr);
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("Node manipulator out of bounds [" + cLeaf.GetName() + ", 14]"), std::string::npos)
        << strConsole;
    EXPECT_EQ(vHandles[13].m_strLabel, "Curl");
}
