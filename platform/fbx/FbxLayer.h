#pragma once

#include "platform/fbx/FbxMath.h"
#include "platform/fbx/FbxNodeAttribute.h"

#include <memory>
#include <string>
#include <vector>

class FbxLayerContainer;

// A growable array of layer-element values.
template <class T> class FbxLayerElementArrayTemplate
{
public:
    int Add(const T& value)
    {
        m_v.push_back(value);
        return GetCount() - 1;
    }
    int GetCount() const { return static_cast<int>(m_v.size()); }
    void SetCount(int n) { m_v.resize(n > 0 ? n : 0); }
    void Resize(int n) { SetCount(n); }
    void Clear() { m_v.clear(); }
    T GetAt(int n) const { return m_v[n]; }
    void SetAt(int n, const T& value) { m_v[n] = value; }
    T& operator[](int n) { return m_v[n]; }
    const T& operator[](int n) const { return m_v[n]; }
    std::vector<T>& Values() { return m_v; }
    const std::vector<T>& Values() const { return m_v; }

private:
    std::vector<T> m_v;
};

// Per-vertex or per-polygon data of a mesh: how it maps onto the mesh and how it is referenced.
class FbxLayerElement
{
public:
    enum EType
    {
        eUnknown,
        eNormal,
        eBinormal,
        eTangent,
        eMaterial,
        ePolygonGroup,
        eUV,
        eVertexColor,
        eSmoothing,
        eVertexCrease,
        eEdgeCrease,
        eHole,
        eUserData,
        eVisibility,
        eTextureDiffuse,
        eTextureDiffuseFactor,
        eTextureEmissive,
        eTextureEmissiveFactor,
        eTextureAmbient,
        eTextureAmbientFactor,
        eTextureSpecular,
        eTextureSpecularFactor,
        eTextureShininess,
        eTextureNormalMap,
        eTextureBump,
        eTextureTransparency,
        eTextureTransparencyFactor,
        eTextureReflection,
        eTextureReflectionFactor,
        eTextureDisplacement,
        eTextureDisplacementVector,
        eTypeCount
    };
    enum EMappingMode
    {
        eNone,
        eByControlPoint,
        eByPolygonVertex,
        eByPolygon,
        eByEdge,
        eAllSame
    };
    enum EReferenceMode
    {
        eDirect,
        eIndex,
        eIndexToDirect
    };

    virtual ~FbxLayerElement() = default;
    virtual EType GetType() const = 0;
    const char* GetName() const { return m_strName.c_str(); }
    void SetName(const char* pName) { m_strName = pName ? pName : ""; }
    EMappingMode GetMappingMode() const { return m_eMapping; }
    void SetMappingMode(EMappingMode e) { m_eMapping = e; }
    EReferenceMode GetReferenceMode() const { return m_eReference; }
    void SetReferenceMode(EReferenceMode e) { m_eReference = e; }
    FbxLayerElementArrayTemplate<int>& GetIndexArray() { return m_cIndex; }
    const FbxLayerElementArrayTemplate<int>& GetIndexArray() const { return m_cIndex; }
    // The direct-array entry for an index of the mapping (corner, control point or polygon), or -1.
    int ResolveIndex(int nMappingIndex) const;
    virtual int GetDirectCount() const { return 0; }

private:
    std::string m_strName;
    EMappingMode m_eMapping = eNone;
    EReferenceMode m_eReference = eDirect;
    FbxLayerElementArrayTemplate<int> m_cIndex;
};

template <class T> class FbxLayerElementTemplate : public FbxLayerElement
{
public:
    FbxLayerElementArrayTemplate<T>& GetDirectArray() { return m_cDirect; }
    const FbxLayerElementArrayTemplate<T>& GetDirectArray() const { return m_cDirect; }
    int GetDirectCount() const override { return m_cDirect.GetCount(); }

private:
    FbxLayerElementArrayTemplate<T> m_cDirect;
};

#define FBX_LAYER_ELEMENT(Class, Base, Type)                                                                      \
    class Class : public Base                                                                                     \
    {                                                                                                             \
    public:                                                                                                       \
        static Class* Create(FbxLayerContainer* pOwner, const char* pName);                                       \
        EType GetType() const override { return Type; }                                                           \
    };

