// Global lighting: leaf normals bent toward a blend of directions away from centres of ever larger
// puffs of the plant, toward projectors and toward world up; its drawing and the lightmap resets.
#include "generators/leaves/CLeafMeshNode.h"

#include "generators/CurveEdits.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <algorithm>
#include <cmath>

namespace
{
enum ERecord
{
    R_SENSITIVITY_PARENT_AMOUNT = 9,
    R_SENSITIVITY_PARENT_ANCHOR = 74,
    R_GLOBAL_TINY = 113 // then small, medium, large, huge, world up and projectors
};

ZizVec3 NormalizedOrZero(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : v;
}

// The blend weights of one call: the own normal's, then the puffs', projectors' and up's.
struct SGlobalWeights
{
    float m_fNormal = 1.0f;
    float m_afPuff[5] = {}; // tiny, small, medium, large, huge
    float m_fProjectors = 0.0f;
    float m_fUp = 0.0f;
};

SGlobalWeights ComputeWeights(const SLightingData& sData, const float afAdjust[7])
{
    SGlobalWeights w;
    const float afStrength[5] = {sData.m_fTiny, sData.m_fSmall, sData.m_fMedium, sData.m_fLarge, sData.m_fHuge};
    float fLargest = 0.0f;
    for (int i = 0; i < 5; ++i)
    {
        w.m_afPuff[i] = std::clamp(afStrength[i] + afAdjust[i], 0.0f, 1.0f);
        fLargest = std::max(fLargest, w.m_afPuff[i]);
    }
    w.m_fUp = std::clamp(sData.m_fUp + afAdjust[5], -1.0f, 1.0f);
    w.m_fProjectors = std::clamp(sData.m_fProjectors + afAdjust[6], 0.0f, 1.0f);
    fLargest = std::max({fLargest, w.m_fProjectors, std::fabs(w.m_fUp)});
    float fTotal = sData.m_fOwnWeight + w.m_fProjectors + std::fabs(w.m_fUp);
    for (float f : w.m_afPuff)
        fTotal += f;
    if (fTotal == 0.0f)
        return w;
    w.m_fNormal = (1.0f - fLargest) / fTotal;
    for (float& f : w.m_afPuff)
        f /= fTotal;
    w.m_fProjectors /= fTotal;
    w.m_fUp /= fTotal;
    return w;
}

// Turns the binormal and tangent with the normal's turn from n to n2.
void TurnTangentFrame(CSkinVertex& v, const ZizVec3& n, const ZizVec3& n2)
{
    const float fLengths = n.Length() * n2.Length();
    if (fLengths == 0.0f)
        return;
    const float c = n.Dot(n2) / fLengths;
    if (c >= 1.0f)
        return;
    const float fDegrees = c <= -1.0f ? 180.0f : std::acos(c) * 57.295776f;
    if (fDegrees <= 0.001f)
        return;
    ZizMatrix3 R(true);
    R.Rotate(NormalizedOrZero(n.Cross(n2)), fDegrees);
    v.m_vecBinormal = R * v.m_vecBinormal;
    v.m_vecTangent = R * v.m_vecTangent;
}
} // namespace

