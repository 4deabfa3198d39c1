// The generator's render data: its nodes' skins gathered into tree buffers per LOD, bucket,
// render stage and material, uploaded after computes, and the index sets that highlight the
// selected and hovered nodes inside those buffers.
#include "model/generation/CGenerator.h"

#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/VerdeluneMessageHooks.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <GL/glu.h>

namespace
{

// Uploads one highlight set into its own element buffer, reporting errors as the tree buffers do.
void UploadIndexSet(CGenerator::SIndexSet& sSet, const char* pszTag)
{
    if (sSet.m_vIndices.empty())
        return;
    if (sSet.m_uiBuffer == 0)
        glGenBuffers(1, &sSet.m_uiBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sSet.m_uiBuffer);
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bReport = pHost && pHost->IsBrenvo();
    const GLenum eFirst = glGetError();
    int nInvalid = 0;
    for (GLenum e = eFirst; e != GL_NO_ERROR; e = glGetError())
    {
        if (e == GL_INVALID_OPERATION && ++nInvalid > 5)
        {
            if (bReport)
                Verdelune::Error("%s - Internal Error, OpenGL context not bound", pszTag);
            break;
        }
        if (e != GL_INVALID_OPERATION)
        {
            nInvalid = 0;
            if (bReport)
                Verdelune::Error("%s - OpenGL error: %s (%d)", pszTag, reinterpret_cast<const char*>(gluErrorString(e)),
                                 int(e));
        }
    }
    const size_t nBytes = 4 * sSet.m_vIndices.size();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(nBytes), sSet.m_vIndices.data(), GL_STATIC_DRAW);
    CTreeBuffer::ReportUploadError(eFirst, glGetError(), double(nBytes));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void FreeIndexSet(CGenerator::SIndexSet& sSet)
{
    if (sSet.m_uiBuffer != 0)
        glDeleteBuffers(1, &sSet.m_uiBuffer);
    sSet.m_uiBuffer = 0;
}

void EmptyIndexSet(CGenerator::SIndexSet& sSet)
{
    sSet.m_vIndices.clear();
    sSet.m_uiNumBones = sSet.m_uiNumProxies = 0;
}

// Appends a node's triangles in every buffer its skins went to; the first skin carries the
// node's bone and proxy counts.
void AddNodeToSets(CNode* pNode, CGenerator::SIndexSet CGenerator::SRenderData::*pSet,
                   CGenerator::SIndexSet CGenerator::SRenderData::*pAlso)
{
    std::vector<CSkin*> vSkins;
    pNode->GetRenderedSkins(vSkins);
    for (size_t i = 0; i < vSkins.size(); ++i)
    {
        CSkin* pSkin = vSkins[i];
        auto* pData = pSkin ? static_cast<CGenerator::SRenderData*>(pSkin->m_pTreeBuffer) : nullptr;
        if (!pData)
            continue;
        if (i == 0)
        {
            (pData->*pSet).m_uiNumBones += unsigned(pNode->GetNumBones());
            (pData->*pSet).m_uiNumProxies += unsigned(pNode->GetNumProxies());
        }
        const unsigned int uiFirst = pSkin->m_uiFirstIndexInBuffer;
        const unsigned int uiEnd = pSkin->m_uiIndexEndInBuffer;
        pData->AddIndicesInRange((pData->*pSet).m_vIndices, uiFirst, uiEnd);
        if (pAlso)
            pData->AddIndicesInRange((pData->*pAlso).m_vIndices, uiFirst, uiEnd);
    }
}

} // namespace

CGenerator::SRenderData::~SRenderData()
{
    FreeIndexSet(m_sSelectedIndices);
    FreeIndexSet(m_sHoverIndices);
    FreeIndexSet(m_sPrimaryIndices);
}

