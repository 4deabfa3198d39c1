// How a force shows itself in the views: the kind's icon and indicator models, the attenuation
// circles or normal lines, the spot on the ground under a selected force and the highlight of the
// generators that feed a generator-sourced geometry force. Fixed-function OpenGL on the GUI thread.
#include "scene/forces/CForceObject.h"

#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cmath>

namespace
{

// Icon and indicator model of each kind, under the application's data folder; null for none.
struct SKindModels
{
    const char* m_szIcon;
    const char* m_szIndicator;
};
const SKindModels c_asKindModels[CForceObject::c_nNumTypes] = {
    {"DirectionForce.vqm", "DirectionForceIndicator.vqm"},
    {"MagnetForce.vqm", "MagnetForceIndicator.vqm"},
    {"GnarlForce.vqm", "GnarlForceIndicator.vqm"},
    {"TwistForce.vqm", "TwistForceIndicator.vqm"},
    {"CurlForce.vqm", "CurlForceIndicator.vqm"},
    {"PlanarForce.vqm", "PlanarForceIndicator.vqm"},
    {nullptr, "MagnetForceIndicator.vqm"},
    {"ReturnForce.vqm", "MagnetForceIndicator.vqm"},
    {"SeasonLightForce.vqm", "MagnetForceIndicator.vqm"},
    {"DirectionForce.vqm", "DirectionForceIndicator.vqm"},
    {"knockout_force.vqm", "MagnetForceIndicator.vqm"},
};

unsigned LoadKindModel(const char* szFile)
{
    return CAssets::MakeDisplayListFromVQMFile(ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/Force Models/" +
                                               szFile);
}

ZizVec4 UnpackedColour(ZizProperty* pColour)
{
    const auto u = static_cast<uint32_t>(pColour->GetAsInt());
    return ZizVec4(float(u & 0xFFu) / 255.0f, float((u >> 8) & 0xFFu) / 255.0f, float((u >> 16) & 0xFFu) / 255.0f,
                   float((u >> 24) & 0xFFu) / 255.0f);
}

void LoadModelview(const ZizCameraDescription* pCamera)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixd(pCamera->m_adModelview);
}

void Circle(float fRadius)
{
    const int n = CForceObject::CircleVertexCount(fRadius);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < n; ++i)
    {
        const float a = 2.0f * float(M_PI) * float(i) / float(n);
        glVertex3f(fRadius * std::cos(a), fRadius * std::sin(a), 0.0f);
    }
    glEnd();
}

} // namespace

int CForceObject::CircleVertexCount(float fRadius)
{
    return std::clamp(int(20.0f * fRadius), 24, 400);
}

void CForceObject::Select(bool bSelect)
{
    if (!bSelect)
    {
        ZizDisplayObject::Select(false);
        return;
    }
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost->GetEditMode() == static_cast<EEditMode>(2))
        pHost->ForceEditMode(static_cast<EEditMode>(0));
    ZizDisplayObject::Select(true);
    Hide(false);
}

void CForceObject::SetForceMaterial(bool bLit)
{
    if (!bLit)
    {
        const ZizVec4 c = IsSelected() ? ZizVec4(1.0f, 1.0f, 0.0f, 1.0f) : UnpackedColour(m_pColor);
        glColor4fv(&c.x);
        return;
    }
    ZizVec4 b(0.416f, 0.5333f, 0.631f, 1.0f);
    bool bRule = true;
    if (!IsEnabled())
        b = ZizVec4(0.6f, 0.6f, 0.6f, 1.0f);
    else if (IsSelected())
        b = ZizVec4(1.0f, 1.0f, 0.0f, 1.0f);
    else if (m_bAffectsSelection)
        b = ZizVec4(1.1049020f, 1.2078432f, 1.3176471f, 1.75f);
    else
        bRule = false;
    if (bRule)
        glColor4fv(&b.x);
    const ZizVec4 vecAmbient = b * 0.5f;
    const ZizVec4 vecDiffuse = b * 0.6f;
    const ZizVec4 vecZero(0.0f, 0.0f, 0.0f, 0.0f);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &vecAmbient.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &vecDiffuse.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, &vecZero.x);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, &vecZero.x);
}

