#include "ziz/display/ZizGrid.h"

#include "ziz/display/ZizGridDef.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

ZizBox2 Box(float fMinX, float fMinY, float fMaxX, float fMaxY)
{
    return ZizBox2(ZizVec2(fMinX, fMinY), ZizVec2(fMaxX, fMaxY));
}

void ExpectBox(const ZizBox2& cActual, const ZizBox2& cExpected, float fTolerance = 1e-4f)
{
    EXPECT_NEAR(cActual.m_vecMin.x, cExpected.m_vecMin.x, fTolerance);
    EXPECT_NEAR(cActual.m_vecMin.y, cExpected.m_vecMin.y, fTolerance);
    EXPECT_NEAR(cActual.m_vecMax.x, cExpected.m_vecMax.x, fTolerance);
    EXPECT_NEAR(cActual.m_vecMax.y, cExpected.m_vecMax.y, fTolerance);
}

// A grid whose view is changed through the restricted path, as zooms and pans do.
class GridWithDef : public ::testing::Test
{
protected:
    ZizGridDef m_cDef{nullptr};
};

} // namespace

TEST(ZizGrid, NewGridDefaults)
{
    ZizGrid cGrid;
    ExpectBox(cGrid.GetCurrentView(), Box(-50, -50, 50, 50));
    EXPECT_FALSE(cGrid.ZoomPreviousPossible());
    EXPECT_EQ(cGrid.GetSpacing(), 1);
    EXPECT_FLOAT_EQ(cGrid.GetDensity(), 1.0f);
    bool bSnap = true;
    float fUnits = 0.0f;
    cGrid.GetRotUnits(bSnap, fUnits);
    EXPECT_FALSE(bSnap);
    EXPECT_FLOAT_EQ(fUnits, 15.0f);
    cGrid.GetScaleUnits(bSnap, fUnits);
    EXPECT_FLOAT_EQ(fUnits, 0.5f);
    float fNear = 0.0f, fFar = 0.0f;
    cGrid.GetClippingPlanes(fNear, fFar);
    EXPECT_FLOAT_EQ(fNear, -100.0f);
    EXPECT_FLOAT_EQ(fFar, 100.0f);
    EXPECT_TRUE(cGrid.IsRenderingEnabled());
    EXPECT_TRUE(cGrid.IsCuttingAllowed());
    EXPECT_EQ(cGrid.GetGridColor(), ZizVec4(0.4f, 0.4f, 0.4f, 1.0f));
    cGrid.New();
    ExpectBox(cGrid.GetCurrentView(), Box(-10, -10, 10, 10));
}

TEST_F(GridWithDef, StepsFollowDensityUnitsAndSpacing)
{
    EXPECT_FLOAT_EQ(m_cDef.m_fGridDensity, 1.0f);
    ZizGrid cGrid;
    cGrid.SetDensity(2);
    cGrid.SetUnits(0.5f);
    cGrid.SetSpacing(4);
    // The line spacing is 4 and the snap step 1: 2.5 snaps to 3.
    ZizVec2 vecPoint(2.5f, -2.5f);
    cGrid.SetTransSnap(true, 2.0f);
    cGrid.GetClosestSnapPoint(vecPoint);
    EXPECT_EQ(vecPoint, ZizVec2(3.0f, -3.0f));
    cGrid.SetUnitsScale(2.0f);
    EXPECT_FLOAT_EQ(cGrid.GetDensity(), 4.0f);
}

TEST_F(GridWithDef, SnapRoundsHalvesAwayFromZero)
{
    m_cDef.m_bTransSnap = true;
    struct SCase
    {
        float m_fIn, m_fOut;
    };
    for (const SCase& c : {SCase{2.5f, 3.0f}, SCase{-2.5f, -3.0f}, SCase{2.49f, 2.0f}, SCase{-0.4f, 0.0f}})
    {
        ZizVec2 vecPoint(c.m_fIn, 0.0f);
        m_cDef.GetClosestSnapPoint(vecPoint);
        EXPECT_FLOAT_EQ(vecPoint.x, c.m_fOut) << c.m_fIn;
    }
    m_cDef.m_vecMouse = ZizVec2(2.6f, 7.4f);
    ZizVec2 vecSnapped;
    m_cDef.GetSnapPoint(vecSnapped, false);
    EXPECT_EQ(vecSnapped, ZizVec2(3.0f, 7.0f));
    m_cDef.GetSnapPoint(vecSnapped, true);
    EXPECT_EQ(vecSnapped, ZizVec2(2.6f, 7.4f));
    m_cDef.m_bTransSnap = false;
    m_cDef.GetSnapPoint(vecSnapped, false);
    EXPECT_EQ(vecSnapped, ZizVec2(2.6f, 7.4f));
}

