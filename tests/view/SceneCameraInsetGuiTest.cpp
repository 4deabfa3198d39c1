#include "view/CTreeWindow.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CSceneCameraProjection.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// A shown 400 x 300 window with a red box at the origin and one scene camera whose inset is on.
struct SInsetWindow : ::testing::Test
{
    SInsetWindow() : m_cWidget(&m_cWindow)
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cWindow;
        m_cWindow.SetWidget(&m_cWidget);
        m_cWindow.AddObject(&m_cBox);
        m_pCamera = CObjectManager::NewCamera(m_cWindow.GetModel());
        m_pCamera->GetProperty("Overlay:Size")->SetAsDouble(0.5);
        m_cWindow.AddObject(m_pCamera);
        m_cWidget.resize(400, 300);
        m_cWidget.show();
        m_bShown = QTest::qWaitForWindowExposed(&m_cWidget);
        m_cWidget.grabFramebuffer();
        m_cWindow.GetDisplaySystem().ZoomAll(true);
    }
    ~SInsetWindow() override
    {
        m_cWindow.RemoveObject(&m_cBox);
        TestSysApp::Get().Reset();
    }

    QImage Render(int nShow)
    {
        m_pCamera->GetProperty("Overlay:Show")->SetAsInt(nShow);
        m_pCamera->InvokeCalculate();
        return m_cWidget.grabFramebuffer();
    }
    // The pixel at window position (x, y), y from the bottom.
    static QRgb At(const QImage& cImage, int x, int y) { return cImage.pixel(x, cImage.height() - 1 - y); }
    // Whether a line passes through the pixel or a neighbour: a line on a pixel edge may land on
    // either side.
    static bool DarkNear(const QImage& cImage, int x, int y)
    {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
            {
                const QRgb c = At(cImage, x + dx, y + dy);
                if (qRed(c) + qGreen(c) + qBlue(c) < 150)
                    return true;
            }
        return false;
    }

    CTreeWindow m_cWindow;
    CDisplaySystemWidget m_cWidget;
    CBoxObject m_cBox{ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 3.0f))};
    CSceneCamera* m_pCamera = nullptr;
    bool m_bShown = false;
};

bool IsRed(QRgb c)
{
    return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120;
}

} // namespace

TEST_F(SInsetWindow, PerspectiveInsetShowsWhatTheCameraSeesInTheLowerLeftCorner)
{
    ASSERT_TRUE(m_bShown);
    if (m_cWidget.devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the pixel positions assume a device pixel ratio of 1";
    // The inset is (400 - 150) * 0.5 + 50 = 175 wide at (50, 50), as high as the frame's aspect says.
    m_pCamera->SetTranslation(ZizVec3(0.0f, -10.0f, 1.5f));
    const int h = static_cast<int>(175.0f / m_pCamera->GetAspectRatio());
    const int nMiddleY = 50 + h / 2;
    const QImage cWithout = Render(2);
    const QImage cLooking = Render(1);
    m_cWidget.grabFramebuffer().save(TestOutputDir() + "/scene-camera-inset-perspective.png");
    ASSERT_NE(m_pCamera->m_pPerspectiveInsetProjection, nullptr);
    EXPECT_TRUE(m_pCamera->m_pPerspectiveInsetProjection->m_bShowBackground);
    EXPECT_EQ(m_pCamera->m_pPerspectiveInsetProjection->GetSceneCamera(), m_pCamera);
    // The black frame, and the rest of the window as it was.
    for (const auto& [x, y] : {std::pair{50, nMiddleY}, {225, nMiddleY}, {137, 50}, {137, 50 + h}})
        EXPECT_TRUE(DarkNear(cLooking, x, y)) << x << "," << y;
    EXPECT_EQ(At(cLooking, 300, 250), At(cWithout, 300, 250));
    EXPECT_EQ(At(cLooking, 30, 30), At(cWithout, 30, 30));
    // Looking at the box it fills the middle of the inset; turned away it does not.
    EXPECT_TRUE(IsRed(At(cLooking, 137, nMiddleY)));
    m_pCamera->SetTranslation(ZizVec3(0.0f, 10.0f, 1.5f));
    EXPECT_FALSE(IsRed(At(Render(1), 137, nMiddleY)));
}

TEST_F(SInsetWindow, OrthographicInsetHidesTheBackgroundAndMarksTheBaseOfItsBox)
{
    ASSERT_TRUE(m_bShown);
    if (m_cWidget.devicePixelRatio() != 1.0)
        GTEST_SKIP() << "the pixel positions assume a device pixel ratio of 1";
    // A 4 x 2 view box looking along -Z from above the box: aspect 2, inset 175 x 87.
    m_pCamera->GetProperty("Settings:Type")->SetAsInt(CSceneCamera::TYPE_ORTHOGRAPHIC);
    m_pCamera->GetProperty("Settings:Width")->SetAsDouble(4.0);
    m_pCamera->GetProperty("Settings:Height")->SetAsDouble(2.0);
    m_pCamera->GetProperty("Settings:Depth")->SetAsDouble(20.0);
    m_pCamera->SetTranslation(ZizVec3(30.0f, 0.0f, 5.0f));
    const QImage cImage = Render(1);
    m_cWidget.grabFramebuffer().save(TestOutputDir() + "/scene-camera-inset-orthographic.png");
    ASSERT_NE(m_pCamera->m_pOrthoInsetProjection, nullptr);
    EXPECT_FALSE(m_pCamera->m_pOrthoInsetProjection->m_bShowBackground);
    EXPECT_EQ(m_pCamera->m_pPerspectiveInsetProjection, nullptr);
    // Nothing in its box: the inset keeps its clear grey.
    const QRgb cInside = At(cImage, 100, 100);
    EXPECT_NEAR(qRed(cInside), 77, 2);
    EXPECT_NEAR(qGreen(cInside), 77, 2);
    EXPECT_NEAR(qBlue(cInside), 77, 2);
    // The tick at the bottom centre, x = 87 + 50.
    EXPECT_TRUE(DarkNear(cImage, 137, 56));
}
