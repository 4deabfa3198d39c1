#pragma once

#include "platform/fbx/FbxRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// Binary FBX encoding: the 27-byte header, node records with 32-bit (7.4) or 64-bit (7.5) offsets,
// the closing null record and the footer.
namespace fbxio
{

constexpr uint32_t c_nFbxVersion74 = 7400;
constexpr uint32_t c_nFbxVersion75 = 7500;

// Encodes the top-level records into a complete file image. Arrays whose payload exceeds 128 bytes
// are zlib-compressed.
std::vector<uint8_t> EncodeFbxBinary(const std::vector<SFbxRecord>& vTopLevel, uint32_t nVersion = c_nFbxVersion74);

// True when the bytes start with the binary FBX magic.
bool HasFbxBinaryMagic(const uint8_t* pData, size_t nSize);

// Decodes a file image. On failure returns false with a message in strError and leaves no partial
// tree; no input, however malformed, reads outside the buffer.
bool DecodeFbxBinary(const uint8_t* pData, size_t nSize, std::vector<SFbxRecord>& vTopLevel, uint32_t& nVersion,
                     std::string& strError);

bool ReadFileBytes(const std::string& strPath, std::vector<uint8_t>& vBytes);
// Writes through a temporary file beside the target, so a failed write leaves an older file intact.
bool WriteFileBytes(const std::string& strPath, const std::vector<uint8_t>& vBytes);

} // namespace fbxio
