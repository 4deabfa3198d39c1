#include "model/tree/CTreeModel.h"

#include <cmath>

namespace
{

// The corner data of one built-in quad: position and its texture coordinates.
struct SCorner
{
    ZizVec3 m_vecPosition;
    ZizVec2 m_vecUv;
};

// Fills a built-in "Simple leaf" quad that extends from the origin along fDirection (-1 down,
// +1 up); wind and the first tangent-frame vector follow that direction.
void BuildSimpleLeaf(SMeshInfo& sMesh, float fDirection, const SCorner (&aCorners)[4])
{
    sMesh.m_strName = "Simple leaf";
    sMesh.m_vecWind = ZizVec3(0.0f, fDirection, 0.0f);
    sMesh.m_bRippleDirectionIsNormal = true;
    sMesh.m_vecRippleDir = ZizVec3(0.0f, 0.0f, 1.0f);
    sMesh.m_nFlip = 0;
    sMesh.m_nOrient = 6;
    sMesh.m_nSpineStyle = 0;
    sMesh.m_nPivotStyle = 0;
    sMesh.m_fWeight = 1.0f;
    sMesh.m_fCollisionScale = 1.0f;
    sMesh.m_bUnitized = false;
    sMesh.m_vLods.emplace_back();
    SMeshInfo::SLod& sLod = sMesh.m_vLods.front();
    for (const SCorner& sCorner : aCorners)
    {
        SMeshAssetVertex sVertex;
        sVertex.m_vecPosition = sCorner.m_vecPosition;
        sVertex.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
        sVertex.m_vecBinormal = ZizVec3(0.0f, fDirection, 0.0f);
        sVertex.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
        sVertex.m_vecTexCoords = sCorner.m_vecUv;
        sVertex.m_vecTexCoords2 = sCorner.m_vecUv;
        sVertex.m_vecUnwrapTexCoords = sCorner.m_vecUv;
        sLod.m_vVertices.push_back(sVertex);
    }
    sLod.m_vIndices = {0, 1, 2, 0, 2, 3};
    sLod.m_vQuadIndices = {0, 1, 2, 3};
    for (const SMeshAssetVertex& sVertex : sLod.m_vVertices)
        sLod.m_vDistanceScales.push_back(sVertex.m_vecPosition.Length());
    const ZizBox3 cBox(ZizVec3(-0.5f, std::fmin(fDirection, 0.0f), 0.0f),
                       ZizVec3(0.5f, std::fmax(fDirection, 0.0f), 0.0f));
    sLod.m_boxExtents = cBox;
    sLod.m_boxOrigExtents = cBox;
    sLod.m_fOrigScale = 1.0f;
}

} // namespace

void CTreeModel::BuildDefaultGeometry()
{
    BuildSimpleLeaf(m_sDefaultLegacyLeafMesh, -1.0f,
                    {{ZizVec3(0.5f, 0.0f, 0.0f), ZizVec2(0.0f, 0.0f)},
                     {ZizVec3(-0.5f, 0.0f, 0.0f), ZizVec2(1.0f, 0.0f)},
                     {ZizVec3(-0.5f, -1.0f, 0.0f), ZizVec2(1.0f, 1.0f)},
                     {ZizVec3(0.5f, -1.0f, 0.0f), ZizVec2(0.0f, 1.0f)}});
    BuildSimpleLeaf(m_sDefaultMesh, 1.0f,
                    {{ZizVec3(-0.5f, 0.0f, 0.0f), ZizVec2(1.0f, 0.0f)},
                     {ZizVec3(0.5f, 0.0f, 0.0f), ZizVec2(0.0f, 0.0f)},
                     {ZizVec3(0.5f, 1.0f, 0.0f), ZizVec2(0.0f, 1.0f)},
                     {ZizVec3(-0.5f, 1.0f, 0.0f), ZizVec2(1.0f, 1.0f)}});
}

void CTreeModel::AdjustDefaultGeometry(bool bQuads)
{
    std::vector<uint32_t>& vQuads = m_sDefaultLegacyLeafMesh.m_vLods.front().m_vQuadIndices;
    vQuads.clear();
    if (bQuads)
        vQuads = {0, 1, 2, 3};
}

