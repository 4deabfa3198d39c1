#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "tests/model/NodeTestKinds.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace
{

// The program's own templates: each a few generators, the first at level 1 and the others under
// it, written by the document's template save.
struct STemplateGenerator
{
    const char* m_szType;
    const char* m_szName;
    bool m_bHandDrawn;
    int m_nClickPlace; // -2 "None" keeps the default
};
struct STemplateRecipe
{
    const char* m_szFile;
    std::vector<STemplateGenerator> m_vGenerators;
};

const std::vector<STemplateRecipe>& Recipes()
{
    static const std::vector<STemplateRecipe> s_vRecipes = {
        {"hand_drawn_trunk.vqt", {{"Branch", "Trunk", true, -2}}},
        {"hand_drawn_branch.vqt", {{"Branch", "Branches", true, -2}}},
        {"hand_drawn_subd_branch.vqt", {{"Branch", "Subdivision branches", true, -2}}},
        {"hand_drawn_target.vqt", {{"Target", "Target", true, -2}, {"Branch", "Branches", true, -2}}},
        {"click_place.vqt", {{"Branch", "Click placed", false, -3}}},
    };
    return s_vRecipes;
}

bool WriteTemplate(const STemplateRecipe& sRecipe, const std::string& strFolder)
{
    TestTreeDocument cDocument;
    CGenerator* pAbove = nullptr;
    int nLevel = 1;
    for (const STemplateGenerator& sGenerator : sRecipe.m_vGenerators)
    {
        CGenerator* pGenerator = cDocument.AddGenerator(sGenerator.m_szName, sGenerator.m_szType);
        pGenerator->SetLevel(nLevel++);
        pGenerator->m_bHandDrawn = sGenerator.m_bHandDrawn;
        pGenerator->m_bHandDrawnTarget = sGenerator.m_bHandDrawn;
        if (sGenerator.m_bHandDrawn)
            pGenerator->GetProperty("Forces:Allow forces")->SetAsBool(false);
        pGenerator->m_pClickPlace->SetAsInt(sGenerator.m_nClickPlace);
        if (pAbove)
            CObjectManager::NewLink(&cDocument.m_cModel, pAbove, pGenerator);
        pGenerator->Select(true);
        pAbove = pGenerator;
    }
    return cDocument.SaveTemplateFile(strFolder + "/" + sRecipe.m_szFile);
}

std::string ShippedTemplateFolder()
{
    return std::string(VERDELUNE_BUILD_DIR) + "/internal_templates";
}

// Each generator of the model not among vBefore as type:name@level<parent, in list order.
std::string Added(CTreeModel& cModel, size_t uiBefore)
{
    std::string strText;
    for (size_t i = uiBefore; i < cModel.m_vGenerators.size(); ++i)
    {
        CGenerator* pGenerator = cModel.m_vGenerators[i];
        const CGenerator* pParent = cModel.GetParentOf(pGenerator);
        strText += (strText.empty() ? "" : " ") + pGenerator->GetTemplateNode()->GetType() + ":" +
                   pGenerator->GetName() + "@" + std::to_string(pGenerator->GetLevel()) + "<" +
                   (pParent ? pParent->GetName() : "-");
    }
    return strText;
}

class HandDrawnNodes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp& cHost = TestSysApp::Get();
        cHost.Reset();
        cHost.m_pActiveTreeDocument = &m_cDocument;
        cHost.m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CTreeModel& Model() { return m_cDocument.m_cModel; }
    // The stroke's undo requests as object:created pairs, by the objects' roles.
    static std::vector<std::pair<ZizSandboxIcon*, bool>> StrokeUndoCalls()
    {
        std::vector<std::pair<ZizSandboxIcon*, bool>> vCalls;
        for (const TestSysApp::SUndoCall& c : TestSysApp::Get().m_vUndoCalls)
            if (c.m_strDescription == "hand drawn node")
                vCalls.push_back({c.m_pObject, c.m_bCreated});
        return vCalls;
    }
    bool Stroke(CNode* pParent)
    {
        TestSysApp::Get().m_vUndoCalls.clear();
        const bool bStarted =
            Model().StubNewHandDrawnNode(pParent, 0.5f, 0.25f, ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 1.0f, 0.0f));
        m_pLastNode = Model().m_pHandDrawnNode;
        Model().StopHandDrawing();
        return bStarted;
    }

    TestTreeDocument m_cDocument;
    CNode* m_pLastNode = nullptr;
};

} // namespace

