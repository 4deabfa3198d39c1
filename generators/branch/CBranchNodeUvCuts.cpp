// A LOD's skins cut at their UV tiles: one piece per tile, each with its tile material, mapped
// into the material's UV area and displaced per area when the displacement was left to the pieces.
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>

namespace
{

constexpr EMessage c_eTileMaterialMismatch = static_cast<EMessage>(46);
constexpr float c_fSeamSnap = 0.00005f;

// Maps a piece into area nArea of a material's assigned UV areas; an area it lacks leaves it.
void MapIntoUvArea(CAssets* pAssets, uint32_t uiMaterial, int nArea, CSkin& cPiece)
{
    if (!pAssets || nArea < 0)
        return;
    std::vector<SUVArea> vAreas;
    pAssets->GetAllMaterialAssignedUVAreas(uiMaterial, 0, vAreas);
    if (static_cast<size_t>(nArea) >= vAreas.size())
        return;
    const SUVArea& a = vAreas[static_cast<size_t>(nArea)];
    ZizVec2 aCorners[4] = {a.m_vecCorner0, a.m_vecCorner1, a.m_vecCorner2, a.m_vecCorner3};
    cPiece.ApplyUVArea(aCorners);
}

} // namespace

void CBranchNode::CutUvTiles(SLod& sLod, int nLod)
{
    SUvTiles& sTiles = *m_pUvTiles;
    SDisplacementRec sDisplacement;
    if (m_bDeferredDisplacement)
        PrepareForDisplacement(sDisplacement, false, false);
    if (nLod < 0 || static_cast<size_t>(nLod) >= sTiles.m_vCuts.size())
        return;
    SUvCut& C = sTiles.m_vCuts[static_cast<size_t>(nLod)];
    C.FreePieces();
    const Verdelune::EWindMode eWind = CurrentHostWindMode();
    sLod.m_cSkin.CutUVSeams(c_fSeamSnap, eWind, C.m_vSkins);
    sLod.m_cBlendSkin.CutUVSeams(c_fSeamSnap, eWind, C.m_vBlendSkins);
    C.m_vMaterials.resize(C.m_vBlendSkins.size());

    const size_t P = C.m_vSkins.size();
    std::vector<SUvAwareMaterial>& vTile = sTiles.m_vTileMaterials;
    if (!sTiles.m_bUseAllMaterials)
        vTile.resize(P, sTiles.m_sChosenMaterial);
    else if (vTile.size() < P)
    {
        // The pieces can no longer be given their materials: the node goes on with its uncut
        // skins until the next skin compute cuts them again. The record stays, because the drops
        // the user made live in it and are saved with the node.
        ReportNewMessage(c_eTileMaterialMismatch);
        sTiles.m_vCuts.clear();
        return;
    }
    if (sTiles.m_bDropFirstTileMaterial && P < vTile.size())
        vTile.erase(vTile.begin());

    CTreeModel* pModel = GetTreeModel();
    CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    for (size_t i = 0; i < C.m_vBlendSkins.size(); ++i)
    {
        CSkin& cPiece = *C.m_vBlendSkins[i];
        if (!pWeldParent)
        {
            C.m_vMaterials[i] = SUvAwareMaterial{0, 1.0f, -10};
            continue;
        }
        C.m_vMaterials[i] = pWeldParent->GetUvTileMaterial(ZizIVec2(cPiece.m_nUvTileX, cPiece.m_nUvTileY));
        if (C.m_vMaterials[i].m_nUvArea != -10)
            MapIntoUvArea(pAssets, C.m_vMaterials[i].m_uiMaterialId, C.m_vMaterials[i].m_nUvArea, cPiece);
    }
    for (size_t i = 0; i < P && i < vTile.size(); ++i)
    {
        if (vTile[i].m_nUvArea == -10)
            continue;
        CSkin& cPiece = *C.m_vSkins[i];
        MapIntoUvArea(pAssets, vTile[i].m_uiMaterialId, vTile[i].m_nUvArea, cPiece);
        if (!m_bDeferredDisplacement)
            continue;
        for (uint32_t k = 0; k < cPiece.m_uiNumVertices; ++k)
        {
            SDisplacementLocalRec sLocal;
            sLocal.m_vecCentre = cPiece.m_pVertexExtras[k].m_vecSpinePosition;
            sLocal.m_fPercent = 1.0f;
            sLocal.m_fDistance = m_fSpineLength;
            sLocal.m_fRingFraction = 1.0f;
            sLocal.m_bWelded = false;
            sLocal.m_vecDirection = m_matStart.GetAxis(2);
            DisplaceVertexForUvArea(vTile[i].m_uiMaterialId, cPiece.m_pVertices[k], sDisplacement, sLocal, m_pFreeHand,
                                    nullptr, nullptr, m_uiFlags.m_bExtension, -1);
        }
    }
    CSkin::SmoothNormalsMultipleSkins(C.m_vSkins, 1.0f, false);
}
