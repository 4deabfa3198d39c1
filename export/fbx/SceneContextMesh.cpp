#include "export/fbx/FbxDeformation.h"
#include "export/fbx/SceneContext.h"

#include "ziz/core/ZizString.h"

#include <strings.h>

namespace
{
bool IsAnchorName(const char* szName)
{
    std::string strName = szName;
    ZizConvertToLower(strName);
    return strName.find("instance") != std::string::npos || strName.find("anchor") != std::string::npos;
}

ZizVec3 ToVec3(const FbxVector4& v)
{
    return ZizVec3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// Where the corners of one mesh take their attributes from.
struct SCornerSources
{
    FbxMesh* m_pMesh;
    FbxAMatrix m_cNormalTransform;
    const std::vector<FbxVector4>& m_vPoints;
    FbxStringList m_cUVSets;
    const FbxLayerElementVertexColor* m_pColors = nullptr;

    SCornerSources(FbxMesh* pMesh, const FbxAMatrix& cNormal, const std::vector<FbxVector4>& vPoints)
        : m_pMesh(pMesh), m_cNormalTransform(cNormal), m_vPoints(vPoints)
    {
        pMesh->GetUVSetNames(m_cUVSets);
        const FbxLayerElementVertexColor* p = pMesh->GetElementVertexColor(0);
        if (pMesh->GetElementVertexColorCount() > 0 && p && p->GetMappingMode() != FbxLayerElement::eNone)
            m_pColors = p;
    }

    ZizVec2 UV(int p, int k, int nSet) const
    {
        FbxVector2 uv(0.0, 0.0);
        bool bUnmapped = false;
        if (nSet < m_cUVSets.GetCount() &&
            !m_pMesh->GetPolygonVertexUV(p, k, m_cUVSets.GetStringAt(nSet), uv, bUnmapped))
            uv = FbxVector2(0.0, 0.0);
        return ZizVec2(static_cast<float>(uv[0]), static_cast<float>(uv[1]));
    }

    ZizVec3 Color(int nCorner, int c) const
    {
        if (!m_pColors)
            return ZizVec3(1.0f, 1.0f, 1.0f);
        int nIndex = m_pColors->GetMappingMode() == FbxLayerElement::eByPolygonVertex ? nCorner : c;
        const auto& rIndices = m_pColors->GetIndexArray();
        if (m_pColors->GetReferenceMode() == FbxLayerElement::eIndexToDirect)
            nIndex = nIndex >= 0 && nIndex < rIndices.GetCount() ? rIndices.GetAt(nIndex) : -1;
        const auto& rDirect = m_pColors->GetDirectArray();
        if (nIndex < 0 || nIndex >= rDirect.GetCount())
            return ZizVec3(1.0f, 1.0f, 1.0f);
        const FbxColor& rColor = rDirect[nIndex];
        return ZizVec3(float(rColor.mRed), float(rColor.mGreen), float(rColor.mBlue));
    }

    // The vertex of corner k of polygon p, or false when its control point lies outside the mesh.
    bool Corner(int p, int k, int nCorner, SMeshAssetVertex& v) const
    {
        const int c = m_pMesh->GetPolygonVertex(p, k);
        if (c < 0 || c >= static_cast<int>(m_vPoints.size()))
            return false;
        v = SMeshAssetVertex();
        v.m_vecPosition = ToVec3(m_vPoints[c]);
        FbxVector4 n(0.0, 0.0, 0.0, 0.0);
        if (m_pMesh->GetPolygonVertexNormal(p, k, n))
            v.m_vecNormal = ToVec3(m_cNormalTransform.MultT(FbxVector4(n[0], n[1], n[2], 0.0)));
        else
            v.m_vecNormal = ZizVec3(0.0f, 0.0f, 0.0f);
        v.m_vecTexCoords = UV(p, k, 0);
        v.m_vecTexCoords2 = UV(p, k, 1);
        v.m_vecColor = Color(nCorner, c);
        return true;
    }
};

// Calls f(triangle of three corner vertices) for every polygon: triangles as they are, larger
// polygons as a fan from their first corner. Polygons that name points outside the mesh are skipped.
template <class F> void ForEachTriangle(const SCornerSources& s, F f)
{
    int nCorner = 0;
    for (int p = 0; p < s.m_pMesh->GetPolygonCount(); ++p)
    {
        const int nSize = s.m_pMesh->GetPolygonSize(p);
        std::vector<SMeshAssetVertex> vCorners(std::max(nSize, 0));
        bool bValid = nSize >= 3;
        for (int k = 0; k < nSize; ++k)
            bValid = s.Corner(p, k, nCorner++, vCorners[k]) && bValid;
        if (!bValid)
            continue;
        for (int k = 1; k + 1 < nSize; ++k)
            f(vCorners[0], vCorners[k], vCorners[k + 1]);
    }
}

// Appends the mesh's corners welded into vertices, and its triangles as indices.
void AppendWelded(const SCornerSources& s, SMeshInfo::SLod* pLod)
{
    std::map<SMeshAssetVertex, uint32_t> mapVertices;
    ForEachTriangle(s,
                    [&](const SMeshAssetVertex& a, const SMeshAssetVertex& b, const SMeshAssetVertex& c)
                    {
                        mapVertices.emplace(a, 0);
                        mapVertices.emplace(b, 0);
                        mapVertices.emplace(c, 0);
                    });
    uint32_t uiNext = static_cast<uint32_t>(pLod->m_vVertices.size());
    pLod->m_vVertices.reserve(uiNext + mapVertices.size());
    for (auto& [sVertex, uiIndex] : mapVertices)
    {
        uiIndex = uiNext++;
        pLod->m_vVertices.push_back(sVertex);
    }
    ForEachTriangle(s,
                    [&](const SMeshAssetVertex& a, const SMeshAssetVertex& b, const SMeshAssetVertex& c)
                    {
                        for (const SMeshAssetVertex* v : {&a, &b, &c})
                            pLod->m_vIndices.push_back(mapVertices.find(*v)->second);
                    });
}

bool HasSkinClusters(FbxMesh* pMesh)
{
    int nClusters = 0;
    for (int s = 0; s < pMesh->GetDeformerCount(FbxDeformer::eSkin); ++s)
        nClusters += static_cast<FbxSkin*>(pMesh->GetDeformer(s, FbxDeformer::eSkin))->GetClusterCount();
    return nClusters > 0;
}
} // namespace

void SceneContext::FillMeshData(SMeshInfo::SLod* pLod)
{
    if (m_eStatus < MustBeRefreshed || !pLod)
        return;
    FbxPose* pPose = m_nPoseIndex >= 0 ? m_pScene->GetPose(m_nPoseIndex) : nullptr;
    const std::string& strFile = pLod->m_strFilename;
    const size_t nHash = strFile.find_last_of('#');
    const std::string strFilter = nHash == std::string::npos ? std::string() : strFile.substr(nHash + 1);
    FbxAMatrix cIdentity;
    FillMeshDataRecursive(m_pScene->GetRootNode(), m_tCurrentTime, m_pCurrentAnimLayer, cIdentity, pPose, pLod,
                          strFilter);
    std::map<std::string, int> mapGroups;
    FillMeshAnchorPointsRecursive(m_pScene->GetRootNode(), m_tCurrentTime, cIdentity, pPose, pLod, mapGroups);
}

void SceneContext::FillMeshDataRecursive(FbxNode* pNode, FbxTime& tTime, FbxAnimLayer* pLayer,
                                         FbxAMatrix& rParentGlobal, FbxPose* pPose, SMeshInfo::SLod* pLod,
                                         std::string strFilter)
{
    FbxAMatrix G = GetGlobalPosition(pNode, tTime, pPose, &rParentGlobal);
    FbxNodeAttribute* pAttribute = pNode->GetNodeAttribute();
    if (pAttribute && pAttribute->GetAttributeType() == FbxNodeAttribute::eMesh)
    {
        const bool bRead = strFilter.empty() || strcasecmp(strFilter.c_str(), pNode->GetName()) == 0;
        if (bRead)
            strFilter.clear();
        if (pNode->GetChildCount() == 0 && IsAnchorName(pNode->GetName()))
            return;
        auto* pMesh = static_cast<FbxMesh*>(pAttribute);
        const int nCount = pMesh->GetControlPointsCount();
        if (bRead && nCount > 0)
        {
            FbxAMatrix W = G * GetGeometry(pNode);
            FbxAMatrix N;
            N.SetQ(W.GetQ());
            std::vector<FbxVector4> vPoints(pMesh->GetControlPoints(), pMesh->GetControlPoints() + nCount);
            if (pMesh->GetShapeCount() > 0)
                ComputeShapeDeformation(pMesh, tTime, pLayer, vPoints.data());
            if (HasSkinClusters(pMesh))
                ComputeSkinDeformation(W, pMesh, tTime, vPoints.data(), pPose);
            for (FbxVector4& v : vPoints)
                v = W.MultT(v);
            AppendWelded(SCornerSources(pMesh, N, vPoints), pLod);
        }
    }
    for (int n = 0; n < pNode->GetChildCount(); ++n)
        FillMeshDataRecursive(pNode->GetChild(n), tTime, pLayer, G, pPose, pLod, strFilter);
}

void SceneContext::FillMeshAnchorPointsRecursive(FbxNode* pNode, FbxTime& tTime, FbxAMatrix& rParentGlobal,
                                                 FbxPose* pPose, SMeshInfo::SLod* pLod,
                                                 std::map<std::string, int>& mapGroups)
{
    FbxAMatrix G = GetGlobalPosition(pNode, tTime, pPose, &rParentGlobal);
    FbxNodeAttribute* pAttribute = pNode->GetNodeAttribute();
    if (pAttribute && pAttribute->GetAttributeType() == FbxNodeAttribute::eMesh && pNode->GetChildCount() == 0 &&
        IsAnchorName(pNode->GetName()))
    {
        const FbxAMatrix W = G * GetGeometry(pNode);
        SMeshInfo::S3dAnchor sAnchor;
        sAnchor.m_nIndexPos = -1;
        sAnchor.m_vecPoint = ToVec3(W.GetT());
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                sAnchor.m_matOrientation[3 * c + r] = static_cast<float>(W.Get(r, c));
        FbxSurfaceMaterial* pMaterial = pNode->GetMaterial(0);
        const std::string strKey = pMaterial ? pMaterial->GetName() : "$$Default$$";
        auto it = mapGroups.try_emplace(strKey, static_cast<int>(mapGroups.size()) + 1).first;
        sAnchor.m_nGroup = it->second;
        pLod->m_v3dAnchors.push_back(sAnchor);
    }
    for (int n = 0; n < pNode->GetChildCount(); ++n)
        FillMeshAnchorPointsRecursive(pNode->GetChild(n), tTime, G, pPose, pLod, mapGroups);
}