void CForceObject::DrawCirclesIndicator(const ZizCameraDescription* pCamera)
{
    const ZizVec3 o = GetCompositeTransform() * ZizVec3::kZero;
    const ZizVec3 &r = pCamera->m_vecRight, &u = pCamera->m_vecUp, &d = pCamera->m_vecLookDir;
    const float afFrame[16] = {r.x, r.y, r.z, 0.0f, u.x, u.y, u.z, 0.0f, d.x, d.y, d.z, 0.0f, o.x, o.y, o.z, 1.0f};
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glLineWidth(1.5f);
    glPushMatrix();
    LoadModelview(pCamera);
    glMultMatrixf(afFrame);
    const int t = m_pAttenuationType->GetAsInt();
    if (t != 0)
    {
        Circle(m_fFalloffEnd);
        if (t != 3)
            Circle(m_fFalloffStart);
    }
    const int a = m_pAlignAttenuationType->GetAsInt();
    if (a != 0)
    {
        glColor4f(1.0f, 0.5f, 0.0f, 0.5f);
        Circle(m_fAlignFalloffEnd);
        if (a != 3)
            Circle(m_fAlignFalloffStart);
    }
    glPopMatrix();
}

void CForceObject::AddIndicatorLines(const ZizVec3& p0, const ZizVec3& p1, const ZizVec3& p2)
{
    ZizVec3 n = (p1 - p0).Cross(p2 - p0);
    if (n.LengthSquared() > 0.0f)
        n.Normalize();
    const auto fade = [&](const ZizVec3& c, float fStart, float fEnd, float r, float g, float b)
    {
        const ZizVec3 m = c + n * fStart;
        glColor4f(r, g, b, 1.0f);
        glVertex3fv(&c.x);
        glVertex3fv(&m.x);
        const ZizVec3 e = c + n * fEnd;
        glVertex3fv(&m.x);
        glColor4f(r, g, b, 0.0f);
        glVertex3fv(&e.x);
    };
    if (m_pAttenuationType->GetAsInt() != 0)
        fade((p0 + p1 + p2) * 0.33333f, m_fFalloffStart, m_fFalloffEnd, 1.0f, 1.0f, 1.0f);
    if (m_pAlignAttenuationType->GetAsInt() != 0)
        fade(p0 * 0.3f + p1 * 0.3f + p2 * 0.4f, m_fAlignFalloffStart, m_fAlignFalloffEnd, 1.0f, 0.5f, 0.0f);
}

void CForceObject::DrawMeshLinesIndicator()
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glEnable(GL_BLEND);
    glBegin(GL_LINES);
    if (m_eType == Geometry && m_eSource == 1)
    {
        for (CGenerator* pGenerator : m_setSourceGenerators)
            for (CNode* pNode : pGenerator->GetGeneratedNodes())
            {
                if (!pNode || !pNode->IsValid(true))
                    continue;
                std::vector<CSkin*> vSkins;
                pNode->GetRenderedSkins(vSkins);
                for (const CSkin* pSkin : vSkins)
                    for (uint32_t t = 0; t + 2 < pSkin->m_uiNumIndices; t += 3)
                        AddIndicatorLines(pSkin->m_pVertices[pSkin->m_pIndices[t]].m_vecPosition,
                                          pSkin->m_pVertices[pSkin->m_pIndices[t + 1]].m_vecPosition,
                                          pSkin->m_pVertices[pSkin->m_pIndices[t + 2]].m_vecPosition);
            }
    }
    else
    {
        const auto uiMesh = static_cast<unsigned int>(m_pMesh->GetAsInt());
        const SMeshInfo* pMesh = uiMesh != 0 && m_pModel ? m_pModel->GetAssets()->GetMesh(uiMesh) : nullptr;
        if (pMesh)
        {
            const SMeshInfo::SLod& sLod = pMesh->m_vLods[0];
            const float s = sLod.m_fOrigScale * pMesh->m_fScale;
            for (size_t t = 0; t + 2 < sLod.m_vIndices.size(); t += 3)
                AddIndicatorLines(sLod.m_vVertices[sLod.m_vIndices[t]].m_vecPosition * s,
                                  sLod.m_vVertices[sLod.m_vIndices[t + 1]].m_vecPosition * s,
                                  sLod.m_vVertices[sLod.m_vIndices[t + 2]].m_vecPosition * s);
        }
    }
    glEnd();
}