// Writes the shipped templates into the source tree; run it by hand after changing a recipe.
TEST(InternalTemplates, DISABLED_WriteShippedTemplates)
{
    TestSysApp::Get().Reset();
    for (const STemplateRecipe& sRecipe : Recipes())
        EXPECT_TRUE(
            WriteTemplate(sRecipe, std::string(VERDELUNE_TEST_DATA_DIR) + "/../../resources/internal_templates"));
}

TEST(InternalTemplates, ShippedTemplatesLoadAsTheirRecipesWriteThem)
{
    QTemporaryDir cDir;
    for (const STemplateRecipe& sRecipe : Recipes())
    {
        SCOPED_TRACE(sRecipe.m_szFile);
        TestSysApp::Get().Reset();
        ASSERT_TRUE(WriteTemplate(sRecipe, cDir.path().toStdString()));
        std::string astrLoaded[2];
        int nClickPlace[2] = {};
        const std::string astrPaths[2] = {cDir.filePath(sRecipe.m_szFile).toStdString(),
                                          ShippedTemplateFolder() + "/" + sRecipe.m_szFile};
        for (int i = 0; i < 2; ++i)
        {
            TestTreeDocument cDocument;
            const size_t uiBefore = cDocument.m_cModel.m_vGenerators.size();
            ASSERT_TRUE(cDocument.LoadTemplateFile(astrPaths[i], true, true, nullptr)) << astrPaths[i];
            astrLoaded[i] = Added(cDocument.m_cModel, uiBefore);
            for (size_t g = uiBefore; g < cDocument.m_cModel.m_vGenerators.size(); ++g)
            {
                const CGenerator* pGenerator = cDocument.m_cModel.m_vGenerators[g];
                astrLoaded[i] += pGenerator->m_bHandDrawn ? " hand-drawn" : " computed";
                nClickPlace[i] = pGenerator->m_pClickPlace->GetAsInt();
            }
        }
        EXPECT_EQ(astrLoaded[1], astrLoaded[0]);
        EXPECT_EQ(nClickPlace[1], nClickPlace[0]);
    }
}

