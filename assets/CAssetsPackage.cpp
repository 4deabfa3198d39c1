// File names of the asset section: relative to the model, or copied into a package folder.
#include "assets/CAssets.h"

#include "assets/SAssetPackageOptions.h"
#include "ziz/core/ZizSysApp.h"

#include <FreeImage.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

bool StartsWith(const std::string& strText, const std::string& strPrefix)
{
    return strText.rfind(strPrefix, 0) == 0;
}

std::string RelativeToModel(const std::string& strPath)
{
    return ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->ConvertPathToRelative(strPath) : strPath;
}

std::string RelativeToSource(const std::string& strPath, const SAssetPackageOptions& sOptions)
{
    return QDir(QString::fromStdString(sOptions.m_strSourceFolder))
        .relativeFilePath(QString::fromStdString(strPath))
        .toStdString();
}

bool IsInsideSource(const std::string& strPath, const SAssetPackageOptions& sOptions)
{
    const std::string strRelative = RelativeToSource(strPath, sOptions);
    return !sOptions.m_strSourceFolder.empty() && !StartsWith(strRelative, "..") &&
           !QDir::isAbsolutePath(QString::fromStdString(strRelative));
}

std::string DestinationPath(const std::string& strName, const SAssetPackageOptions& sOptions)
{
    return QDir(QString::fromStdString(sOptions.m_strSourceFolder))
        .filePath(QString::fromStdString(strName))
        .toStdString();
}

bool SameFileOrContents(const std::string& strSource, const std::string& strDestination)
{
    const QFileInfo cSource(QString::fromStdString(strSource));
    const QFileInfo cDestination(QString::fromStdString(strDestination));
    if (!cDestination.exists())
        return false;
    if (cSource.canonicalFilePath() == cDestination.canonicalFilePath())
        return true;
    QFile cA(cSource.filePath()), cB(cDestination.filePath());
    return cSource.size() == cDestination.size() && cA.open(QIODevice::ReadOnly) && cB.open(QIODevice::ReadOnly) &&
           cA.readAll() == cB.readAll();
}

std::string WithSuffix(const std::string& strName, int n)
{
    const QFileInfo cInfo(QString::fromStdString(strName));
    const std::string strFolder = cInfo.path() == "." ? "" : cInfo.path().toStdString() + "/";
    const std::string strSuffix = cInfo.suffix().isEmpty() ? "" : "." + cInfo.suffix().toStdString();
    return strFolder + cInfo.completeBaseName().toStdString() + "_" + std::to_string(n) + strSuffix;
}

// The first of name, name_2, name_3, ... that no earlier copy of this save took and that names
// no other file already on disk, so that a copy never replaces a file it did not make.
std::string UniqueName(const std::string& strBase, const std::string& strSource,
                       const std::map<std::string, std::string>& mapCopied, const SAssetPackageOptions& sOptions)
{
    std::string strName = strBase;
    for (int n = 2;; ++n)
    {
        bool bTaken = false;
        for (const auto& [strPath, strWritten] : mapCopied)
            bTaken = bTaken || strWritten == strName;
        const std::string strDestination = DestinationPath(strName, sOptions);
        if (!bTaken && (!QFileInfo::exists(QString::fromStdString(strDestination)) ||
                        SameFileOrContents(strSource, strDestination)))
            return strName;
        strName = WithSuffix(strBase, n);
    }
}

std::string ReplaceExtension(const std::string& strName, const std::string& strFormat)
{
    const QFileInfo cInfo(QString::fromStdString(strName));
    const std::string strFolder = cInfo.path() == "." ? "" : cInfo.path().toStdString() + "/";
    return strFolder + cInfo.completeBaseName().toStdString() + "." +
           QString::fromStdString(strFormat).toLower().toStdString();
}

