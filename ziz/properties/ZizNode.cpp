#include "ziz/properties/ZizNode.h"

#include <algorithm>

ZizNode::ZizNode() : m_bHidden(false), m_bIsolateHidden(false) {}

ZizNode::ZizNode(const ZizNode& other)
    : ZizTransform(other), m_Extents(other.m_Extents), m_fExtentsRadius(other.m_fExtentsRadius),
      m_bHidden(other.m_bHidden), m_bIsolateHidden(other.m_bIsolateHidden)
{
}

ZizNode& ZizNode::operator=(const ZizNode& other)
{
    m_bHidden = other.m_bHidden;
    m_bIsolateHidden = other.m_bIsolateHidden;
    m_Extents = other.m_Extents;
    m_fExtentsRadius = other.m_fExtentsRadius;
    return *this;
}

void ZizNode::GetLookVectors(ZizVec3& first, ZizVec3& second) const
{
    first = ZizVec3(1.0f, 0.0f, 0.0f);
    second = ZizVec3(0.0f, 1.0f, 1.0f);
}

void ZizNode::SetExtents(const ZizBox3& extents)
{
    if (extents.m_vecMin == m_Extents.m_vecMin && extents.m_vecMax == m_Extents.m_vecMax)
        return;
    m_Extents = extents;
    m_fExtentsRadius = 0.0f;
    if (!extents.IsValid())
        return;
    for (int corner = 0; corner < 8; ++corner)
    {
        ZizVec3 point((corner & 1) ? extents.m_vecMax.x : extents.m_vecMin.x,
                      (corner & 2) ? extents.m_vecMax.y : extents.m_vecMin.y,
                      (corner & 4) ? extents.m_vecMax.z : extents.m_vecMin.z);
        m_fExtentsRadius = std::max(m_fExtentsRadius, point.Length());
    }
}
