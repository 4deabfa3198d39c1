#include "tests/model/GraphBench.h"

#include "model/generation/CForceGroup.h"
#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "view/CNodeManipulator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <map>
#include <string>
#include <vector>

namespace
{

class CStitchKind : public CBareNode
{
public:
    std::string GetType() const override { return "Stitch"; }
    CNode* Clone() const override { return new CStitchKind(*this); }
    bool IsStitchNode() const override { return true; }
};

// Tree -> Trunk, Roots; Trunk -> Branch -> Leaves. Nodes: root (the start node), trunk and roots
// under it, b0 b1 b2 under trunk, l0 l1 under b0. The test host routes SelectAll to the model.
struct SSelectionBench
{
    SSelectionBench()
    {
        TestSysApp::Get().Reset();
        for (const char* szName : {"Tree", "Trunk", "Roots", "Branch", "Leaves"})
            m_mapGenerators[szName] = m_cBench.AddGenerator(szName);
        CObjectManager::NewLink(&Model(), Gen("Tree"), Gen("Trunk"));
        CObjectManager::NewLink(&Model(), Gen("Tree"), Gen("Roots"));
        CObjectManager::NewLink(&Model(), Gen("Trunk"), Gen("Branch"));
        CObjectManager::NewLink(&Model(), Gen("Branch"), Gen("Leaves"));
        AddNode("root", "Tree", "");
        AddNode("trunk", "Trunk", "root");
        AddNode("roots", "Roots", "root");
        for (const char* szName : {"b0", "b1", "b2"})
            AddNode(szName, "Branch", "trunk");
        AddNode("l0", "Leaves", "b0");
        AddNode("l1", "Leaves", "b0");
        Model().m_pStartNode = m_mapNodes["root"];
        Model().m_vActiveGenerators = Model().m_vGenerators;
        TestSysApp::Get().m_fnSelectAll = [this](bool bSelect, bool bFirst) { Model().SelectAll(bSelect, bFirst); };
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        m_cView.m_pNodeManipulator = &m_cManipulator;
    }
    ~SSelectionBench()
    {
        Model().SetHelperNode(nullptr);
        TestSysApp::Get().Reset();
    }

    CTreeModel& Model() { return m_cBench.m_cModel; }
    CGenerator* Gen(const std::string& strName) { return m_mapGenerators.at(strName); }
    CNode* Node(const std::string& strName) { return m_mapNodes.at(strName); }
    void AddNode(const std::string& strName, const std::string& strGenerator, const std::string& strParent)
    {
        m_mapNodes[strName] = m_cBench.AddNode(Gen(strGenerator), strParent.empty() ? nullptr : Node(strParent));
    }

    // Selects exactly the named generators (edit mode 0) or nodes (edit modes 1 and 2).
    void Select(const std::vector<std::string>& vNames)
    {
        Model().SelectAll(false, true);
        for (const std::string& strName : vNames)
        {
            if (TestSysApp::Get().m_nEditMode == 0)
                Gen(strName)->Select(true);
            else
                Node(strName)->Select(true);
        }
    }

    // The selected generators (mode 0) or nodes (otherwise), in model order, by name.
    std::string Selected()
    {
        std::string strOut;
        auto add = [&](const std::string& strName) { strOut += (strOut.empty() ? "" : " ") + strName; };
        if (TestSysApp::Get().m_nEditMode == 0)
        {
            for (CGenerator* pGenerator : Model().m_vGenerators)
                if (pGenerator->IsSelected())
                    add(pGenerator->GetName());
            return strOut;
        }
        for (const char* szName : {"root", "trunk", "roots", "b0", "b1", "b2", "l0", "l1"})
            if (Node(szName)->IsSelected())
                add(szName);
        return strOut;
    }

    SGraphBench m_cBench;
    TestDisplaySystem m_cView;
    CNodeManipulator m_cManipulator;
    std::map<std::string, CGenerator*> m_mapGenerators;
    std::map<std::string, CNode*> m_mapNodes;
};

struct SActionCase
{
    int m_nEditMode;
    std::vector<std::string> m_vSelected;
    CTreeModel::ESelectAction m_eAction;
    const char* m_szExpected;
};

} // namespace

