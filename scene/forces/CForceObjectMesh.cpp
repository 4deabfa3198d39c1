// The mesh a mesh-asset geometry force carries, one copy per level of detail, and how it is drawn
// and counted. The levels are rebuilt lazily when a change flags them.
#include "scene/forces/CForceObject.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "render/CTreeBuffer.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cfloat>

CForceObject::SLod::SLod(SLod&& other) noexcept : m_pBuffer(other.m_pBuffer), m_cSkin(other.m_cSkin)
{
    other.m_pBuffer = nullptr;
}

CForceObject::SLod& CForceObject::SLod::operator=(SLod&& other) noexcept
{
    if (this != &other)
    {
        delete m_pBuffer;
        m_pBuffer = other.m_pBuffer;
        other.m_pBuffer = nullptr;
        m_cSkin = other.m_cSkin;
    }
    return *this;
}

CForceObject::SLod::~SLod()
{
    delete m_pBuffer;
    m_pBuffer = nullptr;
}

namespace
{

ZizBox3 EmptyBox()
{
    return ZizBox3(ZizVec3(FLT_MAX, FLT_MAX, FLT_MAX), ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
}

// The mesh level a force level takes: from the level-of-detail curve, falling back to lower
// detail when the chosen level is empty; -1 for an empty skin.
int ChooseMeshLevel(const SMeshInfo& cMesh, CSplineProperty* pCurve, int nLevel, int nLevels)
{
    const float t = nLevels < 2 ? 0.0f : float(nLevel) / float(nLevels - 1);
    float v = 0.0f;
    if (ZizBezierSpline* pProfile = pCurve->GetProfileSpline())
    {
        v = pProfile->Evaluate(t);
        if (pCurve->m_bClampProfile)
            v = std::clamp(v, 0.0f, 1.0f);
    }
    if (v < 0.0f)
        return -1;
    int k = std::clamp(int(2.0f * (1.0f - v) + 0.5f), 0, 2);
    const auto empty = [&](int i) { return cMesh.m_vLods[size_t(i)].m_vVertices.empty(); };
    if (k == 2 && empty(2))
        k = 1;
    if (k == 1 && empty(1))
        k = 0;
    return k;
}

void CopyMeshLevel(const SMeshInfo::SLod& sLevel, float fScale, CSkin& cSkin)
{
    const auto uiVertices = static_cast<uint32_t>(sLevel.m_vVertices.size());
    cSkin.SetNumVertices(uiVertices);
    cSkin.SetNumIndices(static_cast<uint32_t>(sLevel.m_vIndices.size()));
    cSkin.SetNumQuadIndices(0);
    for (uint32_t i = 0; i < uiVertices; ++i)
    {
        const SMeshAssetVertex& a = sLevel.m_vVertices[i];
        CSkinVertex v{};
        v.m_vecPosition = a.m_vecPosition * fScale;
        v.m_fAmbientOcclusion = 1.0f;
        v.m_vecNormal = a.m_vecNormal;
        v.m_vecBinormal = a.m_vecBinormal;
        v.m_vecTangent = a.m_vecTangent;
        v.m_vecTexCoord = a.m_vecTexCoords;
        cSkin.m_pVertices[i] = v;
        cSkin.m_pVertexExtras[i] = CSkinVertexExtra{};
    }
    std::copy(sLevel.m_vIndices.begin(), sLevel.m_vIndices.end(), cSkin.m_pIndices);
}

// Unpacks a colour property: red in the lowest byte, then green, blue and alpha.
ZizVec4 Unpacked(ZizProperty* pColour)
{
    const auto u = static_cast<uint32_t>(pColour->GetAsInt());
    return ZizVec4(float(u & 0xFFu) / 255.0f, float((u >> 8) & 0xFFu) / 255.0f, float((u >> 16) & 0xFFu) / 255.0f,
                   float((u >> 24) & 0xFFu) / 255.0f);
}

// Draws a level's skin with the current colour, as triangles or as their edges; it stands in for
// the model's mesh shaders, which take the world matrix from the modelview here.
void DrawSkin(const CSkin& cSkin, bool bLines)
{
    if (bLines)
    {
        glBegin(GL_LINES);
        for (uint32_t t = 0; t + 2 < cSkin.m_uiNumIndices; t += 3)
            for (int e = 0; e < 3; ++e)
            {
                glVertex3fv(&cSkin.m_pVertices[cSkin.m_pIndices[t + uint32_t(e)]].m_vecPosition.x);
                glVertex3fv(&cSkin.m_pVertices[cSkin.m_pIndices[t + uint32_t((e + 1) % 3)]].m_vecPosition.x);
            }
        glEnd();
        return;
    }
    glBegin(GL_TRIANGLES);
    for (uint32_t t = 0; t < cSkin.m_uiNumIndices; ++t)
    {
        const CSkinVertex& v = cSkin.m_pVertices[cSkin.m_pIndices[t]];
        glNormal3fv(&v.m_vecNormal.x);
        glVertex3fv(&v.m_vecPosition.x);
    }
    glEnd();
}

} // namespace

void CForceObject::BuildMeshDL()
{
    m_cMeshExtents = EmptyBox();
    const auto uiMesh = static_cast<unsigned int>(m_pMesh->GetAsInt());
    const SMeshInfo* pMesh = uiMesh != 0 && m_pModel ? m_pModel->GetAssets()->GetMesh(uiMesh) : nullptr;
    for (SLod& sLod : m_vLods)
    {
        delete sLod.m_pBuffer;
        sLod.m_pBuffer = nullptr;
    }
    const int nLevels = std::max(1, m_nNumLods);
    m_vLods.resize(size_t(nLevels));
    for (int i = 0; i < nLevels; ++i)
    {
        SLod& sLod = m_vLods[size_t(i)];
        sLod.m_pBuffer = new CTreeBuffer;
        const int k = pMesh ? ChooseMeshLevel(*pMesh, m_pLevelOfDetail, i, nLevels) : -1;
        if (k < 0)
        {
            sLod.m_cSkin.Clear();
            continue;
        }
        CopyMeshLevel(pMesh->m_vLods[size_t(k)], pMesh->m_vLods[0].m_fOrigScale * pMesh->m_fScale, sLod.m_cSkin);
        if (i == 0)
            for (uint32_t v = 0; v < sLod.m_cSkin.m_uiNumVertices; ++v)
                m_cMeshExtents.ExpandAround(sLod.m_cSkin.m_pVertices[v].m_vecPosition);
        sLod.m_cSkin.m_boxExtents = m_cMeshExtents;
        sLod.m_pBuffer->m_pDirectSkin = &sLod.m_cSkin;
        sLod.m_pBuffer->m_boxExtents = m_cMeshExtents;
        sLod.m_pBuffer->RefreshVB();
    }
    SetExtents(m_cMeshExtents);
    m_bRebuildMeshList = false;
}

void CForceObject::UpdateStats(CTreeModel::SStats& sTotal, CTreeModel::SStats& sSelected)
{
    if (m_bRebuildMeshList)
        BuildMeshDL();
    if (m_eType != Geometry || !IncludeInModel() || IsHidden() || !m_pModel)
        return;
    const int nLod = m_pModel->m_nCurrentLod;
    if (nLod < 0 || size_t(nLod) >= m_vLods.size())
        return;
    const CSkin& cSkin = m_vLods[size_t(nLod)].m_cSkin;
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    for (CTreeModel::SStats* pStats : {&sTotal, &sSelected})
    {
        if (pStats == &sSelected && !IsSelected())
            continue;
        pStats->m_uiGeometryForcePolygons += cSkin.GetNumTriangles();
        if (cSkin.GetNumTriangles() > 0)
            cSkin.AddExtents(pStats->m_cExtents, matTransform);
    }
}

void CForceObject::DrawMeshPlain(int nLod, const ZizCameraDescription*, const ZizMatrix4&, const ZizVec4& vecColour)
{
    if (nLod < 0 || size_t(nLod) >= m_vLods.size() || !m_vLods[size_t(nLod)].m_pBuffer)
        return;
    glPolygonOffset(1.0f, 2.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(&vecColour.x);
    DrawSkin(m_vLods[size_t(nLod)].m_cSkin, false);
}

void CForceObject::DrawMeshStandard(int nLod, int, const ZizCameraDescription*, const ZizMatrix4&,
                                    const ZizVec4& vecColour)
{
    if (nLod < 0 || size_t(nLod) >= m_vLods.size())
        return;
    glPolygonOffset(1.0f, 2.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glColor4fv(&vecColour.x);
    DrawSkin(m_vLods[size_t(nLod)].m_cSkin, false);
}

void CForceObject::DrawMeshLines(int nLod, const ZizCameraDescription*, const ZizMatrix4&, const ZizVec4& vecColour)
{
    if (nLod < 0 || size_t(nLod) >= m_vLods.size())
        return;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4fv(&vecColour.x);
    DrawSkin(m_vLods[size_t(nLod)].m_cSkin, true);
}

void CForceObject::DrawMesh(const ZizCameraDescription* pCamera)
{
    if (m_eType != Geometry || m_eSource != 0 || !m_pModel)
        return;
    glPushMatrix();
    const int nLod =
        m_pModel->m_nCurrentLod >= 0 && size_t(m_pModel->m_nCurrentLod) < m_vLods.size() ? m_pModel->m_nCurrentLod : 0;
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    const ZizMatrix4 W = GetCompositeTransform();
    const int nMaterial = m_pMaterial->GetAsInt();
    const bool bSolid = IncludeInModel() && nMaterial != 0;
    const bool bPicking = pCamera && pCamera->m_bPicking;
    if (bSolid)
    {
        glEnable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        DrawMeshStandard(nLod, nMaterial, pCamera, W, ZizVec4(1.0f, 1.0f, 1.0f, 1.0f));
        if (bPicking)
        {
            float fDepth = 1.0f;
            glReadPixels(ZizDisplayObject::m_nMouseX, ZizDisplayObject::m_nMouseY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT,
                         &fDepth);
            if (fDepth != ZizDisplayObject::m_fLastDepth)
            {
                ZizDisplayObject::m_fLastDepth = fDepth;
                ZizDisplayObject::m_pPickedObject = this;
                m_pModel->m_nPickedMaterialId = nMaterial;
            }
        }
    }
    else if (bPicking)
    {
        glDisable(GL_LIGHTING);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        DrawMeshPlain(nLod, pCamera, W, ZizVec4(1.0f, 1.0f, 1.0f, 1.0f));
    }
    glPopAttrib();
    if ((pCamera && pCamera->m_bShadowPass) || m_pModel->m_bRenderingVisibilityLookup)
    {
        glPopMatrix();
        return;
    }
    const bool bHover = m_pModel->m_pHoverObject == this;
    const int nStyle = static_cast<int>(CTreeModel::m_eSelectStyle);
    if (bHover || (IsSelected() && (nStyle == 0 || nStyle == 1)))
    {
        glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        glDepthMask(GL_FALSE);
        glDepthFunc(GL_LEQUAL);
        if (nStyle == 1)
        {
            glLineWidth(2.0f);
            glDisable(GL_STENCIL_TEST);
        }
        else
        {
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDisable(GL_DEPTH_TEST);
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_ALWAYS, 1, 1);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
            DrawMeshPlain(nLod, pCamera, W, ZizVec4(1.0f, 1.0f, 1.0f, 1.0f));
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            glLineWidth(3.0f);
        }
        glStencilFunc(GL_NOTEQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        glDepthMask(GL_TRUE);
        glEnable(GL_DEPTH_TEST);
        DrawMeshLines(nLod, pCamera, W, bHover ? ZizVec4(1.0f, 1.0f, 1.0f, 1.0f) : ZizVec4(1.0f, 1.0f, 0.0f, 1.0f));
        glDisable(GL_STENCIL_TEST);
        glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
        glPopAttrib();
        if (nStyle == 1)
        {
            glPopMatrix();
            return;
        }
    }
    if (!bSolid)
    {
        glPushAttrib(GL_ENABLE_BIT);
        const ZizVec4 c = Unpacked(m_pDisplayColor) * 1.25f;
        glDisable(GL_LIGHTING);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        DrawMeshLines(nLod, pCamera, W, c);
        glPopAttrib();
    }
    glPopMatrix();
}

void CForceObject::TranslucentDraw(const ZizCameraDescription* pCamera)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if ((pHost->IsTakingScreenShot() || pHost->IsBeautyRender()) && !IncludedInModel())
        return;
    if (IsHidden() || m_eType != Geometry || m_eSource == 1 || (IncludeInModel() && m_pMaterial->GetAsInt() != 0) ||
        !m_pModel)
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
    ZizVec4 c = Unpacked(m_pDisplayColor);
    c.w = 0.25f;
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    DrawMeshPlain(m_pModel->m_nCurrentLod, pCamera, ZizMatrix4(), c);
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

void CForceObject::DrawImmediateModeExtras(int nLod)
{
    if (m_eType != Geometry || IsHidden() || !IsSelected() || nLod < 0 || size_t(nLod) >= m_vLods.size())
        return;
    glPushMatrix();
    const ZizMatrix4 W = GetCompositeTransform();
    glMultMatrixf(W.Data());
    const ZizVec3 s = GetScale();
    const float m = std::min({s.x, s.y, s.z});
    m_vLods[size_t(nLod)].m_cSkin.DrawExtras(0.0f, false, nullptr, false, m <= 0.0f ? m : 1.0f / m);
    glPopMatrix();
}
