#include "view/C3dCamera.h"
#include "view/CStandardNavigation.h"
#include "view/CTravelerNavigation.h"

#include "tests/support/TestSysApp.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

constexpr float c_fTolerance = 1e-4f;

ZizMatrix4 Pose(C3dCamera& cCamera)
{
    ZizMatrix4 mat;
    cCamera.GetTransform(mat);
    return mat;
}

ZizVec3 Position(C3dCamera& cCamera)
{
    return Pose(cCamera).GetTranslation();
}

ZizVec3 Forward(C3dCamera& cCamera)
{
    return -Pose(cCamera).GetAxis(2);
}

void ExpectNear(const ZizVec3& a, const ZizVec3& b, float fTolerance = c_fTolerance)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}

// A camera 10 units along +X from a pivot at the origin, looking at it.
struct SOrbit
{
    SOrbit()
    {
        TestSysApp::Get().Reset();
        m_cCamera.SetTranslation(ZizVec3(10.0f, 0.0f, 0.0f));
        Navigation()->SetPivot(ZizVec3(0.0f, 0.0f, 0.0f));
        Navigation()->ReOrient();
    }
    ~SOrbit() { TestSysApp::Get().Reset(); }

    CNavigation* Navigation() { return m_cCamera.GetNavigation(); }
    float Distance() { return Position(m_cCamera).Length(); }
    void Drag(float dx, float dy)
    {
        bool bHandled = false;
        m_cCamera.MouseMotion(ZizMouseState(), ZizVec2(dx, dy), bHandled);
    }
    void Hold(bool bLeft, bool bMiddle, bool bRight)
    {
        TestSysApp::Get().m_abMouseDown[0] = bLeft;
        TestSysApp::Get().m_abMouseDown[1] = bMiddle;
        TestSysApp::Get().m_abMouseDown[2] = bRight;
    }

    C3dCamera m_cCamera;
};

struct SOrbitCamera : ::testing::Test, SOrbit
{
};

} // namespace

TEST_F(SOrbitCamera, ReOrientLooksAtThePivotWithZUp)
{
    ExpectNear(Forward(m_cCamera), ZizVec3(-1.0f, 0.0f, 0.0f));
    ExpectNear(Pose(m_cCamera).GetAxis(1), ZizVec3(0.0f, 0.0f, 1.0f));
    // Straight above the pivot: pitch 0 and yaw -180, so the camera looks along -X.
    m_cCamera.SetTranslation(ZizVec3(0.0f, 0.0f, 10.0f));
    Navigation()->ReOrient();
    ExpectNear(Forward(m_cCamera), ZizVec3(-1.0f, 0.0f, 0.0f));
}

TEST_F(SOrbitCamera, WheelNotchChangesDistanceByTwelvePercentAndStopsAtTheMinimum)
{
    m_cCamera.MouseWheelMotion(ZizMouseState(), 120);
    EXPECT_NEAR(Distance(), 11.2f, c_fTolerance);
    m_cCamera.MouseWheelMotion(ZizMouseState(), -1200);
    EXPECT_NEAR(Distance(), 0.001f, 1e-6f);
}

TEST_F(SOrbitCamera, LeftDragOrbitsAboutThePivotUnderTheDefaultScheme)
{
    Hold(true, false, false);
    Drag(10.0f, 0.0f);
    // 0.5 degrees per pixel, turned about world Z by -dx.
    const float fAngle = -5.0f * 3.14159265f / 180.0f;
    ExpectNear(Position(m_cCamera), ZizVec3(10.0f * std::cos(fAngle), 10.0f * std::sin(fAngle), 0.0f));
    ExpectNear(Forward(m_cCamera), -Position(m_cCamera) / 10.0f);
    ExpectNear(Navigation()->GetPivot(), ZizVec3(0.0f, 0.0f, 0.0f));
}

