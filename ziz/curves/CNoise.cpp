#include "ziz/curves/CNoise.h"

CNoise::CNoise(int nKind, float fFrequency) : m_cFastNoise(1337), m_fAmplitude(1.4f)
{
    m_cFastNoise.SetNoiseType(FastNoiseLite::NoiseType_ValueCubic);
    m_cFastNoise.SetFractalLacunarity(2.0f);
    m_cFastNoise.SetFractalGain(0.5f);
    if (nKind == 1)
    {
        m_cFastNoise.SetFractalType(FastNoiseLite::FractalType_None);
        m_cFastNoise.SetFrequency(fFrequency * 1.75f);
        m_fAmplitude = 0.9f;
        return;
    }
    m_cFastNoise.SetFractalType(FastNoiseLite::FractalType_FBm);
    m_cFastNoise.SetFractalOctaves(nKind);
    // The bounding stays at the four-octave value for longer sums, as stored models expect.
    const float fBounding = nKind == 2 ? 1.0f / 1.5f : nKind == 3 ? 1.0f / 1.75f : 1.0f / 1.875f;
    m_cFastNoise.SetFractalBounding(fBounding);
    m_cFastNoise.SetFrequency(fFrequency * 1.63f);
}
