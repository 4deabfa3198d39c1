// The overlays a branch draws in the view besides its buffered mesh: the spine of a "Spine only"
// branch, the cage of a subdivision loser, normals, bones and hints; its pick extras, indicator,
// helper balls, and the positions other tools look at.
#include "ziz/gl/ZizOpenGL.h"

#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineOverlayProgram.h"
#include "generators/branch/CBranchNode.h"
#include "generators/root/SCageFace.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CBone.h"
#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr unsigned int c_uiDrawBones = 0x20;
constexpr unsigned int c_uiDrawHints = 0x80;
constexpr unsigned int c_uiDrawNormals = 0x100;
constexpr unsigned int c_uiDrawCages = 0x100000;
constexpr unsigned int c_uiHintUnselected = 0x10;
constexpr int c_nSkinSpineOnly = 3;
constexpr int c_nShapeSphere = 1;
// The helper balls stop after this many per pass, whatever the region: a bound for degenerate
// input (a zero step or an empty spine), far above what a real branch draws.
constexpr int c_nMaxHelperBalls = 10000;

void FaceCorners(const std::vector<SFace>& vFaces)
{
    for (const SFace& f : vFaces)
        for (const auto& afCorner : f.m_aafCorners)
            glVertex3f(afCorner[0], afCorner[1], afCorner[2]);
}

