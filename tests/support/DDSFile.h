#pragma once

// DDS files built byte by byte, for the texture loader's tests and the fuzz seeds.

#include <cstdint>
#include <vector>

// The 128-byte DDS header as the file format lays it out (size, height, width, level count, pixel
// format flags and FourCC, caps2), followed by the given level data.
std::vector<unsigned char> MakeDDS(uint32_t uWidth, uint32_t uHeight, uint32_t uMipMaps, uint32_t uPixelFlags,
                                   const char* pFourCC, const std::vector<unsigned char>& vLevels = {},
                                   uint32_t uCaps2 = 0);
