#include "view/C3dDisplaySystem.h"

#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "view/CSceneCameraProjection.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// A display system drawing into a test framebuffer of the given size.
struct SGLDisplay
{
    explicit SGLDisplay(int nSize) : m_cContext(nSize, nSize)
    {
        TestSysApp::Get().Reset();
        m_cContext.MakeCurrent();
        ZizDisplaySystem::SetCurrentViewportInfo(0, 0, nSize, nSize, static_cast<unsigned int>(nSize),
                                                 static_cast<unsigned int>(nSize));
        m_pSystem = std::make_unique<C3dDisplaySystem>();
        m_pSystem->WindowResized(static_cast<unsigned int>(nSize), static_cast<unsigned int>(nSize));
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }
    ~SGLDisplay()
    {
        m_pSystem.reset();
        ZizDisplaySystem::SetCurrentViewportInfo(0, 0, 0, 0, 0, 0);
        TestSysApp::Get().Reset();
    }
    // Whether the box colour shows anywhere in the rectangle (y from the bottom).
    static bool ShowsBox(const QImage& cImage, const C3dDisplaySystem::SRect& r)
    {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
            {
                const QRgb c = cImage.pixel(x, cImage.height() - 1 - y);
                if (qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120)
                    return true;
            }
        return false;
    }

    GLTestContext m_cContext;
    std::unique_ptr<C3dDisplaySystem> m_pSystem;
};

} // namespace

TEST(C3dDisplaySystemGLTest, EveryLayoutDrawsTheSceneInEachOfItsViews)
{
    SGLDisplay d(200);
    ASSERT_TRUE(d.m_cContext.IsValid());
    CBoxObject cBox(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 3.0f)));
    d.m_pSystem->AddObject(&cBox);
    d.m_pSystem->ZoomAll(true);
    struct SLayout
    {
        C3dDisplaySystem::ELayout m_eLayout;
        const char* m_szName;
        std::vector<int> m_vViews;
    };
    const SLayout aLayouts[] = {{C3dDisplaySystem::LO_ONE, "one", {2}},
                                {C3dDisplaySystem::LO_FOUR, "four", {0, 1, 2, 3}},
                                {C3dDisplaySystem::LO_TWO_HORIZONTAL, "two-over-under", {2, 3}},
                                {C3dDisplaySystem::LO_TWO_VERTICAL, "two-side-by-side", {2, 0}}};
    for (const SLayout& s : aLayouts)
    {
        d.m_pSystem->m_eLayout = s.m_eLayout;
        d.m_pSystem->m_nCurrentViewport = 2;
        d.m_pSystem->Draw();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << s.m_szName;
        const QImage cImage = d.m_cContext.Grab();
        d.m_cContext.SavePng(QString("view-layout-%1").arg(s.m_szName));
        for (int nView : s.m_vViews)
            EXPECT_TRUE(SGLDisplay::ShowsBox(cImage, d.m_pSystem->ViewRectangle(nView)))
                << s.m_szName << " view " << nView;
        if (s.m_eLayout == C3dDisplaySystem::LO_FOUR)
        {
            // The bar between the views keeps the interface colour.
            const QRgb cBar = cImage.pixel(20, cImage.height() - 1 - 100);
            EXPECT_EQ(qRed(cBar), 128);
            EXPECT_EQ(qGreen(cBar), 128);
        }
    }
    EXPECT_EQ(d.m_pSystem->m_nReportedGLErrors, 0);
}

TEST(C3dDisplaySystemGLTest, ClickPickTakesTheNearerObjectTheFirstOnATieAndNothingOnTheBackground)
{
    SGLDisplay d(128);
    ASSERT_TRUE(d.m_cContext.IsValid());
    CBoxObject cLow(ZizBox3(ZizVec3(-2.0f, -2.0f, 0.0f), ZizVec3(2.0f, 2.0f, 1.0f)));
    CBoxObject cHigh(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 2.0f)));
    CBoxObject cTwin(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 2.0f)));
    C3dDisplaySystem& s = *d.m_pSystem;
    s.AddObject(&cLow);
    s.AddObject(&cHigh);
    s.AddObject(&cTwin);
    // The top view alone: the nearer box is the higher one.
    s.m_eLayout = C3dDisplaySystem::LO_ONE;
    s.m_nCurrentViewport = s.m_nSingleViewport = 0;
    s.ZoomAll(true);
    s.Draw();
    const auto click = [&](int x, int y)
    {
        s.MouseButtonPress(At(x, y, ZizMouseState::LEFT_BUTTON));
        s.MouseButtonRelease(At(x, y, ZizMouseState::LEFT_BUTTON));
        EXPECT_EQ(s.m_nPickState, 1);
        s.Draw();
        return s.m_pPickedObject;
    };
    ZizVec3 vecCentre, vecEdge;
    ASSERT_TRUE(s.ViewProject(ZizVec3(0.0f, 0.0f, 2.0f), vecCentre));
    ASSERT_TRUE(s.ViewProject(ZizVec3(1.5f, 0.0f, 1.0f), vecEdge));
    // cHigh and cTwin write the same depth: the first visited keeps the pick.
    EXPECT_EQ(click(static_cast<int>(vecCentre.x), static_cast<int>(vecCentre.y)), &cHigh);
    EXPECT_TRUE(cHigh.IsSelected());
    EXPECT_EQ(click(static_cast<int>(vecEdge.x), static_cast<int>(vecEdge.y)), &cLow);
    EXPECT_EQ(click(2, 2), nullptr);
    EXPECT_FALSE(s.m_bPickPointValid);
    EXPECT_EQ(s.m_nPickState, 0);
    // The last display system frees the shared pick buffer while the context is current.
    ASSERT_NE(C3dDisplaySystem::m_pPickBuffer, nullptr);
    d.m_pSystem.reset();
    EXPECT_EQ(C3dDisplaySystem::m_pPickBuffer, nullptr);
}

