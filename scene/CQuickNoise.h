#pragma once

class CRandom;

// A cheap periodic one-dimensional value noise of four octaves (5, 10, 20 and 40 entries of
// halving amplitude), filled from the shared random table so a seed always gives the same curve.
class CQuickNoise
{
public:
    static constexpr int c_nNumEntries = 75;

    // Draws 75 values from the source, interleaved between the octaves.
    void Init(CRandom* pRandom);
    // The sum of the octaves at the fractional part of t; period 1, within +-1.875.
    float Noise(float t) const;

    float m_afTable[c_nNumEntries] = {};
};
