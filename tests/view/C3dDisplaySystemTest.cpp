#include "view/C3dDisplaySystem.h"

#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "view/C3dCamera.h"
#include "view/COrthoProjection.h"
#include "view/CPerspective.h"
#include "view/CTreeWindow.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <omp.h>

#include <memory>

namespace
{

struct SDisplay : ::testing::Test
{
    SDisplay()
    {
        TestSysApp::Get().Reset();
        m_cSystem.m_uiWidth = m_cSystem.m_uiHeight = 100;
    }
    ~SDisplay() override { TestSysApp::Get().Reset(); }
    C3dDisplaySystem m_cSystem;
};

} // namespace

TEST_F(SDisplay, SetLayoutRemembersViewportsAndThePreviousLayout)
{
    struct SCase
    {
        C3dDisplaySystem::ELayout m_eFrom, m_eTo;
        int m_nCurrent;
        C3dDisplaySystem::ELayout m_ePrevious;
        int m_nCurrentAfter, m_nSingleAfter;
    };
    using L = C3dDisplaySystem::ELayout;
    const SCase aCases[] = {
        {L::LO_FOUR, L::LO_ONE, 0, L::LO_FOUR, 0, 0},         // one view keeps the current viewport
        {L::LO_ONE, L::LO_FOUR, 0, L::LO_ONE, 2, 2},          // multi-view makes viewport 2 current
        {L::LO_FOUR, L::LO_FOUR, 3, L::LO_ONE, 2, 2},         // the active multi-view layout again
        {L::LO_ONE, L::LO_ONE, 1, L::LO_FOUR, 1, 1},          // one view again
        {L::LO_ONE, L::LO_TWO_VERTICAL, 0, L::LO_ONE, 2, 2},
    };
    for (const SCase& s : aCases)
    {
        m_cSystem.m_eLayout = s.m_eFrom;
        m_cSystem.m_nCurrentViewport = s.m_nCurrent;
        m_cSystem.m_nSingleViewport = 2;
        m_cSystem.m_bViewChanged = false;
        m_cSystem.SetLayout(s.m_eTo);
        EXPECT_EQ(m_cSystem.m_eLayout, s.m_eTo);
        EXPECT_EQ(m_cSystem.m_ePreviousLayout, s.m_ePrevious) << (&s - aCases);
        EXPECT_EQ(m_cSystem.m_nCurrentViewport, s.m_nCurrentAfter) << (&s - aCases);
        EXPECT_EQ(m_cSystem.m_nSingleViewport, s.m_nSingleAfter) << (&s - aCases);
        EXPECT_TRUE(m_cSystem.m_bViewChanged);
    }
}

TEST_F(SDisplay, FourViewRectanglesOfAHundredPixelWindow)
{
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_FOUR;
    const C3dDisplaySystem::SRect cUpperLeft = m_cSystem.ViewRectangle(0);
    const C3dDisplaySystem::SRect cLowerRight = m_cSystem.ViewRectangle(3);
    EXPECT_EQ(cUpperLeft.x, 0);
    EXPECT_EQ(cUpperLeft.w, 47);
    EXPECT_EQ(cUpperLeft.y, 53);
    EXPECT_EQ(cUpperLeft.h, 47);
    EXPECT_EQ(cLowerRight.x, 53);
    EXPECT_EQ(cLowerRight.w, 47);
    EXPECT_EQ(cLowerRight.y, 0);
    EXPECT_EQ(cLowerRight.h, 47);
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_TWO_HORIZONTAL;
    EXPECT_EQ(m_cSystem.ViewRectangle(2).w, 100);
    EXPECT_EQ(m_cSystem.ViewRectangle(0).w, 0);
}

