#pragma once

#include <cstdint>
#include <cstring>

// The 16-byte identity of an object, stored as four 32-bit words. All zero means "not assigned".
struct ZIZ_GUID
{
    std::uint32_t m_auiWords[4] = {0, 0, 0, 0};

    bool IsZero() const { return (m_auiWords[0] | m_auiWords[1] | m_auiWords[2] | m_auiWords[3]) == 0; }

    // Identities are ordered by their bytes in memory order, as unsigned bytes (memcmp order).
    bool operator<(const ZIZ_GUID& other) const { return std::memcmp(m_auiWords, other.m_auiWords, 16) < 0; }
    bool operator==(const ZIZ_GUID& other) const { return std::memcmp(m_auiWords, other.m_auiWords, 16) == 0; }
    bool operator!=(const ZIZ_GUID& other) const { return !(*this == other); }
};

static_assert(sizeof(ZIZ_GUID) == 16, "ZIZ_GUID is written to files as 16 raw bytes");

// A random (version 4, RFC 4122 variant) identity from the operating system's entropy source,
// so identities stay unique across files, runs and machines. Never all zero.
ZIZ_GUID ZizCreateRandomGuid();
