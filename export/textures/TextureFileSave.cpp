#include "export/textures/TextureFileSave.h"

#include <cstdio>

namespace
{
const char* const c_szExportSettings =
    "/autooptimizefile=0 /M=40,50,55,65,75,80 /mc=1 /mipgenblur=0.330000 /mipgeneval=sum "
    "/mipgentype=kaiser-sinc /preset=AlbedoWithGenericAlpha /reduce=1";

std::string Extension(const std::string& strPath)
{
    const size_t nDot = strPath.rfind('.');
    return nDot == std::string::npos ? std::string() : strPath.substr(nDot + 1);
}

int SaveFlags(FREE_IMAGE_FORMAT eFormat)
{
    switch (eFormat)
    {
    case FIF_BMP:
        return BMP_SAVE_RLE;
    case FIF_PNG:
        return PNG_Z_BEST_SPEED;
    case FIF_TARGA:
        return TARGA_SAVE_RLE;
    case FIF_TIFF:
        return TIFF_LZW;
    default:
        return 0;
    }
}

void WriteExportSettings(const std::string& strPath)
{
    FILE* pFile = std::fopen((strPath + ".exportsettings").c_str(), "w");
    if (!pFile)
        return;
    std::fputs(c_szExportSettings, pFile);
    std::fclose(pFile);
}

std::string FormatText(FREE_IMAGE_FORMAT eFormat, unsigned int nBpp)
{
    const char* szFormat = FreeImage_GetFormatFromFIF(eFormat);
    const std::string strSuffix = nBpp == 8 ? " (Grayscale)" : nBpp == 32 ? " (RGBA)" : " (RGB)";
    return std::string(szFormat ? szFormat : "") + strSuffix;
}

// Saves through a neighbouring temporary file renamed over the target, so a failed save never
// destroys an earlier file of that name.
bool SaveReplacing(FREE_IMAGE_FORMAT eFormat, FIBITMAP* pImage, const std::string& strPath, int nFlags)
{
    const std::string strTemporary = strPath + ".part";
    if (!FreeImage_Save(eFormat, pImage, strTemporary.c_str(), nFlags))
    {
        std::remove(strTemporary.c_str());
        return false;
    }
    if (std::rename(strTemporary.c_str(), strPath.c_str()) != 0)
    {
        std::remove(strTemporary.c_str());
        return false;
    }
    return true;
}
} // namespace

std::string ReplaceExtension(const std::string& strPath, const std::string& strExtension)
{
    const size_t nDot = strPath.rfind('.');
    return (nDot == std::string::npos ? strPath : strPath.substr(0, nDot)) + "." + strExtension;
}

bool DoActualImageSave(FIBITMAP* pImage, const std::string& strTarget, CTreeGeometry::EMipHandling eMips,
                       STextureSummary* pSummary)
{
    const std::string strPath = Extension(strTarget) == "gnf" ? ReplaceExtension(strTarget, "dds") : strTarget;
    const FREE_IMAGE_FORMAT eFormat = FreeImage_GetFIFFromFilename(strPath.c_str());
    if (eFormat == FIF_DDS)
        return WriteDDS(pImage, strPath, eMips, pSummary);
    if (eFormat == FIF_UNKNOWN || !FreeImage_FIFSupportsWriting(eFormat))
        return false;
    const unsigned int nBpp = FreeImage_GetBPP(pImage);
    if (eFormat == FIF_TIFF && eMips == CTreeGeometry::MIP_ALPHA_COVERAGE && nBpp == 32)
        WriteExportSettings(strPath);
    const bool bSaved = SaveReplacing(eFormat, pImage, strPath, SaveFlags(eFormat));
    if (pSummary)
    {
        pSummary->m_strFile = strPath;
        pSummary->m_strFormat = FormatText(eFormat, nBpp);
        pSummary->m_nWidth = static_cast<int>(FreeImage_GetWidth(pImage));
        pSummary->m_nHeight = static_cast<int>(FreeImage_GetHeight(pImage));
    }
    return bSaved;
}
