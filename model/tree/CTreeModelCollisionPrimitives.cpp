#include "generators/branch/CBranchNode.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "generators/legacy/CLeafNode.h"
#include "generators/legacy/CSpineNode.h"
#include "generators/root/CZoneNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/CCollisionObject.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSandboxIcon.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

CTreeModel::SCollisionParams::SCollisionParams()
    : m_bClearExisting(true), m_bCapsules(true), m_nNumCapsules(3), m_fCapsulePercentage(0.75f), m_bSpheres(true),
      m_bLeaves(true), m_bMeshForces(true), m_bZones(true), m_nNumSpheres(3), m_fSpherePercentage(0.5f)
{
}

namespace
{

// Largest volume first, so the biggest branches of a level take the capsules.
struct CSpineSortFunctor
{
    bool operator()(const CNode* a, const CNode* b) const { return a->GetVolume() > b->GetVolume(); }
};

// Largest radius first.
struct CLeafSphereSortFunctor
{
    bool operator()(const ZizVec4& a, const ZizVec4& b) const { return a.w > b.w; }
};

void AddToDisplay(ZizDisplaySystem* pDisplay, CCollisionObject* pObject)
{
    pDisplay->AddObject(pObject);
}

void RemoveFromDisplay(ZizDisplaySystem* pDisplay, CCollisionObject* pObject)
{
    pDisplay->RemoveObject(pObject);
}

void RecordForUndo(CCollisionObject* pObject, const char* szText)
{
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(pObject, szText, false);
}

CCollisionObject* NewCollisionObject(CTreeModel* pModel, ZizDisplaySystem* pDisplay, const std::string& strName)
{
    CCollisionObject* pObject = CObjectManager::NewCollisionObject(pModel);
    pObject->SetName(strName);
    AddToDisplay(pDisplay, pObject);
    RecordForUndo(pObject, "generate collision objects");
    return pObject;
}

// The sphere around a valid box: its centre, and half its diagonal as the radius.
void AddBoxSphere(const ZizBox3& cBox, std::vector<ZizVec4>& vSpheres)
{
    if (!cBox.IsValid())
        return;
    const ZizVec3 vecCentre = cBox.Center();
    vSpheres.emplace_back(vecCentre.x, vecCentre.y, vecCentre.z, cBox.Dimensions().Length() * 0.5f);
}

ZizVec3 Centre(const ZizVec4& v)
{
    return ZizVec3(v.x, v.y, v.z);
}

// The smallest sphere around both. When one holds the other (coinciding centres among them)
// that is the larger one; the formula for apart spheres would shrink it below the larger.
ZizVec4 MergedSphere(const ZizVec4& a, const ZizVec4& b)
{
    const ZizVec3 vecA = Centre(a);
    const ZizVec3 vecB = Centre(b);
    const float fDistance = vecA.DistanceTo(vecB);
    if (fDistance + std::min(a.w, b.w) <= std::max(a.w, b.w))
        return a.w >= b.w ? a : b;
    const ZizVec3 vecCentre = (vecA + vecB + (vecB - vecA).Normalized() * (b.w - a.w)) * 0.5f;
    return ZizVec4(vecCentre.x, vecCentre.y, vecCentre.z, (a.w + b.w + fDistance) * 0.5f);
}

// Merges the cheapest pair (closest centres for their size, first pair on ties) until nCount remain.
void MergeSpheres(std::vector<ZizVec4>& vSpheres, size_t nCount)
{
    while (vSpheres.size() > nCount)
    {
        size_t iBest = 0, jBest = 1;
        float fBest = 0.0f;
        for (size_t i = 0; i < vSpheres.size(); ++i)
            for (size_t j = i + 1; j < vSpheres.size(); ++j)
            {
                const float fCost =
                    Centre(vSpheres[i]).DistanceSquaredTo(Centre(vSpheres[j])) - (vSpheres[i].w + vSpheres[j].w);
                if ((i == 0 && j == 1) || fCost < fBest)
                {
                    fBest = fCost;
                    iBest = i;
                    jBest = j;
                }
            }
        vSpheres[iBest] = MergedSphere(vSpheres[iBest], vSpheres[jBest]);
        vSpheres.erase(vSpheres.begin() + static_cast<std::ptrdiff_t>(jBest));
    }
}

void AddNodeSpheres(const CNode* pNode, const CTreeModel::SCollisionParams& sParams, std::vector<ZizVec4>& vSpheres)
{
    if (sParams.m_bLeaves)
    {
        if (dynamic_cast<const CLeafNode*>(pNode) || dynamic_cast<const CLeafMeshNode*>(pNode))
        {
            ZizVec4 vecSphere = pNode->GetPositionAndSize(false, false);
            vecSphere.w *= 1.5f;
            if (vecSphere.w > 0.0f)
                vSpheres.push_back(vecSphere);
        }
        else if (const auto* pSpine = dynamic_cast<const CSpineNode*>(pNode); pSpine && pSpine->IsTreatedAsLeaf())
            AddBoxSphere(pNode->GetExtents(), vSpheres);
    }
    if (sParams.m_bZones && dynamic_cast<const CZoneNode*>(pNode))
        AddBoxSphere(pNode->GetExtents(), vSpheres);
}

} // namespace

