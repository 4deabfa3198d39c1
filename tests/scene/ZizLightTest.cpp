#include "scene/ZizLight.h"

#include "model/tree/CTreeModel.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>

namespace
{

class ZizLightTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().m_strExePath.clear(); }

    // A presets file beside a temporary executable folder, which the host then reports.
    void UsePresets(const std::string& strXml)
    {
        QDir(m_cDir.path()).mkpath("bin");
        QDir(m_cDir.path()).mkpath("app_data/light_presets");
        QFile cFile(m_cDir.path() + "/app_data/light_presets/light_presets.xml");
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(strXml.data(), qint64(strXml.size()));
        TestSysApp::Get().m_strExePath = m_cDir.path().toStdString() + "/bin";
    }
    ZizProperty* P(ZizLight& cLight, const char* pszName) { return cLight.GetProperty(pszName); }
    float F(ZizLight& cLight, const char* pszName) { return float(P(cLight, pszName)->GetAsDouble()); }

    QTemporaryDir m_cDir;
};

const std::string c_strPresets = R"(<Presets>
  <Preset Name="Sky" DirectionalColor="#ff8000" DirectionalIntensity="3" AmbientSky="#0000ff" AmbientIntensity="0.7"
          AmbientHDRI="sky.hdr" AmbientDirectionalTint="0.5" AmbientSpecularScale="0.6" AmbientSubsurfaceScale="0.4"/>
  <preset/>
  <Other Name="not a preset"/>
</Presets>)";

} // namespace

TEST_F(ZizLightTest, ANewLightHasItsDocumentedDefaults)
{
    ZizLight cLight;
    EXPECT_EQ("Light", cLight.GetName());
    EXPECT_EQ(1, P(cLight, "Light:Type")->GetAsInt());
    EXPECT_EQ(2.0f, cLight.GetLightScale());
    EXPECT_EQ(0, P(cLight, "Environment:Ambient:Type")->GetAsInt());
    EXPECT_EQ(1, cLight.GetTonemap());
    EXPECT_EQ("TONEMAP_ACES_LUMINANCE", cLight.GetTonemapDefine());
    EXPECT_EQ(2048, cLight.GetShadowResolution());
    EXPECT_EQ(2, cLight.GetAoQuality());
    EXPECT_EQ(0xFF5391D3u, P(cLight, "Environment:Ambient:Sky")->GetAsColor());
    EXPECT_FLOAT_EQ(0.4f, F(cLight, "Environment:Ambient:Intensity"));
    EXPECT_TRUE(cLight.GetFlipBacksideNormals());
    EXPECT_FALSE(cLight.GetExtents().IsValid());
    const ZizVec4 vecRotation = cLight.GetRotation();
    EXPECT_NEAR(45.0f, vecRotation.w, 1e-3f);
    EXPECT_NEAR(1.0f, vecRotation.x, 1e-5f);
    EXPECT_EQ("Very high quality", ZizLight::ShadowQualityName(4));
    cLight.SetShadowQuality(9);
    EXPECT_EQ(16384, cLight.GetShadowResolution()) << "clamped into the enumeration";
}

TEST_F(ZizLightTest, AmbientOcclusionAndGroundEffectValues)
{
    ZizLight cLight;
    P(cLight, "Ambient Occlusion:Brightness")->SetAsDouble(0.5);
    P(cLight, "Ambient Occlusion:Contrast")->SetAsDouble(-0.5);
    const ZizVec4 v = cLight.GetAoValues();
    EXPECT_EQ(ZizVec4(0.5f, 0.5f, 0.25f, 1.0f), v);
    P(cLight, "Ambient Occlusion:Contrast")->SetAsDouble(0.5);
    EXPECT_EQ(3.0f, cLight.GetAoValues().y);

    const ZizVec4 vecNoModel = cLight.GetGroundEffectValues();
    EXPECT_FLOAT_EQ(0.85f, vecNoModel.x);
    EXPECT_EQ(FLT_MAX, vecNoModel.y);
    CTreeModel cModel;
    cModel.m_cExtents = ZizBox3(ZizVec3(-1, -1, 0), ZizVec3(1, 1, 10));
    TestSysApp::Get().m_pActiveTreeModel = &cModel;
    const ZizVec4 vecGround = cLight.GetGroundEffectValues();
    EXPECT_FLOAT_EQ(0.85f, vecGround.x);
    EXPECT_FLOAT_EQ(0.0f, vecGround.y);
    EXPECT_FLOAT_EQ(0.25f, vecGround.z);
    EXPECT_FLOAT_EQ(1.0f, vecGround.w);
}

