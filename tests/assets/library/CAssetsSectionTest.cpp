#include "assets/CAssets.h"
#include "assets/SAssetImportRemap.h"
#include "assets/SAssetPackageOptions.h"
#include "model/document/SImportOptions.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

class CAssetsSectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bMarkConvertedPaths = true;
        TestSysApp::Get().m_bSaving = true;
    }
    void TearDown() override
    {
        TestSysApp::Get().m_bSaving = false;
        TestSysApp::Get().Reset();
    }

    static std::string Save(CAssets& cAssets)
    {
        ZizMasterXMLInterface cXml;
        cXml.NewData("Assets", "");
        cAssets.SaveSpecial(&cXml, SAssetPackageOptions());
        return cXml.SaveDataToString();
    }

    static void Load(CAssets& cAssets, const std::string& strText, SAssetImportRemap* pRemap = nullptr,
                     const SImportOptions* pOptions = nullptr)
    {
        ZizMasterXMLInterface cXml;
        ASSERT_TRUE(cXml.LoadDataFromString(strText));
        cAssets.LoadSpecial(&cXml, pRemap, pOptions);
    }

    static std::string Section(const std::string& strChildren) { return "<Assets>" + strChildren + "</Assets>"; }
};

SMeshAssetVertex Vertex(float x, float y, float z)
{
    SMeshAssetVertex v;
    v.m_vecPosition = ZizVec3(x, y, z);
    v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    v.m_vecTexCoords = ZizVec2(x, y);
    v.m_afExtra[14] = 7.5f;
    v.m_uiExtra = 0xdeadbeef;
    return v;
}

void FillLibrary(CAssets& cAssets)
{
    CAssets::SMaterial& sBark = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Bark", 11)];
    sBark.m_bTwoSided = true;
    sBark.m_vecVariationColor3 = ZizVec3(0.1f, 0.2f, 0.3f);
    sBark.m_fVariationAmount = 0.4f;
    sBark.m_strUserData = "user text";
    sBark.m_cSeasonCurve = ZizBezierSpline::Curve(0.2f, 0.1f, 0.8f, 0.1f);
    sBark.m_nCutoutMeshID = 21;
    sBark.m_vSupplementalCutoutMeshIDs = {21, -1};
    sBark.m_vUVAreas.push_back({"top", {0.0f, 0.5f}, {1.0f, 0.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}});
    sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = "/maps/bark_n.png";
    sBark.m_aMaps[MAP_LAYER_NORMAL].m_fContrast = 0.25f;
    sBark.m_aMaps[MAP_LAYER_NORMAL].m_bInvertGreen = true;
    sBark.m_aMaps[MAP_LAYER_AO].m_cGenerate.m_eType = GENERATE_MAP_RADIAL;
    sBark.m_aMaps[MAP_LAYER_AO].m_cGenerate.m_uiRadialColorHigh = 0xff336699;
    sBark.m_vPreview = {1, 2, 3, 4, 5};
    sBark.m_vecPlaceholderSize = ZizVec2(2.0f, 1.0f);
    sBark.m_vPlaceholderData = {9, 8, 7, 6, 5, 4, 3, 2};
    sBark.m_uiPlaceholderSubsurface = 0x80112233;
    sBark.m_vecAtlasScale = ZizVec2(2.0f, 3.0f);
    CAssets::SMaterial& sGroup = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Set", 12)];
    sGroup.m_bIsGroup = true;
    sGroup.m_bOverrideSeason = true;
    sGroup.m_vMembers = {{11, 0.5f}, {13, 2.0f}};

    CAssets::SMesh& sMesh = cAssets.m_vMeshes[cAssets.MakeNewMesh("Leaf", 21)];
    sMesh.m_bEmbedded = true;
    sMesh.m_nOrient = 3;
    sMesh.m_fScale = 2.5f;
    SMeshInfo::SLod& sLod0 = sMesh.m_vLods[0];
    sLod0.m_vVertices = {Vertex(0, 0, 0), Vertex(1, 0, 0), Vertex(1, 1, 0), Vertex(0, 1, 0)};
    sLod0.m_vIndices = {0, 1, 2, 0, 2, 3};
    sLod0.m_vQuadIndices = {0, 1, 2, 3};
    sLod0.m_vLayers = {{0.0f, 0.25f, 0.5f, 1.0f}};
    SMeshAnchor sAnchor;
    sAnchor.m_nIndexPos = 3;
    sAnchor.m_afWeights[1] = 1.0f;
    sAnchor.m_nId = 4;
    sLod0.m_vAnchors = {sAnchor};
    sLod0.m_fOrigScale = 3.0f;
    sLod0.m_boxExtents = ZizBox3(ZizVec3(0, 0, 0), ZizVec3(1, 1, 0));
    sLod0.m_boxOrigExtents = ZizBox3(ZizVec3(0, 0, 0), ZizVec3(3, 3, 0));
    // LOD 1 has quads only: it must come back, with the triangles it is split into.
    SMeshInfo::SLod& sLod1 = sMesh.m_vLods[1];
    sLod1.m_vVertices = sLod0.m_vVertices;
    sLod1.m_vQuadIndices = {0, 1, 2, 3};
    sMesh.InitializeCutout();
    sLod0.m_vMask[5] = false;
    sLod0.m_vColors[9] = ZizVecColor{10, 20, 30, 40};
    sLod0.m_vAnchorIds = {3, 4};
    sLod0.m_vAnchorSides = {ANCHOR_SIDE_RIGHT, ANCHOR_SIDE_LEFT};
    sLod0.m_vAnchorPoints = {ZizVec2(0.2f, 0.3f), ZizVec2(0.7f, 0.8f)};
    sLod0.m_vCutoutLayers = {std::vector<unsigned char>(65536, 3)};
    sMesh.m_nCutoutMaterialId = 11;

    CAssets::SRoughness& sRough = cAssets.m_vRoughness[cAssets.MakeNewRoughness("Bumps", 31)];
    sRough.m_fContrast = 0.75f;
    sRough.m_bNormalize = false;
    CAssets::SMask& sMask = cAssets.m_vMasks[cAssets.MakeNewMask("Rocks", 41)];
    sMask.m_fMaxSlope = 0.5f;
    sMask.m_bUseRelative = false;
    sMask.m_nLayer = 2;
}

} // namespace