TEST(C3dDisplaySystemGLTest, SceneCameraViewsAreLetterBoxedToTheCameraAspect)
{
    SGLDisplay d(400);
    ASSERT_TRUE(d.m_cContext.IsValid());
    ZizGrid cGrid;
    ZizCameraDescription cDescription;
    CSceneCameraProjection cView(&cGrid, &cDescription);
    // A perspective camera of aspect 2 in a 400 x 400 view: 400 x 200 at y 100.
    glViewport(0, 0, 400, 400);
    cView.SetProjectionDimensions(400, 400);
    glGetIntegerv(GL_VIEWPORT, cView.m_aiViewport);
    cView.FitViewport(2.0f);
    GLint anViewport[4];
    glGetIntegerv(GL_VIEWPORT, anViewport);
    EXPECT_EQ(anViewport[0], 0);
    EXPECT_EQ(anViewport[1], 100);
    EXPECT_EQ(anViewport[2], 400);
    EXPECT_EQ(anViewport[3], 200);
    EXPECT_EQ(cView.m_aLetterBox[0].m_vecMax.y, 100.0f);
    EXPECT_EQ(cView.m_aLetterBox[1].m_vecMin.y, 300.0f);
    // The fixed-size render keeps its viewport but still computes the bars.
    cDescription.m_bViewportOverride = true;
    glViewport(0, 0, 400, 400);
    cView.FitViewport(2.0f);
    glGetIntegerv(GL_VIEWPORT, anViewport);
    EXPECT_EQ(anViewport[3], 400);
    EXPECT_EQ(cView.m_aLetterBox[0].m_vecMax.y, 100.0f);
    cDescription.m_bViewportOverride = false;

    // An orthographic camera 10 x 5 in a 300 x 100 view: bars 50 pixels wide at the sides.
    CTreeModel cModel;
    CSceneCamera cCamera(&cModel);
    cCamera.GetProperty("Settings:Type")->SetAsInt(1);
    cCamera.GetProperty("Settings:Width")->SetAsDouble(10.0);
    cCamera.GetProperty("Settings:Height")->SetAsDouble(5.0);
    cView.m_pSceneCamera = &cCamera;
    glViewport(0, 0, 300, 100);
    cView.SetProjectionDimensions(300, 100);
    cView.PrepareToRender(false);
    EXPECT_NEAR(cView.m_aLetterBox[0].m_vecMax.x, 50.0f, 1e-3f);
    EXPECT_NEAR(cView.m_aLetterBox[1].m_vecMin.x, 250.0f, 1e-3f);
    EXPECT_TRUE(cDescription.m_bOrthographic);
    EXPECT_TRUE(cDescription.m_bSceneCameraView);
    // The same camera in a 200 x 100 view of its own aspect needs no bars.
    cView.SetProjectionDimensions(200, 100);
    cView.PrepareToRender(false);
    EXPECT_NEAR(cView.m_aLetterBox[0].m_vecMax.x, 0.0f, 1e-3f);
    EXPECT_EQ(cView.GetName(), cCamera.GetName());
}

