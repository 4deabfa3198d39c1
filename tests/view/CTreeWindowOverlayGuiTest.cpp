#include "view/CTreeWindow.h"

#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

namespace
{

ZizBox2 Rect(float x0, float y0, float x1, float y1)
{
    return ZizBox2(ZizVec2(x0, y0), ZizVec2(x1, y1));
}

// A window of 400 x 300 with a level-of-detail slider (scale 100..200, handle around y 150) and
// a wind gauge (scale 0..100) on the left, and an error row at the bottom.
struct SOverlayWindow : ::testing::Test
{
    SOverlayWindow()
    {
        TestSysApp::Get().Reset();
        m_cWindow.WindowResized(400, 300);
        CTreeModel& m = Model();
        m.m_bLodsEnabled = true;
        m.m_eLodStyle = CTreeModel::LOD_STYLE_MANUAL;
        CTreeWindow::SLodSlider& s = m_cWindow.m_sLodSlider;
        s.m_cSection = Rect(300, 90, 340, 210);
        s.m_cHandle = Rect(310, 145, 330, 155);
        s.m_cButton = Rect(310, 195, 330, 208);
        s.m_fScaleBottom = 100.0f;
        s.m_fScaleTop = 200.0f;
        s.m_fSliderPosition = 150.0f;
        CTreeWindow::SWindGauge& g = m_cWindow.m_sWindGauge;
        g.m_cGauge = Rect(10, 0, 60, 110);
        g.m_fBottom = 0.0f;
        g.m_fTop = 100.0f;
        g.m_fStrengthY = 40.0f;
        g.m_fGustY = 70.0f;
        g.m_acParts[CTreeWindow::WIND_STRENGTH] = Rect(20, 35, 30, 45);
        g.m_acParts[CTreeWindow::WIND_GUST_STRENGTH] = Rect(35, 65, 45, 75);
        m_cWindow.m_cErrorRow = Rect(100, 2, 300, 20);
    }
    ~SOverlayWindow() override { TestSysApp::Get().Reset(); }

    CTreeModel& Model() { return *m_cWindow.GetModel(); }
    bool Move(int x, int y)
    {
        bool bHandled = true;
        const bool bRedraw = m_cWindow.MouseMotion(At(x, y), ZizVec2(0.0f, 0.0f), bHandled);
        EXPECT_FALSE(bHandled);
        return bRedraw;
    }
    void Press(int x, int y, ZizMouseState::EMouseButtonType e = ZizMouseState::LEFT_BUTTON)
    {
        TestSysApp::Get().m_abMouseDown[e] = true;
        m_cWindow.MouseButtonPress(At(x, y, e));
    }
    void Release(int x, int y, ZizMouseState::EMouseButtonType e = ZizMouseState::LEFT_BUTTON)
    {
        TestSysApp::Get().m_abMouseDown[e] = false;
        m_cWindow.MouseButtonRelease(At(x, y, e));
    }

    CTreeWindow m_cWindow;
};

} // namespace

TEST(CTreeWindowOverlayTest, LodSliderMapsThePointerOntoTheLevelShown)
{
    // Scale 100..200: the top is level 0 (highest detail), the bottom and below level 1.
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(250.0f, 0.0f, 100.0f, 200.0f), 0.0f);
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(200.0f, 0.0f, 100.0f, 200.0f), 0.0f);
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(175.0f, 0.0f, 100.0f, 200.0f), 0.25f);
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(155.0f, 5.0f, 100.0f, 200.0f), 0.5f);
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(100.0f, 0.0f, 100.0f, 200.0f), 1.0f);
    EXPECT_FLOAT_EQ(CTreeWindow::LodFromSlider(20.0f, 0.0f, 100.0f, 200.0f), 1.0f);
}

TEST_F(SOverlayWindow, DraggingTheLodHandleSetsTheLevelShownAndNeverReachesTheView)
{
    EXPECT_TRUE(Move(320, 151)); // the handle lights up: a redraw is wanted
    EXPECT_TRUE(m_cWindow.m_sLodSlider.m_bHandleHovered);
    Press(320, 151);
    ASSERT_TRUE(m_cWindow.m_sLodSlider.m_bDragging);
    EXPECT_FLOAT_EQ(m_cWindow.m_sLodSlider.m_fGrabOffset, 1.0f);
    // Held, the drag follows the pointer out of the section: above the top shows level 0.
    Move(320, 260);
    EXPECT_FLOAT_EQ(Model().m_fLodManualValue, 0.0f);
    Move(320, 126);
    EXPECT_FLOAT_EQ(Model().m_fLodManualValue, 0.75f);
    Move(320, 40);
    EXPECT_FLOAT_EQ(Model().m_fLodManualValue, 1.0f);
    EXPECT_FALSE(m_cWindow.GetDisplaySystem().m_bClickPending);
    Release(320, 40);
    EXPECT_FALSE(m_cWindow.m_sLodSlider.m_bDragging);
}

