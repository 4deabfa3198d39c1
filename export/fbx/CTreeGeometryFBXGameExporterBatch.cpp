#include "export/fbx/CTreeGeometryFBXGameExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"

#include <algorithm>

namespace
{
FbxDouble3 Double3(const ZizVec3& v)
{
    return FbxDouble3(v.x, v.y, v.z);
}

template <class T> T* MakeElement(FbxMesh* pMesh, const std::string& strName)
{
    T* pElement = T::Create(pMesh, strName.c_str());
    pElement->SetMappingMode(FbxLayerElement::eByPolygonVertex);
    pElement->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    return pElement;
}

// A per-vertex element of four packed floats on layer 0, when the packer wrote them.
template <class T> T* MakeVectorElement(FbxMesh* pMesh, const char* szName, const std::vector<ZizVec4>& vValues)
{
    if (vValues.empty())
        return nullptr;
    T* pElement = MakeElement<T>(pMesh, szName);
    for (const ZizVec4& v : vValues)
        pElement->GetDirectArray().Add(FbxVector4(v.x, v.y, v.z, v.w));
    return pElement;
}
} // namespace

void CTreeGeometryFBXGameExporter::ExportBatchRecursive(STreeGeometryBatch* pBatch, FbxNode* pParent)
{
    if (ExporterCancelled())
        return;
    const float fTotal = static_cast<float>(std::max(m_pGeometry->m_nBatchCount, 1));
    ExporterSetProgress("Exporting geometry", static_cast<float>(m_uiBatchCounter++) / fTotal);
    if (!pParent)
        pParent = m_pScene->GetRootNode();
    FbxNode* pNode =
        FbxExportCommon::PolygonCount(pBatch) != 0 ? ExportMesh(pBatch, pParent) : ExportGroup(pBatch, pParent);
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            break;
        ExportBatchRecursive(pChild, pNode);
    }
}

FbxNode* CTreeGeometryFBXGameExporter::ExportGroup(STreeGeometryBatch* pBatch, FbxNode* pParent)
{
    const int nRoot = m_pGeometry->m_sOptions.m_nFBXRootObject;
    if (nRoot != SExportOptions::FBX_ROOT_TRANSFORM && nRoot != SExportOptions::FBX_ROOT_LOD_GROUP)
        return m_pScene->GetRootNode();
    FbxNode* pNode = FbxNode::Create(m_pManager, pBatch->m_strName.c_str());
    if (nRoot == SExportOptions::FBX_ROOT_LOD_GROUP)
        pNode->SetNodeAttribute(FbxLODGroup::Create(m_pManager, pBatch->m_strName.c_str()));
    pParent->AddChild(pNode);
    return pNode;
}

