// How the rest of the system reaches a branch's skins: the generator's tree buffers, the rendered
// skins, the export snapshot, collision chunks and ray casts.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/BranchWeldRing.h"
#include "generators/branch/CBranchNode.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "render/CTreeBuffer.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cfloat>

using namespace BranchRec;

namespace
{

constexpr int c_nStageBranch = 0;
constexpr int c_nStageBlend = 1;
constexpr int c_nStageSpineOnly = 2;

// The material a blend skin takes: the one the weld parent of P hands down.
int BlendMaterial(CNode* P)
{
    CNode* pWeldParent = P ? P->GetWeldParent() : nullptr;
    if (!pWeldParent)
        return 0;
    if (pWeldParent->IsBranchNode())
    {
        const auto* pBranch = static_cast<const CBranchNode*>(pWeldParent);
        int nTile = -10;
        return pBranch->InheritMaterialId(pBranch->GetBranchMaterialIndex(), nTile);
    }
    return pWeldParent->InheritMaterialId();
}

bool HasIndices(const CSkin* pSkin)
{
    return pSkin && pSkin->m_uiNumIndices > 0;
}

} // namespace

void CBranchNode::FillTreeBuffers(int nNodeIndex, int nLod, int nSlice, int nSliceCount, bool bForce)
{
    if (!bForce && m_uiFlags.m_bTreeBuffersFilled)
        return;
    if (!m_uiFlags.m_bHierarchyValid || m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || m_uiFlags.m_bFrameDirty ||
        m_uiFlags.m_bSkinDirty)
        return;
    if (nSliceCount > 0 && static_cast<int>(static_cast<uint32_t>(m_nBufferRandom) % nSliceCount) != nSlice)
        return;
    if (IsHidden() || !m_pGenerator || m_pGenerator->IsHidden())
        return;
    if (m_pUvTiles)
    {
        UvCutsFillTreeBuffers(nNodeIndex, nLod, nSlice, nSliceCount);
        m_uiFlags.m_bTreeBuffersFilled = true;
        return;
    }
    SLod* pLod = GetLod(nLod);
    if (!pLod || pLod->m_bHidden)
        return;
    const bool bDecorator = BoolValue(c_nRecDecoratorEnabled);
    const unsigned int uiBones = bDecorator ? 0u : static_cast<unsigned int>(pLod->m_vBones.size());
    const unsigned int uiMaterial = static_cast<unsigned int>(m_nMaterialId);
    auto Contribute = [&](int nStage, int nMaterialRecord, unsigned int uiMaterialId, CSkin* pSkin, unsigned int n)
    {
        if (pSkin)
            pSkin->m_boxExtents = GetExtents();
        m_pGenerator->ContributeSkinToBuffer(static_cast<ERenderStage>(nStage), nNodeIndex, nMaterialRecord, nLod,
                                             nSlice, uiMaterialId, pSkin, 0, n, 0);
    };
    auto ContributeBlend = [&]()
    {
        CNode* P = GetNodeParent();
        if (P && bDecorator)
            P = P->GetNodeParent();
        if (P)
            Contribute(c_nStageBlend, c_nRecMaterialsBranch, static_cast<unsigned int>(BlendMaterial(P)),
                       &pLod->m_cBlendSkin, 0);
    };
    m_uiFlags.m_bTreeBuffersFilled = true;
    if (m_bSubDiv)
    {
        // Every level of detail of a subdivision branch renders the one subdivided skin.
        CSkin* pSkin = GetSubDivSkin(0);
        if (uiBones != 0 || (pSkin && pSkin->m_uiNumVertices > 0))
            Contribute(c_nStageBranch, c_nRecMaterialsBranch, uiMaterial, pSkin, uiBones);
        else
            Contribute(c_nStageBranch, c_nRecMaterialsBranch, uiMaterial, nullptr, 0);
        return;
    }
    if (uiBones != 0 || pLod->m_cSkin.m_uiNumVertices > 0)
    {
        const int nStage = EnumValue(c_nRecSkinType) == c_nSkinTypeSpineOnly ? c_nStageSpineOnly : c_nStageBranch;
        const int nRecord = m_uiFlags.m_bExtension ? c_nRecMaterialsExtension : c_nRecMaterialsBranch;
        Contribute(nStage, nRecord, uiMaterial, &pLod->m_cSkin, uiBones);
        if (pLod->m_cBlendSkin.m_uiNumVertices > 0)
            ContributeBlend();
        return;
    }
    if (pLod->m_cBlendSkin.m_uiNumVertices > 0)
        ContributeBlend();
    // The generator still makes the buffer of this stage and material.
    Contribute(c_nStageBranch, c_nRecMaterialsBranch, uiMaterial, nullptr, 0);
}

