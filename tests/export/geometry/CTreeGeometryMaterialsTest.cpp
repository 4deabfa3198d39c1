#include "export/geometry/CTreeGeometry.h"

#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

CAssets::SMaterial Material(int nId, const std::string& strName, float fVariation = 0.0f)
{
    CAssets::SMaterial sMaterial;
    sMaterial.m_nID = nId;
    sMaterial.m_strName = strName;
    sMaterial.m_fVariationAmount = fVariation;
    return sMaterial;
}

// A one-triangle skin whose vertices carry the given variation value.
struct SVariationSkin
{
    explicit SVariationSkin(float fVariation)
    {
        std::vector<CSkinVertex> vVertices(3);
        for (CSkinVertex& v : vVertices)
            v.m_fBinormalW = fVariation;
        m_cSkin.CopyVertices(vVertices);
        m_cSkin.CopyIndices(std::vector<uint32_t>{0, 1, 2});
    }
    CSkin m_cSkin;
};

std::string Sanitized(const std::string& strName)
{
    CTreeGeometry cGeometry;
    cGeometry.m_mapMaterials[1] = Material(1, strName);
    cGeometry.SanitizeMaterialNames();
    return cGeometry.m_mapMaterials[1].m_strName;
}

TEST(CTreeGeometryMaterials, NamesBecomeFileSafe)
{
    TestSysApp::Get();
    const struct
    {
        const char* szName;
        const char* szExpected;
    } aCases[] = {
        {"Bark (old)", "Bark_old__Mat"},
        {"#%!", "__Mat"},
        {"a  b", "a_b_Mat"},
        {"Leaf_01", "Leaf_01_Mat"},
        {"x__y", "x_y_Mat"},
        {"", "_Mat"},
        {"\xC3\x89"
         "corce",
         "\xC3\x89"
         "corce_Mat"}, // a non-ASCII letter stays
        {"\xE2\x82\xAC"
         "5",
         "_5_Mat"}, // the euro sign is no letter
    };
    for (const auto& c : aCases)
        EXPECT_EQ(Sanitized(c.szName), c.szExpected) << c.szName;

    // The host integration reads the name as bytes and keeps only ASCII letters and digits.
    TestSysApp::Get().m_bBrenvo = true;
    const std::string strHost = Sanitized("\xC3\x89"
                                          "corce");
    TestSysApp::Get().m_bBrenvo = false;
    EXPECT_EQ(strHost, "_corce_Mat");
}

TEST(CTreeGeometryMaterials, SanitizingTwiceAppendsOnceAndLaterIdsWinNames)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    cGeometry.m_sOptions.m_bAtlasAllowSeparate = false;
    cGeometry.m_mapMaterials[2] = Material(2, "Bark!");
    cGeometry.m_mapMaterials[9] = Material(9, "Bark?");
    cGeometry.m_mapMaterials[9].m_strAtlasName = "Group";
    cGeometry.m_mapMaterials[9].m_aMaps[MAP_LAYER_COLOR].m_strFilename = "bark.png";
    cGeometry.SanitizeMaterialNames();
    cGeometry.SanitizeMaterialNames();
    EXPECT_EQ(cGeometry.m_mapMaterials[2].m_strName, "Bark__Mat");
    ASSERT_EQ(cGeometry.m_mapMaterialsByName.size(), 1u);
    EXPECT_EQ(cGeometry.m_mapMaterialsByName["Bark__Mat"], &cGeometry.m_mapMaterials[9]);
    EXPECT_TRUE(cGeometry.m_mapMaterials[9].m_strAtlasName.empty());
    EXPECT_EQ(cGeometry.m_mapMaterials[9].m_aMaps[MAP_LAYER_COLOR].m_strExportFilename, "bark.png");
}

TEST(CTreeGeometryMaterials, FindUniqueNameCountsUp)
{
    std::set<std::string> setUsed;
    EXPECT_EQ(FindUniqueName("Leaves", setUsed), "Leaves");
    EXPECT_EQ(FindUniqueName("Leaves", setUsed), "Leaves_2");
    EXPECT_EQ(FindUniqueName("Leaves", setUsed), "Leaves_3");
    std::set<std::string> setTwo{"Leaves", "Leaves_2"};
    EXPECT_EQ(FindUniqueName("Leaves_2", setTwo), "Leaves_3");
    EXPECT_EQ(FindUniqueName("Big tree", setTwo), "Big_tree");
    EXPECT_EQ(FindUniqueName("Big tree", setTwo), "Big_tree_2");
    EXPECT_EQ(setTwo.count("Big_tree_2"), 1u);
}

