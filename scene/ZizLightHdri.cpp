// The ambient environment: an HDRI image prefiltered into eight roughness levels of a 128 x 128
// latitude-longitude map, stacked in one 128 x 1024 floating-point texture, and its binding.
#include "scene/ZizLight.h"

#include "ziz/properties/ZizProperty.h"

#include "assets/textures/TextureImage.h"
#include "render/CShaderConstants.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <FreeImage.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace
{

constexpr int c_nSize = 128;
constexpr int c_nLevels = 8;
constexpr int c_nSamples = 256;
constexpr double c_dPi = 3.14159265358979323846;

// An RGB float image, row 0 first (the bottom scan line, as FreeImage keeps them).
struct SImage
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<float> m_vPixels;

    SImage(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight), m_vPixels(size_t(3 * nWidth * nHeight)) {}
    float* At(int x, int y) { return &m_vPixels[size_t(3 * (y * m_nWidth + x))]; }
    const float* At(int x, int y) const { return &m_vPixels[size_t(3 * (y * m_nWidth + x))]; }
};

bool IsHighDynamicRange(const std::string& strPath)
{
    const size_t nDot = strPath.rfind('.');
    std::string strExtension = nDot == std::string::npos ? std::string() : strPath.substr(nDot + 1);
    std::transform(strExtension.begin(), strExtension.end(), strExtension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return strExtension == "hdr" || strExtension == "exr";
}

FIBITMAP* ToFreeImage(const SImage& cImage)
{
    FIBITMAP* pBitmap = FreeImage_AllocateT(FIT_RGBF, cImage.m_nWidth, cImage.m_nHeight);
    for (int y = 0; y < cImage.m_nHeight; ++y)
        std::copy_n(cImage.At(0, y), 3 * cImage.m_nWidth, reinterpret_cast<float*>(FreeImage_GetScanLine(pBitmap, y)));
    return pBitmap;
}

SImage FromFreeImage(FIBITMAP* pBitmap)
{
    SImage cImage(int(FreeImage_GetWidth(pBitmap)), int(FreeImage_GetHeight(pBitmap)));
    for (int y = 0; y < cImage.m_nHeight; ++y)
        std::copy_n(reinterpret_cast<const float*>(FreeImage_GetScanLine(pBitmap, y)), 3 * cImage.m_nWidth,
                    cImage.At(0, y));
    return cImage;
}

SImage Rescale(const SImage& cImage, int nWidth, int nHeight)
{
    FIBITMAP* pSource = ToFreeImage(cImage);
    FIBITMAP* pScaled = FreeImage_Rescale(pSource, nWidth, nHeight, FILTER_BILINEAR);
    SImage cResult = FromFreeImage(pScaled);
    FreeImage_Unload(pScaled);
    FreeImage_Unload(pSource);
    return cResult;
}

// Clamps to 0..65000 and, for images without high dynamic range, linearises sRGB.
void Condition(SImage& cImage, bool bLinearise)
{
#pragma omp parallel for schedule(static)
    for (int y = 0; y < cImage.m_nHeight; ++y)
        for (int i = 0; i < 3 * cImage.m_nWidth; ++i)
        {
            float& f = cImage.At(0, y)[i];
            f = std::clamp(f, 0.0f, 65000.0f);
            if (bLinearise)
                f = f <= 0.04045f ? f / 12.92f : std::pow((f + 0.055f) / 1.055f, 2.4f);
        }
}

// Resamples to 128 x 128 with the longitude wrapped on both sides, so the seam filters across.
SImage SeamlessResample(const SImage& cImage)
{
    const int nWidth = cImage.m_nWidth;
    const int nHalf = nWidth / 2;
    SImage cWide(2 * nWidth, cImage.m_nHeight);
    for (int y = 0; y < cImage.m_nHeight; ++y)
        for (int x = 0; x < 2 * nWidth; ++x)
        {
            const int nSource = (x - nHalf + 2 * nWidth) % nWidth;
            std::copy_n(cImage.At(nSource, y), 3, cWide.At(x, y));
        }
    const SImage cScaled = Rescale(cWide, 2 * c_nSize, c_nSize);
    SImage cResult(c_nSize, c_nSize);
    for (int y = 0; y < c_nSize; ++y)
        std::copy_n(cScaled.At(c_nSize / 2, y), 3 * c_nSize, cResult.At(0, y));
    return cResult;
}

// Separable Gaussian blur: rows wrap around (longitude), columns clamp at the poles.
void Blur(SImage& cImage, double dSigma)
{
    std::vector<double> vWeights;
    for (int k = 0; k < c_nSize; ++k)
    {
        const double dExponent = -double(k * k) / (2.0 * dSigma * dSigma);
        if (dExponent < -10.0)
            break;
        vWeights.push_back(std::exp(dExponent) / (dSigma * std::sqrt(2.0 * c_dPi)));
    }
    double dSum = vWeights[0];
    for (size_t k = 1; k < vWeights.size(); ++k)
        dSum += 2.0 * vWeights[k];
    for (double& d : vWeights)
        d /= dSum;
    const int nRadius = int(vWeights.size()) - 1;
    const int nWidth = cImage.m_nWidth;
    const int nHeight = cImage.m_nHeight;
    SImage cRows(nWidth, nHeight);
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            for (int c = 0; c < 3; ++c)
            {
                double d = 0.0;
                for (int k = -nRadius; k <= nRadius; ++k)
                    d += vWeights[size_t(std::abs(k))] * cImage.At(((x + k) % nWidth + nWidth) % nWidth, y)[c];
                cRows.At(x, y)[c] = float(d);
            }
#pragma omp parallel for schedule(static)
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            for (int c = 0; c < 3; ++c)
            {
                double d = 0.0;
                for (int k = -nRadius; k <= nRadius; ++k)
                    d += vWeights[size_t(std::abs(k))] * cRows.At(x, std::clamp(y + k, 0, nHeight - 1))[c];
                cImage.At(x, y)[c] = float(d);
            }
}

void PasteLevel(SImage& cPyramid, const SImage& cLevel, int nLevel)
{
    for (int y = 0; y < c_nSize; ++y)
        std::copy_n(cLevel.At(0, y), 3 * c_nSize, cPyramid.At(0, c_nSize * nLevel + y));
}

float RadicalInverse(uint32_t u)
{
    u = (u << 16u) | (u >> 16u);
    u = ((u & 0x55555555u) << 1u) | ((u & 0xAAAAAAAAu) >> 1u);
    u = ((u & 0x33333333u) << 2u) | ((u & 0xCCCCCCCCu) >> 2u);
    u = ((u & 0x0F0F0F0Fu) << 4u) | ((u & 0xF0F0F0F0u) >> 4u);
    u = ((u & 0x00FF00FFu) << 8u) | ((u & 0xFF00FF00u) >> 8u);
    return float(double(u) * 2.3283064365386963e-10);
}

ZizVec3 Direction(int nRow, int nColumn)
{
    const float fLatitude = (float(nRow) / 127.0f - 0.5f) * float(c_dPi);
    const float fLongitude = (float(nColumn) / 128.0f - 0.5f) * 2.0f * float(c_dPi);
    return ZizVec3(std::cos(fLatitude) * std::sin(fLongitude), std::cos(fLatitude) * std::cos(fLongitude),
                   std::sin(fLatitude));
}

ZizVec3 Cross(const ZizVec3& a, const ZizVec3& b)
{
    return ZizVec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

float Dot(const ZizVec3& a, const ZizVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// One texel of a roughness level: 256 importance samples of the GGX lobe around its direction,
// each read from the pyramid level that matches the sample's footprint.
void PrefilterTexel(const SImage& cPyramid, const std::vector<float>& vHammersley, float fRoughness, int nRow,
                    int nColumn, float* pOut)
{
    const float fA = fRoughness * fRoughness;
    const ZizVec3 n = Direction(nRow, nColumn);
    const ZizVec3 up = std::fabs(n.z) < 0.999f ? ZizVec3(0.0f, 0.0f, 1.0f) : ZizVec3(1.0f, 0.0f, 0.0f);
    ZizVec3 t = Cross(up, n);
    const float fLength = std::sqrt(Dot(t, t));
    if (fLength > 0.0f)
        t = t * (1.0f / fLength);
    const ZizVec3 b = Cross(n, t);
    const float fR4 = fRoughness * fRoughness * fRoughness * fRoughness;
    double adSum[3] = {};
    double dWeight = 0.0;
    for (int s = 0; s < c_nSamples; ++s)
    {
        const float u = vHammersley[size_t(2 * s)];
        const float v = vHammersley[size_t(2 * s + 1)];
        const float fCos2 = (1.0f - v) / (v * (fR4 - 1.0f) + 1.0f);
        const float fCos = std::sqrt(fCos2);
        const float fSin = std::sqrt(std::max(0.0f, 1.0f - fCos2));
        const float fPsi = 2.0f * float(c_dPi) * u;
        const ZizVec3 h = t * (fSin * std::cos(fPsi)) + b * (fSin * std::sin(fPsi)) + n * fCos;
        const float c = Dot(n, h);
        const ZizVec3 l = h * (2.0f * c) - n;
        const float w = Dot(n, l);
        if (w <= 0.0f)
            continue;
        const float cc = std::clamp(c, 0.0f, 1.0f);
        const float fDenominator = cc * cc * (fA - 1.0f) + 1.0f;
        const float fPdf = std::max(fA, 1e-5f) / std::max(fDenominator * fDenominator, 1e-10f);
        const float fLevel = 0.707f * std::log2((1.0f / (fPdf * 256.0f)) / (float(c_dPi) / (6.0f * 128.0f * 128.0f)));
        const int d = fLevel < 0.0f ? 0 : int(std::floor(fLevel));
        const float f = fLevel < 0.0f ? 0.0f : std::min(fLevel - float(d), 1.0f);
        const float fV = std::atan2(l.z, std::sqrt(l.x * l.x + l.y * l.y)) / float(c_dPi) + 0.5f;
        const float fU = std::atan2(l.x, l.y) / (2.0f * float(c_dPi)) + 0.5f;
        const int x = int(128.0f * fU) % c_nSize;
        const int nLast = cPyramid.m_nHeight - 1;
        const int y0 = std::min(int(128.0f * (float(d) + fV)), nLast);
        const int y1 = std::min(int(128.0f * (float(d) + fV + 1.0f)), nLast);
        for (int k = 0; k < 3; ++k)
        {
            const float c0 = cPyramid.At(x, y0)[k];
            adSum[k] += double((c0 + (cPyramid.At(x, y1)[k] - c0) * f) * w);
        }
        dWeight += double(w);
    }
    for (int k = 0; k < 3; ++k)
        pOut[k] = float(adSum[k] / dWeight);
}

// The texture levels, before prefiltering: each level the image reduced and blurred.
SImage BuildPyramid(const SImage& cBase)
{
    SImage cPyramid(c_nSize, c_nSize * c_nLevels);
    for (int p = 0; p < c_nLevels; ++p)
    {
        const int n = std::max(3, c_nSize >> p);
        SImage cLevel = Rescale(Rescale(cBase, n, n), c_nSize, c_nSize);
        if (p >= 1)
            Blur(cLevel, 0.625);
        PasteLevel(cPyramid, cLevel, p);
    }
    return cPyramid;
}

} // namespace

void ZizLight::LoadHDRI()
{
    if (m_uiHdriTexture != 0)
    {
        glDeleteTextures(1, &m_uiHdriTexture);
        m_uiHdriTexture = 0;
    }
    std::string strPath = m_pAmbientHdri->GetAsString();
    if (strPath.empty())
        strPath = m_strPresetHDRI;
    if (strPath.empty())
        return;
    FIBITMAP* pLoaded = TextureImage::LoadFile(strPath);
    if (!pLoaded && ZizSysApp::m_pZizSysApp)
    {
        strPath = ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/light_presets/" + strPath;
        pLoaded = TextureImage::LoadFile(strPath);
    }
    if (!pLoaded)
        return;
    FIBITMAP* pFloat = FreeImage_ConvertToRGBF(pLoaded);
    FreeImage_Unload(pLoaded);
    if (!pFloat)
        return;
    SImage cImage = FromFreeImage(pFloat);
    FreeImage_Unload(pFloat);
    Condition(cImage, !IsHighDynamicRange(strPath));

    const SImage cPyramid = BuildPyramid(SeamlessResample(cImage));
    std::vector<float> vHammersley(2 * c_nSamples);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < c_nSamples; ++i)
    {
        vHammersley[size_t(2 * i)] = float(i) / float(c_nSamples);
        vHammersley[size_t(2 * i + 1)] = RadicalInverse(uint32_t(i));
    }
    SImage cResult = cPyramid;
    for (int i = 1; i < c_nLevels; ++i)
    {
        SImage cLevel(c_nSize, c_nSize);
        const float fRoughness = float(i) / 7.0f;
#pragma omp parallel for schedule(static)
        for (int o = 0; o < c_nSize; ++o)
            for (int k = 0; k < c_nSize; ++k)
                PrefilterTexel(cPyramid, vHammersley, fRoughness, o, k, cLevel.At(k, o));
        Blur(cLevel, 1.0);
        PasteLevel(cResult, cLevel, i);
    }
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    glGenTextures(1, &m_uiHdriTexture);
    glBindTexture(GL_TEXTURE_2D, m_uiHdriTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB16F, c_nSize, c_nSize * c_nLevels, 0, GL_RGB, GL_FLOAT,
                 cResult.m_vPixels.data());
}

void ZizLight::BindHDRI()
{
    unsigned int uiTexture = 0;
    if (m_pAmbientType->GetAsInt() != 0 && m_uiHdriTexture != 0)
    {
        uiTexture = m_uiHdriTexture;
        g_cShaderConstants.m_fHdriEnabled = 1.0f;
    }
    else
    {
        if (m_cFallbackTexture.GetGlTexture() == 0 && ZizSysApp::m_pZizSysApp)
            m_cFallbackTexture.LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/ambient3color.exr",
                                            false);
        uiTexture = m_cFallbackTexture.GetGlTexture();
        g_cShaderConstants.m_fHdriEnabled = 0.0f;
    }
    g_cShaderConstants.m_fAmbientDirectionalTint = Real(m_pAmbientTint);
    g_cShaderConstants.m_fAmbientSpecularScale = Real(m_pAmbientSpecular);
    g_cShaderConstants.m_fAmbientSubsurfaceScale = Real(m_pAmbientSubsurface);
    CShaderConstants::BindTexture(uiTexture, 8, true, true);
    glActiveTexture(GL_TEXTURE8);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glActiveTexture(GL_TEXTURE0);
}

void ZizLight::DestroyOpenGL()
{
    if (m_uiHdriTexture != 0)
        glDeleteTextures(1, &m_uiHdriTexture);
    m_uiHdriTexture = 0;
}
