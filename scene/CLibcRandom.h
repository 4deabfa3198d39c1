#pragma once

#include <cstdint>

// The GNU C library's srand/rand sequence (its additive feedback generator of degree 31), kept
// in an object so a fixed texture can be made without reseeding the process's own generator.
class CLibcRandom
{
public:
    explicit CLibcRandom(std::uint32_t uiSeed = 1u);

    void Seed(std::uint32_t uiSeed);
    // The next value in [0, 2^31 - 1], as rand() returns it.
    int Next();

private:
    static constexpr int c_nDegree = 31;
    static constexpr int c_nSeparation = 3;

    std::int32_t m_aiState[c_nDegree] = {};
    int m_nFront = c_nSeparation;
    int m_nRear = 0;
};
