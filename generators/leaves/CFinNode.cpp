#include "generators/leaves/CFinNode.h"

#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"

#include <algorithm>
#include <cmath>
#include <numbers>

VERDELUNE_NODE_KIND_DEFINE(CFinNode)

ZIZ_GUID CFinNode::GetClassID() const
{
    // The kind's file identity is not fixed yet; a null identity never matches a stored one.
    return ZIZ_GUID();
}

void CFinNode::ComputePuffiness(float fAmount, CSkin* pSkin, unsigned int uiFirst, unsigned int uiCount)
{
    if (!pSkin || uiCount == 0)
        return;
    CSkinVertex* pBegin = pSkin->m_pVertices + uiFirst;
    CSkinVertex* pEnd = pBegin + uiCount;
    ZizVec3 vecMin = pBegin->m_vecPosition, vecMax = pBegin->m_vecPosition;
    for (const CSkinVertex* v = pBegin; v != pEnd; ++v)
        for (int i = 0; i < 3; ++i)
        {
            vecMin[i] = std::min(vecMin[i], v->m_vecPosition[i]);
            vecMax[i] = std::max(vecMax[i], v->m_vecPosition[i]);
        }
    const ZizVec3 c = (vecMin + vecMax) * 0.5f;
    const ZizVec3 vecExtent = vecMax - vecMin;
    const float fRho = std::max({vecExtent.x, vecExtent.y, vecExtent.z}) * 0.25f;
    if (!(fRho > 0.0f))
        return;
    for (CSkinVertex* v = pBegin; v != pEnd; ++v)
    {
        const ZizVec3 d = v->m_vecPosition - c;
        if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f)
            continue;
        const ZizVec3& n = v->m_vecNormal;
        const float fLengths = n.Length() * d.Length();
        const float fCos = fLengths > 0.0f ? n.Dot(d) / fLengths : 1.0f;
        float fAngle = fCos >= 1.0f    ? 0.0f
                       : fCos <= -1.0f ? 180.0f
                                       : std::acos(fCos) * 180.0f / std::numbers::pi_v<float>;
        fAngle *= std::clamp(d.Length() / fRho * fAmount, 0.0f, 1.0f);
        if (fAngle == 0.0f)
            continue;
        // A normal exactly opposite to its direction has no axis to turn about; it is left as is.
        ZizVec3 vecAxis = n.Cross(d);
        if (!(vecAxis.LengthSquared() > 0.0f))
            continue;
        vecAxis.Normalize();
        ZizMatrix3 R(true);
        R.Rotate(vecAxis, fAngle);
        v->m_vecNormal = R * v->m_vecNormal;
        v->m_vecBinormal = R * v->m_vecBinormal;
        v->m_vecTangent = R * v->m_vecTangent;
    }
}
