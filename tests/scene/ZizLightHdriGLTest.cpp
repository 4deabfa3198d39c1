#include "ziz/gl/ZizOpenGL.h"

#include "render/CShaderConstants.h"
#include "scene/ZizLight.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

float ToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

std::vector<float> ReadTexture(unsigned int uiTexture, int& nWidth, int& nHeight)
{
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &nHeight);
    std::vector<float> vTexels(size_t(3 * nWidth * nHeight));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, vTexels.data());
    return vTexels;
}

} // namespace

// A uniformly coloured image lights the same from every direction at every roughness: the whole
// prefiltered strip is that colour, linearised because PNG holds display values.
TEST(ZizLightHdriGLTest, AUniformImageGivesItsLinearColourInEveryTexelOfEveryLevel)
{
    TestSysApp::Get().Reset();
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    QTemporaryDir cDir;
    QImage cImage(64, 32, QImage::Format_RGB32);
    cImage.fill(qRgb(200, 120, 40));
    const QString strPath = cDir.filePath("uniform.PNG");
    ASSERT_TRUE(cImage.save(strPath, "PNG"));

    ZizLight cLight;
    cLight.GetProperty("Environment:Ambient:HDRI")->SetAsString(strPath.toStdString());
    cLight.GetProperty("Environment:Ambient:Type")->GetAsInt();
    ASSERT_NE(0u, cLight.m_uiHdriTexture);
    int nWidth = 0;
    int nHeight = 0;
    const std::vector<float> vTexels = ReadTexture(cLight.m_uiHdriTexture, nWidth, nHeight);
    EXPECT_EQ(128, nWidth);
    EXPECT_EQ(1024, nHeight);
    const float afExpected[3] = {ToLinear(200.0f / 255.0f), ToLinear(120.0f / 255.0f), ToLinear(40.0f / 255.0f)};
    float fWorst = 0.0f;
    for (size_t i = 0; i < vTexels.size(); ++i)
        fWorst = std::max(fWorst, std::fabs(vTexels[i] - afExpected[i % 3]) / afExpected[i % 3]);
    EXPECT_LT(fWorst, 0.003f) << "half floats hold three significant digits";

    cLight.BindHDRI();
    EXPECT_EQ(1.0f, g_cShaderConstants.m_fHdriEnabled);
    EXPECT_FLOAT_EQ(0.0f, g_cShaderConstants.m_fAmbientDirectionalTint) << "the switch to the image set it to 0";
    glActiveTexture(GL_TEXTURE8);
    GLint nBound = 0;
    GLint nWrapT = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &nWrapT);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(GLint(cLight.m_uiHdriTexture), nBound);
    EXPECT_EQ(GL_CLAMP_TO_EDGE, nWrapT);

    // Without an image the environment is gone and the fallback is bound instead.
    cLight.GetProperty("Environment:Ambient:HDRI")->SetAsString("");
    cLight.GetProperty("Environment:Ambient:Type")->GetAsInt();
    EXPECT_EQ(0u, cLight.m_uiHdriTexture);
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    cLight.BindHDRI();
    EXPECT_EQ(0.0f, g_cShaderConstants.m_fHdriEnabled);
    glActiveTexture(GL_TEXTURE8);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    glActiveTexture(GL_TEXTURE0);
    ASSERT_NE(0, nBound) << "the shipped ambient image is loaded";
    const std::vector<float> vFallback = ReadTexture(GLuint(nBound), nWidth, nHeight);
    ASSERT_EQ(4, nWidth);
    ASSERT_EQ(3, nHeight);
    // Sky, horizon and ground rows, whichever way up the loader puts them.
    const float fSkyBlue = vFallback[2] > vFallback[3 * 4 * 2 + 2] ? vFallback[2] : vFallback[3 * 4 * 2 + 2];
    // The texture keeps eight bits per channel.
    EXPECT_NEAR(0.85f, fSkyBlue, 1.0f / 255.0f);
    EXPECT_NEAR(0.60f, vFallback[3 * 4 + 0], 1.0f / 255.0f);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

// The same display values in a high-dynamic-range file are taken as they stand.
TEST(ZizLightHdriGLTest, HighDynamicRangeFilesAreNotLinearised)
{
    TestSysApp::Get().Reset();
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("flat.HDR").toStdString();
    // A Radiance file of 8 x 4 texels of (0.5, 0.25, 0.125): mantissas 128, 64, 32 with exponent 128.
    std::string strFile = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 4 +X 8\n";
    for (int i = 0; i < 32; ++i)
        strFile += std::string{char(128), char(64), char(32), char(128)};
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(nullptr, pFile);
    std::fwrite(strFile.data(), 1, strFile.size(), pFile);
    std::fclose(pFile);

    ZizLight cLight;
    cLight.GetProperty("Environment:Ambient:HDRI")->SetAsString(strPath);
    cLight.GetProperty("Environment:Ambient:Type")->GetAsInt();
    ASSERT_NE(0u, cLight.m_uiHdriTexture);
    int nWidth = 0;
    int nHeight = 0;
    const std::vector<float> vTexels = ReadTexture(cLight.m_uiHdriTexture, nWidth, nHeight);
    EXPECT_NEAR(0.5f, vTexels[0], 0.005f);
    EXPECT_NEAR(0.25f, vTexels[1], 0.0025f);
    EXPECT_NEAR(0.125f, vTexels[vTexels.size() - 1], 0.0015f);
}
