#include "ziz/core/ZizString.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

std::string ZizNoExtension(const std::string& path, char separator)
{
    std::string::size_type pos = path.rfind(separator);
    return pos == std::string::npos ? path : path.substr(0, pos);
}

std::string ZizExtension(const std::string& path, char separator)
{
    std::string::size_type pos = path.rfind(separator);
    return pos == std::string::npos ? std::string() : path.substr(pos + 1);
}

std::string ZizNoPath(const std::string& path, const std::string& separators)
{
    std::string::size_type pos = path.find_last_of(separators);
    return pos == std::string::npos ? path : path.substr(pos + 1);
}

std::string ZizPath(const std::string& path, const std::string& separators)
{
    std::string::size_type pos = path.find_last_of(separators);
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

bool ZizFormatStringV(std::string& out, const char* format, va_list args)
{
    if (format == nullptr)
        return false;
    char* buffer = nullptr;
    int length = vasprintf(&buffer, format, args);
    if (length < 0)
        return false;
    // The text ends at its first NUL, as a C string would.
    out.assign(buffer);
    std::free(buffer);
    return true;
}

std::string ZizFormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text;
    ZizFormatStringV(text, format, args);
    va_end(args);
    return text;
}

std::string ZizFormatInt(int value)
{
    // The magnitude in an unsigned type, so the most negative int does not overflow.
    unsigned int magnitude = value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    unsigned int groups[4];
    int count = 0;
    do
    {
        groups[count++] = magnitude % 1000u;
        magnitude /= 1000u;
    } while (magnitude != 0);

    char buffer[32];
    int written = std::snprintf(buffer, sizeof(buffer), "%s%u", value < 0 ? "-" : "", groups[count - 1]);
    for (int i = count - 2; i >= 0; --i)
        written += std::snprintf(buffer + written, sizeof(buffer) - static_cast<size_t>(written), ",%03u", groups[i]);
    return std::string(buffer, static_cast<size_t>(written));
}

std::string ZizReplaceChars(const std::string& text, char from, char to)
{
    std::string result = text;
    for (char& c : result)
    {
        if (c == from)
            c = to;
    }
    return result;
}

void ZizConvertToLower(std::string& text)
{
    // Only A-Z change: a locale-dependent tolower could rewrite single bytes of UTF-8 sequences.
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

std::string ZizNextNameCandidate(const std::string& name)
{
    const size_t uiSpace = name.rfind(' ');
    const size_t uiStart = uiSpace == std::string::npos ? 0 : uiSpace + 1;
    const std::string strLast = name.substr(uiStart);
    int nNumber = 0;
    const auto sResult = std::from_chars(strLast.data(), strLast.data() + strLast.size(), nNumber);
    if (strLast.empty() || sResult.ec != std::errc() || sResult.ptr != strLast.data() + strLast.size())
        return name + " 2";
    return name.substr(0, uiStart) + std::to_string(static_cast<long long>(nNumber) + 1);
}
