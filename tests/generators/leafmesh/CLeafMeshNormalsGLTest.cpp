#include "generators/leaves/CLeafMeshNode.h"
#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/SLightingData.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace
{
constexpr int c_nSize = 240;
constexpr float c_fHalfExtent = 12.0f;

bool IsOrange(const QColor& c)
{
    return c.red() > 200 && std::abs(c.green() - 128) < 20 && c.blue() < 30;
}

// 21 vertices along x from -10, their normals along +y; drawn from above on black.
QImage DrawNormals(const SLightingData& sData, bool bLightSelected)
{
    CSkin cSkin;
    cSkin.SetNumVertices(21);
    for (uint32_t i = 0; i < 21; ++i)
    {
        cSkin.m_pVertices[i].m_vecPosition = ZizVec3(-10.0f + static_cast<float>(i), 0.0f, 0.0f);
        cSkin.m_pVertices[i].m_vecNormal = ZizVec3(0.0f, 1.0f, 0.0f);
    }
    GLTestContext cContext(c_nSize, c_nSize);
    EXPECT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    ClearToTopView(c_fHalfExtent);
    CLeafMeshNode::DrawGlobalLightingNormals(cSkin, sData, bLightSelected);
    glFinish();
    QImage cImage = cContext.Grab();
    cContext.DoneCurrent();
    return cImage;
}

QColor PixelAt(const QImage& cImage, float x, float y)
{
    const int nColumn = static_cast<int>((x + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize);
    const int nRow = c_nSize - 1 - static_cast<int>((y + c_fHalfExtent) / (2.0f * c_fHalfExtent) * c_nSize);
    return cImage.pixelColor(nColumn, nRow);
}
} // namespace

TEST(CLeafMeshNormalsGLTest, SomeNormalsDrawsEveryTenthVertexAsAnOrangeLine)
{
    TestSysApp::Get();
    SLightingData sData;
    sData.m_nShow = 2;
    sData.m_nNormalStep = 10;
    sData.m_fScale = 5.0f;
    const QImage cImage = DrawNormals(sData, false);
    for (int i = 0; i <= 20; ++i)
    {
        const float x = -10.0f + static_cast<float>(i) + 0.02f;
        EXPECT_EQ(IsOrange(PixelAt(cImage, x, 2.5f)), i % 10 == 0) << "vertex " << i;
    }
    // The lines end at the normal's scaled length.
    EXPECT_FALSE(IsOrange(PixelAt(cImage, -9.98f, 6.0f)));
}

TEST(CLeafMeshNormalsGLTest, NormalsShowOnlyAsTheLightAndTheShowSettingAllow)
{
    TestSysApp::Get();
    SLightingData sData;
    sData.m_nNormalStep = 1;
    sData.m_fScale = 5.0f;
    struct SCase
    {
        int m_nShow;
        bool m_bLightSelected, m_bDrawn;
    };
    for (const SCase& c : {SCase{0, true, false}, SCase{1, false, false}, SCase{1, true, true}, SCase{2, false, true}})
    {
        sData.m_nShow = c.m_nShow;
        const QImage cImage = DrawNormals(sData, c.m_bLightSelected);
        EXPECT_EQ(IsOrange(PixelAt(cImage, -4.98f, 2.5f)), c.m_bDrawn) << c.m_nShow << c.m_bLightSelected;
    }
}