TEST(C3dDisplaySystemGLTest, BackgroundImageBecomesAPowerOfTwoHalfFloatTextureKeepingItsSize)
{
    SGLDisplay d(64);
    ASSERT_TRUE(d.m_cContext.IsValid());
    QTemporaryDir cFolder;
    QImage cImage(1000, 500, QImage::Format_RGB32);
    cImage.fill(qRgb(200, 100, 50));
    const QString strPath = cFolder.filePath("sky.jpg");
    ASSERT_TRUE(cImage.save(strPath, "JPG"));
    d.m_pSystem->m_strBackgroundImage = strPath.toStdString();
    ASSERT_TRUE(d.m_pSystem->LoadBackgroundImage());
    EXPECT_TRUE(d.m_pSystem->m_strBackgroundImage.empty());
    EXPECT_EQ(d.m_pSystem->m_nBackgroundImageWidth, 1000);
    EXPECT_EQ(d.m_pSystem->m_nBackgroundImageHeight, 500);
    glBindTexture(GL_TEXTURE_2D, d.m_pSystem->m_uiBackgroundTexture);
    GLint nWidth = 0, nHeight = 0, nFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &nHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &nFormat);
    EXPECT_EQ(nWidth, 1024);
    EXPECT_EQ(nHeight, 512);
    EXPECT_EQ(nFormat, GL_RGB16F);
    // The sRGB pixel 200/255 becomes linear in the texture.
    std::vector<float> vPixels(static_cast<size_t>(1024 * 512 * 3));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, vPixels.data());
    EXPECT_NEAR(vPixels[3 * (256 * 1024 + 512)], C3dDisplaySystem::SrgbToLinear(200.0f / 255.0f), 0.02f);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A path that loads neither as given nor from the presets folder leaves no texture.
    d.m_pSystem->m_strBackgroundImage = "-*-";
    EXPECT_FALSE(d.m_pSystem->LoadBackgroundImage());
    EXPECT_EQ(d.m_pSystem->m_uiBackgroundTexture, 0u);
    EXPECT_TRUE(d.m_pSystem->m_strBackgroundImage.empty());
}

TEST(C3dDisplaySystemGLTest, BackgroundPlacementPerStyle)
{
    // A 2:1 image in a square view: letterboxed (3) keeps at least 1, full frame (2) crops.
    EXPECT_EQ(C3dDisplaySystem::BackgroundPlacement(3, 100.0f, 100.0f, 200.0f, 100.0f), ZizVec2(1.0f, 2.0f));
    EXPECT_EQ(C3dDisplaySystem::BackgroundPlacement(2, 100.0f, 100.0f, 200.0f, 100.0f), ZizVec2(0.5f, 1.0f));
    EXPECT_EQ(C3dDisplaySystem::BackgroundPlacement(4, 100.0f, 100.0f, 200.0f, 100.0f), ZizVec2(1.0f, 1.0f));
    EXPECT_EQ(C3dDisplaySystem::BackgroundPlacement(5, 100.0f, 100.0f, 200.0f, 100.0f), ZizVec2(-1.0f, 0.5f));
}

TEST(C3dDisplaySystemGLTest, ForceDebugMarksDrawOverTheSceneButNotInBeautyRenders)
{
    SGLDisplay d(128);
    ASSERT_TRUE(d.m_cContext.IsValid());
    CTreeModel cModel;
    CBoxObject cBox(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 2.0f)));
    C3dDisplaySystem& s = *d.m_pSystem;
    s.m_pTreeModel = &cModel;
    s.AddObject(&cBox);
    s.m_eLayout = C3dDisplaySystem::LO_ONE;
    s.m_nCurrentViewport = s.m_nSingleViewport = 0;
    s.ZoomAll(true);
    // A green mark from the box's top centre along +X, drawn through the box (no depth test).
    CTreeModel::SDebugMark sMark;
    sMark.m_vecPosition = ZizVec3(0.0f, 0.0f, 1.0f);
    sMark.m_vecDirection = ZizVec3(0.8f, 0.0f, 0.0f);
    sMark.m_vecColor = ZizVec4(0.0f, 1.0f, 0.0f, 1.0f);
    sMark.m_afSizes[0] = 7.0f;
    sMark.m_afSizes[1] = 3.0f;
    cModel.m_vDebugMarks.push_back(sMark);
    const auto green = [&](const ZizVec3& vecAt)
    {
        s.Draw();
        ZizVec3 vecPixel;
        EXPECT_TRUE(s.ViewProject(vecAt, vecPixel));
        const QImage cImage = d.m_cContext.Grab();
        const QRgb c = cImage.pixel(static_cast<int>(vecPixel.x), cImage.height() - 1 - static_cast<int>(vecPixel.y));
        return qGreen(c) > 200 && qRed(c) < 100 && qBlue(c) < 100;
    };
    EXPECT_FALSE(green(ZizVec3(0.4f, 0.0f, 1.0f)));
    cModel.m_bForceDebug = true;
    EXPECT_TRUE(green(ZizVec3(0.4f, 0.0f, 1.0f)));
    EXPECT_TRUE(green(ZizVec3(0.0f, 0.0f, 1.0f)));
    d.m_cContext.SavePng("view-force-debug-marks");
    TestSysApp::Get().m_bBeautyRender = true;
    EXPECT_FALSE(green(ZizVec3(0.4f, 0.0f, 1.0f)));
    TestSysApp::Get().m_bBeautyRender = false;
    EXPECT_EQ(s.m_nReportedGLErrors, 0);
}
