#include "tests/model/GraphBench.h"
#include "tests/model/document/TestTreeDocument.h"

#include "model/generation/CObjectManager.h"
#include "tests/support/TestSysApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{

class CStitchTemplate : public CBareNode
{
public:
    std::string GetType() const override { return "Stitch"; }
    CNode* Clone() const override { return new CStitchTemplate(*this); }
    bool IsStitchNode() const override { return true; }
};

// Root -> A, B; A -> A1, A2; A1 -> A11; B -> B1. The links are made in an order that differs
// from the generator list, so list order and link order can be told apart.
struct SFamily
{
    SFamily()
    {
        for (const char* szName : {"Root", "B1", "A2", "A11", "A1", "B", "A"})
            m_map[szName] = m_cBench.AddGenerator(szName);
        for (auto [szFrom, szTo] : std::vector<std::pair<const char*, const char*>>{
                 {"Root", "A"}, {"Root", "B"}, {"A", "A1"}, {"B", "B1"}, {"A", "A2"}, {"A1", "A11"}})
            CObjectManager::NewLink(&m_cBench.m_cModel, m_map[szFrom], m_map[szTo]);
    }

    static std::string Names(const std::vector<CGenerator*>& vGenerators)
    {
        std::string strOut;
        for (const CGenerator* pGenerator : vGenerators)
            strOut += (strOut.empty() ? "" : " ") + (pGenerator ? pGenerator->GetName() : "null");
        return strOut;
    }

    SGraphBench m_cBench;
    std::map<std::string, CGenerator*> m_map;
};

} // namespace

TEST(CTreeModelGraphTest, QueriesFollowLinkOrderAndNeverIncludeTheAskedGenerator)
{
    SFamily family;
    const CTreeModel& cModel = family.m_cBench.m_cModel;
    struct SCase
    {
        const char* m_szName;
        const char* m_szDescendants;
        const char* m_szAncestors;
        const char* m_szChildren;
        const char* m_szParent;
    };
    const SCase aCases[] = {
        {"Root", "A B A1 A2 A11 B1", "", "A B", "null"},
        {"A", "A1 A2 A11", "Root", "A1 A2", "Root"},
        {"A11", "", "A1 A Root", "", "A1"},
        {"B", "B1", "Root", "B1", "Root"},
    };
    for (const SCase& sCase : aCases)
    {
        SCOPED_TRACE(sCase.m_szName);
        const CGenerator* pGenerator = family.m_map[sCase.m_szName];
        std::vector<CGenerator*> vOut;
        cModel.GetAllDescendantsOf(pGenerator, vOut);
        EXPECT_EQ(sCase.m_szDescendants, family.Names(vOut));
        vOut.clear();
        cModel.GetAllAncestorsOf(pGenerator, vOut);
        EXPECT_EQ(sCase.m_szAncestors, family.Names(vOut));
        vOut.clear();
        cModel.GetAllGeneratorsLinkedFrom(pGenerator, vOut);
        EXPECT_EQ(sCase.m_szChildren, family.Names(vOut));
        EXPECT_EQ(sCase.m_szParent, family.Names({cModel.GetParentOf(pGenerator)}));
        EXPECT_EQ(std::string(sCase.m_szParent) != "null", cModel.IsLinkedToByAnyGenerator(pGenerator));
        std::vector<CLink*> vFrom, vTo;
        cModel.GetAllLinksFrom(pGenerator, vFrom);
        cModel.GetAllLinksTo(pGenerator, vTo);
        vOut.clear();
        cModel.GetAllGeneratorsLinkedTo(pGenerator, vOut);
        EXPECT_EQ(vOut.size(), vTo.size());
        EXPECT_EQ(std::string(sCase.m_szChildren).empty(), vFrom.empty());
    }
}

TEST(CTreeModelGraphTest, DescendantWalkKeepsEarlierContentsAndTheFlagOutlivesTheLastLink)
{
    SFamily family;
    CTreeModel& cModel = family.m_cBench.m_cModel;
    CGenerator* pB = family.m_map["B"];
    std::vector<CGenerator*> vOut{family.m_map["A"]};
    cModel.GetAllDescendantsOf(pB, vOut);
    EXPECT_EQ("A B1", family.Names(vOut)) << "the walk starts from what this call appended";
    EXPECT_TRUE(pB->m_bHasDescendants);
    EXPECT_FALSE(family.m_map["B1"]->m_bHasDescendants);

    std::vector<CLink*> vLinks;
    cModel.GetAllLinksFrom(pB, vLinks);
    ASSERT_EQ(1u, vLinks.size());
    ASSERT_TRUE(cModel.DeleteObjects({vLinks[0]}, false));
    vOut.clear();
    cModel.GetAllDescendantsOf(pB, vOut);
    EXPECT_TRUE(vOut.empty());
    EXPECT_TRUE(pB->m_bHasDescendants) << "nothing clears the flag";
}

