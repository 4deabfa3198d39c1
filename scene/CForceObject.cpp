#include "scene/CForceObject.h"

#include "model/CTreeModel.h"

#include <sstream>

bool CForceObject::MaPointInside(const ZizVec3& point, float tolerance) const
{
    if (m_eType != Geometry || m_nMeshSource == 1)
    {
        return true;
    }
    if (!m_bHasMesh)
    {
        return false;
    }
    // Without the force's mesh the box stands in for it.
    return point.x >= m_cBox.m_vecMin.x - tolerance && point.x <= m_cBox.m_vecMax.x + tolerance &&
           point.y >= m_cBox.m_vecMin.y - tolerance && point.y <= m_cBox.m_vecMax.y + tolerance &&
           point.z >= m_cBox.m_vecMin.z - tolerance && point.z <= m_cBox.m_vecMax.z + tolerance;
}

void CForceObject::GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                    CForceObject* skip)
{
    if (model == nullptr)
    {
        return;
    }
    std::istringstream cNames(names);
    std::string strName;
    while (cNames >> strName)
    {
        for (CForceObject* pForce : model->m_vForces)
        {
            if (pForce != skip && pForce->m_strName == strName)
            {
                out.push_back(pForce);
            }
        }
    }
}
