#include "view/CTreeWindow.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "tests/view/ViewTestObjects.h"
#include "view/C3dCamera.h"
#include "view/CDisplaySystemWidget.h"
#include "view/CNavigation.h"
#include "view/CPerspective.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/support/ExternalTools.h"
#include "ziz/display/ZizGrid.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

namespace
{

// A tree window shown in its OpenGL widget, one perspective view, with a box in the scene.
struct SShownWindow : ::testing::Test
{
    SShownWindow() : m_cWidget(&m_cWindow)
    {
        TestSysApp::Get().Reset();
        m_cWindow.SetWidget(&m_cWidget);
        m_cWindow.AddObject(&m_cBox);
        m_cWidget.resize(240, 240);
        m_cWidget.show();
        m_bShown = QTest::qWaitForWindowExposed(&m_cWidget);
        m_cWidget.grabFramebuffer();
        m_cWindow.GetDisplaySystem().ZoomAll(true);
    }
    ~SShownWindow() override
    {
        m_cWindow.RemoveObject(&m_cBox);
        TestSysApp::Get().Reset();
    }

    CPerspective* View() { return static_cast<CPerspective*>(m_cWindow.GetDisplaySystem().GetProjection(2)); }
    ZizMatrix4 Pose()
    {
        ZizMatrix4 mat;
        View()->GetMainCamera()->GetTransform(mat);
        return mat;
    }
    ZizVec3 Pivot() { return View()->GetMainCamera()->GetNavigation()->GetPivot(); }
    float Distance() { return (Pose().GetTranslation() - Pivot()).Length(); }

    void Send(QEvent::Type eType, QPoint cAt, Qt::MouseButton eButton, Qt::MouseButtons eHeld)
    {
        QMouseEvent cEvent(eType, QPointF(cAt), m_cWidget.mapToGlobal(QPointF(cAt)), eButton, eHeld, Qt::NoModifier);
        QApplication::sendEvent(&m_cWidget, &cEvent);
    }
    // A drag from a to b in four motion events with one button held (0 left, 1 middle, 2 right).
    void Drag(QPoint a, QPoint b, int nButton)
    {
        const Qt::MouseButton aButtons[3] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
        const Qt::MouseButton eButton = aButtons[nButton];
        TestSysApp::Get().m_abMouseDown[nButton] = true;
        Send(QEvent::MouseButtonPress, a, eButton, eButton);
        for (int i = 1; i <= 4; ++i)
            Send(QEvent::MouseMove, a + (b - a) * i / 4, Qt::NoButton, eButton);
        TestSysApp::Get().m_abMouseDown[nButton] = false;
        Send(QEvent::MouseButtonRelease, b, eButton, Qt::NoButton);
        m_cWidget.grabFramebuffer();
    }

    CTreeWindow m_cWindow;
    CDisplaySystemWidget m_cWidget;
    CBoxObject m_cBox{ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 3.0f))};
    bool m_bShown = false;
};

} // namespace

TEST(CDisplaySystemWidgetTest, PositionsAreRoundedDevicePixelsFromTheBottom)
{
    EXPECT_EQ(CDisplaySystemWidget::ToDevicePixels(QPointF(10.5, 20.4), 100), ZizVec2(11.0f, 80.0f));
    EXPECT_EQ(CDisplaySystemWidget::ToDevicePixels(QPointF(-0.5, 99.5), 100), ZizVec2(-1.0f, 0.0f));
}

TEST_F(SShownWindow, LeftDragRotatesAboutThePivotAndPicksNothing)
{
    ASSERT_TRUE(m_bShown);
    m_cWidget.grabFramebuffer().save(TestOutputDir() + "/view-drag-before.png");
    const ZizVec3 vecPivot = Pivot();
    const float fDistance = Distance();
    const ZizMatrix4 matBefore = Pose();
    Drag(QPoint(120, 120), QPoint(160, 120), 0);
    m_cWidget.grabFramebuffer().save(TestOutputDir() + "/view-drag-after.png");
    EXPECT_FALSE(Pose() == matBefore);
    EXPECT_EQ(Pivot(), vecPivot);
    EXPECT_NEAR(Distance(), fDistance, 1e-3f * fDistance);
    EXPECT_EQ(m_cWindow.GetDisplaySystem().m_nPickState, 0);
    EXPECT_FALSE(m_cBox.IsSelected());
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 0);
}

