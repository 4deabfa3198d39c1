#pragma once

#include <cstddef>
#include <string>

// The number scanners of the raw XML mesh format: arrays of numbers separated by white space,
// stored straight into records at a stride.
namespace RawMeshArrays
{
// Stores up to uiCount numbers of the text as floats, number i at pFirst + i * uiStride bytes.
void LoadFloats(const std::string& strText, void* pFirst, unsigned int uiCount, unsigned int uiStride);
// Stores up to uiCount integers of the text into pEntries.
void LoadIndices(const std::string& strText, int* pEntries, unsigned int uiCount);
// How many words (runs of non-separators) the text holds: a bound on its numbers, taken before
// memory is reserved for a count.
size_t MaxNumbers(const std::string& strText);
} // namespace RawMeshArrays
