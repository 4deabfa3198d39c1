#include "export/raw/RawLists.h"
#include "model/skin/CSkinVertex.h"
#include "model/skin/WindPacking.h"
#include "tests/export/exporters/ExporterTestGeometry.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace
{

std::string Attribute(const QJsonObject& s, const char* szName)
{
    return s["attrib"].toObject()[szName].toString().toStdString();
}

// Three levels of detail of one square each, a collision sphere and capsule, and three chunks
// with spines of which only the first (highest level, branches) is written.
class CRawGameCase
{
public:
    CRawGameCase()
    {
        for (const char* szLevel : {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2"})
            m_cTest.AddSquare(&m_cTest.m_cGeometry.m_sRootBatch, szLevel, ZizVec3(0, 0, 0), 1, true);
        m_cTest.AddMaterial(1, "Bark").m_aMaps[MAP_LAYER_NORMAL].m_strFilename = "/source/bark_n.png";
        CTreeGeometry& g = m_cTest.m_cGeometry;
        g.m_sOptions.m_bGameExport = true;
        g.m_vCollisionObjects.resize(2);
        g.m_vCollisionObjects[0].m_vecPosition = g.m_vCollisionObjects[0].m_vecPosition2 = ZizVec3(1, 2, 3);
        g.m_vCollisionObjects[1].m_vecPosition2 = ZizVec3(0, 0, 1);
        g.m_vCollisionObjects[1].m_strName = "trunk";
        m_vSpine.resize(2);
        m_vSpine[1].m_vecPosition = ZizVec3(0, 0, 3);
        m_vSpine[1].SetRadius(0.5f);
        const int aaChunks[3][2] = {
            {0, EXPORT_GEOMETRY_BRANCHES}, {1, EXPORT_GEOMETRY_BRANCHES}, {0, EXPORT_GEOMETRY_FRONDS}};
        for (const auto& a : aaChunks)
        {
            STreeGeometryChunk s;
            s.m_nLod = a[0];
            s.m_eGeometryType = a[1];
            s.m_pSpine = &m_vSpine;
            g.m_vChunks.push_back(s);
        }
        m_cTest.Finish();
    }

    QJsonObject Export(int nGroupingLod)
    {
        m_cTest.m_cGeometry.m_sOptions.m_nGroupingLod = nGroupingLod;
        const std::string strPath = m_cFolder.Path("tree.xml");
        EXPECT_TRUE(CTreeGeometryExporter::GetGameExporterForFilename(strPath)->Export(&m_cTest.m_cGeometry, strPath));
        return ReadXmlWithPython(strPath);
    }

    CExporterTestGeometry m_cTest;
    CExportFolder m_cFolder;
    std::vector<CSpineVertex> m_vSpine;
};

class RawGameExport : public ::testing::Test, public CRawGameCase
{
};

using Names = std::vector<std::string>;

} // namespace

TEST(RawGameExportLevels, LevelsAndMaterialsFollowTheLodChoice)
{
    const struct
    {
        int m_nLod;
        Names m_vObjects;
        Names m_vMaterials;
    } aCases[] = {
        {SExportOptions::LOD_HIGHEST_ONLY, {"Tree_LOD0"}, {"Bark"}},
        {SExportOptions::LOD_ALL, {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2"}, {"Bark"}},
        {SExportOptions::LOD_ALL_AND_BILLBOARD,
         {"Tree_LOD0", "Tree_LOD1", "Tree_LOD2", "Tree_Billboard_LOD3"},
         {"Bark", "tree_Billboard_Mat"}},
        {SExportOptions::LOD_BILLBOARD_ONLY, {"Tree_Billboard_LOD3"}, {"tree_Billboard_Mat"}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.m_nLod);
        CRawGameCase cCase;
        const QJsonObject sRoot = cCase.Export(c.m_nLod);
        const QJsonObject sObjects = ChildElement(sRoot, "Objects");
        const std::vector<QJsonObject> vObjects = ChildElements(sObjects, "Object");
        Names vNames;
        for (const QJsonObject& s : vObjects)
        {
            vNames.push_back(Attribute(s, "Name"));
            EXPECT_FALSE(s["attrib"].toObject().contains("ParentID")) << "levels are written at top level";
        }
        EXPECT_EQ(vNames, c.m_vObjects);
        EXPECT_EQ(Attribute(sObjects, "Count"), std::to_string(vObjects.size() + 1)) << "the root counts too";
        const QJsonObject sMaterials = ChildElement(sRoot, "Materials");
        Names vMaterials;
        for (const QJsonObject& s : ChildElements(sMaterials, "Material"))
            vMaterials.push_back(Attribute(s, "Name"));
        EXPECT_EQ(vMaterials, c.m_vMaterials);
        EXPECT_EQ(Attribute(sMaterials, "Count"), std::to_string(vMaterials.size()));
    }
}

TEST_F(RawGameExport, DocumentCarriesWindObjectsCollisionBonesAndSpines)
{
    const QJsonObject sRoot = Export(SExportOptions::LOD_ALL);
    Names vTags;
    for (const QJsonValue& v : sRoot["children"].toArray())
        vTags.push_back(v.toObject()["tag"].toString().toStdString());
    EXPECT_EQ(vTags, (Names{"Materials", "Wind", "Objects", "CollisionObjects", "Bones", "Spines"}));

    const QJsonObject sBark = ChildElement(ChildElement(sRoot, "Materials"), "Material");
    EXPECT_EQ(Attribute(sBark, "VertexOpacity"), "1");
    // No texture packer is installed here: the material carries no packed maps.
    EXPECT_TRUE(ChildElements(sBark, "Map").empty());
    const QJsonObject sSource = ChildElement(ChildElement(sBark, "SourceAssets"), "Map");
    EXPECT_EQ(Attribute(sSource, "Name"), "Normal");
    EXPECT_EQ(Attribute(sSource, "Source"), "/source/bark_n.png");

    const QJsonObject sObjects = ChildElement(sRoot, "Objects");
    const float d = std::sqrt(2.0f);
    EXPECT_NEAR(std::stof(Attribute(sObjects, "LodNear")), 2.0f * d, 1e-5f);
    EXPECT_NEAR(std::stof(Attribute(sObjects, "LodFar")), 8.0f * d, 1e-5f);
    const QJsonObject sVertices = ChildElement(ChildElement(sObjects, "Object"), "Vertices");
    for (const char* szList :
         {"BinormalX", "TangentZ", "LightmapV", "WindAnchorX", "WindBranchY", "WindLeaf2", "BoneID"})
        EXPECT_EQ(ListValues(ChildElement(sVertices, szList)).size(), 4u) << szList;
    EXPECT_EQ(ListValues(ChildElement(sVertices, "BoneID")), (std::vector<float>{-1, -1, -1, -1}));
    EXPECT_EQ(ListValues(ChildElement(ChildElement(ChildElement(sObjects, "Object"), "Points"), "LodX")),
              (std::vector<float>{0, 0.5f, 0.5f, 0}));

    const std::vector<QJsonObject> vCollisions =
        ChildElements(ChildElement(sRoot, "CollisionObjects"), "CollisionObject");
    ASSERT_EQ(vCollisions.size(), 2u);
    EXPECT_EQ(Attribute(vCollisions[0], "Type"), "Sphere");
    EXPECT_EQ(Attribute(vCollisions[1], "Type"), "Capsule");
    EXPECT_EQ(Attribute(vCollisions[1], "UserData"), "trunk");
    EXPECT_EQ(Attribute(vCollisions[0], "Pos1Z"), "3");

    EXPECT_EQ(Attribute(ChildElement(sRoot, "Bones"), "Count"), "0");
    const std::vector<QJsonObject> vSpines = ChildElements(ChildElement(sRoot, "Spines"), "Spine");
    ASSERT_EQ(vSpines.size(), 1u) << "only the highest level's branch spines";
    EXPECT_EQ(ListValues(ChildElement(vSpines[0], "Z")), (std::vector<float>{0, 3}));
    EXPECT_EQ(ListValues(ChildElement(vSpines[0], "Radius")), (std::vector<float>{0, 0.5f}));
}

TEST_F(RawGameExport, LegacyVertexWindIsRepacked)
{
    m_cTest.m_cGeometry.m_cWindStateMgr.m_eMode = Verdelune::LEGACY_BEST;
    SExportVertex& v = m_cTest.m_cGeometry.m_sRootBatch.m_vChildren[0]->m_vVertices[0];
    v.m_eGeometryType = EXPORT_GEOMETRY_LEAVES;
    v.m_afWindData[0] = 1234.7f;
    v.m_afWindData[1] = PackNormalizedFloat(ZizVec3(0.3f, -0.5f, 0.8f).Normalized());
    v.m_afWindData[9] = 0.75f;
    v.m_afWindData[10] = 1.0f; // first leaf vector (1, 0, 0)
    v.m_bChunkFlag = true;
    const QJsonObject sVertices = ChildElement(
        ChildElement(ChildElement(Export(SExportOptions::LOD_HIGHEST_ONLY), "Objects"), "Object"), "Vertices");
    EXPECT_NEAR(ListValues(ChildElement(sVertices, "WindBranchX"))[0], 1.234f, 1e-6f);
    // Levels 10, 3 and 13 of 16, 15 and 15.
    EXPECT_NEAR(ListValues(ChildElement(sVertices, "WindBranchY"))[0], 10.0f + 3.0f / 16.0f + 13.0f / 256.0f, 1e-5f);
    EXPECT_EQ(ListValues(ChildElement(sVertices, "WindNonBranchX"))[0], 0.75f);
    EXPECT_NEAR(ListValues(ChildElement(sVertices, "WindNonBranchY"))[0], PackNormalizedFloatSDK(ZizVec3(1, 0, 0)),
                1e-5f);
    EXPECT_EQ(ListValues(ChildElement(sVertices, "WindNonBranchZ"))[1], 0.0f) << "branch vertices have no leaf wind";
    EXPECT_EQ(ChildElement(sVertices, "WindLeaf2")["text"].toString(), "1 0 0 0 ");
}

TEST_F(RawGameExport, SdkWindScalesLengthsByTheExportScale)
{
    Verdelune::CWindStateMgr& cWind = m_cTest.m_cGeometry.m_cWindStateMgr;
    cWind.m_eMode = Verdelune::SDK;
    cWind.m_sConfigSdk.m_sShared.m_afBend[0] = 1.5f;
    cWind.m_sConfigSdk.m_sShared.m_afTurbulence[0] = 0.25f;
    cWind.m_sConfigSdk.m_sRipple.m_fShimmer = 3.0f;
    cWind.m_sConfigSdk.m_fBranch1StretchLimit = 0.5f;
    for (float s : {1.0f, 2.0f})
    {
        SCOPED_TRACE(s);
        m_cTest.m_cGeometry.m_sOptions.m_fTransformScale = s;
        const QJsonObject sWind = ChildElement(Export(SExportOptions::LOD_HIGHEST_ONLY), "Wind");
        EXPECT_EQ(Attribute(sWind, "Version"), "9");
        Names vGroups;
        for (const QJsonValue& v : sWind["children"].toArray())
            vGroups.push_back(v.toObject()["tag"].toString().toStdString());
        EXPECT_EQ(vGroups, (Names{"Common", "Shared", "Branch1", "Branch2", "Ripple"}));
        const std::vector<QJsonObject> vCurves = ChildElements(ChildElement(sWind, "Shared"), "Curve");
        ASSERT_EQ(vCurves.size(), 5u);
        EXPECT_EQ(Attribute(vCurves[0], "Name"), "Bend");
        EXPECT_EQ(ListValues(vCurves[0]).size(), 20u);
        EXPECT_EQ(ListValues(vCurves[0])[0], 1.5f * s);
        EXPECT_EQ(ListValues(vCurves[3])[0], 0.25f) << "turbulence is not a length";
        EXPECT_TRUE(vCurves[4]["text"].toString().endsWith(' '));
        EXPECT_EQ(std::stof(Attribute(ChildElement(sWind, "Ripple"), "Shimmer")), 3.0f / s);
        EXPECT_EQ(std::stof(Attribute(ChildElement(sWind, "Branch1"), "StretchLimit")), 0.5f * s);
        EXPECT_EQ(ChildElements(ChildElement(sWind, "Ripple"), "Curve").size(), 4u);
        const QJsonObject sVertices = ChildElement(
            ChildElement(ChildElement(Export(SExportOptions::LOD_HIGHEST_ONLY), "Objects"), "Object"), "Vertices");
        EXPECT_EQ(ListValues(ChildElement(sVertices, "WindBranch2DirZ")).size(), 4u);
        EXPECT_TRUE(ChildElement(sVertices, "WindAnchorX").isEmpty());
    }
}

TEST_F(RawGameExport, LegacyAndLumberyardWindForms)
{
    Verdelune::CWindStateMgr& cWind = m_cTest.m_cGeometry.m_cWindStateMgr;
    cWind.m_eMode = Verdelune::LEGACY_CUSTOM;
    cWind.m_sConfigLegacy.m_abOptions[Verdelune::BRANCH_2_WHIP] = true;
    cWind.m_sConfigLegacy.m_fMaxBranchLength = 3.0f;
    cWind.m_sConfigLegacy.m_aafOscillators[Verdelune::OSC_FROND_RIPPLE][9] = 0.5f;
    m_cTest.m_cGeometry.m_sOptions.m_fTransformScale = 2.0f;
    QJsonObject sWind = ChildElement(Export(SExportOptions::LOD_HIGHEST_ONLY), "Wind");
    EXPECT_EQ(Attribute(sWind, "Version"), "7");
    EXPECT_EQ(Attribute(sWind, "MaxBranchLength"), "6");
    const QJsonObject sOptions = ChildElement(sWind, "Options");
    EXPECT_EQ(Attribute(sOptions, "Preset"), "None");
    EXPECT_EQ(sOptions["attrib"].toObject().size(), 30);
    EXPECT_EQ(Attribute(sOptions, "BRANCH_2_WHIP"), "1");
    EXPECT_EQ(Attribute(sOptions, "VFX"), "0");
    const std::vector<QJsonObject> vCurves = ChildElements(sWind, "Curve");
    ASSERT_EQ(vCurves.size(), 13u);
    EXPECT_EQ(Attribute(vCurves[12], "Name"), "Osc_Frond_Ripple");
    EXPECT_EQ(ListValues(vCurves[12]).back(), 0.5f);
    EXPECT_EQ(ChildElements(sWind, "Branch").size(), 2u);
    EXPECT_EQ(Attribute(ChildElements(sWind, "Leaf")[1], "Group"), "1");

    cWind.m_eMode = Verdelune::LUMBERYARD;
    sWind = ChildElement(Export(SExportOptions::LOD_HIGHEST_ONLY), "Wind");
    EXPECT_EQ(sWind["attrib"].toObject().keys(),
              (QStringList{"Bend", "BranchAmplitude", "DetailFrequency", "GlobalHeight", "LeafAmplitude"}));
    EXPECT_TRUE(sWind["children"].toArray().isEmpty());
}

TEST_F(RawGameExport, VfxAndOffWriteAnEmptyWindElement)
{
    for (Verdelune::EWindMode eMode : {Verdelune::VFX, Verdelune::OFF})
    {
        m_cTest.m_cGeometry.m_cWindStateMgr.m_eMode = eMode;
        Export(SExportOptions::LOD_HIGHEST_ONLY);
        EXPECT_NE(ReadTextFile(m_cFolder.Path("tree.xml")).find("\n\t<Wind />\n"), std::string::npos) << eMode;
    }
}
