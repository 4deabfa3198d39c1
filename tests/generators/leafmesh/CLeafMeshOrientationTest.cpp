#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/leafmesh/LeafTestParent.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/ZizBezierSpline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

template <typename T> ZizVariant Value(T v)
{
    ZizVariant cValue;
    cValue = v;
    return cValue;
}

enum ERecord
{
    R_SIZE = 0,
    R_SEASON_DROOP = 38,
    R_FALLEN_SPREAD = 42,
    R_UNIFICATION = 73,
    R_SENSITIVITY_ANCHOR = 74,
    R_PERCENT_OF_PARENT = 86,
    R_SEASON_SIZE = 124
};

void ExpectFrame(const ZizMatrix3& a, const ZizMatrix3& b)
{
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(a[i], b[i], 1e-5f) << "entry " << i;
}

void ExpectVec(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

// A leaf on the test parent with every orientation setting 0, unification and sensitivity
// anchors off, size 1 and a start frame turned away from the world axes.
struct SLeafOnParent : ::testing::Test
{
    SLeafOnParent() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        TestSysApp::Get();
        for (COffsetProperty& cProperty : m_cLeaf.m_aOffsetProperties)
            cProperty.SetValue(Value(0.0f));
        Set(R_SIZE, 1.0f);
        Set(R_UNIFICATION, CNode::ANCHOR_NONE);
        Set(R_SENSITIVITY_ANCHOR, CNode::ANCHOR_NONE);
        m_cLeaf.SetGenerator(&m_cGenerator);
        m_cParent.AddChild(&m_cLeaf, true);
        m_cLeaf.m_matStart.SetIdentity();
        m_cLeaf.m_matStart.Rotate(ZizVec3(1.0f, 2.0f, 3.0f).Normalized(), 40.0f);
        m_cLeaf.m_vecStartPos = ZizVec3(1.0f, 2.0f, 3.0f);
        m_cLeaf.m_nSpotValue = 0;
    }
    ~SLeafOnParent() override
    {
        m_cParent.RemoveChild(&m_cLeaf, true);
        m_cLeaf.SetGenerator(nullptr);
    }
    void Set(int nRecord, float fValue) { m_cLeaf.m_aOffsetProperties[nRecord].SetValue(Value(fValue)); }
    void Set(int nRecord, int nValue) { m_cLeaf.m_aOffsetProperties[nRecord].SetValue(Value(nValue)); }
    bool Basics(float fSeasonPercent = 0.0f)
    {
        return m_cLeaf.ComputeLeafMeshBasics(m_matFrame, fSeasonPercent, m_vecUp);
    }
    ZizMatrix3 StartTurnedAboutY(float fDegrees) const
    {
        ZizMatrix3 M = m_cLeaf.m_matStart;
        M.RotateY(fDegrees);
        return M;
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CLeafTestParent m_cParent;
    CLeafMeshNode m_cLeaf;
    ZizMatrix3 m_matFrame = ZizMatrix3(true);
    ZizVec3 m_vecUp;
};

} // namespace

TEST_F(SLeafOnParent, WithoutAParentNothingIsComputed)
{
    m_cParent.RemoveChild(&m_cLeaf, true);
    m_cLeaf.m_vecPosition = ZizVec3(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(Basics());
    ExpectVec(m_cLeaf.m_vecPosition, ZizVec3(7.0f, 7.0f, 7.0f));
    m_cParent.AddChild(&m_cLeaf, true);
}

TEST_F(SLeafOnParent, NeutralSettingsTurnTheStartFrameAboutItsYAxisBySide)
{
    struct SCase
    {
        int m_nSide;
        int m_nAnchor;
        float m_fTurn;
        bool m_bReversed;
    };
    const SCase aCases[] = {{0, -1, 90.0f, false}, {1, -1, 270.0f, true}, {1, 0, 90.0f, true}};
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "side " << c.m_nSide << " anchor " << c.m_nAnchor);
        m_cLeaf.m_nSpotValue = c.m_nSide;
        m_cLeaf.m_nAnchorIndex = c.m_nAnchor;
        ASSERT_TRUE(Basics());
        ExpectFrame(m_matFrame, StartTurnedAboutY(c.m_fTurn));
        ExpectFrame(m_cLeaf.m_matFinal, m_matFrame);
        EXPECT_EQ(m_cLeaf.m_bReversedSide, c.m_bReversed);
        ExpectVec(m_cLeaf.m_vecPosition, m_cLeaf.m_vecStartPos);
        ExpectVec(m_vecUp, ZizVec3(0.0f, 0.0f, 1.0f));
    }
}

