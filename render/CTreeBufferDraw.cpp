// Binding a tree buffer's vertex records to the programs' attributes, and drawing it whole, in
// a range of another element buffer, or as a wireframe.
#include "render/CTreeBuffer.h"

#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/CheckForOpenGLErrors.h"
#include "ziz/gl/ZizOpenGL.h"

#include <cstddef>

namespace
{

bool VBOsActive()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->VBOsActive();
}

// One vertex attribute over the record: location, components, type, normalised, byte offset.
struct SAttribute
{
    GLuint m_uiLocation;
    GLint m_nComponents;
    GLenum m_eType;
    GLboolean m_bNormalized;
    size_t m_nOffset;
};

constexpr SAttribute c_asAttributes[] = {
    {0, 4, GL_FLOAT, GL_FALSE, 0},   {1, 4, GL_FLOAT, GL_FALSE, 16},          {2, 4, GL_FLOAT, GL_FALSE, 32},
    {3, 3, GL_FLOAT, GL_FALSE, 48},  {4, 4, GL_FLOAT, GL_FALSE, 60},          {5, 4, GL_FLOAT, GL_FALSE, 76},
    {6, 4, GL_FLOAT, GL_FALSE, 92},  {7, 4, GL_FLOAT, GL_FALSE, 108},         {8, 4, GL_FLOAT, GL_FALSE, 124},
    {9, 4, GL_FLOAT, GL_FALSE, 140}, {10, 4, GL_UNSIGNED_BYTE, GL_TRUE, 156}, {11, 4, GL_UNSIGNED_BYTE, GL_TRUE, 160}};

static_assert(offsetof(CSkinVertex, m_uiPickIndex) == 156 && offsetof(CSkinVertex, m_uiColor) == 160);
static_assert(sizeof(CSkinVertex) == 164);

} // namespace

bool CTreeBuffer::BindVertexBuffer()
{
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    const char* pBase = nullptr;
    if (VBOsActive())
        glBindBuffer(GL_ARRAY_BUFFER, m_uiVertexBuffer);
    else if (m_pDirectSkin)
        pBase = reinterpret_cast<const char*>(m_pDirectSkin->m_pVertices);
    else
        pBase = reinterpret_cast<const char*>(m_vVertices.data());
    for (const SAttribute& s : c_asAttributes)
    {
        glEnableVertexAttribArray(s.m_uiLocation);
        glVertexAttribPointer(s.m_uiLocation, s.m_nComponents, s.m_eType, s.m_bNormalized, GLsizei(sizeof(CSkinVertex)),
                              pBase + s.m_nOffset);
    }
    return true;
}

void CTreeBuffer::UnBindVertexBuffer()
{
    if (VBOsActive())
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
}

bool CTreeBuffer::BindIndexBuffer() const
{
    if (VBOsActive())
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndexBuffer);
    return true;
}

void CTreeBuffer::UnBindIndexBuffer() const
{
    if (VBOsActive())
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

bool CTreeBuffer::DrawIndexed()
{
    if (m_pDirectSkin ? m_pDirectSkin->m_uiNumIndices == 0 : m_vIndices.empty())
        return true;
    const GLenum eMode = m_bLines ? GL_LINES : GLenum(m_ePrimitive);
    const bool bResult = BindVertexBuffer();
    const bool bVBOs = VBOsActive();
    if (bVBOs)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIndexBuffer);
    if (m_pDirectSkin)
    {
        unsigned int uiCount = 0;
        const uint32_t* pIndices = SourceIndices(uiCount);
        glDrawElements(eMode, GLsizei(uiCount), GL_UNSIGNED_INT, bVBOs ? nullptr : pIndices);
    }
    else if (!m_vVertices.empty())
    {
        if (bVBOs)
            glDrawElements(eMode, GLsizei(m_uiUploadedIndexCount), GL_UNSIGNED_INT, nullptr);
        else
            glDrawElements(eMode, GLsizei(m_vIndices.size()), GL_UNSIGNED_INT, m_vIndices.data());
    }
    if (bVBOs)
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
    if (bVBOs)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return bResult;
}

bool CTreeBuffer::DrawIndexedInRange(unsigned int uiElementBuffer, unsigned int uiCount)
{
    if (!VBOsActive() || m_pDirectSkin)
        return true;
    const bool bResult = BindVertexBuffer();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiElementBuffer);
    const GLenum eMode = m_bLines ? GL_LINES : GLenum(m_ePrimitive);
    glDrawElements(eMode, GLsizei(uiCount), GL_UNSIGNED_INT, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return bResult;
}

bool CTreeBuffer::DrawAsLines()
{
    if (m_bLines)
        return true;
    if (m_pDirectSkin ? m_pDirectSkin->m_uiNumIndices == 0 : m_vIndices.empty())
        return true;
    const bool bResult = BindVertexBuffer();
    if (!m_bLineIndicesValid)
    {
        BuildLineIndices();
        if (m_uiLineIndexBuffer == 0)
            glGenBuffers(1, &m_uiLineIndexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiLineIndexBuffer);
        const GLenum eBefore = CheckForOpenGLErrors("CTreeBuffer::DrawAsLines");
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_vLineIndices.size() * 4), m_vLineIndices.data(),
                     GL_STATIC_DRAW);
        ReportUploadError(eBefore, glGetError(), double(m_vLineIndices.size() * 4));
        m_bLineIndicesValid = true;
    }
    else
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiLineIndexBuffer);
    glDrawElements(GL_LINES, GLsizei(m_vLineIndices.size()), GL_UNSIGNED_INT, nullptr);
    if (VBOsActive())
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    glPopClientAttrib();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return bResult;
}
