#include "platform/fbx/FbxIO.h"

#include "platform/fbx/FbxBinary.h"
#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxScene.h"
#include "platform/fbx/FbxSceneIO.h"

#include <cstdio>
#include <cstring>
#include <fstream>

FBXSDK_OBJECT_IMPLEMENT(FbxIOSettings)
FBXSDK_OBJECT_IMPLEMENT(FbxImporter)
FBXSDK_OBJECT_IMPLEMENT(FbxExporter)

namespace
{
const char* const c_pBinaryDescription = "FBX binary (*.fbx)";
} // namespace

FbxIOSettings::FbxIOSettings(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

bool FbxIOPluginRegistry::DetectReaderFileFormat(const char* pFileName, int& rFileFormat) const
{
    rFileFormat = -1;
    if (!pFileName)
        return false;
    std::ifstream cFile(pFileName, std::ios::binary);
    uint8_t aHeader[27] = {};
    if (!cFile.read(reinterpret_cast<char*>(aHeader), sizeof(aHeader)))
        return false;
    if (!fbxio::HasFbxBinaryMagic(aHeader, sizeof(aHeader)))
        return false;
    rFileFormat = 0;
    return true;
}

int FbxIOPluginRegistry::FindReaderIDByDescription(const char* pDescription) const
{
    return pDescription && std::strcmp(pDescription, c_pBinaryDescription) == 0 ? 0 : -1;
}

int FbxIOPluginRegistry::FindWriterIDByDescription(const char* pDescription) const
{
    return FindReaderIDByDescription(pDescription);
}

const char* FbxIOPluginRegistry::GetReaderFormatDescription(int nFormat) const
{
    return nFormat == 0 ? c_pBinaryDescription : nullptr;
}

const char* FbxIOPluginRegistry::GetWriterFormatDescription(int nFormat) const
{
    return nFormat == 0 ? c_pBinaryDescription : nullptr;
}

FbxImporter::FbxImporter(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

bool FbxImporter::Initialize(const char* pFileName, int nFileFormat, FbxIOSettings*)
{
    m_bInitialized = false;
    m_cStatus.Clear();
    m_strFileName = pFileName ? pFileName : "";
    if (nFileFormat != -1 && nFileFormat != 0)
    {
        m_cStatus.SetCode(FbxStatus::eInvalidParameter, "unknown file format");
        return false;
    }
    std::ifstream cFile(m_strFileName, std::ios::binary);
    if (!cFile)
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "cannot open " + m_strFileName);
        return false;
    }
    uint8_t aHeader[27] = {};
    if (!cFile.read(reinterpret_cast<char*>(aHeader), sizeof(aHeader)) || !fbxio::HasFbxBinaryMagic(aHeader, 27))
    {
        m_cStatus.SetCode(FbxStatus::eInvalidFile, "not a binary FBX file: " + m_strFileName);
        return false;
    }
    std::memcpy(&m_nVersion, aHeader + 23, 4);
    m_bInitialized = true;
    return true;
}

bool FbxImporter::Import(FbxScene* pScene, bool)
{
    if (!m_bInitialized || !pScene)
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "importer is not initialised");
        return false;
    }
    std::vector<uint8_t> vBytes;
    if (!fbxio::ReadFileBytes(m_strFileName, vBytes))
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "cannot read " + m_strFileName);
        return false;
    }
    std::vector<fbxio::SFbxRecord> vRecords;
    uint32_t nVersion = 0;
    std::string strError;
    if (!fbxio::DecodeFbxBinary(vBytes.data(), vBytes.size(), vRecords, nVersion, strError) ||
        !fbxio::ReadSceneRecords(vRecords, *pScene, strError))
    {
        m_cStatus.SetCode(FbxStatus::eInvalidFile, m_strFileName + ": " + strError);
        return false;
    }
    return true;
}

void FbxImporter::GetFileVersion(int& nMajor, int& nMinor, int& nRevision) const
{
    nMajor = int(m_nVersion / 1000);
    nMinor = int(m_nVersion % 1000 / 100);
    nRevision = int(m_nVersion % 100);
}

FbxExporter::FbxExporter(FbxManager& rManager, const char* pName) : FbxObject(rManager, pName) {}

bool FbxExporter::Initialize(const char* pFileName, int nFileFormat, FbxIOSettings*)
{
    m_cStatus.Clear();
    m_bInitialized = false;
    m_strFileName = pFileName ? pFileName : "";
    if ((nFileFormat != -1 && nFileFormat != 0) || m_strFileName.empty())
    {
        m_cStatus.SetCode(FbxStatus::eInvalidParameter, "no file name or unknown file format");
        return false;
    }
    // The target must be writable; an existing file stays untouched until the export succeeds.
    const std::string strProbe = m_strFileName + ".part";
    FILE* pProbe = std::fopen(strProbe.c_str(), "wb");
    if (!pProbe)
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "cannot write " + m_strFileName);
        return false;
    }
    std::fclose(pProbe);
    std::remove(strProbe.c_str());
    m_bInitialized = true;
    return true;
}

bool FbxExporter::SetFileExportVersion(FbxString strVersion, FbxSceneRenamer::ERenamingMode)
{
    const std::string s = strVersion.Str();
    if (s == "FBX201300")
        m_nVersion = 7300;
    else if (s == "FBX201400" || s == "FBX201500")
        m_nVersion = 7400;
    else if (s == "FBX201600" || s == "FBX201700" || s == "FBX201800" || s == "FBX201900")
        m_nVersion = 7500;
    else
        return false;
    return true;
}

bool FbxExporter::Export(FbxScene* pScene, bool)
{
    if (!m_bInitialized || !pScene)
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "exporter is not initialised");
        return false;
    }
    const std::vector<uint8_t> vBytes = fbxio::EncodeFbxBinary(fbxio::WriteSceneRecords(*pScene, m_nVersion), m_nVersion);
    if (!fbxio::WriteFileBytes(m_strFileName, vBytes))
    {
        m_cStatus.SetCode(FbxStatus::eFailure, "cannot write " + m_strFileName);
        return false;
    }
    return true;
}