void CLeafMeshNode::ComputeGlobalLighting(CSkin& cSkin)
{
    CTreeModel* pModel = GetTreeModel();
    const SLightingData sData = pModel ? pModel->m_sLightingData : SLightingData();
    float afAdjust[7];
    for (int i = 0; i < 7; ++i)
        afAdjust[i] = Property(R_GLOBAL_TINY + i);
    const SGlobalWeights w = ComputeWeights(sData, afAdjust);

    ZizVec3 avecCentre[5];
    bool abCentre[5] = {};
    if (w.m_afPuff[0] > 0.0f && cSkin.m_uiNumVertices > 0)
    {
        ZizBox3 cBox;
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
            cBox.ExpandAround(cSkin.m_pVertices[i].m_vecPosition);
        avecCentre[0] = cBox.Center();
        abCentre[0] = true;
    }
    const EAnchorType aeAnchor[4] = {ANCHOR_LOCAL, ANCHOR_INTERMEDIATE, ANCHOR_DEEP, ANCHOR_HEIGHT};
    const float afParameter[4] = {sData.m_fSmallAnchorParameter, sData.m_fMediumAnchorParameter,
                                  sData.m_fLargeAnchorParameter, 0.0f};
    for (int a = 0; a < 4; ++a)
        abCentre[a + 1] = ComputeAnchor(aeAnchor[a], avecCentre[a + 1], afParameter[a], 1.0f, true, false);

    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        const ZizVec3 n = v.m_vecNormal;
        const ZizVec3& p = v.m_vecPosition;
        ZizVec3 a = n * w.m_fNormal;
        if (w.m_afPuff[0] > 0.0f)
        {
            const ZizVec3 d = p - avecCentre[0];
            a += (d.LengthSquared() > 0.0f ? d.Normalized() : n) * w.m_afPuff[0];
        }
        for (int k = 1; k < 5; ++k)
            if (abCentre[k])
                a += NormalizedOrZero(p - avecCentre[k]) * w.m_afPuff[k];
        ZizVec3 q;
        if (w.m_fProjectors > 0.0f && pModel && pModel->FindClosestPointOnProjectors(p, q))
            a += NormalizedOrZero(q - p) * w.m_fProjectors;
        if (w.m_fUp != 0.0f)
            a += ZizVec3(0.0f, 0.0f, 1.0f) * w.m_fUp;
        const ZizVec3 n2 = NormalizedOrZero(a);
        TurnTangentFrame(v, n, n2);
        v.m_vecNormal = n2;
    }
}

void CLeafMeshNode::DrawGlobalLightingNormals(const CSkin& cSkin, const SLightingData& sData, bool bLightSelected)
{
    if (!(sData.m_nShow == 2 || (sData.m_nShow == 1 && bLightSelected)) || !ZizSysApp::m_pZizSysApp)
        return;
    const float fLength = ZizSysApp::m_pZizSysApp->GetNormalSize() * sData.m_fScale;
    const uint32_t uiStep = static_cast<uint32_t>(std::max(1, sData.m_nNormalStep));
    glLineWidth(2.0f * ZizSysApp::m_pZizSysApp->GetDisplayScaling(true));
    glColor4f(1.0f, 0.5f, 0.0f, 1.0f);
    glBegin(GL_LINES);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; i += uiStep)
    {
        const ZizVec3& p = cSkin.m_pVertices[i].m_vecPosition;
        const ZizVec3 e = p + cSkin.m_pVertices[i].m_vecNormal * fLength;
        glVertex3f(p.x, p.y, p.z);
        glVertex3f(e.x, e.y, e.z);
    }
    glEnd();
}

namespace
{
// A cross of half-length s at the anchor, seen through geometry, and a thin line to the leaf.
void DrawAnchorMarker(const ZizVec3& c, const ZizVec3& vecStart, float s, float fGreen, float fBlue)
{
    glColor4f(1.0f, fGreen, fBlue, 1.0f);
    glDepthRange(0.0, 0.0);
    glBegin(GL_LINES);
    for (int a = 0; a < 3; ++a)
    {
        ZizVec3 d;
        d[a] = s;
        glVertex3f(c.x - d.x, c.y - d.y, c.z - d.z);
        glVertex3f(c.x + d.x, c.y + d.y, c.z + d.z);
    }
    glEnd();
    glDepthRange(0.0, 1.0);
    glLineWidth(1.0f);
    glBegin(GL_LINES);
    glVertex3f(c.x, c.y, c.z);
    glVertex3f(vecStart.x, vecStart.y, vecStart.z);
    glEnd();
    glLineWidth(2.0f);
}
} // namespace

