#include "ziz/gl/ZizOpenGL.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/VisibilityGrid.h"
#include "tests/model/GraphBench.h"
#include "tests/model/SkinTestMeshes.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A node kind drawn from one skin of its own.
class CBoxKind : public CBareNode
{
public:
    std::string GetType() const override { return "Box"; }
    CNode* Clone() const override { return new CBoxKind(*this); }
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { vSkins.push_back(m_pSkin); }
    CSkin* m_pSkin = nullptr;
};

// The closed cube from -1 to 1, as twelve triangles.
void FillClosedBox(CSkin& cSkin)
{
    std::vector<ZizVec3> vCorners;
    for (int k = 0; k < 8; ++k)
        vCorners.emplace_back(k & 1 ? 1.0f : -1.0f, k & 2 ? 1.0f : -1.0f, k & 4 ? 1.0f : -1.0f);
    const std::vector<uint32_t> vIndices = {0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                            2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 3, 7, 1, 7, 5};
    FillSkin(cSkin, vCorners, vIndices);
}

void SaveSlice(const std::vector<ZizVec4>& vGrid, int N, int z, const QString& strName)
{
    QImage cImage(N, N, QImage::Format_Grayscale8);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
        {
            const float w = vGrid[x + static_cast<size_t>(N) * (y + static_cast<size_t>(N) * z)].w;
            cImage.setPixel(x, N - 1 - y, qRgb(0, 0, 0) | static_cast<unsigned>(std::lround(w * 255.0f)) * 0x010101u);
        }
    cImage.save(TestOutputDir() + "/" + strName);
}

} // namespace

TEST(CTreeModelVisibilityLookupGL, ClosedBoxIsDarkInsideAndOpenAbove)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    TestSysApp::Get().Reset();
    SGraphBench cBench;
    CBoxKind cKind;
    CSkin cSkin;
    FillClosedBox(cSkin);
    CTreeModel& cModel = cBench.m_cModel;
    CGenerator* pGenerator = CObjectManager::NewGenerator(&cModel, &cKind);
    auto* pBox = static_cast<CBoxKind*>(cBench.AddNode(pGenerator, nullptr));
    pBox->m_pSkin = &cSkin;
    // The lookup needs a start node; the box stands in for one.
    cModel.m_pStartNode = pBox;
    cModel.m_vActiveGenerators = cModel.m_vGenerators;
    cModel.m_sStats.m_cExtents = ZizBox3(ZizVec3(-2.0f, -2.0f, -2.0f), ZizVec3(2.0f, 2.0f, 2.0f));

    const unsigned int uiFlags = cModel.m_uiDrawFlags;
    cModel.RenderVisibilityLookup(CTreeModel::VISIBILITY_AO_LOW);
    EXPECT_EQ(cModel.m_uiDrawFlags, uiFlags);
    EXPECT_FALSE(cModel.m_bRenderingLookup);
    EXPECT_FALSE(cModel.m_bWindSuppressed);
    const int N = cModel.m_nAoVisibilityResolution;
    ASSERT_EQ(N, 32);
    ASSERT_EQ(cModel.m_vAoVisibility.size(), 32u * 32u * 32u);
    ZizVec3 vecMin, vecSize;
    ASSERT_TRUE(VisibilityGrid::GrowBox(cModel.m_sStats.m_cExtents, N, vecMin, vecSize));
    const auto fnAt = [&](float x, float y, float z)
    { return VisibilityGrid::Sample(cModel.m_vAoVisibility, N, vecMin, vecSize, ZizVec3(x, y, z)).w; };
    // Hidden in every view that covers it: 1 - 1/(e^-4 + 1).
    EXPECT_NEAR(fnAt(0.0f, 0.0f, 0.0f), 0.018f, 0.003f);
    EXPECT_NEAR(fnAt(0.3f, -0.2f, 0.1f), 0.018f, 0.003f);
    // Above the box every view of the upper spiral sees the point.
    EXPECT_GT(fnAt(0.0f, 0.0f, 2.0f), 0.99f);
    const ZizVec4 vecAbove =
        VisibilityGrid::Sample(cModel.m_vAoVisibility, N, vecMin, vecSize, ZizVec3(0.0f, 0.0f, 2.0f));
    EXPECT_LT(vecAbove.z, -0.5f) << "the views look down onto the box";

    SaveSlice(cModel.m_vAoVisibility, N, N / 2, "visibility_box_mid_z.png");
    SaveSlice(cModel.m_vAoVisibility, N, N - 2, "visibility_box_top_z.png");
    cModel.m_pStartNode = nullptr;
}
