#include "view/C3dCamera.h"
#include "view/CNavigation.h"
#include "view/COrthoProjection.h"
#include "view/CPerspective.h"
#include "view/CSceneCameraProjection.h"

#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "scene/CSceneCamera.h"

#include "scene/ZizCameraDescription.h"
#include "tests/support/TestSysApp.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

namespace
{

struct SViewport : ::testing::Test
{
    SViewport()
    {
        TestSysApp::Get().Reset();
        m_cGrid.SetCurrentView(ZizBox2(ZizVec2(-10.0f, -10.0f), ZizVec2(10.0f, 10.0f)));
    }
    ~SViewport() override { TestSysApp::Get().Reset(); }
    ZizGrid m_cGrid;
    ZizCameraDescription m_cDescription;
};

// Records the simulated drags of the capture stepping.
class CCountingPlane : public CXYPlane
{
public:
    using CXYPlane::CXYPlane;
    void StepSequence(float fLeftX, float, float, float) override { m_vSteps.push_back(fLeftX); }
    std::vector<float> m_vSteps;
};

} // namespace

TEST_F(SViewport, ThreePixelsIsStillAClickAndFourIsAMove)
{
    CXYPlane cPlane(&m_cGrid, &m_cDescription);
    for (const auto& [nMove, bMoved] : {std::pair{3, false}, std::pair{4, true}})
    {
        bool bChanged = false;
        cPlane.LeftMouseDown(10, 10, ZizMouseState(), false, false);
        cPlane.MouseMotion(10 + nMove, 10, nMove, 0, ZizMouseState(), false, bChanged);
        EXPECT_EQ(cPlane.m_bMovedEnough, bMoved) << nMove;
        cPlane.LeftMouseUp(10 + nMove, 10, ZizMouseState(), false);
    }
    // A left release while the middle button is held reports the other button.
    cPlane.MiddleMouseDown(5, 5, ZizMouseState(), false);
    cPlane.LeftMouseDown(5, 5, ZizMouseState(), false, false);
    EXPECT_TRUE(cPlane.LeftMouseUp(5, 5, ZizMouseState(), false));
}

