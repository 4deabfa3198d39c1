#include "assets/CAssets.h"
#include "assets/FindUniqueName.h"
#include "tests/support/TestSysApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace
{

struct SNamed
{
    std::string m_strName;
};

std::string Unique(const std::string& strName, std::vector<std::string> vTaken)
{
    std::vector<SNamed> vRecords;
    for (const std::string& s : vTaken)
        vRecords.push_back({s});
    return FindUniqueName(strName, vRecords);
}

} // namespace

TEST(FindUniqueName, CountsUpOrAppendsTwo)
{
    struct SCase
    {
        std::string m_strName;
        std::vector<std::string> m_vTaken;
        std::string m_strExpected;
    };
    const std::string strMax = std::to_string(INT_MAX);
    const SCase aCases[] = {
        {"Bark", {}, "Bark"},
        {"Bark", {"Bark"}, "Bark 2"},
        {"Bark", {"Bark", "Bark 2"}, "Bark 3"},
        {"Bark", {"Bark 2", "Bark"}, "Bark 3"},
        {"Leaf 7", {"Leaf 7"}, "Leaf 8"},
        {"Leaf7", {"Leaf7"}, "Leaf7 2"},
        {"Leaf -3", {"Leaf -3"}, "Leaf -2"},
        {"Leaf +4", {"Leaf +4"}, "Leaf 5"},
        {"Bark ", {"Bark "}, "Bark  2"},
        {"", {""}, " 2"},
        {"bark", {"Bark"}, "bark"},
        // The largest 32-bit number still counts up, in 64 bits, instead of wrapping negative;
        // one beyond it is no 32-bit number any more and gains a word.
        {"Leaf " + strMax, {"Leaf " + strMax}, "Leaf 2147483648"},
        {"Leaf " + strMax, {"Leaf " + strMax, "Leaf 2147483648"}, "Leaf 2147483648 2"},
        {"Leaf 99999999999", {"Leaf 99999999999"}, "Leaf 99999999999 2"},
    };
    for (const SCase& c : aCases)
        EXPECT_EQ(Unique(c.m_strName, c.m_vTaken), c.m_strExpected) << "name \"" << c.m_strName << "\"";
}

class CAssetsTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CAssets m_cAssets{nullptr};
};

TEST_F(CAssetsTest, NewLibraryHoldsOnlyTheTerrainMaskWithAFreshId)
{
    EXPECT_TRUE(m_cAssets.m_vMaterials.empty());
    EXPECT_TRUE(m_cAssets.m_vMeshes.empty());
    EXPECT_TRUE(m_cAssets.m_vRoughness.empty());
    ASSERT_EQ(m_cAssets.m_vMasks.size(), 1u);
    EXPECT_EQ(m_cAssets.m_vMasks[0].m_strName, "Terrain");
    CAssets cSecond(nullptr);
    EXPECT_EQ(cSecond.m_vMasks[0].m_nId, m_cAssets.m_vMasks[0].m_nId + 1);
    EXPECT_EQ(m_cAssets.m_sDefaultMaterial.m_strName, "Default");
    EXPECT_TRUE(m_cAssets.m_sErrorMaterial.m_bTwoSided);
    EXPECT_EQ(m_cAssets.m_sErrorMaterial.m_aMaps[MAP_LAYER_SPECULAR].m_vecColor.y, 1.0f);
}