TEST(CTreeModelGraphTest, StitchAttachmentLooksAtChildrenThenParents)
{
    CStitchTemplate cStitch; // outlives the generators that use it
    SGraphBench bench;
    CGenerator* pTrunk = bench.AddGenerator("Trunk");
    CGenerator* pBranch = bench.AddGenerator("Branch");
    CGenerator* pStitch = CObjectManager::NewGenerator(&bench.m_cModel, &cStitch);
    CGenerator* pLeaves = bench.AddGenerator("Leaves");
    CObjectManager::NewLink(&bench.m_cModel, pTrunk, pBranch);
    CObjectManager::NewLink(&bench.m_cModel, pBranch, pStitch);
    CObjectManager::NewLink(&bench.m_cModel, pStitch, pLeaves);
    EXPECT_FALSE(bench.m_cModel.IsGeneratorAttachedToStitch(pTrunk));
    EXPECT_TRUE(bench.m_cModel.IsGeneratorAttachedToStitch(pBranch)) << "a child is a stitch";
    EXPECT_TRUE(bench.m_cModel.IsGeneratorAttachedToStitch(pLeaves)) << "the parent is a stitch";
    EXPECT_FALSE(bench.m_cModel.IsGeneratorAttachedToStitch(pStitch)) << "no neighbour is a stitch";
}

TEST(CTreeModelGraphTest, ALinkThatClosesALoopIsRefusedAndAFileWithOneDoesNotLoad)
{
    TestSysApp::Get().Reset();
    SFamily family;
    CTreeModel& cModel = family.m_cBench.m_cModel;
    const size_t uiLinks = cModel.m_vLinks.size();
    EXPECT_EQ(nullptr, CObjectManager::NewLink(&cModel, family.m_map["A11"], family.m_map["A"]));
    EXPECT_EQ(nullptr, CObjectManager::NewLink(&cModel, family.m_map["B"], family.m_map["B"]));
    EXPECT_EQ(uiLinks, cModel.m_vLinks.size()) << "the older link into the target stays";
    EXPECT_NE(std::string::npos, TestSysApp::Get().TakeConsole().find("[A11] to [A] would close a loop"));
    EXPECT_NE(nullptr, CObjectManager::NewLink(&cModel, family.m_map["A11"], family.m_map["B1"]))
        << "moving a generator elsewhere is no loop";

    // The file lists Tree -> A, A -> B and B -> A: the last closes a loop.
    TestTreeDocument cSource;
    CGenerator* pRoot = cSource.m_cModel.GetStartGenerator();
    CGenerator* pA = cSource.AddGenerator("A");
    CGenerator* pB = cSource.AddGenerator("B");
    CObjectManager::NewLink(&cSource.m_cModel, pRoot, pA);
    CObjectManager::NewLink(&cSource.m_cModel, pA, pB);
    CLink* pBack = new CLink(&cSource.m_cModel);
    pBack->SetSourceGenerator(pB);
    pBack->SetTargetGenerator(pA);
    cSource.m_cModel.m_vLinks.push_back(pBack);
    std::vector<CGenerator*> vOut;
    cSource.m_cModel.GetAllDescendantsOf(pRoot, vOut);
    EXPECT_EQ(2u, vOut.size()) << "a loop in memory still ends the walk";
    vOut.clear();
    cSource.m_cModel.GetAllAncestorsOf(pA, vOut);
    EXPECT_EQ("Tree B", SFamily::Names(vOut));
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("loop.vlm").toStdString();
    ASSERT_TRUE(cSource.SaveFile(strPath, nullptr));

    TestTreeDocument cLoaded;
    TestSysApp::Get().TakeConsole();
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    EXPECT_EQ(2u, cLoaded.m_cModel.m_vLinks.size());
    EXPECT_NE(std::string::npos, TestSysApp::Get().TakeConsole().find("would close a loop"));
}