TEST_F(GridWithDef, NarrowViewsGrowToTheThresholdAboutTheirCentre)
{
    m_cDef.m_nMapWidth = 100;
    m_cDef.m_nMapHeight = 100;
    m_cDef.SetAndRestrictView(Box(0, 0, 0.1f, 0.1f));
    ExpectBox(m_cDef.m_cView, Box(0.05f - 0.501f, 0.05f - 0.501f, 0.05f + 0.501f, 0.05f + 0.501f));

    // Widened in x only, then matched to the 2:1 viewport, which widens x again.
    m_cDef.m_nMapWidth = 200;
    m_cDef.SetAndRestrictView(Box(0, 0, 0.1f, 2.0f));
    ExpectBox(m_cDef.m_cView, Box(0.05f - 2.0f, 0, 0.05f + 2.0f, 2.0f));

    // Degenerate requests change nothing.
    const ZizBox2 cBefore = m_cDef.m_cView;
    m_cDef.SetAndRestrictView(Box(1, 1, 1, 5));
    m_cDef.SetAndRestrictView(Box(NAN, 0, 1, 1));
    ExpectBox(m_cDef.m_cView, cBefore);
}

TEST_F(GridWithDef, AspectCorrection)
{
    m_cDef.m_nMapWidth = 200;
    m_cDef.m_nMapHeight = 100;
    m_cDef.m_vViewHistory.push_back(Box(0, 0, 10, 10));
    m_cDef.CalcAspectRatio();
    ExpectBox(m_cDef.m_cView, Box(-100, -50, 100, 50));
    ExpectBox(m_cDef.m_vViewHistory[0], Box(-5, 0, 15, 10));

    // A resize keeps heights and centres.
    m_cDef.m_nMapWidth = 100;
    m_cDef.AdjustAspectRatio();
    ExpectBox(m_cDef.m_cView, Box(-50, -50, 50, 50));
    ExpectBox(m_cDef.m_vViewHistory[0], Box(0, 0, 10, 10));
}

TEST_F(GridWithDef, ZeroSizedViewportNeverDividesByZero)
{
    m_cDef.m_nMapWidth = 0;
    m_cDef.m_nMapHeight = 0;
    EXPECT_FLOAT_EQ(m_cDef.GetSinglePixelScale(m_cDef.m_cView), 100.0f) << "counted as one pixel";
    ZizVec2 vecPoint;
    m_cDef.GetCoordinates(30, 40, vecPoint);
    EXPECT_EQ(vecPoint, ZizVec2(-50.0f, -50.0f));
    m_cDef.CalcAspectRatio();
    m_cDef.AdjustAspectRatio();
    m_cDef.PanGrid(10, 10);
    m_cDef.CursorZoom(10, 10);
    m_cDef.ZoomAll(Box(-5, -5, 5, 5));
    m_cDef.ZoomTo(Box(-5, -5, 5, 5), 2.0f, 10.0f);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(std::isfinite(m_cDef.m_cView.m_vecMin[i]));
        EXPECT_TRUE(std::isfinite(m_cDef.m_cView.m_vecMax[i]));
    }
    EXPECT_TRUE(ZizGridDef::ValidBox(m_cDef.m_cView));
}

TEST(ZizGrid, PixelConversions)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(200, 100);
    ZizVec2 vecPoint;
    cGrid.GetCoordinates(50, 25, vecPoint);
    EXPECT_EQ(vecPoint, ZizVec2(-25.0f, -25.0f));
    int nX = 0, nY = 0;
    cGrid.GetWindowCoordinates(ZizVec2(25.0f, 0.0f), nX, nY);
    EXPECT_EQ(nX, 150);
    EXPECT_EQ(nY, 50);
    EXPECT_FLOAT_EQ(cGrid.GetSinglePixelScale(), 0.5f);
    ZizVec2 vecOrigin, vecSize;
    cGrid.GetProjectionInfo(vecOrigin, vecSize);
    EXPECT_EQ(vecOrigin, ZizVec2(-50.0f, -50.0f));
    EXPECT_EQ(vecSize, ZizVec2(100.0f, 100.0f));

    cGrid.SetMouseCoordinates(100, 100);
    cGrid.GetMouseCoordinates(vecPoint);
    EXPECT_EQ(vecPoint, ZizVec2(0.0f, 50.0f));
}

