#include "scene/CSceneCamera.h"

#include "model/tree/CTreeModel.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class CSceneCameraTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    static void Set(CSceneCamera& c, const char* szName, double dValue)
    {
        ZizProperty* p = c.GetProperty(szName);
        if (p->GetType() == ZIZ_INT)
            p->SetAsInt(static_cast<int>(dValue));
        else
            p->SetAsDouble(dValue);
    }
    static std::pair<int, int> Dimensions(CSceneCamera& c)
    {
        c.InvokeCalculate();
        std::pair<int, int> s;
        c.GetExportDimensions(s.first, s.second);
        return s;
    }

    CTreeModel m_cModel;
};

// Records how an action used the view.
class CRecordingView : public TestDisplaySystem
{
public:
    void SetSceneCameraForExporting(CSceneCamera* pCamera) override { m_vCalls.push_back(pCamera ? "look" : "none"); }
    void RestoreViewAfterExporting() override { m_vCalls.push_back("restore"); }
    std::vector<std::string> m_vCalls;
};

} // namespace

TEST_F(CSceneCameraTest, OrthographicExportsKeepTheLongerSideAtTheChosenSize)
{
    struct SCase
    {
        double dWidth, dHeight;
        int nResolution;
        int nCustom;
        int nExpectedWidth, nExpectedHeight;
    };
    const SCase aCases[] = {{5, 5, 1, 0, 2048, 2048}, {10, 5, 1, 0, 2048, 1024}, {5, 10, 1, 0, 1024, 2048},
                            {3, 2, 0, 0, 1024, 682},  {2, 3, 3, 0, 5461, 8192},  {4, 1, 4, 300, 300, 75},
                            {1, 2, 4, 300, 150, 300}, {5, 0, 2, 0, 4096, 4096}};
    for (const SCase& c : aCases)
    {
        CSceneCamera cCamera(&m_cModel);
        Set(cCamera, "Settings:Type", 1);
        Set(cCamera, "Settings:Width", c.dWidth);
        Set(cCamera, "Settings:Height", c.dHeight);
        Set(cCamera, "Export:Resolution", c.nResolution);
        if (c.nCustom)
            Set(cCamera, "Export:Custom resolution", c.nCustom);
        EXPECT_EQ(std::make_pair(c.nExpectedWidth, c.nExpectedHeight), Dimensions(cCamera))
            << c.dWidth << "x" << c.dHeight << " item " << c.nResolution;
    }
}

TEST_F(CSceneCameraTest, PerspectiveCamerasUseTheRenderResolution)
{
    CSceneCamera cCamera(&m_cModel);
    Set(cCamera, "Export:Resolution", 3);
    EXPECT_EQ(std::make_pair(1920, 1080), Dimensions(cCamera)) << "1080p by default";
    EXPECT_FLOAT_EQ(16.0f / 9.0f, cCamera.GetAspectRatio());
    const std::pair<int, int> aSizes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}, {7680, 4320}};
    for (int i = 0; i < 5; ++i)
    {
        Set(cCamera, "Render:Resolution", i);
        EXPECT_EQ(aSizes[i], Dimensions(cCamera)) << i;
    }
    Set(cCamera, "Render:Resolution", 5);
    EXPECT_EQ(std::make_pair(1, 1), Dimensions(cCamera)) << "an unset custom size reads as 1 x 1";
    Set(cCamera, "Render:Width", 300);
    Set(cCamera, "Render:Height", 200);
    EXPECT_EQ(std::make_pair(300, 200), Dimensions(cCamera));
    EXPECT_FLOAT_EQ(1.5f, cCamera.GetAspectRatio());
}

