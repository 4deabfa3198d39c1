#include "platform/fbx/FbxNurbsCurve.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxNurbsCurve)

FbxNurbsCurve::FbxNurbsCurve(FbxManager& rManager, const char* pName) : FbxGeometry(rManager, pName) {}

void FbxNurbsCurve::InitControlPoints(int nCount, EType eType)
{
    FbxGeometryBase::InitControlPoints(nCount);
    m_eType = eType;
    const int nKnots = nCount <= 0 ? 0 : eType == ePeriodic ? nCount + 2 * m_nOrder - 1 : nCount + m_nOrder;
    m_vKnots.assign(nKnots, 0.0);
}

int FbxNurbsCurve::GetSpanCount() const
{
    const int n = GetControlPointsCount() - m_nOrder + 1;
    return n > 0 ? n : 0;
}
