#pragma once

#include <cstddef>

// The brightness, contrast and normalisation of a displacement image, applied to its float grid.
struct SRoughnessAdjust
{
    float m_fBrightness = 0.0f;
    float m_fContrast = 0.0f;
    bool m_bNormalize = false;

    // Contrast below 0 flattens towards 0.5 (by 1 + c), above 0 steepens four times as fast.
    float ContrastFactor() const { return m_fContrast < 0.0f ? 1.0f + m_fContrast : 1.0f + 4.0f * m_fContrast; }
    // Every value ends in [0, 1]; with m_bNormalize the values are stretched to fill it.
    void Apply(float* pGrid, size_t uiCount) const;
};
