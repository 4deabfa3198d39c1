// Picking on a node's edit skin and the grid of vertex editors the node owns.
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "view/CVertexEditor.h"
#include "ziz/math/ZizLine.h"
#include "ziz/math/ZizRay.h"

#include <cfloat>
#include <cstdio>

bool CNode::RayStartEdit()
{
    // Siblings computing in parallel all ask their parent for its caster: the test and the build
    // are one step, so the scene is built once and never released under another thread's rays.
    // A scene built from an earlier skin is rebuilt from the current one.
    bool bStartedHere = false;
#pragma omp critical(raystartedit)
    {
        const bool bWasStarted = m_cRayCast.IsStarted();
        bStartedHere = m_cRayCast.Start(GetEditSkin(0, 0), CRayCast::PQ_ClosestPoint, "default") && !bWasStarted;
    }
    return bStartedHere;
}

void CNode::RayEndEdit()
{
    if (m_cRayCast.IsStarted())
        m_cRayCast.End();
}

bool CNode::RayCast(ZizRay& cRay, CRayCast::SHit& sHit)
{
    if (!m_cRayCast.IsStarted() || !m_cRayCast.HasGeometry())
        return false;
    return m_cRayCast.Cast(cRay.m_vecOrigin, cRay.m_vecDirection, sHit, FLT_MAX);
}

bool CNode::GetClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance, unsigned int& uiIndex)
{
    RayStartEdit();
    if (!m_cRayCast.IsStarted())
        return false;
    int nIndex = -1;
    if (!m_cRayCast.ClosestPoint(vecPoint, vecClosest, nIndex, FLT_MAX) || nIndex < 0)
        return false;
    uiIndex = static_cast<unsigned int>(nIndex);
    fDistance = vecPoint.DistanceTo(vecClosest);
    return true;
}

void CNode::PrepareToBeVertexEdited()
{
    const int nSkins = GetNumEditSkins();
    if (nSkins <= 0)
        return;
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
    const CTreeModel* pModel = GetTreeModel();
    const size_t uiLods = pModel && pModel->m_nNumLods > 0 ? static_cast<size_t>(pModel->m_nNumLods) : 1;
    m_pFreeHand->ResizeVertexEditorGrid(static_cast<size_t>(nSkins), uiLods);
}

CVertexEditor* CNode::GetVertexEditor(int nRow, int nColumn, bool bCreate)
{
    if (nRow < 0 || nColumn < 0 || !m_pFreeHand)
        return nullptr;
    std::vector<std::vector<CVertexEditor*>>& vGrid = m_pFreeHand->m_vVertexEditors;
    if (static_cast<size_t>(nRow) >= vGrid.size() || static_cast<size_t>(nColumn) >= vGrid[nRow].size())
        return nullptr;
    CVertexEditor*& pEditor = vGrid[nRow][nColumn];
    if (pEditor || !bCreate)
        return pEditor;
    pEditor = new CVertexEditor(nRow, nColumn);
    pEditor->InitFromSkin(this, GetEditSkin(nRow, nColumn), nRow, nColumn, nullptr, -1);
    return pEditor;
}

void CNode::Snapshot(FILE* pFile, int& nDepth, int nIndex, int nMinLevel, int nMaxLevel)
{
    const int nLevel = m_pGenerator ? m_pGenerator->GetLevel() : 0;
    if (nLevel >= nMinLevel && nLevel <= nMaxLevel)
    {
        std::fprintf(pFile, "%*s[%d] %s [address = %p] frame %d, skin %d, children %d", 2 * nDepth, "", nIndex,
                     m_pGenerator ? m_pGenerator->GetName().c_str() : "", static_cast<void*>(this),
                     m_uiFlags.m_bFrameDirty ? 1 : 0, m_uiFlags.m_bSkinDirty ? 1 : 0,
                     m_uiFlags.m_bChildrenDirty ? 1 : 0);
        SnapshotMessage(pFile, nDepth);
        std::fprintf(pFile, "\n");
    }
    ++nDepth;
    int nChild = 0;
    for (CNode* pChild : GetNodeChildren())
        pChild->Snapshot(pFile, nDepth, nChild++, nMinLevel, nMaxLevel);
    --nDepth;
}

bool CVerdeluneBaseObject::Skewer(ZizVec3 vecPoint, CNode* pNode, ZizLine& cLine, ZizVec3& vecCenter, float& fRadius)
{
    if (!pNode)
        return false;
    ZizVec3 d = cLine.m_vecEnd - cLine.m_vecStart;
    d.Normalize();
    pNode->RayStartEdit();
    ZizRay cBack(cLine.m_vecEnd, -d);
    CRayCast::SHit sFirst{};
    if (!pNode->RayCast(cBack, sFirst))
        return false;
    const float e = 0.02f * vecPoint.DistanceTo(sFirst.m_vecPosition);
    ZizRay cForward(vecPoint + d * e, d);
    CRayCast::SHit sSecond{};
    if (!pNode->RayCast(cForward, sSecond))
        return false;
    // A second hit exactly at the point gives no depth; the first hit stands in for it.
    const ZizVec3& vecFar = sSecond.m_vecPosition == vecPoint ? sFirst.m_vecPosition : sSecond.m_vecPosition;
    vecCenter = (vecFar + vecPoint) * 0.5f;
    fRadius = 0.5f * vecPoint.DistanceTo(vecCenter);
    return true;
}

bool CVerdeluneBaseObject::ReactToClickMove(const ZizVec3& vecPoint, ZizDisplayObject* pObject, ZizLine& cLine,
                                            ZizVec3& vecPosition, float& fRadius)
{
    CNode* pNode = dynamic_cast<CNode*>(pObject);
    if (!pNode)
        return false;
    if (!pNode->IsBranchNode())
        return Skewer(vecPoint, pNode, cLine, vecPosition, fRadius);
    float fFirst = 0.0f, fSecond = 0.0f;
    int nRequirements = 0;
    if (!pNode->GetNearestHandDrawnOriginationPercents(vecPoint, fFirst, fSecond, nRequirements))
        return false;
    ZizVec3 vecAnchor = vecPoint;
    ZizMatrix3 matFrame, matAnchor;
    float fDistance = 0.0f, fAnchorRadius = 0.0f, fScale = 1.0f;
    pNode->ComputeAnchorPoint(fFirst, fSecond, -1, vecAnchor, matFrame, matAnchor, fDistance, fAnchorRadius, nullptr, 0,
                              nullptr, true);
    vecPosition = vecAnchor;
    fRadius = pNode->GetRadiusLimitFromPosition(fFirst, 0, fScale);
    return true;
}