FREE_IMAGE_FORMAT ReadableFormat(const std::string& strPath)
{
    FREE_IMAGE_FORMAT eFormat = FreeImage_GetFileType(strPath.c_str(), 0);
    if (eFormat == FIF_UNKNOWN)
        eFormat = FreeImage_GetFIFFromFilename(strPath.c_str());
    return eFormat != FIF_UNKNOWN && FreeImage_FIFSupportsReading(eFormat) ? eFormat : FIF_UNKNOWN;
}

void ClampedSize(int nWidth, int nHeight, int nMax, int& nNewWidth, int& nNewHeight)
{
    nNewWidth = nWidth;
    nNewHeight = nHeight;
    if (nWidth > nMax && nWidth > nHeight)
    {
        nNewWidth = nMax;
        nNewHeight = static_cast<int>(static_cast<float>(nHeight * nMax) / static_cast<float>(nWidth));
    }
    else if (nWidth > nMax || nHeight > nMax)
    {
        nNewWidth = static_cast<int>(static_cast<float>(nWidth * nMax) / static_cast<float>(nHeight));
        nNewHeight = nMax;
    }
}

// Loads, clamps and saves the image in the format its new name asks for; false leaves no file.
bool ReEncodeImage(const std::string& strSource, FREE_IMAGE_FORMAT eFormat, const std::string& strDestination,
                   const SAssetPackageOptions& sOptions)
{
    FIBITMAP* pImage = FreeImage_Load(eFormat, strSource.c_str(), 0);
    if (!pImage)
        return false;
    if (sOptions.m_bClampTextureSize && sOptions.m_nMaxTextureSize > 0)
    {
        int nWidth = 0, nHeight = 0;
        ClampedSize(static_cast<int>(FreeImage_GetWidth(pImage)), static_cast<int>(FreeImage_GetHeight(pImage)),
                    sOptions.m_nMaxTextureSize, nWidth, nHeight);
        if (nWidth != static_cast<int>(FreeImage_GetWidth(pImage)) ||
            nHeight != static_cast<int>(FreeImage_GetHeight(pImage)))
        {
            FIBITMAP* pScaled = FreeImage_Rescale(pImage, std::max(nWidth, 1), std::max(nHeight, 1), FILTER_CATMULLROM);
            FreeImage_Unload(pImage);
            pImage = pScaled;
        }
    }
    const FREE_IMAGE_FORMAT eOut = FreeImage_GetFIFFromFilename(strDestination.c_str());
    const bool bSaved = pImage && eOut != FIF_UNKNOWN && FreeImage_Save(eOut, pImage, strDestination.c_str(), 0);
    if (pImage)
        FreeImage_Unload(pImage);
    if (!bSaved)
        QFile::remove(QString::fromStdString(strDestination));
    return bSaved;
}

} // namespace

void CAssets::ClampedTextureSize(int nWidth, int nHeight, int nMax, int& nNewWidth, int& nNewHeight)
{
    ClampedSize(nWidth, nHeight, nMax, nNewWidth, nNewHeight);
}

