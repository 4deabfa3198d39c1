#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ui/dialogs/CUnwrappedMeshDialog.h"
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ui/widgets/CDoubleSpinBox.h"
#include "ui/widgets/CNoWheelComboBox.h"
#include "ziz/properties/ZizProperty.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using E = SExportOptions;

class ExportDialog : public ::testing::Test
{
protected:
    ExportDialog()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
    }
    ~ExportDialog() override { TestSysApp::Get().Reset(); }

    std::unique_ptr<CCombinedExportDialog> MakeDialog(int nTrees = 1)
    {
        std::vector<CTreeModel*> vTrees = {&m_cFirst.m_cModel, &m_cSecond.m_cModel};
        vTrees.resize(static_cast<size_t>(nTrees));
        return std::make_unique<CCombinedExportDialog>(nullptr, vTrees);
    }

    // Selects the file type of the extension in the given set, as the command line does.
    void Choose(CCombinedExportDialog& cDialog, bool bGames, const char* szExtension)
    {
        cDialog.PrepareForCommandLine(bGames, m_cDir.filePath(QString("t.") + szExtension), QString());
    }

    QByteArray ReadFile(const QString& strPath)
    {
        QFile cFile(strPath);
        EXPECT_TRUE(cFile.open(QIODevice::ReadOnly));
        return cFile.readAll();
    }

    TestTreeDocument m_cFirst;
    TestTreeDocument m_cSecond;
    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(ExportDialog, HoldsTheSixtyTwoOptionsInOrder)
{
    const char* const aszNames[] = {"Combine:Combine all open trees", "Combine:Atlas filename",
        "Combine:Tree filenames", "Grouping:Only selected", "Grouping:By", "Grouping:LOD",
        "Grouping:Hierarchy level", "Include:Geometry", "Include:Bones/Skeleton", "Include:Leaf references",
        "Include:Branch spines", "Include:Lightmap UVs", "Include:Vertex blends", "Include:Vertex color",
        "Transform:Scene unit", "Transform:Convert to unit", "Transform:+Scale", "Transform:Swap YZ",
        "Transform:Flip X", "Transform:Flip Y", "Transform:Flip Z", "Transform:Flip V texcoord", "Textures:Packing",
        "Textures:Format", "Textures:Max resolution", "Textures:Atlas resolution",
        "Textures:Billboard atlas resolution", "Textures:Unwrap UVs", "Textures:Include variations",
        "Textures:Flip opacity", "Textures:Flip normal G", "Atlas:Include", "Textures:Allow separate atlases",
        "Atlas:Allow V wrapping", "Atlas:Separate materials", "Atlas:Ignore smooth LOD", "Billboard:Faces",
        "Billboard:Top down", "Billboard:Top down height %", "Animation:Growth", "Animation:Wind",
        "Animation:Wind looping", "Animation:Wind gusting", "Animation:Wind strength from",
        "Animation:Wind strength", "Animation:Frame rate (fps)", "Animation:Length (sec)", "Animation:Total frames",
        "Format-specific:Extra attributes", "Format-specific:Compute velocity", "Format-specific:Leaf references",
        "Format-specific:Axis", "Format-specific:Cache format", "Format-specific:Compatible",
        "Format-specific:File per frame", "Format-specific:Smooth bones", "Format-specific:Root object",
        "Format-specific:Vertex packing", "Format-specific:Billboard vertex packing", "Format-specific:Mesh packing",
        "Extra:Show summary", "Extra:Skip texture save"};
    auto pDialog = MakeDialog();
    Choose(*pDialog, false, "obj");
    ASSERT_EQ(pDialog->GetNumProperties(), 62u);
    for (unsigned i = 0; i < 62; ++i)
        EXPECT_EQ(pDialog->GetProperty(i)->GetName(), aszNames[i]) << i;
    Choose(*pDialog, true, "obj");
    EXPECT_EQ(pDialog->Option(E::ATLAS_ALLOW_SEPARATE)->GetName(), "Atlas:Allow separate atlases");
    EXPECT_EQ(pDialog->GetType(), "ExportContainer");
    EXPECT_TRUE(pDialog->IsPropertyButton(pDialog->Option(E::INCLUDE_VERTEX_COLOR)));
    EXPECT_EQ(pDialog->Option(E::INCLUDE_VERTEX_COLOR)->GetAsString(), "RGB,1");
}

