#include "export/game/GameVertexPacking.h"
#include "export/geometry/STreeGeometryBatch.h"
#include "export/raw/RawLists.h"
#include "model/skin/WindPacking.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(GameVertexPacking, UnitVectorsPackXInSeventeenStepsAndYZInSixteen)
{
    EXPECT_EQ(PackNormalizedFloatSDK(ZizVec3(1, 0, 0)), 16.46484375f);
    EXPECT_EQ(PackNormalizedFloatSDK(ZizVec3(0, 0, 1)), 8.49609375f);
    EXPECT_EQ(PackNormalizedFloatSDK(ZizVec3(-1, -1, -1)), 0.0f);
}

TEST(GameVertexPacking, OlderVertexWindWordsFollowTheGeometryType)
{
    SExportVertex v;
    v.m_afWindData[0] = 1234.75f;                              // 1234 thousandths, a fraction dropped
    v.m_afWindData[1] = PackNormalizedFloat(ZizVec3(0, 1, 0)); // branch direction
    v.m_afWindData[4] = 1.0f;                                  // frond vector A (1, 0, 0)
    v.m_afWindData[7] = 0.25f;
    v.m_afWindData[8] = 0.5f;
    v.m_afWindData[9] = 3.0f;   // leaf value A
    v.m_afWindData[12] = 2.0f;  // leaf vector B (0, 0, 2)
    v.m_afWindData[13] = -1.0f; // leaf vector C (-1, 0, 0)
    v.m_bChunkFlag = true;
    v.m_uiBoneId = 7;
    // Y and Z swapped.
    const ZizMatrix3 M(1, 0, 0, 0, 0, 1, 0, 1, 0);
    const float fUp = PackNormalizedFloatSDK(ZizVec3(0, 0, 1));

    v.m_eGeometryType = EXPORT_GEOMETRY_FRONDS;
    const auto sFrond = PackGameVertex8(v, M);
    EXPECT_FLOAT_EQ(sFrond.m_vecWindBranch.x, 1.234f);
    // The branch direction (0, 1, 0), unpacked, swapped to about (0, 0, 1) and repacked: x in the
    // middle step 8, y in the middle step 7, z near the top.
    const float fDirection = sFrond.m_vecWindBranch.y;
    EXPECT_EQ(std::floor(fDirection), 8.0f);
    EXPECT_EQ(std::floor((fDirection - 8.0f) * 16.0f), 7.0f);
    EXPECT_GE(fDirection, fUp - 0.00390625f);
    EXPECT_EQ(sFrond.m_vecWindNonBranch, ZizVec3(16.46484375f, 0.25f, 0.5f));
    EXPECT_EQ(sFrond.m_bWindLeaf2, 1);
    EXPECT_EQ(sFrond.m_uiBoneId, 7u);

    v.m_eGeometryType = EXPORT_GEOMETRY_CAMERA_FACING_LEAVES;
    const auto sLeaf = PackGameVertex8(v, M);
    EXPECT_EQ(sLeaf.m_vecWindNonBranch,
              ZizVec3(3.0f, PackNormalizedFloatSDK(ZizVec3(0, 1, 0)), PackNormalizedFloatSDK(ZizVec3(-1, 0, 0))));

    v.m_eGeometryType = EXPORT_GEOMETRY_CAPS;
    EXPECT_EQ(PackGameVertex8(v, M).m_vecWindNonBranch, ZizVec3(0, 0, 0));
    EXPECT_EQ(PackGameVertex8(v, M).m_uiReserved, 0u);
    // A zero-length normal stays zero.
    EXPECT_EQ(PackGameVertex8(v, M).m_vecNormal, ZizVec3(0, 0, 0));
}

TEST(GameVertexPacking, BranchPositionsBecomeGridCells)
{
    const ZizBox3 cBox(ZizVec3(0, 0, 0), ZizVec3(10, 10, 10));
    const CWindPositionGrid cGrid(cBox, ZizMatrix3(true));
    EXPECT_EQ(cGrid.m_vecResolution, ZizVec3(6, 6, 7));
    EXPECT_EQ(cGrid.Cell(ZizVec3(10, 10, 10)), 251.0f / 256.0f);
    EXPECT_EQ(cGrid.Cell(ZizVec3(5, 5, 5)), 129.0f / 256.0f);
    EXPECT_EQ(cGrid.Cell(ZizVec3(0, 0, 0)), 0.0f);
    // A swap of Y and Z, with a scale, turns the grid; a scale alone does not.
    EXPECT_EQ(CWindPositionGrid(cBox, ZizMatrix3(0.3048f, 0, 0, 0, 0, 0.3048f, 0, 0.3048f, 0)).m_vecResolution,
              ZizVec3(6, 7, 6));
    EXPECT_EQ(CWindPositionGrid(cBox, ZizMatrix3(0.3048f, 0, 0, 0, 0.3048f, 0, 0, 0, 0.3048f)).m_vecResolution,
              ZizVec3(6, 6, 7));
    // No extent along an axis: cell 0 on it; an empty box: cell 0 everywhere.
    const CWindPositionGrid cFlat(ZizBox3(ZizVec3(0, 2, 0), ZizVec3(10, 2, 10)), ZizMatrix3(true));
    EXPECT_EQ(cFlat.Cell(ZizVec3(10, 2, 10)), (5.0f + 6.0f * 36.0f) / 256.0f);
    EXPECT_EQ(CWindPositionGrid(ZizBox3(), ZizMatrix3(true)).Cell(ZizVec3(1, 2, 3)), 0.0f);
}
