// Materials dropped on single UV tiles of a branch: the piece a pick ray marks, the drop stored in
// the UV-tile record for the next skin compute, and the material of the piece covering a tile.
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/math/ZizRay.h"

#include <cfloat>

SUvAwareMaterial CBranchNode::GetUvTileMaterial(const ZizIVec2& vecTile) const
{
    if (!m_pUvTiles || m_pUvTiles->m_vCuts.empty())
        return SUvAwareMaterial{static_cast<uint32_t>(m_nMaterialId), 1.0f, -10};
    const SUvTiles& sTiles = *m_pUvTiles;
    // A U beyond one end of the ring of tiles is taken from the other end.
    int u = vecTile.x;
    if (u < sTiles.m_nFirstUTile)
        u = sTiles.m_nLastUTile;
    else if (u > sTiles.m_nLastUTile)
        u = sTiles.m_nFirstUTile;
    const std::vector<CSkin*>& vPieces = sTiles.m_vCuts[0].m_vSkins;
    for (size_t i = 0; i < vPieces.size(); ++i)
        if (vPieces[i]->m_nUvTileX == u && vPieces[i]->m_nUvTileY == vecTile.y)
            return i < sTiles.m_vTileMaterials.size() ? sTiles.m_vTileMaterials[i] : SUvAwareMaterial{0, 1.0f, -10};
    return SUvAwareMaterial{0, 1.0f, -10};
}

void CBranchNode::MarkUvTileForDrop(ZizRay& ray, int nUvArea)
{
    if (!m_pUvTiles)
        return;
    const CTreeModel* pModel = GetTreeModel();
    const int L = pModel ? pModel->m_nCurrentLod : 0;
    SUvTiles& sTiles = *m_pUvTiles;
    if (L < 0 || static_cast<size_t>(L) >= sTiles.m_vCuts.size())
        return;
    sTiles.m_nMarkedTile = -1;
    sTiles.m_nMarkedUvArea = -10;
    float fNearest = FLT_MAX;
    const std::vector<CSkin*>& vPieces = sTiles.m_vCuts[static_cast<size_t>(L)].m_vSkins;
    for (size_t i = 0; i < vPieces.size(); ++i)
    {
        ZizVec3 vecPoint, vecNormal;
        float fDistance = FLT_MAX;
        if (vPieces[i]->RayIntersects(ray, vecPoint, vecNormal, fDistance) && fDistance < fNearest)
        {
            fNearest = fDistance;
            sTiles.m_nMarkedTile = static_cast<int>(i);
            sTiles.m_nMarkedUvArea = nUvArea;
        }
    }
}

bool CBranchNode::DropMaterialOnUvTile(int nMaterial)
{
    if (!m_pUvTiles)
        return false;
    SUvTiles& sTiles = *m_pUvTiles;
    const SUvAwareMaterial sDrop{static_cast<uint32_t>(nMaterial), 1.0f, sTiles.m_nMarkedUvArea};
    if (sTiles.m_bUseAllMaterials)
    {
        if (sTiles.m_nMarkedTile < 0)
            return true;
        // One entry per tile: an earlier drop on the same tile gives way to this one.
        for (size_t i = sTiles.m_vDroppedTiles.size(); i-- > 0;)
            if (sTiles.m_vDroppedTiles[i] == sTiles.m_nMarkedTile)
            {
                sTiles.m_vDroppedTiles.erase(sTiles.m_vDroppedTiles.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < sTiles.m_vDroppedMaterials.size())
                    sTiles.m_vDroppedMaterials.erase(sTiles.m_vDroppedMaterials.begin() +
                                                     static_cast<std::ptrdiff_t>(i));
            }
        sTiles.m_vDroppedTiles.push_back(sTiles.m_nMarkedTile);
        sTiles.m_vDroppedMaterials.push_back(sDrop);
    }
    else
    {
        sTiles.m_vDroppedMaterials.clear();
        sTiles.m_vDroppedMaterials.push_back(sDrop);
    }
    MarkFrameAsDirty();
    return true;
}