TEST_F(SDisplay, PointerToViewportAndViewportPixels)
{
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_FOUR;
    // Exactly on the split lines belongs to the right column and the upper row.
    EXPECT_EQ(m_cSystem.DetermineProjection(At(50, 50)), 2);
    EXPECT_EQ(m_cSystem.DetermineProjection(At(49, 50)), 0);
    EXPECT_EQ(m_cSystem.DetermineProjection(At(49, 49)), 1);
    EXPECT_EQ(m_cSystem.DetermineProjection(At(50, 49)), 3);
    m_cSystem.m_nCurrentViewport = 2;
    int x = 0, y = 0;
    m_cSystem.ConvertMouseToProjectionCoordinates(At(60, 70), x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 17);
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_TWO_VERTICAL;
    EXPECT_EQ(m_cSystem.DetermineProjection(At(50, 10)), 2);
    EXPECT_EQ(m_cSystem.DetermineProjection(At(49, 10)), 0);
}

TEST_F(SDisplay, SplitterHitsAndDragsStopAtTenAndNinetyPercent)
{
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_FOUR;
    EXPECT_TRUE(m_cSystem.CheckForSplitterHit(At(50, 50), false));
    EXPECT_EQ(m_cSystem.m_eSplitterDrag, 0);
    EXPECT_TRUE(m_cSystem.CheckForSplitterHit(At(52, 10), false));
    EXPECT_EQ(m_cSystem.m_eSplitterDrag, 2);
    EXPECT_TRUE(m_cSystem.CheckForSplitterHit(At(10, 52), false));
    EXPECT_EQ(m_cSystem.m_eSplitterDrag, 1);
    // The horizontal bar excludes its lowest row.
    EXPECT_FALSE(m_cSystem.CheckForSplitterHit(At(10, 48), false));
    EXPECT_EQ(m_cSystem.m_eSplitterDrag, 3);
    m_cSystem.m_eSplitterDrag = 0;
    m_cSystem.AdjustSplitter(ZizVec2(-200.0f, 200.0f));
    EXPECT_FLOAT_EQ(m_cSystem.m_fSplitX, 0.1f);
    EXPECT_FLOAT_EQ(m_cSystem.m_fSplitY, 0.9f);
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_ONE;
    m_cSystem.m_eSplitterDrag = 4;
    EXPECT_FALSE(m_cSystem.CheckForSplitterHit(At(10, 90), false));
    EXPECT_EQ(m_cSystem.m_eSplitterDrag, 4);
}

TEST_F(SDisplay, ClickWithoutMotionSchedulesAClickPickAndAnyMotionPreventsIt)
{
    for (const bool bMove : {false, true})
    {
        TestSysApp::Get().m_abMouseDown[0] = true;
        m_cSystem.MouseButtonPress(At(30, 30, ZizMouseState::LEFT_BUTTON));
        EXPECT_EQ(m_cSystem.m_nPickState, 2);
        m_cSystem.m_nPickState = 0;
        bool bRedraw = false;
        if (bMove)
            m_cSystem.MouseMotion(At(30, 30), ZizVec2(0.0f, 0.0f), bRedraw, 1.0f);
        TestSysApp::Get().m_abMouseDown[0] = false;
        m_cSystem.MouseButtonRelease(At(30, 30, ZizMouseState::LEFT_BUTTON));
        EXPECT_EQ(m_cSystem.m_nPickState, bMove ? 0 : 1) << (bMove ? "moved" : "still");
        m_cSystem.m_nPickState = 0;
    }
}

TEST_F(SDisplay, JumpsWiderThanThreeHundredPixelsAreDropped)
{
    auto* pPerspective = static_cast<CPerspective*>(m_cSystem.GetProjection(2));
    TestSysApp::Get().m_abMouseDown[0] = true;
    m_cSystem.MouseButtonPress(At(30, 30, ZizMouseState::LEFT_BUTTON));
    ZizMatrix4 matBefore;
    pPerspective->GetMainCamera()->GetTransform(matBefore);
    bool bRedraw = false;
    EXPECT_FALSE(m_cSystem.MouseMotion(At(30, 30), ZizVec2(301.0f, 0.0f), bRedraw, 1.0f));
    EXPECT_TRUE(bRedraw);
    ZizMatrix4 matAfter;
    pPerspective->GetMainCamera()->GetTransform(matAfter);
    EXPECT_TRUE(matAfter == matBefore);
    EXPECT_TRUE(m_cSystem.MouseMotion(At(30, 30), ZizVec2(300.0f, 0.0f), bRedraw, 1.0f));
    pPerspective->GetMainCamera()->GetTransform(matAfter);
    EXPECT_FALSE(matAfter == matBefore);
}

