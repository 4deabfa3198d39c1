#include "export/geometry/CTreeGeometry.h"

#include "model/tree/CBone.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace
{

TEST(CTreeGeometry, UnitConversionScalesByTheRatioOfHumanHeights)
{
    TestSysApp& cApp = TestSysApp::Get();
    const struct
    {
        float fManHeight;
        int nUnit;
        float fScale;
        float fExpected;
    } aCases[] = {
        {6.0f, 2, 1.0f, 1.8288f / 6.0f}, // feet to metres
        {6.0f, 3, 1.0f, 182.88f / 6.0f}, // feet to centimetres
        {1.8288f, 3, 1.0f, 100.0f},      // metres to centimetres
        {1.8288f, 3, 2.0f, 200.0f},      // the extra scale multiplies
        {1.8288f, 2, 1.0f, 1.0f},        // same unit
        {6.0f, 0, 3.0f, 3.0f},           // no conversion
        {4.0f, 7, 1.0f, 72.0f / 2.0f},   // halfway between yard (2) and foot (6): the yard comes first
        {72.0f, 6, 1.0f, 6.0f / 72.0f},  // inches to feet
    };
    for (const auto& c : aCases)
    {
        cApp.m_fManHeight = c.fManHeight;
        SExportOptions sOptions;
        sOptions.m_nTransformConvertUnit = c.nUnit;
        sOptions.m_fTransformScale = c.fScale;
        CTreeGeometry cGeometry(nullptr, sOptions);
        EXPECT_NEAR(cGeometry.m_sOptions.m_fTransformScale, c.fExpected, c.fExpected * 1e-5f)
            << c.fManHeight << " to unit " << c.nUnit;
        EXPECT_NEAR(cGeometry.m_matTransform[0], c.fExpected, c.fExpected * 1e-5f);
        EXPECT_NEAR(cGeometry.m_matTransform[4], c.fExpected, c.fExpected * 1e-5f);
    }
    cApp.m_fManHeight = 6.0f;
}

TEST(CTreeGeometry, TheHostIntegrationModeNeverConvertsUnits)
{
    TestSysApp& cApp = TestSysApp::Get();
    cApp.m_bBrenvo = true;
    SExportOptions sOptions;
    sOptions.m_nTransformConvertUnit = 3;
    CTreeGeometry cGeometry(nullptr, sOptions);
    cApp.m_bBrenvo = false;
    EXPECT_EQ(cGeometry.m_sOptions.m_fTransformScale, 1.0f);
}

TEST(CTreeGeometry, SwapAndFlipsBuildTheTransform)
{
    TestSysApp::Get();
    SExportOptions sOptions;
    sOptions.m_bTransformSwapYZ = true;
    sOptions.m_bTransformFlipZ = true;
    sOptions.m_fTransformScale = 2.0f;
    CTreeGeometry cGeometry(nullptr, sOptions);
    ZizMatrix3 matExpected(true);
    matExpected.RotateX(-90.0f);
    for (int i = 2; i < 9; i += 3)
        matExpected[i] = -matExpected[i];
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(cGeometry.m_matTransform[i], 2.0f * matExpected[i], 1e-6f) << i;
    // A point up the scene's Z axis lands on +Y (Y up), the flip then mirrors the new Z.
    const ZizVec3 vecUp = cGeometry.m_matTransform * ZizVec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(std::fabs(vecUp.y), 2.0f, 1e-6f);

    const struct
    {
        bool x, y, z;
        float afDiagonal[3];
    } aFlips[] = {{true, false, false, {-1, 1, 1}}, {false, true, false, {1, -1, 1}}, {true, true, true, {-1, -1, -1}}};
    for (const auto& f : aFlips)
    {
        SExportOptions s;
        s.m_bTransformFlipX = f.x;
        s.m_bTransformFlipY = f.y;
        s.m_bTransformFlipZ = f.z;
        CTreeGeometry c(nullptr, s);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.m_matTransform[i * 4], f.afDiagonal[i]);
    }
}

TEST(CTreeGeometry, LifecycleOfRecords)
{
    TestSysApp::Get();
    CTreeGeometry cGeometry;
    cGeometry.RecomputeBatchCount();
    EXPECT_EQ(cGeometry.m_nBatchCount, 1) << "a geometry never batched has its root";
    EXPECT_EQ(cGeometry.m_nExportState, 1);

    cGeometry.m_sOptions.m_nCurrentLod = 2;
    STreeGeometryChunk sChunk;
    sChunk.m_nLod = 7;
    cGeometry.AddChunk(sChunk);
    EXPECT_EQ(cGeometry.m_vChunks.back().m_nLod, 2) << "a chunk belongs to the level being gathered";
    EXPECT_EQ(cGeometry.m_vChunks.back().m_eGeometryType, EXPORT_GEOMETRY_NONE);

    CBone cBone;
    cBone.m_uiID = 4;
    cBone.m_uiParentID = 2;
    cBone.m_fRadius = 1.0f;
    cGeometry.AddBone(&cBone, nullptr);
    cGeometry.m_mapBones[4].m_vVertices.push_back(3);
    cBone.m_fRadius = 2.0f;
    cGeometry.AddBone(&cBone, nullptr);
    ASSERT_EQ(cGeometry.m_mapBones.size(), 1u);
    EXPECT_EQ(cGeometry.m_mapBones[4].m_fRadius, 2.0f);
    EXPECT_EQ(cGeometry.m_mapBones[4].m_nParentID, 2);
    EXPECT_TRUE(cGeometry.m_mapBones[4].m_vVertices.empty());

    auto* pChild = new STreeGeometryBatch;
    pChild->m_vChildren.push_back(new STreeGeometryBatch);
    cGeometry.m_sRootBatch.m_vChildren.push_back(pChild);
    cGeometry.m_sRootBatch.m_strName = "Tree";
    cGeometry.RecomputeBatchCount();
    EXPECT_EQ(cGeometry.m_nBatchCount, 3);

    const std::filesystem::path pathTemp = std::filesystem::temp_directory_path() / "verdelune_geometry_temp.txt";
    std::ofstream(pathTemp) << "x";
    cGeometry.m_vTemporaryFiles.push_back(pathTemp.string());
    cGeometry.m_mapMaterials[3].m_strName = "Bark";
    cGeometry.m_mapMovedMaterials[3] = 4;
    cGeometry.Clear(false);
    EXPECT_FALSE(std::filesystem::exists(pathTemp));
    EXPECT_TRUE(cGeometry.m_vChunks.empty());
    EXPECT_TRUE(cGeometry.m_mapBones.empty());
    EXPECT_TRUE(cGeometry.m_sRootBatch.m_vChildren.empty());
    EXPECT_EQ(cGeometry.m_sRootBatch.m_strName, "Tree") << "the root keeps its name";
    EXPECT_EQ(cGeometry.m_mapMaterials.size(), 1u);
    EXPECT_EQ(cGeometry.m_mapMovedMaterials.size(), 1u);
    cGeometry.Clear(true);
    EXPECT_TRUE(cGeometry.m_mapMaterials.empty());
    EXPECT_TRUE(cGeometry.m_mapMovedMaterials.empty());
}

} // namespace