void CGenerator::ContributeSkinToBuffer(ERenderStage stage, int nodeIndex, int materialPropertyIndex, int lod,
                                        int bucket, unsigned int materialId, CSkin* skin, unsigned int proxyCount,
                                        unsigned int boneCount, unsigned int removedCount)
{
    if (lod < 0 || size_t(lod) >= m_vRenderData.size() || bucket < 0 ||
        size_t(bucket) >= m_vRenderData[size_t(lod)].size())
        return;
    std::unique_ptr<SRenderData>& pEntry = m_vRenderData[size_t(lod)][size_t(bucket)][SRenderKey{stage, materialId}];
    if (!pEntry)
        pEntry = std::make_unique<SRenderData>();
    SRenderData& sData = *pEntry;
    sData.m_uiExcludedPolygons += removedCount;
    sData.m_eRenderStage = stage;
    if (skin && skin->m_uiNumIndices > 0)
    {
        skin->m_pTreeBuffer = skin->m_pRenderBuffer = &sData;
        sData.Add(skin, unsigned(nodeIndex), m_pTreeModel && m_pTreeModel->m_bVertexExtraDisplay);
    }
    if (stage == RENDER_STAGE_ZONE)
        sData.m_bLines = true;
    sData.m_nMaterialPropertyIndex = materialPropertyIndex;
    sData.m_auiGeneratorCounts[0] += proxyCount;
    sData.m_auiGeneratorCounts[1] += boneCount;
}

void CGenerator::CreateVertexBuffers(int nLod, int nLodCount, bool bIncremental)
{
    if (IsHidden() || !m_bBuffersChanged || nLod < 0)
        return;
    bool bClear = bIncremental ? m_bInvalidatedThisPass : true;
    bool bFill = HasAtLeastStartedComputing();
    if (m_bRefillRequested)
    {
        bClear = bFill = true;
        m_bRefillRequested = false;
    }
    if (m_vRenderData.size() <= size_t(nLod))
        m_vRenderData.resize(size_t(nLod) + 1);
    std::vector<RenderBucket>& vBuckets = m_vRenderData[size_t(nLod)];
    if (vBuckets.empty())
        vBuckets.emplace_back();
    const int nBuckets = int(vBuckets.size());
    const bool bForce = nLod != 0 || m_bRefillAllNodeBuffers;
    // Each worker owns whole buckets, and a node only fills the bucket its index selects.
#pragma omp parallel for schedule(static)
    for (int b = 0; b < nBuckets; ++b)
    {
        if (bClear)
            for (auto& [sKey, pData] : vBuckets[size_t(b)])
                pData->Reset();
        if (!bFill)
            continue;
        for (size_t i = 0; i < m_vGeneratedNodes.size(); ++i)
            if (CNode* pNode = m_vGeneratedNodes[i])
                pNode->FillTreeBuffers(int(i), nLod, b, nBuckets, bForce);
    }
    m_bRefillAllNodeBuffers = false;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (bFill && pHost && pHost->VBOsActive())
        for (RenderBucket& mapBucket : vBuckets)
            for (auto& [sKey, pData] : mapBucket)
                pData->FinishVBOs();
    if (m_pTemplateNode && m_pTemplateNode->IsBatched() && m_pBatchNode)
        m_pBatchNode->BuildBatchVertexBuffers();
    if (nLod >= nLodCount - 1)
        m_bBuffersChanged = false;
    m_bInvalidatedThisPass = false;
}

CGenerator::SRenderData* CGenerator::FindRenderData(int nLod, int nBucket, ERenderStage eStage,
                                                    unsigned int uiMaterialId)
{
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size() || nBucket < 0 ||
        size_t(nBucket) >= m_vRenderData[size_t(nLod)].size())
        return nullptr;
    RenderBucket& mapBucket = m_vRenderData[size_t(nLod)][size_t(nBucket)];
    auto it = mapBucket.find(SRenderKey{eStage, uiMaterialId});
    return it == mapBucket.end() ? nullptr : it->second.get();
}

void CGenerator::ClearVertexBuffers(int numLods)
{
    if (m_vRenderData.size() != size_t(std::max(numLods, 0)))
    {
        ClearTreeBuffers();
        m_vRenderData.resize(size_t(std::max(numLods, 0)));
    }
    m_bBuffersChanged = true;
    m_bRefillAllNodeBuffers = true;
    for (std::vector<RenderBucket>& vBuckets : m_vRenderData)
        for (RenderBucket& mapBucket : vBuckets)
            for (auto& [sKey, pData] : mapBucket)
                pData->Reset();
}