void CForceObject::DrawIndicator(const ZizCameraDescription* pCamera)
{
    if (ZizSysApp::m_pZizSysApp->IsBeautyRender())
        return;
    if (m_eType != Geometry)
    {
        DrawCirclesIndicator(pCamera);
        return;
    }
    if (m_bRebuildIndicator)
    {
        if (m_uiLinesIndicatorList)
            glDeleteLists(m_uiLinesIndicatorList, 1);
        m_uiLinesIndicatorList = glGenLists(1);
        glNewList(m_uiLinesIndicatorList, GL_COMPILE);
        DrawMeshLinesIndicator();
        glEndList();
        m_bRebuildIndicator = false;
    }
    glCallList(m_uiLinesIndicatorList);
}

void CForceObject::DrawGroundSpot(const ZizCameraDescription* pCamera)
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    glPointSize(3.0f);
    ZizVec3 p = GetCompositeTransform() * ZizVec3::kZero;
    p.z = 0.0f;
    glPushMatrix();
    LoadModelview(pCamera);
    glBegin(GL_POINTS);
    glVertex3fv(&p.x);
    glEnd();
    glPopMatrix();
}

void CForceObject::MaHighlightGenerators(const ZizCameraDescription*)
{
    if (m_eType != Geometry || m_eSource != 1 || !IsSelected())
        return;
    // The generators' skins in the highlight colour; the model's shaded draw of a generator
    // takes over once generators draw themselves.
    glColor4f(1.0f, 1.0f, 0.5f, 1.0f);
    glDisable(GL_LIGHTING);
    for (CGenerator* pGenerator : m_setSourceGenerators)
    {
        if (pGenerator->IsHidden())
            continue;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (!pNode)
                continue;
            std::vector<CSkin*> vSkins;
            pNode->GetRenderedSkins(vSkins);
            for (const CSkin* pSkin : vSkins)
            {
                glBegin(GL_TRIANGLES);
                for (uint32_t i = 0; i < pSkin->m_uiNumIndices; ++i)
                    glVertex3fv(&pSkin->m_pVertices[pSkin->m_pIndices[i]].m_vecPosition.x);
                glEnd();
            }
        }
    }
    glUseProgram(0);
}