TEST_F(CAssetsTest, CreatingFindsRenamesOrAppends)
{
    const int n0 = m_cAssets.MakeNewMaterial("Bark", -1);
    const int n1 = m_cAssets.MakeNewMaterial("Bark", -1);
    const int n2 = m_cAssets.MakeNewMaterial("Bark", -1);
    EXPECT_EQ(n1, n0 + 1);
    EXPECT_EQ(n2, n0 + 2);
    EXPECT_EQ(m_cAssets.m_vMaterials[n1].m_strName, "Bark 2");
    EXPECT_EQ(m_cAssets.m_vMaterials[n2].m_strName, "Bark 3");
    EXPECT_EQ(m_cAssets.m_vMaterials[n2].m_nID, m_cAssets.m_vMaterials[n0].m_nID + 2);

    // An explicit id leaves the counter alone, and a fresh id skips the ids already taken.
    const int nNext = m_cAssets.m_vMaterials[n2].m_nID + 1;
    m_cAssets.MakeNewMaterial("Explicit", nNext);
    const int n4 = m_cAssets.MakeNewMaterial("Fresh", -1);
    EXPECT_EQ(m_cAssets.m_vMaterials[n4].m_nID, nNext + 1);

    const int nFrond = m_cAssets.MakeNewMesh("Frond", 12);
    EXPECT_EQ(m_cAssets.MakeNewMesh("Frond", 12), nFrond);
    EXPECT_EQ(m_cAssets.m_vMeshes.size(), 1u);
    EXPECT_EQ(m_cAssets.m_vMeshes[0].m_vecWind.y, 1.0f);
    EXPECT_TRUE(m_cAssets.m_vMeshes[0].m_bRippleDirectionIsNormal);
    EXPECT_TRUE(m_cAssets.m_vMeshes[0].m_vLods[2].m_boxExtents.IsValid());

    const int nRock = m_cAssets.MakeNewMask("Rock", 400);
    EXPECT_EQ(m_cAssets.MakeNewMask("Sand", 400), nRock);
    EXPECT_EQ(m_cAssets.m_vMasks[nRock].m_strName, "Sand");

    m_cAssets.MakeNewRoughness("Bark", 3);
    const int nBark2 = m_cAssets.MakeNewRoughness("Bark", 9);
    EXPECT_EQ(m_cAssets.m_vRoughness[nBark2].m_strName, "Bark 2");
    EXPECT_EQ(m_cAssets.m_vRoughness[nBark2].m_nId, 9);
    EXPECT_EQ(m_cAssets.m_mapRoughnessIndices.at(9), nBark2);
}

TEST_F(CAssetsTest, DeletingAMeshForgetsItsCutoutUses)
{
    m_cAssets.MakeNewMesh("Leaf", 21);
    m_cAssets.MakeNewMesh("Twig", 22);
    CAssets::SMaterial& sPlain = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("Plain", 31)];
    sPlain.m_nCutoutMeshID = 21;
    sPlain.m_vSupplementalCutoutMeshIDs = {22, 21, -1};
    CAssets::SMaterial& sGroup = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("Group", 32)];
    sGroup.m_bIsGroup = true;
    sGroup.m_nCutoutMeshID = 21;

    m_cAssets.DeleteMesh(5);
    EXPECT_EQ(m_cAssets.m_vMeshes.size(), 2u);
    m_cAssets.DeleteMesh(0);
    EXPECT_EQ(m_cAssets.GetMesh(21), nullptr);
    EXPECT_NE(m_cAssets.GetMesh(22), nullptr);
    EXPECT_EQ(m_cAssets.m_vMaterials[0].m_nCutoutMeshID, -1);
    EXPECT_EQ(m_cAssets.m_vMaterials[0].m_vSupplementalCutoutMeshIDs, (std::vector<int32_t>{22, -1, -1}));
    EXPECT_EQ(m_cAssets.m_vMaterials[1].m_nCutoutMeshID, 21);
}

TEST_F(CAssetsTest, DeletingAMaterialMovesTheLaterOnesWithTheirTextures)
{
    for (int i = 0; i < 3; ++i)
    {
        CAssets::SMaterial& s = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("M" + std::to_string(i), 50 + i)];
        s.m_auiGlTextures[0] = 100 + i;
        s.m_aMaps[MAP_LAYER_COLOR].m_bNeedsReload = false;
        s.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = ZizVec2(64.0f * (i + 1), 32.0f);
    }
    m_cAssets.m_vMaterials[2].m_nBackMaterialID = 50;
    m_cAssets.DeleteMaterial(0);
    ASSERT_EQ(m_cAssets.m_vMaterials.size(), 2u);
    // Each moved material still names its own texture and keeps its load state.
    EXPECT_EQ(m_cAssets.m_vMaterials[0].m_nID, 51);
    EXPECT_EQ(m_cAssets.m_vMaterials[0].m_auiGlTextures[0], 101u);
    EXPECT_EQ(m_cAssets.m_vMaterials[1].m_auiGlTextures[0], 102u);
    EXPECT_FALSE(m_cAssets.m_vMaterials[1].m_aMaps[MAP_LAYER_COLOR].m_bNeedsReload);
    EXPECT_EQ(m_cAssets.m_vMaterials[1].m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize.x, 192.0f);
    EXPECT_EQ(m_cAssets.m_vMaterials[1].m_nBackMaterialID, 0);
    EXPECT_EQ(m_cAssets.m_mapMaterialIndices.at(52), 1);
    // The textures are the library's to free; forget the made-up names before it does.
    for (CAssets::SMaterial& s : m_cAssets.m_vMaterials)
        s.m_auiGlTextures[0] = 0;
}