TEST(CTreeModelSelectionTest, SelectActionsMoveAlongTheGraphOrTheNodeTree)
{
    using E = CTreeModel;
    const SActionCase aCases[] = {
        {0, {"Branch"}, E::SELECT_PARENT, "Trunk"},
        {0, {"Trunk"}, E::SELECT_NEXT_SIBLING, "Roots"},
        {0, {"Roots"}, E::SELECT_NEXT_SIBLING, "Trunk"},
        {0, {"Trunk"}, E::SELECT_PREVIOUS_SIBLING, "Roots"},
        {0, {"Branch"}, E::SELECT_NEXT_SIBLING, "Branch"},
        {0, {"Trunk"}, E::SELECT_ALL_SIBLINGS, "Trunk Roots"},
        {0, {"Trunk"}, E::SELECT_CHILD, "Branch"},
        {0, {"Tree"}, E::SELECT_ALL_CHILDREN, "Trunk Roots"},
        {0, {"Trunk"}, E::SELECT_DESCENDANTS, "Trunk Branch Leaves"},
        {0, {"Tree"}, E::SELECT_PARENT, "Tree"},
        {0, {}, E::SELECT_CHILD, ""},
        {1, {"trunk"}, E::SELECT_PARENT, ""},
        {1, {"b1"}, E::SELECT_PARENT, "trunk"},
        {1, {"b2"}, E::SELECT_NEXT_SIBLING, "b0"},
        {1, {"b0"}, E::SELECT_PREVIOUS_SIBLING, "b2"},
        {1, {"b1"}, E::SELECT_NEXT_SIBLING, "b2"},
        {1, {"l0"}, E::SELECT_ALL_SIBLINGS, "l0 l1"},
        {1, {"trunk"}, E::SELECT_CHILD, "b0"},
        {1, {"trunk"}, E::SELECT_ALL_CHILDREN, "b0 b1 b2"},
        {2, {"b0"}, E::SELECT_DESCENDANTS, "b0 l0 l1"},
        {1, {"root"}, E::SELECT_NEXT_SIBLING, "root"},
        {1, {"l1"}, E::SELECT_CHILD, ""},
        {1, {}, E::SELECT_PARENT, ""},
    };
    for (const SActionCase& sCase : aCases)
    {
        SSelectionBench bench;
        TestSysApp::Get().m_nEditMode = sCase.m_nEditMode;
        bench.Select(sCase.m_vSelected);
        SCOPED_TRACE(std::to_string(sCase.m_nEditMode) + ": " + bench.Selected() + " action " +
                     std::to_string(sCase.m_eAction));
        const int nRedraws = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;
        bench.Model().SelectAction(sCase.m_eAction);
        EXPECT_EQ(sCase.m_szExpected, bench.Selected());
        EXPECT_EQ(1, TestSysApp::Get().m_nSelectionChangedCalls);
        EXPECT_LT(nRedraws, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls);
        EXPECT_EQ(1, bench.m_cView.m_nHelperChanges);
        EXPECT_EQ(1, bench.m_cManipulator.GetClearCount());
        CNode* pHelper = bench.Model().GetHelperNode();
        if (sCase.m_nEditMode == 0 || sCase.m_eAction == E::SELECT_DESCENDANTS ||
            std::string(sCase.m_szExpected).empty())
            EXPECT_EQ(nullptr, pHelper);
        else
            EXPECT_TRUE(pHelper != nullptr && pHelper->IsSelected()) << "the helper is the first target";
    }
}

TEST(CTreeModelSelectionTest, ChildActionReturnsToTheChildrenSelectedBefore)
{
    SSelectionBench bench;
    TestSysApp::Get().m_nEditMode = 1;
    bench.Select({"b1", "b2"});
    std::vector<ZizPropertyContainer*> vSelected;
    bench.Model().CollectSelectedComponents(vSelected, true, false);
    EXPECT_EQ(std::vector<unsigned int>({1, 2}), bench.Gen("Branch")->m_vSelectedNodeIndices);
    bench.Model().SelectAction(CTreeModel::SELECT_PARENT);
    EXPECT_EQ("trunk", bench.Selected());
    bench.Model().SelectAction(CTreeModel::SELECT_CHILD);
    EXPECT_EQ("b1 b2", bench.Selected());
    EXPECT_EQ(bench.Node("b1"), bench.Model().GetHelperNode());
}

