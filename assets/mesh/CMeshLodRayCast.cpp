#include "assets/mesh/CMeshLodRayCast.h"

#include "assets/SMeshInfo.h"
#include "model/skin/CSkin.h"

#include <cfloat>

namespace
{

std::unique_ptr<CSkin> BuildSkin(const std::vector<SMeshAssetVertex>& vVertices, const std::vector<uint32_t>& vIndices,
                                 float fOrigScale, const ZizBox3& boxExtents)
{
    auto pSkin = std::make_unique<CSkin>();
    pSkin->SetNumVertices(uint32_t(vVertices.size()));
    pSkin->SetNumIndices(uint32_t(vIndices.size()));
    for (size_t i = 0; i < vVertices.size(); ++i)
    {
        const SMeshAssetVertex& v = vVertices[i];
        CSkinVertex& s = pSkin->m_pVertices[i];
        s = CSkinVertex();
        s.m_vecPosition = s.m_vecLodPosition = v.m_vecPosition * fOrigScale;
        s.m_vecNormal = v.m_vecNormal;
        s.m_vecBinormal = v.m_vecBinormal;
        s.m_vecTangent = v.m_vecTangent;
        s.m_vecTexCoord = v.m_vecTexCoords;
        pSkin->m_pVertexExtras[i] = CSkinVertexExtra();
        pSkin->m_pVertexExtras[i].m_vecLightmapTexCoord = v.m_vecUnwrapTexCoords;
    }
    std::copy(vIndices.begin(), vIndices.end(), pSkin->m_pIndices);
    pSkin->ClearAmbientOcclusion(false, true);
    pSkin->m_boxExtents = boxExtents;
    return pSkin;
}

} // namespace

CMeshLodRayCast::CMeshLodRayCast() = default;

CMeshLodRayCast::CMeshLodRayCast(const CMeshLodRayCast& /*cOther*/)
{
}

// The ray caster's own destructor releases its scene inside "raycast".
CMeshLodRayCast::~CMeshLodRayCast() = default;

CMeshLodRayCast& CMeshLodRayCast::operator=(const CMeshLodRayCast& cOther)
{
    if (this != &cOther)
        Reset();
    return *this;
}

void CMeshLodRayCast::Prepare(const std::vector<SMeshAssetVertex>& vVertices, const std::vector<uint32_t>& vIndices,
                              float fOrigScale, const ZizBox3& boxExtents)
{
#pragma omp critical(PrepareForOctree)
    {
        if (m_pSkin == nullptr)
            m_pSkin = BuildSkin(vVertices, vIndices, fOrigScale, boxExtents);
        m_cRayCast.Start(m_pSkin.get(), CRayCast::PQ_ClosestPoint, "default");
    }
}

void CMeshLodRayCast::End()
{
#pragma omp critical(PrepareForOctree)
    {
        if (m_pSkin != nullptr)
            m_cRayCast.End();
    }
}

void CMeshLodRayCast::Reset()
{
#pragma omp critical(PrepareForOctree)
    {
        m_cRayCast.End();
        m_pSkin.reset();
    }
}

bool CMeshLodRayCast::Intersect(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, CSkinVertex& hit,
                                CSkinVertexExtra& hitExtra) const
{
    if (!IsReady())
        return false;
    CRayCast::SHit sHit;
    return m_cRayCast.CastForWeld(vecOrigin, vecDirection, sHit, &hit, &hitExtra, FLT_MAX);
}
