#include "assets/images/HeightFromTexture.h"
#include "tests/support/GLTestContext.h"
#include "ziz/gl/ZizOpenGL.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{

TEST(HeightFromTextureGLTest, ReadsTheAdjustedAlphaBack)
{
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    // 4 x 2 texels, alpha 51, 102, ..., row 0 first; colour bytes that must not matter.
    std::vector<uint8_t> vTexels;
    for (int i = 0; i < 8; ++i)
        vTexels.insert(vTexels.end(), {200, 10, 90, uint8_t(i == 7 ? 255 : 51 * (i % 5))});
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, vTexels.data());

    float* pGrid = nullptr;
    unsigned w = 0, h = 0;
    ASSERT_TRUE(HeightFromTexture::Load(uiTexture, SHeightMapAdjust(), 0.0f, pGrid, w, h));
    ASSERT_EQ(w, 4u);
    ASSERT_EQ(h, 2u);
    EXPECT_NEAR(pGrid[1], 0.2f, 1e-6f);
    EXPECT_NEAR(pGrid[7], 1.0f, 1e-6f);

    SHeightMapAdjust cAdjust;
    cAdjust.m_bInvert = true;
    cAdjust.m_fMinimum = 0.5f;
    cAdjust.m_fValue = 0.5f;
    ASSERT_TRUE(HeightFromTexture::Load(uiTexture, cAdjust, 0.0f, pGrid, w, h));
    // 1 - 0.2 = 0.8, mapped to 0.5 + 0.8 * 0.5 = 0.9, times 0.5, stored as the nearest byte.
    EXPECT_NEAR(pGrid[1], 115.0f / 255.0f, 1e-6f);

    // A texture without storage has no 8-bit alpha: the grid stays.
    GLuint uiEmpty = 0;
    glGenTextures(1, &uiEmpty);
    float* pKept = pGrid;
    EXPECT_FALSE(HeightFromTexture::Load(uiEmpty, SHeightMapAdjust(), 0.0f, pGrid, w, h));
    EXPECT_EQ(pGrid, pKept);
    delete[] pGrid;
    glDeleteTextures(1, &uiTexture);
    glDeleteTextures(1, &uiEmpty);
    cContext.DoneCurrent();
}

TEST(HeightFromTextureGLTest, AUniformTextureKeepsItsValueWhenNormalised)
{
    SHeightMapAdjust cAdjust;
    cAdjust.m_bNormalize = true;
    EXPECT_FLOAT_EQ(cAdjust.Apply(0.4f, 0.4f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(cAdjust.Apply(0.4f, 0.2f, 0.6f), 0.5f);
}

} // namespace
