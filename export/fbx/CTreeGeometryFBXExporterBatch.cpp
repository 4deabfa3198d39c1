#include "export/fbx/CTreeGeometryFBXExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"

namespace
{
FbxVector4 Point(const ZizVec3& v)
{
    return FbxVector4(v.x, v.y, v.z, 1.0);
}

FbxDouble3 Double3(const ZizVec3& v)
{
    return FbxDouble3(v.x, v.y, v.z);
}

template <class T> T* MakeElement(FbxMesh* pMesh, const char* szName, FbxLayerElement::EMappingMode eMapping)
{
    T* pElement = T::Create(pMesh, szName);
    pElement->SetMappingMode(eMapping);
    pElement->SetReferenceMode(FbxLayerElement::eIndexToDirect);
    return pElement;
}

// The mesh's layer elements; polygons append their corners' vertex indices to the index arrays.
struct SMeshElements
{
    FbxLayerElementMaterial* m_pMaterial;
    FbxLayerElementNormal* m_pNormal;
    FbxLayerElementUV* m_pUV;
    FbxLayerElementVertexColor* m_pColor;
    FbxLayerElementUV* m_pBlendAo;
};

SMeshElements MakeMeshElements(FbxMesh* pMesh)
{
    while (pMesh->GetLayerCount() < 2)
        pMesh->CreateLayer();
    using E = FbxLayerElement;
    SMeshElements s{MakeElement<FbxLayerElementMaterial>(pMesh, "material", E::eByPolygon),
                    MakeElement<FbxLayerElementNormal>(pMesh, "normal", E::eByPolygonVertex),
                    MakeElement<FbxLayerElementUV>(pMesh, "uv0", E::eByPolygonVertex),
                    MakeElement<FbxLayerElementVertexColor>(pMesh, "color", E::eByPolygonVertex),
                    MakeElement<FbxLayerElementUV>(pMesh, "blend_ao", E::eByPolygonVertex)};
    FbxLayer* pLayer0 = pMesh->GetLayer(0);
    pLayer0->SetMaterials(s.m_pMaterial);
    pLayer0->SetNormals(s.m_pNormal);
    pLayer0->SetUVs(s.m_pUV, E::eTextureDiffuse);
    pLayer0->SetVertexColors(s.m_pColor);
    pMesh->GetLayer(1)->SetUVs(s.m_pBlendAo, E::eTextureDiffuse);
    return s;
}

} // namespace

ZizVec3 CTreeGeometryFBXExporter::Place(const ZizVec3& vecPosition, const STreeGeometryBatch* pBatch) const
{
    const ZizMatrix3& M = m_pGeometry->m_matTransform;
    return m_pGeometry->m_sOptions.m_bIncludeBones ? M * vecPosition : M * (vecPosition - pBatch->m_vecAnchor);
}

void CTreeGeometryFBXExporter::ExportBatchRecursive(STreeGeometryBatch* pBatch, FbxNode* pParent)
{
    if (ExporterCancelled())
        return;
    if (!m_bAnimation)
        ReportProgress();
    const SExportOptions& s = m_pGeometry->m_sOptions;
    if (!pParent)
        pParent = m_pScene->GetRootNode();
    FbxNode* pNode = FbxNode::Create(m_pManager, pBatch->m_strName.c_str());
    if (!s.m_bIncludeBones)
        pNode->LclTranslation.Set(Double3(m_pGeometry->m_matTransform * pBatch->m_vecRelativeAnchor));
    pParent->AddChild(pNode);

    FbxNode* pMeshNode = s.m_bInclude3dGeometry ? ExportMesh(pBatch, pNode) : nullptr;
    if (s.m_bIncludeLeafReferences)
        ExportLeafReferences(pBatch, pNode);
    FbxNurbsCurve* pSpine =
        s.m_bIncludeBranchSpines && !pBatch->m_vSpine.empty() ? ExportSpine(pBatch, pParent) : nullptr;
    if (s.m_bAnimationWind && !pBatch->m_vVertices.empty())
        ExportPointCaches(pBatch, pMeshNode ? pMeshNode->GetMesh() : nullptr, pSpine);

    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (ExporterCancelled())
            break;
        ExportBatchRecursive(pChild, pNode);
    }
}

