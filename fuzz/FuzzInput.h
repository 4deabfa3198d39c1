#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Readers that take a path get the fuzzer's bytes through one file per process, written afresh
// for every input, so parallel fuzzers never share it.
std::string WriteFuzzFile(const uint8_t* pData, size_t nSize, const char* pSuffix);

// The input as text, for readers that parse strings.
inline std::string FuzzText(const uint8_t* pData, size_t nSize)
{
    return std::string(reinterpret_cast<const char*>(pData), nSize);
}
