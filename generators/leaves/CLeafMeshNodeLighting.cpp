// The local lighting of a leaf skin: normals bent, unified, turned and lifted toward the sky.
#include "generators/leaves/CLeafMeshNode.h"

#include "assets/SMeshInfo.h"
#include "generators/leaves/CFinNode.h"
#include "generators/leaves/LeafAngle.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/curves/ZizBezierSpline.h"

namespace
{
void TurnFrame(CSkinVertex& v, const ZizMatrix3& R)
{
    v.m_vecNormal = R * v.m_vecNormal;
    v.m_vecBinormal = R * v.m_vecBinormal;
    v.m_vecTangent = R * v.m_vecTangent;
}

// Turns a vertex frame by the fraction of the angle between its normal and d, about their normal.
void TurnToward(CSkinVertex& v, const ZizVec3& d, float fFraction)
{
    float b = 0.0f;
    if (!LeafAngleBetween(v.m_vecNormal, d, b))
        return;
    const ZizVec3 vecAxis = v.m_vecNormal.Cross(d);
    if (!(vecAxis.LengthSquared() > 0.0f))
        return;
    ZizMatrix3 Q(true);
    Q.Rotate(vecAxis.Normalized(), fFraction * b);
    TurnFrame(v, Q);
}
} // namespace

void CLeafMeshNode::UnifyNormals(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount)
{
    CSkinVertex* pBegin = pSkin->m_pVertices + uiFirst;
    CSkinVertex* pEnd = pBegin + uiCount;
    ZizVec3 N, T;
    for (const CSkinVertex* v = pBegin; v != pEnd; ++v)
    {
        N += v->m_vecNormal;
        T += v->m_vecTangent;
    }
    if (!(N.LengthSquared() > 0.0f) || !(T.LengthSquared() > 0.0f))
        return;
    N.Normalize();
    T.Normalize();
    for (CSkinVertex* v = pBegin; v != pEnd; ++v)
    {
        const ZizVec3 n = (v->m_vecNormal + (N - v->m_vecNormal) * fAmount).Normalized();
        const ZizVec3 t = (v->m_vecTangent + (T - v->m_vecTangent) * fAmount).Normalized();
        v->m_vecNormal = n;
        v->m_vecBinormal = n.Cross(t);
        v->m_vecTangent = v->m_vecBinormal.Cross(n);
    }
}

void CLeafMeshNode::ComputeParentPuffiness(float fAmount, const ZizVec3&, const ZizVec3& vecCentre, float fSize,
                                           CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount)
{
    // A negative amount turns the normals toward the centre by the same fraction.
    const float fSign = fAmount < 0.0f ? -1.0f : 1.0f;
    const float fFraction = std::fabs(fAmount);
    CSkinVertex* pBegin = pSkin->m_pVertices + uiFirst;
    for (CSkinVertex* v = pBegin; v != pBegin + uiCount; ++v)
    {
        const ZizVec3 d = v->m_vecPosition - vecCentre;
        if (d.LengthSquared() < 0.001f * fSize)
            continue;
        TurnToward(*v, d.Normalized() * fSign, fFraction);
    }
}

void CLeafMeshNode::ComputePuffiness(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount)
{
    CFinNode::ComputePuffiness(fAmount, pSkin, uiFirst, uiCount);
}

void CLeafMeshNode::ApplyLocalLighting(CSkin& cSkin, const SDNA& sDna, const SMeshInfo* pMesh, int nMeshLod)
{
    const unsigned int n = cSkin.m_uiNumVertices;
    if (sDna.m_fSmooth != 0.0f)
        cSkin.SmoothNormals(sDna.m_fSmooth, sDna.m_bMirror);
    const float fParentPuff = Property(LIGHTING_PARENT_PUFFINESS_AMOUNT);
    const int nPuffAnchor = m_aOffsetProperties[LIGHTING_PARENT_PUFFINESS_ANCHOR].GetAsInt(m_vNodeEdits);
    ZizVec3 vecCentre;
    if (fParentPuff != 0.0f && nPuffAnchor != ANCHOR_NONE &&
        ComputeAnchor(static_cast<EAnchorType>(nPuffAnchor), vecCentre, Property(LIGHTING_ANCHOR_SHIFT_POSITION),
                      Property(LIGHTING_ANCHOR_SHIFT_AMOUNT), false, false))
        ComputeParentPuffiness(fParentPuff, m_vecPosition, vecCentre, m_fSize, &cSkin, 0, n);
    if (Property(LIGHTING_PUFFINESS) > 0.0f && n > 0)
        ComputePuffiness(Property(LIGHTING_PUFFINESS), &cSkin, 0, n);
    if (Property(LIGHTING_UNIFY) > 0.0f && n > 0)
        UnifyNormals(Property(LIGHTING_UNIFY), &cSkin, 0, n);

    const float fUp = Property(LIGHTING_ADJUSTMENTS_UP), fRight = Property(LIGHTING_ADJUSTMENTS_RIGHT),
                fOut = Property(LIGHTING_ADJUSTMENTS_OUT);
    if (fUp != 0.0f || fRight != 0.0f || fOut != 0.0f)
    {
        ZizMatrix3 R(true);
        R.RotateX(fUp * 180.0f);
        const float fSide = m_bReversedSide ? -1.0f : 1.0f;
        R.RotateZ(fSide * fOut * 180.0f);
        R.RotateY(-fSide * fRight * 180.0f);
        for (unsigned int i = 0; i < n; ++i)
            TurnFrame(cSkin.m_pVertices[i], R);
    }

    const float g = Property(LIGHTING_WORLD_UP);
    if (g == 0.0f || !pMesh || nMeshLod < 0 || static_cast<size_t>(nMeshLod) >= pMesh->m_vLods.size())
        return;
    ZizBezierSpline *pCurve = nullptr, *pEdit = nullptr;
    CurvePair(LIGHTING_WORLD_UP, pCurve, pEdit);
    const std::vector<float>& vScales = pMesh->m_vLods[static_cast<size_t>(nMeshLod)].m_vDistanceScales;
    for (unsigned int i = 0; i < n; ++i)
    {
        const float s = i < vScales.size() ? vScales[i] : 0.0f;
        const float k = !pCurve ? 1.0f : pEdit ? pEdit->Evaluate(s, pCurve) : pCurve->Evaluate(s, nullptr);
        float b = 0.0f;
        if (LeafAngleBetween(cSkin.m_pVertices[i].m_vecNormal, ZizVec3(0.0f, 0.0f, 1.0f), b) && b > 0.001f)
            TurnToward(cSkin.m_pVertices[i], ZizVec3(0.0f, 0.0f, 1.0f), k * g);
    }
}
