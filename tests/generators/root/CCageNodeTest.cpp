#include "generators/root/CCageNode.h"
#include "generators/root/CStartNode.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <omp.h>

namespace
{

// A node whose geometry is a subdivision surface, or not.
class CSubDivContributor : public CCageNode
{
public:
    explicit CSubDivContributor(bool bSubDiv) : m_bSubDiv(bSubDiv) {}
    bool IsSubDivNode() const override { return m_bSubDiv; }
    bool IsTroubleMaker() const override { return m_bTrouble; }
    bool m_bSubDiv;
    bool m_bTrouble = false;
};

SFace Quad(CNode* pOwner, float x, float fJitter)
{
    SFace sFace;
    sFace.m_pOwner = pOwner;
    const float afCorners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int c = 0; c < 4; ++c)
    {
        sFace.m_aafCorners[c][0] = x + afCorners[c][0] + fJitter;
        sFace.m_aafCorners[c][1] = afCorners[c][1];
        sFace.m_aafCorners[c][2] = 0.0f;
    }
    return sFace;
}

} // namespace

TEST(CCageNodeTest, OnlySubdivisionNodesRegisterAndEveryParallelRegistrationIsKept)
{
    TestSysApp::Get();
    CCageNode cCage;
    CSubDivContributor cPlain(false);
    cCage.AppendContributingNode(&cPlain);
    EXPECT_TRUE(cCage.m_vNodeData.empty());
    std::vector<CSubDivContributor*> vNodes;
    for (int i = 0; i < 200; ++i)
        vNodes.push_back(new CSubDivContributor(true));
    CStartNode cRoot;
#pragma omp parallel for num_threads(4)
    for (int i = 0; i < 200; ++i)
        cRoot.AppendContributingNode(vNodes[static_cast<size_t>(i)]);
    EXPECT_EQ(cRoot.GetCageNode()->m_vNodeData.size(), 200u);
    for (CSubDivContributor* pNode : vNodes)
        delete pNode;
}

TEST(CCageNodeTest, CornersWithinTheToleranceShareOneCageVertex)
{
    const float e = CCageNode::c_fMergeTolerance;
    struct SCase
    {
        float m_fJitter;
        size_t m_uiVertices;
    } asCases[] = {{0.0f, 6u}, {0.5f * e, 6u}, {2.0f * e, 8u}};
    for (const SCase& c : asCases)
    {
        CCageNode cCage;
        CSubDivContributor cNode(true);
        cCage.AppendContributingNode(&cNode);
        // Two unit quads side by side; the second's left edge lies on the first's right edge.
        const SFace sFirst = Quad(&cNode, 0.0f, 0.0f);
        const SFace sSecond = Quad(&cNode, 1.0f, c.m_fJitter);
        SFace sInactive = Quad(&cNode, 5.0f, 0.0f);
        sInactive.m_bActive = false;
        CSubDivContributor cStranger(true);
        const SFace sStranger = Quad(&cStranger, 9.0f, 0.0f);
        cCage.GatherCageQuads({&sFirst, &sSecond, &sInactive, &sStranger});
        EXPECT_EQ(cCage.m_vCageVertices.size(), c.m_uiVertices) << c.m_fJitter;
        EXPECT_EQ(cCage.GetNumCageQuads(), 2);
        EXPECT_EQ(cCage.m_vQuadNodes, (std::vector<unsigned int>{0, 0}));
        EXPECT_EQ(cCage.m_vQuadFaces.back(), &sSecond);
    }
}

TEST(CCageNodeTest, TheCageEmptiesOnEachFrameAndBuildsOnlyWhenMarked)
{
    CCageNode cCage;
    EXPECT_EQ(cCage.GetNumCageQuads(), 0);
    EXPECT_FALSE(cCage.m_bNeedsBuild);
    EXPECT_EQ(cCage.m_nProblemQuad, -1);
    CSubDivContributor cNode(true);
    cCage.AppendContributingNode(&cNode);
    const SFace sFace = Quad(&cNode, 0.0f, 0.0f);
    cCage.GatherCageQuads({&sFace});
    EXPECT_EQ(cCage.GetNumCageQuads(), 1);
    cCage.ComputeFrame();
    EXPECT_EQ(cCage.GetNumCageQuads(), 0);
    EXPECT_TRUE(cCage.m_vNodeData.empty());
    EXPECT_TRUE(cCage.m_bNeedsBuild);
    // Without contributors there is nothing to build and the mark stays.
    cCage.ComputeSubD();
    EXPECT_TRUE(cCage.m_bNeedsBuild);
    cCage.AppendContributingNode(&cNode);
    cCage.ComputeSubD();
    EXPECT_FALSE(cCage.m_bNeedsBuild);
    cCage.ComputeSubD();
    EXPECT_FALSE(cCage.m_bNeedsBuild);
}

TEST(CCageNodeTest, QuadColoursMarkTroubleMakersAndSelection)
{
    CSubDivContributor cNode(true);
    EXPECT_EQ(CCageNode::QuadColor(&cNode), ZizVec4(0.9f, 1.0f, 1.0f, 1.0f));
    cNode.m_bTrouble = true;
    EXPECT_EQ(CCageNode::QuadColor(&cNode), ZizVec4(1.0f, 0.0f, 0.0f, 1.0f));
    cNode.ZizSandboxIcon::Select(true);
    EXPECT_EQ(CCageNode::QuadColor(&cNode), ZizVec4(1.0f, 1.0f, 0.0f, 1.0f));
    cNode.m_bTrouble = false;
    EXPECT_EQ(CCageNode::QuadColor(&cNode), ZizVec4(0.0f, 1.0f, 1.0f, 1.0f));
}
