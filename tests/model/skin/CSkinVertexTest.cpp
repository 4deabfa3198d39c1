#include "tests/model/SkinTestHelpers.h"

#include "model/skin/CSkinVertex.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <map>

TEST(CSkinVertex, ConstructorAndSetDefaultValues)
{
    CSkinVertex v;
    EXPECT_EQ(v.m_fAmbientOcclusion, 1.0f);
    EXPECT_EQ(v.m_vecNormal, ZizVec3(0, 0, 1));
    EXPECT_EQ(v.m_fBinormalW, 0.0f);
    EXPECT_EQ(v.m_uiPickIndex, 0u);
    v.m_fNormalW = 5.0f;
    CSkinVertex::SetDefaultValues(&v);
    EXPECT_EQ(v.m_fNormalW, 5.0f); // left alone
    EXPECT_EQ(v.m_fBinormalW, 1.0f);
    EXPECT_EQ(v.m_fBlendValue, 1.0f);
    EXPECT_EQ(v.m_fWindExtraZ, 1.0f);
    EXPECT_EQ(v.m_uiPickIndex, 0xFFFFFFFFu);
    EXPECT_EQ(v.m_uiColor, 0xFFFFFFFFu);

    CSkinVertexExtra e;
    EXPECT_EQ(e.m_vecAmbientOcclusion, ZizVec4(1, 0, 0, 1));
    CSkinVertexExtra::SetDefaultValues(&e);
    EXPECT_EQ(e.m_vecAmbientOcclusion, ZizVec4(0, 0, 1, 1));
    EXPECT_EQ(e.m_vecRestPosition, ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));

    CSpineVertex s;
    EXPECT_EQ(s.m_uiRingStart, 0xFFFFFFFFu);
    EXPECT_EQ(s.m_anValues[0], -1);
    EXPECT_EQ(s.m_afValuesB[1], 1.0f);
    EXPECT_EQ(s.m_uiColor, 0xFF000000u);
}

TEST(CSkinVertex, OrderingIsStrictEvenForNanWords)
{
    CSkinVertex a, b, c;
    a.m_uiColor = 0x00000001u;
    b.m_uiColor = 0xFFFFFFFFu; // a NaN when read as a float
    c.m_uiColor = 0x3F800000u;
    // Read as floats the NaN would equal everything; the order here stays strict and total.
    EXPECT_NE(a < b, b < a);
    EXPECT_NE(b < c, c < b);
    EXPECT_FALSE(b < b);
    EXPECT_TRUE(a < c); // ordinary values keep their float order
    std::map<CSkinVertex, int> mapWeld;
    mapWeld[a] = 1;
    mapWeld[b] = 2;
    mapWeld[c] = 3;
    EXPECT_EQ(mapWeld.size(), 3u);
    EXPECT_EQ(mapWeld[b], 2);
}

TEST(CSkinVertex, LerpBlendsAndRenormalises)
{
    ScopedWindMode cMode(Verdelune::LEGACY_BEST);
    CSkinVertex a, b, out;
    a.m_uiColor = 0x00000000u;
    b.m_uiColor = 0xFFFFFFFFu;
    a.m_uiPickIndex = 7;
    b.m_uiPickIndex = 9;
    b.m_vecPosition = ZizVec3(2, 4, 6);
    b.m_vecNormal = ZizVec3(1, 0, 0);
    CSkinVertex::Lerp(&out, &a, &b, 0.5f, Verdelune::LEGACY_BEST);
    EXPECT_EQ(out.m_uiColor, 0x80808080u);
    EXPECT_EQ(out.m_uiPickIndex, 7u);
    EXPECT_EQ(out.m_vecPosition, ZizVec3(1, 2, 3));
    EXPECT_NEAR(out.m_vecNormal.Length(), 1.0f, 1e-6f);
    CSkinVertex::Lerp(&out, &a, &b, 0.0f, Verdelune::LEGACY_BEST);
    EXPECT_EQ(std::memcmp(&out, &a, sizeof(CSkinVertex)), 0);

    CSkinVertexExtra ea, eb, eo;
    ea.m_uiBoneId = 3;
    eb.m_uiBoneId = 4;
    eb.m_vecAux = ZizVec2(2, 2);
    CSkinVertexExtra::Lerp(&eo, &ea, &eb, 0.5f, Verdelune::LEGACY_BEST);
    EXPECT_EQ(eo.m_uiBoneId, 3u);
    EXPECT_EQ(eo.m_vecAux, ZizVec2(1, 1));
}

TEST(CSkinVertex, BaryWindByMode)
{
    ScopedWindMode cMode(Verdelune::LEGACY_BEST);
    CSkinVertex a, b, c;
    a.m_sBranchWindData[0] = 1.0f;
    b.m_sBranchWindData[0] = 2.0f;
    c.m_sBranchWindData[0] = 3.0f;
    // Legacy modes take the first corner's data whatever the weights.
    EXPECT_EQ(CSkinVertex::BaryWind(&a, &b, &c, {0, 0, 1}, Verdelune::LEGACY_FAST)[0], 1.0f);
    EXPECT_FLOAT_EQ(CSkinVertex::BaryWind(&a, &b, &c, {0.5f, 0.25f, 0.25f}, Verdelune::SDK)[0], 1.75f);
}

TEST(CSpineVertex, LerpKeepsRingAndOrthonormalFrame)
{
    CSpineVertex a, b;
    a.m_uiRingStart = 12;
    a.m_nRingVertices = 8;
    b.m_vecPosition = ZizVec3(0, 0, 4);
    b.m_matFrame = ZizMatrix3(ZizVec3(0, 1, 0), ZizVec3(-1, 0, 0), ZizVec3(0, 0, 1), true);
    const CSpineVertex s = CSpineVertex::Lerp(a, b, 0.5f, Verdelune::OFF);
    EXPECT_EQ(s.m_uiRingStart, 12u);
    EXPECT_EQ(s.m_nRingVertices, 8);
    EXPECT_EQ(s.m_anValues[0], 0);
    EXPECT_EQ(s.m_vecPosition, ZizVec3(0, 0, 2));
    const float* m = s.m_matFrame.Data();
    const ZizVec3 x(m[0], m[1], m[2]), y(m[3], m[4], m[5]);
    EXPECT_NEAR(x.Length(), 1.0f, 1e-5f);
    EXPECT_NEAR(x.Dot(y), 0.0f, 1e-5f);
}
