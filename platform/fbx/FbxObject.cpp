#include "platform/fbx/FbxObject.h"

#include "platform/fbx/FbxManager.h"
#include "platform/fbx/FbxScene.h"

#include <algorithm>
#include <strings.h>

namespace
{
template <class T> bool Remove(std::vector<T>& v, const T& value)
{
    const auto it = std::find(v.begin(), v.end(), value);
    if (it == v.end())
        return false;
    v.erase(it);
    return true;
}
} // namespace

FbxObject::FbxObject(FbxManager& rManager, const char* pName)
    : m_pManager(&rManager), m_strName(pName ? pName : ""), m_nUniqueId(rManager.NextUniqueId())
{
}

FbxObject::~FbxObject()
{
    if (!m_pManager->IsTearingDown())
        DisconnectAll();
}

void FbxObject::DisconnectAll()
{
    for (FbxObject* pSrc : m_vSrc)
        Remove(pSrc->m_vDst, this);
    for (FbxObject* pDst : m_vDst)
    {
        Remove(pDst->m_vSrc, this);
        ++pDst->m_nSrcGeneration;
    }
    for (FbxPropertyRecord* pRecord : m_vDstProperties)
        Remove(pRecord->m_vSrcObjects, this);
    for (auto& pRecord : m_vProperties)
        for (FbxObject* pSrc : pRecord->m_vSrcObjects)
            Remove(pSrc->m_vDstProperties, pRecord.get());
    m_vSrc.clear();
    ++m_nSrcGeneration;
    m_vDst.clear();
    m_vDstProperties.clear();
}

FbxScene* FbxObject::GetScene() const
{
    // Breadth-first up the destinations: nodes reach the scene through their parents.
    std::vector<const FbxObject*> vVisit{this};
    for (size_t i = 0; i < vVisit.size() && i < 4096; ++i)
    {
        if (auto* pScene = dynamic_cast<FbxScene*>(const_cast<FbxObject*>(vVisit[i])))
            return pScene;
        for (FbxObject* pDst : vVisit[i]->m_vDst)
            if (std::find(vVisit.begin(), vVisit.end(), pDst) == vVisit.end())
                vVisit.push_back(pDst);
        for (FbxPropertyRecord* pRecord : vVisit[i]->m_vDstProperties)
            if (std::find(vVisit.begin(), vVisit.end(), pRecord->m_pOwner) == vVisit.end())
                vVisit.push_back(pRecord->m_pOwner);
    }
    return nullptr;
}

void FbxObject::Destroy(bool) { m_pManager->DestroyObject(this); }

FbxProperty FbxObject::FindProperty(const char* pName, bool bCaseSensitive) const
{
    if (!pName)
        return FbxProperty();
    for (const auto& pRecord : m_vProperties)
        if (bCaseSensitive ? pRecord->m_strName == pName : strcasecmp(pRecord->m_strName.c_str(), pName) == 0)
            return FbxProperty(pRecord.get());
    return FbxProperty();
}

FbxProperty FbxObject::CreateProperty(const char* pName, EFbxType eType, const char* pFileType, const char* pLabel,
                                      const char* pFlags)
{
    FbxProperty cExisting = FindProperty(pName);
    if (cExisting.IsValid())
        return cExisting;
    auto pRecord = std::make_unique<FbxPropertyRecord>();
    pRecord->m_pOwner = this;
    pRecord->m_strName = pName ? pName : "";
    pRecord->m_eType = eType;
    pRecord->m_strFileType = pFileType ? pFileType : "";
    pRecord->m_strLabel = pLabel ? pLabel : "";
    pRecord->m_strFlags = pFlags ? pFlags : "";
    m_vProperties.push_back(std::move(pRecord));
    return FbxProperty(m_vProperties.back().get());
}

bool FbxObject::ConnectSrcObject(FbxObject* pObject)
{
    if (!pObject || pObject == this || IsConnectedSrcObject(pObject))
        return false;
    m_vSrc.push_back(pObject);
    ++m_nSrcGeneration;
    pObject->m_vDst.push_back(this);
    return true;
}

bool FbxObject::DisconnectSrcObject(FbxObject* pObject)
{
    if (!pObject || !Remove(m_vSrc, pObject))
        return false;
    ++m_nSrcGeneration;
    Remove(pObject->m_vDst, this);
    return true;
}

bool FbxObject::IsConnectedSrcObject(const FbxObject* pObject) const
{
    return std::find(m_vSrc.begin(), m_vSrc.end(), pObject) != m_vSrc.end();
}

FbxProperty FbxObject::GetDstProperty(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetDstPropertyCount() ? FbxProperty(m_vDstProperties[nIndex]) : FbxProperty();
}
