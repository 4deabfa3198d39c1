#include "tests/support/DDSFile.h"

#include <algorithm>
#include <cstring>

namespace
{

void Put32(std::vector<unsigned char>& v, size_t nOffset, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        v[nOffset + i] = (u >> (8 * i)) & 0xff;
}

} // namespace

std::vector<unsigned char> MakeDDS(uint32_t uWidth, uint32_t uHeight, uint32_t uMipMaps, uint32_t uPixelFlags,
                                   const char* pFourCC, const std::vector<unsigned char>& vLevels, uint32_t uCaps2)
{
    std::vector<unsigned char> v(128 + vLevels.size(), 0);
    std::memcpy(v.data(), "DDS ", 4);
    Put32(v, 4, 124);
    Put32(v, 12, uHeight);
    Put32(v, 16, uWidth);
    Put32(v, 28, uMipMaps);
    Put32(v, 76, 32);
    Put32(v, 80, uPixelFlags);
    if (pFourCC)
        std::memcpy(v.data() + 84, pFourCC, 4);
    Put32(v, 112, uCaps2);
    std::copy(vLevels.begin(), vLevels.end(), v.begin() + 128);
    return v;
}