TEST_F(SShownWindow, PressAndReleaseWithoutMotionSelectsTheObjectUnderThePointer)
{
    ASSERT_TRUE(m_bShown);
    C3dDisplaySystem& d = m_cWindow.GetDisplaySystem();
    ZizVec3 vecCentre;
    ASSERT_TRUE(d.ViewProject(ZizVec3(0.0f, 0.0f, 1.5f), vecCentre));
    const QPoint cAt(static_cast<int>(vecCentre.x), m_cWidget.height() - static_cast<int>(vecCentre.y));
    TestSysApp::Get().m_abMouseDown[0] = true;
    Send(QEvent::MouseButtonPress, cAt, Qt::LeftButton, Qt::LeftButton);
    TestSysApp::Get().m_abMouseDown[0] = false;
    Send(QEvent::MouseButtonRelease, cAt, Qt::LeftButton, Qt::NoButton);
    m_cWidget.grabFramebuffer().save(TestOutputDir() + "/view-click-select.png");
    EXPECT_TRUE(m_cBox.IsSelected());
    EXPECT_EQ(d.m_pPickedObject, &m_cBox);
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 1);
}

TEST_F(SShownWindow, OrbitPanAndZoomFollowEachControlScheme)
{
    ASSERT_TRUE(m_bShown);
    struct SGesture
    {
        int m_nScheme;
        bool m_bAlt;
        int m_nButton;
        const char* m_szName;
        bool m_bRotates, m_bPans, m_bZooms;
    };
    const SGesture aGestures[] = {
        {0, false, 0, "default-orbit", true, false, false}, {0, false, 1, "default-pan", false, true, false},
        {1, true, 0, "maya-orbit", true, false, false},     {1, true, 1, "maya-pan", false, true, false},
        {1, true, 2, "maya-zoom", false, false, true},      {2, true, 1, "max-orbit", true, false, false},
        {2, false, 1, "max-pan", false, true, false},
    };
    for (const SGesture& g : aGestures)
    {
        View()->GetMainCamera()->Zoom(ZizBox3(ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, 1.0f, 3.0f)),
                                      ZizVec3(1.0f, 0.0f, 0.0f), ZizVec3(0.0f, 0.0f, 1.0f), 1.0f);
        TestSysApp::Get().m_nControlScheme = g.m_nScheme;
        TestSysApp::Get().m_bAltDown = g.m_bAlt;
        TestSysApp::Get().m_bRightClickNavigating = g.m_nButton == 2;
        const ZizVec3 vecPivot = Pivot();
        const float fDistance = Distance();
        const ZizMatrix4 matBefore = Pose();
        Drag(QPoint(100, 100), QPoint(130, 140), g.m_nButton);
        m_cWidget.grabFramebuffer().save(TestOutputDir() + "/view-scheme-" + g.m_szName + ".png");
        const bool bPivotMoved = (Pivot() - vecPivot).Length() > 1e-4f;
        const bool bDistanceChanged = std::fabs(Distance() - fDistance) > 1e-3f * fDistance;
        const bool bTurned = !bPivotMoved && !bDistanceChanged && !(Pose() == matBefore);
        EXPECT_EQ(bTurned, g.m_bRotates) << g.m_szName;
        EXPECT_EQ(bPivotMoved, g.m_bPans) << g.m_szName;
        EXPECT_EQ(bDistanceChanged, g.m_bZooms) << g.m_szName;
    }
    // The wheel zooms under every scheme: one notch of 120 moves 12 % away by default.
    TestSysApp::Get().m_nControlScheme = 0;
    TestSysApp::Get().m_bAltDown = false;
    const float fDistance = Distance();
    QWheelEvent cWheel(QPointF(100, 100), m_cWidget.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&m_cWidget, &cWheel);
    EXPECT_NEAR(Distance(), fDistance * 1.12f, 1e-3f * fDistance);
}

namespace
{

// Reads the view-setup section of a saved model file with Python's standard library: the
// projection types, the current viewport, each projection's camera translation, the perspective
// view's pivot and its saved camera matrix decoded from Base64 bytes.
const char* const c_szReadViewSetup = R"(
import base64, gzip, struct, sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
if data[:2] == b'\x1f\x8b':
    data = gzip.decompress(data)
root = ET.fromstring(data)
extra = root.find('Window/Extra')
types = extra.find('Projection_Types')
print(' '.join(types.find(n).text for n in ('PT_UPPER_LEFT', 'PT_LOWER_LEFT', 'PT_UPPER_RIGHT', 'PT_LOWER_RIGHT')))
print(extra.find('Current_Projection').text)
camera = extra.find('Projection_Upper_Right/Camera')
print(' '.join('%.4f' % float(camera.find('m_vecPivot_%d' % i).text) for i in range(3)))
special = camera.find('Special_Camera_Attributes')
print(' '.join('%.4f' % float(special.find('transform_3_%d' % j).text) for j in range(3)))
saved = extra.find('Projection_Upper_Right/SavedCamera/m_matSavedCamera').text
matrix = struct.unpack('<16f', base64.b64decode(saved))
print(' '.join('%.4f' % v for v in matrix[12:15]))
)";

std::string Triple(const ZizVec3& v)
{
    char szText[96];
    std::snprintf(szText, sizeof(szText), "%.4f %.4f %.4f", v.x, v.y, v.z);
    return szText;
}

} // namespace

