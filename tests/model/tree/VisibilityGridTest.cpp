#include "model/tree/VisibilityGrid.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(VisibilityGrid, OpennessOfCoveredAndVisibleViews)
{
    EXPECT_FLOAT_EQ(VisibilityGrid::Openness(0, 0), 1.0f);
    EXPECT_NEAR(VisibilityGrid::Openness(0, 10), 1.0f - 1.0f / (std::exp(-4.0f) + 1.0f), 1e-6f);
    EXPECT_NEAR(VisibilityGrid::Openness(0, 10), 0.018f, 0.0005f);
    EXPECT_NEAR(VisibilityGrid::Openness(10, 11), 0.99966f, 1e-5f);
    EXPECT_NEAR(VisibilityGrid::Openness(5, 10), 1.0f - 1.0f / (std::exp(12.0f * 0.55f - 4.0f) + 1.0f), 1e-6f);
}

TEST(VisibilityGrid, TypesPickResolutionAndUnknownTypesActAsLow)
{
    const int aResolutions[] = {32, 32, 64, 128, 256, 32, 32, -1};
    const int aTypes[] = {0, 1, 2, 3, 4, 5, 9, -1};
    for (int i = 0; aResolutions[i] > 0; ++i)
        EXPECT_EQ(VisibilityGrid::SpecFor(aTypes[i]).m_nResolution, aResolutions[i]) << aTypes[i];
    EXPECT_EQ(VisibilityGrid::SpecFor(4).m_nAtlasSize, 2048);
    EXPECT_EQ(VisibilityGrid::SpecFor(4).m_nSmoothingPasses, 3);
}

TEST(VisibilityGrid, ViewsStayAboveForOcclusionAndHaveNoNaNStraightAbove)
{
    const ZizVec3 vecMin(-1.0f, -1.0f, 0.0f);
    const ZizVec3 vecSize(2.0f, 2.0f, 4.0f);
    const float D = vecSize.Length();
    for (int eType : {0, 1, 4, 5})
    {
        SCOPED_TRACE(eType);
        SLookupView aViews[VisibilityGrid::c_nNumViews];
        VisibilityGrid::BuildViews(eType, vecMin, vecSize, aViews);
        bool bBelow = false;
        for (const SLookupView& sView : aViews)
        {
            for (float f : sView.m_matViewProjection.m_fData)
                ASSERT_TRUE(std::isfinite(f));
            EXPECT_LT(sView.m_fNear, sView.m_fFar);
            bBelow = bBelow || sView.m_vecPosition.z < vecMin.z + D / 4.0f - 1e-4f;
        }
        EXPECT_EQ(bBelow, eType == 0 || eType == 5);
        // The grid's centre projects into the middle of every view.
        const ZizVec3 p = aViews[7].m_matViewProjection * (vecMin + vecSize * 0.5f);
        EXPECT_NEAR(p.x, 0.0f, 1e-3f);
        EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    }
}

TEST(VisibilityGrid, SamplingBlendsTrilinearlyAndSmoothingKeepsAConstantGrid)
{
    const int N = 4;
    std::vector<ZizVec4> vGrid(N * N * N, ZizVec4(0.0f, 0.0f, 1.0f, 1.0f));
    VisibilityGrid::Smooth(vGrid, N, 2);
    for (const ZizVec4& v : vGrid)
    {
        EXPECT_FLOAT_EQ(v.w, 1.0f);
        EXPECT_FLOAT_EQ(v.z, 1.0f);
    }
    // Openness rising along x from 0 to 0.3: halfway between cells 1 and 2 blends to 0.15.
    for (int i = 0; i < N * N * N; ++i)
        vGrid[i].w = 0.1f * static_cast<float>(i % N);
    const ZizVec3 vecMin(0.0f, 0.0f, 0.0f);
    const ZizVec3 vecSize(3.0f, 3.0f, 3.0f);
    EXPECT_NEAR(VisibilityGrid::Sample(vGrid, N, vecMin, vecSize, ZizVec3(1.5f, 0.7f, 2.2f)).w, 0.15f, 1e-6f);
    // Outside the box the cell is clamped and the fraction not negative.
    EXPECT_NEAR(VisibilityGrid::Sample(vGrid, N, vecMin, vecSize, ZizVec3(-5.0f, 0.0f, 0.0f)).w, 0.0f, 1e-6f);
    EXPECT_NEAR(VisibilityGrid::Sample(vGrid, N, vecMin, vecSize, ZizVec3(3.0f, 0.0f, 0.0f)).w, 0.3f, 1e-6f);
}
