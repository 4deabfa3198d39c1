#pragma once

#include "assets/SGenerateMap.h"

#include <FreeImage.h>

#include <cstdint>

// Image work behind CTextureStreamerAPI::ActualLoad: pixels of any FreeImage type as 8-bit
// blue, green, red, alpha; reading, recolouring and generating one map's image.
namespace TextureImage
{
constexpr int c_nGeneratedSize = 1024;

inline float Luminance(float r, float g, float b)
{
    return 0.2126f * r + 0.7152f * g + 0.0722f * b;
}

// Pixel x of a scan line as bytes blue, green, red, alpha (values clamped, truncated).
void ReadPixel8(FREE_IMAGE_TYPE eType, const BYTE* pScan, int x, uint8_t aOut[4]);

// A copy of any image as 32 bits per pixel, converted by ReadPixel8.
FIBITMAP* ConvertTo32Bits(FIBITMAP* pImage);

// Reads an image file in whatever form FreeImage reads it (icons with their alpha, JPEGs turned
// as their EXIF data says). Null when the file cannot be read.
FIBITMAP* LoadFile(const std::string& strFile);

// Reads a file as 32 bits (8-bit bitmaps) or as its own type (16-bit, integer, float); recoloured
// when the settings ask for it. Null when the file cannot be read.
FIBITMAP* ReadMapFile(const std::string& strFile, SGenerateMap& sGenerate);

// Recolours a 32-bit image through the file curve between the file's low and high colours.
void Remap(FIBITMAP* pImage, SGenerateMap& sGenerate);

// A 1024 x 1024 gradient or noise image; for a normal map, the normals of that image read as
// a height field.
FIBITMAP* Generate(SGenerateMap& sGenerate, bool bNormalMap);
} // namespace TextureImage