TEST_F(SShownWindow, ViewSetupIsSavedInTheModelFileAndLoadsBack)
{
    ASSERT_TRUE(m_bShown);
    C3dDisplaySystem& d = m_cWindow.GetDisplaySystem();
    d.ChangeProjection(C3dDisplaySystem::PT_LOWER_RIGHT, CProjection::XZ_PLANE);
    d.m_nCurrentViewport = 3;
    d.GetGrid(1)->SetSpacing(7);
    C3dCamera* pCamera = View()->GetMainCamera();
    pCamera->GetNavigation()->SetPivot(ZizVec3(0.5f, -0.25f, 1.0f));
    pCamera->GetNavigation()->ReOrient();
    View()->SaveCamera();
    ZizMatrix4 matPose;
    pCamera->GetTransform(matPose);
    QTemporaryDir cFolder;
    const std::string strPath = cFolder.filePath("setup.vlm").toStdString();
    ASSERT_TRUE(m_cWindow.SaveFile(strPath, nullptr));

    std::istringstream cLines(PythonOutput(c_szReadViewSetup, {QString::fromStdString(strPath)}));
    std::string strTypes, strCurrent, strPivot, strPosition, strSaved;
    std::getline(cLines, strTypes);
    std::getline(cLines, strCurrent);
    std::getline(cLines, strPivot);
    std::getline(cLines, strPosition);
    std::getline(cLines, strSaved);
    EXPECT_EQ(strTypes, "1 2 0 2");
    EXPECT_EQ(strCurrent, "3");
    EXPECT_EQ(strPivot, Triple(ZizVec3(0.5f, -0.25f, 1.0f)));
    EXPECT_EQ(strPosition, Triple(matPose.GetTranslation()));
    EXPECT_EQ(strSaved, Triple(matPose.GetTranslation()));

    CTreeWindow cLoaded;
    ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    C3dDisplaySystem& l = cLoaded.GetDisplaySystem();
    EXPECT_EQ(l.GetProjection(3)->GetType(), CProjection::XZ_PLANE);
    EXPECT_EQ(l.GetProjection(2)->GetType(), CProjection::PERSPECTIVE);
    EXPECT_EQ(l.m_nCurrentViewport, 3);
    EXPECT_EQ(l.GetGrid(1)->GetSpacing(), 7);
    auto* pLoaded = static_cast<CPerspective*>(l.GetProjection(2));
    ZizMatrix4 matLoaded;
    pLoaded->GetMainCamera()->GetTransform(matLoaded);
    EXPECT_LT((matLoaded.GetTranslation() - matPose.GetTranslation()).Length(), 1e-3f);
    EXPECT_LT((pLoaded->GetMainCamera()->GetNavigation()->GetPivot() - ZizVec3(0.5f, -0.25f, 1.0f)).Length(), 1e-5f);
    EXPECT_TRUE(pLoaded->HasSavedCamera());
    EXPECT_TRUE(pLoaded->CanResetCamera());
}

TEST(CTreeWindowViewSetupTest, DamagedSectionsLoadWithDefaults)
{
    TestSysApp::Get().Reset();
    // Unknown projection types, an impossible current viewport, elements of the wrong kind and
    // missing grids and projections.
    ZizMasterXMLInterface cXml;
    cXml.LoadDataFromString(std::string(R"(<?xml version="1.0"?>
<Extra><Near_Clip>abc</Near_Clip><Projection_Types><PT_UPPER_LEFT>42</PT_UPPER_LEFT><PT_LOWER_LEFT>-7</PT_LOWER_LEFT>
<PT_UPPER_RIGHT>6</PT_UPPER_RIGHT></Projection_Types>
<Projection_Upper_Right><Camera><Special_Camera_Attributes><Navigation_type>9</Navigation_type>
<transform_0_0>nan</transform_0_0></Special_Camera_Attributes></Camera></Projection_Upper_Right>
<Projection_Lower_Right>garbage</Projection_Lower_Right>
<Current_Projection>99</Current_Projection></Extra>)"));
    ASSERT_TRUE(cXml.MoveToRootNode());
    C3dDisplaySystem cSystem;
    EXPECT_TRUE(cSystem.Load(&cXml));
    EXPECT_EQ(cSystem.m_nCurrentViewport, 2);
    EXPECT_EQ(cSystem.GetProjection(0)->GetType(), CProjection::XY_PLANE);
    EXPECT_EQ(cSystem.GetProjection(2)->GetType(), CProjection::PERSPECTIVE);
    const std::string strConsole = TestSysApp::Get().TakeConsole();
    EXPECT_NE(strConsole.find("Failed to locate node 'Grid_Upper_Left'"), std::string::npos);
    EXPECT_NE(strConsole.find("Invalid projection type"), std::string::npos);
    // The loaded view still draws its matrices from a usable camera.
    cSystem.ZoomAll(true);
    TestSysApp::Get().Reset();
}
