#include "ziz/display/ZizDisplayObject.h"

#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <iterator>

ZizDisplayObject::ZizDisplayObject() = default;

ZizDisplayObject::ZizDisplayObject(const ZizDisplayObject& cOther) : ZizNode(cOther)
{
    *this = cOther;
}

ZizDisplayObject& ZizDisplayObject::operator=(const ZizDisplayObject& cOther)
{
    if (this == &cOther)
        return *this;
    m_lChildren = cOther.m_lChildren;
    m_pParent = cOther.m_pParent;
    m_bComputeNotPropagated = cOther.m_bComputeNotPropagated;
    m_bSkipParentUnlink = cOther.m_bSkipParentUnlink;
    if (cOther.m_pCompositeTransform != nullptr)
        SetCompositeTransform(*cOther.m_pCompositeTransform);
    else
    {
        delete m_pCompositeTransform;
        m_pCompositeTransform = nullptr;
    }
    return *this;
}

ZizDisplayObject::~ZizDisplayObject()
{
    delete m_pCompositeTransform;
    m_pCompositeTransform = nullptr;
    if (!m_bSkipParentUnlink && m_pParent != nullptr)
    {
        std::list<ZizDisplayObject*>& lSiblings = m_pParent->m_lChildren;
        const auto itEntry = std::find(lSiblings.begin(), lSiblings.end(), this);
        if (itEntry != lSiblings.end())
            lSiblings.erase(itEntry);
        m_pParent->HierarchyChanged();
    }
    // Children outlive their parent; only those that point here lose their parent.
    for (ZizDisplayObject* pChild : m_lChildren)
        if (pChild->m_pParent == this)
            pChild->SetParent(nullptr, false);
    m_lChildren.clear();
    m_pParent = nullptr;
}

bool ZizDisplayObject::IsAncestor(const ZizDisplayObject* pObject) const
{
    for (const ZizDisplayObject* pAncestor = m_pParent; pAncestor != nullptr; pAncestor = pAncestor->m_pParent)
    {
        if (pAncestor == pObject)
            return true;
        if (pAncestor == this)
            break; // a cycle made by unchecked non-linking calls; stop rather than loop
    }
    return false;
}

bool ZizDisplayObject::Lists(const ZizDisplayObject* pChild) const
{
    return std::find(m_lChildren.begin(), m_lChildren.end(), pChild) != m_lChildren.end();
}

bool ZizDisplayObject::CanAdopt(ZizDisplayObject* pChild)
{
    if (pChild == nullptr || pChild == this)
        return false;
    if (!IsAncestor(pChild))
        return true;
    PrintWarning("Adding %s to %s would create an invalid scene graph (no link created)\n", pChild->GetName().c_str(),
                 GetName().c_str());
    return false;
}

void ZizDisplayObject::FinishAdding(ZizDisplayObject* pChild, bool bLink)
{
    if (bLink)
        pChild->SetParent(this, true);
    HierarchyChanged();
}

void ZizDisplayObject::AddChild(ZizDisplayObject* pChild, bool bLink)
{
    if (!CanAdopt(pChild))
        return;
    if (!Lists(pChild))
    {
        const bool bLoading = ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsLoading();
        if (pChild->AddToFront() && !bLoading)
            m_lChildren.push_front(pChild);
        else
            m_lChildren.push_back(pChild);
    }
    FinishAdding(pChild, bLink);
}

void ZizDisplayObject::InsertChild(ZizDisplayObject* pChild, unsigned int uiIndex, bool bLink)
{
    if (!CanAdopt(pChild))
        return;
    if (!Lists(pChild))
    {
        auto itPosition = m_lChildren.begin();
        for (unsigned int i = 0; i < uiIndex && itPosition != m_lChildren.end(); ++i)
            ++itPosition;
        m_lChildren.insert(itPosition, pChild);
    }
    FinishAdding(pChild, bLink);
}

void ZizDisplayObject::SetParent(ZizDisplayObject* pParent, bool bLink)
{
    if (pParent == this || pParent == m_pParent)
        return;
    if (pParent != nullptr && pParent->IsAncestor(this))
    {
        PrintWarning("Linking %s to %s would create an invalid scene graph (no link created)\n", GetName().c_str(),
                     pParent->GetName().c_str());
        return;
    }
    if (!bLink)
        m_pParent = pParent;
    else
    {
        // Possible only after non-linking calls: the new parent is listed among this object's children.
        const auto itListed = std::find(m_lChildren.begin(), m_lChildren.end(), pParent);
        if (pParent != nullptr && itListed != m_lChildren.end())
        {
            pParent->SetParent(nullptr, false);
            m_lChildren.erase(itListed);
        }
        if (m_pParent != nullptr)
        {
            ZizDisplayObject* pOldParent = m_pParent;
            m_pParent = nullptr;
            pOldParent->RemoveChild(this, false);
        }
        m_pParent = pParent;
        if (pParent != nullptr)
            pParent->AddChild(this, true);
    }
    HierarchyChanged();
}

