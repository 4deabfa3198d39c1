#include "scene/CQuickNoise.h"

#include "ziz/curves/CRandom.h"

#include <cmath>

namespace
{

// Linear interpolation through one octave's entries, the last blending back into the first.
float OctaveValue(const float* pEntries, int nCount, float f)
{
    const float x = static_cast<float>(nCount) * f;
    const int i = static_cast<int>(x);
    const float u = x - static_cast<float>(i);
    const float a = pEntries[i];
    const float b = i < nCount - 1 ? pEntries[i + 1] : pEntries[0];
    return a + (b - a) * u;
}

} // namespace

void CQuickNoise::Init(CRandom* pRandom)
{
    for (int i = 0; i < 40; ++i)
    {
        if (i < 5)
            m_afTable[i] = 2.0f * pRandom->GetUniform() - 1.0f;
        if (i < 10)
            m_afTable[5 + i] = (2.0f * pRandom->GetUniform() - 1.0f) * 0.5f;
        if (i < 20)
            m_afTable[15 + i] = (2.0f * pRandom->GetUniform() - 1.0f) * 0.25f;
        m_afTable[35 + i] = (2.0f * pRandom->GetUniform() - 1.0f) / 8.0f;
    }
}

float CQuickNoise::Noise(float t) const
{
    // Negative parameters wrap into [0, 1) too, so every parameter keeps the period and stays in the table.
    float f = t - std::trunc(t);
    if (f < 0.0f)
        f += 1.0f;
    if (!(f < 1.0f))
        f = 0.0f;
    return OctaveValue(m_afTable, 5, f) + OctaveValue(m_afTable + 5, 10, f) + OctaveValue(m_afTable + 15, 20, f) +
           OctaveValue(m_afTable + 35, 40, f);
}