TEST(CTreeModelSelectionTest, CollectionCountsAppendsInOrderAndHighlightsUsedForces)
{
    SSelectionBench bench;
    CTreeModel& cModel = bench.Model();
    CForceObject cGeometry(&cModel), cDirection(&cModel), cKnockout(&cModel);
    cGeometry.m_eType = CForceObject::Geometry;
    cKnockout.m_eType = CForceObject::Knockout;
    cModel.m_vForces = {&cGeometry, &cDirection, &cKnockout};
    CForceGroup cGroup;
    cGroup.m_pForce = &cDirection;
    cGroup.m_bEnabled = true;
    bench.Gen("Branch")->m_vForceGroups.push_back(&cGroup);
    CNode* pLeaf = bench.Node("l0");
    pLeaf->m_uiFlags.m_bAllowForces = true;
    CNode::SForceOffsetProperty sKnock;
    sKnock.m_pForce = &cKnockout;
    sKnock.m_bEnabledOnGenerator = true;
    pLeaf->m_vForceProperties.push_back(sKnock);

    TestSysApp::Get().m_nEditMode = 0;
    bench.Select({"Branch"});
    cModel.m_vLinks[1]->Select(true);
    cGeometry.Select(true);
    TestSysApp::Get().m_nEditMode = 1;
    pLeaf->Select(true);
    cKnockout.m_bAffectsSelection = true;
    std::vector<ZizPropertyContainer*> vOut;
    cModel.CollectSelectedComponents(vOut, false, false);
    EXPECT_EQ(std::vector<ZizPropertyContainer*>({cModel.m_vLinks[1], bench.Gen("Branch"), pLeaf}), vOut);
    EXPECT_EQ(3, cModel.m_nNumForces);
    EXPECT_EQ(1, cModel.m_nNumGeometryForces);
    EXPECT_EQ(1, cModel.m_nNumSelectedForces);
    EXPECT_EQ(1, cModel.m_nNumSelectedGeometryForces);
    EXPECT_EQ(0, cModel.m_nNumSelectedOtherForces);
    EXPECT_EQ(1, cModel.m_nNumSelectedLinks);
    EXPECT_EQ(1, cModel.m_nNumSelectedGenerators);
    EXPECT_EQ(1, cModel.m_nNumSelectedNodes);
    EXPECT_EQ(4, cModel.GetNumObjectsSelected());
    EXPECT_FALSE(cGeometry.m_bAffectsSelection);
    EXPECT_TRUE(cDirection.m_bAffectsSelection) << "the selected generator uses it";
    EXPECT_FALSE(cKnockout.m_bAffectsSelection) << "cleared, and a knockout force is never highlighted by a node";
    EXPECT_TRUE(bench.Gen("Leaves")->m_bHasSelectedNodes);
    EXPECT_FALSE(bench.Gen("Branch")->m_bHasSelectedNodes);

    // Generators and nodes only: no force counter, no highlight cleared.
    cGeometry.m_bAffectsSelection = true;
    vOut.clear();
    cModel.CollectSelectedComponents(vOut, true, false);
    EXPECT_EQ(std::vector<ZizPropertyContainer*>({bench.Gen("Branch"), pLeaf}), vOut);
    EXPECT_EQ(0, cModel.m_nNumForces);
    EXPECT_EQ(0, cModel.m_nNumSelectedForces);
    EXPECT_EQ(0, cModel.m_nNumSelectedLinks);
    EXPECT_TRUE(cGeometry.m_bAffectsSelection);
    EXPECT_EQ(2, cModel.GetNumObjectsSelected());
    bench.Gen("Branch")->m_vForceGroups.clear();
    cModel.m_vForces.clear();
}