void CBranchNode::GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bIncludeHidden)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    if (!bIncludeHidden && (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden())))
        return;
    if (m_pUvTiles)
    {
        if (nLod >= 0 && static_cast<size_t>(nLod) < m_pUvTiles->m_vCuts.size())
            for (CSkin* pSkin : m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)].m_vSkins)
                if (HasIndices(pSkin))
                    vSkins.push_back(pSkin);
        return;
    }
    if (m_bSubDiv)
    {
        CSkin* pSkin = GetSubDivSkin(0);
        if (pSkin && pSkin->m_uiNumVertices > 0)
            vSkins.push_back(pSkin);
        return;
    }
    SLod* pLod = GetLod(nLod);
    if (pLod && pLod->m_cSkin.m_uiNumVertices > 0)
        vSkins.push_back(&pLod->m_cSkin);
}

void CBranchNode::GatherExportData(CTreeGeometry* pGeometry)
{
    if (!pGeometry)
        return;
    const int nSkinType = EnumValue(c_nRecSkinType);
    if (!IsVisible(false))
        return;
    const int nLod = pGeometry->m_sOptions.m_nCurrentLod;
    SLod* pLod = GetLod(nLod);
    if (!pLod)
        return;
    const bool bSkipChunks =
        pGeometry->m_sOptions.m_bGroupingOnlySelected && !IsSelected() && !(m_pGenerator && m_pGenerator->IsSelected());
    STreeGeometryChunk sBase;
    sBase.m_pNode = this;
    sBase.m_pGenerator = m_pGenerator;
    sBase.m_fLightmapWeight = Value(c_nRecLightmapWeight);
    sBase.m_pLightmapProperty = &m_pOffsetProperties[c_nRecLightmapWeight];
    sBase.m_pLightmapProfile =
        m_pGenerator ? m_pGenerator->GetProfileCurveForDerivedProperty(c_nRecLightmapWeight) : nullptr;
    sBase.m_pBranchGeometry = pLod;
    sBase.m_eGeometryType = EXPORT_GEOMETRY_BRANCHES;
    sBase.m_pSpine = &pLod->m_vSpineSamples;
    if (!bSkipChunks && m_pUvTiles)
    {
        if (nLod >= 0 && static_cast<size_t>(nLod) < m_pUvTiles->m_vCuts.size())
        {
            const SUvCut& sCut = m_pUvTiles->m_vCuts[static_cast<size_t>(nLod)];
            auto AddPieces = [&](const std::vector<CSkin*>& vPieces, const std::vector<SUvAwareMaterial>& vMaterials)
            {
                for (size_t i = 0; i < vPieces.size(); ++i)
                {
                    if (!HasIndices(vPieces[i]))
                        continue;
                    STreeGeometryChunk sChunk = sBase;
                    sChunk.m_nMaterialId = i < vMaterials.size() ? static_cast<int>(vMaterials[i].m_uiMaterialId) : 0;
                    sChunk.m_pSkin = vPieces[i];
                    AssignBoneID(*pLod, vPieces[i], nullptr);
                    pGeometry->AddChunk(sChunk);
                }
            };
            AddPieces(sCut.m_vSkins, m_pUvTiles->m_vTileMaterials);
            AddPieces(sCut.m_vBlendSkins, sCut.m_vMaterials);
        }
    }
    else if (!bSkipChunks)
    {
        // Every level of detail exports the bones of level 0.
        if (!BoolValue(c_nRecDecoratorEnabled) && nLod > 0)
            pLod->m_vBones = m_sLod.m_vBones;
        if (!pLod->m_bHidden && HasIndices(&pLod->m_cSkin) && nSkinType != c_nSkinTypeSpineOnly)
        {
            STreeGeometryChunk sChunk = sBase;
            sChunk.m_nMaterialId = m_nMaterialId;
            sChunk.m_eGeometryType = m_bSubDiv ? EXPORT_GEOMETRY_SUBDIV_BRANCHES : EXPORT_GEOMETRY_BRANCHES;
            sChunk.m_pSkin = m_bSubDiv ? GetSubDivSkin(0) : &pLod->m_cSkin;
            CNode* pParent = GetNodeParent();
            if (pLod->m_cBlendSkin.m_uiNumVertices > 0 && pParent)
            {
                sChunk.m_pBlendSkin = &pLod->m_cBlendSkin;
                sChunk.m_nBlendMaterialId = BlendMaterial(pParent);
            }
            AssignBoneID(*pLod, sChunk.m_pSkin, sChunk.m_pBlendSkin);
            pGeometry->AddChunk(sChunk);
        }
    }
    for (CBone& cBone : pLod->m_vBones)
        pGeometry->AddBone(&cBone, this);
}