TEST_F(CAssetsTest, ListingPruningAndLookup)
{
    m_cAssets.MakeNewMaterial("A", 61);
    m_cAssets.MakeNewMaterial("B", 62);
    std::vector<SAssetInfo> vList(4);
    vList[1].m_nSourceId = 7;
    m_cAssets.GetMaterialAssets(vList);
    ASSERT_EQ(vList.size(), 2u);
    EXPECT_EQ(vList[1].m_strName, "B");
    EXPECT_EQ(vList[1].m_nId, 62);
    EXPECT_EQ(vList[1].m_nSourceId, 7);

    CAssets::SMesh& sMesh = m_cAssets.m_vMeshes[m_cAssets.MakeNewMesh("Rock", 71)];
    sMesh.m_vLods[0].m_vVertices.resize(2);
    sMesh.m_vLods[0].m_vVertices[1].m_vecPosition = ZizVec3(0.0f, 4.0f, 3.0f);
    SMeshInfo* pMesh = m_cAssets.GetMesh(71);
    ASSERT_EQ(pMesh, &m_cAssets.m_vMeshes[0]);
    EXPECT_EQ(pMesh->m_vLods[0].m_vDistanceScales, (std::vector<float>{0.0f, 1.0f}));
    m_cAssets.m_vMeshes[0].m_pCombinedLods = new SMeshInfo;
    EXPECT_EQ(m_cAssets.GetMesh(71), m_cAssets.m_vMeshes[0].m_pCombinedLods);

    std::set<unsigned int> setMaterials{62}, setNone;
    m_cAssets.KeepOnlyTheseAssets(setMaterials, setNone, setNone, setNone);
    ASSERT_EQ(m_cAssets.m_vMaterials.size(), 1u);
    EXPECT_EQ(m_cAssets.m_vMaterials[0].m_strName, "B");
    EXPECT_TRUE(m_cAssets.m_vMeshes.empty());
    EXPECT_TRUE(m_cAssets.m_vMasks.empty());

    const int nTerrain = m_cAssets.MakeNewMask("Terrain", -1);
    CAssets cOther(nullptr);
    EXPECT_GT(m_cAssets.m_vMasks[nTerrain].m_nId, 1);
}

TEST(SMeshInfo, WeldingOrderAndCopies)
{
    SMeshAssetVertex a, b;
    b.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
    b.m_afExtra[3] = 5.0f;
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    b.m_vecPosition.x = -0.0f;
    EXPECT_FALSE(a < b || b < a);
    b.m_vecColor.z = 0.5f;
    EXPECT_TRUE(b < a);
    std::map<SMeshAssetVertex, int> mapWeld;
    mapWeld[a] = 0;
    mapWeld.emplace(b, 1);
    EXPECT_EQ(mapWeld.size(), 2u);

    SMeshInfo sInfo;
    EXPECT_EQ(sInfo.m_vLods.size(), 3u);
    EXPECT_EQ(sInfo.m_nOrient, 6);
    EXPECT_EQ(sInfo.m_vLods[1].m_nNearestVertex, -1);
    EXPECT_FALSE(sInfo.m_vLods[1].m_boxExtents.IsValid());
}

