#include "ziz/gl/ZizOpenGL.h"

#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizMatrix4.h"

namespace
{
// Every word of the vertex as the tree shaders' generic attributes; attribute 0 last because
// it emits the vertex.
void SendFullAttributes(const CSkinVertex& v)
{
    const float* w = v.Floats();
    glVertexAttrib4fv(1, w + 4);
    glVertexAttrib4fv(2, w + 8);
    glVertexAttrib3fv(3, w + 12);
    glVertexAttrib4fv(4, w + 15);
    glVertexAttrib4fv(5, w + 19);
    glVertexAttrib4fv(6, w + 23);
    glVertexAttrib4fv(7, w + 27);
    glVertexAttrib4fv(8, w + 31);
    glVertexAttrib4fv(9, w + 35);
    glVertexAttrib1f(10, 0.0f);
    glVertexAttrib4Nub(11, GLubyte(v.m_uiColor & 0xFFu), GLubyte((v.m_uiColor >> 8) & 0xFFu),
                       GLubyte((v.m_uiColor >> 16) & 0xFFu), GLubyte(v.m_uiColor >> 24));
    glVertexAttrib4fv(0, w);
}

void DrawLine(const ZizVec3& a, const ZizVec3& b)
{
    glVertex3fv(a.Data());
    glVertex3fv(b.Data());
}
} // namespace

void CSkin::ProcessSkinForRendering(CSkinVertex* pOut, ZizBox3& box, uint32_t uiPickIndex, bool bLightmapUVs)
{
    for (uint32_t k = 0; k < m_uiNumVertices; ++k)
    {
        CSkinVertex& vertex = m_pVertices[k];
        if (!m_bPerVertexAnchors)
            vertex.m_vecAnchor = m_vecPositionOffset;
        vertex.m_fAmbientOcclusion = m_pVertexExtras[k].m_vecAmbientOcclusion.w;
        vertex.m_uiPickIndex = uiPickIndex;
        CSkinVertex& copy = pOut[k];
        if (&copy != &vertex)
            copy = vertex;
        if (m_bPositionsIncludeOffset)
            copy.m_vecPosition = vertex.m_vecPosition - m_vecPositionOffset;
        if (bLightmapUVs)
            copy.m_vecBinormal =
                ZizVec3(m_pVertexExtras[k].m_vecLightmapTexCoord.x, m_pVertexExtras[k].m_vecLightmapTexCoord.y, 0.0f);
    }
    if (m_boxExtents.IsValid())
        box += m_boxExtents;
}

void CSkin::DrawSolidTrianglesImmediateMode(bool bAllAttributes)
{
    glEnable(GL_CULL_FACE);
    glBegin(GL_TRIANGLES);
    for (uint32_t i = 0; i + 2 < m_uiNumIndices; i += 3)
        for (int c = 0; c < 3; ++c)
        {
            const CSkinVertex& v = m_pVertices[m_pIndices[i + c]];
            if (bAllAttributes)
                SendFullAttributes(v);
            else
                glVertexAttrib4fv(0, v.Floats());
        }
    glEnd();
}

void CSkin::DrawPoints()
{
    glBegin(GL_POINTS);
    for (uint32_t i = 0; i < m_uiNumIndices; ++i)
        SendFullAttributes(m_pVertices[m_pIndices[i]]);
    glEnd();
}

void CSkin::DrawExtras(float, bool bAddOffset, ZizMatrix4* pMatrix, bool bNoVertexOffsets, float fLengthScale)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const float fLength = fLengthScale * (pHost ? pHost->GetNormalSize() : 1.0f);
    glLineWidth(pHost ? pHost->GetDisplayScaling(true) : 1.0f);
    const bool bQuads = m_pQuadIndices != nullptr;
    const uint32_t* pCorners = bQuads ? m_pQuadIndices : m_pIndices;
    const uint32_t uiCorners = bQuads ? m_uiNumQuadIndices : m_uiNumIndices;
    const ZizVec3 vecOffset = (m_bUsePositionOffset || bAddOffset) ? m_vecPositionOffset : ZizVec3::kZero;
    glBegin(GL_LINES);
    for (uint32_t i = 0; i < uiCorners; ++i)
    {
        const CSkinVertex& v = m_pVertices[pCorners[i]];
        ZizVec3 vecBase = (pMatrix ? *pMatrix * v.m_vecPosition : v.m_vecPosition) + vecOffset;
        if (m_bPerVertexAnchors && !bNoVertexOffsets)
            vecBase = v.m_vecPosition + v.m_vecAnchor;
        glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
        DrawLine(vecBase, vecBase + v.m_vecNormal * fLength);
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
        DrawLine(vecBase, vecBase + v.m_vecTangent * fLength);
        glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
        DrawLine(vecBase, vecBase + v.m_vecBinormal * fLength);
    }
    glEnd();
    glLineWidth(1.0f);
}

void CSkin::DrawVelocities(float, bool bAddOffset)
{
    const ZizVec3 vecOffset = (m_bUsePositionOffset || bAddOffset) ? m_vecPositionOffset : ZizVec3::kZero;
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    for (uint32_t i = 0; i < m_uiNumVertices; ++i)
    {
        const ZizVec3 vecBase = m_pVertices[i].m_vecPosition + vecOffset;
        DrawLine(vecBase, vecBase + m_pVertexExtras[i].m_vecVelocity * 3.0f);
    }
    glEnd();
}
