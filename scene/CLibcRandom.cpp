#include "scene/CLibcRandom.h"

CLibcRandom::CLibcRandom(std::uint32_t uiSeed)
{
    Seed(uiSeed);
}

void CLibcRandom::Seed(std::uint32_t uiSeed)
{
    // A seed of 0 would leave the state all zero, so the library replaces it with 1.
    std::int32_t iWord = uiSeed == 0u ? 1 : static_cast<std::int32_t>(uiSeed);
    m_aiState[0] = iWord;
    for (int i = 1; i < c_nDegree; ++i)
    {
        // 16807 * word mod (2^31 - 1), by Schrage's method so nothing overflows.
        const std::int32_t iHigh = iWord / 127773;
        const std::int32_t iLow = iWord % 127773;
        iWord = 16807 * iLow - 2836 * iHigh;
        if (iWord < 0)
            iWord += 2147483647;
        m_aiState[i] = iWord;
    }
    m_nFront = c_nSeparation;
    m_nRear = 0;
    // The library discards the first ten rounds of the table.
    for (int i = 0; i < 10 * c_nDegree; ++i)
        Next();
}

int CLibcRandom::Next()
{
    const std::uint32_t uiSum =
        static_cast<std::uint32_t>(m_aiState[m_nFront]) + static_cast<std::uint32_t>(m_aiState[m_nRear]);
    m_aiState[m_nFront] = static_cast<std::int32_t>(uiSum);
    m_nFront = (m_nFront + 1) % c_nDegree;
    m_nRear = (m_nRear + 1) % c_nDegree;
    return static_cast<int>(uiSum >> 1);
}
