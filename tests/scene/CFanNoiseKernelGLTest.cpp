#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"
#include "scene/CFan.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

class CFanNoiseKernelGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
    }

    int TextureWidth(unsigned int uiTexture)
    {
        GLint nWidth = 0;
        glBindTexture(GL_TEXTURE_2D, uiTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
        return nWidth;
    }

    GLTestContext m_cContext;
    CTreeModel m_cModel;
    CFan& m_cFan = *m_cModel.m_pFan;
};

} // namespace

TEST_F(CFanNoiseKernelGLTest, SizesOutsideFiveTo4096MakeNothing)
{
    m_cFan.GenerateNoiseKernel(4);
    EXPECT_EQ(0u, m_cFan.m_uiNoiseKernelTexture);
    m_cFan.GenerateNoiseKernel(4097);
    EXPECT_EQ(0u, m_cFan.m_uiNoiseKernelTexture);

    m_cFan.GenerateNoiseKernel(5);
    const unsigned int uiTexture = m_cFan.m_uiNoiseKernelTexture;
    ASSERT_NE(0u, uiTexture);
    EXPECT_EQ(5, TextureWidth(uiTexture));
    std::vector<unsigned char> vRead(25 + 7, 0xEE);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, vRead.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    EXPECT_EQ(CFan::NoiseKernelBytes(5), std::vector<unsigned char>(vRead.begin(), vRead.begin() + 25));
    EXPECT_EQ(0xEE, vRead[25]);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CFanNoiseKernelGLTest, AReplacedKernelIsFreedAndTheDefaultIsMadeOnce)
{
    const unsigned int uiFirst = m_cFan.GetNoiseKernel();
    ASSERT_NE(0u, uiFirst);
    EXPECT_EQ(256, TextureWidth(uiFirst));
    EXPECT_EQ(uiFirst, m_cFan.GetNoiseKernel());

    m_cFan.GenerateNoiseKernel(16);
    EXPECT_NE(0u, m_cFan.m_uiNoiseKernelTexture);
    EXPECT_EQ(16, TextureWidth(m_cFan.m_uiNoiseKernelTexture));
    // A freed name may be handed out again at once; a different name means the old one is gone.
    if (m_cFan.m_uiNoiseKernelTexture != uiFirst)
    {
        EXPECT_FALSE(glIsTexture(uiFirst));
    }
    glDeleteTextures(1, &m_cFan.m_uiNoiseKernelTexture);
}
