#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/MeshDisplayLists.h"
#include "tests/support/GLTestContext.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

namespace
{

// Draws the list in white over black with the identity transforms and counts the lit pixels.
int LitPixels(GLTestContext& cContext, unsigned uiList)
{
    glViewport(0, 0, cContext.Width(), cContext.Height());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glCallList(uiList);
    glFinish();
    const QImage cImage = cContext.Grab();
    int nLit = 0;
    for (int y = 0; y < cImage.height(); ++y)
        for (int x = 0; x < cImage.width(); ++x)
            nLit += qRed(cImage.pixel(x, y)) > 128 ? 1 : 0;
    return nLit;
}

TEST(MeshDisplayListsGLTest, ATextMeshFileDrawsItsTriangles)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    CMeshTestFolder cFolder;
    // Half of the viewport: the triangle below its diagonal.
    const unsigned uiList = MeshDisplayLists::FromVqmFile(
        cFolder.Write("half.vqm", "1\n-1 -1 0 0 0 1 0 0\n1 -1 0 0 0 1 1 0\n1 1 0 0 0 1 1 1\n"));
    EXPECT_NEAR(LitPixels(cContext, uiList), 64 * 64 / 2, 64);
    const unsigned uiEmpty = MeshDisplayLists::FromVqmFile(cFolder.Path("missing.vqm"));
    EXPECT_NE(uiEmpty, 0u);
    EXPECT_EQ(LitPixels(cContext, uiEmpty), 0);
    glDeleteLists(uiList, 1);
    glDeleteLists(uiEmpty, 1);
    cContext.DoneCurrent();
}

} // namespace
