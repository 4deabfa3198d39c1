// Base64 (RFC 4648, standard alphabet, "=" padding) for binary values stored as XML text.

#include "ziz/xml/ZizXMLInterface.h"

#include <array>
#include <cstring>

namespace
{

constexpr char c_achBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr signed char c_nInvalid = -1;

// "=" reads as six zero bits wherever it stands: the caller, not the text, decides the length.
constexpr std::array<signed char, 256> MakeDecodeTable()
{
    std::array<signed char, 256> table{};
    table.fill(c_nInvalid);
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(c_achBase64Alphabet[i])] = static_cast<signed char>(i);
    table['='] = 0;
    return table;
}

// Built at compile time, so static initialisers elsewhere may already decode.
constexpr std::array<signed char, 256> c_anDecodeTable = MakeDecodeTable();

} // namespace

bool ZizXMLInterface::Base64Encode(const char* data, unsigned int size, std::string& out)
{
    out.clear();
    if (!data)
        return true;
    out.reserve(4 * static_cast<size_t>(size) / 3 + 4);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    unsigned int i = 0;
    for (; i + 3 <= size; i += 3)
    {
        unsigned int group = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += c_achBase64Alphabet[(group >> 18) & 63];
        out += c_achBase64Alphabet[(group >> 12) & 63];
        out += c_achBase64Alphabet[(group >> 6) & 63];
        out += c_achBase64Alphabet[group & 63];
    }
    unsigned int left = size - i;
    if (left > 0)
    {
        unsigned int group = (bytes[i] << 16) | (left == 2 ? bytes[i + 1] << 8 : 0);
        out += c_achBase64Alphabet[(group >> 18) & 63];
        out += c_achBase64Alphabet[(group >> 12) & 63];
        out += left == 2 ? c_achBase64Alphabet[(group >> 6) & 63] : '=';
        out += '=';
    }
    return true;
}

bool ZizXMLInterface::Base64Decode(const std::string& text, char* buffer, unsigned int size)
{
    if (text.size() * 6 / 8 < size || (!buffer && size > 0))
        return false;
    if (size == 0)
        return true;
    std::memset(buffer, 0, size);
    unsigned int bits = 0, accumulator = 0, filled = 0;
    for (size_t i = 0; filled < size; ++i)
    {
        signed char value = c_anDecodeTable[static_cast<unsigned char>(text[i])];
        if (value == c_nInvalid)
            return false;
        accumulator = ((accumulator << 6) | static_cast<unsigned int>(value)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8)
        {
            bits -= 8;
            buffer[filled++] = static_cast<char>((accumulator >> bits) & 0xFF);
        }
    }
    return true;
}