void CBranchNode::BuildCollisionChunks(std::vector<SSkinChunk>& vChunks)
{
    CSkin& cSkin = m_sLod.m_cSkin;
    const CTreeBuffer* pBuffer = cSkin.m_pTreeBuffer;
    const uint32_t uiFirst = cSkin.m_uiFirstIndexInBuffer;
    const uint32_t uiEnd = cSkin.m_uiIndexEndInBuffer;
    if (IsValid(true) && pBuffer && uiFirst < uiEnd)
    {
        const CTreeModel* pModel = GetTreeModel();
        const uint32_t uiRun = pModel && pModel->UseQuadsOnBranchesAndCaps() ? 100u : 99u;
        const CSkin* pDirect = pBuffer->m_pDirectSkin;
        CSkinVertex* pVertices = pDirect ? pDirect->m_pVertices : const_cast<CSkinVertex*>(pBuffer->m_vVertices.data());
        const uint32_t* pIndices = pDirect ? pDirect->m_pIndices : pBuffer->m_vIndices.data();
        const uint32_t uiIndexCount =
            pDirect ? pDirect->m_uiNumIndices : static_cast<uint32_t>(pBuffer->m_vIndices.size());
        const uint32_t uiVertexCount =
            pDirect ? pDirect->m_uiNumVertices : static_cast<uint32_t>(pBuffer->m_vVertices.size());
        // A buffer emptied since the skin was added to it has nothing of the skin left to cut.
        if (uiEnd <= uiIndexCount)
            for (uint32_t uiStart = uiFirst; uiStart < uiEnd; uiStart += uiRun)
            {
                SSkinChunk sChunk;
                sChunk.m_uiStartIndex = uiStart;
                sChunk.m_uiEndIndex = std::min(uiEnd, uiStart + uiRun);
                sChunk.m_pVertices = pVertices;
                sChunk.m_pIndices = const_cast<unsigned*>(pBuffer->m_vIndices.data());
                sChunk.m_bQuads = pBuffer->HasQuadFaces();
                sChunk.m_pNode = this;
                for (uint32_t i = sChunk.m_uiStartIndex; i < sChunk.m_uiEndIndex; ++i)
                    if (pIndices[i] < uiVertexCount)
                        sChunk.m_cExtents.ExpandAround(pVertices[pIndices[i]].m_vecPosition);
                vChunks.push_back(sChunk);
            }
    }
    CNode::BuildCollisionChunks(vChunks);
}

void CBranchNode::InsertBranchSkins(std::vector<CSkin*>& vSkins)
{
    CSkin* pSkin = &m_sLod.m_cSkin;
    if (std::find(vSkins.begin(), vSkins.end(), pSkin) == vSkins.end())
        vSkins.push_back(pSkin);
}

bool CBranchNode::RayIntersects(const ZizRay& cRay, float, CSkinVertex& sHit, CSkinVertexExtra& sHitExtra, unsigned int,
                                float fSearchDistance, SWeldHints* pHints, int& nOut)
{
    float fDistance = 0.0f;
    if (m_bSubDiv)
    {
        const CSkin* pSkin = GetSubDivSkin(0);
        return pSkin && pSkin->RayIntersects(cRay, sHit, sHitExtra, fDistance, fSearchDistance, 0, false, true, 1.0f);
    }
    nOut = 0;
    const CSkin& cSkin = m_sLod.m_cSkin;
    const std::vector<CSpineVertex>& vSamples = m_sLod.m_vSpineSamples;
    if (pHints && pHints->m_nLowerIndex >= 0 && static_cast<size_t>(pHints->m_nLowerIndex) < vSamples.size())
    {
        // Step back along the spine until the samples cover the search distance behind the hint.
        size_t s = static_cast<size_t>(pHints->m_nLowerIndex);
        float d = pHints->m_fDistanceFromLower;
        while (s > 0 && fSearchDistance > d)
        {
            d += vSamples[s].GetLength() - vSamples[s - 1].GetLength();
            --s;
        }
        const uint32_t uiFirst = s == 0 ? 0u : BranchSample::GetFirstTriangleIndex(vSamples[s]);
        if (cSkin.RayIntersects(cRay, sHit, sHitExtra, fDistance, fSearchDistance, uiFirst, false, true, -0.25f))
            return true;
    }
    // The whole skin answers with its nearest hit, whichever way the triangle faces.
    return cSkin.RayIntersects(cRay, sHit, sHitExtra, fDistance, 0.0f, 0, false, false, 1.0f);
}

bool CBranchNode::RayIntersectsReverse(const ZizRay& cRay, CSkinVertex& sHit, CSkinVertexExtra& sHitExtra)
{
    return m_sLod.m_cSkin.RayIntersectsReverse(cRay, sHit, sHitExtra, false);
}
