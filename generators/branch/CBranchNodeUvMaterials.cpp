// The materials of a branch's UV patches: the lists they are drawn from, one material per patch
// ring chosen by weight from the node's random cursor, and the materials dropped on single patches.
#include "assets/CAssets.h"
#include "data/MessageCatalogue.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cstdint>

using namespace BranchRec;

namespace
{

constexpr EMessage c_eFirstShifted = static_cast<EMessage>(53);
constexpr EMessage c_eFirstShiftedTrunk = static_cast<EMessage>(54);
// The random cursor runs over the table's first 10,000 entries.
constexpr int c_nLastRandomIndex = 9999;

// The material of the weld parent's branch material that a material id of 0 stands for.
SUvAwareMaterial InheritedMaterial(CBranchNode& cNode)
{
    SUvAwareMaterial sMaterial;
    CNode* pParent = cNode.GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (pWeldParent && pWeldParent->IsBranchNode())
    {
        const auto* pBranch = static_cast<const CBranchNode*>(pWeldParent);
        int nTile = -10;
        sMaterial.m_uiMaterialId =
            static_cast<uint32_t>(pBranch->InheritMaterialId(pBranch->GetBranchMaterialIndex(), nTile));
        sMaterial.m_nUvArea = nTile;
    }
    return sMaterial;
}

// Advances the cursor and picks the first entry whose running weight reaches the random share of
// the total; false when none does.
bool PickByWeight(SUvTiles& sTiles, const std::vector<SUvAwareMaterial>& vList, float fTotal, SUvAwareMaterial& sPicked)
{
    if (++sTiles.m_nSeed > c_nLastRandomIndex)
        sTiles.m_nSeed = 0;
    const float r = CRandom::m_pTable[sTiles.m_nSeed];
    float fSum = 0.0f;
    for (const SUvAwareMaterial& sEntry : vList)
    {
        fSum += sEntry.m_fWeight;
        if (fSum >= r * fTotal)
        {
            sPicked = sEntry;
            return true;
        }
    }
    return false;
}

// Width over height of a material's texture; 1 for a texture without height.
float TextureAspect(CAssets* pAssets, uint32_t uiMaterial)
{
    const ZizVec2 vecSize = pAssets ? pAssets->MaterialTextureSize(uiMaterial) : ZizVec2(1.0f, 1.0f);
    return vecSize.y != 0.0f ? vecSize.x / vecSize.y : 1.0f;
}

} // namespace

void CBranchNode::UvPrepareMaterials()
{
    SUvTiles& sTiles = *m_pUvTiles;
    sTiles.m_vTileMaterials.clear();
    sTiles.m_vRingAspectRatios.clear();
    sTiles.m_nSeed =
        static_cast<int>(static_cast<uint32_t>(IntValue(c_nRecUVMappingTilingSeed)) % uint32_t(c_nLastRandomIndex));

    const SUvAwareMaterial sInherited = InheritedMaterial(*this);
    const bool bExtension = m_uiFlags.m_bExtension;
    const bool bAutomatic = EnumValue(c_nRecUVMappingVOverrideVCoordsForExtensions) == 0;
    if (bExtension && bAutomatic)
    {
        sTiles.m_vInheritedMaterials = {SUvAwareMaterial{sInherited.m_uiMaterialId, 1.0f, sInherited.m_nUvArea}};
        sTiles.m_fInheritedWeight = 1.0f;
        sTiles.m_vAssignedMaterials.clear();
        sTiles.m_fAssignedWeight = 0.0f;
    }
    else if (m_pGenerator)
    {
        const int nRecord = bExtension ? c_nRecMaterialsExtension : c_nRecMaterialsBranch;
        sTiles.m_fInheritedWeight =
            m_pGenerator->GetAllMaterialsForProperty(nRecord, this, sTiles.m_vInheritedMaterials, false);
        sTiles.m_fAssignedWeight =
            m_pGenerator->GetAllMaterialsForProperty(nRecord, this, sTiles.m_vAssignedMaterials, true);
    }
    for (std::vector<SUvAwareMaterial>* pList : {&sTiles.m_vInheritedMaterials, &sTiles.m_vAssignedMaterials})
        for (SUvAwareMaterial& sEntry : *pList)
            if (sEntry.m_uiMaterialId == 0)
            {
                sEntry.m_uiMaterialId = sInherited.m_uiMaterialId;
                sEntry.m_nUvArea = sInherited.m_nUvArea;
            }
    sTiles.m_bMaterialChosen = false;

    if (m_bWelded && sTiles.m_bUseAllMaterials && !sTiles.m_vAssignedMaterials.empty())
        ReportNewMessage(m_pGenerator && m_pGenerator->GetLevel() == 1 ? c_eFirstShiftedTrunk : c_eFirstShifted);
}