TEST(ZizGrid, PanningAndCursorZoom)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(100, 100);
    cGrid.PanGrid(10, -20); // the plane follows the mouse
    ExpectBox(cGrid.GetCurrentView(), Box(-60, -30, 40, 70));
    cGrid.CursorZoom(0, 10); // g = 0.1 * 100: out by 10 on every side
    ExpectBox(cGrid.GetCurrentView(), Box(-70, -40, 50, 80));
    cGrid.CursorZoom(10, 0); // in again
    ExpectBox(cGrid.GetCurrentView(), Box(-58, -28, 38, 68));
}

TEST(ZizGrid, ZoomDragNarrowerThanTenPixelsIsAClick)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(100, 100);
    cGrid.SetZoomStart(10, 10, ZizGrid::DRAG_ZOOM); // pushes the current view
    cGrid.UpdateZoomPosition(19, 40);
    cGrid.SetCurrentView(Box(0, 0, 10, 10));
    cGrid.InitiateZoom(0, 0, nullptr);
    ExpectBox(cGrid.GetCurrentView(), Box(-50, -50, 50, 50));
    EXPECT_FALSE(cGrid.ZoomPreviousPossible());
    EXPECT_EQ(cGrid.GetDragging(), ZizGrid::DRAG_NONE);
    EXPECT_EQ(cGrid.GetInMotion(), 20);

    cGrid.SetZoomStart(10, 10, ZizGrid::DRAG_ZOOM);
    cGrid.UpdateZoomPosition(20, 0);
    EXPECT_FALSE(cGrid.InitiateZoom(0, 0, nullptr)) << "down-right is not a crossing drag";
    ExpectBox(cGrid.GetCurrentView(), Box(-40, -50, -30, -40));
    EXPECT_TRUE(cGrid.ZoomPreviousPossible());
    cGrid.PopView();
    ExpectBox(cGrid.GetCurrentView(), Box(-50, -50, 50, 50));
}

TEST(ZizGrid, BoxSelectionFromRightToLeftIsCrossing)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(100, 100);
    cGrid.SetZoomStart(80, 20, ZizGrid::DRAG_BOX_SELECT);
    cGrid.UpdateZoomPosition(30, 10);
    ZizBox2 cSelection;
    EXPECT_TRUE(cGrid.InitiateZoom(0, 0, &cSelection));
    ExpectBox(cSelection, Box(-20, -40, 30, -30));
    ExpectBox(cGrid.GetCurrentView(), Box(-50, -50, 50, 50)); // a selection does not move the view
    EXPECT_FALSE(cGrid.ZoomPreviousPossible());
    EXPECT_EQ(cGrid.GetDragging(), ZizGrid::DRAG_NONE);
}

TEST(ZizGrid, ZoomAllEmptiesTheHistoryAndZoomToAddsOne)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(100, 100);
    cGrid.PushView();
    cGrid.PushView();
    cGrid.ZoomAll(Box(0, 0, 10, 10));
    EXPECT_FALSE(cGrid.ZoomPreviousPossible());
    ExpectBox(cGrid.GetCurrentView(), Box(-1, -1, 11, 11)); // ten pixels of 0.1 on each side

    cGrid.ZoomTo(Box(0, 0, 20, 20), 0.0f, 0.0f);
    ExpectBox(cGrid.GetCurrentView(), Box(-2, -2, 22, 22));
    ASSERT_TRUE(cGrid.ZoomPreviousPossible());
    cGrid.PopView();
    ExpectBox(cGrid.GetCurrentView(), Box(-1, -1, 11, 11));
    EXPECT_FALSE(cGrid.ZoomPreviousPossible());
}

TEST(ZizGrid, AnchorSnapsAndJumps)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(100, 100);
    cGrid.SetTransSnap(true, 5.0f);
    cGrid.SetMouseCoordinates(63, 52); // (13, 2) on the plane
    cGrid.SetAnchor(0, 0);
    cGrid.GoToAnchor();
    ExpectBox(cGrid.GetCurrentView(), Box(-35, -50, 65, 50));
    EXPECT_TRUE(cGrid.ZoomPreviousPossible());
    cGrid.SetCurrentView(Box(0, 0, 1, 1));
    cGrid.MoveGrid(); // the target again
    ExpectBox(cGrid.GetCurrentView(), Box(-35, -50, 65, 50));
}