TEST_F(CAssetsSectionTest, AFullLibrarySavesAndReadsBackEqual)
{
    CAssets cSaved(nullptr);
    FillLibrary(cSaved);
    // Reading prepares embedded levels for the generators (both face lists, texture-space
    // analysis), so the saved library is prepared the same way first: then a reload changes nothing.
    ASSERT_TRUE(cSaved.LoadMesh(cSaved.m_vMeshes[0], -1));
    const std::string strText = Save(cSaved);
    CAssets cRead(nullptr);
    Load(cRead, strText);
    EXPECT_TRUE(cRead.HasChanged());
    // What the file holds is all the library holds: the new library's own Terrain mask is gone.
    ASSERT_EQ(cRead.m_vMaterials.size(), 2u);
    ASSERT_EQ(cRead.m_vMeshes.size(), 1u);
    ASSERT_EQ(cRead.m_vRoughness.size(), 1u);
    ASSERT_EQ(cRead.m_vMasks.size(), 2u);
    const std::string strAgain = Save(cRead);
    const size_t nDiff =
        std::mismatch(strText.begin(), strText.end(), strAgain.begin(), strAgain.end()).first - strText.begin();
    EXPECT_EQ(nDiff, strText.size()) << strText.substr(nDiff > 300 ? nDiff - 300 : 0, 400) << "\n---\n"
                                     << strAgain.substr(nDiff > 300 ? nDiff - 300 : 0, 400);

    const CAssets::SMaterial& sBark = *cRead.GetMaterial(11);
    EXPECT_EQ(sBark.m_vSupplementalCutoutMeshIDs, (std::vector<int32_t>{21, -1}));
    EXPECT_EQ(sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename, "/maps/bark_n.png");
    EXPECT_TRUE(sBark.m_aMaps[MAP_LAYER_AO].m_bNeedsReload);
    EXPECT_EQ(sBark.m_vPlaceholderData.size(), 8u);
    EXPECT_EQ(sBark.m_uiPlaceholderSubsurface, 0x80112233u);
    const CAssets::SMaterial& sGroup = *cRead.GetMaterial(12);
    EXPECT_TRUE(sGroup.m_bIsGroup);
    ASSERT_EQ(sGroup.m_vMembers.size(), 2u);
    EXPECT_EQ(sGroup.m_vMembers[1].m_fWeight, 2.0f);

    const SMeshInfo& sMesh = *cRead.GetMesh(21);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices.size(), 4u);
    EXPECT_EQ(sMesh.m_vLods[0].m_vVertices[2].m_uiExtra, 0xdeadbeefu);
    EXPECT_EQ(sMesh.m_vLods[0].m_vAnchors[0].m_nId, 4);
    EXPECT_EQ(sMesh.m_vLods[0].m_boxOrigExtents.m_vecMax.x, 3.0f);
    EXPECT_EQ(sMesh.m_vLods[1].m_vQuadIndices, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(sMesh.m_vLods[1].m_vVertices.size(), 4u);
    EXPECT_FALSE(sMesh.m_vLods[0].m_vMask[5]);
    EXPECT_EQ(sMesh.m_vLods[0].m_vColors[9], (ZizVecColor{10, 20, 30, 40}));
    EXPECT_EQ(sMesh.m_vLods[0].m_vAnchorSides[0], ANCHOR_SIDE_RIGHT);
    EXPECT_EQ(sMesh.m_vLods[2].m_vColors[0], ZizVecColor{});
    // Scales are ready before any parallel reader asks for the mesh.
    EXPECT_EQ(cRead.m_vMeshes[0].m_vLods[1].m_vDistanceScales.size(), 4u);
}

