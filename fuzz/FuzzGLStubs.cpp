#include "fuzz/FuzzGLStubs.h"

#include "ziz/gl/ZizOpenGL.h"

#include <cstddef>

namespace
{

volatile unsigned char g_uSink = 0;

void ReadAll(const void* pData, size_t nBytes)
{
    const unsigned char* p = static_cast<const unsigned char*>(pData);
    unsigned char u = 0;
    for (size_t i = 0; i < nBytes; ++i)
        u ^= p[i];
    g_uSink = u;
}

void GLAPIENTRY CompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei nBytes, const void* pData)
{
    ReadAll(pData, size_t(nBytes));
}

} // namespace

// These definitions take the place of the GL library's for the whole program.
extern "C"
{
    void GLAPIENTRY glGenTextures(GLsizei n, GLuint* pNames)
    {
        for (GLsizei i = 0; i < n; ++i)
            pNames[i] = GLuint(i + 1);
    }

    void GLAPIENTRY glTexImage2D(GLenum, GLint, GLint nComponents, GLsizei w, GLsizei h, GLint, GLenum, GLenum,
                                 const void* pData)
    {
        ReadAll(pData, size_t(w) * size_t(h) * size_t(nComponents));
    }

    GLint GLAPIENTRY gluBuild2DMipmaps(GLenum, GLint, GLsizei w, GLsizei h, GLenum, GLenum, const void* pData)
    {
        // Luminance and alpha, two bytes a texel.
        ReadAll(pData, size_t(w) * size_t(h) * 2);
        return 0;
    }
}

void InstallFuzzGLStubs()
{
    __GLEW_ARB_texture_compression = GL_TRUE;
    __glewCompressedTexImage2D = &CompressedTexImage2D;
}
