#include "assets/mesh/MeshLodChain.h"

#include <gtest/gtest.h>

namespace
{

// A record whose given levels hold one triangle each, marked by the x of their first vertex.
SMeshInfo Marked(std::initializer_list<float> lMarks, float fScale)
{
    SMeshInfo cMesh;
    int nLod = 0;
    for (float fMark : lMarks)
    {
        SMeshInfo::SLod& cLod = cMesh.m_vLods[nLod++];
        cLod.m_vVertices.resize(3);
        cLod.m_vVertices[0].m_vecPosition = ZizVec3(fMark, 0, 0);
        cLod.m_vIndices = {0, 1, 2};
    }
    cMesh.m_vLods[0].m_fOrigScale = fScale;
    return cMesh;
}

std::vector<float> Marks(const SMeshInfo& cMesh)
{
    std::vector<float> vMarks;
    for (const SMeshInfo::SLod& cLod : cMesh.m_vLods)
        vMarks.push_back(cLod.m_vVertices.empty() ? -1.0f : cLod.m_vVertices[0].m_vecPosition.x);
    return vMarks;
}

TEST(MeshLodChainTest, ChainsFollowIdsOnceAtTheFirstScale)
{
    const SMeshInfo a = Marked({1, 2}, 2.0f), b = Marked({3}, 4.0f), c = Marked({5, 6, 7}, 1.0f);
    SMeshInfo cCombined;
    // A -> B -> A stops when it meets A again; B's level is brought to A's scale (4 / 2).
    MeshLodChain::BuildCombinedLods({{10, 20, &a}, {20, 10, &b}}, 0, cCombined);
    EXPECT_EQ(Marks(cCombined), (std::vector<float>{1, 2, 6}));
    // An id no asset has ends the chain; too few levels are filled with empty ones.
    MeshLodChain::BuildCombinedLods({{10, 99, &a}}, 0, cCombined);
    EXPECT_EQ(Marks(cCombined), (std::vector<float>{1, 2, -1}));
    MeshLodChain::BuildCombinedLods({{10, 20, &a}, {20, 30, &b}, {30, -1, &c}}, 1, cCombined);
    EXPECT_EQ(Marks(cCombined), (std::vector<float>{3, 5 * 0.25f, 6 * 0.25f, 7 * 0.25f}));
    EXPECT_EQ(cCombined.m_vLods[0].m_fOrigScale, 4.0f) << "the copies keep their own radius and boxes";
}

} // namespace