TEST_F(SViewport, CaptureSteppingWaitsOneAdvanceThenStepsByRateTimesTenTimesElapsed)
{
    CCountingPlane cPlane(&m_cGrid, &m_cDescription);
    cPlane.SetCaptureCameraData(true, 2.0f, 0.0f, 0.0f, 0.0f);
    TestSysApp::Get().m_dTime = 1.0;
    EXPECT_TRUE(cPlane.Advance());
    EXPECT_TRUE(cPlane.m_vSteps.empty());
    TestSysApp::Get().m_dTime = 1.5;
    EXPECT_TRUE(cPlane.Advance());
    ASSERT_EQ(cPlane.m_vSteps.size(), 1u);
    EXPECT_FLOAT_EQ(cPlane.m_vSteps[0], 10.0f);
    cPlane.SetCaptureCameraData(false, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(cPlane.Advance());
    EXPECT_FLOAT_EQ(cPlane.m_fLastAdvanceTime, -1.0f);
}

TEST_F(SViewport, MissingElementsLoadTheirDefaults)
{
    CXYPlane cPlane(&m_cGrid, &m_cDescription);
    cPlane.m_bShowBackground = false;
    ZizMasterXMLInterface cXml;
    cXml.NewData("Projection", "test");
    EXPECT_TRUE(cPlane.Load(&cXml));
    EXPECT_TRUE(cPlane.m_bShowBackground);
    EXPECT_FALSE(cPlane.GetExtents().IsValid());
    EXPECT_FLOAT_EQ(cPlane.m_fAspectRatio, 1.0f);
}

TEST_F(SViewport, WheelZoomHalvesTheDeltaAndSlabDepthFollowsTheExtents)
{
    CXYPlane cPlane(&m_cGrid, &m_cDescription);
    cPlane.SetProjectionDimensions(100, 100);
    const ZizBox2 cBefore = m_cGrid.GetCurrentView();
    cPlane.MouseWheelMotion(0, 0, 1, ZizMouseState(), true);
    EXPECT_EQ(m_cGrid.GetCurrentView().m_vecMin, cBefore.m_vecMin);
    cPlane.MouseWheelMotion(0, 0, -3, ZizMouseState(), true);
    // q = -1: the box shrinks by 1/100 of its height on every side.
    const float fHeight = cBefore.m_vecMax.y - cBefore.m_vecMin.y;
    EXPECT_NEAR(m_cGrid.GetCurrentView().m_vecMin.y, cBefore.m_vecMin.y + fHeight / 100.0f, 1e-5f);
    cPlane.SetExtents(ZizBox3(ZizVec3(0.0f, 0.0f, -2.0f), ZizVec3(1.0f, 1.0f, 10.0f)));
    float fNear = 0.0f, fFar = 0.0f;
    m_cGrid.GetClippingPlanes(fNear, fFar);
    EXPECT_FLOAT_EQ(fNear, -40.0f);
    EXPECT_FLOAT_EQ(fFar, 40.0f);
}

TEST_F(SViewport, SelectionRectangleDirectionAndDepth)
{
    for (const bool bLeftward : {false, true})
    {
        CXZPlane cPlane(&m_cGrid, &m_cDescription);
        cPlane.SetProjectionDimensions(100, 100);
        cPlane.LeftMouseDown(50, 50, ZizMouseState(), true, false);
        const int nEndX = bLeftward ? 20 : 80;
        bool bChanged = false;
        cPlane.MouseMotion(nEndX, 20, nEndX - 50, -30, ZizMouseState(), false, bChanged);
        cPlane.LeftMouseUp(nEndX, 20, ZizMouseState(), true);
        ZizBox3 cBox;
        bool bCrossing = false;
        ASSERT_TRUE(cPlane.QueryRectangularSelection(cBox, bCrossing));
        EXPECT_EQ(bCrossing, bLeftward);
        // The XZ view spans all Y.
        EXPECT_EQ(cBox.m_vecMin.y, -FLT_MAX);
        EXPECT_EQ(cBox.m_vecMax.y, FLT_MAX);
        EXPECT_LT(cBox.m_vecMin.z, cBox.m_vecMax.z);
    }
}

TEST(CPerspectiveTest, GroundGridEndsOnAWholeCellBeyondTheScene)
{
    const ZizBox3 cBox(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(10.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(CPerspective::GroundHalfSize(cBox, 4.0f), 8.0f);
    EXPECT_FLOAT_EQ(CPerspective::GroundHalfSize(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(8.0f, 1.0f, 1.0f)), 4.0f),
                    8.0f);
    EXPECT_FLOAT_EQ(CPerspective::GroundHalfSize(ZizBox3(), 4.0f), 4.0f);
}

TEST_F(SViewport, PivotGlideEasesInAndStopsJustShortOfTheTarget)
{
    CPerspective cView(&m_cGrid, &m_cDescription);
    cView.GetMainCamera()->SetTranslation(ZizVec3(0.0f, -10.0f, 0.0f));
    TestSysApp::Get().m_dTime = 2.0;
    cView.HandleNewNavPoint(ZizVec3(10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(cView.Advance());
    EXPECT_NEAR(cView.GetMainCamera()->GetNavigation()->GetPivot().x, 10.0f * 0.0024726f, 1e-4f);
    TestSysApp::Get().m_dTime = 2.6;
    EXPECT_TRUE(cView.Advance());
    EXPECT_NEAR(cView.GetMainCamera()->GetNavigation()->GetPivot().x, 10.0f * 0.9975274f, 1e-4f);
    EXPECT_LT(cView.m_fGlideStartTime, 0.0f);
    EXPECT_FALSE(cView.Advance());
}

TEST_F(SViewport, CameraClipboardSavedCameraAndGlobalScale)
{
    CPerspective cView(&m_cGrid, &m_cDescription);
    EXPECT_FALSE(cView.HasSavedCamera());
    const ZizVec3 vecStart(1.0f, 2.0f, 3.0f);
    cView.GetMainCamera()->SetTranslation(vecStart);
    cView.RestoreCamera();
    EXPECT_EQ(cView.GetMainCamera()->GetTranslation(), vecStart);
    cView.SaveCamera();
    cView.CopyCamera();
    EXPECT_TRUE(cView.CanPasteCamera());
    cView.GlobalScale(2.0f);
    EXPECT_EQ(cView.GetMainCamera()->GetTranslation(), vecStart * 2.0f);
    cView.RestoreCamera();
    EXPECT_EQ(cView.GetMainCamera()->GetTranslation(), vecStart);
}

TEST_F(SViewport, PerspectiveSectionRoundTripsCameraPivotAndSavedCamera)
{
    CPerspective cView(&m_cGrid, &m_cDescription);
    cView.GetMainCamera()->Zoom(ZizBox3(ZizVec3(0.0f, 0.0f, 0.0f), ZizVec3(2.0f, 2.0f, 6.0f)),
                                ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), 1.0f);
    cView.SaveCamera();
    ZizMasterXMLInterface cXml;
    cXml.NewData("Projection", "test");
    ASSERT_TRUE(cView.Save(&cXml));
    ZizGrid cOtherGrid;
    ZizCameraDescription cOtherDescription;
    CPerspective cLoaded(&cOtherGrid, &cOtherDescription);
    ASSERT_TRUE(cXml.MoveToRootNode());
    cLoaded.Load(&cXml);
    EXPECT_TRUE(cLoaded.CanResetCamera());
    EXPECT_TRUE(cLoaded.HasSavedCamera());
    const ZizVec3 vecOffset = cLoaded.GetMainCamera()->GetTranslation() - cView.GetMainCamera()->GetTranslation();
    EXPECT_LT(vecOffset.Length(), 1e-4f);
    EXPECT_LT((cLoaded.GetMainCamera()->GetNavigation()->GetPivot() - ZizVec3(1.0f, 1.0f, 3.0f)).Length(), 1e-5f);
    // A section without a camera reports it and leaves reset unavailable.
    ZizMasterXMLInterface cEmpty;
    cEmpty.NewData("Projection", "test");
    CPerspective cBare(&cOtherGrid, &cOtherDescription);
    TestSysApp::Get().TakeConsole();
    cBare.Load(&cEmpty);
    EXPECT_FALSE(cBare.CanResetCamera());
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("Failed to find child node 'Camera'"), std::string::npos);
}

TEST_F(SViewport, SavedSceneCameraIndexResolvesThroughTheViewsOwnModel)
{
    CTreeModel cOwn, cActive;
    CSceneCamera* pOwnCamera = CObjectManager::NewCamera(&cOwn);
    CObjectManager::NewCamera(&cActive);
    TestSysApp::Get().m_pActiveTreeModel = &cActive;
    CSceneCameraProjection cView(&m_cGrid, &m_cDescription);
    cView.m_pOwnerModel = &cOwn;
    cView.m_nSceneCameraIndex = 0;
    EXPECT_EQ(cView.GetName(), pOwnCamera->GetName());
    EXPECT_EQ(cView.GetSceneCamera(), pOwnCamera);
    EXPECT_EQ(cView.m_nSceneCameraIndex, -1);
    // An index outside the list stays waiting and the view says it has no camera.
    CSceneCameraProjection cLost(&m_cGrid, &m_cDescription);
    cLost.m_pOwnerModel = &cOwn;
    cLost.m_nSceneCameraIndex = 5;
    EXPECT_EQ(cLost.GetName(), "Camera Projection (ERROR: no camera)");
    EXPECT_EQ(cLost.m_nSceneCameraIndex, 5);
    TestSysApp::Get().m_pActiveTreeModel = nullptr;
}