TEST_F(ExportDialog, PausedSignalsStayCutUntilEveryPauseIsResumed)
{
    auto pDialog = MakeDialog();
    Choose(*pDialog, false, "obj");
    CNoWheelComboBox* pTypes = pDialog->m_pUi->m_pFileType;
    const int nObj = pTypes->currentIndex();
    const int nXml = pTypes->findText("Verdelune Raw XML (*.xml)");
    ASSERT_GE(nXml, 0);
    pDialog->PauseGUI();
    pDialog->PauseGUI();
    pDialog->ResumeGUI();
    pTypes->setCurrentIndex(nXml);
    EXPECT_EQ(pDialog->GetPropertySet().count(E::INCLUDE_BONES), 0u) << "the change did not reach the dialog";
    pDialog->ResumeGUI();
    pTypes->setCurrentIndex(nObj);
    pTypes->setCurrentIndex(nXml);
    EXPECT_EQ(pDialog->GetPropertySet().count(E::INCLUDE_BONES), 1u);
    pDialog->ResumeGUI();
    EXPECT_EQ(pDialog->GetPauseCount(), 0);
}

TEST_F(ExportDialog, WrittenOptionsFileReadsInPythonAndRewritesTheSame)
{
    auto pDialog = MakeDialog(2);
    Choose(*pDialog, true, "usd");
    pDialog->Option(E::COMBINED_ATLAS_FILENAME)->SetAsString("  Leading blanks");
    pDialog->Option(E::TRANSFORM_SCALE)->SetAsDouble(2.5);
    pDialog->Option(E::BILLBOARD_TOP_DOWN_HEIGHT)->SetAsDouble(1.0 / 3.0);
    pDialog->Option(E::TRANSFORM_FLIP_X)->SetAsBool(true);
    const QString strFirst = m_cDir.filePath("first.ini");
    pDialog->SaveTo(strFirst);

    QProcess cPython;
    cPython.start("python3", {"-c", "import configparser, json, sys\n"
                                    "c = configparser.ConfigParser(interpolation=None)\n"
                                    "c.optionxform = str\n"
                                    "c.read(sys.argv[1])\n"
                                    "print(json.dumps(dict(c['Options'])))\n",
                              strFirst});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    const QJsonObject cKeys = QJsonDocument::fromJson(cPython.readAllStandardOutput()).object();
    std::set<std::string> setKeys;
    for (const QString& strKey : cKeys.keys())
        setKeys.insert(strKey.toStdString());
    const std::set<std::string> setExpected = {"Type", "Filetype", "CombinedExport", "CombinedAtlasFilename",
        "CombinedTreeFilenames", "GroupingLod", "GroupingHierarchyLevel", "IncludeLightmapUVs", "IncludeVertexBlends",
        "TransformConvertUnit", "TransformScale", "TransformSwapYZ", "TransformFlipX", "TransformFlipY",
        "TransformFlipZ", "TransformFlipV", "TexturePacking", "TextureSaveFormat", "TextureMaxResolution",
        "TextureAtlasResolution", "TextureBillboardResolution", "TextureVariations", "AtlasInclude",
        "AtlasAllowSeparate", "AtlasAllowVWrapping", "AtlasMaterialSeparate", "AtlasMaterialIgnoreSmoothLOD",
        "BillboardCount", "BillboardTopDown", "BillboardTopDownHeight", "CacheExtraAttributes", "MeshPacking",
        "ShowSummary", "TextureSkipWriting", "VertexColorRed", "VertexColorGreen", "VertexColorBlue",
        "VertexColorAlpha"};
    EXPECT_EQ(setKeys, setExpected);
    EXPECT_EQ(cKeys["Type"].toString(), "Game");
    EXPECT_EQ(cKeys["TransformFlipX"].toString(), "true");
    EXPECT_EQ(cKeys["TransformSwapYZ"].toString(), "false");
    EXPECT_EQ(cKeys["TransformScale"].toString(), "2.5");
    EXPECT_EQ(cKeys["BillboardTopDownHeight"].toString(), "0.3333333432674408") << "the float widened, shortest";
    EXPECT_EQ(cKeys["CombinedAtlasFilename"].toString(), "\"  Leading blanks\"") << "leading blanks are quoted";
    EXPECT_EQ(cKeys["GroupingLod"].toString(), "All LODs");

    auto pSecond = MakeDialog(2);
    pSecond->LoadFrom(strFirst, true);
    EXPECT_EQ(pSecond->Option(E::COMBINED_ATLAS_FILENAME)->GetAsString(), "  Leading blanks");
    const QString strSecond = m_cDir.filePath("second.ini");
    pSecond->SaveTo(strSecond);
    EXPECT_EQ(ReadFile(strFirst), ReadFile(strSecond));
}

