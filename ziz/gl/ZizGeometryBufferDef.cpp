#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizGeometryBufferDef.h"

#include "ziz/core/ZizSysApp.h"

#include <cstdio>
#include <string>

uint64_t ZizGeometryBufferDef::m_uiTotalVertexMemory = 0;
uint64_t ZizGeometryBufferDef::m_uiTotalIndexMemory = 0;

namespace
{

constexpr double c_dBytesPerMegabyte = 1048576.0;
// Errors left behind by earlier calls are drained before an upload; OpenGL keeps at most one per kind.
constexpr int c_nMaxPendingErrors = 16;

} // namespace

ZizGeometryBufferDef::ZizGeometryBufferDef(ZizGeometryBuffer* pOwner) : m_pOwner(pOwner) {}

ZizGeometryBufferDef::~ZizGeometryBufferDef()
{
    Release();
}

void ZizGeometryBufferDef::ReportMemoryUsage(const char* pLabel)
{
    ZizPrintToConsole("%s, total vertex: %.1f MB, total index: %.1f MB\n", pLabel,
                      m_uiTotalVertexMemory / c_dBytesPerMegabyte, m_uiTotalIndexMemory / c_dBytesPerMegabyte);
}

bool ZizGeometryBufferDef::VBOsActive()
{
    return ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->VBOsActive();
}

bool ZizGeometryBufferDef::ShadersInUse()
{
    return ZizSysApp::m_pZizSysApp == nullptr || ZizSysApp::m_pZizSysApp->ShadersInUse();
}

bool ZizGeometryBufferDef::UploadChecked(GLenum eTarget, GLsizeiptr nBytes, const void* pData, GLenum eUsage)
{
    for (int i = 0; i < c_nMaxPendingErrors && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    glBufferData(eTarget, nBytes, pData, eUsage);
    const GLenum eError = glGetError();
    if (eError == GL_NO_ERROR)
        return true;

    std::string strReport;
    if (eError == GL_OUT_OF_MEMORY)
    {
        char acText[128];
        std::snprintf(acText, sizeof(acText), "OpenGL failed to allocate %.1f MB of video RAM\n",
                      static_cast<double>(nBytes) / c_dBytesPerMegabyte);
        strReport = acText;
    }
    else
    {
        const GLubyte* pText = gluErrorString(eError);
        strReport = pText != nullptr ? reinterpret_cast<const char*>(pText) : "unknown OpenGL error";
    }
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->NotifyThatVBOsFailed(strReport);
    return false;
}

void ZizGeometryBufferDef::SetVertexMemory(uint64_t uiBytes)
{
    m_uiTotalVertexMemory = m_uiTotalVertexMemory - m_uiVertexMemory + uiBytes;
    m_uiVertexMemory = uiBytes;
}

void ZizGeometryBufferDef::SetIndexMemory(uint64_t uiBytes)
{
    m_uiTotalIndexMemory = m_uiTotalIndexMemory - m_uiIndexMemory + uiBytes;
    m_uiIndexMemory = uiBytes;
}

// Buffer objects are deleted whatever the host's switch says: names made before buffer objects
// were turned off would otherwise leak and be drawn from after a refill.
void ZizGeometryBufferDef::DeleteVertexBufferObject()
{
    if (m_uiVertexBuffer != 0 && glDeleteBuffers != nullptr)
        glDeleteBuffers(1, &m_uiVertexBuffer);
    m_uiVertexBuffer = 0;
}

void ZizGeometryBufferDef::DeleteIndexBufferObject()
{
    if (m_uiIndexBuffer != 0 && glDeleteBuffers != nullptr)
    {
        if (glBindBuffer != nullptr)
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        glDeleteBuffers(1, &m_uiIndexBuffer);
    }
    m_uiIndexBuffer = 0;
}

void ZizGeometryBufferDef::Release()
{
    DeleteIndexBufferObject();
    DeleteVertexBufferObject();
    m_nVertexSize = -1;
    m_nMaxCoordSize = 0;
    m_nVertexOffset = -1;
    m_nColorOffset = -1;
    m_nNormalOffset = -1;
    for (int i = 0; i < c_nNumTexLayers; ++i)
    {
        m_anTexCoordSizes[i] = 0;
        m_anTexCoordOffsets[i] = -1;
    }
    SetVertexMemory(0);
    SetIndexMemory(0);
    m_vIndices.clear();
    m_nNumIndices = 0;
    m_uiLargestIndex = 0;
    m_pClientVertices.reset();
    m_uiClientVertexBytes = 0;
}

bool ZizGeometryBufferDef::DrawsFromBufferObject() const
{
    if (m_uiVertexBuffer == 0)
        return false;
    return m_pClientVertices == nullptr || VBOsActive();
}

uint32_t ZizGeometryBufferDef::ClientVertexCount() const
{
    if (m_pClientVertices == nullptr || m_nVertexSize < 1)
        return 0;
    return static_cast<uint32_t>(m_uiClientVertexBytes / static_cast<uint64_t>(m_nVertexSize));
}