TEST(CAssetsMesh, InitializeCutoutTouchesOnlyLevelsWithoutOne)
{
    CAssets::SMesh sMesh;
    sMesh.m_vLods[0].m_bCutout = true;
    sMesh.m_vLods[0].m_fAngle = 12.0f;
    sMesh.InitializeCutout();
    EXPECT_TRUE(sMesh.m_vLods[0].m_vMask.empty());
    EXPECT_EQ(sMesh.m_vLods[1].m_vMask.size(), 65536u);
    EXPECT_EQ(sMesh.m_vLods[2].m_vColors.size(), 65536u);
    EXPECT_EQ(sMesh.m_vLods[2].m_vPoints.size(), 4u);
    EXPECT_EQ(sMesh.m_vLods[1].m_vecPivot.y, 0.25f);
    sMesh.m_vLods[1].m_vMask[0] = false;
    sMesh.InitializeCutout();
    EXPECT_FALSE(sMesh.m_vLods[1].m_vMask[0]);
}

TEST_F(CAssetsTest, MaterialQueriesAnswerByIdWithFallbacks)
{
    CAssets::SMaterial& sLeaf = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("Leaf", 81)];
    sLeaf.m_nCutoutMeshID = 7;
    sLeaf.m_vSupplementalCutoutMeshIDs = {8, 9};
    sLeaf.m_aMaps[MAP_LAYER_COLOR].m_bLoadFailed = true;
    sLeaf.m_aMaps[MAP_LAYER_OPACITY].m_vecTextureSize = ZizVec2(256.0f, 512.0f);
    sLeaf.m_vUVAreas.push_back({"a", {0.0f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, {0.0f, 1.0f}});
    CAssets::SMaterial& sBare = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("Bare", 82)];
    sBare.m_aMaps[MAP_LAYER_COLOR].m_vecTextureSize = ZizVec2(200.0f, 100.0f);
    sBare.m_vSupplementalCutoutMeshIDs = {42, 3, 42};

    struct SCutout
    {
        unsigned int m_uiId;
        int m_nSelector;
        unsigned int m_uiIndex;
        int m_nExpected;
    };
    const SCutout aPicks[] = {{81, CAssets::c_nAnyMesh, 5, 9},         {81, CAssets::c_nAnyMesh, 3, 7},
                              {81, CAssets::c_nPrimaryMesh, 4, 7},     {81, CAssets::c_nNotPrimaryMesh, 3, 9},
                              {82, CAssets::c_nNotPrimaryMesh, 3, 42}, {999, 15, 0, 15}};
    for (const SCutout& c : aPicks)
        EXPECT_EQ(m_cAssets.GetMaterialAssignedCutout(c.m_uiId, c.m_nSelector, c.m_uiIndex), c.m_nExpected)
            << c.m_uiId << " " << c.m_nSelector << " " << c.m_uiIndex;

    std::vector<int> vOut;
    m_cAssets.GetAllMaterialAssignedCutouts(82, CAssets::c_nPrimaryMesh, vOut);
    EXPECT_EQ(vOut, (std::vector<int>{-1}));
    vOut.clear();
    m_cAssets.GetAllMaterialAssignedCutouts(82, 42, vOut);
    EXPECT_EQ(vOut, (std::vector<int>{42, 42}));
    vOut.clear();
    m_cAssets.GetAllMaterialAssignedCutouts(999, CAssets::c_nAnyMesh, vOut);
    EXPECT_EQ(vOut, (std::vector<int>{CAssets::c_nSimpleLeaf}));

    EXPECT_FLOAT_EQ(m_cAssets.GetMaterialAspectRatio(81, -1), 0.5f);
    EXPECT_FLOAT_EQ(m_cAssets.GetMaterialAspectRatio(82, 0), 2.0f);
    EXPECT_FLOAT_EQ(m_cAssets.GetMaterialAspectRatio(81, 0), 0.25f);
    EXPECT_EQ(m_cAssets.MaterialTextureSize(81).x, 256.0f);
    float fSpacing = 5.0f;
    EXPECT_EQ(m_cAssets.GetMaterialBackMaterial(999, fSpacing), -1);
    EXPECT_EQ(fSpacing, 5.0f);
    EXPECT_TRUE(m_cAssets.IsMaterialTwoSided(999));
    EXPECT_FALSE(m_cAssets.GetMeshGroupExtentsForMaterial(81).IsValid());

    sLeaf.m_cSeasonCurve = ZizBezierSpline::Curve(1.4f, 0.0f, -0.2f, 0.0f);
    EXPECT_EQ(m_cAssets.EvaluateMaterialSeasonCurve(81, 0.0f), 1.0f);
    EXPECT_EQ(m_cAssets.EvaluateMaterialSeasonCurve(81, 1.0f), 0.0f);
    EXPECT_EQ(m_cAssets.EvaluateMaterialSeasonCurve(999, 0.5f), 1.0f);

    CAssets::SMaterial& sGroup = m_cAssets.m_vMaterials[m_cAssets.MakeNewMaterial("Set", 83)];
    sGroup.m_bIsGroup = true;
    sGroup.m_vMembers = {{81, 2.0f}, {404, 1.0f}};
    std::vector<CAssets::SGroupEntry> vEntries;
    m_cAssets.ExpandGroup(83, vEntries);
    m_cAssets.ExpandGroup(999, vEntries);
    ASSERT_EQ(vEntries.size(), 3u);
    EXPECT_EQ(vEntries[0].m_pSeasonCurve, &m_cAssets.GetMaterial(81)->m_cSeasonCurve);
    EXPECT_EQ(vEntries[1].m_pSeasonCurve, nullptr);
    EXPECT_EQ(vEntries[2].m_nId, 0);
    m_cAssets.GetMaterial(83)->m_bOverrideSeason = true;
    vEntries.clear();
    m_cAssets.ExpandGroup(83, vEntries);
    EXPECT_EQ(vEntries[1].m_pSeasonCurve, &m_cAssets.GetMaterial(83)->m_cSeasonCurve);
}