TEST_F(CSceneCameraTest, ThePerspectiveFrustumSpansTheFieldOfViewAtNearAndFar)
{
    CSceneCamera cCamera(&m_cModel);
    Set(cCamera, "Settings:FOV", 90);
    Set(cCamera, "Settings:Near", 1);
    Set(cCamera, "Settings:Far", 10);
    Set(cCamera, "Render:Resolution", 5);
    Set(cCamera, "Render:Width", 2000);
    Set(cCamera, "Render:Height", 1000);
    cCamera.InvokeCalculate();
    const auto fnExpect = [](const ZizBox3& b, float x, float y, float z)
    {
        EXPECT_NEAR(-x, b.m_vecMin.x, 1e-4f);
        EXPECT_NEAR(x, b.m_vecMax.x, 1e-4f);
        EXPECT_NEAR(y, b.m_vecMin.y, 1e-4f);
        EXPECT_NEAR(y, b.m_vecMax.y, 1e-4f);
        EXPECT_NEAR(-z, b.m_vecMin.z, 1e-4f);
        EXPECT_NEAR(z, b.m_vecMax.z, 1e-4f);
    };
    fnExpect(cCamera.m_boxNearRect, 2, 1, 1);
    fnExpect(cCamera.m_boxFarRect, 20, 10, 10);
}

TEST_F(CSceneCameraTest, TheTypeDecidesWhichPropertiesShowAndRedrawsThePane)
{
    CSceneCamera cCamera(&m_cModel);
    cCamera.InvokeCalculate();
    const auto fnVisible = [&](const char* szName) { return cCamera.IsPropertyVisible(cCamera.GetProperty(szName)); };
    EXPECT_TRUE(fnVisible("Settings:FOV"));
    EXPECT_TRUE(fnVisible("Render:Render photo..."));
    EXPECT_FALSE(fnVisible("Settings:Width"));
    EXPECT_FALSE(fnVisible("Export:Resolution"));
    EXPECT_FALSE(fnVisible("Render:Width"));
    EXPECT_FALSE(fnVisible("Settings:FBX filename"));
    EXPECT_TRUE(fnVisible("Visualization:Overlay:Style") || fnVisible("Overlay:Show"));

    TestSysApp::Get().m_vRedrawPropertyBars.clear();
    Set(cCamera, "Settings:Type", 1);
    cCamera.InvokeCalculate();
    EXPECT_FALSE(TestSysApp::Get().m_vRedrawPropertyBars.empty()) << "the pane shows the other set at once";
    EXPECT_EQ(CSceneCamera::TYPE_ORTHOGRAPHIC, cCamera.m_eCameraType);
    EXPECT_TRUE(fnVisible("Settings:Width"));
    EXPECT_TRUE(fnVisible("Export:Export material..."));
    EXPECT_FALSE(fnVisible("Export:Custom resolution"));
    EXPECT_FALSE(fnVisible("Settings:FOV"));
    EXPECT_FALSE(fnVisible("Render:Resolution"));
    Set(cCamera, "Export:Resolution", 4);
    EXPECT_TRUE(fnVisible("Export:Custom resolution"));

    Set(cCamera, "Settings:Type", 2);
    cCamera.InvokeCalculate();
    EXPECT_TRUE(fnVisible("Settings:FBX filename"));
    EXPECT_TRUE(fnVisible("Render:Resolution")) << "a perspective FBX camera shows the render set";
    cCamera.m_bFbxOrthographic = true;
    EXPECT_TRUE(fnVisible("Export:Resolution"));
    EXPECT_FALSE(fnVisible("Render:Resolution"));
    EXPECT_FALSE(fnVisible("Export:Custom resolution")) << "the custom size belongs to orthographic cameras";
}

