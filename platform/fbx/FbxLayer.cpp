#include "platform/fbx/FbxLayer.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxLayerContainer)

#define FBX_LAYER_ELEMENT_IMPLEMENT(Class)                                                                        \
    Class* Class::Create(FbxLayerContainer* pOwner, const char* pName)                                            \
    {                                                                                                             \
        if (!pOwner)                                                                                              \
            return nullptr;                                                                                       \
        Class* pElement = pOwner->AdoptElement(new Class());                                                      \
        pElement->SetName(pName);                                                                                 \
        return pElement;                                                                                          \
    }

FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementNormal)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementBinormal)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementTangent)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementUV)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementVertexColor)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementSmoothing)
FBX_LAYER_ELEMENT_IMPLEMENT(FbxLayerElementMaterial)

int FbxLayerElement::ResolveIndex(int nMappingIndex) const
{
    if (m_eMapping == eAllSame)
        nMappingIndex = 0;
    if (nMappingIndex < 0)
        return -1;
    if (m_eReference == eDirect)
        return nMappingIndex < GetDirectCount() || GetType() == eMaterial ? nMappingIndex : -1;
    if (nMappingIndex >= m_cIndex.GetCount())
        return -1;
    const int n = m_cIndex.GetAt(nMappingIndex);
    return GetType() == eMaterial || (n >= 0 && n < GetDirectCount()) ? n : -1;
}

void FbxLayer::SetUVs(FbxLayerElementUV* p, FbxLayerElement::EType eChannel)
{
    for (auto& rEntry : m_vUVs)
        if (rEntry.first == eChannel)
        {
            rEntry.second = p;
            return;
        }
    m_vUVs.emplace_back(eChannel, p);
}

FbxLayerElementUV* FbxLayer::GetUVs(FbxLayerElement::EType eChannel) const
{
    for (const auto& rEntry : m_vUVs)
        if (rEntry.first == eChannel)
            return rEntry.second;
    return nullptr;
}

int FbxLayer::GetUVSetCount() const
{
    int n = 0;
    for (const auto& rEntry : m_vUVs)
        n += rEntry.second ? 1 : 0;
    return n;
}

FbxLayerElementUV* FbxLayer::GetUVSetAt(int n) const
{
    for (const auto& rEntry : m_vUVs)
        if (rEntry.second && n-- == 0)
            return rEntry.second;
    return nullptr;
}

FbxLayerContainer::FbxLayerContainer(FbxManager& rManager, const char* pName) : FbxNodeAttribute(rManager, pName) {}

int FbxLayerContainer::CreateLayer()
{
    m_vLayers.push_back(std::make_unique<FbxLayer>());
    return GetLayerCount() - 1;
}

FbxLayer* FbxLayerContainer::GetLayer(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLayerCount() ? m_vLayers[nIndex].get() : nullptr;
}

void FbxLayerContainer::ClearLayers()
{
    m_vLayers.clear();
    m_vElements.clear();
}