TEST_F(CAssetsSectionTest, AQuadOnlyEmbeddedLevelReadsBackWithItsTriangles)
{
    CAssets cSaved(nullptr);
    FillLibrary(cSaved);
    CAssets cRead(nullptr);
    Load(cRead, Save(cSaved));
    ASSERT_EQ(cRead.m_vMeshes.size(), 1u);
    const SMeshInfo::SLod& sLod1 = cRead.m_vMeshes[0].m_vLods[1];
    EXPECT_EQ(sLod1.m_vVertices.size(), 4u);
    EXPECT_EQ(sLod1.m_vQuadIndices, (std::vector<uint32_t>{0, 1, 2, 3}));
    EXPECT_EQ(sLod1.m_vIndices.size(), 6u);
}

TEST_F(CAssetsSectionTest, DisplacementAndMaskImagesBecomeGridsWhenRead)
{
    QTemporaryDir cDir;
    const QString strImage = cDir.filePath("mask.png");
    QImage cImage(2, 2, QImage::Format_ARGB32);
    cImage.setPixel(0, 0, qRgba(255, 0, 0, 255));
    cImage.setPixel(1, 0, qRgba(0, 255, 0, 255));
    cImage.setPixel(0, 1, qRgba(0, 0, 255, 255));
    cImage.setPixel(1, 1, qRgba(255, 255, 255, 255));
    ASSERT_TRUE(cImage.save(strImage));
    const std::string strFile = "relative:" + strImage.toStdString();
    CAssets cAssets(nullptr);
    Load(cAssets, Section("<Roughness ID=\"3\" Name=\"r\"><Filename>" + strFile +
                          "</Filename><Contrast>-1</Contrast></Roughness>"
                          "<Mask ID=\"4\" Name=\"m\"><Channel>1</Channel><Filename>" +
                          strFile + "</Filename></Mask>"));
    ASSERT_EQ(cAssets.m_vRoughness.size(), 1u);
    const CAssets::SRoughness& sRough = cAssets.m_vRoughness[0];
    ASSERT_NE(sRough.m_pData, nullptr);
    ASSERT_EQ(sRough.m_uiWidth * sRough.m_uiHeight, 4u);
    // Contrast -1 flattens every value to the middle.
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(sRough.m_pData[i], 0.5f);
    const auto itMask = std::find_if(cAssets.m_vMasks.begin(), cAssets.m_vMasks.end(),
                                     [](const CAssets::SMask& sMask) { return sMask.m_nId == 4; });
    ASSERT_NE(itMask, cAssets.m_vMasks.end());
    ASSERT_NE(itMask->m_pData, nullptr);
    ASSERT_EQ(itMask->m_uiWidth * itMask->m_uiHeight, 4u);
    // The red channel is full in the red and the white pixel only.
    EXPECT_FLOAT_EQ(itMask->m_pData[0] + itMask->m_pData[1] + itMask->m_pData[2] + itMask->m_pData[3], 2.0f);
}

