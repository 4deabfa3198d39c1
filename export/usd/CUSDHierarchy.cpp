#include "export/usd/CUSDHierarchy.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/display/ZizDisplayObject.h"

#include <deque>

namespace
{
std::string GeneratorName(const CGenerator* pGenerator)
{
    return pGenerator ? pGenerator->GetName() : std::string("undefined");
}

// A frame (axes as columns) and a position as a row-vector matrix: the axes as rows, then the position.
pxr::GfMatrix4d FrameMatrix(const ZizMatrix3& cFrame, const ZizVec3& vecPosition)
{
    pxr::GfMatrix4d m(1.0);
    for (int nAxis = 0; nAxis < 3; ++nAxis)
    {
        const ZizVec3 vecAxis = cFrame.GetAxis(nAxis);
        m[nAxis][0] = vecAxis.x;
        m[nAxis][1] = vecAxis.y;
        m[nAxis][2] = vecAxis.z;
    }
    m[3][0] = vecPosition.x;
    m[3][1] = vecPosition.y;
    m[3][2] = vecPosition.z;
    return m;
}

// Column-vector storage (row i, column j at 4j + i) read as a row-vector matrix.
pxr::GfMatrix4d RowMatrix(const ZizMatrix4& m)
{
    pxr::GfMatrix4d r;
    for (int i = 0; i < 16; ++i)
        r[i / 4][i % 4] = m[i];
    return r;
}
} // namespace

uint64_t USDHierarchyKey(const STreeGeometryChunk& sChunk)
{
    if (sChunk.m_pTransform)
        return reinterpret_cast<uint64_t>(sChunk.m_pTransform);
    if (sChunk.m_pSourceObject)
        return reinterpret_cast<uint64_t>(sChunk.m_pSourceObject);
    return reinterpret_cast<uint64_t>(sChunk.m_pNode) + static_cast<uint64_t>(static_cast<int64_t>(sChunk.m_nPart));
}

void CUSDHierarchy::Calculate(CNode* pNode, const STreeGeometryChunk* pChunk, std::map<std::string, int>& mapNameCounts,
                              const CNode* pStartNode)
{
    const uint64_t uiKey = pNode ? reinterpret_cast<uint64_t>(pNode) : USDHierarchyKey(*pChunk);
    if (m_mapEntries.count(uiKey))
        return;

    std::string strBase;
    CNode* pParent = nullptr;
    if (pNode)
    {
        strBase = GeneratorName(pNode->GetGenerator());
        pParent = pNode->GetNodeParent();
    }
    else if (pChunk->m_pSourceObject)
        strBase = pChunk->m_pSourceObject->GetName();
    else
    {
        strBase = GeneratorName(pChunk->m_pGenerator);
        pParent = pChunk->m_pHierarchyParent ? pChunk->m_pHierarchyParent
                                             : (pChunk->m_pNode ? pChunk->m_pNode->GetNodeParent() : nullptr);
    }

    // A chain of parents that ends without reaching the root node starts at the top, like the root's children.
    std::string strParentPath;
    int nParentLevel = 0;
    if (pParent && pParent != pStartNode)
    {
        Calculate(pParent, nullptr, mapNameCounts, pStartNode);
        const SUSDHierarchyInfo& sParent = m_mapEntries[reinterpret_cast<uint64_t>(pParent)];
        strParentPath = sParent.m_strName + "/";
        nParentLevel = sParent.m_nLevel;
    }

    for (char& c : strBase)
        if (c == ' ')
            c = '_';
    std::string strName = strBase;
    const auto it = mapNameCounts.find(strBase);
    if (it == mapNameCounts.end())
        mapNameCounts[strBase] = 1;
    else
        strName = ZizFormatString("%s_%d", strBase.c_str(), ++it->second);

    SUSDHierarchyInfo& sEntry = m_mapEntries[uiKey];
    sEntry.m_nIndex = -1;
    sEntry.m_nLevel = nParentLevel + 1;
    sEntry.m_strName = strParentPath + strName;
    sEntry.m_strSpine.clear();
}

void CUSDHierarchy::Build(CTreeGeometry& cGeometry)
{
    std::map<std::string, int> mapNameCounts;
    const CNode* pStartNode = cGeometry.m_pModel ? cGeometry.m_pModel->m_pStartNode : nullptr;
    for (const STreeGeometryChunk& sChunk : cGeometry.m_vChunks)
        Calculate(nullptr, &sChunk, mapNameCounts, pStartNode);

    const ZizMatrix3& M = cGeometry.m_matTransform;
    ZizMatrix4 matExport(true);
    for (int nColumn = 0; nColumn < 3; ++nColumn)
        for (int nRow = 0; nRow < 3; ++nRow)
            matExport[4 * nColumn + nRow] = M[3 * nColumn + nRow];

    std::deque<STreeGeometryBatch*> dqBatches{&cGeometry.m_sRootBatch};
    while (!dqBatches.empty())
    {
        STreeGeometryBatch* pBatch = dqBatches.front();
        dqBatches.pop_front();
        for (const STreeGeometryChunk* pChunk : pBatch->m_vChunks)
        {
            SUSDHierarchyInfo& sEntry = Entry(USDHierarchyKey(*pChunk));
            if (!pChunk->m_pNode)
            {
                if (pChunk->m_pSourceObject)
                    sEntry.m_matTransform = RowMatrix(matExport * pChunk->m_pSourceObject->GetCompositeTransform());
                continue;
            }
            const bool bSpine = pChunk->m_pSpine && !pChunk->m_pSpine->empty();
            ZizVec3 vecPosition =
                bSpine ? pChunk->m_pSpine->front().m_vecPosition : pChunk->m_pNode->GetStartPosition();
            ZizMatrix3 cFrame = bSpine ? pChunk->m_pSpine->front().m_matFrame : pChunk->m_pNode->m_matStart;
            vecPosition = M * (vecPosition - pBatch->m_vecAnchor);
            cFrame = M * cFrame;
            cFrame.OrthoNormalize();
            sEntry.m_matTransform = FrameMatrix(cFrame, vecPosition);
            if (!bSpine)
                continue;
            for (const CSpineVertex& sPoint : *pChunk->m_pSpine)
            {
                const ZizVec3 p = M * (sPoint.m_vecPosition - pBatch->m_vecAnchor);
                if (!sEntry.m_strSpine.empty())
                    sEntry.m_strSpine += ", ";
                sEntry.m_strSpine += ZizFormatString("{%g, %g, %g}", p.x, p.y, p.z);
            }
        }
        for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
            dqBatches.push_back(pChild);
    }

    for (auto& [uiKey, sEntry] : m_mapEntries)
    {
        sEntry.m_nIndex = static_cast<int>(m_vNames.size());
        m_vNames.push_back(sEntry.m_strName);
        m_vTransforms.push_back(sEntry.m_matTransform);
        m_vSpines.push_back(sEntry.m_strSpine);
    }
}

void CUSDHierarchy::Clear()
{
    m_mapEntries.clear();
    m_vNames.clear();
    m_vGeometryTypeNames.clear();
    m_vTransforms.clear();
    m_vSpines.clear();
}
