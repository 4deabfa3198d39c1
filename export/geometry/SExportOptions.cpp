#include "export/geometry/SExportOptions.h"

#include <cctype>

SExportOptions SExportOptions::GameDefaults()
{
    SExportOptions sOptions;
    sOptions.m_bGameExport = true;
    sOptions.m_bGameDefaults = true;
    sOptions.m_bTextureVariations = false;
    sOptions.m_bAtlasAllowVWrapping = true;
    sOptions.m_nTextureMaxResolution = 2048;
    return sOptions;
}

std::string SExportOptions::GetTextureExtension() const
{
    std::string strExtension = "." + m_strTextureSaveFormat;
    for (char& c : strExtension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return strExtension;
}
