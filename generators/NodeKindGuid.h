#pragma once

#include "ziz/core/ZizGuid.h"

#include <cstdint>

// An identity from its first and second 64-bit halves, laid out as the 128-bit little-endian number.
inline ZIZ_GUID MakeNodeKindGuid(uint64_t uiLow, uint64_t uiHigh)
{
    ZIZ_GUID sGuid;
    sGuid.m_auiWords[0] = static_cast<uint32_t>(uiLow);
    sGuid.m_auiWords[1] = static_cast<uint32_t>(uiLow >> 32);
    sGuid.m_auiWords[2] = static_cast<uint32_t>(uiHigh);
    sGuid.m_auiWords[3] = static_cast<uint32_t>(uiHigh >> 32);
    return sGuid;
}
