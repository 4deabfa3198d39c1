// The skin stage of a branch: LOD 0 resampled and assembled, the material a branch inherits, the
// UV-tile record the tiling style asks for, and the release of the LOD records.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/tree/CTreeModel.h"

#include <cfloat>

using namespace BranchRec;

CBranchNode::SLod* CBranchNode::GetLod(int i)
{
    if (i == 0)
        return &m_sLod;
    if (i < 0 || i >= m_nNumLods || !m_pLods)
        return nullptr;
    return &m_pLods[i - 1];
}

void CBranchNode::ComputeSkin()
{
    // A skin rebuilt in place must never leave children casting into the old one.
    RayEndEdit();
    m_uiFlags.m_bHasSkin = false;
    m_bSplitSide1Smaller = false;
    if (BoolValue(c_nRecDecoratorEnabled))
        return ComputeAsDecorator(m_sLod, 0);
    if (m_vSpine.empty())
        return ClearBranchData();
    m_nInheritedTile = -10;
    if (m_nMaterialId == 0)
        InheritBranchMaterial();
    UpdateUvTileRecord();

    if (m_uiFlags.m_bValidPosition)
    {
        SampleSpine(m_sLod, 0.0f);
        if (m_uiFlags.m_bValidPosition)
        {
            if (m_bSubDiv)
                ComputeCubicSpine();
            m_fLength = m_sLod.m_fSampledLength;
            m_sLod.m_bHidden = Value(c_nRecSkinVisibility) < 0.5f;
            if (m_sLod.m_bHidden)
            {
                m_sLod.m_cSkin.Clear();
                m_sLod.m_cBlendSkin.Clear();
            }
            else
                ComputeBranch(m_sLod, 0.0f, 0, nullptr);
            const CTreeModel* pModel = GetTreeModel();
            const bool bAo = pModel && pModel->m_bAoRequested;
            m_sLod.m_cSkin.ClearAmbientOcclusion(true, bAo);
            m_sLod.m_cBlendSkin.ClearAmbientOcclusion(true, bAo);
            StoreWeldAxis();
            if (m_bSubDiv)
                BuildSubDFaces();
        }
        else
            ClearBranchData();
    }
    // Growth animates from the full spine only when the full compute gave the node a skin; a
    // growth frame's partial spine says nothing about that.
    if (m_pGrowthCache && !m_bGrowing)
        m_pGrowthCache->m_bFullSpineValid = IsValid(false);
}

void CBranchNode::InheritBranchMaterial()
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (!pWeldParent || !pWeldParent->IsBranchNode())
        return;
    auto* pBranch = static_cast<CBranchNode*>(pWeldParent);
    m_nMaterialId = pBranch->InheritMaterialId(pBranch->GetBranchMaterialIndex(), m_nInheritedTile);
}

void CBranchNode::UpdateUvTileRecord()
{
    const int S = EnumValue(c_nRecUVMappingTilingStyle);
    bool bKeep = S >= 1;
    bool bAutomatic = false;
    if (m_uiFlags.m_bExtension)
    {
        bAutomatic = EnumValue(c_nRecUVMappingVOverrideVCoordsForExtensions) == 0;
        // An automatic extension carries on its parent's tiles.
        CNode* pParent = GetNodeParent();
        CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
        if (!bKeep && bAutomatic && pWeldParent)
            bKeep = pWeldParent->GetExtensionParent()->ExtensionsRequireSeams();
    }
    if (!bKeep)
    {
        delete m_pUvTiles;
        m_pUvTiles = nullptr;
        return;
    }
    SUvTiles& sTiles = UvTiles();
    sTiles.m_bDropFirstTileMaterial = false;
    const CTreeModel* pModel = GetTreeModel();
    const int nLods = pModel ? std::max(1, pModel->m_nNumLods) : 1;
    sTiles.m_vCuts.resize(static_cast<size_t>(nLods));
    sTiles.m_bUseAllMaterials = S == 2 && !(m_uiFlags.m_bExtension && bAutomatic);
}

void CBranchNode::ClearBranchData()
{
    delete[] m_pLods;
    m_pLods = nullptr;
    m_nNumLods = 1;
    m_sLod.m_vSpineSamples.clear();
    m_sLod.m_cSkin.Clear();
    m_sLod.m_cBlendSkin.Clear();
    if (m_pSubDData)
        m_pSubDData->m_cSubDivSkin.Clear();
}

void CBranchNode::Destroy()
{
    m_vSpine.clear();
    delete[] m_pLods;
    m_pLods = nullptr;
    m_nNumLods = 1;
    if (m_pSubDData)
        m_pSubDData->m_cSubDivSkin.Clear();
    m_fSpineLength = 0.0f;
    m_bWelded = false;
    m_uiFlags.m_bValidPosition = false;
    SetExtents(ZizBox3(ZizVec3(FLT_MAX, FLT_MAX, FLT_MAX), ZizVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX)));
}
