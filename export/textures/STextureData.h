#pragma once

#include <cstdint>
#include <vector>

// A float image handed between loading, adjusting and saving: channel-interleaved values, row by
// row, row 0 being the image library's first (bottom) scan line.
struct STextureData
{
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nChannels = 0;
    std::vector<float> m_vPixels;

    void Resize(int32_t nWidth, int32_t nHeight, int32_t nChannels)
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
        m_nChannels = nChannels;
        m_vPixels.assign(static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * static_cast<size_t>(nChannels),
                         0.0f);
    }
    float* Pixel(int32_t x, int32_t y)
    {
        return m_vPixels.data() + (static_cast<size_t>(x) + static_cast<size_t>(y) * m_nWidth) * m_nChannels;
    }
    const float* Pixel(int32_t x, int32_t y) const
    {
        return m_vPixels.data() + (static_cast<size_t>(x) + static_cast<size_t>(y) * m_nWidth) * m_nChannels;
    }
};
