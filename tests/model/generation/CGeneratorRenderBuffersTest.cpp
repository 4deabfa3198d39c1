#include "model/generation/CGenerator.h"
#include "model/skin/CSkin.h"
#include "render/CTreeBuffer.h"
#include "tests/model/GeneratorTestKinds.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// A node that hands one triangle to its generator's buffer and records every fill request.
class CFillingNode : public CGenTestNode
{
public:
    struct SCall
    {
        int m_nIndex, m_nLod, m_nSlice, m_nSlices;
        bool m_bForce;
    };

    CFillingNode()
    {
        m_cSkin.SetNumVertices(3);
        m_cSkin.SetNumIndices(3);
        for (uint32_t i = 0; i < 3; ++i)
        {
            CSkinVertex::SetDefaultValues(&m_cSkin.m_pVertices[i]);
            m_cSkin.m_pIndices[i] = i;
        }
    }
    void FillTreeBuffers(int nIndex, int nLod, int nSlice, int nSlices, bool bForce) override
    {
        m_vCalls.push_back({nIndex, nLod, nSlice, nSlices, bForce});
        GetGenerator()->ContributeSkinToBuffer(static_cast<ERenderStage>(0), nIndex, 18, nLod, nSlice, 7u, &m_cSkin);
    }

    CSkin m_cSkin;
    std::vector<SCall> m_vCalls;
};

class GeneratorBuffers : public ::testing::Test
{
protected:
    GeneratorBuffers() : m_cPlant(1), m_pGenerator(m_cPlant.m_vGenerators[1])
    {
        m_pGenerator->PrepareForParallelWork();
        m_pGenerator->m_vGeneratedNodes = {&m_acNodes[0], nullptr, &m_acNodes[1]};
        for (CFillingNode& cNode : m_acNodes)
            cNode.SetGenerator(m_pGenerator);
    }
    ~GeneratorBuffers() override { m_pGenerator->m_vGeneratedNodes.clear(); }

    size_t Indices(int nLod) const
    {
        const CTreeBuffer* pBuffer = m_pGenerator->FindRenderData(nLod, 0, static_cast<ERenderStage>(0), 7u);
        return pBuffer ? pBuffer->m_vIndices.size() : 0;
    }
    void ClearCalls()
    {
        for (CFillingNode& cNode : m_acNodes)
            cNode.m_vCalls.clear();
    }

    CGenTestModel m_cPlant;
    CGenerator* m_pGenerator;
    CFillingNode m_acNodes[2];
};

// A full build offers every node its slice, forced on a coarser level or after a full-refill
// request, empties the level first, and marks the buffers built only at the last level.
TEST_F(GeneratorBuffers, AFullBuildEmptiesAndRefillsEachLevel)
{
    m_pGenerator->m_bComputed = true;
    m_pGenerator->ClearVertexBuffers(2);
    m_pGenerator->CreateVertexBuffers(0, 2, false);
    ASSERT_EQ(m_acNodes[0].m_vCalls.size(), 1u);
    ASSERT_EQ(m_acNodes[1].m_vCalls.size(), 1u);
    const CFillingNode::SCall& s = m_acNodes[1].m_vCalls[0];
    EXPECT_EQ(s.m_nIndex, 2) << "the position in the node list, holes counted";
    EXPECT_EQ(s.m_nLod, 0);
    EXPECT_EQ(s.m_nSlice, 0);
    EXPECT_EQ(s.m_nSlices, 1);
    EXPECT_TRUE(s.m_bForce) << "after a clear of the buffers every node refills";
    EXPECT_EQ(Indices(0), 6u);
    EXPECT_TRUE(m_pGenerator->m_bBuffersChanged) << "the next level is still to build";

    ClearCalls();
    m_pGenerator->CreateVertexBuffers(1, 2, false);
    ASSERT_EQ(m_acNodes[0].m_vCalls.size(), 1u);
    EXPECT_TRUE(m_acNodes[0].m_vCalls[0].m_bForce) << "coarser levels always refill";
    EXPECT_EQ(Indices(1), 6u);
    EXPECT_FALSE(m_pGenerator->m_bBuffersChanged);

    // Nothing changed: no build. A change rebuilds level 0 unforced, from empty buffers.
    ClearCalls();
    m_pGenerator->CreateVertexBuffers(0, 2, false);
    EXPECT_TRUE(m_acNodes[0].m_vCalls.empty());
    m_pGenerator->m_bBuffersChanged = true;
    m_pGenerator->CreateVertexBuffers(0, 2, false);
    ASSERT_EQ(m_acNodes[0].m_vCalls.size(), 1u);
    EXPECT_FALSE(m_acNodes[0].m_vCalls[0].m_bForce);
    EXPECT_EQ(Indices(0), 6u) << "emptied before the refill, not added twice";
    EXPECT_EQ(Indices(1), 6u) << "another level is left alone";
}

// An incremental build keeps what earlier slices built and fills nothing before the compute has
// started; the last level still marks the buffers built. A refill request clears and fills anyway.
TEST_F(GeneratorBuffers, IncrementalBuildsWaitForTheComputeUnlessARefillIsRequested)
{
    m_pGenerator->m_bComputed = true;
    m_pGenerator->CreateVertexBuffers(0, 1, false);
    ASSERT_EQ(Indices(0), 6u);
    m_pGenerator->m_bComputed = false;
    m_pGenerator->m_bBuffersChanged = true;
    ClearCalls();
    m_pGenerator->CreateVertexBuffers(0, 1, true);
    EXPECT_TRUE(m_acNodes[0].m_vCalls.empty());
    EXPECT_EQ(Indices(0), 6u);
    EXPECT_FALSE(m_pGenerator->m_bBuffersChanged);

    m_pGenerator->m_bBuffersChanged = true;
    m_pGenerator->m_bInvalidatedThisPass = true;
    m_pGenerator->CreateVertexBuffers(0, 1, true);
    EXPECT_EQ(Indices(0), 0u) << "an invalidated generator starts from empty buffers";
    EXPECT_FALSE(m_pGenerator->m_bInvalidatedThisPass);

    m_pGenerator->m_bBuffersChanged = true;
    m_pGenerator->m_bRefillRequested = true;
    m_pGenerator->CreateVertexBuffers(0, 1, true);
    EXPECT_EQ(m_acNodes[1].m_vCalls.size(), 1u);
    EXPECT_EQ(Indices(0), 6u);
    EXPECT_FALSE(m_pGenerator->m_bRefillRequested);

    // A hidden generator builds nothing and stays changed.
    m_pGenerator->m_bBuffersChanged = true;
    m_pGenerator->Hide(true);
    ClearCalls();
    m_pGenerator->CreateVertexBuffers(0, 1, false);
    EXPECT_TRUE(m_acNodes[0].m_vCalls.empty());
    EXPECT_TRUE(m_pGenerator->m_bBuffersChanged);
    m_pGenerator->Hide(false);
}

} // namespace