TEST_F(CSceneCameraTest, ActionsLookThroughTheCameraAndGiveTheViewBack)
{
    CSceneCamera cCamera(&m_cModel);
    EXPECT_TRUE(cCamera.IsPropertyButton(cCamera.GetProperty("Render:Export image...")));
    EXPECT_FALSE(cCamera.IsPropertyButton(cCamera.GetProperty("Settings:FOV")));
    cCamera.ButtonPressed(cCamera.GetProperty("Render:Render photo..."));
    EXPECT_EQ(0, TestSysApp::Get().m_nSelectionChangedCalls) << "no view, no action";

    CRecordingView cView;
    TestSysApp::Get().m_pActiveDisplaySystem = &cView;
    for (const char* szButton : {"Render:Render photo...", "Render:Export image...", "Export:Export material..."})
        cCamera.ButtonPressed(cCamera.GetProperty(szButton));
    EXPECT_EQ((std::vector<std::string>{"look", "restore", "look", "restore", "look", "restore"}), cView.m_vCalls);
    EXPECT_TRUE(cCamera.IsSelected());
    EXPECT_EQ(3, TestSysApp::Get().m_nSelectionChangedCalls);
}

TEST_F(CSceneCameraTest, CamerasComeBackFromTheModelFile)
{
    QTemporaryDir cFiles;
    const std::string strPath = cFiles.filePath("cameras.vlm").toStdString();
    {
        TestTreeDocument cDocument;
        CSceneCamera* pCamera = CObjectManager::NewCamera(&cDocument.m_cModel);
        pCamera->SetName("Front");
        Set(*pCamera, "Settings:Type", 1);
        Set(*pCamera, "Settings:Width", 8);
        Set(*pCamera, "Settings:Height", 4);
        Set(*pCamera, "Export:Resolution", 2);
        pCamera->SetTranslation(ZizVec3(1, -20, 3));
        CSceneCamera* pWide = CObjectManager::NewCamera(&cDocument.m_cModel);
        pWide->SetName("Wide");
        Set(*pWide, "Settings:FOV", 70);
        ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    }
    TestTreeDocument cDocument;
    ASSERT_TRUE(cDocument.LoadFile(strPath, false));
    const std::vector<CSceneCamera*>& v = cDocument.m_cModel.m_vSceneCameras;
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("Front", v[0]->GetName());
    EXPECT_EQ(CSceneCamera::TYPE_ORTHOGRAPHIC, v[0]->m_eCameraType);
    EXPECT_EQ(8.0f, v[0]->m_fOrthoWidth);
    EXPECT_EQ(std::make_pair(4096, 2048), Dimensions(*v[0]));
    EXPECT_LT((v[0]->GetTranslation() - ZizVec3(1, -20, 3)).Length(), 1e-5f);
    EXPECT_EQ("Wide", v[1]->GetName());
    EXPECT_EQ(70.0, v[1]->GetProperty("Settings:FOV")->GetAsDouble());
    EXPECT_NEAR(0.01f * std::tan(35.0f * float(M_PI) / 180.0f), v[1]->m_boxNearRect.m_vecMax.z, 1e-6f);

    QProcess cPython;
    cPython.start("python3", {"-c",
                              "import sys, gzip, xml.etree.ElementTree as E\n"
                              "root = E.fromstring(gzip.open(sys.argv[1]).read())\n"
                              "for c in root.iter('SceneCamera'):\n"
                              "    print(c.find('Name').text)\n",
                              QString::fromStdString(strPath)});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    ASSERT_EQ(0, cPython.exitCode()) << cPython.readAllStandardError().toStdString();
    EXPECT_EQ("Front\nWide\n", cPython.readAllStandardOutput().toStdString());
}

TEST(CSceneCameraInsetTest, InsetWidthGrowsFromFiftyPixelsAndNeverWraps)
{
    struct SCase
    {
        unsigned uiWindow;
        float fSize;
        unsigned uiWidth;
    };
    // Windows narrower than 150 pixels keep the smallest inset instead of wrapping around.
    for (const SCase& c : {SCase{1150, 0.0f, 50}, SCase{1150, 1.0f, 1050}, SCase{1150, 0.2f, 250}, SCase{150, 1.0f, 50},
                           SCase{100, 0.5f, 50}, SCase{0, 1.0f, 50}})
        EXPECT_EQ(CSceneCamera::InsetWidth(c.uiWindow, c.fSize), c.uiWidth) << c.uiWindow << " " << c.fSize;
}
