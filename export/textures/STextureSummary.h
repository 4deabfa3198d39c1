#pragma once

#include <cstdint>
#include <string>

// What one written texture file holds, for the export summary.
struct STextureSummary
{
    int32_t m_nMaterialId = -1;
    std::string m_strFile;
    std::string m_strFormat;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};
