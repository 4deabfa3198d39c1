#pragma once

// Lexical forms of the text layer: quoted strings, asset paths and numbers.
#include <string>

namespace pxr::usda
{

// Length of the well-formed UTF-8 sequence starting at byte i, or 0 when it is broken.
size_t Utf8SequenceLength(const std::string& str, size_t i);

// A string literal: double quotes, single quotes when the text holds " but no ', tripled
// quotes when it holds a newline; control bytes and stray non-UTF-8 bytes are escaped.
std::string QuoteString(const std::string& str);

// An asset literal: @path@, or @@@path@@@ when the path holds an @.
std::string QuoteAsset(const std::string& strPath);

// The shortest text that reads back to the same value, locale-independent.
std::string FormatFloat(float f);
std::string FormatDouble(double d);

} // namespace pxr::usda
