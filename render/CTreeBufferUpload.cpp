// Sending a tree buffer's lists to OpenGL buffers, and reporting uploads the driver refused.
#include "render/CTreeBuffer.h"

#include "model/skin/CSkin.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/CheckForOpenGLErrors.h"
#include "ziz/gl/ZizOpenGL.h"

#include <GL/glu.h>

namespace
{

constexpr size_t c_nRecordBytes = sizeof(CSkinVertex);

void DrainErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

// Uploads into a bound buffer and reports a new error.
void UploadChecked(GLenum eTarget, size_t nBytes, const void* pData, GLenum eUsage)
{
    const GLenum eBefore = glGetError();
    glBufferData(eTarget, GLsizeiptr(nBytes), pData, eUsage);
    CTreeBuffer::ReportUploadError(eBefore, glGetError(), double(nBytes));
}

} // namespace

void CTreeBuffer::ReportUploadError(unsigned int eBefore, unsigned int eAfter, double dBytes)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (eAfter == eBefore || eAfter == GL_NO_ERROR || !pHost)
        return;
    if (eAfter == GL_OUT_OF_MEMORY)
        pHost->NotifyThatVBOsFailed(
            ZizFormatString("OpenGL failed to allocate %.1f MB of video RAM\n", float(dBytes / 1048576.0)));
    else
        pHost->NotifyThatVBOsFailed(reinterpret_cast<const char*>(gluErrorString(eAfter)));
}

void CTreeBuffer::Finish()
{
    if (ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->VBOsActive())
        FinishVBOs();
}

void CTreeBuffer::FinishVBOs()
{
    if (m_pDirectSkin)
    {
        if (m_pDirectSkin->m_uiNumIndices == 0)
            return;
        if (m_uiIndexBuffer == 0)
            glGenBuffers(1, &m_uiIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndexBuffer);
        CheckForOpenGLErrors("CTreeBuffer::FinishVBOs1");
        const bool bQuads = m_ePrimitive == GL_QUADS;
        const uint32_t uiCount = bQuads ? m_pDirectSkin->m_uiNumQuadIndices : m_pDirectSkin->m_uiNumIndices;
        UploadChecked(GL_ELEMENT_ARRAY_BUFFER, size_t(uiCount) * 4,
                      bQuads ? m_pDirectSkin->m_pQuadIndices : m_pDirectSkin->m_pIndices, GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        if (m_uiVertexBuffer == 0)
            glGenBuffers(1, &m_uiVertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, m_uiVertexBuffer);
        CheckForOpenGLErrors("CTreeBuffer::FinishVBOs2");
        UploadChecked(GL_ARRAY_BUFFER, size_t(m_pDirectSkin->m_uiNumVertices) * c_nRecordBytes,
                      m_pDirectSkin->m_pVertices, GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return;
    }
    if (m_vIndices.empty() || m_vVertices.empty())
        return;
    if (m_uiIndexBuffer == 0)
        glGenBuffers(1, &m_uiIndexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndexBuffer);
    CheckForOpenGLErrors("CTreeBuffer::FinishVBOs3");
    m_uiUploadedIndexCount = unsigned(m_vIndices.size());
    // Storage at capacity grows in the same doubling steps as the lists.
    const GLenum eBeforeIndices = glGetError();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_vIndices.capacity() * 4), nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(m_vIndices.size() * 4), m_vIndices.data());
    ReportUploadError(eBeforeIndices, glGetError(), double(m_vIndices.capacity() * 4));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    if (m_uiVertexBuffer == 0)
        glGenBuffers(1, &m_uiVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertexBuffer);
    DrainErrors();
    m_uiUploadedVertexBytes = unsigned(m_vVertices.size() * c_nRecordBytes);
    const size_t nCapacityBytes = m_vVertices.capacity() * c_nRecordBytes;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(nCapacityBytes), nullptr, GL_DYNAMIC_DRAW);
    DrainErrors();
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(m_uiUploadedVertexBytes), m_vVertices.data());
    const GLenum eError = glGetError();
    if (eError == GL_OUT_OF_MEMORY)
        ReportUploadError(GL_NO_ERROR, eError, double(nCapacityBytes));
    else if (eError != GL_NO_ERROR && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>VB!!!!!\n");
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CTreeBuffer::RefreshVB()
{
    ++m_uiRefreshCount;
    if (m_pDirectSkin)
    {
        // A buffer never uploaded has no GL buffer to refresh: sending to buffer 0 would only
        // raise an error and switch the whole program to client arrays.
        if (m_pDirectSkin->m_uiNumIndices == 0 || m_uiVertexBuffer == 0)
            return;
        glBindBuffer(GL_ARRAY_BUFFER, m_uiVertexBuffer);
        // Without a context every call fails the same way; the draining stops after a few.
        GLenum eFirst = glGetError();
        int nInvalid = eFirst == GL_INVALID_OPERATION ? 1 : 0;
        for (GLenum e = eFirst; e != GL_NO_ERROR && nInvalid <= 5; e = glGetError())
            nInvalid = e == GL_INVALID_OPERATION ? nInvalid + 1 : 0;
        const size_t nBytes = size_t(m_pDirectSkin->m_uiNumVertices) * c_nRecordBytes;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(nBytes), m_pDirectSkin->m_pVertices, GL_STATIC_DRAW);
        ReportUploadError(eFirst, glGetError(), double(nBytes));
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return;
    }
    if (m_vIndices.empty() || m_uiVertexBuffer == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVertexBuffer);
    CheckForOpenGLErrors("CTreeBuffer::RefreshVB2");
    UploadChecked(GL_ARRAY_BUFFER, m_vVertices.size() * c_nRecordBytes, m_vVertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