void CForceObject::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bTranslucent)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bShadow = pCamera && pCamera->m_bShadowPass;
    if (bShadow && m_eType != Geometry)
        return;
    if ((pHost->IsTakingScreenShot() || pHost->IsBeautyRender()) && !IncludedInModel())
        return;
    if (!m_pModel || (m_pModel->m_sDegradation.m_bDegraded && m_pModel->m_sDegradation.m_bDegradedDrawing) ||
        IsHidden() || !pCamera)
        return;
    if (bTranslucent)
    {
        TranslucentDraw(pCamera);
        return;
    }
    if (glUseProgram)
        glUseProgram(0);
    // Between the slices of a compute the scenes stay as the compute's workers found them.
    if (m_bRebuildCollisionMesh && !m_pModel->m_bInCompute)
    {
        ComputeCollisionMesh();
        MaInitRayCasting();
    }
    if (IsSelected())
    {
        glPushMatrix();
        LoadModelview(pCamera);
        MaHighlightGenerators(pCamera);
        glPopMatrix();
    }
    if (m_bReloadDisplay)
    {
        if (m_uiIconList)
            glDeleteLists(m_uiIconList, 1);
        if (m_uiIndicatorList)
            glDeleteLists(m_uiIndicatorList, 1);
        m_uiIndicatorList = 0;
        const int nKind = m_pType->GetAsInt();
        if (nKind == Geometry)
            BuildMeshDL();
        else if (nKind >= 0 && nKind < c_nNumTypes)
            m_uiIconList = LoadKindModel(c_asKindModels[nKind].m_szIcon);
        if (nKind >= 0 && nKind < c_nNumTypes)
            m_uiIndicatorList = LoadKindModel(c_asKindModels[nKind].m_szIndicator);
        m_bReloadDisplay = false;
        m_cIconExtents = ZizBox3(ZizVec3(-18.0f, -18.0f, -18.0f), ZizVec3(18.0f, 18.0f, 18.0f));
    }
    if (m_bRebuildMeshList)
        BuildMeshDL();
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glEnable(GL_LINE_SMOOTH);
    if (m_pModel->m_bRenderingVisibilityLookup)
        glDisable(GL_BLEND);
    else
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (!m_pQuadric)
        m_pQuadric = gluNewQuadric();
    if (m_pQuadric)
    {
        const float s = 0.015f * pCamera->m_fIconScale * static_cast<float>(m_pIndicatorScale->GetAsDouble());
        glPushMatrix();
        if (m_eType != Geometry)
        {
            glScalef(s, s, s);
            SetExtents(ZizBox3(m_cIconExtents.m_vecMin * s, m_cIconExtents.m_vecMax * s));
            glEnable(GL_CULL_FACE);
        }
        glPushAttrib(GL_ENABLE_BIT);
        glDisable(GL_LIGHTING);
        if (IsSelected() || m_bAffectsSelection)
            glDisable(GL_TEXTURE_2D);
        if (!bShadow)
        {
            if (m_eType == Geometry)
            {
                if (!IncludedInModel() && m_eSource != 1)
                {
                    glPushAttrib(GL_ENABLE_BIT);
                    glDisable(GL_TEXTURE_2D);
                    glPushMatrix();
                    const ZizVec3 f = GetScale();
                    glScalef(f.x != 0.0f ? s / f.x : 0.0f, f.y != 0.0f ? s / f.y : 0.0f, f.z != 0.0f ? s / f.z : 0.0f);
                    SetForceMaterial(false);
                    glCallList(m_uiIndicatorList);
                    glPopMatrix();
                    glPopAttrib();
                }
            }
            else
            {
                glPushMatrix();
                glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
                SetForceMaterial(false);
                glDisable(GL_TEXTURE_2D);
                glCallList(m_uiIndicatorList);
                glPopMatrix();
            }
        }
        if (m_eType != Geometry)
        {
            const float afWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            glLightfv(GL_LIGHT1, GL_DIFFUSE, afWhite);
            glLightfv(GL_LIGHT1, GL_AMBIENT, afWhite);
            glLightfv(GL_LIGHT1, GL_SPECULAR, afWhite);
            glDisable(GL_ALPHA_TEST);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
            glPushMatrix();
            glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
            SetForceMaterial(true);
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT1);
            glEnable(GL_CULL_FACE);
            glDisable(GL_LIGHT0);
            glCallList(m_uiIconList);
            glPopMatrix();
        }
        else if (m_eSource == 0)
            DrawMesh(pCamera);
        glFlush();
        glPopAttrib();
        glPopMatrix();
        if ((m_pAttenuationType->GetAsInt() != 0 || m_pAlignAttenuationType->GetAsInt() != 0) && !bShadow)
        {
            const int nIndicator = m_pIndicator->GetAsInt();
            if (nIndicator == 0)
            {
                if (IsSelected())
                    DrawIndicator(pCamera);
            }
            else if (nIndicator == 1)
                DrawIndicator(pCamera);
            else if (nIndicator != 2)
                pHost->PrintToConsole("<error>Unknown force indicator type [%d].\n", nIndicator);
        }
        if (IsSelected())
            DrawGroundSpot(pCamera);
    }
    glDepthRange(0.0, 1.0);
    glPopAttrib();
    if (glUseProgram)
        glUseProgram(0);
}
