#include "scene/CControlPoint.h"

#include "data/NodeClassTables.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

// A node that records what its control points write into it.
class CControlPointTestNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    CControlPointTestNode() { AddPropertiesFromRecs(m_vPropertyRecs); }

    ZIZ_GUID GetClassID() const override { return ZIZ_GUID(); }
    std::string GetType() const override { return "ControlPointTest"; }
    std::string GetGeneratorName() const override { return "ControlPointTest"; }
    ZIZ_GUID GetGeneratorGuid() const override { return ZIZ_GUID(); }
    CNode* Clone() const override { return nullptr; }
    std::vector<CNode*> CloneMultiple(unsigned int) override { return {}; }
    size_t SizeOf() const override { return sizeof(*this); }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
    void MarkFrameAsDirty() override { ++m_nDirtyMarks; }
    void RecordControlPointOffset(int nPoint, const ZizVec3& vecOffset) override { m_mapOffsets[nPoint] = vecOffset; }
    void RecordControlPointStyle(int nPoint, CPointSpline::EPointStyle eStyle) override
    {
        m_mapStyles[nPoint] = eStyle;
    }
    void ResetHandDrawOffset(ZizVec3 vecPoint) override { m_vResets.push_back(vecPoint); }

    int m_nDirtyMarks = 0;
    std::map<int, ZizVec3> m_mapOffsets;
    std::map<int, CPointSpline::EPointStyle> m_mapStyles;
    std::vector<ZizVec3> m_vResets;
};

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CControlPointTestNode)

namespace
{

// A drawn curve of three points (seven entries) registered with a model, in a frame scaled by 2 so
// that offsets are visibly in the frame's space.
class CControlPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        m_cNode.SetGenerator(&m_cGenerator);
        ZizMatrix3 matFrame(true);
        matFrame.Scale(2.0f, 2.0f, 2.0f);
        const ZizVec3 avecAt[7] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}};
        for (int i = 0; i < 7; ++i)
        {
            m_vPoints.push_back(std::make_unique<CControlPoint>());
            CControlPoint* p = m_vPoints.back().get();
            p->m_pNode = &m_cNode;
            p->m_nIndex = i;
            p->m_eRole = i % 3 == 0 ? CControlPoint::ROLE_CENTER
                                    : (i % 3 == 1 ? CControlPoint::ROLE_OUT_HANDLE : CControlPoint::ROLE_IN_HANDLE);
            p->SetOrientations(ZizMatrix3(true), matFrame);
            p->SetPositions(avecAt[i], avecAt[i], avecAt[i]);
            // A refresh swallows the next move notice; these points start as if it had come.
            p->m_bIgnoreNextTransform = false;
            m_cModel.AddControlPoint(p);
        }
        for (int i = 0; i < 7; ++i)
        {
            CControlPoint* p = At(i);
            const int nCentre = 3 * ((i + 1) / 3);
            if (i % 3 == 0)
            {
                p->m_pBefore = i > 0 ? At(i - 1) : nullptr;
                p->m_pAfter = i < 6 ? At(i + 1) : nullptr;
            }
            else if (i % 3 == 1)
                p->m_pBefore = At(i - 1);
            else
                p->m_pAfter = At(i + 1);
            p->m_pPrevious = nCentre >= 3 ? At(nCentre - 3) : nullptr;
            p->m_pNext = nCentre + 3 <= 6 ? At(nCentre + 3) : nullptr;
            if (i % 3 == 2)
                p->m_pPrevious = At(i - 2), p->m_pNext = i + 4 <= 6 ? At(i + 4) : nullptr;
        }
    }
    void TearDown() override
    {
        m_cModel.m_vControlPoints.clear();
        TestSysApp::Get().Reset();
    }

    CControlPoint* At(int i) { return m_vPoints[static_cast<size_t>(i)].get(); }
    static void Place(CControlPoint* p, const ZizVec3& v)
    {
        p->m_bIgnoreNextTransform = true;
        p->SetTranslation(v);
        p->m_vecLastPosition = v;
        p->m_bIgnoreNextTransform = false;
    }
    static void ExpectAt(CControlPoint* p, const ZizVec3& v)
    {
        EXPECT_LT(p->GetTranslation().DistanceTo(v), 1e-5f) << p->m_nIndex << ": " << p->GetTranslation().x << ", "
                                                            << p->GetTranslation().y << ", " << p->GetTranslation().z;
    }
    std::string Selection() const
    {
        std::string str;
        for (const auto& p : m_vPoints)
            str += p->IsSelected() ? 'x' : '.';
        return str;
    }

    TestDisplaySystem m_cView;
    CTreeModel m_cModel;
    CControlPointTestNode m_cTemplate;
    CGenerator m_cGenerator{&m_cModel, &m_cTemplate};
    CControlPointTestNode m_cNode;
    std::vector<std::unique_ptr<CControlPoint>> m_vPoints;
};

} // namespace

