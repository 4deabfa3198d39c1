#include "assets/mesh/MeshLoading.h"
#include "ui/filebrowser/CIconLoader.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

#include <FreeImage.h>

#include <algorithm>
#include <vector>

namespace
{
int LoadFlags(FREE_IMAGE_FORMAT eFormat)
{
    if (eFormat == FIF_ICO)
        return ICO_MAKEALPHA;
    if (eFormat == FIF_JPEG)
        return JPEG_ACCURATE | JPEG_EXIFROTATE;
    return 0;
}

FIBITMAP* LoadImageFile(const QString& strPath)
{
    const QByteArray aPath = strPath.toUtf8();
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(aPath.constData(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(aPath.constData());
    if (eFormat == FIF_UNKNOWN || !FreeImage_FIFSupportsReading(eFormat))
        return nullptr;
    return FreeImage_Load(eFormat, aPath.constData(), LoadFlags(eFormat));
}

// The number of bytes the Base64 text can hold, the most a thumbnail it carries can be.
size_t Base64Capacity(const std::string& strText)
{
    return strText.size() * 6 / 8;
}

FIBITMAP* DecodeEmbeddedThumbnail(ZizXMLInterface& cXml)
{
    const int nSize = cXml.ReadInt("ThumbnailSize", 0);
    if (nSize < 1)
        return nullptr;
    const std::string strText = cXml.ReadString("Thumbnail", "");
    // The stated size comes from the file: it is believed only when the text can hold it, so a
    // lying file cannot make the loader allocate more than the text it already read.
    if (size_t(nSize) > Base64Capacity(strText))
        return nullptr;
    std::vector<char> vBytes(static_cast<size_t>(nSize));
    if (!ZizXMLInterface::Base64Decode(strText, vBytes.data(), unsigned(nSize)))
        return nullptr;
    FIMEMORY* pMemory = FreeImage_OpenMemory(reinterpret_cast<BYTE*>(vBytes.data()), DWORD(nSize));
    FIBITMAP* pImage = FreeImage_LoadFromMemory(FIF_JPEG, pMemory, JPEG_ACCURATE | JPEG_EXIFROTATE);
    FreeImage_CloseMemory(pMemory);
    return pImage;
}

void ReadTreeInfo(ZizXMLInterface& cXml, std::map<std::string, std::string>& mapInfo)
{
    if (!cXml.MoveToChildNode("TreeInfo"))
        return;
    if (cXml.MoveToFirstChildNode())
    {
        do
        {
            if (!cXml.IsNodeNamed("Item"))
                continue;
            const std::string strKey = cXml.ReadStringAttribute("Key", "");
            const std::string strValue = cXml.ReadStringAttribute("Value", "");
            if (!strKey.empty() && !strValue.empty())
                mapInfo[strKey] = strValue;
        } while (cXml.MoveToNextSibling());
        cXml.MoveToParent();
    }
    cXml.MoveToParent();
}

FIBITMAP* LoadModel(const QString& strPath, std::map<std::string, std::string>& mapInfo)
{
    const QFileInfo cInfo(strPath);
    const QString strThumb = cInfo.absolutePath() + QStringLiteral("/Thumb_") + cInfo.completeBaseName() + ".jpg";
    if (QFileInfo::exists(strThumb))
        return LoadImageFile(strThumb);
    ZizMasterXMLInterface cXml;
    FIBITMAP* pImage = nullptr;
    if (cXml.LoadDataFromFile(strPath.toUtf8().toStdString()))
    {
        pImage = DecodeEmbeddedThumbnail(cXml);
        ReadTreeInfo(cXml, mapInfo);
        cXml.MoveToRootNode();
    }
    return pImage ? pImage : LoadImageFile(strPath);
}

// 32 bits, longer side 512, rows flipped so the first row in memory is the picture's top.
FIBITMAP* Normalise(FIBITMAP* pImage)
{
    if (FreeImage_GetImageType(pImage) != FIT_BITMAP)
    {
        FreeImage_Unload(pImage);
        return nullptr;
    }
    const int nWidth = int(FreeImage_GetWidth(pImage));
    const int nHeight = int(FreeImage_GetHeight(pImage));
    const int nSide = CIconLoader::c_nThumbnailSide;
    if (nWidth != nSide || nHeight != nSide)
    {
        const float fScale = float(nSide) / float(std::max(nWidth, nHeight));
        FIBITMAP* pScaled =
            FreeImage_Rescale(pImage, int(float(nWidth) * fScale), int(float(nHeight) * fScale), FILTER_CATMULLROM);
        FreeImage_Unload(pImage);
        pImage = pScaled;
    }
    if (pImage && FreeImage_GetBPP(pImage) != 32)
    {
        FIBITMAP* pConverted = FreeImage_ConvertTo32Bits(pImage);
        FreeImage_Unload(pImage);
        pImage = pConverted;
    }
    if (pImage)
        FreeImage_FlipVertical(pImage);
    return pImage;
}
} // namespace

void CIconLoader::ActualLoad(SIconLoad* pLoad)
{
    const QFileInfo cInfo(pLoad->m_strPath);
    const QString strSuffix = cInfo.suffix().toLower();
    if (strSuffix == "vqm" || strSuffix == "obj" || strSuffix == "fbx" || strSuffix == "xml")
    {
        if (cInfo.size() > c_nLargestMeshBytes)
            return;
        auto* pLod = new SMeshInfo::SLod;
        pLod->m_strFilename = pLoad->m_strPath.toUtf8().toStdString();
        bool bLoaded = false;
        if (strSuffix == "fbx")
        {
            QMutexLocker cLock(&m_cFbxMutex);
            bLoaded = MeshLoading::LoadMeshSingle(pLod);
        }
        else
            bLoaded = MeshLoading::LoadMeshSingle(pLod);
        if (bLoaded)
            pLoad->m_pMeshLod = pLod;
        else
            delete pLod;
        return;
    }
    FIBITMAP* pImage =
        strSuffix == "vlm" ? LoadModel(pLoad->m_strPath, pLoad->m_mapTreeInfo) : LoadImageFile(pLoad->m_strPath);
    if (pImage)
        pLoad->m_pImage = Normalise(pImage);
}