TEST_F(ZizLightTest, TheOcclusionRangeStaysOrderedByMovingTheOtherEnd)
{
    ZizLight cLight;
    P(cLight, "Ambient Occlusion:Max")->SetAsDouble(0.5);
    F(cLight, "Ambient Occlusion:Max");
    P(cLight, "Ambient Occlusion:Min")->SetAsDouble(0.9);
    EXPECT_FLOAT_EQ(0.9f, F(cLight, "Ambient Occlusion:Max"));
    P(cLight, "Ambient Occlusion:Min")->SetAsDouble(0.25);
    F(cLight, "Ambient Occlusion:Min");
    P(cLight, "Ambient Occlusion:Max")->SetAsDouble(0.1);
    EXPECT_FLOAT_EQ(0.1f, F(cLight, "Ambient Occlusion:Min"));
}

TEST_F(ZizLightTest, ThePaneShowsOnlyTheEnvironmentalSettings)
{
    ZizLight cLight;
    for (const char* pszHidden : {"Light:Type", "Icon:Scale", "Icon:Attenuation segments", "Attenuation:Linear",
                                  "Spotlight:Angle", "Color:Ambient", "Color:Specular", "Shadows:Bias", "Commands:Copy",
                                  "Commands:Paste", "Transform:Rotation:Angle"})
        EXPECT_FALSE(cLight.IsPropertyVisible(P(cLight, pszHidden))) << pszHidden;
    for (const char* pszShown : {"Environment:Directional:Color", "Rendering:Tonemapper", "Shadows:Quality",
                                 "Global:Puffs:Huge", "Ambient Occlusion:Quality"})
        EXPECT_TRUE(cLight.IsPropertyVisible(P(cLight, pszShown))) << pszShown;
    std::vector<CVerdeluneBaseObject::SFilterGroup> vGroups(3);
    cLight.GetFilterGroups(vGroups, nullptr);
    ASSERT_EQ(4u, vGroups.size());
    EXPECT_EQ("Environment:|Rendering:", vGroups[0].m_strPropertyFilter);
    EXPECT_EQ("Shadows", vGroups[3].m_strLabel);
}

TEST_F(ZizLightTest, AChosenImageSwitchesAThreeColourAmbientToTheImageOnce)
{
    ZizLight cLight;
    P(cLight, "Environment:Ambient:HDRI")->SetAsString("/nonexistent/studio.hdr");
    EXPECT_EQ(1, P(cLight, "Environment:Ambient:Type")->GetAsInt());
    EXPECT_EQ(0.0f, F(cLight, "Environment:Ambient:Directional tint"));
    EXPECT_EQ(1.0f, F(cLight, "Environment:Ambient:Intensity"));
    EXPECT_EQ(0u, cLight.m_uiHdriTexture) << "an unreadable image gives no environment";

    P(cLight, "Environment:Ambient:Intensity")->SetAsDouble(0.3);
    P(cLight, "Environment:Ambient:HDRI")->SetAsString("/nonexistent/other.hdr");
    EXPECT_FLOAT_EQ(0.3f, F(cLight, "Environment:Ambient:Intensity")) << "already an image: nothing switches";
    P(cLight, "Environment:Ambient:HDRI")->SetAsString("");
    EXPECT_EQ(1, P(cLight, "Environment:Ambient:Type")->GetAsInt()) << "clearing does not switch back";
}

TEST_F(ZizLightTest, ChangingTheToneMapperAsksTheActiveModelForNewShaders)
{
    CTreeModel cModel;
    TestSysApp::Get().m_pActiveTreeModel = &cModel;
    cModel.m_bReloadShaders = false;
    cModel.m_pLight->GetProperty("Rendering:Tonemapper")->SetAsInt(6);
    EXPECT_EQ("TONEMAP_NONE", cModel.m_pLight->GetTonemapDefine());
    EXPECT_TRUE(cModel.m_bReloadShaders);
}

TEST_F(ZizLightTest, PresetsAreReadFromTheFileAndApplied)
{
    UsePresets(c_strPresets);
    ZizLight cLight;
    ASSERT_EQ(2u, cLight.m_vPresets.size());
    EXPECT_EQ("Sky", cLight.m_vPresets[0].m_strName);
    EXPECT_EQ(ZizVec3(1.0f, 128.0f / 255.0f, 0.0f), cLight.m_vPresets[0].m_vecDirectionalColor);
    const ZizLight::SPreset& sDefault = cLight.m_vPresets[1];
    EXPECT_EQ("Unknown", sDefault.m_strName);
    EXPECT_EQ(1.0f, sDefault.m_fDirectionalIntensity);
    EXPECT_EQ(0.25f, sDefault.m_fAmbient);
    EXPECT_EQ(ZizVec3(1, 1, 1), sDefault.m_vecGroundColor);

    cLight.SetPreset(0);
    EXPECT_EQ(1, P(cLight, "Environment:Ambient:Type")->GetAsInt());
    EXPECT_EQ("", P(cLight, "Environment:Ambient:HDRI")->GetAsString());
    EXPECT_EQ("sky.hdr", cLight.m_strPresetHDRI);
    EXPECT_FLOAT_EQ(0.5f, F(cLight, "Environment:Ambient:Directional tint")) << "no automatic switch to 0";
    EXPECT_FLOAT_EQ(0.7f, F(cLight, "Environment:Ambient:Intensity"));
    EXPECT_EQ(3.0f, cLight.GetLightScale());
    EXPECT_EQ(0xFF0080FFu, P(cLight, "Environment:Directional:Color")->GetAsColor());
    EXPECT_EQ(0xFFFF0000u, P(cLight, "Environment:Ambient:Sky")->GetAsColor());

    cLight.SetPreset(1);
    EXPECT_EQ(0, P(cLight, "Environment:Ambient:Type")->GetAsInt());
    EXPECT_EQ("", cLight.m_strPresetHDRI);
    P(cLight, "Environment:Ambient:Intensity")->SetAsDouble(0.9);
    cLight.SetPreset(-1);
    cLight.SetPreset(2);
    EXPECT_FLOAT_EQ(0.9f, F(cLight, "Environment:Ambient:Intensity"));
}

