// What the geometry queries answer until force meshes load: the box stands in for the mesh.
#include "scene/forces/CForceObject.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>

#include <sstream>

bool CForceObject::MaPointInside(const ZizVec3& point, float tolerance) const
{
    if (m_eType != Geometry || m_eSource == 1)
    {
        return true;
    }
    if (m_pRayScene)
        return MaPointInsideScene(point, tolerance);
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
            if (pForce != skip && pForce->GetName() == strName)
            {
                out.push_back(pForce);
            }
        }
    }
}

bool CForceObject::MaShouldWarnAboutPasses(CGenerator* pGenerator) const
{
    if (m_eType != Geometry || m_eSource != 1 || m_vGenerators.empty())
        return false;
    if (std::find(m_vGenerators.begin(), m_vGenerators.end(), pGenerator) != m_vGenerators.end())
        return false;
    if (!m_bPassOrdering || !pGenerator)
        return true;
    // With pass ordering, generators computed in earlier passes are ready.
    return !std::all_of(m_vGenerators.begin(), m_vGenerators.end(),
                        [&](const CGenerator* p) { return p && p->GetPassIndex() < pGenerator->GetPassIndex(); });
}


bool CForceObject::MaClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, ZizVec3* pNormal,
                                  float fMaxDistance, int* pTriangle) const
{
    if (m_pRayScene)
        return MaClosestPointScene(vecPoint, vecClosest, pNormal, fMaxDistance, pTriangle);
    if (m_cBox.m_vecMin.x > m_cBox.m_vecMax.x)
        return false;
    const ZizVec3 vecOnBox(std::clamp(vecPoint.x, m_cBox.m_vecMin.x, m_cBox.m_vecMax.x),
                           std::clamp(vecPoint.y, m_cBox.m_vecMin.y, m_cBox.m_vecMax.y),
                           std::clamp(vecPoint.z, m_cBox.m_vecMin.z, m_cBox.m_vecMax.z));
    if ((vecOnBox - vecPoint).Length() > fMaxDistance)
        return false;
    vecClosest = vecOnBox;
    return true;
}

void CForceObject::DropMesh(unsigned int uiMeshId)
{
    if (m_eType != Geometry)
        return;
    m_nMeshId = static_cast<int>(uiMeshId);
    m_bRebuildMeshList = true;
    m_bRebuildCollisionMesh = true;
    m_bRebuildRayScene = true;
}

void CForceObject::DropMaterial(unsigned int uiMaterialId)
{
    if (m_eType != Geometry)
        return;
    m_nMaterialId = static_cast<int>(uiMaterialId);
    if (!IncludeInModel())
        m_pIncludeInModel->SetAsInt(1);
    ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
}