void CTreeModel::GenerateCollisionPrimitives()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    ZizDisplaySystem* pDisplay = pApp->GetActiveDisplaySystem();
    if (!pDisplay)
        return;
    pApp->BeginWaitCursor();
    if (m_sCollisionParams.m_bClearExisting)
    {
        for (CCollisionObject* pObject : m_vCollisionObjects)
        {
            RecordForUndo(pObject, "generate collision primitives");
            RemoveFromDisplay(pDisplay, pObject);
            delete pObject;
        }
        m_vCollisionObjects.clear();
    }
    if (m_sCollisionParams.m_bCapsules && m_sCollisionParams.m_nNumCapsules > 0)
        GenerateCollisionCapsules(pDisplay);
    if (m_sCollisionParams.m_bSpheres && m_sCollisionParams.m_nNumSpheres >= 1)
        GenerateCollisionSpheres(pDisplay);
    pApp->SelectionChanged(false);
    pApp->EndWaitCursor();
}

void CTreeModel::GenerateCollisionCapsules(ZizDisplaySystem* pDisplay)
{
    int nRemaining = m_sCollisionParams.m_nNumCapsules;
    int nNumber = 1;
    std::vector<CNode*> vLevel;
    if (m_pStartNode)
        vLevel.push_back(m_pStartNode);
    while (!vLevel.empty())
    {
        for (CNode* pNode : vLevel)
        {
            if (nRemaining <= 0)
                break;
            ZizVec3 vecStart, vecEnd;
            float fRadius = 0.0f;
            bool bFlag = false;
            if ((!dynamic_cast<CSpineNode*>(pNode) && !dynamic_cast<CBranchNode*>(pNode)) ||
                !pNode->GetCollisionInfo(vecStart, fRadius, bFlag, vecEnd, m_sCollisionParams.m_fCapsulePercentage))
                continue;
            const std::string strGenerator = pNode->GetGenerator() ? pNode->GetGenerator()->GetName() : std::string();
            CCollisionObject* pObject =
                NewCollisionObject(this, pDisplay, ZizFormatString("%s Capsule %d", strGenerator.c_str(), nNumber));
            pObject->SetInfo(vecStart, fRadius, true, vecEnd);
            --nRemaining;
            ++nNumber;
        }
        if (nRemaining <= 0)
            break;
        std::vector<CNode*> vNext;
        for (const CNode* pNode : vLevel)
            for (ZizDisplayObject* pChild : pNode->GetChildren())
                if (auto* pChildNode = dynamic_cast<CNode*>(pChild); pChildNode && pChildNode->IsIconVisible())
                    vNext.push_back(pChildNode);
        std::stable_sort(vNext.begin(), vNext.end(), CSpineSortFunctor());
        vLevel.swap(vNext);
    }
}

void CTreeModel::GatherCollisionSphereCandidates(std::vector<ZizVec4>& vSpheres) const
{
    const SCollisionParams& sParams = m_sCollisionParams;
    if ((sParams.m_bLeaves || sParams.m_bZones) && m_pStartNode)
    {
        std::deque<const ZizDisplayObject*> qObjects{m_pStartNode};
        while (!qObjects.empty())
        {
            const ZizDisplayObject* pObject = qObjects.front();
            qObjects.pop_front();
            for (const ZizDisplayObject* pChild : pObject->GetChildren())
                qObjects.push_back(pChild);
            if (const auto* pNode = dynamic_cast<const CNode*>(pObject); pNode && pNode->IsVisible(false))
                AddNodeSpheres(pNode, sParams, vSpheres);
        }
    }
    if (sParams.m_bMeshForces)
        for (const CForceObject* pForce : m_vForces)
        {
            if (pForce->m_eType != CForceObject::Geometry || !pForce->IncludeInModel())
                continue;
            ZizBox3 cBox = pForce->GetBoundingBox();
            if (!cBox.IsValid())
                continue;
            ZizMatrix4 matTransform;
            const_cast<CForceObject*>(pForce)->GetTransform(matTransform);
            cBox.TransformMaintainingExtents(matTransform);
            AddBoxSphere(cBox, vSpheres);
        }
}

void CTreeModel::GenerateCollisionSpheres(ZizDisplaySystem* pDisplay)
{
    std::vector<ZizVec4> vSpheres;
    GatherCollisionSphereCandidates(vSpheres);
    const SCollisionParams& sParams = m_sCollisionParams;
    const int nCandidates = static_cast<int>(vSpheres.size());
    const int nThinned = static_cast<int>(static_cast<float>(nCandidates) * sParams.m_fSpherePercentage * 0.5f + 0.5f);
    const int nKeep = std::min(nCandidates, std::max(sParams.m_nNumSpheres, nThinned));
    if (nKeep != nCandidates)
    {
        std::stable_sort(vSpheres.begin(), vSpheres.end(), CLeafSphereSortFunctor());
        vSpheres.resize(static_cast<size_t>(nKeep));
    }
    MergeSpheres(vSpheres, static_cast<size_t>(sParams.m_nNumSpheres));
    int nNumber = 1;
    for (const ZizVec4& vecSphere : vSpheres)
    {
        CCollisionObject* pObject = NewCollisionObject(this, pDisplay, ZizFormatString("Leaf Sphere %d", nNumber++));
        pObject->SetInfo(Centre(vecSphere), vecSphere.w * sParams.m_fSpherePercentage, false, ZizVec3::kZero);
    }
}
