#include "tests/model/GraphBench.h"

#include "model/generation/CObjectManager.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

// A node kind that strokes can start from and that picks as a scene-graph object.
class CSourceKind : public CBareNode
{
public:
    std::string GetType() const override { return "Source"; }
    CNode* Clone() const override { return new CSourceKind(*this); }
    bool CanOriginateHandDrawnObjects() const override { return true; }
    bool SupportsSpecialPicking() const override { return true; }
};

} // namespace

TEST(CTreeModelHoverTest, HoverFollowsThePointerAndTheHandDrawKeyNarrowsItToStrokeSources)
{
    TestSysApp::Get().Reset();
    TestDisplaySystem cView;
    TestSysApp::Get().m_pActiveDisplaySystem = &cView;
    SGraphBench bench;
    CSourceKind cSource;
    CGenerator* pSources = CObjectManager::NewGenerator(&bench.m_cModel, &cSource);
    CGenerator* pPlain = bench.AddGenerator("Plain");
    CNode* pFirst = bench.AddNode(pSources, nullptr);
    CNode* pSecond = bench.AddNode(pSources, nullptr);
    CNode* pOther = bench.AddNode(pPlain, nullptr);
    CTreeModel& cModel = bench.m_cModel;

    struct SStep
    {
        bool m_bKey;
        bool m_bSourceFlag;
        CNode* m_pObject;
        CNode* m_pHover;
        bool m_bChanged;
    };
    const SStep aSteps[] = {
        {false, true, pOther, pOther, true},   {false, true, pOther, pOther, false},
        {false, true, nullptr, nullptr, true}, {true, true, pOther, nullptr, false},
        {true, true, pFirst, pFirst, true},    {true, true, pSecond, pSecond, true},
        {true, false, pFirst, nullptr, true},  {true, false, nullptr, nullptr, false},
    };
    for (const SStep& sStep : aSteps)
    {
        cView.m_bHandDrawKey = sStep.m_bKey;
        pSources->m_bHandDrawnSource = sStep.m_bSourceFlag;
        cModel.m_bHoverChanged = false;
        cModel.SetHoverObject(sStep.m_pObject);
        EXPECT_EQ(sStep.m_pHover, cModel.m_pHoverObject);
        EXPECT_EQ(sStep.m_bChanged, cModel.m_bHoverChanged);
    }

    cModel.m_vActiveGenerators = {pPlain, pSources};
    std::vector<ZizDisplayObject*> vNodes{pOther};
    cModel.AssembleNodesForPicking(vNodes);
    EXPECT_EQ(std::vector<ZizDisplayObject*>({pOther, pFirst, pSecond}), vNodes);
    TestSysApp::Get().Reset();
}
