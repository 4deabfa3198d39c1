#include "assets/images/FloatGrid.h"

#include "ziz/image/ZizImage.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Grids smaller than this are blurred on the calling thread, where waking a team would cost more.
constexpr size_t c_uiParallelPixels = 16384;

// The fractional part in [0, 1); one that rounds up to 1 counts as 0, and so does that of a
// non-finite coordinate (NaN fails the test), so no index ever leaves the grid.
float Wrap(float f)
{
    const float fFraction = f - std::floor(f);
    return fFraction < 1.0f ? fFraction : 0.0f;
}

std::vector<float> GaussianWeights(float fSigma, unsigned uiLimit)
{
    std::vector<float> vWeights;
    for (unsigned i = 0; i < uiLimit; ++i)
    {
        const float fExponent = -float(i * i) / (2.0f * fSigma * fSigma);
        if (fExponent < -10.0f)
            break;
        vWeights.push_back(std::exp(fExponent) / (2.5066283f * fSigma));
    }
    float fSum = vWeights[0];
    for (size_t i = 1; i < vWeights.size(); ++i)
        fSum += 2.0f * vWeights[i];
    for (float& w : vWeights)
        w /= fSum;
    return vWeights;
}

// One blur pass along rows (uiStep 1) or columns (uiStep the width), wrapping at the ends.
void BlurLine(const float* pSource, float* pTarget, unsigned uiLength, size_t uiStep,
              const std::vector<float>& vWeights)
{
    const int nLength = int(uiLength), nReach = int(vWeights.size()) - 1;
    for (int i = 0; i < nLength; ++i)
    {
        float fSum = 0.0f;
        for (int k = -nReach; k <= nReach; ++k)
        {
            int j = i + k;
            j += j < 0 ? nLength : (j >= nLength ? -nLength : 0);
            fSum += vWeights[std::abs(k)] * pSource[size_t(j) * uiStep];
        }
        pTarget[size_t(i) * uiStep] = fSum;
    }
}

float ChannelValue(const unsigned char* pPixel, int nChannel)
{
    switch (nChannel)
    {
    case 0:
        return (float(pPixel[2]) + float(pPixel[1]) + float(pPixel[0])) / (3.0f * 255.0f);
    case 1:
        return float(pPixel[2]) / 255.0f;
    case 2:
        return float(pPixel[1]) / 255.0f;
    case 3:
        return float(pPixel[0]) / 255.0f;
    case 4:
        return float(pPixel[3]) / 255.0f;
    default:
        return 0.0f;
    }
}

int ShrunkSize(int nSize, float fFactor)
{
    return std::max(32, int(float(nSize) * fFactor) & ~1);
}

void Downsize(ZizImage& cImage, float fSmooth)
{
    const int nWidth = cImage.GetWidth(), nHeight = cImage.GetHeight();
    const float fFactor = std::max(32.0f / float(std::min(nWidth, nHeight)), 1.0f - 0.1f * fSmooth);
    cImage.Resize(ShrunkSize(nWidth, fFactor), ShrunkSize(nHeight, fFactor));
}

} // namespace

float FloatGrid::BilinearInterpolation(const float* pGrid, unsigned uiWidth, unsigned uiHeight, float fU, float fV)
{
    const float x = Wrap(fU) * float(uiWidth), y = Wrap(fV) * float(uiHeight);
    const unsigned ix = std::min(unsigned(x), uiWidth - 1), iy = std::min(unsigned(y), uiHeight - 1);
    const unsigned ix1 = ix + 1 < uiWidth ? ix + 1 : 0, iy1 = iy + 1 < uiHeight ? iy + 1 : 0;
    const auto g = [&](unsigned c, unsigned r) { return pGrid[size_t(c) + size_t(r) * uiWidth]; };
    const float fTop = g(ix, iy) + (g(ix1, iy) - g(ix, iy)) * (x - float(ix));
    const float fBottom = g(ix, iy1) + (g(ix1, iy1) - g(ix, iy1)) * (x - float(ix));
    return fTop + (fBottom - fTop) * (y - float(iy));
}

void FloatGrid::GaussianBlur(float* pGrid, unsigned uiWidth, unsigned uiHeight, float fSigma)
{
    if (!(fSigma > 0.0f) || uiWidth == 0 || uiHeight == 0)
        return;
    const std::vector<float> vWeights = GaussianWeights(fSigma, std::min(uiWidth, uiHeight));
    std::vector<float> vTemp(size_t(uiWidth) * uiHeight);
    const bool bParallel = vTemp.size() >= c_uiParallelPixels;
#pragma omp parallel for schedule(static) if (bParallel)
    for (int y = 0; y < int(uiHeight); ++y)
        BlurLine(pGrid + size_t(y) * uiWidth, vTemp.data() + size_t(y) * uiWidth, uiWidth, 1, vWeights);
#pragma omp parallel for schedule(static) if (bParallel)
    for (int x = 0; x < int(uiWidth); ++x)
        BlurLine(vTemp.data() + x, pGrid + x, uiHeight, uiWidth, vWeights);
}

bool FloatGrid::LoadImageIntoData(float*& pGrid, unsigned& uiWidth, unsigned& uiHeight, const std::string& strFile,
                                  int nChannel, float fSmooth, const QImage* pImage)
{
    delete[] pGrid;
    pGrid = nullptr;
    uiWidth = uiHeight = 0;
    ZizImage cFile;
    if (pImage == nullptr)
    {
        if (!cFile.LoadFromFile(strFile, false) || cFile.GetDepth() != 4)
            return false;
        if (fSmooth > 0.0f)
            Downsize(cFile, fSmooth);
    }
    uiWidth = unsigned(pImage != nullptr ? pImage->width() : cFile.GetWidth());
    uiHeight = unsigned(pImage != nullptr ? pImage->height() : cFile.GetHeight());
    if (uiWidth < 2 || uiHeight < 2)
        return false;
    pGrid = new float[size_t(uiWidth) * uiHeight];
    for (unsigned y = 0; y < uiHeight; ++y)
        for (unsigned x = 0; x < uiWidth; ++x)
            pGrid[x + size_t(y) * uiWidth] =
                pImage != nullptr ? float(qAlpha(pImage->pixel(int(x), int(y)))) / 255.0f
                                  : ChannelValue(cFile.GetRawData() + (x + size_t(y) * uiWidth) * 4, nChannel);
    if (fSmooth > 0.0f)
        GaussianBlur(pGrid, uiWidth, uiHeight, fSmooth);
    return true;
}
