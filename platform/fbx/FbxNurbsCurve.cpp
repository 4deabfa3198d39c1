#include "platform/fbx/FbxNurbsCurve.h"

#include "platform/fbx/FbxManager.h"

#include <cstdint>

FBXSDK_OBJECT_IMPLEMENT(FbxNurbsCurve)

FbxNurbsCurve::FbxNurbsCurve(FbxManager& rManager, const char* pName) : FbxGeometry(rManager, pName) {}

void FbxNurbsCurve::InitControlPoints(int nCount, EType eType)
{
    FbxGeometryBase::InitControlPoints(nCount);
    m_eType = eType;
    const int64_t nOrder = m_nOrder > 0 ? m_nOrder : 1;
    const int64_t nKnots = nCount <= 0 ? 0 : eType == ePeriodic ? nCount + 2 * nOrder - 1 : nCount + nOrder;
    m_vKnots.assign(size_t(nKnots), 0.0);
}

int FbxNurbsCurve::GetSpanCount() const
{
    const int n = GetControlPointsCount() - m_nOrder + 1;
    return n > 0 ? n : 0;
}