TEST_F(SOverlayWindow, AScreenAreaLodStyleNeverStartsADragAndTheMenuButtonDoesNot)
{
    Model().m_eLodStyle = CTreeModel::LOD_STYLE_AUTO_A;
    Move(320, 151);
    Press(320, 151);
    EXPECT_FALSE(m_cWindow.m_sLodSlider.m_bDragging);
    Release(320, 151);
    Model().m_eLodStyle = CTreeModel::LOD_STYLE_MANUAL;
    Move(320, 200);
    EXPECT_TRUE(m_cWindow.m_sLodSlider.m_bButtonHovered);
    Press(320, 200);
    EXPECT_FALSE(m_cWindow.m_sLodSlider.m_bDragging);
    Release(320, 200);
    // A right press on the handle opens the menu instead of dragging.
    Move(320, 151);
    Press(320, 151, ZizMouseState::RIGHT_BUTTON);
    EXPECT_FALSE(m_cWindow.m_sLodSlider.m_bDragging);
}

TEST_F(SOverlayWindow, WindGaugeHandlesDragTheFanAndTheGustKeepsItsFloor)
{
    CFan* pFan = Model().m_pFan;
    ASSERT_NE(pFan, nullptr);
    pFan->m_pEnabled->SetAsBool(true);
    ASSERT_TRUE(Model().IsWindEnabled());
    Move(25, 41);
    EXPECT_TRUE(m_cWindow.m_sWindGauge.m_abHovered[CTreeWindow::WIND_STRENGTH]);
    Press(25, 41);
    ASSERT_TRUE(m_cWindow.m_sWindGauge.m_abDragging[CTreeWindow::WIND_STRENGTH]);
    Move(25, 81); // grabbed 1 above the handle: 80 of 100
    EXPECT_NEAR(pFan->m_pStrength->GetAsDouble(), 0.8, 1e-6);
    Release(25, 81);
    EXPECT_FALSE(m_cWindow.m_sWindGauge.AnyDragging());

    pFan->m_pGustEnabled->SetAsBool(true);
    ASSERT_TRUE(pFan->IsGustingEnabled());
    Move(40, 70);
    Press(40, 70);
    ASSERT_TRUE(m_cWindow.m_sWindGauge.m_abDragging[CTreeWindow::WIND_GUST_STRENGTH]);
    Move(40, 40); // down onto the strength handle
    EXPECT_FLOAT_EQ(pFan->m_pGustStrength->m_fValue, 0.026f);
    Release(40, 40);
}

TEST_F(SOverlayWindow, TextBlockLengthensComputeSlicesUntilAButtonIsHeld)
{
    m_cWindow.m_cTextBlock = Rect(0, 200, 150, 300);
    Move(50, 250);
    EXPECT_TRUE(Model().m_bMouseOverOverlayText);
    EXPECT_FLOAT_EQ(Model().GetQuantumTime(), CTreeModel::c_fQuantumOverText);
    TestSysApp::Get().m_abMouseDown[ZizMouseState::LEFT_BUTTON] = true;
    EXPECT_FLOAT_EQ(Model().GetQuantumTime(), CTreeModel::c_fQuantumButtonDown);
    TestSysApp::Get().m_abMouseDown[ZizMouseState::LEFT_BUTTON] = false;
    Move(200, 150);
    EXPECT_FALSE(Model().m_bMouseOverOverlayText);
    EXPECT_FLOAT_EQ(Model().GetQuantumTime(), CTreeModel::c_fQuantumDefault);
}

TEST_F(SOverlayWindow, ErrorRowHoverAsksForARedrawOnlyWhenItChanges)
{
    EXPECT_TRUE(Move(150, 10));
    EXPECT_TRUE(m_cWindow.m_bErrorRowHovered);
    EXPECT_FALSE(Move(151, 10));
    EXPECT_TRUE(Move(150, 150));
    EXPECT_FALSE(m_cWindow.m_bErrorRowHovered);
    // An empty rectangle never hits.
    m_cWindow.m_cErrorRow = ZizBox2();
    EXPECT_FALSE(m_cWindow.IsInErrorSection(At(150, 10)));
}

TEST_F(SOverlayWindow, CornerButtonsOfLightAndWind)
{
    // d = 65 at display scaling 1: the light square above y 235, the wind square 170..235.
    EXPECT_TRUE(m_cWindow.IsInLightSection(At(390, 290)));
    EXPECT_FALSE(m_cWindow.IsInLightSection(At(300, 290)));
    EXPECT_TRUE(m_cWindow.IsInWindSection(At(390, 200)));
    EXPECT_FALSE(m_cWindow.IsInWindSection(At(390, 290)));
    TestSysApp::Get().m_abMouseDown[ZizMouseState::LEFT_BUTTON] = true;
    EXPECT_FALSE(m_cWindow.IsInLightSection(At(390, 290)));
    EXPECT_FALSE(m_cWindow.IsInWindSection(At(390, 200)));
}

TEST_F(SOverlayWindow, LightAmbientReachesTheShadersInLinearLight)
{
    ZizLight* pLight = Model().m_pLight;
    ASSERT_NE(pLight, nullptr);
    // Red in the lowest byte: sRGB (255, 128, 0) is about (1, 0.216, 0) in linear light.
    pLight->m_pAmbientGround->SetAsColor(0xff0080ffu);
    pLight->m_pAmbientIntensity->SetAsDouble(0.75);
    g_cShaderConstants.m_vecAmbientGround = ZizVec4();
    m_cWindow.SetLightAmbient();
    const ZizVec4& v = g_cShaderConstants.m_vecAmbientGround;
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.2158605f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-6f);
    EXPECT_NEAR(v.w, 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(g_cShaderConstants.m_fAmbientIntensity, 0.75f);
}