void SpineVertex(const CSpineVertex& s)
{
    const ZizVec3& p = s.m_vecPosition;
    glVertexAttrib4f(1, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(2, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib3f(3, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(4, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(5, p.x, p.y, p.z, 1.0f);
    const float* w = s.m_sBranchWindData.m_afData;
    glVertexAttrib4fv(6, w);
    glVertexAttrib4fv(7, w + 4);
    glVertexAttrib4fv(8, w + 8);
    glVertexAttrib4f(9, 0.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib1f(10, 0.0f);
    glVertexAttrib4Nub(11, 255, 255, 255, 255);
    glVertexAttrib3f(0, p.x, p.y, p.z);
}

void DrawSpineOnly(const std::vector<CSpineVertex>& vSamples)
{
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    g_cShaderConstants.m_vecSolidColor = ZizVec4(1.0f, 1.0f, 0.0f, 1.0f);
    BindBranchSpineOverlayProgram();
    glDepthRange(0.0, 0.001);
    glPointSize(5.0f);
    for (GLenum eMode : {GL_POINTS, GL_LINE_STRIP})
    {
        glBegin(eMode);
        for (const CSpineVertex& s : vSamples)
            SpineVertex(s);
        glEnd();
    }
    glUseProgram(0);
    glDepthRange(0.0, 1.0);
    glPopAttrib();
}

ZizVec3 Normalised(const ZizVec3& v)
{
    const float f = v.Length();
    return f > 0.0f ? v / f : v;
}

void BoneTriangles(const CBone& b, const ZizVec3& vecX)
{
    const ZizVec3 d = b.m_vecEnd - b.m_vecStart;
    const float L = d.Length();
    const ZizVec3 dir = L > 0.0f ? d / L : d;
    const ZizVec3 a = Normalised(dir.Cross(vecX));
    const ZizVec3 c = Normalised(dir.Cross(a));
    const float R = b.m_fRadius * 0.707f;
    static constexpr float c_afSigns[4][2] = {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}};
    ZizVec3 avecCorner[4];
    for (int k = 0; k < 4; ++k)
        avecCorner[k] = b.m_vecStart + dir * (0.2f * L) + (a * c_afSigns[k][0] + c * c_afSigns[k][1]) * R;
    glBegin(GL_TRIANGLES);
    for (int k = 0; k < 4; ++k)
    {
        const ZizVec3& p = avecCorner[k];
        const ZizVec3& q = avecCorner[(k + 1) % 4];
        for (const ZizVec3* t : {&b.m_vecStart, &b.m_vecEnd})
        {
            const bool bStart = t == &b.m_vecStart;
            const ZizVec3& u = bStart ? p : q;
            const ZizVec3& v = bStart ? q : p;
            const ZizVec3 n = Normalised((u - *t).Cross(v - *t));
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(t->x, t->y, t->z);
            glVertex3f(u.x, u.y, u.z);
            glVertex3f(v.x, v.y, v.z);
        }
    }
    glEnd();
}

void DrawBones(const std::vector<CBone>& vBones, const ZizVec3& vecX)
{
    for (const CBone& b : vBones)
    {
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
        glDisable(GL_ALPHA_TEST);
        // Faint through the mesh first, then solid where the bone is in front.
        for (float fAlpha : {0.8f, 1.0f})
        {
            glColor4f(0.5f, 0.55f, 0.6f, fAlpha);
            BoneTriangles(b, vecX);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glColor4f(0.0f, 0.0f, 0.0f, fAlpha);
            BoneTriangles(b, vecX);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            glEnable(GL_DEPTH_TEST);
        }
    }
}

void DrawShapeSphere(const float* afInfo, const ZizCameraDescription* pCamera)
{
    const ZizVec3 vecCentre(afInfo[1], afInfo[2], afInfo[3]);
    glDisable(GL_DEPTH_TEST);
    glPointSize(15.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    glBegin(GL_POINTS);
    glVertex3f(vecCentre.x, vecCentre.y, vecCentre.z);
    glEnd();
    glPointSize(9.0f);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glBegin(GL_POINTS);
    glVertex3f(vecCentre.x, vecCentre.y, vecCentre.z);
    glEnd();
    if (!pCamera)
        return;
    glLineWidth(4.0f);
    glColor4f(1.0f, 1.0f, 1.0f, 0.75f);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < 64; ++k)
    {
        const float t = static_cast<float>(k) / 63.0f * 6.2831855f;
        const ZizVec3 p = vecCentre + (pCamera->m_vecRight * std::cos(t) + pCamera->m_vecUp * std::sin(t)) * afInfo[0];
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
}

void DrawWeldRay(const CBranchNode::SWeldData& sWeld, float fRadius, float fAlpha)
{
    const ZizVec3& a = sWeld.m_vecFailedRayStart;
    const ZizVec3 b = a + sWeld.m_vecFailedRayDir * fRadius;
    glPointSize(10.0f);
    glColor4f(1.0f, 0.0f, 0.0f, fAlpha);
    glBegin(GL_POINTS);
    glVertex3f(a.x, a.y, a.z);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}

} // namespace

void CBranchNode::DrawImmediateModeExtras(bool bCallBase, int nLod, EHintFlags eHints,
                                          const ZizCameraDescription* pCamera)
{
    const CGenerator* pGenerator = GetGenerator();
    const bool bHidden = IsHidden() || (pGenerator && pGenerator->IsHidden());
    const bool bSelected = IsSelected() || (pGenerator && pGenerator->IsSelected());
    SLod* pLod = GetLod(nLod);
    const CTreeModel* pModel = GetTreeModel();
    if (pLod && (m_bSubDiv || (!bHidden && bSelected)))
    {
        const unsigned int uiFlags = pModel ? pModel->m_uiDrawFlags : 0;
        ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
        if (EnumValue(c_nRecSkinType) == c_nSkinSpineOnly && IsValid(true) && bSelected)
            DrawSpineOnly(pLod->m_vSpineSamples);
        const bool bCageShown =
            bSelected || (pHost && (static_cast<int>(pHost->GetEditMode()) > 0 || pHost->IsCharacterDown(' ')));
        if (m_bSubDiv && m_pSubDData && m_pSubDData->m_bLoser && (uiFlags & c_uiDrawCages) && bCageShown)
        {
            glLineWidth(1.0f);
            if (IsSelected())
                glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
            else
                glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glBegin(GL_QUADS);
            FaceCorners(m_pSubDData->m_vFaces);
            glEnd();
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        }
        if ((uiFlags & c_uiDrawNormals) && bSelected)
        {
            if (m_pUvTiles)
            {
                if (!pLod->m_bHidden && static_cast<size_t>(nLod) < m_pUvTiles->m_vCuts.size())
                    for (const auto* pList : {&m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)].m_vSkins,
                                              &m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)].m_vBlendSkins})
                        for (CSkin* pSkin : *pList)
                            pSkin->DrawExtras(1.0f, false, nullptr, false, 1.0f);
            }
            else
                for (CSkin* pSkin : {&pLod->m_cSkin, &pLod->m_cBlendSkin})
                    pSkin->DrawExtras(1.0f, false, nullptr, false, 1.0f);
        }
        if ((uiFlags & c_uiDrawBones) && bSelected && !pLod->m_vSpineSamples.empty() && !pLod->m_vBones.empty())
            DrawBones(pLod->m_vBones, pLod->m_vSpineSamples.front().m_matFrame.GetAxis(0));
        if (uiFlags & c_uiDrawHints)
        {
            DrawAccurateSpine();
            glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
            glDepthRange(0.0, 0.0);
            if ((static_cast<unsigned int>(eHints) & c_uiHintUnselected) || bSelected)
            {
                if (m_uiFlags.m_bShapeSource && EnumValue(c_nRecShapeControlStyle) == c_nShapeSphere)
                    DrawShapeSphere(m_aShapingInfo, pCamera);
                if (!m_bWelded && m_pWeldData && BoolValue(c_nRecSkinWeldingEnabled))
                    DrawWeldRay(*m_pWeldData, m_fRadius, 0.75f);
            }
            glDepthRange(0.0, 1.0);
            if (!m_bWelded && m_pWeldData)
                DrawWeldRay(*m_pWeldData, m_fRadius, 1.0f);
            glPopAttrib();
        }
    }
    if (bCallBase)
        CNode::DrawImmediateModeExtras(true, nLod, eHints, pCamera);
}

void CBranchNode::DrawAccurateSpine()
{
    const CTreeModel* pModel = GetTreeModel();
    if (!IsSelected() && !(pModel && pModel->GetHelperNode() == this))
        return;
    glDisable(GL_DEPTH_TEST);
    glPointSize(8.0f);
    glColor4f(0.5f, 1.0f, 1.0f, 1.0f);
    for (GLenum eMode : {GL_POINTS, GL_LINE_STRIP})
    {
        if (eMode == GL_LINE_STRIP)
            glLineWidth(1.0f);
        glBegin(eMode);
        for (const CSpineVertex& s : m_vSpine)
            glVertex3f(s.m_vecPosition.x, s.m_vecPosition.y, s.m_vecPosition.z);
        glEnd();
    }
    glEnable(GL_DEPTH_TEST);
}