FbxNode* CTreeGeometryFBXExporter::ExportMesh(STreeGeometryBatch* pBatch, FbxNode* pNode)
{
    const ZizMatrix3& M = m_pGeometry->m_matTransform;
    FbxMesh* pMesh = FbxMesh::Create(m_pManager, pBatch->m_strName.c_str());
    const SMeshElements sElements = MakeMeshElements(pMesh);
    sElements.m_pMaterial->GetIndexArray().SetCount(FbxExportCommon::PolygonCount(pBatch));

    const int nPoints = static_cast<int>(pBatch->m_vPoints.size());
    pMesh->InitControlPoints(nPoints);
    FbxVector4* pControlPoints = pMesh->GetControlPoints();
    CFbxSkeleton::ClusterMap mapClusters;
    const bool bBones = m_pGeometry->m_sOptions.m_bIncludeBones;
    for (int i = 0; i < nPoints; ++i)
    {
        const SExportVertex& v = pBatch->m_vVertices[pBatch->m_vPoints[i]];
        const ZizVec3 p = Place(v.GetPosition(), pBatch);
        pControlPoints[i] = Point(p);
        if (bBones)
            AssociateVertexToSkin(p, v.m_uiBoneId, static_cast<unsigned>(i), mapClusters);
    }
    for (const SExportVertex& v : pBatch->m_vVertices)
    {
        ZizVec3 n = M * v.m_vecNormal;
        if (n.LengthSquared() != 0.0f)
            n = n.Normalized();
        sElements.m_pNormal->GetDirectArray().Add(Point(n));
        sElements.m_pUV->GetDirectArray().Add(FbxVector2(v.m_vecTexCoords.x, v.m_vecTexCoords.y));
        sElements.m_pColor->GetDirectArray().Add(FbxColor(v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z, 1.0));
        sElements.m_pBlendAo->GetDirectArray().Add(FbxVector2(v.m_fBlend, v.m_fAmbientOcclusion));
    }
    pNode->SetNodeAttribute(pMesh);
    pNode->SetShadingMode(FbxNode::eFullShading);

    const std::vector<FbxLayerElementArrayTemplate<int>*> vIndexArrays = {&sElements.m_pNormal->GetIndexArray(),
                                                                          &sElements.m_pColor->GetIndexArray(),
                                                                          &sElements.m_pBlendAo->GetIndexArray()};
    FbxExportCommon::AddPolygonGroups(pMesh, pNode, pBatch, m_mapMaterials, vIndexArrays);
    if (bBones)
        m_cSkeleton.AddSkin(pMesh, mapClusters);
    return pNode;
}

void CTreeGeometryFBXExporter::ExportLeafReferences(STreeGeometryBatch* pBatch, FbxNode* pNode)
{
    const ZizMatrix3& M = m_pGeometry->m_matTransform;
    for (const auto& [uiKey, vReferences] : pBatch->m_mapLeafReferences)
    {
        auto itMaterial = m_pGeometry->m_mapMaterials.find(static_cast<int>(uiKey));
        const std::string strName = itMaterial != m_pGeometry->m_mapMaterials.end() ? itMaterial->second.m_strName : "";
        FbxNode* pGroup = FbxNode::Create(m_pManager, strName.c_str());
        pNode->AddChild(pGroup);

        // One placeholder triangle stands for the referenced mesh; every instance shares it.
        FbxMesh* pMesh = FbxMesh::Create(m_pManager, strName.c_str());
        if (pMesh->GetLayerCount() < 1)
            pMesh->CreateLayer();
        auto* pMaterials = MakeElement<FbxLayerElementMaterial>(pMesh, "MaterialLayer", FbxLayerElement::eByPolygon);
        pMaterials->GetIndexArray().SetCount(1);
        pMesh->GetLayer(0)->SetMaterials(pMaterials);
        pMesh->InitControlPoints(3);
        pMesh->SetControlPointAt(FbxVector4(0.0, 0.0, 0.0, 1.0), 0);
        pMesh->SetControlPointAt(FbxVector4(0.5, 1.0, 0.0, 1.0), 1);
        pMesh->SetControlPointAt(FbxVector4(-0.5, 1.0, 0.0, 1.0), 2);
        pMesh->BeginPolygon(0, -1, -1, true);
        for (int k = 0; k < 3; ++k)
            pMesh->AddPolygon(k);
        pMesh->EndPolygon();

        const std::string strInstance = strName + " Instance";
        for (const STreeGeometryChunk* pReference : vReferences)
        {
            FbxNode* pInstance = FbxNode::Create(m_pManager, strInstance.c_str());
            pInstance->SetNodeAttribute(pMesh);
            pInstance->SetShadingMode(FbxNode::eFullShading);
            if (auto it = m_mapMaterials.find(static_cast<uint32_t>(pReference->m_nMaterialId));
                it != m_mapMaterials.end())
                pInstance->AddMaterial(it->second);
            pGroup->AddChild(pInstance);
            const FbxVector4 r = FbxExportCommon::LeafRotation(*pReference, M);
            const float fScale = pReference->m_fScale;
            pInstance->LclTranslation.Set(Double3(Place(pReference->m_vecPosition, pBatch)));
            pInstance->LclRotation.Set(FbxDouble3(r[0], r[1], r[2]));
            pInstance->LclScaling.Set(FbxDouble3(fScale, fScale, fScale));
        }
    }
}

FbxNurbsCurve* CTreeGeometryFBXExporter::ExportSpine(STreeGeometryBatch* pBatch, FbxNode* pParent)
{
    const std::string strName = pBatch->m_strName + "_Spine";
    const int n = static_cast<int>(pBatch->m_vSpine.size());
    FbxNurbsCurve* pCurve = FbxNurbsCurve::Create(m_pManager, strName.c_str());
    pCurve->SetOrder(4);
    pCurve->SetDimension(FbxNurbsCurve::e3D);
    pCurve->InitControlPoints(3 * n - 2, FbxNurbsCurve::eOpen);
    std::vector<FbxVector4> vPoints;
    for (const SExportSpinePoint& sPoint : pBatch->m_vSpine)
        vPoints.push_back(Point(Place(sPoint.m_vecPosition, pBatch)));
    FbxExportCommon::SpineControlPoints(vPoints, pCurve->GetControlPoints());
    FbxExportCommon::SetSpineKnots(pCurve);

    FbxNode* pNode = FbxNode::Create(m_pManager, strName.c_str());
    pNode->SetNodeAttribute(pCurve);
    if (!m_pGeometry->m_sOptions.m_bIncludeBones)
        pNode->LclTranslation.Set(Double3(m_pGeometry->m_matTransform * pBatch->m_vecRelativeAnchor));
    pParent->AddChild(pNode);
    return pCurve;
}