TEST_F(HandDrawnNodes, AStrokeWithoutATakerMakesOneFromTheTemplateOfItsPlace)
{
    struct SCase
    {
        const char* m_szName;
        bool m_bOnTrunk; // else on the root's node
        bool m_bDocument;
        const char* m_szAdded;
    };
    for (const SCase& c :
         {SCase{"root", false, true, "Branch:Trunk@1<Tree"}, SCase{"trunk", true, true, "Branch:Branches@2<Trunk"},
          SCase{"no document", false, false, "Spine:Trunk@1<Tree"}})
    {
        SCOPED_TRACE(c.m_szName);
        TestTreeDocument cDocument;
        TestSysApp::Get().m_pActiveTreeDocument = c.m_bDocument ? &cDocument : nullptr;
        CTreeModel& cModel = cDocument.m_cModel;
        cModel.GetStartGenerator()->SetName("Tree");
        CNode* pParent = c.m_bOnTrunk ? cDocument.AddTrunk()->GetNodes().front() : cModel.m_pStartNode;
        const size_t uiBefore = cModel.m_vGenerators.size();
        TestSysApp::Get().m_vUndoCalls.clear();
        ASSERT_TRUE(
            cModel.StubNewHandDrawnNode(pParent, 0.5f, 0.0f, ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 1.0f, 0.0f)));
        CNode* pNode = cModel.m_pHandDrawnNode;
        cModel.StopHandDrawing();
        EXPECT_EQ(cModel.m_pHandDrawnNode, nullptr);
        EXPECT_EQ(cModel.m_pHandDrawnParentNode, nullptr);
        EXPECT_EQ(Added(cModel, uiBefore), c.m_szAdded);
        ASSERT_EQ(cModel.m_vGenerators.size(), uiBefore + 1);
        CGenerator* pTaker = cModel.m_vGenerators.back();
        EXPECT_TRUE(pTaker->m_bHandDrawn && pTaker->m_bHandDrawnTarget && pTaker->m_bEverBeenLinked);
        EXPECT_FALSE(pTaker->GetProperty("Forces:Allow forces")->GetAsBool());
        ASSERT_EQ(pTaker->GetNodes().size(), 1u);
        EXPECT_EQ(pTaker->GetNodes().front(), pNode);
        EXPECT_EQ(pNode->GetParent(), pParent);
        EXPECT_NE(pNode->m_pHandDrawn, nullptr);
        EXPECT_FLOAT_EQ(pNode->m_fAbsoluteStartPercent, 0.5f);
        // The parent is recorded as it was, then the node, the taker and its link as made.
        std::vector<std::pair<ZizSandboxIcon*, bool>> vCalls;
        for (const TestSysApp::SUndoCall& u : TestSysApp::Get().m_vUndoCalls)
            if (u.m_strDescription == "hand drawn node")
                vCalls.push_back({u.m_pObject, u.m_bCreated});
        const std::vector<std::pair<ZizSandboxIcon*, bool>> vExpected = {
            {pParent, false}, {pNode, true}, {pTaker, true}, {cModel.m_vLinks.back(), true}};
        EXPECT_EQ(vCalls, vExpected);
    }
}

TEST_F(HandDrawnNodes, ALaterStrokeReusesTheTakerAndRecordsOnlyTheNewNode)
{
    CNode* pRoot = Model().m_pStartNode;
    ASSERT_TRUE(Stroke(pRoot));
    CGenerator* pTaker = Model().m_vGenerators.back();
    pTaker->SetName("My trunk");
    const size_t uiGenerators = Model().m_vGenerators.size();
    const size_t uiLinks = Model().m_vLinks.size();
    ASSERT_TRUE(Stroke(pRoot));
    EXPECT_EQ(Model().m_vGenerators.size(), uiGenerators);
    EXPECT_EQ(Model().m_vLinks.size(), uiLinks);
    EXPECT_EQ(pTaker->GetName(), "My trunk");
    EXPECT_EQ(pTaker->GetLevel(), 1);
    EXPECT_EQ(pTaker->GetNodes().size(), 2u);
    const std::vector<std::pair<ZizSandboxIcon*, bool>> vExpected = {
        {pRoot, false}, {pTaker, false}, {m_pLastNode, true}};
    EXPECT_EQ(StrokeUndoCalls(), vExpected);
}

TEST_F(HandDrawnNodes, AStrokeOnAMeshNodeAddsATargetAndABranchGrowingBackOut)
{
    CGenerator* pMesh = m_cDocument.AddGenerator("Mesh", "BranchMesh");
    ASSERT_TRUE(pMesh->GetTemplateNode()->IsMeshNode());
    pMesh->SetLevel(1);
    CObjectManager::NewLink(&Model(), Model().GetStartGenerator(), pMesh);
    CNode* pMeshNode = pMesh->GetTemplateNode()->Clone();
    Model().m_pStartNode->AddChild(pMeshNode, true);
    pMeshNode->SetGenerator(pMesh);
    pMesh->AddNode(pMeshNode);
    const size_t uiBefore = Model().m_vGenerators.size();

    ASSERT_TRUE(Stroke(pMeshNode));
    // A taker away from the trunk is named "Branches", whatever its kind.
    EXPECT_EQ(Added(Model(), uiBefore), "Target:Branches@2<Mesh Branch:Branches@3<Branches");
    CGenerator* pBranches = Model().m_vGenerators.back();
    ASSERT_EQ(pBranches->GetNodes().size(), 1u);
    EXPECT_EQ(pBranches->GetNodes().front()->GetParent(), m_pLastNode);
}