FBX_LAYER_ELEMENT(FbxLayerElementNormal, FbxLayerElementTemplate<FbxVector4>, eNormal)
FBX_LAYER_ELEMENT(FbxLayerElementBinormal, FbxLayerElementTemplate<FbxVector4>, eBinormal)
FBX_LAYER_ELEMENT(FbxLayerElementTangent, FbxLayerElementTemplate<FbxVector4>, eTangent)
FBX_LAYER_ELEMENT(FbxLayerElementUV, FbxLayerElementTemplate<FbxVector2>, eUV)
FBX_LAYER_ELEMENT(FbxLayerElementVertexColor, FbxLayerElementTemplate<FbxColor>, eVertexColor)
FBX_LAYER_ELEMENT(FbxLayerElementSmoothing, FbxLayerElementTemplate<int>, eSmoothing)
// Material slots: the index array holds the node's material index per polygon (or one for all).
FBX_LAYER_ELEMENT(FbxLayerElementMaterial, FbxLayerElement, eMaterial)

// One layer: at most one element of each kind.
class FbxLayer
{
public:
    void SetNormals(FbxLayerElementNormal* p) { m_pNormals = p; }
    void SetBinormals(FbxLayerElementBinormal* p) { m_pBinormals = p; }
    void SetTangents(FbxLayerElementTangent* p) { m_pTangents = p; }
    void SetMaterials(FbxLayerElementMaterial* p) { m_pMaterials = p; }
    void SetVertexColors(FbxLayerElementVertexColor* p) { m_pColors = p; }
    void SetSmoothing(FbxLayerElementSmoothing* p) { m_pSmoothing = p; }
    // UV sets are stored per texture channel; the diffuse channel is the usual one.
    void SetUVs(FbxLayerElementUV* p, FbxLayerElement::EType eChannel = FbxLayerElement::eTextureDiffuse);

    FbxLayerElementNormal* GetNormals() const { return m_pNormals; }
    FbxLayerElementBinormal* GetBinormals() const { return m_pBinormals; }
    FbxLayerElementTangent* GetTangents() const { return m_pTangents; }
    FbxLayerElementMaterial* GetMaterials() const { return m_pMaterials; }
    FbxLayerElementVertexColor* GetVertexColors() const { return m_pColors; }
    FbxLayerElementSmoothing* GetSmoothing() const { return m_pSmoothing; }
    FbxLayerElementUV* GetUVs(FbxLayerElement::EType eChannel = FbxLayerElement::eTextureDiffuse) const;
    int GetUVSetCount() const;
    FbxLayerElementUV* GetUVSetAt(int n) const;

private:
    FbxLayerElementNormal* m_pNormals = nullptr;
    FbxLayerElementBinormal* m_pBinormals = nullptr;
    FbxLayerElementTangent* m_pTangents = nullptr;
    FbxLayerElementMaterial* m_pMaterials = nullptr;
    FbxLayerElementVertexColor* m_pColors = nullptr;
    FbxLayerElementSmoothing* m_pSmoothing = nullptr;
    std::vector<std::pair<FbxLayerElement::EType, FbxLayerElementUV*>> m_vUVs;
};

// An attribute with layers of elements; it owns the elements created on it.
class FbxLayerContainer : public FbxNodeAttribute
{
    FBXSDK_OBJECT_DECLARE(FbxLayerContainer, FbxNodeAttribute)
public:
    int CreateLayer();
    int GetLayerCount() const { return static_cast<int>(m_vLayers.size()); }
    FbxLayer* GetLayer(int nIndex) const;

    template <class T> T* AdoptElement(T* pElement)
    {
        m_vElements.emplace_back(pElement);
        return pElement;
    }
    // Drops every layer and element (used when geometry is rebuilt).
    void ClearLayers();

private:
    std::vector<std::unique_ptr<FbxLayer>> m_vLayers;
    std::vector<std::unique_ptr<FbxLayerElement>> m_vElements;
};