TEST(CTreeModelSelectionTest, ChangeOfSelectionDropsAnUnselectedHelperAndFindsStitchNodes)
{
    SSelectionBench bench;
    CTreeModel& cModel = bench.Model();
    CStitchKind cStitch;
    CGenerator* pStitch = CObjectManager::NewGenerator(&cModel, &cStitch);
    CNode* pStitchNode = bench.m_cBench.AddNode(pStitch, bench.Node("b2"));
    cModel.m_vActiveGenerators.push_back(pStitch);
    TestSysApp::Get().m_nEditMode = 1;
    pStitchNode->Select(true);
    cModel.SetHelperNode(bench.Node("b1"));
    cModel.m_nNodeCycle = 7;
    TestSysApp::Get().m_bSaving = true;
    std::vector<ZizPropertyContainer*> vOut;
    cModel.CollectSelectedComponents(vOut, true, false);
    cModel.HandleChangeOfSelection(vOut);
    EXPECT_EQ(nullptr, cModel.GetHelperNode());
    EXPECT_EQ(1, bench.m_cManipulator.GetClearCount());
    EXPECT_EQ(1, cModel.m_nNodeCycle);
    EXPECT_FALSE(cModel.m_bHighlighting) << "no highlighting while saving";
    EXPECT_TRUE(cModel.m_bStitchNodesSelected);
    EXPECT_EQ(pStitch, cModel.GetBestGeneratorForModeSwitch());

    // A helper whose generator is selected stays.
    TestSysApp::Get().m_bSaving = false;
    cModel.SetHelperNode(bench.Node("b1"));
    bench.Gen("Branch")->ZizSandboxIcon::Select(true);
    pStitchNode->Select(false);
    vOut.clear();
    cModel.CollectSelectedComponents(vOut, true, false);
    cModel.HandleChangeOfSelection(vOut);
    EXPECT_EQ(bench.Node("b1"), cModel.GetHelperNode());
    EXPECT_TRUE(cModel.m_bHighlighting);
    EXPECT_FALSE(cModel.m_bStitchNodesSelected);
    EXPECT_EQ(bench.Gen("Branch"), cModel.GetBestGeneratorForModeSwitch());
    EXPECT_EQ(bench.Node("b1"), cModel.GetBestNodeForModeSwitch());
    cModel.SetHelperNode(nullptr);
    EXPECT_EQ(bench.Node("b0"), cModel.GetBestNodeForModeSwitch()) << "the first slot of the first selected";
}

TEST(CTreeModelSelectionTest, ExtentsStyleAndRememberedSelection)
{
    SSelectionBench bench;
    CTreeModel& cModel = bench.Model();
    const ZizBox3 cEmpty = cModel.GetExtentsOfSelectedGenerators();
    EXPECT_EQ(FLT_MAX, cEmpty.m_vecMin.x);
    EXPECT_EQ(-FLT_MAX, cEmpty.m_vecMax.z);
    bench.Gen("Branch")->ZizSandboxIcon::Select(true);
    EXPECT_EQ(FLT_MAX, cModel.GetExtentsOfSelectedGenerators().m_vecMin.y) << "nodes without extents";
    bench.Node("b0")->SetExtents(ZizBox3(ZizVec3(0, 0, 0), ZizVec3(1, 1, 1)));
    bench.Node("b2")->SetExtents(ZizBox3(ZizVec3(-2, 0.5f, 0), ZizVec3(0, 3, 1)));
    bench.Node("b1")->SetExtents(ZizBox3(ZizVec3(5, 5, 5), ZizVec3(4, 6, 6))); // inverted: skipped
    const ZizBox3 cBox = cModel.GetExtentsOfSelectedGenerators();
    EXPECT_EQ(ZizVec3(-2, 0, 0), cBox.m_vecMin);
    EXPECT_EQ(ZizVec3(1, 3, 1), cBox.m_vecMax);

    cModel.RememberSelectedGenerators();
    EXPECT_TRUE(bench.Gen("Branch")->m_bRememberedSelection);
    EXPECT_FALSE(bench.Gen("Trunk")->m_bRememberedSelection);
    EXPECT_TRUE(cModel.AtLeastOneGeneratorSelected());

    cModel.m_bSelectionBuffersDirty = false;
    const int nRedraws = TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls;
    cModel.SetSelectionStyle(CTreeModel::m_eSelectStyle);
    EXPECT_FALSE(cModel.m_bSelectionBuffersDirty);
    EXPECT_EQ(nRedraws, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls);
    cModel.SetSelectionStyle(CTreeModel::SELECT_STYLE_WIREFRAME);
    EXPECT_TRUE(cModel.m_bSelectionBuffersDirty);
    EXPECT_EQ(nRedraws + 1, TestSysApp::Get().m_nRedrawActiveDisplaySystemCalls);
    cModel.SetSelectionStyle(CTreeModel::SELECT_STYLE_OUTLINE);
}
