#pragma once

#include <string>

// How the library writes its file names: relative to the model, or copied into a package.
struct SAssetPackageOptions
{
    bool m_bEmbedMeshes = false;
    bool m_bCopyAssets = false;
    bool m_bBakeAdjustments = false;
    bool m_bKeepSubfolders = true;
    // The folder of the model being packaged; copies land below it.
    std::string m_strSourceFolder;
    bool m_bClampTextureSize = false;
    int m_nMaxTextureSize = 1024;
    bool m_bConvertTextureFormat = false;
    std::string m_strTextureFormat = "PNG";
};
