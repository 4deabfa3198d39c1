#pragma once

#include <cstdarg>
#include <string>

// What an XML string read yields when the element it asks for is absent; readers pass it as the
// default wherever an absent value must be told apart from an empty one.
inline constexpr const char* UNKNOWN_STRING = "&$UNKNOWN&$";

// Path and name helpers. They work on bytes and split only at the characters the caller names.
std::string ZizNoExtension(const std::string& path, char separator);
std::string ZizExtension(const std::string& path, char separator);
std::string ZizNoPath(const std::string& path, const std::string& separators);
std::string ZizPath(const std::string& path, const std::string& separators);

// printf-style formatting of any length; empty when formatting fails.
std::string ZizFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The va_list form behind it: false (and `out` untouched) when formatting fails.
bool ZizFormatStringV(std::string& out, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// Decimal with "," between groups of three digits, whatever the locale.
std::string ZizFormatInt(int value);

std::string ZizReplaceChars(const std::string& text, char from, char to);
// ASCII letters A-Z become a-z; every other byte, UTF-8 included, stays.
void ZizConvertToLower(std::string& text);

// The next candidate of a unique-name search after a clash: a last word that is a 32-bit decimal
// integer is counted up (in 64 bits, so 2147483647 gives 2147483648); otherwise " 2" is appended.
std::string ZizNextNameCandidate(const std::string& name);
