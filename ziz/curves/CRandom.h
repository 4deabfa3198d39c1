#pragma once

// A cheap, reproducible random source: an index into one fixed table of numbers, so that a
// generator seeded with the same value draws the same numbers on every run and machine.
class CRandom
{
public:
    static constexpr unsigned int c_uiTableSize = 10000;

    // Starts at index seed mod 9999; the first draw is the entry after it.
    explicit CRandom(unsigned int uiSeed = 0) : m_uiIndex(uiSeed % 9999u) {}

    // Advances the index by one (wrapping from 9999 to 0) and returns the entry there, in [0, 1).
    float GetUniform()
    {
        m_uiIndex = m_uiIndex >= c_uiTableSize - 1 ? 0 : m_uiIndex + 1;
        return m_pTable[m_uiIndex];
    }

    // A standard normal deviate by the polar method over the table: one step of this source
    // picks the first pair; rejected pairs are read further along the table without
    // advancing the source, so a draw always costs exactly one step.
    float GetGaussian();

    unsigned int m_uiIndex;

    // The shared table; every CRandom reads the same one.
    static const float* m_pTable;
};

extern const float g_afRandomTable[CRandom::c_uiTableSize];