TEST_F(ExportDialog, HiddenOptionsKeepTheirDefaultsInTheRecord)
{
    auto pDialog = MakeDialog();
    Choose(*pDialog, false, "xml");
    pDialog->Option(E::INCLUDE_BONES)->SetAsBool(true);
    pDialog->Option(E::FBX_AXIS)->SetAsInt(3);
    SExportOptions s;
    pDialog->SaveTo(s);
    EXPECT_TRUE(s.m_bIncludeBones);
    EXPECT_EQ(s.m_nFBXAxis, 0) << "not an option of the file type";
    Choose(*pDialog, false, "obj");
    EXPECT_FALSE(pDialog->Option(E::INCLUDE_BONES)->GetAsBool()) << "a file-type change resets hidden options";
}

TEST_F(ExportDialog, UnwrapSizeLimitStaysWithoutAContext)
{
    CUnwrappedMeshDialog* pUnwrap = CUnwrappedMeshDialog::Get(true);
    EXPECT_EQ(CUnwrappedMeshDialog::Get(false), pUnwrap);
    pUnwrap->SetTreeModel(&m_cFirst.m_cModel);
    EXPECT_EQ(pUnwrap->m_pUi->m_pSize->maximum(), 8192.0) << "no context: the limit is not 0";
    EXPECT_EQ(pUnwrap->GetSize(), 2048);
    pUnwrap->m_pUi->m_pTypeUDIM->click();
    EXPECT_EQ(pUnwrap->GetSize(), 512);
    pUnwrap->m_pUi->m_pTypeUDIM->click();
    pUnwrap->m_pUi->m_pTypeUDIM->click();
    EXPECT_EQ(pUnwrap->GetSize(), 128) << "32 is raised to the minimum";
    EXPECT_EQ(pUnwrap->GetRowCount(), 7);
    const struct
    {
        float fScale;
        float fRead;
    } aScales[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.0015f, 0.001f}};
    for (const auto& s : aScales)
    {
        pUnwrap->SetScaleByIndex(0, s.fScale);
        EXPECT_FLOAT_EQ(pUnwrap->GetScaleByIndex(0), s.fRead);
    }
    EXPECT_EQ(pUnwrap->GetScaleByIndex(-1), 1.0f);
    EXPECT_EQ(pUnwrap->GetScaleByIndex(7), 1.0f);
    EXPECT_FALSE(pUnwrap->GetUnwrapByIndex(7));
    EXPECT_LT(pUnwrap->GetGeneratorIndex(nullptr), 0) << "an unknown generator has no row";
    pUnwrap->UpdateForGameExport(4096, false);
    EXPECT_EQ(pUnwrap->GetControlBy(), 1);
    EXPECT_TRUE(pUnwrap->IsAtlas());
    EXPECT_EQ(pUnwrap->GetSize(), 4096);
    EXPECT_EQ(pUnwrap->m_pUi->m_pAtlasFavorSlider->value(), 50);
    EXPECT_NE(CUnwrappedMeshDialog::Get(true), nullptr);
}
