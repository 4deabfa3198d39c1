#include "render/CShaderConstants.h"

#include <gtest/gtest.h>

#include <cstring>

// The block's float positions are a contract with the shader files.
TEST(CShaderConstantsTest, FieldsSitAtTheirFloatPositions)
{
    CShaderConstants c;
    const float* pBase = c.Floats();
    const std::pair<const void*, int> aPositions[] = {{&c.m_matInvModelView, 16},
                                                      {&c.m_matModel, 32},
                                                      {&c.m_mat3Turntable, 80},
                                                      {&c.m_vecCameraPos, 98},
                                                      {&c.m_fAmbientIntensity, 122},
                                                      {&c.m_vecLightColor, 123},
                                                      {&c.m_fHdriEnabled, 135},
                                                      {&c.m_fTwoSided, 139},
                                                      {&c.m_vecMaterialSize, 173},
                                                      {&c.m_amatMaps[11], 354},
                                                      {&c.m_vecLod, 370},
                                                      {&c.m_fTime, 378},
                                                      {&c.m_vecTreeBounds, 398},
                                                      {&c.m_vecAoValues, 407},
                                                      {&c.m_fTransparencyDefault, 419},
                                                      {&c.m_vecSolidColor, 426},
                                                      {&c.m_vecUserConstant, 438},
                                                      {&c.m_vecPickColor, 442},
                                                      {&c.m_vecViewport, 446},
                                                      {&c.m_avecDiskSamples, 478},
                                                      {&c.m_afWind, 578},
                                                      {&c.m_afWind[101], 679}};
    for (const auto& [pField, nFloat] : aPositions)
        EXPECT_EQ(static_cast<const float*>(pField) - pBase, nFloat);
}

TEST(CShaderConstantsTest, ANewBlockIsZeroButForTurntablesAndDiskSamples)
{
    CShaderConstants c;
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(c.Floats()[i], 0.0f) << "the 4x4 matrices stay zero, float " << i;
    for (int i = 0; i < 9; ++i)
    {
        const float fIdentity = (i % 4 == 0) ? 1.0f : 0.0f;
        EXPECT_EQ(c.m_mat3Turntable.m_fData[i], fIdentity);
        EXPECT_EQ(c.m_mat3InvTurntable.m_fData[i], fIdentity);
    }
    EXPECT_FLOAT_EQ(c.m_avecDiskSamples[0].x, 0.2205829f);
    EXPECT_FLOAT_EQ(c.m_avecDiskSamples[24].y, -0.7470042f);
    for (const ZizVec4& v : c.m_avecDiskSamples)
    {
        EXPECT_EQ(v.z, 0.0f);
        EXPECT_EQ(v.w, 0.0f);
        EXPECT_LE(v.x * v.x + v.y * v.y, 1.0f) << "samples lie in the unit disc";
    }
    for (int i = 98; i < 478; ++i)
        EXPECT_EQ(c.Floats()[i], 0.0f) << "float " << i;
    for (int i = 578; i < CShaderConstants::c_nFloats; ++i)
        EXPECT_EQ(c.Floats()[i], 0.0f) << "float " << i;
}
