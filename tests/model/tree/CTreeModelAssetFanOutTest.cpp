#include "tests/model/GraphBench.h"
#include "tests/model/NodeTestHost.h"

#include "assets/CAssets.h"
#include "scene/forces/CForceObject.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using CLog = std::vector<std::string>;

std::string Entry(const std::string& strWho, const std::string& strKind, const std::vector<SAssetInfo>& vAssets)
{
    std::string str = strWho + " " + strKind;
    for (const SAssetInfo& sAsset : vAssets)
        str += " " + sAsset.m_strName;
    return str;
}

class CLoggingGenerator : public CGenerator
{
public:
    CLoggingGenerator(CTreeModel* pModel, CNode* pTemplate, CLog& log) : CGenerator(pModel, pTemplate), m_rLog(log) {}
    void MaterialAssetsChanged(const std::vector<SAssetInfo>& v) override { m_rLog.push_back(Entry("gen", "mat", v)); }
    void MeshAssetsChanged(const std::vector<SAssetInfo>& v) override { m_rLog.push_back(Entry("gen", "mesh", v)); }
    void RoughnessAssetsChanged(const std::vector<SAssetInfo>& v) override
    {
        m_rLog.push_back(Entry("gen", "rough", v));
    }
    void MaskAssetsChanged(const std::vector<SAssetInfo>& v) override { m_rLog.push_back(Entry("gen", "mask", v)); }
    CLog& m_rLog;
};

class CLoggingForce : public CForceObject
{
public:
    CLoggingForce(CTreeModel* pModel, CLog& log) : CForceObject(pModel), m_rLog(log) {}
    void MaterialAssetsChanged(const std::vector<SAssetInfo>& v) override
    {
        m_rLog.push_back(Entry("force", "mat", v));
    }
    void MeshAssetsChanged(const std::vector<SAssetInfo>& v) override { m_rLog.push_back(Entry("force", "mesh", v)); }
    CLog& m_rLog;
};

class CLoggingNode : public CBareNode
{
public:
    explicit CLoggingNode(CLog& log) : m_rLog(log) {}
    void MaterialAssetsChanged(const std::vector<SAssetInfo>& v, bool) override
    {
        m_rLog.push_back(Entry("start", "mat", v));
    }
    void MeshAssetsChanged(const std::vector<SAssetInfo>& v, bool) override
    {
        m_rLog.push_back(Entry("start", "mesh", v));
    }
    void RoughnessAssetsChanged(const std::vector<SAssetInfo>& v, bool) override
    {
        m_rLog.push_back(Entry("start", "rough", v));
    }
    void MaskAssetsChanged() override { m_rLog.push_back("start mask"); }
    CLog& m_rLog;
};

class TreeModelAssetFanOut : public NodeHostTest
{
protected:
    void SetUp() override
    {
        NodeHostTest::SetUp();
        CTreeModel& cModel = m_cBench.m_cModel;
        cModel.m_vGenerators.push_back(new CLoggingGenerator(&cModel, &m_cBench.m_cTemplate, m_vLog));
        cModel.m_vForces.push_back(new CLoggingForce(&cModel, m_vLog));
        cModel.GetAssets()->MakeNewMaterial("Bark", 4);
        cModel.m_pStartNode = &m_cStart;
    }
    void TearDown() override
    {
        m_cBench.m_cModel.m_pStartNode = nullptr;
        NodeHostTest::TearDown();
    }

    CLog m_vLog;
    CLoggingNode m_cStart{m_vLog};
    SGraphBench m_cBench;
};

TEST_F(TreeModelAssetFanOut, EachKindReachesItsReceiversInOrder)
{
    struct SCase
    {
        void (CTreeModel::*m_pfnFanOut)(bool, bool, bool);
        bool m_bGenerators;
        bool m_bStart;
        CLog m_vExpected;
        bool m_bInvalidates;
    };
    const SCase aCases[] = {
        {&CTreeModel::MaterialAssetsChanged, true, true, {"gen mat Bark", "force mat Bark", "start mat Bark"}, false},
        {&CTreeModel::MaterialAssetsChanged, false, false, {"force mat Bark"}, false},
        {&CTreeModel::MeshAssetsChanged, true, true, {"gen mesh", "start mesh", "force mesh"}, true},
        {&CTreeModel::MeshAssetsChanged, false, false, {"force mesh"}, true},
        {&CTreeModel::RoughnessAssetsChanged, true, true, {"gen rough", "start rough"}, true},
        {&CTreeModel::RoughnessAssetsChanged, false, false, {}, true},
        // A new library holds the built-in terrain mask.
        {&CTreeModel::MaskAssetsChanged, true, true, {"gen mask Terrain", "start mask"}, true},
        // The start node hears of masks even when not asked.
        {&CTreeModel::MaskAssetsChanged, false, false, {"start mask"}, true},
    };
    CTreeModel& cModel = m_cBench.m_cModel;
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        const SCase& c = aCases[i];
        m_vLog.clear();
        Host().Reset();
        cModel.m_bClearDisplayListsPending = false;
        cModel.m_bNeedsCompleteInvalidation = false;
        (cModel.*c.m_pfnFanOut)(c.m_bGenerators, c.m_bStart, false);
        EXPECT_EQ(c.m_vExpected, m_vLog) << "case " << i;
        EXPECT_EQ(c.m_bInvalidates, cModel.m_bNeedsCompleteInvalidation.load()) << "case " << i;
        EXPECT_TRUE(cModel.m_bClearDisplayListsPending) << "case " << i;
        EXPECT_EQ(1, Host().m_nRedrawActiveDisplaySystemCalls.load()) << "case " << i;
        EXPECT_EQ((std::vector<std::pair<bool, bool>>{{false, false}}), Host().m_vRedrawPropertyBars) << "case " << i;
    }
}

TEST_F(TreeModelAssetFanOut, WithoutAStartNodeMasksRequestNoInvalidation)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    cModel.m_pStartNode = nullptr;
    cModel.m_bNeedsCompleteInvalidation = false;
    cModel.MaskAssetsChanged(true);
    EXPECT_EQ(CLog{"gen mask Terrain"}, m_vLog);
    EXPECT_FALSE(cModel.m_bNeedsCompleteInvalidation);
}

} // namespace
