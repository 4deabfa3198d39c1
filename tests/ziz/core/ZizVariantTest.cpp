#include "ziz/core/ZizVariant.h"
#include "ziz/core/ZizDataType.h"

#include <gtest/gtest.h>

TEST(ZizDataType, TextsOfEveryNumber)
{
    const struct
    {
        int m_nType;
        const char* m_pText;
    } cases[] = {
        {0, "Uninitialized"},
        {1, "Unknown"},
        {2, "Boolean"},
        {3, "Integer"},
        {4, "Real"},
        {5, "Unknown"},
        {6, "String"},
        {7, "Filename"},
        {8, "Folder"},
        {9, "Color"},
        {10, "Interpolated Color"},
        {11, "Unknown"},
        {15, "Unknown"},
        {16, "Input Object"},
        {17, "Display Object"},
        {18, "Display System"},
        {19, "Manipulator Object"},
        {20, "Container Object"},
        {21, "Unknown"},
        {22, "Unknown"},
        {23, "Unknown"},
        {-1, "Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(ZizDataTypeText(c.m_nType), c.m_pText) << "type " << c.m_nType;
}

TEST(ZizVariant, ColourCellsStartOpaqueWhiteOthersZero)
{
    for (ZizDataType type : {ZIZ_UNINITIALIZED, ZIZ_BOOL, ZIZ_INT, ZIZ_REAL, ZIZ_STRING, ZIZ_INTERP_COLOR,
                             ZIZ_CONTAINER_OBJECT, ZIZ_CUSTOM_CURVE})
        EXPECT_EQ(ZizVariant(type).AsUnsigned(), 0u) << ZizDataTypeText(type);
    EXPECT_EQ(ZizVariant(ZIZ_COLOR).AsUnsigned(), 0xFFFFFFFFu);

    ZizVariant cell(ZIZ_COLOR);
    cell.SetDataType(ZIZ_INT);
    EXPECT_EQ(cell.AsUnsigned(), 0u);
}

TEST(ZizVariant, AssignmentsStoreTheirBits)
{
    ZizVariant cell(ZIZ_COLOR);
    cell = true;
    EXPECT_EQ(cell.AsUnsigned(), 0x00000001u) << "a bool clears the whole cell first";
    EXPECT_TRUE(cell.AsBool());

    cell = 0.1;
    EXPECT_EQ(cell.AsFloat(), 0.1f) << "a double is stored as the nearest float";

    cell = -5;
    EXPECT_EQ(cell.AsInt(), -5);
    EXPECT_EQ(cell.AsUnsigned(), 0xFFFFFFFBu);

    cell = 0x12345678u;
    EXPECT_EQ(cell.AsUnsigned(), 0x12345678u);
    EXPECT_TRUE(cell.AsBool()) << "the lowest byte 0x78 reads true";

    cell = 0x100u;
    EXPECT_FALSE(cell.AsBool()) << "only the lowest byte counts as the bool";
}

TEST(ZizVariant, PackedColourLayout)
{
    EXPECT_EQ(ZizPackColor(255, 0, 0, 255), 0xFF0000FFu) << "opaque red";
    EXPECT_EQ(ZizPackColor(0, 255, 0, 0), 0x0000FF00u);
    EXPECT_EQ(ZizPackColor(0, 0, 255, 0), 0x00FF0000u);
}
