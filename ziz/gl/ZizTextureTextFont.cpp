#include "ziz/gl/ZizOpenGL.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTextureText.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

constexpr int32_t c_nMagic = 6666;
constexpr uint64_t c_nHeaderSize = 16;
constexpr uint64_t c_nGlyphRecordSize = 24;
constexpr uint64_t c_nTexelsOffset = c_nHeaderSize + 256 * c_nGlyphRecordSize;
// The sampling offset in v of every glyph corner.
constexpr float c_fVOffset = 1.0f / 512.0f;

uint32_t ReadU32(const char* p)
{
    uint32_t u;
    std::memcpy(&u, p, 4);
    return u;
}

void Refuse(const char* pReason)
{
    ZizPrintToConsole("<error> The bitmap font was refused: %s.\n", pReason);
}

using SFontAttributes = ZizTextureTextDef::SFontAttributes;
using SGlyph = ZizTextureTextDef::SGlyph;

// Reads and checks the header and glyph records; nothing is allocated before they pass.
bool ReadFontHeader(const char* pBytes, uint64_t nLength, SFontAttributes& cFont)
{
    if (!pBytes || nLength < c_nHeaderSize)
    {
        Refuse("the data ends within the header");
        return false;
    }
    if (int32_t(ReadU32(pBytes)) != c_nMagic)
    {
        Refuse("it is not a font file");
        return false;
    }
    cFont.m_nTextureWidth = ReadU32(pBytes + 4);
    cFont.m_nTextureHeight = ReadU32(pBytes + 8);
    cFont.m_nFontHeight = ReadU32(pBytes + 12);
    if (nLength < c_nTexelsOffset)
    {
        Refuse("the data ends within the glyph records");
        return false;
    }
    GLint nMaxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &nMaxSide);
    const uint64_t nWidth = cFont.m_nTextureWidth, nHeight = cFont.m_nTextureHeight;
    if (nWidth == 0 || nHeight == 0 || (nMaxSide > 0 && (nWidth > uint64_t(nMaxSide) || nHeight > uint64_t(nMaxSide))))
    {
        Refuse("the texture size is empty or larger than the card allows");
        return false;
    }
    if (cFont.m_nFontHeight == 0 || cFont.m_nFontHeight > nHeight)
    {
        Refuse("the glyph height is not within the texture");
        return false;
    }
    if (nLength - c_nTexelsOffset < nWidth * nHeight)
    {
        Refuse("the data ends within the texels");
        return false;
    }
    for (int c = 0; c < 256; ++c)
    {
        const char* pRecord = pBytes + c_nHeaderSize + c * c_nGlyphRecordSize;
        SGlyph& cGlyph = cFont.m_aGlyphs[c];
        cGlyph.m_fV0 = float(ReadU32(pRecord)) / float(nHeight);
        cGlyph.m_fU0 = float(ReadU32(pRecord + 4)) / float(nWidth);
        cGlyph.m_fV1 = float(ReadU32(pRecord + 8)) / float(nHeight);
        cGlyph.m_fU1 = float(ReadU32(pRecord + 12)) / float(nWidth);
        cGlyph.m_bPresent = ReadU32(pRecord + 16) != 0;
        float fFraction;
        std::memcpy(&fFraction, pRecord + 20, 4);
        cGlyph.m_fAdvance = float(cFont.m_nFontHeight) * fFraction;
    }
    return true;
}

GLuint CreateFontTexture(const char* pCoverage, const SFontAttributes& cFont)
{
    const size_t nTexels = size_t(cFont.m_nTextureWidth) * cFont.m_nTextureHeight;
    std::vector<unsigned char> vTexels(2 * nTexels);
    for (size_t i = 0; i < nTexels; ++i)
    {
        vTexels[2 * i] = 255;
        vTexels[2 * i + 1] = static_cast<unsigned char>(pCoverage[i]);
    }
    GLuint uTexture = 0;
    glGenTextures(1, &uTexture);
    glBindTexture(GL_TEXTURE_2D, uTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, GLint(cFont.m_nTextureWidth), GLint(cFont.m_nTextureHeight), GL_LUMINANCE_ALPHA,
                      GL_UNSIGNED_BYTE, vTexels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLint nWrap = GLEW_VERSION_1_2 ? GL_CLAMP_TO_EDGE : GL_CLAMP;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, nWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, nWrap);
    return uTexture;
}

// One list per byte value: a quad one advance wide and one glyph high, then the pen moves on.
GLuint CompileGlyphLists(const SFontAttributes& cFont)
{
    const GLuint uBase = glGenLists(256);
    const float fHeight = float(cFont.m_nFontHeight);
    for (int c = 0; c < 256; ++c)
    {
        const SGlyph& g = cFont.m_aGlyphs[c];
        glNewList(uBase + GLuint(c), GL_COMPILE);
        if (g.m_bPresent)
        {
            glBegin(GL_QUADS);
            glNormal3f(0.0f, 0.0f, 1.0f);
            glTexCoord2f(g.m_fU0, g.m_fV1 + c_fVOffset);
            glVertex3f(0.0f, 0.0f, 0.0f);
            glTexCoord2f(g.m_fU1, g.m_fV1 + c_fVOffset);
            glVertex3f(g.m_fAdvance, 0.0f, 0.0f);
            glTexCoord2f(g.m_fU1, g.m_fV0 + c_fVOffset);
            glVertex3f(g.m_fAdvance, fHeight, 0.0f);
            glTexCoord2f(g.m_fU0, g.m_fV0 + c_fVOffset);
            glVertex3f(0.0f, fHeight, 0.0f);
            glEnd();
            glTranslatef(g.m_fAdvance, 0.0f, 0.0f);
        }
        glEndList();
    }
    return uBase;
}

} // namespace

bool ZizTextureTextDef::Initialize(char* pBytes, unsigned uLength)
{
    if (m_sFontAttributes.m_bInitialized)
        return true;
    // The record is built aside and taken only when the whole font is ready.
    SFontAttributes cFont;
    if (!ReadFontHeader(pBytes, uLength, cFont))
        return false;
    cFont.m_nTexture = CreateFontTexture(pBytes + c_nTexelsOffset, cFont);
    cFont.m_nListBase = CompileGlyphLists(cFont);
    cFont.m_bInitialized = true;
    m_sFontAttributes = cFont;
    return true;
}

void ZizTextureTextDef::FlushCache(bool bDeleteLists)
{
    if (bDeleteLists && m_sFontAttributes.m_nListBase != 0)
        glDeleteLists(m_sFontAttributes.m_nListBase, 256);
}
