// FBX files written by Assimp (tests/data/fbx/mesh/make_fixtures.sh), read into mesh levels.
#include "export/fbx/SceneContext.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace
{
std::string Fixture(const char* szName)
{
    return std::string(VERDELUNE_TEST_DATA_DIR) + "/fbx/mesh/" + szName;
}

SMeshInfo::SLod Read(const std::string& strLodName)
{
    const std::string strFile = strLodName.substr(0, strLodName.find_last_of('#'));
    SceneContext cContext(strFile.c_str(), 720, 486, false);
    cContext.LoadFile();
    SMeshInfo::SLod sLod;
    sLod.m_strFilename = strLodName;
    cContext.FillMeshData(&sLod);
    return sLod;
}

// Positions rounded to 1e-4, so the axis conversion's rounding does not matter.
std::set<std::tuple<int, int, int>> Positions(const SMeshInfo::SLod& sLod)
{
    std::set<std::tuple<int, int, int>> set;
    const auto Round = [](float f) { return static_cast<int>(std::lround(f * 1e4f)); };
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
        set.emplace(Round(v.m_vecPosition.x), Round(v.m_vecPosition.y), Round(v.m_vecPosition.z));
    return set;
}

std::string ReadBytes(const std::string& strPath)
{
    std::ifstream cFile(strPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(cFile), {});
}
} // namespace

TEST(SceneContext, CubeWeldsToFourCornersPerFaceAndTriangulates)
{
    const SMeshInfo::SLod sLod = Read(Fixture("cube.fbx"));
    EXPECT_EQ(sLod.m_vVertices.size(), 24u);
    ASSERT_EQ(sLod.m_vIndices.size(), 36u);
    for (uint32_t i : sLod.m_vIndices)
        ASSERT_LT(i, 24u);
    // The file is Y-up; read Z-up, the cube's y (0..1) becomes z and its z (0..1) becomes -y.
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
    {
        EXPECT_TRUE(v.m_vecPosition.y <= 1e-6f && v.m_vecPosition.y >= -1.0f - 1e-6f) << v.m_vecPosition.y;
        EXPECT_TRUE(v.m_vecPosition.z >= -1e-6f && v.m_vecPosition.z <= 1.0f + 1e-6f) << v.m_vecPosition.z;
        EXPECT_NEAR(v.m_vecNormal.Length(), 1.0f, 1e-5f);
        EXPECT_EQ(v.m_vecTexCoords2, ZizVec2(0, 0)) << "one UV set: the second coordinate stays zero";
        EXPECT_EQ(v.m_vecColor, ZizVec3(1, 1, 1)) << "no colour set";
    }
    // The top face (y = 1 in the file) points up after the conversion.
    int nUp = 0;
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
        nUp += std::fabs(v.m_vecPosition.z - 1.0f) < 1e-6f && std::fabs(v.m_vecNormal.z - 1.0f) < 1e-5f;
    EXPECT_EQ(nUp, 4);
}

TEST(SceneContext, NameFilterReadsOnlyTheNamedMeshIgnoringCase)
{
    for (const char* szFilter : {"#Leaf", "#leaf", "#LEAF"})
    {
        SCOPED_TRACE(szFilter);
        const SMeshInfo::SLod sLod = Read(Fixture("scene.fbx") + szFilter);
        EXPECT_EQ(sLod.m_vIndices.size(), 3u);
        // The leaf triangle at file z = 2, now y = -2.
        const auto set = Positions(sLod);
        EXPECT_EQ(set.size(), 3u);
        EXPECT_TRUE(set.count({0, -20000, 0}) && set.count({10000, -20000, 0}) && set.count({0, -20000, 10000}));
        EXPECT_EQ(sLod.m_v3dAnchors.size(), 4u) << "anchors ignore the filter";
    }
    EXPECT_TRUE(Read(Fixture("scene.fbx") + "#Twig").m_vIndices.empty()) << "no mesh of that name";
}