TEST_F(CAssetsSectionTest, UndoBuffersCarryNoPreviewOrPlaceholder)
{
    CAssets cSaved(nullptr);
    FillLibrary(cSaved);
    TestSysApp::Get().m_bSaving = false;
    const std::string strText = Save(cSaved);
    EXPECT_EQ(strText.find("<Preview"), std::string::npos);
    EXPECT_EQ(strText.find("StreamPlaceholder"), std::string::npos);
    EXPECT_NE(strText.find("<Material_v8"), std::string::npos);
}

TEST_F(CAssetsSectionTest, RecordsDecodeWithPython)
{
    CAssets cSaved(nullptr);
    FillLibrary(cSaved);
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("assets.xml.gz").toStdString();
    ZizMasterXMLInterface cXml;
    cXml.NewData("Assets", "");
    cSaved.SaveSpecial(&cXml, SAssetPackageOptions());
    ASSERT_TRUE(cXml.SaveDataToFile(strPath, true));
    const char* pScript = R"(
import base64, gzip, struct, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
mesh = root.find('Mesh')
block = mesh.find('EmbeddedData_v7')
raw = base64.b64decode(block.find('Vertices').text)
assert len(raw) == 148 * int(block.get('NumVertices'))
v = struct.unpack('<36fI', raw[2 * 148:3 * 148])
print(v[0], v[1], v[5], v[12], v[13], v[16], v[35], hex(v[36]))
print(struct.unpack('<6I', base64.b64decode(block.find('Indices').text)))
a = struct.unpack('<if3f3fiB3x', base64.b64decode(block.find('Anchors').text))
print(a[0], a[3], a[8], a[9])
lod1 = mesh.find('Lod_1').find('EmbeddedData_v7')
print(lod1.get('NumIndices'), struct.unpack('<4I', base64.b64decode(lod1.find('QuadIndices').text)))
print(struct.unpack('<6f', base64.b64decode(block.find('OrigExtents').text)))
)";
    QProcess cPython;
    cPython.start("python3", {"-c", pScript, QString::fromStdString(strPath)});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    EXPECT_EQ(cPython.exitCode(), 0) << cPython.readAllStandardError().toStdString();
    EXPECT_EQ(cPython.readAllStandardOutput().toStdString(), "1.0 1.0 1.0 1.0 1.0 1.0 7.5 0xdeadbeef\n"
                                                             "(0, 1, 2, 0, 2, 3)\n"
                                                             "3 1.0 4 1\n"
                                                             "0 (0, 1, 2, 3)\n"
                                                             "(0.0, 0.0, 0.0, 3.0, 3.0, 0.0)\n");
}

