#include "ziz/gl/ZizOpenGL.h"

#include "tests/model/SkinTestMeshes.h"
#include "tests/support/GLTestContext.h"

#include "model/skin/CSkin.h"

#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace
{
// Sets up a view of [-1, 1] squared, looking down -z, on black.
void PrepareView(GLTestContext& cContext)
{
    cContext.MakeCurrent();
    glViewport(0, 0, cContext.Width(), cContext.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

CSkin CentreTriangle(bool bFacing)
{
    CSkin cSkin;
    FillSkin(cSkin, {{-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0, 0.8f, 0}},
             bFacing ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1});
    return cSkin;
}
} // namespace

TEST(CSkinDrawGL, ImmediateTrianglesShowInTheFramebuffer)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    for (bool bAllAttributes : {false, true})
    {
        PrepareView(cContext);
        glColor4f(1, 1, 1, 1);
        CSkin cSkin = CentreTriangle(true);
        cSkin.DrawSolidTrianglesImmediateMode(bAllAttributes);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        const QImage cImage = cContext.Grab();
        EXPECT_EQ(cImage.pixelColor(32, 36), QColor(255, 255, 255)) << bAllAttributes;
        EXPECT_EQ(cImage.pixelColor(2, 2), QColor(0, 0, 0));
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    }
    cContext.SavePng("skin_immediate_triangle");

    // The back of a triangle is culled.
    PrepareView(cContext);
    glColor4f(1, 1, 1, 1);
    CSkin cBack = CentreTriangle(false);
    cBack.DrawSolidTrianglesImmediateMode(false);
    EXPECT_EQ(cContext.Grab().pixelColor(32, 36), QColor(0, 0, 0));
}

TEST(CSkinDrawGL, FrameLinesAndVelocitiesDrawInTheirColours)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    PrepareView(cContext);
    CSkin cSkin;
    FillSkin(cSkin, {{-0.5f, 0, 0}, {-0.5f, 0, 0}, {-0.5f, 0, 0}}, {0, 1, 2});
    for (uint32_t i = 0; i < 3; ++i)
    {
        cSkin.m_pVertices[i].m_vecNormal = ZizVec3(1, 0, 0);  // blue, to the right
        cSkin.m_pVertices[i].m_vecTangent = ZizVec3(0, 0, 1); // red, towards the viewer: a dot
        cSkin.m_pVertices[i].m_vecBinormal = ZizVec3(0, 0, 1);
    }
    glDisable(GL_CULL_FACE);
    cSkin.DrawExtras(0.0f, false, nullptr, false, 1.0f);
    const QImage cImage = cContext.Grab();
    const QColor cOnLine = cImage.pixelColor(40, 31).blue() > cImage.pixelColor(40, 32).blue()
                               ? cImage.pixelColor(40, 31)
                               : cImage.pixelColor(40, 32);
    EXPECT_GT(cOnLine.blue(), 200);
    EXPECT_LT(cOnLine.red(), 50);

    PrepareView(cContext);
    cSkin.m_pVertexExtras[0].m_vecVelocity = ZizVec3(0, 0.2f, 0);
    cSkin.DrawVelocities(0.0f, false);
    const QImage cVelocities = cContext.Grab();
    int nRed = 0;
    for (int x = 13; x <= 19; ++x) // the line runs on a pixel border; either side may light
        nRed = std::max(nRed, cVelocities.pixelColor(x, 26).red());
    EXPECT_GT(nRed, 200);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