TEST(SceneContext, AnchorsAreNoGeometryAndNumberTheirMaterialGroups)
{
    const SMeshInfo::SLod sLod = Read(Fixture("scene.fbx"));
    // Trunk quad (two triangles) and leaf triangle; the four marker meshes are anchors.
    EXPECT_EQ(sLod.m_vIndices.size(), 9u);
    ASSERT_EQ(sLod.m_v3dAnchors.size(), 4u);
    // Anchor_01 Bark, twigInstance None, anchor_2 Bark, leafInstance Leaf.
    const int anGroups[4] = {1, 2, 1, 3};
    for (int i = 0; i < 4; ++i)
    {
        const SMeshInfo::S3dAnchor& s = sLod.m_v3dAnchors[i];
        EXPECT_EQ(s.m_nGroup, anGroups[i]) << i;
        EXPECT_EQ(s.m_nIndexPos, -1);
        EXPECT_EQ(s.m_vecPoint, ZizVec3(0, 0, 0)) << "the markers' nodes sit at the origin";
    }
}

TEST(SceneContext, MissingAndNullFilesStayUnloaded)
{
    SceneContext cMissing(Fixture("gone.fbx").c_str(), 720, 486, false);
    EXPECT_EQ(cMissing.m_eStatus, SceneContext::Unloaded);
    EXPECT_FALSE(cMissing.LoadFile());
    EXPECT_EQ(cMissing.m_vCameras.GetCount(), 0);
    EXPECT_EQ(cMissing.m_vAnimStackNames.GetCount(), 0);
    EXPECT_FALSE(cMissing.m_strError.empty());
    SMeshInfo::SLod sLod;
    cMissing.FillMeshData(&sLod);
    EXPECT_TRUE(sLod.m_vVertices.empty());

    SceneContext cNull(nullptr, 720, 486, false);
    EXPECT_EQ(cNull.m_eStatus, SceneContext::Unloaded) << "no file name is an error, not a default file";
    EXPECT_FALSE(cNull.LoadFile());
}

TEST(SceneContext, LoadingTwiceChangesNothingAndStacksOutOfRangeFail)
{
    SceneContext cContext(Fixture("cube.fbx").c_str(), 720, 486, false);
    ASSERT_EQ(cContext.m_eStatus, SceneContext::MustBeLoaded);
    ASSERT_TRUE(cContext.LoadFile());
    EXPECT_EQ(cContext.m_eStatus, SceneContext::MustBeRefreshed);
    EXPECT_FALSE(cContext.LoadFile());
    EXPECT_FALSE(cContext.SetCurrentAnimStack(-1));
    EXPECT_FALSE(cContext.SetCurrentAnimStack(cContext.m_vAnimStackNames.GetCount()));
    SMeshInfo::SLod sLod;
    cContext.FillMeshData(&sLod);
    cContext.FillMeshData(&sLod);
    ASSERT_EQ(sLod.m_vVertices.size(), 48u) << "each call appends";
    EXPECT_EQ(*std::min_element(sLod.m_vIndices.begin() + 36, sLod.m_vIndices.end()), 24u);
}

TEST(SceneContext, CorruptedFilesFailWithAMessage)
{
    const std::string strGood = ReadBytes(Fixture("cube.fbx"));
    ASSERT_GT(strGood.size(), 400u);
    QTemporaryDir cDir;
    struct SCase
    {
        const char* m_szName;
        std::string m_strBytes;
        bool m_bMustFail = true;
    };
    std::string strLying = strGood;
    // The first top-level record's end offset (7.5: 64-bit at byte 27) pointing far past the file.
    strLying[27 + 4] = '\x7f';
    std::string strCounts = strGood;
    for (size_t i = 300; i < 340; ++i)
        strCounts[i] = '\xff';
    const SCase aCases[] = {{"truncated", strGood.substr(0, strGood.size() / 2)},
                            {"header only", strGood.substr(0, 27)},
                            {"lying offset", strLying},
                            {"lying counts", strCounts, false},
                            {"empty", ""}};
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(s.m_szName);
        const std::string strPath = (cDir.path() + "/bad.fbx").toStdString();
        std::ofstream(strPath, std::ios::binary) << s.m_strBytes;
        SceneContext cContext(strPath.c_str(), 720, 486, false);
        const bool bLoaded = cContext.LoadFile();
        SMeshInfo::SLod sLod;
        cContext.FillMeshData(&sLod);
        if (s.m_bMustFail)
        {
            EXPECT_FALSE(bLoaded);
        }
        if (!bLoaded)
        {
            EXPECT_EQ(cContext.m_eStatus, SceneContext::Unloaded);
            EXPECT_FALSE(cContext.m_strError.empty());
        }
        for (uint32_t i : sLod.m_vIndices)
            ASSERT_LT(i, sLod.m_vVertices.size());
    }
}