float CBranchNode::UvAppendMaterialRing(int nLod, int nColumns)
{
    SUvTiles& sTiles = *m_pUvTiles;
    if (nLod != 0)
    {
        // Lower LODs lay the patch rings that the main LOD chose, in the same order.
        const auto i = static_cast<size_t>(sTiles.m_nNextRingAspectRatio++);
        return i < sTiles.m_vRingAspectRatios.size() ? sTiles.m_vRingAspectRatios[i] : 1.0f;
    }
    CTreeModel* pModel = GetTreeModel();
    CAssets* pAssets = pModel ? pModel->GetAssets() : nullptr;
    auto Aspect = [pAssets](const SUvAwareMaterial& s)
    { return pAssets ? pAssets->GetMaterialAspectRatio(s.m_uiMaterialId, s.m_nUvArea) : 1.0f; };

    float fAspect = 1.0f;
    const size_t nRingStart = sTiles.m_vTileMaterials.size();
    if (sTiles.m_bUseAllMaterials)
    {
        sTiles.m_nFirstUTile = 0;
        sTiles.m_nLastUTile = nColumns - 1;
        const bool bFirst = sTiles.m_vTileMaterials.empty() && !sTiles.m_vAssignedMaterials.empty();
        const std::vector<SUvAwareMaterial>& vList =
            bFirst ? sTiles.m_vAssignedMaterials : sTiles.m_vInheritedMaterials;
        SUvAwareMaterial sPicked;
        if (!PickByWeight(sTiles, vList, bFirst ? sTiles.m_fAssignedWeight : sTiles.m_fInheritedWeight, sPicked))
            sPicked = SUvAwareMaterial();
        fAspect = Aspect(sPicked);
        sTiles.m_vTileMaterials.insert(sTiles.m_vTileMaterials.end(), static_cast<size_t>(std::max(nColumns, 0)),
                                       sPicked);
    }
    else
    {
        sTiles.m_nFirstUTile = sTiles.m_nLastUTile = 0;
        if (sTiles.m_bMaterialChosen)
            fAspect = sTiles.m_fChosenAspectRatio;
        else
        {
            SUvAwareMaterial sPicked;
            if (PickByWeight(sTiles, sTiles.m_vInheritedMaterials, sTiles.m_fInheritedWeight, sPicked))
                fAspect = sPicked.m_nUvArea == -10 ? TextureAspect(pAssets, sPicked.m_uiMaterialId) : 1.0f;
            else
            {
                sPicked = SUvAwareMaterial();
                fAspect = TextureAspect(pAssets, 0);
            }
            sTiles.m_sChosenMaterial = sPicked;
            sTiles.m_fChosenAspectRatio = fAspect;
            if (!sTiles.m_vDroppedMaterials.empty())
                sTiles.m_sChosenMaterial = sTiles.m_vDroppedMaterials.back();
            sTiles.m_bMaterialChosen = true;
        }
    }

    const size_t nDrops = std::min(sTiles.m_vDroppedTiles.size(), sTiles.m_vDroppedMaterials.size());
    for (size_t i = 0; i < nDrops; ++i)
    {
        const int nPatch = sTiles.m_vDroppedTiles[i];
        if (nPatch < 0 || static_cast<size_t>(nPatch) >= sTiles.m_vTileMaterials.size())
            continue;
        sTiles.m_vTileMaterials[static_cast<size_t>(nPatch)] = sTiles.m_vDroppedMaterials[i];
        if (static_cast<size_t>(nPatch) >= nRingStart)
            fAspect = Aspect(sTiles.m_vDroppedMaterials[i]);
    }
    sTiles.m_vRingAspectRatios.push_back(fAspect);
    return fAspect;
}