TEST_F(SOrbitCamera, DragGesturesFollowEachControlScheme)
{
    struct SCase
    {
        int m_nScheme;
        bool m_bLeft, m_bMiddle, m_bRight, m_bAlt;
        bool m_bRotates, m_bPans, m_bZooms;
    };
    const SCase aCases[] = {
        {0, true, false, false, false, true, false, false}, {0, false, true, false, false, false, true, false},
        {0, true, true, false, false, false, false, true},   {1, true, false, false, true, true, false, false},
        {1, false, true, false, true, false, true, false},   {1, false, false, true, true, false, false, true},
        {2, false, true, false, true, true, false, false},   {2, false, true, false, false, false, true, false},
        {1, true, false, false, false, false, false, false},
    };
    for (const SCase& s : aCases)
    {
        SOrbit cFresh;
        TestSysApp::Get().m_nControlScheme = s.m_nScheme;
        TestSysApp::Get().m_bAltDown = s.m_bAlt;
        cFresh.Hold(s.m_bLeft, s.m_bMiddle, s.m_bRight);
        const ZizVec3 vecBefore = Position(cFresh.m_cCamera);
        cFresh.Drag(6.0f, 10.0f);
        const ZizVec3 vecAfter = Position(cFresh.m_cCamera);
        const ZizVec3 vecPivot = cFresh.Navigation()->GetPivot();
        const bool bDistanceChanged = std::fabs((vecAfter - vecPivot).Length() - 10.0f) > 1e-3f;
        const bool bPivotMoved = vecPivot.Length() > 1e-4f;
        const bool bTurned = !bPivotMoved && !bDistanceChanged && (vecAfter - vecBefore).Length() > 1e-3f;
        EXPECT_EQ(bTurned, s.m_bRotates) << "scheme " << s.m_nScheme << " case " << (&s - aCases);
        EXPECT_EQ(bPivotMoved, s.m_bPans) << "scheme " << s.m_nScheme << " case " << (&s - aCases);
        EXPECT_EQ(bDistanceChanged, s.m_bZooms) << "scheme " << s.m_nScheme << " case " << (&s - aCases);
    }
}

TEST_F(SOrbitCamera, MayaDragZoomWithEqualDeltasKeepsTheDistance)
{
    TestSysApp::Get().m_nControlScheme = 1;
    TestSysApp::Get().m_bAltDown = true;
    Hold(false, false, true);
    Drag(7.0f, 7.0f);
    EXPECT_NEAR(Distance(), 10.0f, c_fTolerance);
}

TEST_F(SOrbitCamera, FramingAnInvalidBoxPutsTheCameraOnThePivot)
{
    Navigation()->Zoom(ZizBox3(), ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f));
    float fTranslation = 0.0f, fRotation = 0.0f, fLongest = 0.0f;
    Navigation()->GetScaleValues(fTranslation, fRotation, fLongest);
    EXPECT_NEAR(Distance(), 0.0f, c_fTolerance);
    EXPECT_FLOAT_EQ(fLongest, 1.0f);
    EXPECT_FLOAT_EQ(fTranslation, 0.01f);
    EXPECT_FLOAT_EQ(fRotation, 0.5f);
}

TEST(CNavigationTest, NeverRotatedCameraFramesAlongTheDiagonal)
{
    TestSysApp::Get().Reset();
    C3dCamera cCamera;
    cCamera.Zoom(ZizBox3(ZizVec3(-1.0f, -2.0f, 0.0f), ZizVec3(1.0f, 2.0f, 4.0f)), ZizVec3(1.0f, 0.0f, 0.0f),
                 ZizVec3(0.0f, 0.0f, 1.0f), 1.0f);
    // The pivot is the box centre, the camera 2 L = 8 away looking along (sqrt 1/2, sqrt 1/2, 0).
    ExpectNear(cCamera.GetNavigation()->GetPivot(), ZizVec3(0.0f, 0.0f, 2.0f));
    ExpectNear(Forward(cCamera), ZizVec3(0.70710677f, 0.70710677f, 0.0f));
    EXPECT_NEAR((Position(cCamera) - ZizVec3(0.0f, 0.0f, 2.0f)).Length(), 8.0f, c_fTolerance);
}

TEST(CNavigationTest, TrackballFramingTakesItsOrientationFromTheDirections)
{
    TestSysApp::Get().Reset();
    C3dCamera cCamera;
    CTrackballNavigation cTrackball(&cCamera);
    cTrackball.SetPivot(ZizVec3(0.0f, 0.0f, 0.0f));
    cTrackball.Zoom(ZizBox3(ZizVec3(-1.0f, -1.0f, -1.0f), ZizVec3(1.0f, 1.0f, 1.0f)), ZizVec3(1.0f, 0.0f, 0.0f),
                    ZizVec3(0.0f, 0.0f, 1.0f));
    ExpectNear(Position(cCamera), ZizVec3(0.0f, -4.0f, 0.0f));
    ExpectNear(Forward(cCamera), ZizVec3(0.0f, 1.0f, 0.0f));
    ExpectNear(Pose(cCamera).GetAxis(1), ZizVec3(0.0f, 0.0f, 1.0f));
}