TEST_F(SDisplay, MiddleDoubleClickMaximisesAndRestoresTheFourViews)
{
    m_cSystem.m_eLayout = C3dDisplaySystem::LO_FOUR;
    m_cSystem.MouseButtonDoublePress(At(10, 10, ZizMouseState::MIDDLE_BUTTON));
    EXPECT_EQ(m_cSystem.m_eLayout, C3dDisplaySystem::LO_ONE);
    EXPECT_EQ(m_cSystem.m_nSingleViewport, 1);
    m_cSystem.MouseButtonDoublePress(At(10, 10, ZizMouseState::MIDDLE_BUTTON));
    EXPECT_EQ(m_cSystem.m_eLayout, C3dDisplaySystem::LO_FOUR);
    EXPECT_EQ(m_cSystem.m_nCurrentViewport, 2);
}

TEST_F(SDisplay, ZoomAllOfAnEmptySceneAndOfALockedView)
{
    m_cSystem.ZoomAll(true);
    EXPECT_EQ(m_cSystem.m_cExtents.m_vecMin, ZizVec3(-100.0f, -100.0f, -115.0f));
    EXPECT_EQ(m_cSystem.m_cExtents.m_vecMax, ZizVec3(100.0f, 100.0f, 160.0f));
    CBoxObject cBox(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(1.0f, 1.0f, 1.0f)));
    m_cSystem.AddObject(&cBox);
    m_cSystem.GetCurrentProjection()->m_bLocked = true;
    m_cSystem.ZoomAll(true);
    EXPECT_EQ(m_cSystem.m_cExtents.m_vecMax, ZizVec3(100.0f, 100.0f, 160.0f));
}

TEST_F(SDisplay, AutomaticPlanesFollowTheSceneDiagonal)
{
    const float a = 10.0f / std::sqrt(3.0f);
    CBoxObject cBox(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(a, a, a)));
    m_cSystem.AddObject(&cBox);
    m_cSystem.ZoomAll(false);
    EXPECT_NEAR(m_cSystem.m_fAutoNear, 0.01f, 1e-5f);
    EXPECT_NEAR(m_cSystem.m_fAutoFar, 120.0f, 1e-3f);
    EXPECT_NEAR(m_cSystem.GetCameraDescription(0)->m_fIconSize, 1.2f, 1e-4f);
    // A model load leaves the planes alone.
    TestSysApp::Get().m_bLoading = true;
    cBox.SetExtents(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(2.0f * a, 2.0f * a, 2.0f * a)));
    m_cSystem.ZoomAll(false);
    EXPECT_NEAR(m_cSystem.m_fAutoFar, 120.0f, 1e-3f);
}

TEST_F(SDisplay, ExtentsOfNoObjectsAndOfAPoint)
{
    EXPECT_EQ(m_cSystem.ComputeExtents().m_vecMin, ZizVec3(-20.0f, -20.0f, -5.0f));
    EXPECT_EQ(m_cSystem.ComputeExtents().m_vecMax, ZizVec3(20.0f, 20.0f, 50.0f));
    CBoxObject cPoint(ZizBox3(ZizVec3(1.0f, 2.0f, 3.0f), ZizVec3(1.0f, 2.0f, 3.0f)));
    m_cSystem.AddObject(&cPoint);
    m_cSystem.AddObject(&cPoint);
    EXPECT_EQ(m_cSystem.m_vObjects.size(), 1u);
    const ZizVec3 vecSize = m_cSystem.ComputeExtents().Dimensions();
    EXPECT_NEAR(vecSize.x, 0.2f, 1e-6f);
    EXPECT_NEAR(vecSize.y, 0.2f, 1e-6f);
    EXPECT_NEAR(vecSize.z, 0.2f, 1e-6f);
}