TEST_F(CAssetsSectionTest, DamagedSectionsLoadWhatIsSound)
{
    // Base64 of one default vertex is 200 characters; three indices 0,0,0 are "AAAAAAAAAAAAAAAA".
    const std::string strVertex(196, 'A');
    const std::string strOneVertex = strVertex + "gD8=";
    struct SCase
    {
        const char* m_pName;
        std::string m_strMesh;
        size_t m_nVertices;
        size_t m_nIndices;
    };
    const SCase aCases[] = {
        {"counts far beyond the data",
         "<EmbeddedData_v7 NumVertices=\"2000000000\" NumIndices=\"2000000000\">"
         "<Vertices>" +
             strVertex +
             "AAAA</Vertices><Indices>AAAAAAAAAAAAAAAA</Indices>"
             "</EmbeddedData_v7>",
         1, 3},
        {"an index past the vertices",
         "<EmbeddedData_v7 NumVertices=\"1\" NumIndices=\"3\"><Vertices>" + strVertex +
             "AAAA</Vertices><Indices>AAAAAAAAAAAAAQAA</Indices></EmbeddedData_v7>",
         0, 0},
        {"negative counts", "<EmbeddedData_v7 NumVertices=\"-5\" NumIndices=\"-1\"/>", 0, 0},
        {"no data at all", "<EmbeddedData_v7 NumVertices=\"4\" NumIndices=\"6\"/>", 0, 0},
        {"not Base64",
         "<EmbeddedData_v7 NumVertices=\"1\" NumIndices=\"3\"><Vertices>" + std::string(200, '*') +
             "</Vertices><Indices>AAAAAAAAAAAAAAAA</Indices></EmbeddedData_v7>",
         0, 0},
        {"a sound triangle",
         "<EmbeddedData_v7 NumVertices=\"1\" NumIndices=\"3\"><Vertices>" + strVertex +
             "AAAA</Vertices><Indices>AAAAAAAAAAAAAAAA</Indices></EmbeddedData_v7>",
         1, 3},
        {"an older block",
         "<EmbeddedData NumVertices=\"1\" NumIndices=\"3\"><Vertices>" + std::string(76, 'A') +
             "</Vertices><Indices>AAAAAAAAAAAAAAAA</Indices></EmbeddedData>",
         1, 3},
    };
    for (const SCase& c : aCases)
    {
        CAssets cAssets(nullptr);
        Load(cAssets, Section("<Mesh ID=\"3\" Name=\"m\"><Embedded>true</Embedded>" + c.m_strMesh + "</Mesh>"));
        ASSERT_EQ(cAssets.m_vMeshes.size(), 1u) << c.m_pName;
        EXPECT_EQ(cAssets.m_vMeshes[0].m_vLods[0].m_vVertices.size(), c.m_nVertices) << c.m_pName;
        EXPECT_EQ(cAssets.m_vMeshes[0].m_vLods[0].m_vIndices.size(), c.m_nIndices) << c.m_pName;
    }
}

TEST_F(CAssetsSectionTest, IdentityDefaultsAndNames)
{
    CAssets cAssets(nullptr);
    Load(cAssets,
         Section(
             "<Mask ID=\"0\" Name=\"zero\"/><Mask Name=\"no id\"/><Mask ID=\"5\" Name=\"&amp;&amp;Unknown&amp;&amp;\"/>"
             "<mask ID=\"6\" Name=\"Sand\"/><Material_v8 ID=\"0\" Name=\"Zero\">"
             "<Map Name=\"color\"><TexBrightness>0.5</TexBrightness></Map>"
             "<map Name=\"Color\"><TexContrast>0.5</TexContrast></map></Material_v8>"
             "<Mesh ID=\"8\" Name=\"Bare\"/>"));
    ASSERT_EQ(cAssets.m_vMasks.size(), 1u);
    EXPECT_EQ(cAssets.m_vMasks[0].m_nId, 6);
    EXPECT_TRUE(cAssets.m_vMasks[0].m_bUseRelative);
    ASSERT_EQ(cAssets.m_vMaterials.size(), 1u);
    EXPECT_EQ(cAssets.m_vMaterials[0].m_aMaps[MAP_LAYER_COLOR].m_fBrightness, 0.0f);
    EXPECT_EQ(cAssets.m_vMaterials[0].m_aMaps[MAP_LAYER_COLOR].m_fContrast, 0.5f);
    ASSERT_EQ(cAssets.m_vMeshes.size(), 1u);
    EXPECT_TRUE(cAssets.m_vMeshes[0].m_bFixWinding);
    EXPECT_TRUE(cAssets.m_vMeshes[0].m_bRippleDirectionIsNormal);
    EXPECT_EQ(cAssets.m_vMeshes[0].m_vecWind.y, 1.0f);
}

