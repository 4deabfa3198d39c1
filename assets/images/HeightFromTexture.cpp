#include "assets/images/HeightFromTexture.h"

#include "assets/images/FloatGrid.h"
#include "assets/images/RoughnessAdjust.h"
#include "ziz/gl/ZizOpenGL.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace
{

// The nearest byte: truncating would turn the unadjusted 51 / 255 into 50, darkening every
// height that passes through unchanged.
int AlphaByte(float f)
{
    return f >= 1.0f ? 255 : (f <= 0.0f ? 0 : int(std::lround(f * 255.0f)));
}

} // namespace

float SHeightMapAdjust::Apply(float fAlpha, float fSmallest, float fLargest) const
{
    float a = fAlpha;
    // A uniform texture has no range to stretch, so it keeps its value instead of becoming 0 / 0.
    if (m_bNormalize && fLargest > fSmallest)
        a = (a - fSmallest) / (fLargest - fSmallest);
    if (m_bInvert)
        a = 1.0f - a;
    const SRoughnessAdjust cLevels{m_fBrightness, m_fContrast, false};
    const float l = std::clamp((a + m_fBrightness - 0.5f) * cLevels.ContrastFactor() + 0.5f, 0.0f, 1.0f);
    return std::clamp(m_fMinimum + l * (m_fMaximum - m_fMinimum), 0.0f, 1.0f) * m_fValue;
}

bool HeightFromTexture::Load(unsigned uiTexture, const SHeightMapAdjust& cAdjust, float fSmooth, float*& pGrid,
                             unsigned& uiWidth, unsigned& uiHeight)
{
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    GLint nWidth = 0, nHeight = 0, nAlphaBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &nWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &nHeight);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &nAlphaBits);
    if (nAlphaBits != 8 || nWidth <= 0 || nHeight <= 0)
        return false;
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    QImage cImage(nWidth, nHeight, QImage::Format_ARGB32);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // Read as bytes B, G, R, A, which is the layout of Format_ARGB32 on a little-endian machine.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, cImage.bits());
    if (glGetError() != GL_NO_ERROR)
        return false;
    int nSmallest = 255, nLargest = 0;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
        {
            nSmallest = std::min(nSmallest, qAlpha(cImage.pixel(x, y)));
            nLargest = std::max(nLargest, qAlpha(cImage.pixel(x, y)));
        }
        // Small textures are adjusted on the calling thread, where waking a team would cost more.
#pragma omp parallel for schedule(static) if (nWidth * nHeight >= 16384)
    for (int y = 0; y < nHeight; ++y)
    {
        QRgb* pRow = reinterpret_cast<QRgb*>(cImage.scanLine(y));
        for (int x = 0; x < nWidth; ++x)
        {
            const float h =
                cAdjust.Apply(float(qAlpha(pRow[x])) / 255.0f, float(nSmallest) / 255.0f, float(nLargest) / 255.0f);
            pRow[x] = qRgba(qRed(pRow[x]), qGreen(pRow[x]), qBlue(pRow[x]), AlphaByte(h));
        }
    }
    return FloatGrid::LoadImageIntoData(pGrid, uiWidth, uiHeight, "", 4, fSmooth, &cImage);
}