TEST_F(HandDrawnNodes, ADeletedStrokeNodeOrHoverNodeIsForgotten)
{
    ASSERT_TRUE(Model().StubNewHandDrawnNode(Model().m_pStartNode, 0.5f, 0.0f, ZizVec3(), ZizVec3(0.0f, 1.0f, 0.0f)));
    CNode* pNode = Model().m_pHandDrawnNode;
    Model().m_pHoverNode = pNode;
    ASSERT_TRUE(Model().DeleteObjects({pNode}, false));
    EXPECT_EQ(Model().m_pHandDrawnNode, nullptr);
    EXPECT_EQ(Model().m_pHoverNode, nullptr);
    Model().StopHandDrawing();
}

TEST_F(HandDrawnNodes, AMissingTemplateLeavesNoStrokeBehind)
{
    TestSysApp::Get().m_strExePath = "/nonexistent/bin";
    const size_t uiBefore = Model().m_vGenerators.size();
    EXPECT_FALSE(Stroke(Model().m_pStartNode));
    EXPECT_EQ(Model().m_vGenerators.size(), uiBefore);
    EXPECT_EQ(Model().m_pHandDrawnNode, nullptr);
    EXPECT_EQ(Model().m_pHandDrawnParentNode, nullptr);
    EXPECT_FALSE(Model().StubNewHandDrawnNode(nullptr, 0.0f, 0.0f, ZizVec3(), ZizVec3()));
}

TEST_F(HandDrawnNodes, StrokesOfOneSecondShareTheirSeedFromTheTable)
{
    const auto seed = [](std::time_t t)
    { return static_cast<unsigned int>(CRandom::m_pTable[static_cast<unsigned int>(t) % 9999u + 1] * 2147483648.0); };
    const std::time_t tBefore = std::time(nullptr);
    ASSERT_TRUE(Stroke(Model().m_pStartNode));
    CNode* pFirst = m_pLastNode;
    ASSERT_TRUE(Stroke(Model().m_pStartNode));
    const std::time_t tAfter = std::time(nullptr);
    if (tBefore == tAfter)
    {
        EXPECT_EQ(pFirst->m_uiSeedId, m_pLastNode->m_uiSeedId);
    }
    EXPECT_TRUE(pFirst->m_uiSeedId == seed(tBefore) || pFirst->m_uiSeedId == seed(tAfter));
}

TEST_F(HandDrawnNodes, ClickPlaceTakersAreFoundReusedOrLoaded)
{
    struct SCase
    {
        const char* m_szName;
        int m_nChildValue;
        int m_nAddedGenerators;
        int m_nChildValueAfter;
    };
    // A child already taking the id blocks any change; a "Ready" child takes the id; otherwise the
    // click-place template hangs a new taker under the parent.
    for (const SCase& c : {SCase{"taken", 4, 0, 4}, SCase{"ready", -3, 0, 4}, SCase{"other id", 2, 1, 2}})
    {
        SCOPED_TRACE(c.m_szName);
        TestTreeDocument cDocument;
        TestSysApp::Get().m_pActiveTreeDocument = &cDocument;
        CGenerator* pTrunk = cDocument.AddTrunk();
        CGenerator* pChild = cDocument.AddGenerator("Child");
        pChild->SetLevel(2);
        CObjectManager::NewLink(&cDocument.m_cModel, pTrunk, pChild);
        pChild->m_pClickPlace->SetAsInt(c.m_nChildValue);
        const size_t uiBefore = cDocument.m_cModel.m_vGenerators.size();
        cDocument.m_cModel.EnsureTakerForClickPlaceID(pTrunk, 4);
        EXPECT_EQ(cDocument.m_cModel.m_vGenerators.size(), uiBefore + c.m_nAddedGenerators);
        EXPECT_EQ(pChild->m_pClickPlace->GetAsInt(), c.m_nChildValueAfter);
        if (c.m_nAddedGenerators)
        {
            CGenerator* pTaker = cDocument.m_cModel.m_vGenerators.back();
            EXPECT_EQ(Added(cDocument.m_cModel, uiBefore), "Branch:Click placed@2<Trunk");
            EXPECT_EQ(pTaker->m_pClickPlace->GetAsInt(), 4);
            EXPECT_TRUE(pTaker->m_bEverBeenLinked);
        }
    }
}

