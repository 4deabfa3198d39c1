#include "ziz/math/CQuad.h"

#include "tests/support/TestSysApp.h"

#include <cmath>

#include <gtest/gtest.h>

namespace
{

std::vector<CSubDivVertex> UnitSquare()
{
    std::vector<CSubDivVertex> vVertices(4);
    vVertices[0].m_vecPosition = {0.0f, 0.0f, 0.0f};
    vVertices[1].m_vecPosition = {1.0f, 0.0f, 0.0f};
    vVertices[2].m_vecPosition = {1.0f, 1.0f, 0.0f};
    vVertices[3].m_vecPosition = {0.0f, 1.0f, 0.0f};
    return vVertices;
}

CQuad Quad(int a, int b, int c, int d)
{
    CQuad cQuad;
    cQuad.m_anCorners[0] = a;
    cQuad.m_anCorners[1] = b;
    cQuad.m_anCorners[2] = c;
    cQuad.m_anCorners[3] = d;
    return cQuad;
}

TEST(CQuad, StartsUnsetAndAvailable)
{
    const CQuad cQuad;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cQuad.m_anCorners[i], -1);
        EXPECT_EQ(cQuad.m_afReserved[i], 1.0f);
    }
    EXPECT_TRUE(cQuad.m_bAvailable);
}

TEST(CQuad, NormalFollowsWinding)
{
    const std::vector<CSubDivVertex> vSquare = UnitSquare();
    EXPECT_EQ(Quad(0, 1, 2, 3).ComputeNormal(&vSquare), ZizVec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Quad(3, 2, 1, 0).ComputeNormal(&vSquare), ZizVec3(0.0f, 0.0f, -1.0f));

    // A bent quad averages its two triangles' normals: (0, 0, 1) and (1, -1, 1) / sqrt(3).
    std::vector<CSubDivVertex> vBent = vSquare;
    vBent[3].m_vecPosition = {0.0f, 1.0f, 1.0f};
    const ZizVec3 vecNormal = Quad(0, 1, 2, 3).ComputeNormal(&vBent);
    const float fSide = 1.0f / std::sqrt(3.0f);
    const ZizVec3 vecExpected = ZizVec3(fSide, -fSide, 1.0f + fSide).Normalized();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(vecNormal[i], vecExpected[i], 1e-6f) << i;
    }
}

// A corner outside the list, or still unset, warns and gives the zero normal.
TEST(CQuad, CornerOutsideTheListWarnsAndGivesZero)
{
    const std::vector<CSubDivVertex> vSquare = UnitSquare();
    TestSysApp::Get().TakeConsole();
    for (const CQuad& cQuad : {Quad(0, 1, 2, -1), Quad(0, 4, 2, 3), CQuad()})
    {
        EXPECT_EQ(cQuad.ComputeNormal(&vSquare), ZizVec3::kZero);
        EXPECT_NE(TestSysApp::Get().TakeConsole().find("<warning>"), std::string::npos);
    }
    EXPECT_EQ(Quad(0, 1, 2, 3).ComputeNormal(nullptr), ZizVec3::kZero);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<warning>"), std::string::npos);
}

} // namespace
