#pragma once

#include "ziz/core/ZizGuid.h"

#include <cstdint>
#include <cstring>

// A class identifier given as two 64-bit halves, laid out in memory as the halves are.
inline ZIZ_GUID SceneClassId(std::uint64_t uiFirst, std::uint64_t uiSecond)
{
    const std::uint64_t auiHalves[2] = {uiFirst, uiSecond};
    ZIZ_GUID cId;
    std::memcpy(cId.m_auiWords, auiHalves, sizeof(auiHalves));
    return cId;
}
