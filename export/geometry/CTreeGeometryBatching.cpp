#include "export/geometry/CTreeGeometry.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/properties/ZizTransform.h"

#include <cstdio>
#include <deque>
#include <set>

namespace
{
const char* const c_aszTypeNames[14] = {"Branches",
                                        "SubDivBranches",
                                        "Caps",
                                        "Fronds",
                                        "Leaves",
                                        "CameraFacingLeaves",
                                        "Meshes",
                                        "Branches_Blend",
                                        "SubDivBranches_Blend",
                                        "Caps_Blend",
                                        "Fronds_Blend",
                                        "Leaves_Blend",
                                        "CameraFacingLeaves_Blend",
                                        "Meshes_Blend"};
const char* const c_aszGameTypeNames[5] = {"Branches", "Fronds", "Leaves", "CameraFacingLeaves", "Billboards"};

STreeGeometryBatch* NewChild(STreeGeometryBatch* pParent, const std::string& strName)
{
    auto* pChild = new STreeGeometryBatch;
    pChild->m_strName = strName;
    pParent->m_vChildren.push_back(pChild);
    return pChild;
}

bool IsLeafType(int eType)
{
    return eType == EXPORT_GEOMETRY_LEAVES || eType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES;
}

bool HoldsBlend(const STreeGeometryBatch* pBatch)
{
    return !pBatch->m_vChunks.empty() && pBatch->m_vChunks.front()->m_bBlend;
}

std::string GeneratorName(const CGenerator* pGenerator, const char* szNone)
{
    return pGenerator && !pGenerator->GetName().empty() ? pGenerator->GetName() : std::string(szNone);
}
} // namespace

void CTreeGeometry::Batch()
{
    std::set<std::string> setUsed;
    std::map<STreeGeometryBatch*, std::vector<STreeGeometryChunk*>> mapPending;
    for (STreeGeometryChunk& sChunk : m_vChunks)
        AssignChunkToBatch(&sChunk, setUsed, mapPending);
    for (auto& [pBatch, vChunks] : mapPending)
    {
        std::set<const CSkin*> setSkins;
        size_t nVertices = 0;
        for (const STreeGeometryChunk* pChunk : vChunks)
            for (const CSkin* pSkin : {pChunk->m_pSkin, pChunk->m_pBlendSkin})
                if (pSkin && setSkins.insert(pSkin).second)
                    nVertices += pSkin->m_uiNumVertices;
        pBatch->m_vVertices.reserve(nVertices);
        for (STreeGeometryChunk* pChunk : vChunks)
            pBatch->AddChunk(pChunk, this);
    }
}

void CTreeGeometry::AssignChunkToBatch(STreeGeometryChunk* pChunk, std::set<std::string>& setUsed,
                                       std::map<STreeGeometryBatch*, std::vector<STreeGeometryChunk*>>& mapPending)
{
    const SExportOptions& o = m_sOptions;
    STreeGeometryBatch* pBatch = o.m_bGameExport ? FindLodBatch(pChunk->m_nLod) : &m_sRootBatch;
    if (o.m_nGrouping == SExportOptions::GROUPING_BY_HIERARCHY || (o.m_bGameExport && o.m_nGroupingHierarchyLevel > 0))
        pBatch = FindHierarchyBatch(pBatch, pChunk, setUsed);
    pBatch = FindGroupBatch(pBatch, pChunk, setUsed);

    const int eType = pChunk->m_eGeometryType;
    if (o.m_bIncludeBranchSpines && o.m_nGrouping == SExportOptions::GROUPING_BY_HIERARCHY &&
        (eType == EXPORT_GEOMETRY_BRANCHES || eType == EXPORT_GEOMETRY_SUBDIV_BRANCHES))
        pBatch->AddSpine(pChunk->m_pSpine);
    if (o.m_bIncludeLeafReferences && IsLeafType(eType))
    {
        int nMaterial = m_mapMaterials.count(pChunk->m_nMaterialId) != 0 ? pChunk->m_nMaterialId : -1;
        auto itMoved = m_mapMaterialRemap.find(nMaterial);
        if (o.m_bGameExport && m_mapMovedMaterials.count(nMaterial) != 0 && itMoved != m_mapMaterialRemap.end())
            nMaterial = itMoved->second;
        ++pBatch->m_nNumLeafReferences;
        pBatch->m_mapLeafReferences[static_cast<unsigned>(nMaterial)].push_back(pChunk);
    }
    else
        mapPending[pBatch].push_back(pChunk);
    pBatch->m_vChunks.push_back(pChunk);
}

