#pragma once

#include <string>

// How the library writes its file names: relative to the model, or copied into a package.
struct SAssetPackageOptions
{
    // A model file for the engine stub: the document adds the texture format of the export.
    bool m_bEngineStub = false;
    bool m_bEmbedMeshes = false;
    bool m_bCopyAssets = false;
    // Pack the saved package folder into a zip archive.
    bool m_bMakeZip = false;
    bool m_bBakeAdjustments = false;
    bool m_bKeepSubfolders = true;
    // The folder of the model being packaged; copies land below it.
    std::string m_strSourceFolder;
    bool m_bClampTextureSize = false;
    int m_nMaxTextureSize = 1024;
    bool m_bConvertTextureFormat = false;
    std::string m_strTextureFormat = "PNG";
};
