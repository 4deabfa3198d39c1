#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizGrid.h"

#include "tests/support/GLTestContext.h"
#include "ziz/display/ZizDisplaySystemDef.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// The brightest grey within a pixel of (x, y): one-pixel lines on pixel edges may land on either side.
int BrightestNear(const QImage& cImage, int nX, int nY)
{
    int nBrightest = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            nBrightest = std::max(nBrightest, qGray(cImage.pixel(nX + dx, nY + dy)));
    return nBrightest;
}

int LitPixels(const QImage& cImage)
{
    int nCount = 0;
    for (int y = 0; y < cImage.height(); ++y)
        for (int x = 0; x < cImage.width(); ++x)
            if (qGray(cImage.pixel(x, y)) > 20)
                ++nCount;
    return nCount;
}

QImage DrawGrid(GLTestContext& cContext, ZizGrid& cGrid)
{
    cContext.MakeCurrent();
    ZizDisplaySystemDef::SetCurrentViewportInfo(0, 0, cContext.Width(), cContext.Height(), cContext.Width(),
                                                cContext.Height());
    cGrid.SetMapDimensions(cContext.Width(), cContext.Height());
    cGrid.SetViewport();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    cGrid.Draw();
    cGrid.DrawOverlay(false, false);
    const QImage cImage = cContext.Grab();
    ZizDisplaySystemDef::SetCurrentViewportInfo(0, 0, 0, 0, 0, 0);
    return cImage;
}

} // namespace

TEST(ZizGridGL, DrawsAxesGridAndSelectionOverlay)
{
    GLTestContext cContext(320, 240);
    ASSERT_TRUE(cContext.IsValid());
    ZizGrid cGrid;
    cGrid.SetGridColor(ZizVec4(0.8f, 0.8f, 0.8f, 1.0f));
    cGrid.SetCurrentView(ZizBox2(ZizVec2(-10.5f, -7.5f), ZizVec2(9.5f, 7.5f)));
    cGrid.SetZoomStart(250, 40, ZizGrid::DRAG_BOX_SELECT);
    cGrid.UpdateZoomPosition(180, 90); // leftward: a crossing selection, drawn stippled
    const QImage cImage = DrawGrid(cContext, cGrid);
    cContext.SavePng("grid_view");

    // 16 units per 16 pixels: the y axis sits at x = 10.5 * 16 = 168, the x axis at row 120.
    EXPECT_GT(qGray(cImage.pixel(168, 30)), 150) << "y axis";
    EXPECT_GT(qGray(cImage.pixel(30, 239 - 120)), 150) << "x axis";
    EXPECT_GT(BrightestNear(cImage, 168 + 16, 30), 60) << "a grid line one unit to the right";
    EXPECT_LT(BrightestNear(cImage, 168 + 8, 30), 20) << "between grid lines";
    // The right edge of the selection at x = 250, in yellow, between rows 40 and 90.
    int nYellow = 0;
    for (int y = 239 - 88; y <= 239 - 42; ++y)
        for (int x = 248; x <= 252; ++x)
        {
            const QRgb uPixel = cImage.pixel(x, y);
            if (qRed(uPixel) > 180 && qGreen(uPixel) > 180 && qBlue(uPixel) < 100)
                ++nYellow;
        }
    EXPECT_GT(nYellow, 10) << "the selection rectangle is yellow";
}

TEST(ZizGridGL, GridFinerThanTwoPixelsIsLeftOut)
{
    GLTestContext cContext(200, 200);
    ASSERT_TRUE(cContext.IsValid());
    ZizGrid cGrid;
    cGrid.SetCurrentView(ZizBox2(ZizVec2(-500, -500), ZizVec2(500, 500)));
    const int nAxesOnly = LitPixels(DrawGrid(cContext, cGrid));
    EXPECT_GT(nAxesOnly, 2 * 200 * 2);
    EXPECT_LE(nAxesOnly, 2 * 200 * 4) << "two axis lines, three pixels wide";

    cGrid.SetCurrentView(ZizBox2(ZizVec2(-40, -40), ZizVec2(40, 40)));
    EXPECT_GT(LitPixels(DrawGrid(cContext, cGrid)), 4 * nAxesOnly) << "lines every 2.5 pixels";

    cGrid.EnableRendering(false);
    EXPECT_EQ(LitPixels(DrawGrid(cContext, cGrid)), 0);
}