std::string CAssets::ConvertSaveFilename(std::string& strPath, bool bCopy,
                                         std::map<std::string, std::string>& mapCopied,
                                         const SAssetPackageOptions& sOptions)
{
    if (strPath.empty())
        return "";
    const std::string strRelative = RelativeToModel(strPath);
    if (sOptions.m_bBakeAdjustments && StartsWith(strRelative, "Baked/"))
        return strRelative;
    if (!bCopy || m_setRefusedCopies.count(strPath) != 0)
        return strRelative;
    const auto itCopied = mapCopied.find(strPath);
    if (itCopied != mapCopied.end())
        return itCopied->second;

    const std::string strFile = QFileInfo(QString::fromStdString(strPath)).fileName().toStdString();
    std::string strBase = strFile;
    if (sOptions.m_bKeepSubfolders && IsInsideSource(strPath, sOptions))
        strBase = RelativeToSource(strPath, sOptions);
    else if (sOptions.m_bKeepSubfolders)
        strBase = "Assets/" + strFile;

    const FREE_IMAGE_FORMAT eImage =
        sOptions.m_bClampTextureSize || sOptions.m_bConvertTextureFormat ? ReadableFormat(strPath) : FIF_UNKNOWN;
    if (eImage != FIF_UNKNOWN)
    {
        const std::string strImageBase =
            sOptions.m_bConvertTextureFormat ? ReplaceExtension(strBase, sOptions.m_strTextureFormat) : strBase;
        const std::string strName = UniqueName(strImageBase, strPath, mapCopied, sOptions);
        const std::string strDestination = DestinationPath(strName, sOptions);
        QDir().mkpath(QFileInfo(QString::fromStdString(strDestination)).path());
        if (strDestination != strPath && ReEncodeImage(strPath, eImage, strDestination, sOptions))
            return mapCopied[strPath] = strName;
    }

    // Unchanged copy; the name recorded is the one of the file actually written.
    const std::string strName = UniqueName(strBase, strPath, mapCopied, sOptions);
    const std::string strDestination = DestinationPath(strName, sOptions);
    const QString qDestination = QString::fromStdString(strDestination);
    if (!SameFileOrContents(strPath, strDestination) &&
        (!QDir().mkpath(QFileInfo(qDestination).path()) || !QFile::copy(QString::fromStdString(strPath), qDestination)))
        ZizPrintToConsole("<warning>Could not copy \"%s\" into the package as \"%s\"\n", strPath.c_str(),
                          strName.c_str());
    return mapCopied[strPath] = strName;
}

void CAssets::DecidePackageCopies(const SAssetPackageOptions& sOptions)
{
    m_setRefusedCopies.clear();
    std::set<std::string> setCandidates;
    auto add = [&](const std::string& strPath, bool bCopy)
    {
        if (bCopy && !strPath.empty() &&
            !(sOptions.m_bBakeAdjustments && StartsWith(RelativeToModel(strPath), "Baked/")))
            setCandidates.insert(strPath);
    };
    for (const SMaterial& sMaterial : m_vMaterials)
        if (!sMaterial.m_bIsGroup)
            for (const SMaterial::SMap& sMap : sMaterial.m_aMaps)
                add(sMap.m_strFilename, sOptions.m_bCopyAssets);
    for (const SMesh& sMesh : m_vMeshes)
        for (const SMeshInfo::SLod& sLod : sMesh.m_vLods)
            add(sLod.m_strFilename, sOptions.m_bCopyAssets && !sMesh.m_bEmbedded && !sOptions.m_bEmbedMeshes);
    for (const SRoughness& sRoughness : m_vRoughness)
        add(sRoughness.m_strFilename, sOptions.m_bCopyAssets || sOptions.m_bEmbedMeshes);
    for (const SMask& sMask : m_vMasks)
        add(sMask.m_strFilename, sOptions.m_bCopyAssets || sOptions.m_bEmbedMeshes);
    if (setCandidates.empty())
        return;

    // A model file names any path it likes: the files are listed and copied only with consent.
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (pApp && !pApp->IsGuiSuppressed())
    {
        std::string strList;
        for (const std::string& strPath : setCandidates)
            strList += "\n" + strPath;
        const int nAnswer = pApp->MessageBoxQuestion(
            QString::fromStdString("These files will be copied into the package folder:" + strList + "\n\nCopy them?"),
            ZizMessageBox::Yes | ZizMessageBox::No, ZizMessageBox::Yes);
        if (nAnswer != ZizMessageBox::Yes)
            m_setRefusedCopies = setCandidates;
        return;
    }
    // With no one to ask, only files that already belong to the model's folder are copied.
    for (const std::string& strPath : setCandidates)
    {
        if (IsInsideSource(strPath, sOptions))
            continue;
        m_setRefusedCopies.insert(strPath);
        ZizPrintToConsole("<warning>Not copied into the package (outside the model's folder): %s\n", strPath.c_str());
    }
}
