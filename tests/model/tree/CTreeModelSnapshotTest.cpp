#include "tests/model/GraphBench.h"

#include "model/generation/CObjectManager.h"
#include "tests/support/TestSysApp.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace
{

std::string ReadText(const std::string& strPath)
{
    std::ifstream cFile(strPath);
    std::stringstream cText;
    cText << cFile.rdbuf();
    return cText.str();
}

// Root node under Tree; Trunk places two nodes on it; an unnamed generator hangs below Trunk.
struct SSnapshotBench
{
    SSnapshotBench()
    {
        CTreeModel& cModel = m_cBench.m_cModel;
        m_pTree = m_cBench.AddGenerator("Tree");
        m_pTrunk = m_cBench.AddGenerator("Trunk");
        m_pUnnamed = m_cBench.AddGenerator("");
        CObjectManager::NewLink(&cModel, m_pTree, m_pTrunk);
        CObjectManager::NewLink(&cModel, m_pTrunk, m_pUnnamed);
        CNode* pRoot = m_cBench.AddNode(m_pTree, nullptr);
        m_pNode = m_cBench.AddNode(m_pTrunk, pRoot);
        m_cBench.AddNode(m_pTrunk, pRoot);
        cModel.m_pStartNode = pRoot;
        cModel.m_vActiveGenerators = {m_pTree, m_pTrunk};
        cModel.m_nComputeCount = 3;
        for (CGenerator* pGenerator : cModel.m_vGenerators)
            pGenerator->m_bNeedsCompute = false;
        m_pTrunk->m_bNeedsCompute = true;
    }

    SGraphBench m_cBench;
    CGenerator* m_pTree;
    CGenerator* m_pTrunk;
    CGenerator* m_pUnnamed;
    CNode* m_pNode;
};

} // namespace

TEST(CTreeModelSnapshotTest, TheReportMatchesTheGoldenFileAndAHeaderIsOneLine)
{
    SSnapshotBench bench;
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("snapshot.txt").toStdString();
    bench.m_cBench.m_cModel.Snapshot(strPath, "after edit", false);
    // Node lines carry the node's address, which differs from run to run.
    const std::string strReport =
        std::regex_replace(ReadText(strPath), std::regex("address = [^\\]]*\\]"), "address = *]");
    EXPECT_EQ(ReadText(VERDELUNE_TEST_DATA_DIR "/tree/snapshot.txt"), strReport);

    bench.m_cBench.m_cModel.Snapshot(strPath, "header", true);
    EXPECT_EQ("COMPUTE 3: header\n", ReadText(strPath));

    bench.m_cBench.m_cModel.Snapshot(cDir.filePath("missing/snapshot.txt").toStdString(), "x", false);
    EXPECT_FALSE(QFile::exists(cDir.filePath("missing/snapshot.txt")));
}

TEST(CTreeModelSnapshotTest, RetrieveNodeNeedsBothIdentities)
{
    SSnapshotBench bench;
    CTreeModel& cModel = bench.m_cBench.m_cModel;
    const ZIZ_GUID cNode = bench.m_pNode->GetGuid();
    const ZIZ_GUID cTrunk = bench.m_pTrunk->GetGuid();
    EXPECT_EQ(bench.m_pNode, cModel.RetrieveNode(cTrunk, cNode));
    EXPECT_EQ(nullptr, cModel.RetrieveNode(bench.m_pTree->GetGuid(), cNode));
    EXPECT_EQ(nullptr, cModel.RetrieveNode(cTrunk, bench.m_pTree->GetGuid()));
}
