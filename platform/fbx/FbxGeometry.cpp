#include "platform/fbx/FbxGeometry.h"

#include "platform/fbx/FbxAnimation.h"
#include "platform/fbx/FbxManager.h"

#include <cstring>

FBXSDK_OBJECT_IMPLEMENT(FbxGeometryBase)
FBXSDK_OBJECT_IMPLEMENT(FbxGeometry)
FBXSDK_OBJECT_IMPLEMENT(FbxShape)

FbxGeometryBase::FbxGeometryBase(FbxManager& rManager, const char* pName) : FbxLayerContainer(rManager, pName) {}

void FbxGeometryBase::InitControlPoints(int nCount)
{
    m_vControlPoints.assign(nCount > 0 ? nCount : 0, FbxVector4(0, 0, 0, 1));
}

void FbxGeometryBase::SetControlPointAt(const FbxVector4& v, int nIndex)
{
    if (nIndex < 0)
        return;
    if (nIndex >= GetControlPointsCount())
        m_vControlPoints.resize(nIndex + 1, FbxVector4(0, 0, 0, 1));
    m_vControlPoints[nIndex] = v;
}

FbxVector4 FbxGeometryBase::GetControlPointAt(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetControlPointsCount() ? m_vControlPoints[nIndex] : FbxVector4();
}

namespace
{
// Elements of one kind across the layers, in layer order.
template <class T, class Get> std::vector<T*> Collect(const FbxLayerContainer& rContainer, Get get)
{
    std::vector<T*> v;
    for (int i = 0; i < rContainer.GetLayerCount(); ++i)
        if (T* p = get(*rContainer.GetLayer(i)))
            v.push_back(p);
    return v;
}

std::vector<FbxLayerElementUV*> AllUVs(const FbxLayerContainer& rContainer)
{
    std::vector<FbxLayerElementUV*> v;
    for (int i = 0; i < rContainer.GetLayerCount(); ++i)
        for (int k = 0; k < rContainer.GetLayer(i)->GetUVSetCount(); ++k)
            v.push_back(rContainer.GetLayer(i)->GetUVSetAt(k));
    return v;
}

template <class T> T* Nth(const std::vector<T*>& v, int n)
{
    return n >= 0 && n < static_cast<int>(v.size()) ? v[n] : nullptr;
}
} // namespace

void FbxGeometryBase::GetUVSetNames(FbxStringList& rNames) const
{
    rNames.Clear();
    for (FbxLayerElementUV* p : AllUVs(*this))
        rNames.Add(p->GetName());
}

int FbxGeometryBase::GetElementUVCount() const { return static_cast<int>(AllUVs(*this).size()); }
FbxLayerElementUV* FbxGeometryBase::GetElementUV(int nIndex) const { return Nth(AllUVs(*this), nIndex); }
FbxLayerElementUV* FbxGeometryBase::GetElementUV(const char* pName) const
{
    for (FbxLayerElementUV* p : AllUVs(*this))
        if (pName && std::strcmp(p->GetName(), pName) == 0)
            return p;
    return nullptr;
}

int FbxGeometryBase::GetElementNormalCount() const
{
    return static_cast<int>(Collect<FbxLayerElementNormal>(*this, [](const FbxLayer& l) { return l.GetNormals(); }).size());
}
FbxLayerElementNormal* FbxGeometryBase::GetElementNormal(int nIndex) const
{
    return Nth(Collect<FbxLayerElementNormal>(*this, [](const FbxLayer& l) { return l.GetNormals(); }), nIndex);
}
int FbxGeometryBase::GetElementVertexColorCount() const
{
    return static_cast<int>(
        Collect<FbxLayerElementVertexColor>(*this, [](const FbxLayer& l) { return l.GetVertexColors(); }).size());
}
FbxLayerElementVertexColor* FbxGeometryBase::GetElementVertexColor(int nIndex) const
{
    return Nth(Collect<FbxLayerElementVertexColor>(*this, [](const FbxLayer& l) { return l.GetVertexColors(); }),
               nIndex);
}
int FbxGeometryBase::GetElementMaterialCount() const
{
    return static_cast<int>(
        Collect<FbxLayerElementMaterial>(*this, [](const FbxLayer& l) { return l.GetMaterials(); }).size());
}
FbxLayerElementMaterial* FbxGeometryBase::GetElementMaterial(int nIndex) const
{
    return Nth(Collect<FbxLayerElementMaterial>(*this, [](const FbxLayer& l) { return l.GetMaterials(); }), nIndex);
}

FbxGeometry::FbxGeometry(FbxManager& rManager, const char* pName) : FbxGeometryBase(rManager, pName) {}

int FbxGeometry::AddDeformer(FbxDeformer* pDeformer)
{
    if (!pDeformer)
        return -1;
    ConnectSrcObject(pDeformer);
    for (int i = 0; i < GetDeformerCount(); ++i)
        if (GetDeformer(i) == pDeformer)
            return i;
    return -1;
}

int FbxGeometry::GetDeformerCount(FbxDeformer::EDeformerType eType) const
{
    int n = 0;
    for (int i = 0; i < GetDeformerCount(); ++i)
        n += GetDeformer(i)->GetDeformerType() == eType ? 1 : 0;
    return n;
}

FbxDeformer* FbxGeometry::GetDeformer(int nIndex, FbxDeformer::EDeformerType eType) const
{
    for (int i = 0; i < GetDeformerCount(); ++i)
        if (GetDeformer(i)->GetDeformerType() == eType && nIndex-- == 0)
            return GetDeformer(i);
    return nullptr;
}

int FbxGeometry::GetShapeCount() const
{
    int n = 0;
    for (int i = 0; i < GetDeformerCount(FbxDeformer::eBlendShape); ++i)
    {
        auto* pBlend = static_cast<FbxBlendShape*>(GetDeformer(i, FbxDeformer::eBlendShape));
        for (int c = 0; c < pBlend->GetBlendShapeChannelCount(); ++c)
            n += pBlend->GetBlendShapeChannel(c)->GetTargetShapeCount();
    }
    return n;
}

FbxAnimCurve* FbxGeometry::GetShapeChannel(int nBlendShape, int nChannel, FbxAnimLayer* pLayer, bool bCreate) const
{
    auto* pBlend = static_cast<FbxBlendShape*>(GetDeformer(nBlendShape, FbxDeformer::eBlendShape));
    FbxBlendShapeChannel* pChannel = pBlend ? pBlend->GetBlendShapeChannel(nChannel) : nullptr;
    return pChannel && pLayer ? pChannel->DeformPercent.GetCurve(pLayer, bCreate) : nullptr;
}

FbxShape::FbxShape(FbxManager& rManager, const char* pName) : FbxGeometryBase(rManager, pName) {}

FbxBlendShapeChannel* FbxShape::GetBlendShapeChannel() const { return GetDstObject<FbxBlendShapeChannel>(0); }
