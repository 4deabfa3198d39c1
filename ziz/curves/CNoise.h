#pragma once

#include "platform/noise/FastNoiseLite.h"

// A generator's seeded smooth noise source: one configured noise object and the factor by
// which callers multiply its samples before mapping them into their own ranges.
class CNoise
{
public:
    // Kind 1 is a single layer of cubic value noise; any other kind is a fractal sum of
    // that many octaves.
    CNoise(int nKind, float fFrequency);

    // The raw sample of the noise object, within [-1, 1]; multiply by GetAmplitude().
    float GetNoise(float x, float y) const { return m_cFastNoise.GetNoise(x, y); }
    float GetNoise(float x, float y, float z) const { return m_cFastNoise.GetNoise(x, y, z); }

    float GetAmplitude() const { return m_fAmplitude; }

    void SetSeed(int nSeed) { m_cFastNoise.SetSeed(nSeed); }

    // Owners sample and reseed the noise object directly.
    FastNoiseLite m_cFastNoise;
    float m_fAmplitude;
};