TEST_F(CAssetsTest, MaterialFromFileFindsItsSiblingMaps)
{
    QTemporaryDir cDir;
    for (const char* pName : {"bark.png", "bark_NRM.png", "bark_Normal.png", "bark_Roughness.png", "bark_Height.png"})
    {
        QFile cFile(cDir.filePath(pName));
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
    }
    std::string strFile = cDir.filePath("bark.png").toStdString();
    const unsigned int uiId = m_cAssets.MakeMaterialFromFilename(strFile, false);
    const CAssets::SMaterial* pMaterial = m_cAssets.GetMaterial(static_cast<int>(uiId));
    ASSERT_NE(pMaterial, nullptr);
    EXPECT_EQ(pMaterial->m_strName, "bark");
    EXPECT_EQ(pMaterial->m_aMaps[MAP_LAYER_COLOR].m_strFilename, strFile);
    EXPECT_EQ(pMaterial->m_aMaps[MAP_LAYER_NORMAL].m_strFilename, cDir.filePath("bark_Normal.png").toStdString());
    EXPECT_TRUE(pMaterial->m_aMaps[MAP_LAYER_GLOSS].m_bInvert);
    EXPECT_EQ(pMaterial->m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x, 1.0f);
    EXPECT_EQ(pMaterial->m_aMaps[MAP_LAYER_HEIGHT].m_vecColor.y, 0.0f);
    EXPECT_TRUE(pMaterial->m_aMaps[MAP_LAYER_AO].m_strFilename.empty());
    EXPECT_TRUE(m_cAssets.HasChanged());
    EXPECT_EQ(m_cAssets.MakeMaterialFromFilename(strFile, false), uiId + 1);
    EXPECT_EQ(m_cAssets.m_vMaterials.back().m_strName, "bark 2");

    CAssets::SMaterial sNamed;
    sNamed.m_strName = "My  Bark.png";
    EXPECT_EQ(sNamed.GetVqeMapFilename(MAP_LAYER_AO, "tga"), "My__Bark_AO.tga");
    sNamed.m_strName = "a\\\\b/c.xyz";
    EXPECT_EQ(sNamed.GetVqeMapFilename(MAP_LAYER_COLOR, ""), "a/b/c");
}
