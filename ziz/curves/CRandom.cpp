#include "ziz/curves/CRandom.h"

#include <cmath>

const float* CRandom::m_pTable = g_afRandomTable;

namespace
{

// Folds an index past the end back by whole steps of 9999 (not 10000), which is how stored
// models' deviates were drawn: 10000 maps to 1, and entry 0 is only reached directly.
unsigned int Wrap(unsigned int k)
{
    return k <= 9999u ? k : (k - 1u) % 9999u + 1u;
}

float Signed(unsigned int k)
{
    return 2.0f * CRandom::m_pTable[Wrap(k)] - 1.0f;
}

} // namespace

float CRandom::GetGaussian()
{
    GetUniform();
    const unsigned int i = m_uiIndex;
    float a = Signed(i);
    float b = Signed(i + 527);
    float s = a * a + b * b;
    // A pair at the origin is rejected as well as one outside the unit disc: ln(0)/0 would
    // make the deviate NaN. A full lap of the table without a usable pair gives 0.
    for (unsigned int k = 134; (s >= 1.0f || s == 0.0f) && k < 134 + c_uiTableSize; ++k)
    {
        a = Signed(i + k);
        b = Signed(i + k + 394);
        s = a * a + b * b;
    }
    if (s >= 1.0f || s == 0.0f)
    {
        return 0.0f;
    }
    return a * std::sqrt(-2.0f * std::log(s) / s);
}
