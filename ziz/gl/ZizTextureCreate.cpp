#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizTexture.h"
#include "ziz/image/ZizImage.h"

#include <vector>

namespace
{

// The next mipmap level: each pixel the box average of a 2 × 2 block above, an odd last row
// or column dropped.
void HalveLevel(const unsigned char* pSource, int nWidth, int nDepth, unsigned char* pTarget, int nNewWidth,
                int nNewHeight)
{
    const size_t nRow = size_t(nWidth) * nDepth;
#pragma omp parallel for schedule(static) if (nNewWidth * nNewHeight > 4096)
    for (int y = 0; y < nNewHeight; ++y)
        for (int x = 0; x < nNewWidth; ++x)
        {
            const unsigned char* p = pSource + size_t(2 * y) * nRow + size_t(2 * x) * nDepth;
            unsigned char* q = pTarget + (size_t(y) * nNewWidth + x) * nDepth;
            for (int b = 0; b < nDepth; ++b)
            {
                const float f =
                    (p[b] / 255.0f + p[b + nDepth] / 255.0f + p[b + nRow] / 255.0f + p[b + nRow + nDepth] / 255.0f) *
                    63.75f;
                q[b] = static_cast<unsigned char>(f);
            }
        }
}

} // namespace

bool ZizTextureDef::CreateTexture(ZizImage& cImage)
{
    const int nDepth = cImage.GetDepth();
    int nWidth = cImage.GetWidth(), nHeight = cImage.GetHeight();
    Release();
    if (!cImage.IsValid() || (nDepth != 3 && nDepth != 4) || nWidth <= 0 || nHeight <= 0)
        return false;
    m_sInfo.m_uiWidth = uint16_t(nWidth);
    m_sInfo.m_uiHeight = uint16_t(nHeight);
    m_sInfo.m_uiFlags = nDepth == 4 ? FLAG_ALPHA : 0;

    glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The pack row length is left alone: it only affects read-backs, and a stale width there
    // would garble later framebuffer reads of another width.

    GLuint uiName = 0;
    glGenTextures(1, &uiName);
    if (uiName == 0)
    {
        m_sInfo = STextureInfo();
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, uiName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    const GLint nInternal = nDepth == 4 ? GL_RGBA8 : GL_RGB8;
    const GLenum eFormat = nDepth == 4 ? GL_BGRA : GL_BGR;
    glTexImage2D(GL_TEXTURE_2D, 0, nInternal, nWidth, nHeight, 0, eFormat, GL_UNSIGNED_BYTE, cImage.GetRawData());

    // Two buffers, reused level after level.
    std::vector<unsigned char> vAbove, vLevel;
    const unsigned char* pAbove = cImage.GetRawData();
    int nLevel = 0;
    while (nWidth / 2 >= 2 && nHeight / 2 >= 2)
    {
        const int nNewWidth = nWidth / 2, nNewHeight = nHeight / 2;
        vLevel.resize(size_t(nNewWidth) * nNewHeight * nDepth);
        HalveLevel(pAbove, nWidth, nDepth, vLevel.data(), nNewWidth, nNewHeight);
        glTexImage2D(GL_TEXTURE_2D, ++nLevel, nInternal, nNewWidth, nNewHeight, 0, eFormat, GL_UNSIGNED_BYTE,
                     vLevel.data());
        vAbove.swap(vLevel);
        pAbove = vAbove.data();
        nWidth = nNewWidth;
        nHeight = nNewHeight;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, nLevel);

    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_sInfo.m_uiName = uiName;
    return true;
}