namespace
{

// A kind whose nodes can turn hand drawn, with a straight spine of three points.
class CConvertibleNode : public CTestNode
{
public:
    CNode* Clone() const override { return new CConvertibleNode(*this); }
    bool CanConvertToHandDrawn() const override { return true; }
    void GetConvertToHandDrawnPoints(std::vector<ZizVec3>& vPoints) override
    {
        vPoints = {ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), ZizVec3(0.0f, 0.0f, 2.0f)};
    }
};

} // namespace

TEST_F(HandDrawnNodes, SelectedNodesTurnEachTheOtherWayAndGeneratorsOnlyOnce)
{
    static CConvertibleNode cTemplate; // outlives the document's generators
    CGenerator* pGenerator = CObjectManager::NewGenerator(&Model(), &cTemplate);
    pGenerator->SetLevel(1);
    CObjectManager::NewLink(&Model(), Model().GetStartGenerator(), pGenerator);
    std::vector<CNode*> vNodes;
    for (int i = 0; i < 2; ++i)
    {
        CNode* pNode = cTemplate.Clone();
        Model().m_pStartNode->AddChild(pNode, true);
        pNode->SetGenerator(pGenerator);
        pGenerator->AddNode(pNode);
        vNodes.push_back(pNode);
    }
    // Starting on a node already hand drawn, or ending on one that is not, does nothing.
    EXPECT_FALSE(Model().ConvertNodeToHandDrawn(vNodes[0], true, false, false));
    EXPECT_FALSE(Model().ConvertNodeToHandDrawn(vNodes[0], true, true, false));
    ASSERT_NE(vNodes[0]->m_pHandDrawn, nullptr);
    EXPECT_EQ(vNodes[0]->m_pHandDrawn->m_vHandDrawnPoints.size(), 100u);
    EXPECT_FALSE(Model().ConvertNodeToHandDrawn(vNodes[0], true, true, false));

    TestSysApp::Get().m_nEditMode = 1; // nodes are selected in node editing
    for (CNode* pNode : vNodes)
        pNode->Select(true);
    Model().ConvertSelectedNodesToHandDrawn();
    EXPECT_EQ(vNodes[0]->m_pHandDrawn, nullptr);
    EXPECT_NE(vNodes[1]->m_pHandDrawn, nullptr);
    for (CNode* pNode : vNodes)
        pNode->Select(false);
    TestSysApp::Get().m_nEditMode = 0;

    TestSysApp::Get().m_vUndoCalls.clear();
    Model().ConvertGeneratorToHandDrawn(pGenerator);
    EXPECT_TRUE(pGenerator->m_bHandDrawn && pGenerator->m_bHandDrawnTarget);
    EXPECT_NE(vNodes[0]->m_pHandDrawn, nullptr);
    EXPECT_FALSE(pGenerator->GetProperty("Forces:Allow forces")->GetAsBool());
    EXPECT_FALSE(TestSysApp::Get().m_vUndoCalls.empty());
    TestSysApp::Get().m_vUndoCalls.clear();
    Model().ConvertGeneratorToHandDrawn(pGenerator);
    EXPECT_TRUE(TestSysApp::Get().m_vUndoCalls.empty()) << "a hand-drawn generator was converted again";
    pGenerator->Select(true);
    EXPECT_TRUE(Model().AtLeastOneHandDrawnGeneratorSelected());
}