TEST(CTreeGeometryMaterials, VariationsMakeThreeCopiesAndPointChunksAtThem)
{
    TestSysApp::Get();
    const struct
    {
        float fVertexVariation;
        float fMaterialVariation;
        bool bVariations;
        int nExpectedId;
        size_t nMaterials;
    } aCases[] = {
        {0.6f, 0.5f, true, 2005, 4}, // "_v3"
        {0.1f, 0.5f, true, 5, 4},    // below a quarter keeps the base
        {0.9f, 0.5f, true, 3005, 4}, // "_v4"
        {1.0f, 0.5f, true, 3005, 4}, // the top of the range stays on the last copy
        {0.6f, 0.0f, true, 5, 1},    // a material without variation
        {0.6f, 0.5f, false, 5, 1},   // variations off
    };
    for (const auto& c : aCases)
    {
        SVariationSkin sSkin(c.fVertexVariation);
        std::map<int, CAssets::SMaterial> mapSource{{5, Material(5, "Leaf", c.fMaterialVariation)}};
        mapSource[5].m_vecVariationColor2 = ZizVec3(0.1f, 0.2f, 0.3f);
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_bTextureVariations = c.bVariations;
        STreeGeometryChunk sChunk;
        sChunk.m_nMaterialId = 5;
        sChunk.m_pSkin = &sSkin.m_cSkin;
        sChunk.m_nTriangleStart = 0;
        sChunk.m_nTriangleEnd = 3;
        cGeometry.AddChunk(sChunk);
        cGeometry.PreProcessMaterials(&mapSource);
        EXPECT_EQ(cGeometry.m_vChunks[0].m_nMaterialId, c.nExpectedId) << c.fVertexVariation;
        ASSERT_EQ(cGeometry.m_mapMaterials.size(), c.nMaterials);
        if (!c.bVariations)
        {
            EXPECT_EQ(cGeometry.m_mapMaterials[5].m_fVariationAmount, 0.0f);
        }
        if (c.nMaterials != 4)
            continue;
        EXPECT_EQ(cGeometry.m_mapMaterials[2005].m_strName, "Leaf_v3_Mat");
        EXPECT_EQ(cGeometry.m_mapMaterials[2005].m_nID, 2005);
        EXPECT_EQ(cGeometry.m_mapMaterials[2005].m_vecVariationColor2, ZizVec3(0.1f, 0.2f, 0.3f));
        EXPECT_EQ(cGeometry.m_mapMaterials[2005].m_vecVariationColor1, ZizVec3(-1.0f, -1.0f, -1.0f));
        EXPECT_EQ(cGeometry.m_mapMaterials[1005].m_strName, "Leaf_v2_Mat");
        EXPECT_EQ(cGeometry.m_mapMaterials[3005].m_strName, "Leaf_v4_Mat");
        EXPECT_EQ(cGeometry.m_mapMaterials[5].m_vecVariationColor2, ZizVec3(-1.0f, -1.0f, -1.0f));
        EXPECT_EQ(cGeometry.m_mapMaterialsByName.size(), 4u);
    }
}

TEST(CTreeGeometryMaterials, CapturesChangeAndRestoreTheModelMaterial)
{
    TestSysApp::Get();
    CTreeModel cModel;
    cModel.GetAssets()->m_vMaterials.push_back(Material(7, "Bark"));
    cModel.GetAssets()->m_vMaterials.back().m_nCaptureSetting = 3;
    cModel.GetAssets()->ComputeMapping();
    CTreeGeometry cGeometry(&cModel);
    cGeometry.m_bCaptureMode = true;
    STreeGeometryChunk sChunk;
    sChunk.m_nMaterialId = 7;
    cGeometry.AddChunk(sChunk);
    cGeometry.PreProcessMaterials(nullptr);
    CAssets::SMaterial* pModelMaterial = cModel.GetAssets()->GetMaterial(7);
    ASSERT_NE(pModelMaterial, nullptr);
    EXPECT_EQ(pModelMaterial->m_nCaptureSetting, 1);
    EXPECT_EQ(pModelMaterial->m_aMaps[MAP_LAYER_NORMAL].m_uiExportFlags, 5u);
    EXPECT_EQ(cGeometry.m_mapMaterials[7].m_strName, "Bark_Mat");
    EXPECT_EQ(pModelMaterial->m_strName, "Bark") << "the model keeps its own name";
    cGeometry.ResetCaptureMaterialSettings();
    EXPECT_EQ(pModelMaterial->m_nCaptureSetting, 3);
}

} // namespace
