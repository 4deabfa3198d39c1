#include "ziz/gl/ZizOpenGL.h"

#include "render/CShader.h"

#include "render/CShaderConstants.h"
#include "ui/dialogs/CShaderErrorDialog.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <QDir>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <cstring>

std::map<std::string, SCachedShader> g_mapShaderCache;

namespace
{

// The attribute names in location order, shared by every program and every vertex buffer.
const char* const c_apszAttributes[] = {
    "in_vPosition",        "in_vNormal",         "in_vBinormal",        "in_vTangent", "in_vTexCoords", "in_vLodData",
    "in_vBranchWindAlpha", "in_vBranchWindBeta", "in_vBranchWindGamma", "in_vAnchor",  "in_vPickIndex", "in_vColor"};

// The sampler names in texture-unit order.
const char* const c_apszSamplers[] = {"g_samColorOpacity",    "g_samNormalGloss", "g_samSpecularMetal",
                                      "g_samSubsurface",      "g_samCustomAO",    "g_samCustom2Height",
                                      "g_samShadow",          "g_samNoiseKernel", "g_samIBL",
                                      "g_samBlendMaskBottom", "g_samBlendMaskTop"};

const std::string c_strPackerDefines = "#define VQ_OPENGL 1\n#define VQ_WIND_DAVIDOR 1\n";

void BindVertexAttributes(GLuint uiProgram)
{
    for (GLuint i = 0; i < GLuint(std::size(c_apszAttributes)); ++i)
        glBindAttribLocation(uiProgram, i, c_apszAttributes[i]);
}

void BindTextureSamplers(GLuint uiProgram)
{
    glUseProgram(uiProgram);
    for (GLint i = 0; i < GLint(std::size(c_apszSamplers)); ++i)
    {
        const GLint nLocation = glGetUniformLocation(uiProgram, c_apszSamplers[i]);
        if (nLocation >= 0)
            glUniform1i(nLocation, i);
    }
    glUseProgram(0);
}

int Report(bool bReport, const std::string& strMessage, const std::string& strSource)
{
    return bReport ? ReportShaderError(strMessage, strSource) : 1;
}

int CompileShader(GLuint& uiShader, bool bVertex, const std::string& strSource, bool bReport)
{
    uiShader = glCreateShader(bVertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* pSource = strSource.c_str();
    glShaderSource(uiShader, 1, &pSource, nullptr);
    glCompileShader(uiShader);
    GLint nStatus = 0;
    glGetShaderiv(uiShader, GL_COMPILE_STATUS, &nStatus);
    if (nStatus == GL_TRUE)
        return 0;
    int nResult = 1;
    if (bReport)
    {
        GLint nLength = 0;
        glGetShaderiv(uiShader, GL_INFO_LOG_LENGTH, &nLength);
        std::string strLog(size_t(std::max(nLength, 1)), '\0');
        glGetShaderInfoLog(uiShader, nLength, nullptr, strLog.data());
        strLog.resize(std::strlen(strLog.c_str()));
        std::string strMessage = ZizFormatString("Failed to compile %s shader", bVertex ? "vertex" : "fragment");
        if (!strLog.empty())
            strMessage += ": " + strLog;
        nResult = ReportShaderError(strMessage, strSource);
    }
    glDeleteShader(uiShader);
    uiShader = 0;
    return nResult;
}

std::string ProgramLog(GLuint uiProgram)
{
    GLint nLength = 0;
    glGetProgramiv(uiProgram, GL_INFO_LOG_LENGTH, &nLength);
    std::string strLog(size_t(std::max(nLength, 1)), '\0');
    glGetProgramInfoLog(uiProgram, nLength, nullptr, strLog.data());
    strLog.resize(std::strlen(strLog.c_str()));
    return strLog;
}

} // namespace

void DeleteCachedProgram(SCachedShader& sEntry)
{
    GLuint auiShaders[10] = {};
    GLsizei nCount = 0;
    glGetAttachedShaders(sEntry.m_uiProgram, 10, &nCount, auiShaders);
    for (GLsizei i = 0; i < nCount; ++i)
        glDeleteShader(auiShaders[i]);
    glDeleteProgram(sEntry.m_uiProgram);
    sEntry.m_uiProgram = 0;
    sEntry.m_iUniformRegister = 0;
}

namespace
{

QDateTime NewestTime(const std::vector<std::string>& vFiles)
{
    QDateTime dtNewest;
    for (const std::string& strFile : vFiles)
    {
        const QDateTime dt = QFileInfo(QString::fromStdString(strFile)).lastModified();
        if (dt.isValid() && (!dtNewest.isValid() || dt > dtNewest))
            dtNewest = dt;
    }
    return dtNewest;
}

// Every file the standard programs may include ("math.h", "variables.h", the wind blocks): a
// newer one of them must rebuild the programs as a newer "vs.fx" does.
void AppendIncludedFiles(const std::string& strShaders, std::vector<std::string>& vFiles)
{
    if (strShaders.empty())
        return;
    const QDir cFolder(QString::fromStdString(strShaders));
    for (const QString& strName : cFolder.entryList({"*.h"}, QDir::Files))
        vFiles.push_back(strShaders + strName.toStdString());
}

// Drops what the entry holds when a source file is newer than its build.
void ForgetIfStale(SCachedShader& sEntry, const QDateTime& dtNewest)
{
    if (sEntry.m_dtTimestamp.isValid() && !(sEntry.m_dtTimestamp < dtNewest))
        return;
    if (sEntry.m_uiProgram != 0)
        DeleteCachedProgram(sEntry);
    sEntry.m_dtTimestamp = QDateTime();
    sEntry.m_vBinary.clear();
    sEntry.m_eBinaryFormat = 0;
}

// Links a program from a stored binary; false (and the binary forgotten) when the driver refuses.
bool LinkFromBinary(SCachedShader& sEntry, CShader& cShader)
{
    if (!ProgramBinariesAvailable() || sEntry.m_vBinary.empty())
        return false;
    const GLuint uiProgram = glCreateProgram();
    BindVertexAttributes(uiProgram);
    glProgramBinary(uiProgram, sEntry.m_eBinaryFormat, sEntry.m_vBinary.data(), GLsizei(sEntry.m_vBinary.size()));
    GLint nLinked = 0;
    glGetProgramiv(uiProgram, GL_LINK_STATUS, &nLinked);
    if (nLinked == GL_TRUE)
    {
        BindTextureSamplers(uiProgram);
        cShader.m_uiProgram = sEntry.m_uiProgram = uiProgram;
        cShader.m_iUniformRegister = sEntry.m_iUniformRegister = glGetUniformLocation(uiProgram, "CB");
        return true;
    }
    glDeleteProgram(uiProgram);
    cShader.m_uiProgram = 0;
    sEntry.m_vBinary.clear();
    sEntry.m_eBinaryFormat = 0;
    return false;
}

std::string VendorDefine()
{
    const char* pVendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    std::string strVendor = pVendor ? pVendor : "";
    std::transform(strVendor.begin(), strVendor.end(), strVendor.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return strVendor.find("NVIDIA") != std::string::npos ? "#define NVIDIA\n" : "";
}

void SpliceAtMarker(std::string& strText, const std::string& strMarker, const std::string& strInsert)
{
    const size_t nAt = strText.find(strMarker);
    if (nAt != std::string::npos)
        strText.replace(nAt, strMarker.size(), strInsert);
}

// What a program build needs besides the cache entry.
struct SProgramSources
{
    std::string m_strVertex;
    std::string m_strFragment;
    std::string m_strLinkFailure; // message head when the link fails
};

// Compiles and links; stores the program in the shader and, when sEntry is given, in the entry
// with its timestamp and binary.
int BuildProgram(const SProgramSources& sSources, CShader& cShader, SCachedShader* pEntry, const QDateTime& dtNewest,
                 bool bReport)
{
    GLuint uiVertex = 0;
    GLuint uiFragment = 0;
    int nResult = CompileShader(uiVertex, true, sSources.m_strVertex, bReport);
    if (nResult != 0)
        return nResult;
    nResult = CompileShader(uiFragment, false, sSources.m_strFragment, bReport);
    if (nResult != 0)
    {
        glDeleteShader(uiVertex);
        return nResult;
    }
    const GLuint uiProgram = glCreateProgram();
    glAttachShader(uiProgram, uiVertex);
    glAttachShader(uiProgram, uiFragment);
    BindVertexAttributes(uiProgram);
    glLinkProgram(uiProgram);
    GLint nLinked = 0;
    glGetProgramiv(uiProgram, GL_LINK_STATUS, &nLinked);
    if (nLinked == GL_TRUE)
    {
        BindTextureSamplers(uiProgram);
        cShader.m_uiProgram = uiProgram;
        cShader.m_iUniformRegister = glGetUniformLocation(uiProgram, "CB");
        if (cShader.m_iUniformRegister == -1)
            nResult = Report(bReport, "Could not find uniform location \"CB\" in linked program.", std::string());
        else if (pEntry)
        {
            pEntry->m_uiProgram = uiProgram;
            pEntry->m_iUniformRegister = cShader.m_iUniformRegister;
            pEntry->m_dtTimestamp = dtNewest;
            GLint nBinaryLength = 0;
            if (ProgramBinariesAvailable())
                glGetProgramiv(uiProgram, GL_PROGRAM_BINARY_LENGTH, &nBinaryLength);
            if (nBinaryLength > 0)
            {
                pEntry->m_vBinary.resize(size_t(nBinaryLength));
                glGetProgramBinary(uiProgram, nBinaryLength, nullptr,
                                   reinterpret_cast<GLenum*>(&pEntry->m_eBinaryFormat), pEntry->m_vBinary.data());
            }
        }
    }
    else
    {
        nResult = 1;
        if (bReport)
        {
            std::string strMessage = sSources.m_strLinkFailure;
            const std::string strLog = ProgramLog(uiProgram);
            if (!strLog.empty())
                strMessage += ": " + strLog;
            nResult = ReportShaderError(strMessage, std::string());
        }
        glDeleteProgram(uiProgram);
        cShader.m_uiProgram = 0;
    }
    glDeleteShader(uiVertex);
    glDeleteShader(uiFragment);
    return nResult;
}

// Reads the common pair into full sources, the fragment text still holding its marker.
int AssembleSources(const std::string& strFolder, const std::string& strVertexFile, const std::string& strFragmentFile,
                    const std::string& strPrefix, SProgramSources& sSources, bool bReport)
{
    std::string strText;
    int nResult = PreprocessShader(strFolder + strVertexFile, strText, bReport);
    if (nResult != 0)
        return nResult;
    sSources.m_strVertex = strPrefix + strText;
    nResult = PreprocessShader(strFolder + strFragmentFile, strText, bReport);
    sSources.m_strFragment = strPrefix + strText;
    return nResult;
}

std::string UserDataFolder(const char* pszSub)
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + pszSub;
}

} // namespace

bool ProgramBinariesAvailable()
{
    return GLEW_ARB_get_program_binary && glProgramBinary != nullptr && glGetProgramBinary != nullptr;
}

CShader::CShader()
{
    // Handles made before any context exists (models built for compute only) cannot read
    // binaries; the first one made with a context does.
    static bool m_bFirst = true;
    if (m_bFirst && QOpenGLContext::currentContext() != nullptr)
    {
        m_bFirst = false;
        LoadShaderCache();
    }
}

bool CShader::Bind() const
{
    if (m_uiProgram == 0)
        return false;
    glUseProgram(m_uiProgram);
    CShaderConstants::m_iCurrentShaderUniformRegister = m_iUniformRegister;
    g_cShaderConstants.Commit();
    return true;
}

bool CShader::UnBind()
{
    CShaderConstants::m_iCurrentShaderUniformRegister = 0;
    glUseProgram(0);
    return true;
}

int CShader::Load(const std::string& strRenderMode, const std::string& strDefines, bool bReport)
{
    m_uiProgram = 0;
    m_iUniformRegister = -1;
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    std::string strModes = pApp ? pApp->GetRenderModesPath() : std::string();
    const std::string strShaders = pApp ? pApp->GetStandardShadersPath() : std::string();
    if (!QFileInfo::exists(QString::fromStdString(strModes + strRenderMode)))
        strModes = UserDataFolder("/render_modes/");

    SCachedShader& sEntry = g_mapShaderCache[strRenderMode + strDefines];
    std::vector<std::string> vSources = {strModes + strRenderMode, strShaders + "fs.fx", strShaders + "vs.fx"};
    AppendIncludedFiles(strShaders, vSources);
    const QDateTime dtNewest = NewestTime(vSources);
    ForgetIfStale(sEntry, dtNewest);
    if (sEntry.m_uiProgram != 0)
    {
        m_uiProgram = sEntry.m_uiProgram;
        m_iUniformRegister = sEntry.m_iUniformRegister;
        return 0;
    }
    if (LinkFromBinary(sEntry, *this))
        return 0;

    SProgramSources sSources;
    std::string strMode;
    int nResult = AssembleSources(strShaders, "vs.fx", "fs.fx", "#version 120\n" + VendorDefine() + strDefines,
                                  sSources, bReport);
    if (nResult == 0)
        nResult = PreprocessShader(strModes + strRenderMode, strMode, bReport);
    if (nResult != 0)
        return nResult;
    SpliceAtMarker(sSources.m_strFragment, "[[RENDER_MODE]]", strMode);
    sSources.m_strLinkFailure = ZizFormatString("Failed to link render mode [%s]", strRenderMode.c_str());
    return BuildProgram(sSources, *this, &sEntry, dtNewest, bReport);
}

int CShader::LoadTexturePacker(const std::string& strPacker, bool bReport)
{
    m_uiProgram = 0;
    m_iUniformRegister = -1;
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const std::string strPackers = pApp ? pApp->GetTexturePackingPath() : std::string();
    const std::string strShaders = pApp ? pApp->GetStandardShadersPath() : std::string();
    const std::string strUserFile = UserDataFolder("/texture_packing/") + strPacker;

    std::string strPackerText;
    int nResult = PreprocessShader(strPackers + strPacker, strPackerText, false);
    if (nResult != 0)
        nResult = PreprocessShader(strUserFile, strPackerText, bReport);
    if (nResult != 0)
        return nResult;

    SCachedShader* pEntry = nullptr;
    QDateTime dtNewest;
    if (!QFileInfo::exists(QString::fromStdString(strUserFile)))
    {
        pEntry = &g_mapShaderCache[strPacker];
        std::vector<std::string> vSources = {strPackers + strPacker, strShaders + "TexturePacking_fs.fx",
                                             strShaders + "TexturePacking_vs.fx"};
        AppendIncludedFiles(strShaders, vSources);
        dtNewest = NewestTime(vSources);
        ForgetIfStale(*pEntry, dtNewest);
        if (pEntry->m_uiProgram != 0)
        {
            m_uiProgram = pEntry->m_uiProgram;
            m_iUniformRegister = pEntry->m_iUniformRegister;
            return 0;
        }
        if (LinkFromBinary(*pEntry, *this))
            return 0;
    }
    SProgramSources sSources;
    nResult = AssembleSources(strShaders, "TexturePacking_vs.fx", "TexturePacking_fs.fx",
                              "#version 120\n" + VendorDefine() + c_strPackerDefines, sSources, bReport);
    if (nResult != 0)
        return nResult;
    SpliceAtMarker(sSources.m_strFragment, "[[TEXTURE_PACKING]]", strPackerText);
    sSources.m_strLinkFailure = ZizFormatString("Failed to link texture packer [%s]", strPacker.c_str());
    return BuildProgram(sSources, *this, pEntry, dtNewest, bReport);
}
