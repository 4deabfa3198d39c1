#pragma once

#include <cstdint>

// A colour of four bytes, red, green, blue and alpha in this order, as painted cells store it.
struct ZizVecColor
{
    uint8_t m_uiRed = 255;
    uint8_t m_uiGreen = 255;
    uint8_t m_uiBlue = 255;
    uint8_t m_uiAlpha = 255;

    bool operator==(const ZizVecColor&) const = default;
};

static_assert(sizeof(ZizVecColor) == 4, "painted colours are stored raw, four bytes each");
