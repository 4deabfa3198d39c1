#include "export/geometry/CTreeGeometry.h"
#include "model/tree/CTreeModel.h"
#include "tests/export/textures/TextureTestImages.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace
{
// Lists the description with Python's own XML reader: the root's attributes, then one line per
// material and one per map with its attributes in sorted order.
const char* const c_szListMaterials = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.tag, ' '.join('%s=%s' % kv for kv in sorted(root.attrib.items())))
for m in root:
    print(m.tag, m.get('ID'), m.get('Name'), m.get('TwoSided'), m.get('VertexOpacity'))
    for e in m:
        print(' ', ' '.join('%s=%s' % kv for kv in sorted(e.attrib.items())))
)";

CAssets::SMaterial BarkMaterial(const QTemporaryDir& cSource)
{
    CAssets::SMaterial sBark;
    sBark.m_nID = 3;
    sBark.m_strName = "Bark_Mat";
    sBark.m_bNameSanitized = true;
    sBark.m_aMaps[MAP_LAYER_COLOR].m_strFilename = WriteSolidImageFile(cSource, "bark_diffuse.png", 8, 8, 120, 80, 40);
    sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = WriteSolidImageFile(cSource, "bark_n.png", 8, 8, 128, 128, 255);
    sBark.m_aMaps[MAP_LAYER_OPACITY].m_bEnabled = false;
    sBark.m_aMaps[MAP_LAYER_GLOSS].m_bEnabled = false;
    sBark.m_aMaps[MAP_LAYER_GLOSS].m_eChannel = MAP_CHANNEL_RED;
    sBark.m_aMaps[MAP_LAYER_GLOSS].m_vecColor = ZizVec3(0.25f, 0.25f, 0.25f);
    sBark.m_aMaps[MAP_LAYER_SPECULAR].m_bEnabled = false;
    sBark.m_aMaps[MAP_LAYER_SPECULAR].m_vecColor = ZizVec3(0.5f, 0.25f, 0.125f);
    sBark.m_aMaps[MAP_LAYER_AO].m_bEnabled = false;
    sBark.m_aMaps[MAP_LAYER_AO].m_eChannel = MAP_CHANNEL_RED;
    return sBark;
}

std::string ListDescription(const std::string& strFile)
{
    return PythonOutput(c_szListMaterials, {QString::fromStdString(strFile)});
}

class MaterialExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get();
        m_cGeometry.m_sOptions.m_strTextureSaveFormat = "PNG";
        ASSERT_TRUE(QDir(m_cOut.path()).mkpath("out"));
        m_strMesh = m_cOut.filePath("out/tree.fbx").toStdString();
    }
    void AddMaterial(const CAssets::SMaterial& sMaterial)
    {
        m_cGeometry.m_mapMaterials[sMaterial.m_nID] = sMaterial;
        m_cGeometry.m_mapMaterialsByName[sMaterial.m_strName] = &m_cGeometry.m_mapMaterials[sMaterial.m_nID];
        for (CAssets::SMaterial::SMap& sMap : m_cGeometry.m_mapMaterials[sMaterial.m_nID].m_aMaps)
            sMap.m_strExportFilename = sMap.m_strFilename;
    }
    QStringList Written() const { return QDir(m_cOut.filePath("out")).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir m_cSource, m_cOut;
    CTreeGeometry m_cGeometry;
    std::string m_strMesh;
};
} // namespace