STreeGeometryBatch* CTreeGeometry::FindLodBatch(int nLod)
{
    const int nLevel = std::max(nLod, 0);
    while (static_cast<int>(m_sRootBatch.m_vChildren.size()) <= nLevel)
    {
        const int nNew = static_cast<int>(m_sRootBatch.m_vChildren.size());
        char szName[32];
        std::snprintf(szName, sizeof(szName), "LOD%d", nNew);
        const std::string strName = m_sOptions.m_nFBXRootObject == SExportOptions::FBX_ROOT_NONE
                                        ? m_sRootBatch.m_strName + "_" + szName
                                        : std::string(szName);
        NewChild(&m_sRootBatch, strName);
    }
    return m_sRootBatch.m_vChildren[static_cast<size_t>(nLevel)];
}

STreeGeometryBatch* CTreeGeometry::FindHierarchyBatch(STreeGeometryBatch* pParent, STreeGeometryChunk* pChunk,
                                                      std::set<std::string>& setUsed)
{
    const int nLevel = m_sOptions.m_nGroupingHierarchyLevel;
    if (!pChunk->m_pGenerator)
    {
        if (nLevel < 1)
            return pParent;
        std::string strName = pChunk->m_pTransform      ? pChunk->m_pTransform->GetName()
                              : pChunk->m_pSourceObject ? pChunk->m_pSourceObject->GetName()
                                                        : std::string("undefined");
        return NewChild(pParent, FindUniqueName(strName, setUsed));
    }
    // The chunk's node and its ancestors below the start node, top first.
    CNode* pStart = m_pModel ? m_pModel->m_pStartNode : nullptr;
    std::deque<CNode*> vChain{pChunk->m_pNode};
    CNode* pNext = pChunk->m_pHierarchyParent ? pChunk->m_pHierarchyParent
                                              : (pChunk->m_pNode ? pChunk->m_pNode->GetNodeParent() : nullptr);
    while (vChain.front() != pStart && pNext)
    {
        vChain.push_front(pNext);
        pNext = pNext->GetNodeParent();
    }
    if (!vChain.empty() && vChain.front() == pStart)
        vChain.pop_front();
    while (static_cast<int>(vChain.size()) > std::max(nLevel, 0))
        vChain.pop_back();

    const bool bSeparate = m_sOptions.m_nIncludeVertexBlends == SExportOptions::VERTEX_BLENDS_SEPARATE;
    STreeGeometryBatch* pCurrent = pParent;
    for (size_t i = 0; i < vChain.size(); ++i)
    {
        const uint64_t uiKey = reinterpret_cast<uint64_t>(vChain[i]);
        const bool bLast = i + 1 == vChain.size();
        STreeGeometryBatch* pMatch = nullptr;
        const STreeGeometryBatch* pMismatch = nullptr;
        for (STreeGeometryBatch* pChild : pCurrent->m_vChildren)
        {
            if (pChild->m_pGroupKey != uiKey)
                continue;
            if (bSeparate && bLast && HoldsBlend(pChild) != pChunk->m_bBlend)
            {
                pMismatch = pChild;
                continue;
            }
            pMatch = pChild;
            break;
        }
        if (!pMatch)
        {
            std::string strName = pMismatch ? pMismatch->m_strName : GeneratorName(pChunk->m_pGenerator, "undefined");
            if (bSeparate && bLast && pChunk->m_bBlend)
                strName += "_Blend";
            pMatch = NewChild(pCurrent, FindUniqueName(strName, setUsed));
            pMatch->m_pGroupKey = uiKey;
        }
        pCurrent = pMatch;
    }
    if (pCurrent->m_pGroupKey == 0)
        pCurrent->m_pGroupKey = reinterpret_cast<uint64_t>(pChunk->m_pNode);
    return pCurrent;
}