void CLeafMeshNode::DrawImmediateModeExtras(bool bBaseOverlay, int nLod, EHintFlags eHints,
                                            const ZizCameraDescription* pCamera)
{
    if (IsCulled() || IsPruned() || IsDeleted())
        return;
    const bool bHidden = IsHidden() || (m_pGenerator && m_pGenerator->IsHidden());
    CTreeModel* pModel = GetTreeModel();
    if (!bHidden && pModel)
    {
        const bool bGlobal = m_aOffsetProperties[LIGHTING_STYLE].GetAsInt(m_vNodeEdits) == 0;
        const SLightingData& sData = pModel->m_sLightingData;
        const bool bLightSelected = pModel->m_pLight && pModel->m_pLight->IsSelected();
        if (bGlobal && sData.m_nShow != 0 && (bLightSelected || sData.m_nShow == 2))
            DrawGlobalLightingNormals(m_sFirstLod.m_cSkin, sData, bLightSelected);
        const bool bSelected = IsSelected() || (m_pGenerator && m_pGenerator->IsSelected());
        SLod* pLod = GetLod(nLod);
        if (bSelected && pLod && (pModel->m_uiDrawFlags & 0x100u))
        {
            pLod->m_cSkin.DrawExtras(1.0f, true, nullptr, false, 1.0f);
            if (m_bHasBackSkin)
                pLod->m_cBackSkin.DrawExtras(1.0f, true, nullptr, false, 1.0f);
        }
        if (bSelected && IsSelected() && (pModel->m_uiDrawFlags & 0x80u) && !bGlobal)
            DrawLightingAnchors();
    }
    if (bBaseOverlay)
        CNode::DrawImmediateModeExtras(true, nLod, eHints, pCamera);
}

void CLeafMeshNode::DrawLightingAnchors()
{
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT);
    glLineWidth(2.0f);
    const float s = 0.05f * m_fSize;
    ZizVec3 c;
    const auto ePuffAnchor =
        static_cast<EAnchorType>(m_aOffsetProperties[LIGHTING_PARENT_PUFFINESS_ANCHOR].GetAsInt(m_vNodeEdits));
    if (Property(LIGHTING_PARENT_PUFFINESS_AMOUNT) != 0.0f && ePuffAnchor != ANCHOR_NONE &&
        ComputeAnchor(ePuffAnchor, c, Property(LIGHTING_ANCHOR_SHIFT_POSITION), Property(LIGHTING_ANCHOR_SHIFT_AMOUNT),
                      false, false))
        DrawAnchorMarker(c, m_vecStartPos, s, 0.5f, 0.0f);
    const auto eSensitivityAnchor =
        static_cast<EAnchorType>(m_aOffsetProperties[R_SENSITIVITY_PARENT_ANCHOR].GetAsInt(m_vNodeEdits));
    if (Property(R_SENSITIVITY_PARENT_AMOUNT) != 0.0f && eSensitivityAnchor != ANCHOR_NONE &&
        ComputeAnchor(eSensitivityAnchor, c, 0.0f, 0.0f, false, false))
        DrawAnchorMarker(c, m_vecStartPos, s, 0.25f, 1.0f);
    glPopAttrib();
}

void CLeafMeshNode::ResetLightmapScalars()
{
    if (IsPropertyNodeEdited(LIGHTMAP_WEIGHT) && ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "reset lightmap scalars", false);
    ResetProperty(LIGHTMAP_WEIGHT);
    CNode::ResetLightmapScalars();
}

void CLeafMeshNode::ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vGeneratorProperties)
{
    using namespace CurveEdits;
    CSplineProperty* pWeight = Curve(vGeneratorProperties, LIGHTMAP_WEIGHT);
    if (!pWeight)
        return;
    SetValue(*pWeight, 0.0f);
    pWeight->AllocateParentSpline();
    pWeight->m_vParentSplines[0].SelectPreset(ZizBezierSpline::PRESET_MAX);
    pWeight->MarkAsDirty();
}
