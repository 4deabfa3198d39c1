// Framing the scene or the selection, and the automatic clipping distances that follow it.
#include "view/C3dDisplaySystem.h"

#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

namespace
{

float SideSum(const ZizBox3& cBox)
{
    const ZizVec3 v = cBox.Dimensions();
    return v.x + v.y + v.z;
}

// The object with the largest valid local box among the candidates (a strictly larger sum wins;
// a sum of 0 never does).
ZizDisplayObject* Largest(const std::vector<ZizDisplayObject*>& vObjects, bool bOnlyContributing)
{
    ZizDisplayObject* pLargest = nullptr;
    float fLargest = 0.0f;
    for (ZizDisplayObject* pObject : vObjects)
    {
        const ZizBox3 cBox = pObject->GetExtents();
        if ((bOnlyContributing && !pObject->ContributesToSceneExtents()) || !cBox.IsValid())
            continue;
        const float fSum = SideSum(cBox);
        if (fSum > fLargest)
        {
            fLargest = fSum;
            pLargest = pObject;
        }
    }
    return pLargest;
}

ZizVec3 NormalizedUnlessZero(ZizVec3 v)
{
    v.Normalize();
    return v;
}

} // namespace

void C3dDisplaySystem::CollectSelection(std::vector<ZizDisplayObject*>& vSelection) const
{
    for (ZizDisplayObject* pObject : m_vObjects)
    {
        if (pObject->IsSelected())
            vSelection.push_back(pObject);
        for (ZizDisplayObject* pChild : pObject->GetChildren())
            pChild->GetSelectedDescendants(vSelection);
    }
}

void C3dDisplaySystem::ZoomAll(bool bAllViews)
{
    if (GetCurrentProjection()->m_bLocked)
        return;
    m_cExtents = ComputeExtents();
    ZizVec3 d1(1.0f, -1.0f, 0.0f), d2(0.25f, 0.25f, 1.0f);
    if (m_vObjects.empty())
    {
        const ZizVec3 c = m_cExtents.Center(), h = m_cExtents.Dimensions() * 2.5f;
        m_cExtents = ZizBox3(c - h, c + h);
    }
    else
    {
        std::vector<ZizDisplayObject*> vAll;
        GetAllObjects(vAll, false);
        if (ZizDisplayObject* pLargest = Largest(vAll, true))
        {
            ZizVec3 a(0.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 0.0f);
            pLargest->GetLookVectors(a, b);
            const bool bSupplies = !(a == ZizVec3(0.0f, 0.0f, 0.0f) && b == ZizVec3(0.0f, 0.0f, 0.0f));
            d1 = NormalizedUnlessZero(bSupplies ? ZizVec3(1.0f, -1.0f, a.z) : ZizVec3(1.0f, -1.0f, 0.0f));
            d2 = NormalizedUnlessZero(bSupplies ? ZizVec3(b.x, b.y, 20.0f * b.z) : ZizVec3(0.0f, 1.0f, 20.0f));
        }
    }
    for (int i = 0; i < 4; ++i)
        if (bAllViews || i == m_nCurrentViewport)
        {
            m_apProjections[i]->SetExtents(m_cExtents);
            m_apProjections[i]->ZoomAll(d1, d2, m_fZoomSelectedBias);
        }
    m_bViewChanged = true;
    if (!m_vObjects.empty() && !ZizSysApp::m_pZizSysApp->IsLoading())
    {
        const float D = m_cExtents.Dimensions().Length();
        m_fAutoNear = 0.001f * D;
        m_fAutoFar = 12.0f * D;
    }
    Set3dIconStates();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void C3dDisplaySystem::ZoomSelected(bool bAllViews)
{
    if (GetCurrentProjection()->m_bLocked)
        return;
    m_cExtents = ComputeExtents();
    std::vector<ZizDisplayObject*> vSelection;
    CollectSelection(vSelection);
    ZizBox3 cSelection;
    for (ZizDisplayObject* pObject : vSelection)
    {
        const ZizBox3 cBox = pObject->GetTransformedExtents(false);
        if (cBox.IsValid())
            cSelection += cBox;
    }
    if (m_pTreeModel != nullptr)
    {
        if (m_pTreeModel->GetHelperNode() != nullptr)
            cSelection += m_pTreeModel->GetHelperNode()->GetTransformedExtents(false);
        else
            cSelection += m_pTreeModel->GetExtentsOfSelectedGenerators();
    }
    if (!cSelection.IsValid())
        return;
    for (int i = 0; i < 3; ++i)
        if (m_cExtents.m_vecMax[i] - m_cExtents.m_vecMin[i] == 0.0f)
        {
            m_cExtents.m_vecMin[i] -= 0.1f;
            m_cExtents.m_vecMax[i] += 0.1f;
        }
    ZizVec3 d1(1.0f, 0.0f, 0.0f), d2(0.0f, 1.0f, 2.0f);
    if (ZizDisplayObject* pLargest = Largest(vSelection, false))
    {
        ZizVec3 a(0.0f, 0.0f, 0.0f), b(0.0f, 0.0f, 0.0f);
        pLargest->GetLookVectors(a, b);
        const bool bSupplies = !(a == ZizVec3(0.0f, 0.0f, 0.0f) && b == ZizVec3(0.0f, 0.0f, 0.0f));
        d1 = bSupplies ? a : ZizVec3(1.0f, 0.0f, 0.0f);
        d2 = bSupplies ? b : ZizVec3(0.0f, 1.0f, 1.0f);
        const ZizMatrix4 M = vSelection.front()->GetCompositeTransform();
        const ZizVec3 o = M * ZizVec3(0.0f, 0.0f, 0.0f);
        d1 = NormalizedUnlessZero(M * d1 - o);
        d2 = NormalizedUnlessZero(M * d2 - o);
    }
    if (!m_vObjects.empty())
    {
        const float D = m_cExtents.Dimensions().Length();
        m_fAutoNear = 0.001f * D;
        m_fAutoFar = 12.0f * D;
    }
    for (int i = 0; i < 4; ++i)
        if (bAllViews || i == m_nCurrentViewport)
            m_apProjections[i]->ZoomRegion(cSelection, d1, d2, m_fZoomSelectedBias);
    m_bViewChanged = true;
}

void C3dDisplaySystem::FollowSelected()
{
    std::vector<ZizDisplayObject*> vSelection;
    CollectSelection(vSelection);
    if (m_vObjects.empty() || vSelection.size() != 1)
        ZoomAll(false);
    m_bViewChanged = true;
}
