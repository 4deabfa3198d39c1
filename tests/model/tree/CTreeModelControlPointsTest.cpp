#include "scene/CControlPoint.h"
#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"
#include "tests/support/TestDisplaySystem.h"

#include "model/tree/CTreeModel.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

// A view that counts ended manipulations and the objects it was asked to drop.
class CCountingView : public TestDisplaySystem
{
public:
    void EndManipulation() override { ++m_nEnded; }
    int m_nEnded = 0;
};

class TreeModelControlPoints : public NodeHostTest
{
protected:
    void SetUp() override
    {
        NodeHostTest::SetUp();
        Host().m_pActiveDisplaySystem = &m_cView;
    }

    // Registers a chained curve of n points on the node; selection written as "x.x" (x selected).
    void AddCurve(CNode* pNode, const std::string& strSelection)
    {
        CControlPoint* pPrevious = nullptr;
        for (size_t i = 0; i < strSelection.size(); ++i)
        {
            m_vPoints.push_back(std::make_unique<CControlPoint>());
            CControlPoint* pPoint = m_vPoints.back().get();
            pPoint->m_pNode = pNode;
            pPoint->m_nIndex = static_cast<int>(i);
            pPoint->m_eRole = i % 3 == 0 ? CControlPoint::ROLE_CENTER : CControlPoint::ROLE_IN_HANDLE;
            pPoint->m_pPrevious = pPrevious;
            if (pPrevious)
                pPrevious->m_pNext = pPoint;
            pPoint->Select(strSelection[i] == 'x');
            m_cModel.AddControlPoint(pPoint);
            pPrevious = pPoint;
        }
    }
    std::string Selection() const
    {
        std::string str;
        for (const CControlPoint* pPoint : m_cModel.m_vControlPoints)
            str += pPoint->IsSelected() ? 'x' : '.';
        return str;
    }

    CCountingView m_cView;
    CTreeModel m_cModel;
    CTestNode m_acNodes[3];
    std::vector<std::unique_ptr<CControlPoint>> m_vPoints;
};

TEST_F(TreeModelControlPoints, RegistrationNeedsAViewAndMarksThePointNew)
{
    Host().m_pActiveDisplaySystem = nullptr;
    AddCurve(&m_acNodes[0], "..");
    EXPECT_TRUE(m_cModel.m_vControlPoints.empty());
    EXPECT_FALSE(m_vPoints[0]->m_bHoldNodeUpdateOnce);
    Host().m_pActiveDisplaySystem = &m_cView;
    AddCurve(&m_acNodes[0], "..");
    EXPECT_EQ(2u, m_cModel.m_vControlPoints.size());
    EXPECT_TRUE(m_cModel.m_vControlPoints[0]->m_bHoldNodeUpdateOnce);
}

TEST_F(TreeModelControlPoints, KillingANodesPointsHonoursItsSelectionUnlessForced)
{
    AddCurve(&m_acNodes[0], ".x.");
    AddCurve(&m_acNodes[1], "..");
    m_cModel.KillControlPoints(&m_acNodes[0], false);
    EXPECT_EQ(5u, m_cModel.m_vControlPoints.size());
    EXPECT_EQ(0, m_acNodes[0].m_nControlPointKills);
    EXPECT_EQ(0, m_cView.m_nEnded);

    m_cModel.KillControlPoints(&m_acNodes[0], true);
    EXPECT_EQ(1, m_cView.m_nEnded);
    EXPECT_EQ(1, m_acNodes[0].m_nControlPointKills);
    ASSERT_EQ(2u, m_cModel.m_vControlPoints.size());
    EXPECT_EQ(&m_acNodes[1], m_cModel.m_vControlPoints[0]->m_pNode);

    m_cModel.KillControlPoints(&m_acNodes[1], false);
    EXPECT_TRUE(m_cModel.m_vControlPoints.empty());
    EXPECT_EQ(1, m_acNodes[1].m_nControlPointKills);
    // An empty registry asks nothing of anyone.
    m_cModel.KillControlPoints(&m_acNodes[1], true);
    EXPECT_EQ(1, m_acNodes[1].m_nControlPointKills);
    EXPECT_EQ(1, m_cView.m_nEnded);
}

TEST_F(TreeModelControlPoints, KillingAllMakesEachNodeDropItsPointsOnce)
{
    AddCurve(&m_acNodes[0], "x..");
    AddCurve(&m_acNodes[1], "..");
    AddCurve(&m_acNodes[2], "....");
    AddCurve(&m_acNodes[0], ".");
    m_cModel.KillControlPoints(nullptr, false);
    EXPECT_TRUE(m_cModel.m_vControlPoints.empty());
    for (const CTestNode& cNode : m_acNodes)
        EXPECT_EQ(1, cNode.m_nControlPointKills);
}

TEST_F(TreeModelControlPoints, GrowAndShrinkMoveEachRunEndByOnePoint)
{
    struct SCase
    {
        const char* m_szBefore;
        bool m_bGrow;
        const char* m_szAfter;
    };
    const SCase aCases[] = {
        {"x....", true, "xx..."},  {"....x", true, "...xx"},  {".....", true, "....."},
        {"..x..", true, ".xxx."},  {"x...x", true, "xx.xx"},  {"xxxxx", false, ".xxx."},
        {".xx..", false, "....."}, {"..x..", false, "....."}, {".xxxx", false, "..xx."},
    };
    for (const SCase& c : aCases)
    {
        m_cModel.m_vControlPoints.clear();
        m_vPoints.clear();
        AddCurve(&m_acNodes[0], c.m_szBefore);
        m_cModel.m_bGrowControlPointSelection = m_cModel.m_bShrinkControlPointSelection = true;
        if (c.m_bGrow)
            m_cModel.GrowControlPointSelection();
        else
            m_cModel.ShrinkControlPointSelection();
        EXPECT_EQ(c.m_szAfter, Selection()) << c.m_szBefore << (c.m_bGrow ? " grow" : " shrink");
        EXPECT_NE(c.m_bGrow, m_cModel.m_bGrowControlPointSelection);
        EXPECT_EQ(c.m_bGrow, m_cModel.m_bShrinkControlPointSelection);
    }
}

TEST_F(TreeModelControlPoints, CountsAndQueues)
{
    AddCurve(&m_acNodes[0], "x..xx..");
    EXPECT_TRUE(m_cModel.AnyControlPointsSelected());
    // Points 0, 3 and 6 are centre points; 0 and 3 are selected.
    EXPECT_EQ(2, m_cModel.GetNumCenterControlPointsSelected());
    EXPECT_EQ(2, m_cModel.m_nNumSelectedCenterControlPoints);
    m_cModel.AddControlPointToNode(&m_acNodes[0], 2);
    m_cModel.AddControlPointToNode(&m_acNodes[0], 5);
    EXPECT_EQ((std::map<CNode*, int>{{&m_acNodes[0], 5}}), m_cModel.m_mapControlPointInsertions);
    m_cModel.SetControlPointKillCandidate(&m_acNodes[1]);
    m_cModel.SetControlPointKillCandidate(&m_acNodes[1]);
    EXPECT_EQ(2u, m_cModel.m_vControlPointKillCandidates.size());
}

} // namespace
