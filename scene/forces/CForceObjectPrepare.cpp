// What a force works out once before each compute, so that evaluations only read.
#include "scene/forces/CForceObject.h"

#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

ZizVec3 AxisThrough(const ZizMatrix4& matTransform, const ZizVec3& vecLocal, const ZizVec3& vecPosition)
{
    const ZizVec3 v = matTransform * vecLocal - vecPosition;
    return v.LengthSquared() > 0.0f ? v.Normalized() : ZizVec3::kZero;
}

} // namespace

bool CForceObject::InitForCompute()
{
    ZizMatrix4 matTransform;
    GetTransform(matTransform);
    m_vecPosition = matTransform * ZizVec3::kZero;
    m_vecDirection = AxisThrough(matTransform, ZizVec3(0.0f, 0.0f, -1.0f), m_vecPosition);
    m_vecSide = AxisThrough(matTransform, ZizVec3(-1.0f, 0.0f, 0.0f), m_vecPosition);
    m_vInclusionContainers.clear();
    GatherContainers(m_pModel, m_pIncludeContainers->GetAsString(), m_vInclusionContainers, this);
    m_vExclusionContainers.clear();
    GatherContainers(m_pModel, m_pExcludeContainers->GetAsString(), m_vExclusionContainers, this);
    m_bHasInclusionContainers = !m_vInclusionContainers.empty();
    m_bHasExclusionContainers = !m_vExclusionContainers.empty();
    if (m_eType == Geometry)
        RefreshBehaviors();
    return m_eType == Geometry && m_eSource == 1;
}
