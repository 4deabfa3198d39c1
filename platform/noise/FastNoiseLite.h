#pragma once

// Seeded coherent noise: lattice value noise (smooth or cubic) and gradient noise, in 2D
// and 3D, with an optional fractal Brownian sum of octaves. Every sample is a pure
// function of the settings and the point, so one object may be sampled by many threads.
class FastNoiseLite
{
public:
    // The numbers are the codes that stored settings and callers use.
    enum NoiseType
    {
        NoiseType_Perlin = 3,
        NoiseType_ValueCubic = 4,
        NoiseType_Value = 5,
    };

    enum FractalType
    {
        FractalType_None = 0,
        FractalType_FBm = 1,
    };

    explicit FastNoiseLite(int nSeed = 1337);

    void SetSeed(int nSeed) { m_nSeed = nSeed; }
    int GetSeed() const { return m_nSeed; }

    void SetFrequency(float fFrequency) { m_fFrequency = fFrequency; }
    float GetFrequency() const { return m_fFrequency; }

    void SetNoiseType(NoiseType eType) { m_eNoiseType = eType; }
    NoiseType GetNoiseType() const { return m_eNoiseType; }

    void SetFractalType(FractalType eType) { m_eFractalType = eType; }
    FractalType GetFractalType() const { return m_eFractalType; }

    // Octave count and gain also reset the bounding factor to the one that keeps the
    // octave sum within [-1, 1]: 1 / (1 + gain + gain^2 + ...).
    void SetFractalOctaves(int nOctaves);
    int GetFractalOctaves() const { return m_nOctaves; }
    void SetFractalGain(float fGain);
    float GetFractalGain() const { return m_fGain; }
    void SetFractalLacunarity(float fLacunarity) { m_fLacunarity = fLacunarity; }
    float GetFractalLacunarity() const { return m_fLacunarity; }

    // Overrides the computed bounding factor (some owners fix it per octave count).
    void SetFractalBounding(float fBounding) { m_fFractalBounding = fBounding; }
    float GetFractalBounding() const { return m_fFractalBounding; }

    // Noise at a point, within [-1, 1]; the point is scaled by the frequency first.
    float GetNoise(float x, float y) const;
    float GetNoise(float x, float y, float z) const;

private:
    float Single(int nSeed, float x, float y) const;
    float Single(int nSeed, float x, float y, float z) const;
    void UpdateBounding();

    // The seed leads the object: owners that share stored layouts expect it first.
    int m_nSeed;
    float m_fFrequency = 0.01f;
    NoiseType m_eNoiseType = NoiseType_Perlin;
    FractalType m_eFractalType = FractalType_None;
    int m_nOctaves = 3;
    float m_fLacunarity = 2.0f;
    float m_fGain = 0.5f;
    float m_fFractalBounding = 1.0f / 1.75f;
};
