#pragma once

#include "platform/fbx/FbxObject.h"

#include <string>

class FbxScene;

class FbxStatus
{
public:
    enum EStatusCode
    {
        eSuccess,
        eFailure,
        eInsufficientMemory,
        eInvalidParameter,
        eIndexOutOfRange,
        ePasswordError,
        eInvalidFileVersion,
        eInvalidFile
    };
    EStatusCode GetCode() const { return m_eCode; }
    bool Error() const { return m_eCode != eSuccess; }
    const char* GetErrorString() const { return m_strMessage.c_str(); }
    void SetCode(EStatusCode eCode, const std::string& strMessage = {})
    {
        m_eCode = eCode;
        m_strMessage = strMessage;
    }
    void Clear() { SetCode(eSuccess); }

private:
    EStatusCode m_eCode = eSuccess;
    std::string m_strMessage;
};

class FbxIOSettings : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxIOSettings, FbxObject)
};

#define IOSROOT "IOSRoot"

// The file formats this layer reads and writes: binary FBX only.
class FbxIOPluginRegistry
{
public:
    bool DetectReaderFileFormat(const char* pFileName, int& rFileFormat) const;
    int FindReaderIDByDescription(const char* pDescription) const;
    int FindWriterIDByDescription(const char* pDescription) const;
    int GetNativeReaderFormat() const { return 0; }
    int GetNativeWriterFormat() const { return 0; }
    int GetReaderFormatCount() const { return 1; }
    int GetWriterFormatCount() const { return 1; }
    const char* GetReaderFormatDescription(int nFormat) const;
    const char* GetWriterFormatDescription(int nFormat) const;
};

class FbxSceneRenamer
{
public:
    enum ERenamingMode
    {
        eNone,
        eMAYA_TO_FBX5,
        eMAYA_TO_FBX_MB75,
        eMAYA_TO_FBX_MB70,
        eFBXMB75_TO_FBXMB70,
        eFBX_TO_FBX,
        eMAYA_TO_FBX,
        eFBX_TO_MAYA,
        eLW_TO_FBX,
        eFBX_TO_LW,
        eXSI_TO_FBX,
        eFBX_TO_XSI,
        eMAX_TO_FBX,
        eFBX_TO_MAX,
        eMB_TO_FBX,
        eFBX_TO_MB,
        eDAE_TO_FBX,
        eFBX_TO_DAE
    };
};

class FbxImporter : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxImporter, FbxObject)
public:
    // Opens the file and checks its header; -1 detects the format.
    bool Initialize(const char* pFileName, int nFileFormat = -1, FbxIOSettings* pSettings = nullptr);
    bool Import(FbxScene* pScene, bool bNonBlocking = false);
    void GetFileVersion(int& nMajor, int& nMinor, int& nRevision) const;
    bool IsFBX() const { return m_bInitialized; }
    FbxStatus& GetStatus() { return m_cStatus; }
    const char* GetFileName() const { return m_strFileName.c_str(); }

private:
    std::string m_strFileName;
    bool m_bInitialized = false;
    unsigned m_nVersion = 0;
    FbxStatus m_cStatus;
};

class FbxExporter : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxExporter, FbxObject)
public:
    bool Initialize(const char* pFileName, int nFileFormat = -1, FbxIOSettings* pSettings = nullptr);
    // "FBX201300" writes file version 7300, "FBX201400" and "FBX201500" 7400, "FBX201600" to "FBX201900"
    // 7500 (64-bit records); the default is 7400.
    bool SetFileExportVersion(FbxString strVersion,
                              FbxSceneRenamer::ERenamingMode eRenaming = FbxSceneRenamer::eNone);
    bool Export(FbxScene* pScene, bool bNonBlocking = false);
    FbxStatus& GetStatus() { return m_cStatus; }
    unsigned GetWrittenVersion() const { return m_nVersion; }

private:
    std::string m_strFileName;
    bool m_bInitialized = false;
    unsigned m_nVersion = 7400;
    FbxStatus m_cStatus;
};