TEST_F(MaterialExport, BarkWritesItsMapsAndADescriptionOthersCanRead)
{
    AddMaterial(BarkMaterial(m_cSource));
    const std::string strFile = m_cOut.filePath("out/tree.vqmat").toStdString();
    ASSERT_TRUE(m_cGeometry.ExportMaterials(strFile, m_strMesh, true, nullptr, false));
    EXPECT_EQ(Written(), (QStringList{"Bark.png", "Bark_Normal.png", "tree.vqmat"}));

    // Disabled Opacity and AO at 1, Metallic at 0 and the subsurface maps without an amount give
    // no element; a one-channel map gives its Value, a colour map its three components.
    const std::string strSource = m_cSource.path().toStdString();
    EXPECT_EQ(ListDescription(strFile), "Materials Count=1 FlipOpacity=0 Mesh=tree.fbx\n"
                                        "Material 3 Bark_Mat 0 1\n"
                                        "  File=Bark.png Name=Color Source=" +
                                            strSource +
                                            "/bark_diffuse.png\n"
                                            "  File=Bark_Normal.png Name=Normal Source=" +
                                            strSource +
                                            "/bark_n.png\n"
                                            "  Name=Gloss Value=0.25\n"
                                            "  ColorB=0.125 ColorG=0.25 ColorR=0.5 Name=Specular\n"
                                            "  Name=Height Value=0.5\n"
                                            "  ColorB=0 ColorG=0 ColorR=0 Name=Custom\n"
                                            "  ColorB=0 ColorG=0 ColorR=0 Name=Custom2");

    // The written colour map holds the source's colour; the exported material names its file.
    QImage cImage(m_cOut.filePath("out/Bark.png"));
    ASSERT_FALSE(cImage.isNull());
    EXPECT_EQ(cImage.pixel(3, 3), qRgb(120, 80, 40));
    EXPECT_EQ(m_cGeometry.m_mapMaterials[3].m_aMaps[MAP_LAYER_COLOR].m_strFilename, "Bark.png");
    EXPECT_FALSE(m_cGeometry.m_mapMaterials[3].m_aMaps[MAP_LAYER_GLOSS].m_bEnabled);
    ASSERT_EQ(m_cGeometry.m_vTextureSummaries.size(), 2u);
    EXPECT_EQ(m_cGeometry.m_vTextureSummaries[0].m_nMaterialId, 3);
}

TEST_F(MaterialExport, NamesThatClimbOutStayInTheOutputFolder)
{
    CAssets::SMaterial sEvil = BarkMaterial(m_cSource);
    sEvil.m_nID = -4;
    sEvil.m_strName = "../../Evil_Mat";
    AddMaterial(sEvil);
    ASSERT_TRUE(
        m_cGeometry.ExportMaterials(m_cOut.filePath("out/t.vqmat").toStdString(), m_strMesh, true, nullptr, false));
    EXPECT_EQ(Written(), (QStringList{"_._.__Evil.png", "_._.__Evil_Normal.png", "t.vqmat"}));
    EXPECT_EQ(QDir(m_cOut.path()).entryList(QDir::Files), QStringList());
    // A negative id is written as 0.
    EXPECT_NE(ListDescription(m_cOut.filePath("out/t.vqmat").toStdString()).find("Material 0 ../../Evil_Mat"),
              std::string::npos);
}

TEST_F(MaterialExport, AGivenWriterGetsTheElementWithoutDeclarationOrMesh)
{
    AddMaterial(BarkMaterial(m_cSource));
    const std::string strFile = m_cOut.filePath("out/own.xml").toStdString();
    ZizFastXMLWriter cWriter;
    ASSERT_TRUE(cWriter.Open(strFile, "Outer", false));
    cWriter.StartTag("Outer");
    ASSERT_TRUE(m_cGeometry.ExportMaterials("", m_strMesh, true, &cWriter, false));
    cWriter.EndTag();
    cWriter.Close();
    QFile cFile(QString::fromStdString(strFile));
    ASSERT_TRUE(cFile.open(QIODevice::ReadOnly));
    const QByteArray aText = cFile.readAll();
    EXPECT_EQ(aText.count("<?xml"), 1);
    EXPECT_FALSE(aText.contains("Mesh="));
    EXPECT_TRUE(aText.contains("<Materials Count=\"1\" FlipOpacity=\"0\">"));
}

TEST_F(MaterialExport, AnUnopenableDescriptionStillWritesTheTextures)
{
    AddMaterial(BarkMaterial(m_cSource));
    EXPECT_FALSE(
        m_cGeometry.ExportMaterials(m_cOut.filePath("missing/t.vqmat").toStdString(), m_strMesh, true, nullptr, false));
    EXPECT_EQ(Written(), (QStringList{"Bark.png", "Bark_Normal.png"}));
}