TEST_F(CAssetsSectionTest, CutoutMaskAndColoursAndPlaceholders)
{
    CAssets cAssets(nullptr);
    Load(cAssets, Section("<Mesh ID=\"2\" Name=\"c\"><Cutout MaterialID=\"4\">"
                          "<LOD0 SolidMask=\"false\" SolidColor=\"true\" SolidColorR=\"1\" SolidColorG=\"0.5\" "
                          "SolidColorB=\"0\"><Mask>" +
                          std::string(16383, 'P') +
                          "A</Mask></LOD0>"
                          "<LOD1 SolidMask=\"false\"><Mask>PPA</Mask></LOD1></Cutout></Mesh>"
                          "<Material_v8 ID=\"1\" Name=\"p\"><StreamPlaceholder SizeX=\"64\" SizeY=\"64\">"
                          "<Data>AAAAAA==</Data></StreamPlaceholder></Material_v8>"));
    const CAssets::SMesh& sMesh = cAssets.m_vMeshes[0];
    EXPECT_EQ(sMesh.m_nCutoutMaterialId, 4);
    ASSERT_EQ(sMesh.m_vLods[0].m_vMask.size(), 65536u);
    EXPECT_TRUE(sMesh.m_vLods[0].m_vMask[65531]);
    EXPECT_FALSE(sMesh.m_vLods[0].m_vMask[65532]);
    EXPECT_EQ(sMesh.m_vLods[0].m_vColors[100], (ZizVecColor{255, 128, 0, 255}));
    // A mask text that does not cover the grid cannot be placed: the mask stays solid.
    ASSERT_EQ(sMesh.m_vLods[1].m_vMask.size(), 65536u);
    EXPECT_TRUE(sMesh.m_vLods[1].m_vMask[9]);
    // A placeholder whose size needs more bytes than it carries is refused.
    EXPECT_TRUE(cAssets.m_vMaterials[0].m_vPlaceholderData.empty());
    EXPECT_EQ(cAssets.m_vMaterials[0].m_vecPlaceholderSize.x, 0.0f);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("placeholder"), std::string::npos);
}

TEST_F(CAssetsSectionTest, ImportGivesNewIdsAndForgetsReferencesItDidNotBring)
{
    CAssets cAssets(nullptr);
    cAssets.MakeNewMesh("Zero", 0);
    const size_t nMasks = cAssets.m_vMasks.size();
    SAssetImportRemap sRemap;
    Load(cAssets,
         Section("<Material_v8 ID=\"7\" Name=\"Imported\"><CutoutMeshID>5</CutoutMeshID>"
                 "<SupplementalCutoutMeshIDs><CutoutMesh ID=\"9\"/><CutoutMesh ID=\"-1\"/></SupplementalCutoutMeshIDs>"
                 "</Material_v8><Material_v8 ID=\"8\" Name=\"Set\"><IsGroup>true</IsGroup><Members>"
                 "<Member><ID>7</ID></Member><Member><ID>99</ID></Member></Members></Material_v8>"
                 "<Mesh ID=\"9\" Name=\"Twig\"/><Mask ID=\"3\" Name=\"M\"/>"),
         &sRemap);
    ASSERT_EQ(cAssets.m_vMaterials.size(), 2u);
    EXPECT_EQ(cAssets.m_vMeshes.size(), 2u);
    EXPECT_EQ(cAssets.m_vMasks.size(), nMasks + 1);
    const int nTwig = cAssets.m_vMeshes[1].m_nId;
    EXPECT_EQ(sRemap.m_mapMeshes.at(9), static_cast<unsigned int>(nTwig));
    const CAssets::SMaterial& sImported = cAssets.m_vMaterials[0];
    // Mesh 5 was not imported: the material has no cut-out, not the unrelated mesh 0.
    EXPECT_EQ(sImported.m_nCutoutMeshID, -1);
    EXPECT_EQ(sImported.m_vSupplementalCutoutMeshIDs, (std::vector<int32_t>{nTwig, -1}));
    EXPECT_EQ(cAssets.m_vMaterials[1].m_vMembers[0].m_nId, sImported.m_nID);
    EXPECT_EQ(cAssets.m_vMaterials[1].m_vMembers[1].m_nId, -1);

    SImportOptions sNoMaterials;
    sNoMaterials.m_bMaterials = false;
    SAssetImportRemap sSecond;
    Load(cAssets, Section("<Material_v8 ID=\"7\" Name=\"Again\"/><Mesh ID=\"9\" Name=\"Twig\"/>"), &sSecond,
         &sNoMaterials);
    EXPECT_EQ(cAssets.m_vMaterials.size(), 2u);
    EXPECT_EQ(sSecond.m_mapMeshes.size(), 1u);
}

