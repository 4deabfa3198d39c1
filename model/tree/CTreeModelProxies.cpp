#include "generators/legacy/CLeafNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace
{

struct SProxyCull
{
    CNode* m_pNode = nullptr;
    float m_fWeight = 0.0f;
};

// Heaviest first; a stable sort keeps equal weights in collection order.
struct CProxySortFunctor
{
    bool operator()(const SProxyCull& a, const SProxyCull& b) const { return a.m_fWeight > b.m_fWeight; }
};

// The generated nodes of every generator whose template passes the kind test, in list order;
// the progress count is the sum of those generators' node counts, empty slots included.
template <class TKindTest>
std::vector<CNode*> CollectNodesOfKind(const std::vector<CGenerator*>& vGenerators, TKindTest fnIsKind, int& nCount)
{
    std::vector<CNode*> vNodes;
    nCount = 0;
    for (const CGenerator* pGenerator : vGenerators)
    {
        const CNode* pTemplate = pGenerator->GetTemplateNode();
        if (!pTemplate || !fnIsKind(*pTemplate))
            continue;
        nCount += static_cast<int>(pGenerator->GetGeneratedNodes().size());
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
            if (pNode)
                vNodes.push_back(pNode);
    }
    return vNodes;
}

bool OverlapsAny(const CNode* pNode, const std::vector<CNode*>& vSurvivors, float fScale)
{
    return std::any_of(vSurvivors.begin(), vSurvivors.end(),
                       [&](const CNode* pSurvivor)
                       {
                           const float fDistance = pNode->GetStartPosition().DistanceTo(pSurvivor->GetStartPosition());
                           const float fReach =
                               (pNode->GetBroadCullRadius() + pSurvivor->GetBroadCullRadius()) * fScale;
                           return fReach > fDistance;
                       });
}

// Un-culls the nodes in order under a progress dialog, stopping after the node whose update
// reported a cancel.
void UnCullWithProgress(const std::vector<CNode*>& vNodes, int nCount, const char* szTitle, const char* szStep)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    pApp->StartProgressDialog(szTitle, nCount, true);
    for (int i = 0; i < static_cast<int>(vNodes.size()); ++i)
    {
        const bool bGoOn = pApp->UpdateProgressDialog(i, ZizFormatString(szStep, i, nCount));
        vNodes[i]->Cull(false);
        if (!bGoOn)
            break;
    }
    pApp->StopProgressDialog();
}

} // namespace

void CTreeModel::SetAutoCullProxies(bool b)
{
    m_bAutoCullProxies = b;
    if (b)
        CullProxies();
    else
        RestoreProxies();
}

void CTreeModel::SetProxyCollisionScale(float f, bool bCullNow)
{
    m_fProxyCollisionScale = f;
    if (bCullNow)
        CullProxies();
}

void CTreeModel::CullProxies()
{
    if (!ZizSysApp::m_pZizSysApp)
        return;
    int nCount = 0;
    std::vector<SProxyCull> vRecords;
    for (CNode* pNode : CollectNodesOfKind(
             m_vGenerators, [](const CNode& n) { return n.IsProxy(); }, nCount))
    {
        vRecords.push_back({pNode, pNode->GetWorldBuildingCollisionWeight()});
        pNode->Cull(true);
    }
    std::stable_sort(vRecords.begin(), vRecords.end(), CProxySortFunctor());

    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    const int nRecords = static_cast<int>(vRecords.size());
    pApp->StartProgressDialog("Culling Proxies", nRecords, true);
    std::vector<CNode*> vSurvivors;
    bool bCancelled = false;
    for (int i = 0; i < nRecords && !bCancelled; ++i)
    {
        CNode* pNode = vRecords[i].m_pNode;
        if (!pNode->HasValidPosition() || pNode->IsDeleted() || pNode->IsPruned())
            continue;
        if (!pApp->UpdateProgressDialog(i, ZizFormatString("Pass %d of %d", i, nRecords)))
            bCancelled = true;
        else if (!OverlapsAny(pNode, vSurvivors, m_fProxyCollisionScale))
            vSurvivors.push_back(pNode);
    }
    // After a cancel every proxy stays culled, so a half-finished cull never shows overlaps.
    if (!bCancelled)
        for (CNode* pNode : vSurvivors)
            pNode->Cull(false);
    pApp->StopProgressDialog();
    m_bClearDisplayListsPending = true;
    pApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RestoreProxies()
{
    if (!ZizSysApp::m_pZizSysApp)
        return;
    int nCount = 0;
    const std::vector<CNode*> vNodes = CollectNodesOfKind(
        m_vGenerators, [](const CNode& n) { return n.IsProxy(); }, nCount);
    UnCullWithProgress(vNodes, nCount, "Restoring Proxies", "Proxy %d of %d");
    m_bClearDisplayListsPending = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::UnCullLeaves()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    // A model without a host (tools, batch readers) has nothing culled on screen to restore.
    if (!pApp || pApp->IsLoading() || pApp->IsInUndoRedo())
        return;
    int nCount = 0;
    const std::vector<CNode*> vNodes = CollectNodesOfKind(
        m_vGenerators, [](const CNode& n) { return n.IsLeaf(); }, nCount);
    UnCullWithProgress(vNodes, nCount, "Restoring culled leaves", "Restoring %d of %d");
    m_bClearDisplayListsPending = true;
    pApp->RedrawActiveDisplaySystem();
}

void CTreeModel::UnSpreadOutLeaves()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (!pApp)
        return;
    pApp->StartProgressDialog("Restoring leaf positions", 0, true);
    std::deque<ZizDisplayObject*> qNodes;
    if (m_pStartNode)
        qNodes.push_back(m_pStartNode);
    while (!qNodes.empty())
    {
        ZizDisplayObject* pObject = qNodes.front();
        qNodes.pop_front();
        const bool bGoOn = pApp->UpdateProgressDialog(0, "");
        if (auto* pLeaf = dynamic_cast<CLeafNode*>(pObject))
            pLeaf->ResetCullPosition();
        if (!bGoOn)
            break;
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            qNodes.push_back(pChild);
    }
    pApp->StopProgressDialog();
    m_bClearDisplayListsPending = true;
    pApp->RedrawActiveDisplaySystem();
}

void CTreeModel::SetLeafCollisionStyle(ELeafCollisionStyle e)
{
    UnCullLeaves();
    UnSpreadOutLeaves();
    m_eLeafCollisionStyle = e;
}

void CTreeModel::SetLeafCollisionAutomaticStyle(ELeafCollisionAutomaticStyles e)
{
    UnCullLeaves();
    UnSpreadOutLeaves();
    m_eLeafCollisionAutomaticStyle = e;
}

void CTreeModel::EnableLeafCollision(bool b)
{
    if (b == m_bLeafCollisionEnabled)
        return;
    m_bLeafCollisionEnabled = b;
    if (!b)
    {
        UnCullLeaves();
        UnSpreadOutLeaves();
    }
}