TEST_F(SDisplay, RectangleSelectsOnlyWhatLiesStrictlyInside)
{
    CBoxObject cInside(ZizBox3(ZizVec3(1.0f, 1.0f, 0.0f), ZizVec3(2.0f, 2.0f, 1.0f)));
    CBoxObject cTouching(ZizBox3(ZizVec3(3.0f, 1.0f, 0.0f), ZizVec3(5.0f, 2.0f, 1.0f)));
    CBoxObject cEmpty{ZizBox3()};
    m_cSystem.AddObject(&cInside);
    m_cSystem.AddObject(&cTouching);
    m_cSystem.AddObject(&cEmpty);
    ZizBox3 cRectangle(ZizVec3(0.0f, 0.0f, -FLT_MAX), ZizVec3(5.0f, 5.0f, FLT_MAX));
    m_cSystem.RectangularSelection(cRectangle);
    EXPECT_TRUE(cInside.IsSelected());
    EXPECT_FALSE(cTouching.IsSelected());
    EXPECT_FALSE(cEmpty.IsSelected());
}

TEST_F(SDisplay, ToggleUnselectedVisibilityTwiceIsTheIdentity)
{
    CBoxObject cParent(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(1.0f, 1.0f, 1.0f)));
    CBoxObject cChild(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(1.0f, 1.0f, 1.0f)));
    CBoxObject cSelected(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(1.0f, 1.0f, 1.0f)));
    cParent.AddChild(&cChild, true);
    cChild.Hide(true);
    cSelected.Select(true);
    m_cSystem.AddObject(&cParent);
    m_cSystem.AddObject(&cSelected);
    m_cSystem.ToggleUnselectedVisibility();
    EXPECT_TRUE(cParent.IsHidden());
    EXPECT_FALSE(cChild.IsHidden());
    EXPECT_FALSE(cSelected.IsHidden());
    m_cSystem.ToggleUnselectedVisibility();
    EXPECT_FALSE(cParent.IsHidden());
    EXPECT_TRUE(cChild.IsHidden());
    EXPECT_FALSE(cSelected.IsHidden());
    EXPECT_EQ(TestSysApp::Get().m_vUndoCalls.size(), 4u);
    cParent.RemoveChild(&cChild, true);
}

TEST_F(SDisplay, SwitchCameraWrapsThroughThreeCameras)
{
    C3dCamera aCameras[3];
    TestSysApp::Get().m_bLoading = true; // no framing on adding
    for (C3dCamera& cCamera : aCameras)
        m_cSystem.AddObject(&cCamera);
    TestSysApp::Get().m_bLoading = false;
    m_cSystem.SetCurrentProjectionType(CProjection::CAMERA, &aCameras[1], nullptr);
    m_cSystem.SwitchCamera(1, false);
    EXPECT_EQ(m_cSystem.GetActiveViewportCamera(), &aCameras[2]);
    m_cSystem.SwitchCamera(1, false);
    EXPECT_EQ(m_cSystem.GetActiveViewportCamera(), &aCameras[0]);
    m_cSystem.SwitchCamera(-1, false);
    EXPECT_EQ(m_cSystem.GetActiveViewportCamera(), &aCameras[2]);
    // Only the current camera counts as selected: it is the only eligible one.
    m_cSystem.SwitchCamera(1, true);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("No cameras found"), std::string::npos);
    // Deleting the camera looked through turns the view back into a perspective view.
    m_cSystem.HandleDisplayObjectDeletion(&aCameras[2]);
    EXPECT_EQ(m_cSystem.GetCurrentProjectionType(), CProjection::PERSPECTIVE);
}

TEST_F(SDisplay, ScaleSnapUnitsGoToAllGridsKeepingTheCurrentSwitch)
{
    m_cSystem.SetApplyViewportSettingsToAllProjections(false);
    m_cSystem.SetCurrentScaleSnap(true);
    m_cSystem.SetApplyViewportSettingsToAllProjections(true);
    m_cSystem.SetCurrentScaleSnapUnits(0.5f);
    for (int i = 0; i < 4; ++i)
    {
        bool bSnap = false;
        float fUnits = 0.0f;
        m_cSystem.GetGrid(i)->GetScaleUnits(bSnap, fUnits);
        EXPECT_FLOAT_EQ(fUnits, 0.5f);
        EXPECT_TRUE(bSnap);
    }
}