void CBranchNode::DrawHelperHints(int nLod, bool bDraw, float fRangeStart, float fRangeEnd, float fCentre, float fWidth,
                                  float fHardness, CNode*, unsigned int uiDisplayList, bool bHighlight)
{
    const CGenerator* pGenerator = GetGenerator();
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || IsHidden() || (pGenerator && pGenerator->IsHidden()) ||
        fRangeStart == fRangeEnd)
        return;
    const SLod* pLod = GetLod(nLod);
    if (bHighlight)
        glColor4f(0.49f, 0.588f, 0.647f, 1.0f);
    else
        glColor4f(0.616f, 0.753f, 0.447f, 1.0f);
    glLineWidth(4.0f);
    if (!bDraw || !pLod)
        return;
    const float fSpan = fRangeEnd - fRangeStart;
    const float fStart = fRangeStart + fCentre * fSpan;
    const float h = 0.5f * m_fRadius;
    const float fStep = m_fLength > 0.0f ? h / m_fLength : 0.1f;
    const float fPower = 50.0f - 50.0f * std::pow(fHardness, 0.0291473f);
    // One ball at fraction p; the weight it was drawn with, or -1 when the spine has no point there.
    auto fnBall = [&](float p) -> float
    {
        ZizVec3 vecPoint;
        if (!QuickFindSpinePoint(pLod->m_vSpineSamples, vecPoint, std::clamp(p, 0.0f, 1.0f)))
            return -1.0f;
        const float w = std::fabs(fCentre - (p - fRangeStart) / fSpan);
        const float fWeight = fWidth <= w ? 0.0f : std::pow(1.0f - w / fWidth, fPower);
        glPushMatrix();
        glTranslatef(vecPoint.x, vecPoint.y, vecPoint.z);
        glScalef(fWeight * h, fWeight * h, fWeight * h);
        glCallList(uiDisplayList);
        glPopMatrix();
        return fWeight;
    };
    glDepthMask(GL_FALSE);
    // Each pass walks away from the centre until a ball has no weight left; a pass that finds no
    // spine point, or does not move, stops at the end of the branch or after its bound.
    const float fAdvance = 2.1f * fStep;
    for (const float fDirection : {1.0f, -1.0f})
    {
        float p = fStart;
        for (int n = 0; n < c_nMaxHelperBalls; ++n)
        {
            const float fWeight = fnBall(p);
            if (fWeight == 0.0f)
                break;
            p += fDirection * fAdvance;
            if (p > 1.0f || p < 0.0f - fAdvance || fAdvance <= 0.0f)
                break;
        }
    }
    glDepthMask(GL_TRUE);
}

void CBranchNode::DrawPickExtras(const ZizCameraDescription*)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || !m_bSubDiv || !m_pSubDData || !m_pSubDData->m_bLoser)
        return;
    // A loser has no buffered mesh of its own: without its cage it could not be picked.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBegin(GL_QUADS);
    FaceCorners(m_pSubDData->m_vFaces);
    glEnd();
}

void CBranchNode::DrawImmediateModeIndicator(int nLod)
{
    if (!IsValid(true))
        return;
    glPointSize(12.0f);
    if (m_bSubDiv && m_pSubDData && m_pSubDData->m_bLoser)
    {
        glBegin(GL_POINTS);
        FaceCorners(m_pSubDData->m_vFaces);
        glEnd();
    }
    else if (SLod* pLod = GetLod(nLod))
        pLod->m_cSkin.DrawPoints();
}

int CBranchNode::GetIndexForDebug(const ZizVec3& vecPosition)
{
    int nBest = 0;
    float fBest = 0.0f;
    for (size_t i = 0; i < m_vSpine.size(); ++i)
    {
        const float d = (m_vSpine[i].m_vecPosition - vecPosition).LengthSquared();
        if (i == 0 || d < fBest)
        {
            fBest = d;
            nBest = static_cast<int>(i);
        }
    }
    return nBest;
}

void CBranchNode::GetErrorHints(ZizVec3& vecPosition, ZizVec3& vecDirection) const
{
    vecPosition = m_vecStartPos;
    const std::vector<CSpineVertex>& v = m_sLod.m_vSpineSamples;
    vecDirection = v.empty() ? ZizVec3(1.0f, 1.0f, 1.0f) : v[v.size() > 1 ? 1 : 0].m_matFrame.GetAxis(2);
}

void CBranchNode::GetCameraFocusInfo(ZizVec3& vecPosition, ZizMatrix3& matFrame)
{
    const std::vector<CSpineVertex>& v = m_sLod.m_vSpineSamples;
    if (v.empty())
        return;
    const CSpineVertex& s = v[v.size() > 1 ? 1 : 0];
    matFrame = s.m_matFrame;
    vecPosition = s.m_vecPosition;
}
