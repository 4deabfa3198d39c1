#include "platform/fbx/FbxMesh.h"

#include "platform/fbx/FbxManager.h"

FBXSDK_OBJECT_IMPLEMENT(FbxMesh)

FbxMesh::FbxMesh(FbxManager& rManager, const char* pName) : FbxGeometry(rManager, pName) {}

void FbxMesh::BeginPolygon(int nMaterial, int, int, bool)
{
    if (m_bOpen)
        EndPolygon();
    m_bOpen = true;
    m_vPolygonStart.push_back(static_cast<int>(m_vPolygonVertices.size()));
    FbxLayer* pLayer = GetLayer(0);
    FbxLayerElementMaterial* pMaterials = pLayer ? pLayer->GetMaterials() : nullptr;
    if (nMaterial < 0 || !pMaterials)
        return;
    auto& rIndex = pMaterials->GetIndexArray();
    const int nPolygon = pMaterials->GetMappingMode() == FbxLayerElement::eAllSame ? 0 : GetPolygonCount() - 1;
    if (rIndex.GetCount() <= nPolygon)
        rIndex.SetCount(nPolygon + 1);
    rIndex.SetAt(nPolygon, nMaterial);
}

void FbxMesh::AddPolygon(int nIndex, int nTextureUVIndex)
{
    if (!m_bOpen)
        return;
    m_vPolygonVertices.push_back(nIndex);
    if (nTextureUVIndex < 0)
        return;
    FbxLayer* pLayer = GetLayer(0);
    FbxLayerElementUV* pUV = pLayer ? pLayer->GetUVs() : nullptr;
    if (pUV && pUV->GetReferenceMode() != FbxLayerElement::eDirect)
        pUV->GetIndexArray().Add(nTextureUVIndex);
}

void FbxMesh::EndPolygon() { m_bOpen = false; }

int FbxMesh::GetPolygonSize(int nPolygon) const
{
    if (nPolygon < 0 || nPolygon >= GetPolygonCount())
        return -1;
    const int nEnd =
        nPolygon + 1 < GetPolygonCount() ? m_vPolygonStart[nPolygon + 1] : static_cast<int>(m_vPolygonVertices.size());
    return nEnd - m_vPolygonStart[nPolygon];
}

int FbxMesh::GetPolygonVertex(int nPolygon, int nPosition) const
{
    if (nPosition < 0 || nPosition >= GetPolygonSize(nPolygon))
        return -1;
    return m_vPolygonVertices[m_vPolygonStart[nPolygon] + nPosition];
}

int FbxMesh::GetPolygonVertexIndex(int nPolygon) const
{
    return nPolygon >= 0 && nPolygon < GetPolygonCount() ? m_vPolygonStart[nPolygon] : -1;
}

namespace
{
// The element's mapping index of a corner: the corner, its control point or its polygon.
int MappingIndex(const FbxLayerElement& rElement, int nPolygon, int nCorner, int nControlPoint)
{
    switch (rElement.GetMappingMode())
    {
    case FbxLayerElement::eByControlPoint:
        return nControlPoint;
    case FbxLayerElement::eByPolygonVertex:
        return nCorner;
    case FbxLayerElement::eByPolygon:
        return nPolygon;
    case FbxLayerElement::eAllSame:
        return 0;
    default:
        return -1;
    }
}
} // namespace

bool FbxMesh::GetPolygonVertexNormal(int nPolygon, int nPosition, FbxVector4& rNormal) const
{
    const FbxLayerElementNormal* pNormals = GetElementNormal(0);
    const int nControlPoint = GetPolygonVertex(nPolygon, nPosition);
    if (!pNormals || nControlPoint < 0)
        return false;
    const int n = pNormals->ResolveIndex(
        MappingIndex(*pNormals, nPolygon, m_vPolygonStart[nPolygon] + nPosition, nControlPoint));
    if (n < 0)
        return false;
    rNormal = pNormals->GetDirectArray().GetAt(n);
    return true;
}

bool FbxMesh::GetPolygonVertexUV(int nPolygon, int nPosition, const char* pUVSetName, FbxVector2& rUV,
                                 bool& bUnmapped) const
{
    bUnmapped = true;
    const FbxLayerElementUV* pUVs = pUVSetName ? GetElementUV(pUVSetName) : GetElementUV(0);
    const int nControlPoint = GetPolygonVertex(nPolygon, nPosition);
    if (!pUVs || nControlPoint < 0)
        return false;
    const int n =
        pUVs->ResolveIndex(MappingIndex(*pUVs, nPolygon, m_vPolygonStart[nPolygon] + nPosition, nControlPoint));
    if (n < 0)
        return false;
    rUV = pUVs->GetDirectArray().GetAt(n);
    bUnmapped = false;
    return true;
}

bool FbxMesh::IsTriangleMesh() const
{
    for (int p = 0; p < GetPolygonCount(); ++p)
        if (GetPolygonSize(p) != 3)
            return false;
    return true;
}

void FbxMesh::SetPolygonVertexIndices(const std::vector<int>& vEncoded)
{
    m_vPolygonVertices.clear();
    m_vPolygonStart.clear();
    m_bOpen = false;
    bool bStart = true;
    for (int n : vEncoded)
    {
        if (bStart)
            m_vPolygonStart.push_back(static_cast<int>(m_vPolygonVertices.size()));
        m_vPolygonVertices.push_back(n < 0 ? ~n : n);
        bStart = n < 0;
    }
}

std::vector<int> FbxMesh::GetPolygonVertexIndicesEncoded() const
{
    std::vector<int> v(m_vPolygonVertices);
    for (int p = 0; p < GetPolygonCount(); ++p)
    {
        const int nSize = GetPolygonSize(p);
        if (nSize > 0)
            v[m_vPolygonStart[p] + nSize - 1] = ~v[m_vPolygonStart[p] + nSize - 1];
    }
    return v;
}