TEST_F(SDisplay, CameraViewsSaveNoIndexAndReloadAsPerspective)
{
    C3dCamera cCamera;
    m_cSystem.m_nCurrentViewport = 0;
    m_cSystem.SetCurrentProjectionType(CProjection::CAMERA, &cCamera, nullptr);
    ASSERT_EQ(m_cSystem.GetProjection(0)->GetType(), CProjection::CAMERA);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Extra", "test");
    ASSERT_TRUE(m_cSystem.Save(&cXml));
    EXPECT_NE(cXml.SaveDataToString().find("<Camera_Index>-1</Camera_Index>"), std::string::npos);
    C3dDisplaySystem cLoaded;
    ASSERT_TRUE(cXml.MoveToRootNode());
    cLoaded.Load(&cXml);
    EXPECT_EQ(cLoaded.GetProjection(0)->GetType(), CProjection::PERSPECTIVE);
    EXPECT_EQ(cLoaded.m_nCurrentViewport, 0);
}

TEST(CTreeWindowTest, GustDragKeepsItsFloorAboveTheStrength)
{
    // Gauge 0..100, strength at 40: dragging the gust handle down onto it gives 0.026, not 0.
    EXPECT_FLOAT_EQ(CTreeWindow::GustStrengthFromDrag(40.0f, 0.0f, 0.0f, 100.0f, 40.0f), 0.026f);
    EXPECT_FLOAT_EQ(CTreeWindow::GustStrengthFromDrag(10.0f, 0.0f, 0.0f, 100.0f, 40.0f), 0.026f);
    EXPECT_NEAR(CTreeWindow::GustStrengthFromDrag(90.0f, 5.0f, 0.0f, 100.0f, 40.0f), 0.45f, 1e-6f);
    EXPECT_NEAR(CTreeWindow::GustStrengthFromDrag(500.0f, 0.0f, 0.0f, 100.0f, 40.0f), 0.6f, 1e-6f);
}

TEST(C3dDisplaySystemBackgroundTest, RowConversionIsTheSameAtAnyThreadCount)
{
    const auto convert = [](int nThreads)
    {
        FIBITMAP* pImage = FreeImage_AllocateT(FIT_RGBF, 301, 97, 96);
        for (int y = 0; y < 97; ++y)
        {
            auto* pRow = reinterpret_cast<FIRGBF*>(FreeImage_GetScanLine(pImage, y));
            for (int x = 0; x < 301; ++x)
                pRow[x] = {static_cast<float>(x) / 300.0f, static_cast<float>(y) / 50.0f, 70000.0f * (x % 2)};
        }
        const int nBefore = omp_get_max_threads();
        omp_set_num_threads(nThreads);
        C3dDisplaySystem::ConvertBackgroundRows(pImage, false);
        omp_set_num_threads(nBefore);
        std::vector<float> vValues;
        for (int y = 0; y < 97; ++y)
        {
            const auto* pRow = reinterpret_cast<const float*>(FreeImage_GetScanLine(pImage, y));
            vValues.insert(vValues.end(), pRow, pRow + 3 * 301);
        }
        FreeImage_Unload(pImage);
        return vValues;
    };
    const std::vector<float> vOne = convert(1);
    EXPECT_EQ(vOne, convert(4));
    // sRGB 0.5 becomes about 0.214 linear; a value above 1 (y / 50) keeps the curve; 70000 clamps.
    EXPECT_NEAR(vOne[3 * 150], C3dDisplaySystem::SrgbToLinear(150.0f / 300.0f), 1e-6f);
    EXPECT_NEAR(C3dDisplaySystem::SrgbToLinear(0.5f), 0.21404f, 1e-4f);
    EXPECT_NEAR(C3dDisplaySystem::SrgbToLinear(0.04f), 0.04f / 12.92f, 1e-7f);
    EXPECT_FLOAT_EQ(vOne[3 * 1 + 2], C3dDisplaySystem::SrgbToLinear(65000.0f));
}
