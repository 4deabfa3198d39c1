#pragma once

#include <FreeImage.h>

#include <cstdint>
#include <string>

// Writes small image files for texture tests, through the image library's own writer.
namespace TextureTestImages
{
// A w x h PNG of one colour (bytes blue, green, red, alpha).
std::string WriteSolid(const std::string& strDir, const std::string& strName, int w, int h, uint32_t uiBgra);
// A 16-bit grey PNG of one value.
std::string WriteGrey16(const std::string& strDir, const std::string& strName, int w, int h, uint16_t uiValue);
} // namespace TextureTestImages