FbxNode* CTreeGeometryFBXGameExporter::ExportMesh(STreeGeometryBatch* pBatch, FbxNode* pParent)
{
    const ZizMatrix3& M = m_pGeometry->m_matTransform;
    const bool bBones = m_pGeometry->m_sOptions.m_bIncludeBones;
    FbxNode* pNode = FbxNode::Create(m_pManager, pBatch->m_strName.c_str());
    pParent->AddChild(pNode);
    if (!bBones)
        pNode->LclTranslation.Set(Double3(M * pBatch->m_vecRelativeAnchor));
    FbxMesh* pMesh = FbxMesh::Create(m_pManager, pBatch->m_strName.c_str());
    pNode->SetNodeAttribute(pMesh);
    pNode->SetShadingMode(FbxNode::eFullShading);

    SPackedData sData;
    m_cPacker.PackBatch(pBatch, sData);
    const size_t nLayers = std::max<size_t>({sData.m_vUVNames.size(), sData.m_vColorNames.size(), 1});
    while (static_cast<size_t>(pMesh->GetLayerCount()) < nLayers)
        pMesh->CreateLayer();

    // Control points: packed positions, relative to the batch unless bones are written.
    const int nPoints = static_cast<int>(pBatch->m_vPoints.size());
    pMesh->InitControlPoints(nPoints);
    const ZizVec3 vecOrigin = bBones ? ZizVec3(0.0f, 0.0f, 0.0f) : M * pBatch->m_vecAnchor;
    CFbxSkeleton::ClusterMap mapClusters;
    for (int i = 0; i < nPoints; ++i)
    {
        const unsigned uiVertex = pBatch->m_vPoints[i];
        const ZizVec4 v = uiVertex < sData.m_vPositions.size() ? sData.m_vPositions[uiVertex] : ZizVec4();
        const ZizVec3 p = ZizVec3(v.x, v.y, v.z) - vecOrigin;
        pMesh->GetControlPoints()[i] = FbxVector4(p.x, p.y, p.z, 1.0);
        if (bBones)
            AssociateVertexToSkin(p, pBatch->m_vVertices[uiVertex].m_uiBoneId, static_cast<unsigned>(i), mapClusters);
    }

    std::vector<FbxLayerElementArrayTemplate<int>*> vIndexArrays;
    FbxLayer* pLayer0 = pMesh->GetLayer(0);
    if (auto* p = MakeVectorElement<FbxLayerElementNormal>(pMesh, "normal", sData.m_vNormals))
        pLayer0->SetNormals(p), vIndexArrays.push_back(&p->GetIndexArray());
    if (auto* p = MakeVectorElement<FbxLayerElementBinormal>(pMesh, "binormal", sData.m_vBinormals))
        pLayer0->SetBinormals(p), vIndexArrays.push_back(&p->GetIndexArray());
    if (auto* p = MakeVectorElement<FbxLayerElementTangent>(pMesh, "tangent", sData.m_vTangents))
        pLayer0->SetTangents(p), vIndexArrays.push_back(&p->GetIndexArray());
    for (size_t k = 0; k < sData.m_vUVNames.size(); ++k)
    {
        const std::vector<ZizVec2>& vUVs = sData.m_mapUVs[sData.m_vUVNames[k]];
        if (vUVs.empty())
            continue;
        auto* pUV = MakeElement<FbxLayerElementUV>(pMesh, sData.m_vUVNames[k]);
        for (const ZizVec2& uv : vUVs)
            pUV->GetDirectArray().Add(FbxVector2(uv.x, uv.y));
        pMesh->GetLayer(static_cast<int>(k))->SetUVs(pUV, FbxLayerElement::eTextureDiffuse);
        // Set 0's indices come from AddPolygon's texture index; the others are appended here.
        if (k > 0)
            vIndexArrays.push_back(&pUV->GetIndexArray());
    }
    for (size_t k = 0; k < sData.m_vColorNames.size(); ++k)
    {
        const SPackedData::SColor& sColor = sData.m_mapColors[sData.m_vColorNames[k]];
        if (sColor.m_vValues.empty())
            continue;
        auto* pColors = MakeElement<FbxLayerElementVertexColor>(pMesh, sData.m_vColorNames[k]);
        for (const ZizVec4& c : sColor.m_vValues)
            pColors->GetDirectArray().Add(FbxColor(c.x, c.y, c.z, c.w));
        pMesh->GetLayer(static_cast<int>(k))->SetVertexColors(pColors);
        vIndexArrays.push_back(&pColors->GetIndexArray());
        m_bPackedColorsOutOfRange = m_bPackedColorsOutOfRange || !sColor.m_bNormalized;
    }

    auto* pMaterials = FbxLayerElementMaterial::Create(pMesh, "material");
    pMaterials->SetMappingMode(FbxLayerElement::eByPolygon);
    pMaterials->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    pMaterials->GetIndexArray().SetCount(FbxExportCommon::PolygonCount(pBatch));
    pLayer0->SetMaterials(pMaterials);
    FbxExportCommon::AddPolygonGroups(pMesh, pNode, pBatch, m_mapMaterials, vIndexArrays);
    if (bBones)
        m_cSkeleton.AddSkin(pMesh, mapClusters);
    return pNode;
}