void ZizDisplayObject::RemoveChild(ZizDisplayObject* pChild, bool bUnlink)
{
    const auto itEntry = std::find(m_lChildren.begin(), m_lChildren.end(), pChild);
    if (itEntry == m_lChildren.end())
        return;
    if (bUnlink)
        pChild->SetParent(nullptr, false);
    m_lChildren.erase(itEntry);
    HierarchyChanged();
}

void ZizDisplayObject::RemoveChild(unsigned int uiIndex, bool bUnlink)
{
    if (uiIndex >= m_lChildren.size())
        return;
    const auto itEntry = std::next(m_lChildren.begin(), uiIndex);
    if (bUnlink)
        (*itEntry)->SetParent(nullptr, false);
    m_lChildren.erase(itEntry);
    HierarchyChanged();
}

void ZizDisplayObject::RemoveFromHierarchy()
{
    if (m_pParent != nullptr && m_pParent->Lists(this))
    {
        ZizDisplayObject* pParent = m_pParent;
        SetParent(nullptr, false);
        pParent->m_lChildren.erase(std::find(pParent->m_lChildren.begin(), pParent->m_lChildren.end(), this));
        pParent->HierarchyChanged();
    }
    // Each child leaves the list before it is detached, since detaching edits the list.
    while (!m_lChildren.empty())
    {
        ZizDisplayObject* pChild = m_lChildren.front();
        m_lChildren.pop_front();
        if (pChild->m_pParent == this)
            pChild->SetParent(nullptr, true);
    }
}

ZizDisplayObject* ZizDisplayObject::GetChild(unsigned int uiIndex) const
{
    if (uiIndex >= m_lChildren.size())
        return nullptr;
    return *std::next(m_lChildren.begin(), uiIndex);
}

unsigned int ZizDisplayObject::NumChildren() const
{
    return static_cast<unsigned int>(m_lChildren.size());
}

const ZizDisplayObject* ZizDisplayObject::GetRoot() const
{
    const ZizDisplayObject* pRoot = this;
    while (pRoot->m_pParent != nullptr && pRoot->m_pParent != this)
        pRoot = pRoot->m_pParent;
    return pRoot;
}

ZizDisplayObject* ZizDisplayObject::GetRoot()
{
    return const_cast<ZizDisplayObject*>(static_cast<const ZizDisplayObject*>(this)->GetRoot());
}

void ZizDisplayObject::GetAncestors(std::vector<ZizDisplayObject*>& vAncestors) const
{
    std::vector<ZizDisplayObject*> vChain;
    for (ZizDisplayObject* pAncestor = m_pParent; pAncestor != nullptr && pAncestor != this;
         pAncestor = pAncestor->m_pParent)
        vChain.push_back(pAncestor);
    vAncestors.insert(vAncestors.begin(), vChain.rbegin(), vChain.rend());
}

void ZizDisplayObject::GetDescendants(std::vector<ZizDisplayObject*>& vDescendants, bool bSkipHidden) const
{
    const bool bHidden = bSkipHidden && IsHidden();
    if (!bHidden)
        vDescendants.push_back(const_cast<ZizDisplayObject*>(this));
    if (bHidden && AreChildrenHiddenWithParent())
        return;
    for (const ZizDisplayObject* pChild : m_lChildren)
        pChild->GetDescendants(vDescendants, bSkipHidden);
}

void ZizDisplayObject::GetSelectedDescendants(std::vector<ZizDisplayObject*>& vSelected) const
{
    if (IsSelected())
        vSelected.push_back(const_cast<ZizDisplayObject*>(this));
    for (const ZizDisplayObject* pChild : m_lChildren)
        pChild->GetSelectedDescendants(vSelected);
}

bool ZizDisplayObject::IsAncestorSelected() const
{
    for (const ZizDisplayObject* pAncestor = m_pParent; pAncestor != nullptr && pAncestor != this;
         pAncestor = pAncestor->m_pParent)
        if (pAncestor->IsSelected())
            return true;
    return false;
}

bool ZizDisplayObject::IsLegalScenegraphLink(ZizDisplayObject* pA, ZizDisplayObject* pB) const
{
    return pA != pB && (pB == nullptr || !pB->IsAncestor(pA));
}

void ZizDisplayObject::RecursiveSelect(bool bSelect)
{
    Select(bSelect);
    for (ZizDisplayObject* pChild : m_lChildren)
        pChild->RecursiveSelect(bSelect);
}