TEST(ZizGridGL, ViewportFollowsTheCurrentViewportRecord)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    ZizGrid cGrid;
    cGrid.SetMapDimensions(20, 10);
    GLint anViewport[4] = {};
    glViewport(0, 0, 64, 64);
    ZizDisplaySystemDef::SetCurrentViewportInfo(5, 6, 20, 10, 0, 0);
    cGrid.SetViewport(); // no window recorded: nothing changes
    glGetIntegerv(GL_VIEWPORT, anViewport);
    EXPECT_EQ(anViewport[2], 64);
    ZizDisplaySystemDef::SetCurrentViewportInfo(5, 6, 20, 10, 64, 64);
    cGrid.SetViewport();
    glGetIntegerv(GL_VIEWPORT, anViewport);
    EXPECT_EQ((std::vector<int>{anViewport[0], anViewport[1], anViewport[2], anViewport[3]}),
              (std::vector<int>{5, 6, 20, 10}));
    ZizDisplaySystemDef::SetCurrentViewportInfo(0, 0, 0, 0, 0, 0);
}

namespace
{

// The grid saved with the given step as both its snap density and its line spacing, read back.
void LoadGridWithStep(ZizGrid& cGrid, const char* pStep, ZizGrid::EGridType eType)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Grid", "");
    cGrid.SetType(eType);
    ASSERT_TRUE(cGrid.Save(&cXml));
    std::string strText = cXml.SaveDataToString();
    for (const char* pName : {"m_fDensity", "m_fGridDensity"})
    {
        const std::string strOpen = std::string("<") + pName + ">";
        const size_t nStart = strText.find(strOpen);
        ASSERT_NE(nStart, std::string::npos) << pName;
        const size_t nEnd = strText.find("</", nStart);
        strText.replace(nStart + strOpen.size(), nEnd - nStart - strOpen.size(), pStep);
    }
    ZizMasterXMLInterface cRead;
    ASSERT_TRUE(cRead.LoadDataFromString(strText));
    cGrid.Load(&cRead);
}

GLuint PrimitivesOfDraw3D(const ZizGrid& cGrid)
{
    GLuint uQuery = 0, uPrimitives = 0;
    glGenQueries(1, &uQuery);
    glBeginQuery(GL_PRIMITIVES_GENERATED, uQuery);
    cGrid.Draw3D();
    glEndQuery(GL_PRIMITIVES_GENERATED);
    glGetQueryObjectuiv(uQuery, GL_QUERY_RESULT, &uPrimitives);
    glDeleteQueries(1, &uQuery);
    return uPrimitives;
}

} // namespace

TEST(ZizGridGL, GridStepsFromAFileCannotMakeTheGridEndless)
{
    GLTestContext cContext(64, 64);
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    struct SCase
    {
        const char* m_pStep;
        ZizGrid::EGridType m_eType;
        GLuint m_uPrimitives; // axes included
    };
    const SCase aCases[] = {
        {"10", ZizGrid::GRID_POINTS, 11 * 11 + 2}, // -50 to 50 on both axes
        {"10", ZizGrid::GRID_LINES, 2 * 11 + 2},   {"10", ZizGrid::GRID_CROSSES, 2 * 11 * 11 + 2},
        {"0.03", ZizGrid::GRID_POINTS, 2}, // 3334 positions per axis: too dense to draw
        {"0.03", ZizGrid::GRID_CROSSES, 2},        {"1e-30", ZizGrid::GRID_POINTS, 2},
        {"1e-30", ZizGrid::GRID_LINES, 2},
    };
    for (const SCase& s : aCases)
    {
        ZizGrid cGrid;
        LoadGridWithStep(cGrid, s.m_pStep, s.m_eType);
        cGrid.SetCurrentView(ZizBox2(ZizVec2(-50, -50), ZizVec2(50, 50)));
        EXPECT_EQ(PrimitivesOfDraw3D(cGrid), s.m_uPrimitives) << s.m_pStep << " type " << int(s.m_eType);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
