#pragma once

// Closed meshes for geometry forces in tests, and the steps that give a force one of them as its
// mesh asset with a ready ray-query scene.
#include "assets/CAssets.h"
#include "assets/SMeshInfo.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/ZizProperty.h"

#include <cmath>
#include <string>
#include <vector>

namespace ForceMeshes
{

// An axis-aligned box with outward-facing triangles as level 0 of the mesh.
inline void FillBox(SMeshInfo& cMesh, const ZizVec3& lo, const ZizVec3& hi)
{
    SMeshInfo::SLod& sLod = cMesh.m_vLods[0];
    sLod.m_vVertices.clear();
    sLod.m_vIndices.clear();
    for (int i = 0; i < 8; ++i)
    {
        SMeshAssetVertex v;
        v.m_vecPosition = ZizVec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        v.m_vecNormal = (v.m_vecPosition - (lo + hi) * 0.5f).Normalized();
        v.m_vecBinormal = ZizVec3(0.0f, 0.0f, 1.0f);
        sLod.m_vVertices.push_back(v);
    }
    // Each face as two triangles, counter-clockwise seen from outside.
    const uint32_t aFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : aFaces)
        sLod.m_vIndices.insert(sLod.m_vIndices.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
}

// A closed UV sphere of the radius about the origin.
inline void FillSphere(SMeshInfo& cMesh, float fRadius, int nSlices = 48, int nStacks = 24)
{
    SMeshInfo::SLod& sLod = cMesh.m_vLods[0];
    sLod.m_vVertices.clear();
    sLod.m_vIndices.clear();
    for (int j = 0; j <= nStacks; ++j)
    {
        const float fPhi = float(M_PI) * float(j) / float(nStacks);
        for (int i = 0; i < nSlices; ++i)
        {
            const float fTheta = 2.0f * float(M_PI) * float(i) / float(nSlices);
            SMeshAssetVertex v;
            v.m_vecNormal =
                ZizVec3(std::sin(fPhi) * std::cos(fTheta), std::sin(fPhi) * std::sin(fTheta), std::cos(fPhi));
            v.m_vecPosition = v.m_vecNormal * fRadius;
            v.m_vecBinormal = ZizVec3(-std::sin(fTheta), std::cos(fTheta), 0.0f);
            sLod.m_vVertices.push_back(v);
        }
    }
    const auto index = [&](int i, int j) { return uint32_t(j * nSlices + (i % nSlices)); };
    for (int j = 0; j < nStacks; ++j)
        for (int i = 0; i < nSlices; ++i)
        {
            if (j > 0)
                sLod.m_vIndices.insert(sLod.m_vIndices.end(), {index(i, j), index(i, j + 1), index(i + 1, j)});
            if (j < nStacks - 1)
                sLod.m_vIndices.insert(sLod.m_vIndices.end(), {index(i + 1, j), index(i, j + 1), index(i + 1, j + 1)});
        }
}

// Tells the force about the library's meshes, as the model does when they change.
inline void RefreshMeshes(CTreeModel& cModel, CForceObject& cForce)
{
    std::vector<SAssetInfo> vMeshes;
    cModel.GetAssets()->GetMeshAssets(vMeshes);
    cForce.MeshAssetsChanged(vMeshes);
}

// Adds a mesh asset to the model's library and returns its id; fill sets its geometry.
template <class F> int AddMeshAsset(CTreeModel& cModel, const std::string& strName, F fill)
{
    CAssets* pAssets = cModel.GetAssets();
    const int nIndex = pAssets->MakeNewMesh(strName, -1);
    CAssets::SMesh& sMesh = pAssets->m_vMeshes[size_t(nIndex)];
    fill(static_cast<SMeshInfo&>(sMesh));
    // The library's meshes may have moved: the model's forces hear of it and prepare again.
    for (CForceObject* pForce : cModel.m_vForces)
    {
        RefreshMeshes(cModel, *pForce);
        pForce->InitForCompute();
    }
    return sMesh.m_nId;
}

// Makes the force a geometry force of the mesh asset and prepares it for a compute.
inline void UseMeshAsset(CTreeModel& cModel, CForceObject& cForce, int nMeshId)
{
    RefreshMeshes(cModel, cForce);
    cForce.SetForceType(CForceObject::Geometry);
    cForce.m_pSource->SetAsInt(0);
    cForce.m_pMesh->SetAsInt(nMeshId);
    cForce.InvokeCalculate();
    cForce.InitForCompute();
}

// A geometry force of a box mesh asset, ready for queries.
inline int UseBox(CTreeModel& cModel, CForceObject& cForce, const ZizVec3& lo, const ZizVec3& hi)
{
    const int nId = AddMeshAsset(cModel, "Box", [&](SMeshInfo& m) { FillBox(m, lo, hi); });
    UseMeshAsset(cModel, cForce, nId);
    return nId;
}

} // namespace ForceMeshes
