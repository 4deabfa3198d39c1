#include "generators/branch/CBranchNode.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <gtest/gtest.h>

#include <omp.h>

#include <cstring>

namespace
{

// A trunk with nothing but its length: every shaping control off.
void PlainTrunk(CBranchTestPlant& cPlant, float fLength, int nAccuracy)
{
    cPlant.Set(1, "Spine:Length:Absolute", fLength);
    cPlant.Set(1, "Spine:Length:+ % of parent", 0.0f);
    cPlant.Set(1, "Segments:Accuracy", static_cast<float>(nAccuracy));
    cPlant.Set(1, "Spine:Orientation:Start angle", 0.0f);
}

} // namespace

TEST(BranchFrame, AnUnshapedTrunkHasNEvenlySpacedVerticesAlongItsStartDirection)
{
    struct SCase
    {
        int nAccuracy;
        size_t nVertices;
    };
    for (const SCase& c : {SCase{0, 2}, SCase{1, 2}, SCase{2, 2}, SCase{12, 12}})
    {
        CBranchTestPlant cPlant(1);
        PlainTrunk(cPlant, 30.0f, c.nAccuracy);
        cPlant.Compute();
        ASSERT_EQ(cPlant.Nodes(1).size(), 1u);
        CBranchNode* pTrunk = cPlant.Nodes(1)[0];
        ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition);
        const std::vector<CSpineVertex>& vSpine = pTrunk->m_vSpine;
        ASSERT_EQ(vSpine.size(), c.nVertices) << c.nAccuracy;
        const float fStep = 30.0f / static_cast<float>(c.nVertices - 1);
        for (size_t i = 0; i < vSpine.size(); ++i)
        {
            EXPECT_NEAR(vSpine[i].m_vecPosition.x, 0.0f, 1e-5f);
            EXPECT_NEAR(vSpine[i].m_vecPosition.y, 0.0f, 1e-5f);
            EXPECT_NEAR(vSpine[i].m_vecPosition.z, fStep * static_cast<float>(i), 1e-4f);
            EXPECT_NEAR(vSpine[i].m_matFrame.GetAxis(2).z, 1.0f, 1e-6f);
        }
        EXPECT_FLOAT_EQ(pTrunk->GetSize(), 30.0f);
    }
}