STreeGeometryBatch* CTreeGeometry::FindGroupBatch(STreeGeometryBatch* pParent, STreeGeometryChunk* pChunk,
                                                  std::set<std::string>& setUsed)
{
    const SExportOptions& o = m_sOptions;
    const bool bSeparate = o.m_nIncludeVertexBlends == SExportOptions::VERTEX_BLENDS_SEPARATE;
    const bool bBlendSuffix = bSeparate && pChunk->m_bBlend;
    const int eType = pChunk->m_eGeometryType;
    switch (o.m_nGrouping)
    {
    case SExportOptions::GROUPING_BY_MATERIAL:
    {
        auto itMaterial = m_mapMaterials.find(pChunk->m_nMaterialId);
        const int nMaterial = itMaterial != m_mapMaterials.end() ? pChunk->m_nMaterialId : -1;
        const bool bLeafReference = o.m_bIncludeLeafReferences && IsLeafType(eType);
        for (STreeGeometryBatch* pChild : pParent->m_vChildren)
            if (pChild->FirstMaterialId() == nMaterial &&
                (!bSeparate || bLeafReference || pChild->m_vChunks.empty() || HoldsBlend(pChild) == pChunk->m_bBlend))
                return pChild;
        std::string strName = itMaterial != m_mapMaterials.end() ? itMaterial->second.m_strName : std::string();
        if (strName.size() > 3)
            strName.resize(strName.size() - 4);
        if (bBlendSuffix)
            strName += "_Blend";
        STreeGeometryBatch* pChild = NewChild(pParent, FindUniqueName(strName, setUsed));
        pChild->m_mapLeafReferences[static_cast<unsigned>(nMaterial)];
        return pChild;
    }
    case SExportOptions::GROUPING_BY_GEOMETRY_TYPE:
    {
        if (eType < 0 || eType >= EXPORT_GEOMETRY_NONE)
            return pParent;
        const std::string strName = c_aszTypeNames[eType + (bBlendSuffix ? 7 : 0)];
        for (STreeGeometryBatch* pChild : pParent->m_vChildren)
            if (pChild->m_strName == strName)
                return pChild;
        return NewChild(pParent, strName);
    }
    case SExportOptions::GROUPING_BY_GENERATOR:
    {
        for (STreeGeometryBatch* pChild : pParent->m_vChildren)
            if (pChild->m_pGenerator == pChunk->m_pGenerator)
                return pChild;
        STreeGeometryBatch* pChild = NewChild(pParent, GeneratorName(pChunk->m_pGenerator, "UNKNOWN"));
        pChild->m_pGenerator = pChunk->m_pGenerator;
        return pChild;
    }
    case SExportOptions::GROUPING_BY_GAME_GEOMETRY_TYPE:
    {
        if (o.m_nGroupingHierarchyLevel != 0)
            return pParent;
        const int nWindType = GetWindGeometryType(eType);
        for (STreeGeometryBatch* pChild : pParent->m_vChildren)
            if (pChild->m_nWindGeometryType == nWindType)
                return pChild;
        STreeGeometryBatch* pChild = NewChild(pParent, c_aszGameTypeNames[nWindType]);
        pChild->m_nWindGeometryType = nWindType;
        return pChild;
    }
    default:
        return pParent;
    }
}
