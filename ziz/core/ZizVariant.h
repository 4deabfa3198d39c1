#pragma once

#include "ziz/core/ZizDataType.h"

#include <bit>
#include <cstdint>

// The four-byte value cell of a property. It has no type tag: the owner's type says whether the
// bits are read as an int, an unsigned (a packed colour), a float, or a bool in the lowest byte.
class ZizVariant
{
public:
    ZizVariant() = default;
    explicit ZizVariant(ZizDataType type) { SetDataType(type); }

    // Opaque white for colours, zero for everything else.
    void SetDataType(ZizDataType type) { m_uiBits = (type == ZIZ_COLOR) ? 0xFFFFFFFFu : 0u; }

    ZizVariant& operator=(bool value)
    {
        m_uiBits = value ? 1u : 0u;
        return *this;
    }
    ZizVariant& operator=(int value)
    {
        m_uiBits = static_cast<std::uint32_t>(value);
        return *this;
    }
    ZizVariant& operator=(unsigned int value)
    {
        m_uiBits = value;
        return *this;
    }
    ZizVariant& operator=(float value)
    {
        m_uiBits = std::bit_cast<std::uint32_t>(value);
        return *this;
    }
    ZizVariant& operator=(double value) { return *this = static_cast<float>(value); }

    int AsInt() const { return static_cast<int>(m_uiBits); }
    unsigned int AsUnsigned() const { return m_uiBits; }
    float AsFloat() const { return std::bit_cast<float>(m_uiBits); }
    bool AsBool() const { return (m_uiBits & 0xFFu) != 0; }
    std::uint32_t GetBits() const { return m_uiBits; }

    // Cells compare by their bits, so a stored NaN equals itself and 0.0 differs from -0.0.
    bool operator==(const ZizVariant& other) const { return m_uiBits == other.m_uiBits; }
    bool operator!=(const ZizVariant& other) const { return m_uiBits != other.m_uiBits; }

private:
    std::uint32_t m_uiBits = 0;
};

// Packs a colour with red in bits 0-7, green 8-15, blue 16-23 and alpha 24-31.
constexpr unsigned int ZizPackColor(unsigned int r, unsigned int g, unsigned int b, unsigned int a)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16) | ((a & 0xFFu) << 24);
}

// Truncates toward zero like a C cast, but saturates at the int range (NaN gives 0), so a huge
// clamp bound or value never makes the conversion undefined.
inline int ZizSaturateToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0f)
        return 2147483647;
    if (value <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(value);
}