TEST_F(MaterialExport, AoAndMetallicElementsFollowTheirValues)
{
    CAssets::SMaterial sBark = BarkMaterial(m_cSource);
    sBark.m_aMaps[MAP_LAYER_AO].m_vecColor = ZizVec3(0.5f, 0.5f, 0.5f);
    sBark.m_aMaps[MAP_LAYER_METALLIC].m_vecColor = ZizVec3(0.0f, 0.0f, 0.0f);
    sBark.m_aMaps[MAP_LAYER_SUBSURFACE_AMOUNT].m_vecColor = ZizVec3(0.0f, 0.0f, 0.0f);
    AddMaterial(sBark);
    const std::string strFile = m_cOut.filePath("out/t.vqmat").toStdString();
    ASSERT_TRUE(m_cGeometry.ExportMaterials(strFile, m_strMesh, true, nullptr, false));
    const std::string strList = ListDescription(strFile);
    EXPECT_NE(strList.find("  Name=AO Value=0.5\n"), std::string::npos) << strList;
    EXPECT_EQ(strList.find("Name=Metallic"), std::string::npos) << strList;
    EXPECT_EQ(strList.find("Name=Subsurface"), std::string::npos) << strList;
}

TEST_F(MaterialExport, RebuildMakesVariantsThatShareTheBaseNonColourTextures)
{
    CTreeModel cModel;
    CAssets::SMaterial sLeaf = BarkMaterial(m_cSource);
    sLeaf.m_nID = 7;
    sLeaf.m_strName = "Leaf";
    sLeaf.m_bNameSanitized = false;
    sLeaf.m_fVariationAmount = 0.3f;
    cModel.GetAssets()->m_vMaterials = {sLeaf};
    CTreeGeometry cGeometry(&cModel);
    cGeometry.m_sOptions.m_strTextureSaveFormat = "PNG";
    const std::string strFile = m_cOut.filePath("out/t.vqmat").toStdString();
    ASSERT_TRUE(cGeometry.ExportMaterials(strFile, m_strMesh, true, nullptr, true));
    std::vector<int> vIds;
    for (const auto& [nId, sMaterial] : cGeometry.m_mapMaterials)
        vIds.push_back(nId);
    EXPECT_EQ(vIds, (std::vector<int>{7, 1007, 2007, 3007}));
    EXPECT_EQ(Written(),
              (QStringList{"Leaf.png", "Leaf_Normal.png", "Leaf_v2.png", "Leaf_v3.png", "Leaf_v4.png", "t.vqmat"}));
    EXPECT_EQ(cGeometry.m_mapMaterials[2007].m_aMaps[MAP_LAYER_NORMAL].m_strFilename, "Leaf_Normal.png");
    EXPECT_EQ(cGeometry.m_mapMaterials[2007].m_aMaps[MAP_LAYER_COLOR].m_strFilename, "Leaf_v3.png");
    // The model's own material keeps its file names.
    EXPECT_EQ(cModel.GetAssets()->m_vMaterials[0].m_aMaps[MAP_LAYER_COLOR].m_strFilename,
              sLeaf.m_aMaps[0].m_strFilename);
}

TEST_F(MaterialExport, NamesOnlyPointsMapsAtTheirExportNamesAndWritesNothing)
{
    AddMaterial(BarkMaterial(m_cSource));
    m_cGeometry.m_sOptions.m_strTextureSaveFormat = "TGA";
    ASSERT_TRUE(m_cGeometry.ExportMaterials("", m_strMesh, false, nullptr, false));
    EXPECT_EQ(Written(), QStringList());
    EXPECT_EQ(m_cGeometry.m_mapMaterials[3].m_aMaps[MAP_LAYER_COLOR].m_strFilename, "Bark.tga");
    EXPECT_EQ(m_cGeometry.m_mapMaterials[3].m_aMaps[MAP_LAYER_NORMAL].m_strFilename, "Bark_Normal.tga");
}
