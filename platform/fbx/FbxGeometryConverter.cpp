#include "platform/fbx/FbxGeometryConverter.h"

#include "platform/fbx/FbxMesh.h"
#include "platform/fbx/FbxScene.h"

#include <set>

namespace
{
// Rebuilds an element for the new corners (each naming its old corner) and polygons.
template <class T>
void Remap(FbxLayerElementArrayTemplate<T>& rArray, const std::vector<int>& vFrom)
{
    std::vector<T> v;
    v.reserve(vFrom.size());
    for (int n : vFrom)
        v.push_back(n < rArray.GetCount() ? rArray.GetAt(n) : T());
    rArray.Values() = std::move(v);
}

template <class E> void RemapElement(E* pElement, const std::vector<int>& vCorners, const std::vector<int>& vPolygons)
{
    if (!pElement)
        return;
    const auto eMapping = pElement->GetMappingMode();
    const std::vector<int>* pFrom = eMapping == FbxLayerElement::eByPolygonVertex ? &vCorners
                                    : eMapping == FbxLayerElement::eByPolygon      ? &vPolygons
                                                                                   : nullptr;
    if (eMapping == FbxLayerElement::eByEdge)
    {
        pElement->SetMappingMode(FbxLayerElement::eNone); // the edges change; their data no longer fits
        return;
    }
    if (!pFrom)
        return;
    if (pElement->GetReferenceMode() == FbxLayerElement::eDirect)
    {
        if constexpr (!std::is_same_v<E, FbxLayerElementMaterial>)
            Remap(pElement->GetDirectArray(), *pFrom);
        else
            Remap(pElement->GetIndexArray(), *pFrom);
    }
    else
        Remap(pElement->GetIndexArray(), *pFrom);
}
} // namespace

void FbxGeometryConverter::TriangulateMesh(FbxMesh& rMesh)
{
    if (rMesh.IsTriangleMesh())
        return;
    std::vector<int> vEncoded, vCorners, vPolygons;
    for (int p = 0; p < rMesh.GetPolygonCount(); ++p)
    {
        const int nSize = rMesh.GetPolygonSize(p), nStart = rMesh.GetPolygonVertexIndex(p);
        if (nSize < 3)
        {
            // Lines and points stay as they are.
            for (int k = 0; k < nSize; ++k)
            {
                vEncoded.push_back(k + 1 == nSize ? ~rMesh.GetPolygonVertex(p, k) : rMesh.GetPolygonVertex(p, k));
                vCorners.push_back(nStart + k);
            }
            if (nSize > 0)
                vPolygons.push_back(p);
            continue;
        }
        for (int k = 1; k + 1 < nSize; ++k)
        {
            for (int c : {0, k, k + 1})
                vCorners.push_back(nStart + c);
            vEncoded.insert(vEncoded.end(), {rMesh.GetPolygonVertex(p, 0), rMesh.GetPolygonVertex(p, k),
                                             ~rMesh.GetPolygonVertex(p, k + 1)});
            vPolygons.push_back(p);
        }
    }
    std::set<FbxLayerElement*> cDone;
    for (int l = 0; l < rMesh.GetLayerCount(); ++l)
    {
        FbxLayer* pLayer = rMesh.GetLayer(l);
        auto remap = [&](auto* pElement)
        {
            if (pElement && cDone.insert(pElement).second)
                RemapElement(pElement, vCorners, vPolygons);
        };
        remap(pLayer->GetNormals());
        remap(pLayer->GetBinormals());
        remap(pLayer->GetTangents());
        remap(pLayer->GetVertexColors());
        remap(pLayer->GetSmoothing());
        remap(pLayer->GetMaterials());
        for (int k = 0; k < pLayer->GetUVSetCount(); ++k)
            remap(pLayer->GetUVSetAt(k));
    }
    rMesh.SetPolygonVertexIndices(vEncoded);
}

bool FbxGeometryConverter::Triangulate(FbxScene* pScene, bool bReplace, bool bLegacy)
{
    if (!pScene)
        return false;
    for (int n = 0; n < pScene->GetNodeCount(); ++n)
        Triangulate(pScene->GetNode(n)->GetNodeAttribute(), bReplace, bLegacy);
    return true;
}

FbxNodeAttribute* FbxGeometryConverter::Triangulate(FbxNodeAttribute* pAttribute, bool, bool)
{
    if (auto* pMesh = dynamic_cast<FbxMesh*>(pAttribute))
        TriangulateMesh(*pMesh);
    return pAttribute;
}
