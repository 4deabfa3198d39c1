#include "ziz/gl/ZizOpenGL.h"

#include "tests/model/NodeTestKinds.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

namespace
{
GLint BoundTexture()
{
    GLint nTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nTexture);
    return nTexture;
}

// Kinds without an icon of their own share one opaque white texture, made on first use.
TEST(CNodeIconGL, SharedIconTextureIsMadeOnceAndIsOpaqueWhite)
{
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    CBareNode cFirst;
    CBareNode cSecond;
    cFirst.BindGeneratorIconTexture({});
    const GLint nTexture = BoundTexture();
    EXPECT_NE(nTexture, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    cSecond.BindGeneratorIconTexture({});
    EXPECT_EQ(BoundTexture(), nTexture);

    GLint nWidth = 0, nMin = 0, nMag = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nMin);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nMag);
    EXPECT_EQ(nWidth, 4);
    EXPECT_EQ(nMin, GL_NEAREST);
    EXPECT_EQ(nMag, GL_NEAREST);
    unsigned char aTexels[4 * 4 * 4] = {};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels);
    for (unsigned char uc : aTexels)
        EXPECT_EQ(uc, 255);
}
} // namespace