TEST_F(CControlPointTest, MovesBecomeOffsetsInTheFrameAndTheFirstCentreReanchors)
{
    // Registration holds back the node update of the first accepted move only.
    At(4)->SetTranslation(ZizVec3(4, 2, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets[4], ZizVec3(0, 1, 0));
    EXPECT_EQ(m_cNode.m_nDirtyMarks, 0);
    At(4)->SetTranslation(ZizVec3(4, 4, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets[4], ZizVec3(0, 2, 0));
    EXPECT_EQ(m_cNode.m_nDirtyMarks, 1);
    // The same position again records nothing more.
    At(4)->ObjectTransformed(false);
    EXPECT_EQ(m_cNode.m_nDirtyMarks, 1);

    // Reset returns the entry to its base: a zero offset.
    At(4)->ButtonPressed(At(4)->GetProperty("Transform:Translation:Reset translation"));
    ExpectAt(At(4), ZizVec3(4, 0, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets[4], ZizVec3(0, 0, 0));

    // The first centre records no offset: the node's curve restarts where it stands.
    At(0)->SetTranslation(ZizVec3(0, 0, 1));
    EXPECT_EQ(m_cNode.m_mapOffsets.count(0), 0u);
    ASSERT_EQ(m_cNode.m_vResets.size(), 0u) << "a node without a parent is not re-anchored";
}

TEST_F(CControlPointTest, ChangeTestToleranceDependsOnTheLink)
{
    // Unlinked: moves under 0.001 are ignored.
    CControlPoint cLone;
    cLone.m_pNode = &m_cNode;
    cLone.m_nIndex = 9;
    cLone.SetOrientations(ZizMatrix3(true), ZizMatrix3(true));
    cLone.SetPositions(ZizVec3(0, 0, 0), ZizVec3(0, 0, 0), ZizVec3(0, 0, 0));
    cLone.m_bIgnoreNextTransform = false;
    cLone.SetTranslation(ZizVec3(0.0005f, 0, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets.count(9), 0u);
    cLone.SetTranslation(ZizVec3(0.002f, 0, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets.count(9), 1u);
    // Linked: down to 1e-7 of the distance to the link (here 1), so a move of 0.0005 counts.
    Place(At(1), ZizVec3(1, 0, 0));
    At(1)->SetTranslation(ZizVec3(1.0005f, 0, 0));
    EXPECT_EQ(m_cNode.m_mapOffsets.count(1), 1u);
}

TEST_F(CControlPointTest, PointStylesMoveTheOppositeHandle)
{
    struct SCase
    {
        CPointSpline::EPointStyle eStyle;
        ZizVec3 vecOut;
    };
    // Centre 3 at (3, 0, 0); in-handle moved to (3, 2, 0) (length 2), out-handle at (4, 0, 0) (length 1).
    for (const SCase& c :
         {SCase{CPointSpline::POINT_STYLE_CORNER, {4, 0, 0}}, SCase{CPointSpline::POINT_STYLE_LINEAR, {3, -1, 0}},
          SCase{CPointSpline::POINT_STYLE_SMOOTH, {3, -2, 0}}})
    {
        SCOPED_TRACE(static_cast<int>(c.eStyle));
        Place(At(2), ZizVec3(2, 0, 0));
        Place(At(4), ZizVec3(4, 0, 0));
        At(3)->Select(true);
        At(3)->m_pStyle->SetAsInt(c.eStyle);
        At(3)->InvokeCalculate();
        EXPECT_EQ(m_cNode.m_mapStyles[3], c.eStyle);
        At(2)->SetTranslation(ZizVec3(3, 2, 0));
        ExpectAt(At(4), c.vecOut);
        At(3)->Select(false);
    }
}

TEST_F(CControlPointTest, CentreToolsKeepLengthsAndSpan)
{
    // Scale: +10 doubles both handles, -10 collapses them.
    At(3)->ScaleHandles(10.0f);
    ExpectAt(At(4), ZizVec3(5, 0, 0));
    ExpectAt(At(2), ZizVec3(1, 0, 0));
    At(3)->ScaleHandles(-10.0f);
    ExpectAt(At(4), ZizVec3(3, 0, 0));
    ExpectAt(At(2), ZizVec3(3, 0, 0));

    // Smooth: symmetric about the centre with the same span and direction.
    Place(At(2), ZizVec3(3, 1, 0));
    Place(At(4), ZizVec3(5, 1, 0));
    At(3)->Smooth();
    ExpectAt(At(2), ZizVec3(2, 0, 0));
    ExpectAt(At(4), ZizVec3(4, 0, 0));
    // With one handle only nothing changes.
    Place(At(1), ZizVec3(1, 1, 0));
    At(0)->Smooth();
    ExpectAt(At(1), ZizVec3(1, 1, 0));

    // Align: each handle points at the neighbouring centre at its own length. The first point
    // has only its out-handle, the last only its in-handle.
    At(0)->Align();
    ExpectAt(At(1), ZizVec3(std::sqrt(2.0f), 0, 0));
    Place(At(5), ZizVec3(6, 3, 0));
    At(6)->Align();
    ExpectAt(At(5), ZizVec3(3, 0, 0));
}

TEST_F(CControlPointTest, SelectionWalksTheCurveAndHandlesFollowTheirCentre)
{
    At(3)->Select(true);
    EXPECT_EQ(Selection(), "..xxx..");
    // On a handle, "next" only deselects the handle.
    At(4)->ButtonPressed(At(4)->m_pSelectNext);
    EXPECT_EQ(Selection(), "..xx...");
    At(3)->ButtonPressed(At(3)->m_pSelectNext);
    EXPECT_EQ(Selection(), ".....xx");
    // With two centres selected "next" does nothing; "all" selects every point both ways.
    At(0)->Select(true);
    At(0)->ButtonPressed(At(0)->m_pSelectNext);
    EXPECT_EQ(Selection(), "xx...xx");
    At(3)->Select(true);
    At(3)->SelectAll();
    EXPECT_EQ(Selection(), "xxxxxxx");
}

TEST_F(CControlPointTest, AddingPointsAsksTheModelOnlyWithOneCentre)
{
    At(0)->Select(true);
    At(0)->AddControlPointBefore();
    EXPECT_TRUE(m_cModel.m_mapControlPointInsertions.empty());
    At(0)->AddControlPointAfter();
    EXPECT_EQ(m_cModel.m_mapControlPointInsertions[&m_cNode], 0);
    At(6)->AddControlPointBefore();
    EXPECT_EQ(m_cModel.m_mapControlPointInsertions[&m_cNode], 3);
    m_cModel.m_mapControlPointInsertions.clear();
    At(6)->Select(true);
    At(6)->AddControlPointAfter();
    EXPECT_TRUE(m_cModel.m_mapControlPointInsertions.empty());
}

TEST_F(CControlPointTest, VisibilityFollowsTheCentreAndTheFirstPointRule)
{
    EXPECT_FALSE(At(2)->IsPropertyVisible(At(2)->m_pStyle));
    At(3)->Select(true);
    EXPECT_TRUE(At(2)->IsPropertyVisible(At(2)->m_pStyle));
    EXPECT_TRUE(At(4)->IsPropertyVisible(At(4)->m_pSmooth));
    EXPECT_FALSE(At(3)->IsPropertyVisible(At(3)->GetProperty("Transform:Scale:X")));
    // The first centre of a node that does not let it move hides its translation.
    EXPECT_FALSE(At(0)->IsPropertyVisible(At(0)->GetProperty("Transform:Translation:X")));
    EXPECT_TRUE(At(3)->IsPropertyVisible(At(3)->GetProperty("Transform:Translation:X")));
    EXPECT_TRUE(At(3)->IsPropertyButton(At(3)->m_pFit));
    EXPECT_FALSE(At(3)->IsPropertyButton(At(3)->m_pStyle));
}