void CGenerator::ClearTreeBuffers()
{
    if (m_vRenderData.empty())
        return;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->MakeActiveWindowGlContextCurrent();
    // Skins must not keep pointing at buffers that go away.
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (!pNode)
            continue;
        std::vector<CSkin*> vSkins;
        pNode->GetRenderedSkins(vSkins);
        for (CSkin* pSkin : vSkins)
            if (pSkin)
                pSkin->m_pTreeBuffer = pSkin->m_pRenderBuffer = nullptr;
    }
    m_vRenderData.clear();
}

void CGenerator::ClearNodeBuffers(int nLod)
{
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return;
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
        {
            EmptyIndexSet(pData->m_sSelectedIndices);
            EmptyIndexSet(pData->m_sPrimaryIndices);
        }
}

void CGenerator::ClearHoverBuffers(int nLod)
{
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return;
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
            EmptyIndexSet(pData->m_sHoverIndices);
}

void CGenerator::RebuildNodeBuffers(int nLod, CNode* pPrimaryNode)
{
    ClearNodeBuffers(nLod);
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return;
    for (CNode* pNode : m_vGeneratedNodes)
        if (pNode && (pNode == pPrimaryNode || pNode->IsSelected()))
            AddNodeToSets(pNode, &SRenderData::m_sSelectedIndices,
                          pNode == pPrimaryNode ? &SRenderData::m_sPrimaryIndices : nullptr);
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
        {
            UploadIndexSet(pData->m_sSelectedIndices, "CGenerator::RebuildNodeBuffers1");
            UploadIndexSet(pData->m_sPrimaryIndices, "CGenerator::RebuildNodeBuffers2");
        }
}

void CGenerator::RebuildHoverBuffers(int nLod, CNode* pHoveredNode, CGenerator* pHoveredGenerator)
{
    ClearHoverBuffers(nLod);
    if (pHoveredGenerator == this)
    {
        m_bHoveredWhole = true;
        return;
    }
    m_bHoveredWhole = false;
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return;
    if (pHoveredNode && pHoveredNode->GetGenerator() == this)
        AddNodeToSets(pHoveredNode, &SRenderData::m_sHoverIndices, nullptr);
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pData] : mapBucket)
            UploadIndexSet(pData->m_sHoverIndices, "CGenerator::RebuildNodeBuffers3");
}

void CGenerator::CollectRenderBuffersForAO(std::vector<CTreeBuffer*>& vBuffers, std::vector<int>& vMaterialIds,
                                           std::vector<bool>& vFlags)
{
    // The root generator (the only one at level 0 once linked) contributes nothing.
    if (m_bStartGenerator)
        return;
    const bool bLeaf = m_pTemplateNode && m_pTemplateNode->IsLeaf();
    bool bAny = false;
    for (std::vector<RenderBucket>& vBuckets : m_vRenderData)
        for (RenderBucket& mapBucket : vBuckets)
            for (auto& [sKey, pData] : mapBucket)
                if (pData->GetPolygonCount() > 0)
                {
                    vBuffers.push_back(pData.get());
                    vMaterialIds.push_back(int(sKey.m_uiMaterialId));
                    vFlags.push_back(bLeaf);
                    bAny = true;
                }
    if (bAny)
        return;
    // Node kinds that fill no render data yet still take part through their skins.
    std::vector<CSkin*> vSkins;
    for (CNode* pNode : m_vGeneratedNodes)
        if (pNode)
            pNode->GetRenderedSkins(vSkins);
    m_vAoSkinBuffers.clear();
    m_vAoSkinBuffers.reserve(vSkins.size());
    for (CSkin* pSkin : vSkins)
    {
        if (!pSkin || pSkin->m_uiNumVertices == 0 || !pSkin->m_pVertices)
            continue;
        m_vAoSkinBuffers.emplace_back();
        m_vAoSkinBuffers.back().m_pDirectSkin = pSkin;
    }
    for (CTreeBuffer& cBuffer : m_vAoSkinBuffers)
    {
        vBuffers.push_back(&cBuffer);
        vMaterialIds.push_back(-1);
        vFlags.push_back(false);
    }
}