TEST_F(CAssetsSectionTest, UndoUpdatesInPlaceAndDeletesWhatIsGone)
{
    CAssets cAssets(nullptr);
    FillLibrary(cAssets);
    const std::string strText = Save(cAssets);
    cAssets.m_vMaterials[0].m_auiGlTextures[1] = 0;
    cAssets.m_vRoughness[0].m_fContrast = 0.1f;
    cAssets.MakeNewMask("Extra", 77);
    TestSysApp::Get().m_bInUndoRedo = true;
    Load(cAssets, strText);
    TestSysApp::Get().m_bInUndoRedo = false;
    EXPECT_EQ(cAssets.m_vRoughness[0].m_fContrast, 0.75f);
    EXPECT_EQ(cAssets.m_mapMaskIndices.count(77), 0u);
    EXPECT_EQ(cAssets.m_vMaterials.size(), 2u);
}

TEST_F(CAssetsSectionTest, LegacyMaterialsConvert)
{
    EXPECT_EQ(CAssets::ConvertLegacyTransmission(0x12545454u), 0x12787878u);
    EXPECT_EQ(CAssets::ConvertLegacyTransmission(0xff0000b4u), 0xff1c1cc6u);
    CAssets cAssets(nullptr);
    Load(cAssets, Section("<ColorSet ID=\"2\" Name=\"cs\"><Diffuse>-16776961</Diffuse><Culling>1</Culling></ColorSet>"
                          "<Material ID=\"4\" Name=\"Old\" ><ColorID>2</ColorID><UserData>u</UserData>"
                          "<Textures><Diffuse>leaf.png</Diffuse><Normal>leaf_n.png</Normal></Textures></Material>"
                          "<Material ID=\"5\" Name=\"Lone\"/><Roughness ID=\"1\" Name=\"r\"/>"));
    ASSERT_EQ(cAssets.m_vMaterials.size(), 2u);
    const CAssets::SMaterial& sOld = cAssets.m_vMaterials[0];
    EXPECT_FALSE(sOld.m_bTwoSided);
    EXPECT_EQ(sOld.m_aMaps[MAP_LAYER_COLOR].m_vecColor.x, 1.0f);
    EXPECT_EQ(sOld.m_aMaps[MAP_LAYER_COLOR].m_vecColor.z, 0.0f);
    EXPECT_EQ(sOld.m_aMaps[MAP_LAYER_OPACITY].m_eChannel, MAP_CHANNEL_ALPHA);
    EXPECT_EQ(sOld.m_aMaps[MAP_LAYER_OPACITY].m_strFilename, "absolute:leaf.png");
    EXPECT_NEAR(sOld.m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x, 0.178f, 0.001f);
    EXPECT_NEAR(sOld.m_aMaps[MAP_LAYER_SUBSURFACE_AMOUNT].m_vecColor.x, 0.5f * 120.0f / 255.0f, 1e-5f);
    EXPECT_TRUE(cAssets.m_vMaterials[1].m_bTwoSided);
    // After a legacy material, a displacement image without the flag is not normalised.
    EXPECT_FALSE(cAssets.m_vRoughness[0].m_bNormalize);
}