TEST(CNavigationTest, TravelerWheelNotchTiltsThreeDegrees)
{
    TestSysApp::Get().Reset();
    C3dCamera cCamera;
    CTravelerNavigation cTraveler(&cCamera);
    cTraveler.ReOrient();
    const ZizVec3 vecBefore = Forward(cCamera);
    cTraveler.MouseWheelMotion(ZizMouseState(), 120);
    const float fDegrees = std::acos(std::clamp(vecBefore.Dot(Forward(cCamera)), -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    EXPECT_NEAR(fDegrees, 3.0f, 1e-3f);
}

TEST(CNavigationTest, TravelerLeftDragWalksOnTheGroundAndShiftFollowsTheView)
{
    for (const bool bShift : {false, true})
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_abMouseDown[0] = true;
        TestSysApp::Get().m_bShiftDown = bShift;
        C3dCamera cCamera;
        CTravelerNavigation cTraveler(&cCamera);
        // A camera looking 30 degrees down along +X.
        cCamera.SetTransform(NavigationMath::LookingAlong(ZizVec3(-0.8660254f, 0.0f, 0.5f)));
        bool bHandled = false;
        cTraveler.MouseMotion(ZizMouseState(), ZizVec2(0.0f, 10.0f), bHandled);
        EXPECT_TRUE(bHandled);
        const ZizVec3 vecMoved = Position(cCamera);
        if (bShift)
            EXPECT_LT(vecMoved.z, -1e-4f);
        else
            EXPECT_NEAR(vecMoved.z, 0.0f, 1e-6f);
        EXPECT_GT(vecMoved.x, 0.0f);
    }
    TestSysApp::Get().Reset();
}

TEST(CNavigationTest, LoadingAnEmptyElementGivesTheDefaults)
{
    TestSysApp::Get().Reset();
    C3dCamera cCamera;
    CStandardNavigation cNavigation(&cCamera);
    cNavigation.SetPivot(ZizVec3(3.0f, 4.0f, 5.0f));
    ZizMasterXMLInterface cXml;
    cXml.NewData("Camera", "test");
    cNavigation.Load(&cXml);
    float fTranslation = 0.0f, fRotation = 0.0f, fLongest = 0.0f;
    cNavigation.GetScaleValues(fTranslation, fRotation, fLongest);
    ExpectNear(cNavigation.GetPivot(), ZizVec3(0.0f, 0.0f, 0.0f));
    ExpectNear(cNavigation.GetExtentsRecord().m_vecMin, ZizVec3(-1.0f, -1.0f, -1.0f));
    ExpectNear(cNavigation.GetExtentsRecord().m_vecMax, ZizVec3(1.0f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ(fRotation, 0.5f);
    EXPECT_FLOAT_EQ(fLongest, 1.0f);
}

TEST_F(SOrbitCamera, GlobalScaleDoublesPivotAndPosition)
{
    Navigation()->SetPivot(ZizVec3(1.0f, 0.0f, 0.0f));
    Navigation()->GlobalScale(2.0f);
    ExpectNear(Navigation()->GetPivot(), ZizVec3(2.0f, 0.0f, 0.0f));
    ExpectNear(Position(m_cCamera), ZizVec3(20.0f, 0.0f, 0.0f));
}

TEST_F(SOrbitCamera, SwitchingToTrackballKeepsPosePivotAndScales)
{
    const ZizMatrix4 matBefore = Pose(m_cCamera);
    Navigation()->SetPivot(ZizVec3(0.0f, 0.0f, 0.0f));
    Navigation()->SetUserScale(3.0f, 2.0f);
    m_cCamera.GetProperty("Navigation type")->SetAsInt(1);
    m_cCamera.UpdateNavigationType();
    ASSERT_EQ(Navigation()->GetType(), 1);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(Pose(m_cCamera)[i], matBefore[i], c_fTolerance);
    float fTranslation = 0.0f, fRotation = 0.0f;
    Navigation()->GetUserScales(fTranslation, fRotation);
    EXPECT_FLOAT_EQ(fTranslation, 3.0f);
    EXPECT_FLOAT_EQ(fRotation, 2.0f);
    EXPECT_EQ(Navigation()->GetPivot(), ZizVec3(0.0f, 0.0f, 0.0f));
    // Setting the same type again keeps the object.
    CNavigation* pSame = Navigation();
    m_cCamera.GetProperty("Navigation type")->SetAsInt(1);
    m_cCamera.UpdateNavigationType();
    EXPECT_EQ(Navigation(), pSame);
}

TEST_F(SOrbitCamera, DuplicatingFromItselfKeepsAWorkingNavigation)
{
    CNavigation* pBefore = Navigation();
    m_cCamera.DuplicateFrom(&m_cCamera);
    EXPECT_EQ(Navigation(), pBefore);
    m_cCamera.MouseWheelMotion(ZizMouseState(), 120);
    EXPECT_NEAR(Distance(), 11.2f, c_fTolerance);
}

TEST_F(SOrbitCamera, DuplicateMovesItsOwnCameraNotTheSource)
{
    C3dCamera cCopy;
    cCopy.SetTransform(Pose(m_cCamera));
    m_cCamera.GetProperty("Frozen")->SetAsInt(1);
    cCopy.DuplicateFrom(&m_cCamera);
    EXPECT_EQ(cCopy.GetCameraState(), 0);
    cCopy.MouseWheelMotion(ZizMouseState(), 120);
    EXPECT_NEAR(Position(cCopy).Length(), 11.2f, c_fTolerance);
    EXPECT_NEAR(Distance(), 10.0f, c_fTolerance);
}

TEST_F(SOrbitCamera, FieldOfViewDragStopsAtItsMinimum)
{
    m_cCamera.GetProperty("Handle zooming by")->SetAsInt(1);
    Hold(true, true, false);
    Drag(0.0f, -1000.0f);
    EXPECT_NEAR(m_cCamera.GetProperty("Field of view")->GetAsDouble(), 0.001, 1e-6);
    EXPECT_NEAR(Distance(), 10.0f, c_fTolerance);
    EXPECT_FLOAT_EQ(m_cCamera.GetGridSize(), 30.0f);
}

TEST_F(SOrbitCamera, SpecialSectionRestoresTypeScalesAndPose)
{
    m_cCamera.GetProperty("Navigation type")->SetAsInt(1);
    m_cCamera.GetProperty("Translation scale")->SetAsDouble(3.0);
    m_cCamera.UpdateNavigationType();
    ZizMasterXMLInterface cXml;
    cXml.NewData("Camera", "test");
    m_cCamera.Save(&cXml);
    m_cCamera.SaveSpecial(&cXml);
    C3dCamera cLoaded;
    ASSERT_TRUE(cXml.MoveToRootNode());
    cLoaded.Load(&cXml);
    cLoaded.LoadSpecial(&cXml);
    EXPECT_EQ(cLoaded.GetNavigation()->GetType(), 1);
    EXPECT_DOUBLE_EQ(cLoaded.GetProperty("Translation scale")->GetAsDouble(), 3.0);
    ExpectNear(Position(cLoaded), Position(m_cCamera));
    ExpectNear(cLoaded.GetNavigation()->GetPivot(), Navigation()->GetPivot());
}

TEST(CNavigationTest, TravelerMiddleDragAndFramingStraightDown)
{
    TestSysApp::Get().Reset();
    // Middle drag without Shift and with a vertical delta changes only the height; the
    // preferences and the scheme change nothing.
    TestSysApp::Get().m_abMouseDown[1] = true;
    TestSysApp::Get().m_nControlScheme = 2;
    Ziz3dCamera::SetReverseStates(true, true, true);
    C3dCamera cCamera;
    CTravelerNavigation cTraveler(&cCamera);
    cCamera.SetTransform(NavigationMath::LookingAlong(ZizVec3(-1.0f, -1.0f, 0.5f)));
    cTraveler.ReOrient(); // the traveler's own speeds: 0.0075 of the longest extent per pixel
    bool bHandled = false;
    cTraveler.MouseMotion(ZizMouseState(), ZizVec2(0.0f, 8.0f), bHandled);
    EXPECT_TRUE(bHandled);
    ExpectNear(Position(cCamera), ZizVec3(0.0f, 0.0f, 8.0f * 0.5f * 0.0075f));
    Ziz3dCamera::SetReverseStates(false, false, false);
    TestSysApp::Get().Reset();
    // Framing a view straight down tilts up first: the camera never looks exactly vertically.
    C3dCamera cFraming;
    CTravelerNavigation cFrame(&cFraming);
    cFrame.Zoom(ZizBox3(ZizVec3(-1.0f, -1.0f, -1.0f), ZizVec3(1.0f, 1.0f, 1.0f)), ZizVec3(1.0f, 0.0f, 0.0f),
                ZizVec3(0.0f, 1.0f, 0.0f));
    EXPECT_GT(Position(cFraming).z, 3.0f);
    EXPECT_LT(Position(cFraming).y, 0.0f);
    EXPECT_LT(std::fabs(Forward(cFraming).z), 0.9999f);
}
