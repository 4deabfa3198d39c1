#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "model/tree/VisibilityGrid.h"
#include "render/CTreeBuffer.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

#include <cmath>

namespace
{

// The tree buffers one pass reaches: the generators' first, then the forces' with their
// transforms, in the same order.
struct SAoBuffers
{
    std::vector<CTreeBuffer*> m_vBuffers;
    std::vector<int> m_vMaterialIds;
    std::vector<bool> m_vFlags;
    std::vector<ZizMatrix4> m_vForceTransforms;
    size_t m_uiGeneratorBuffers = 0;
};

SAoBuffers CollectAoBuffers(const std::vector<CGenerator*>& vGenerators, const std::vector<CForceObject*>& vForces)
{
    SAoBuffers sOut;
    for (CGenerator* pGenerator : vGenerators)
        pGenerator->CollectRenderBuffersForAO(sOut.m_vBuffers, sOut.m_vMaterialIds, sOut.m_vFlags);
    sOut.m_uiGeneratorBuffers = sOut.m_vBuffers.size();
    for (CForceObject* pForce : vForces)
    {
        if (pForce->m_eType == CForceObject::Geometry && (pForce->IncludeInModel() || pForce->IsAmbientOccluder()))
            pForce->CollectRenderBuffersForAO(sOut.m_vBuffers, sOut.m_vMaterialIds, sOut.m_vFlags,
                                              sOut.m_vForceTransforms);
    }
    return sOut;
}

void RefreshAll(const SAoBuffers& sBuffers)
{
    ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
    for (CTreeBuffer* pBuffer : sBuffers.m_vBuffers)
        pBuffer->RefreshVB();
}

// The occlusion of a vertex from the grid sample beside it (arrival direction in xyz, openness
// in w): full openness where nothing occludes, else shaded by how the normal faces the arrival.
float ShadeVertex(const ZizVec4& vecSample, const ZizVec3& vecNormal, bool bTwoSided)
{
    const float A = vecSample.w;
    if (A >= 1.0f)
        return A;
    const float c = ZizVec3(vecSample.x, vecSample.y, vecSample.z).Dot(vecNormal);
    const float s = bTwoSided ? std::fabs(c) : -c;
    return A * (0.5f + 0.5f * s);
}

} // namespace

void CTreeModel::ComputeAmbientOcclusion()
{
    const int N = m_nAoVisibilityResolution;
    if (N == 0 || m_vAoVisibility.empty() || m_vAoVisibility.size() != static_cast<size_t>(N) * N * N)
        return;
    ZizVec3 vecMin;
    ZizVec3 vecSize;
    if (!VisibilityGrid::GrowBox(m_sStats.m_cExtents, N, vecMin, vecSize) || vecSize.Length() < 1e-9f)
        return;
    const ZizVec3 vecOffset = vecSize / 128.0f;
    SAoBuffers sBuffers = CollectAoBuffers(m_vActiveGenerators, m_vForces);
    std::vector<char> vTwoSided(sBuffers.m_vBuffers.size(), 1);
    for (size_t i = 0; i < vTwoSided.size(); ++i)
    {
        if (sBuffers.m_vMaterialIds[i] >= 0)
            vTwoSided[i] = m_cAssets.IsMaterialTwoSided(static_cast<unsigned int>(sBuffers.m_vMaterialIds[i]));
    }

    const int nBuffers = static_cast<int>(sBuffers.m_vBuffers.size());
    const std::vector<ZizVec4>& vGrid = m_vAoVisibility;
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nBuffers; ++i)
    {
        uint32_t uiCount = 0;
        CSkinVertex* pVertices = sBuffers.m_vBuffers[i]->GetRenderVertices(uiCount);
        const bool bForce = static_cast<size_t>(i) >= sBuffers.m_uiGeneratorBuffers;
        for (uint32_t v = 0; pVertices && v < uiCount; ++v)
        {
            CSkinVertex& sVertex = pVertices[v];
            const ZizVec3& n = sVertex.m_vecNormal;
            ZizVec3 Q = sVertex.m_vecPosition + ZizVec3(n.x * vecOffset.x, n.y * vecOffset.y, n.z * vecOffset.z);
            if (bForce)
                Q = sBuffers.m_vForceTransforms[static_cast<size_t>(i) - sBuffers.m_uiGeneratorBuffers] * Q;
            const ZizVec4 vecSample = VisibilityGrid::Sample(vGrid, N, vecMin, vecSize, Q);
            sVertex.m_fAmbientOcclusion = ShadeVertex(vecSample, n, vTwoSided[static_cast<size_t>(i)] != 0);
        }
    }
    RefreshAll(sBuffers);
}

void CTreeModel::ClearAmbientOcclusion()
{
    SAoBuffers sBuffers = CollectAoBuffers(m_vGenerators, m_vForces);
    const int nBuffers = static_cast<int>(sBuffers.m_vBuffers.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nBuffers; ++i)
    {
        uint32_t uiCount = 0;
        CSkinVertex* pVertices = sBuffers.m_vBuffers[i]->GetRenderVertices(uiCount);
        for (uint32_t v = 0; pVertices && v < uiCount; ++v)
            pVertices[v].m_fAmbientOcclusion = 1.0f;
    }
    RefreshAll(sBuffers);
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
