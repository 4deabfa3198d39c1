#include "app/MainWindow.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scripts/samplegen/SamplePlant.h"
#include "view/CTreeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// Each generator's node kind with the number of nodes it made, once the model has computed.
std::vector<std::pair<std::string, size_t>> ComputedGenerators(CTreeModel& cModel)
{
    for (int i = 0; i < 200 && !(cModel.m_bComputedOnce && !cModel.m_bNeedsCompute); ++i)
        cModel.PrepareToDraw(nullptr);
    std::vector<std::pair<std::string, size_t>> vGenerators;
    for (CGenerator* pGenerator : cModel.m_vGenerators)
        vGenerators.emplace_back(pGenerator->GetType(), pGenerator->GetNodes().size());
    return vGenerators;
}

} // namespace

TEST(SamplePlant, CommittedSampleComputesToTrunkBranchesAndLeavesAsTheToolBuildsIt)
{
    MainWindow cHost(false, false, false, nullptr);
    cHost.LoadFile(QString(VERDELUNE_BUILD_DIR) + "/samples/Sample.vlm", false, false);
    CTreeModel* pModel = cHost.GetActiveTreeModel(false);
    ASSERT_NE(pModel, nullptr);
    const auto vLoaded = ComputedGenerators(*pModel);
    ASSERT_EQ(vLoaded.size(), 4u);
    EXPECT_EQ(vLoaded[1].first, "Branch");
    EXPECT_EQ(vLoaded[1].second, 1u); // one trunk
    EXPECT_EQ(vLoaded[2].first, "Branch");
    EXPECT_GT(vLoaded[2].second, 3u);
    EXPECT_EQ(vLoaded[3].first, "Leaf Mesh");
    EXPECT_GT(vLoaded[3].second, vLoaded[2].second);

    CTreeWindow* pLoaded = cHost.GetActiveTreeWindow(false);
    auto* pBuilt = new CTreeWindow();
    cHost.SetOverrideTreeWindow(pBuilt); // the host owns and frees it
    delete pLoaded;
    BuildSamplePlant(*pBuilt);
    EXPECT_EQ(ComputedGenerators(*pBuilt->GetModel()), vLoaded);
}