TEST(ZizGrid, CopiesStartWithAnEmptyHistory)
{
    ZizGrid cGrid;
    cGrid.SetSpacing(3);
    cGrid.PushView();
    ZizGrid cCopy(cGrid);
    EXPECT_EQ(cCopy.GetSpacing(), 3);
    EXPECT_FALSE(cCopy.ZoomPreviousPossible());
    ZizGrid cAssigned;
    cAssigned.PushView();
    cAssigned = cGrid;
    EXPECT_EQ(cAssigned.GetSpacing(), 3);
    EXPECT_TRUE(cAssigned.ZoomPreviousPossible()) << "an assigned grid keeps its own history";
}

TEST(ZizGrid, XmlRoundTripRestoresStateButNotHistoryOrDrag)
{
    ZizGrid cGrid;
    cGrid.SetMapDimensions(300, 200);
    cGrid.SetCurrentView(Box(1, 2, 31, 22));
    cGrid.SetZoomStart(5, 6, ZizGrid::DRAG_ZOOM);
    cGrid.UpdateZoomPosition(70, 80);
    cGrid.SetDensity(0.25f);
    cGrid.SetSpacing(4);
    cGrid.SetRotSnap(true, 5.0f);
    cGrid.SetScaleSnap(true, 0.1f);
    cGrid.SetTransSnap(true, 0.5f);
    cGrid.SetClippingPlanes(-7, 9);
    cGrid.SetZoomThreshold(0.5f);
    cGrid.SetGridColor(ZizVec4(0.1f, 0.2f, 0.3f, 0.4f));
    cGrid.SetType(ZizGrid::GRID_CROSSES);
    cGrid.EnableRendering(false);
    cGrid.PushView();

    ZizMasterXMLInterface cXml;
    cXml.NewData("Grid", "");
    EXPECT_TRUE(cGrid.Save(&cXml));
    const std::string strText = cXml.SaveDataToString();
    EXPECT_NE(strText.find("<m_cZoom>"), std::string::npos);
    EXPECT_NE(strText.find("<min_z>"), std::string::npos);

    ZizMasterXMLInterface cRead;
    ASSERT_TRUE(cRead.LoadDataFromString(strText));
    ZizGrid cLoaded;
    cLoaded.SetGridColor(ZizVec4(1, 1, 1, 0.75f));
    EXPECT_FALSE(cLoaded.Load(&cRead)) << "returns the rendering switch";
    ExpectBox(cLoaded.GetCurrentView(), Box(1, 2, 31, 22));
    EXPECT_FLOAT_EQ(cLoaded.GetDensity(), 0.5f);
    EXPECT_EQ(cLoaded.GetSpacing(), 4);
    EXPECT_EQ(cLoaded.GetType(), ZizGrid::GRID_CROSSES);
    EXPECT_EQ(cLoaded.GetGridColor(), ZizVec4(0.1f, 0.2f, 0.3f, 0.75f)) << "alpha is not stored";
    bool bSnap = false;
    float fUnits = 0.0f;
    cLoaded.GetRotUnits(bSnap, fUnits);
    EXPECT_TRUE(bSnap);
    EXPECT_FLOAT_EQ(fUnits, 5.0f);
    cLoaded.GetTransUnits(bSnap, fUnits);
    EXPECT_TRUE(bSnap);
    float fNear = 0.0f, fFar = 0.0f;
    cLoaded.GetClippingPlanes(fNear, fFar);
    EXPECT_FLOAT_EQ(fNear, -7.0f);
    EXPECT_FLOAT_EQ(fFar, 9.0f);
    EXPECT_FALSE(cLoaded.ZoomPreviousPossible());
    EXPECT_EQ(cLoaded.GetDragging(), ZizGrid::DRAG_NONE);
    ZizVec2 vecPoint;
    cLoaded.GetCoordinates(300, 200, vecPoint); // the viewport size came back too
    EXPECT_EQ(vecPoint, ZizVec2(31.0f, 22.0f));
}

TEST(ZizGrid, MissingElementsReadTheirDefaults)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Grid", "");
    cXml.WriteString("m_nSpacing", "not a number");
    ZizGrid cGrid;
    EXPECT_TRUE(cGrid.Load(&cXml));
    EXPECT_EQ(cGrid.GetSpacing(), 0);
    ExpectBox(cGrid.GetCurrentView(), Box(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(cGrid.GetDensity(), 1.0f);
    EXPECT_EQ(cGrid.GetGridColor(), ZizVec4(0, 0, 0, 1));
}