TEST_F(ZizLightTest, TheLightKeepsItsPresetImageInTheModelFileAndOldFilesGetTheFirstPreset)
{
    UsePresets(c_strPresets);
    QTemporaryDir cFiles;
    const std::string strPath = cFiles.filePath("light.vlm").toStdString();
    {
        TestTreeDocument cDocument;
        ZizLight& cLight = *cDocument.m_cModel.m_pLight;
        cLight.SetPreset(0);
        P(cLight, "Environment:Ambient:Intensity")->SetAsDouble(0.55);
        ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    }
    {
        TestTreeDocument cDocument;
        ASSERT_TRUE(cDocument.LoadFile(strPath, false));
        ZizLight& cLight = *cDocument.m_cModel.m_pLight;
        EXPECT_EQ("sky.hdr", cLight.m_strPresetHDRI);
        EXPECT_FLOAT_EQ(0.55f, F(cLight, "Environment:Ambient:Intensity")) << "an updated file keeps its values";
    }
    // The same file without the marker is an old one: the first preset replaces its values.
    const std::string strOld = cFiles.filePath("old.xml").toStdString();
    QProcess cPython;
    cPython.start("python3", {"-c",
                              "import sys, gzip\n"
                              "t = gzip.open(sys.argv[1]).read().decode()\n"
                              "import re\n"
                              "t = re.sub(r'<UpdatedTo9>[^<]*</UpdatedTo9>', '', t)\n"
                              "open(sys.argv[2], 'w').write(t)\n",
                              QString::fromStdString(strPath), QString::fromStdString(strOld)});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    ASSERT_EQ(0, cPython.exitCode()) << cPython.readAllStandardError().toStdString();
    TestTreeDocument cOld;
    ASSERT_TRUE(cOld.LoadFile(strOld, false));
    ZizLight& cLight = *cOld.m_cModel.m_pLight;
    EXPECT_FLOAT_EQ(0.7f, F(cLight, "Environment:Ambient:Intensity"));
    EXPECT_EQ(0, cLight.m_nPresetUpgradeSteps);
}

TEST_F(ZizLightTest, CopyAndPasteCarryEverySettingIncludingHiddenOnes)
{
    ZizLight cSource;
    P(cSource, "Shadows:Bias")->SetAsDouble(0.125);
    P(cSource, "Spotlight:Angle")->SetAsDouble(30.0);
    P(cSource, "Rendering:Tonemapper")->SetAsInt(4);
    P(cSource, "Environment:Directional:Color")->SetAsColor(0xFF102030u);
    cSource.ButtonPressed(P(cSource, "Commands:Copy"));
    ZizLight cTarget;
    EXPECT_TRUE(cTarget.IsPropertyVisible(P(cTarget, "Global:Puffs:Tiny")));
    cTarget.IsPropertyVisible(P(cTarget, "Commands:Paste"));
    EXPECT_TRUE(P(cTarget, "Commands:Paste")->IsGuiEditable());
    cTarget.ButtonPressed(P(cTarget, "Commands:Paste"));
    EXPECT_FLOAT_EQ(0.125f, F(cTarget, "Shadows:Bias"));
    EXPECT_FLOAT_EQ(30.0f, F(cTarget, "Spotlight:Angle"));
    EXPECT_EQ(4, cTarget.GetTonemap());
    EXPECT_EQ(0xFF102030u, P(cTarget, "Environment:Directional:Color")->GetAsColor());
    ASSERT_FALSE(TestSysApp::Get().m_vUndoCalls.empty());
    EXPECT_EQ("light object paste", TestSysApp::Get().m_vUndoCalls.back().m_strDescription);
}

TEST_F(ZizLightTest, SelectingTheLightAsksForGeneratorEditing)
{
    ZizLight cLight;
    TestSysApp::Get().m_vForcedEditModes.clear();
    cLight.Select(false);
    EXPECT_TRUE(TestSysApp::Get().m_vForcedEditModes.empty());
    cLight.Select(true);
    EXPECT_EQ(1u, TestSysApp::Get().m_vForcedEditModes.size());
    EXPECT_TRUE(cLight.IsSelected());
}