TEST_F(SLeafOnParent, SizeAddsTheParentShareAndSeasonAndNeverGoesNegative)
{
    ZizBezierSpline* pSeason = m_cGenerator.GetProfileCurveForDerivedProperty(R_SEASON_SIZE);
    ASSERT_NE(pSeason, nullptr);
    pSeason->SelectPreset(ZizBezierSpline::PRESET_MAX);
    Set(R_PERCENT_OF_PARENT, 0.25f);
    ASSERT_TRUE(Basics());
    EXPECT_FLOAT_EQ(m_cLeaf.m_fSize, 1.0f + 0.25f * 2.0f);
    Set(R_PERCENT_OF_PARENT, 0.0f);
    Set(R_SEASON_SIZE, -2.0f);
    ASSERT_TRUE(Basics());
    EXPECT_EQ(m_cLeaf.m_fSize, 0.0f);
}

TEST_F(SLeafOnParent, AFallenLeafLandsOnTheGroundOrIsDropped)
{
    m_cLeaf.m_bFallen = true;
    Set(R_FALLEN_SPREAD, 0.0f);
    m_cLeaf.m_vecStartPos = ZizVec3(0.5f, -0.5f, 2.0f);
    ASSERT_TRUE(Basics());
    ExpectVec(m_cLeaf.m_vecPosition, ZizVec3(0.5f, -0.5f, 0.0f));
    // Lying flat: the leaf's Z axis is the ground normal.
    ExpectVec(m_matFrame * ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 0.0f, 1.0f), 0.2f);

    m_cLeaf.m_vecStartPos = ZizVec3(0.5f, -0.5f, -0.1f);
    EXPECT_FALSE(Basics());
}

TEST(CLeafMeshOrientationTest, DroopTurnsTheLeafsNegativeYTowardWorldZByItsFraction)
{
    const ZizVec3 vecDown(0.0f, -1.0f, 0.0f);
    const ZizVec3 vecZ(0.0f, 0.0f, 1.0f);
    for (float fDroop : {1.0f, 0.5f})
    {
        ZizMatrix3 M(true);
        M.RotateX(-30.0f);
        const float fBefore = (M * vecDown).AngleTo(vecZ);
        CLeafMeshNode::AddFinalAdjustmentOrientation(M, 0.0f, 0.0f, 0.0f, fDroop, false, false);
        EXPECT_NEAR((M * vecDown).AngleTo(vecZ), (1.0f - fDroop) * fBefore, 0.01f) << "droop " << fDroop;
    }
}

TEST_F(SLeafOnParent, FlipFollowsTheNodeEditBeforeTheRandomDraw)
{
    m_cLeaf.m_aOffsetProperties[CLeafMeshNode::LEAVES_FLIP].SetValue(Value(false));
    EXPECT_FALSE(m_cLeaf.IsFlipped());
    m_cLeaf.m_aOffsetProperties[CLeafMeshNode::LEAVES_FLIP].SetValue(Value(true));
    int nFlipped = 0;
    for (unsigned int uiSeed = 0; uiSeed < 200; ++uiSeed)
    {
        m_cLeaf.m_uiSeedId = uiSeed;
        nFlipped += m_cLeaf.IsFlipped() ? 1 : 0;
    }
    EXPECT_GT(nFlipped, 50);
    EXPECT_LT(nFlipped, 150);
    m_cLeaf.m_vNodeEdits.resize(1);
    m_cLeaf.m_aOffsetProperties[CLeafMeshNode::LEAVES_FLIP].SetNodeEditIndex(0);
    for (int nEdit : {1, 2})
    {
        m_cLeaf.m_vNodeEdits[0].m_Value = Value(nEdit);
        for (unsigned int uiSeed = 0; uiSeed < 20; ++uiSeed)
        {
            m_cLeaf.m_uiSeedId = uiSeed;
            EXPECT_EQ(m_cLeaf.IsFlipped(), nEdit == 1);
        }
    }
}

TEST_F(SLeafOnParent, SinkPullsTheLeafBackAlongItsLength)
{
    m_cLeaf.SetSink(0.5f);
    ASSERT_TRUE(Basics());
    ExpectVec(m_cLeaf.m_vecPosition,
              m_cLeaf.m_vecStartPos - m_matFrame * ZizVec3(0.0f, m_cLeaf.GetEffectiveSink(), 0.0f));
    EXPECT_GT(m_cLeaf.GetEffectiveSink(), 0.0f);
}
