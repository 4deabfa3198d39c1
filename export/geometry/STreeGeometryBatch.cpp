#include "export/geometry/STreeGeometryBatch.h"

#include "export/geometry/CTreeGeometry.h"
#include "model/skin/CSkin.h"
#include "model/skin/WindPacking.h"
#include "model/tree/CTreeModel.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/properties/ZizTransform.h"

#include <algorithm>
#include <cmath>

namespace
{
ZizVec3 NormalizedOrZero(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : v;
}

// Whether the corners span a triangle: the cross product of the two unit edges is not ~0.
bool Spans(const ZizVec3& vecEdgeA, const ZizVec3& vecEdgeB)
{
    return NormalizedOrZero(vecEdgeA).Cross(NormalizedOrZero(vecEdgeB)).LengthSquared() > 1e-9f;
}

// The sixteen wind slots in the layout the wind mode's runtime reads.
void FillWindData(float* afOut, const CSkinVertex& v, Verdelune::EWindMode eMode)
{
    const float* w = v.m_sBranchWindData.m_afData;
    const float p0 = v.m_vecWindExtraXY.x, p1 = v.m_vecWindExtraXY.y, p2 = v.m_fWindExtraZ, x = v.m_fNormalW;
    if (eMode == Verdelune::VFX)
    {
        for (int nRow = 0; nRow < 3; ++nRow)
            for (int nVector = 0; nVector < 4; ++nVector)
                afOut[nRow * 4 + nVector] = w[nVector * 3 + nRow];
        afOut[12] = p0;
        afOut[13] = p1;
        afOut[14] = p2;
        afOut[15] = x;
        return;
    }
    if (eMode == Verdelune::SDK)
    {
        const ZizVec3 u8 = UnpackNormalizedFloat(w[8]), u9 = UnpackNormalizedFloat(w[9]);
        const float afSlots[16] = {w[0], w[1], w[2], u8.x, u8.y, u8.z, w[3], w[4],
                                   w[5], w[6], u9.x, u9.y, u9.z, w[7], p0,   0.0f};
        std::copy(afSlots, afSlots + 16, afOut);
        return;
    }
    const ZizVec3 up0 = UnpackNormalizedFloat(p0), up1 = UnpackNormalizedFloat(p1), up2 = UnpackNormalizedFloat(p2);
    const float afSlots[16] = {w[0], w[1], w[2],  w[3],  up0.x, up0.y, up0.z, p1,
                               p2,   p0,   up1.x, up1.y, up1.z, up2.x, up2.y, up2.z};
    std::copy(afSlots, afSlots + 16, afOut);
}

// Moves texture coordinates into the atlas area unwrapping gave the chunk's texture group.
void ApplyTextureGroup(SExportVertex& sVertex, const SChunkGroup& g, float fUShift, int eType)
{
    ZizVec2 uv = sVertex.m_vecTexCoords;
    if (g.m_bUnwrap && (eType == EXPORT_GEOMETRY_BRANCHES || eType == EXPORT_GEOMETRY_SUBDIV_BRANCHES))
        uv.x -= fUShift;
    uv = g.MapTexCoord(uv);
    sVertex.m_vecTexCoords = uv;
    if (g.m_fUvRotation != 0.0f)
    {
        ZizMatrix4 matTurn;
        matTurn.Rotate(sVertex.m_vecNormal, -(g.m_fUvRotation + g.m_sTransform.m_fRotation) * 57.295776f);
        sVertex.m_vecBinormal = NormalizedOrZero(matTurn * sVertex.m_vecBinormal);
        sVertex.m_vecTangent = NormalizedOrZero(matTurn * sVertex.m_vecTangent);
    }
}

// Places the vertices a transform object's mesh added: anchors by the full transform, offsets and
// frames by its rotation and scale.
void PlaceByTransform(std::vector<SExportVertex>& vVertices, size_t nFirst, ZizTransform& cTransform)
{
    ZizMatrix4 matFull;
    cTransform.GetTransform(matFull);
    ZizMatrix4 matRotation;
    matRotation.Rotate(cTransform.GetRotation());
    const ZizVec3 vecScale = cTransform.GetScale();
    auto Turn = [&](const ZizVec3& v)
    {
        const ZizVec3 r = matRotation * v;
        return ZizVec3(r.x * vecScale.x, r.y * vecScale.y, r.z * vecScale.z);
    };
    for (size_t i = nFirst; i < vVertices.size(); ++i)
    {
        SExportVertex& s = vVertices[i];
        s.m_vecAnchor = matFull * s.m_vecAnchor;
        s.m_vecOffset = Turn(s.m_vecOffset);
        s.m_vecNormal = NormalizedOrZero(Turn(s.m_vecNormal));
        s.m_vecBinormal = NormalizedOrZero(Turn(s.m_vecBinormal));
        s.m_vecTangent = NormalizedOrZero(Turn(s.m_vecTangent));
    }
}
} // namespace

void STreeGeometryBatch::Clear()
{
    for (STreeGeometryBatch* pChild : m_vChildren)
    {
        pChild->Clear();
        delete pChild;
    }
    m_vChildren.clear();
    m_vChunks.clear();
    m_vVertices.clear();
    m_vPoints.clear();
    m_vSpine.clear();
    m_mapPolygons.clear();
    m_mapLeafReferences.clear();
    m_nIndex = m_nNumQuads = m_nNumTriangles = m_nNumPolygons = m_nNumLeafReferences = 0;
    m_vecAnchor = m_vecRelativeAnchor = ZizVec3::kZero;
    m_pGroupKey = 0;
    m_cExtents.Reset();
    m_cExtentsWithChildren.Reset();
}

int STreeGeometryBatch::FirstMaterialId() const
{
    if (!m_mapPolygons.empty())
        return static_cast<int>(m_mapPolygons.begin()->first);
    if (!m_mapLeafReferences.empty())
        return static_cast<int>(m_mapLeafReferences.begin()->first);
    return -1;
}

void STreeGeometryBatch::AddSpine(std::vector<CSpineVertex>* pSpine)
{
    if (!pSpine || !m_vSpine.empty())
        return;
    const int nCount = static_cast<int>(pSpine->size());
    m_vSpine.assign(pSpine->size(), SExportSpinePoint());
#pragma omp parallel for schedule(static)
    for (int k = 0; k < nCount; ++k)
    {
        const CSpineVertex& v = (*pSpine)[static_cast<size_t>(k)];
        SExportSpinePoint& s = m_vSpine[static_cast<size_t>(k)];
        s.m_vecPosition = v.m_vecPosition;
        s.m_fRadius = v.GetRadius();
        for (int nRow = 0; nRow < 3; ++nRow)
            for (int nVector = 0; nVector < 4; ++nVector)
                s.m_afWind[nRow][nVector] = v.m_sBranchWindData.m_afData[nVector * 3 + nRow];
    }
}

unsigned STreeGeometryBatch::AddVertex(unsigned int uiSkinVertex, CSkin* pSkin, STreeGeometryChunk* pChunk,
                                       IndexMapper& cMapper, SChunkGroup* pGroup, const Verdelune::CWindStateMgr& cWind,
                                       bool bMaterialFlag, bool bNoLightmapUVs)
{
    unsigned& uiEntry = cMapper.m_vEntries[uiSkinVertex - cMapper.m_uiFirst];
    if (uiEntry != SPolygon::c_uiNone)
        return uiEntry;
    uiEntry = static_cast<unsigned>(m_vVertices.size());
    const CSkinVertex& v = pSkin->m_pVertices[uiSkinVertex];
    const CSkinVertexExtra* pExtra = pSkin->m_pVertexExtras ? &pSkin->m_pVertexExtras[uiSkinVertex] : nullptr;
    SExportVertex s;
    s.m_vecAnchor = v.m_vecAnchor;
    s.m_vecOffset = v.m_vecPosition - v.m_vecAnchor;
    s.m_vecLodOffset = v.m_vecLodPosition - v.m_vecAnchor;
    s.m_vecNormal = v.m_vecNormal;
    s.m_vecBinormal = v.m_vecBinormal;
    s.m_vecTangent = v.m_vecTangent;
    s.m_fAmbientOcclusion = v.m_fAmbientOcclusion;
    s.m_vecTexCoords2 = (pExtra && !bNoLightmapUVs) ? pExtra->m_vecLightmapTexCoord : ZizVec2(0.0f, 0.0f);
    s.m_vecTexCoords = v.m_vecTexCoord + pChunk->m_vecTexCoordOffset;
    if (pGroup)
        ApplyTextureGroup(s, *pGroup, pExtra ? pExtra->m_vecAux.x : 0.0f, pChunk->m_eGeometryType);
    FillWindData(s.m_afWindData, v, cWind.m_eMode);
    const ZizVec3 avecOrigins[2] = {pChunk->m_vecWindOrigin1, pChunk->m_vecWindOrigin2};
    for (int i = 0; i < 6; ++i)
        s.m_aChunkData[i] = avecOrigins[i / 3][i % 3];
    if (pExtra)
    {
        s.m_aVertexData[0] = pExtra->m_auiTag[0];
        s.m_aVertexData[1] = pExtra->m_auiTag[1];
        s.m_aVertexData[2] = pExtra->m_uiBoneId;
        s.m_uiBoneId = pExtra->m_uiBoneId;
    }
    s.m_fBlend = std::clamp(v.m_fBlendValue, 0.0f, 1.0f);
    s.m_vecColor = ZizVec4(static_cast<float>(v.m_uiColor & 0xFFu) / 255.0f,
                           static_cast<float>((v.m_uiColor >> 8) & 0xFFu) / 255.0f,
                           static_cast<float>((v.m_uiColor >> 16) & 0xFFu) / 255.0f, 1.0f);
    s.m_nWeldOwner = pChunk->m_pTransform ? reinterpret_cast<uint64_t>(pChunk->m_pTransform)
                                          : reinterpret_cast<uint64_t>(pChunk->m_pNode) +
                                                static_cast<uint64_t>(static_cast<int64_t>(pChunk->m_nPart));
    s.m_eGeometryType = static_cast<uint8_t>(pChunk->m_eGeometryType);
    s.m_bChunkFlag = pChunk->m_bLeafGroup2;
    s.m_nMaterialFlag = (bMaterialFlag && !CTreeGeometry::IsHostIntegration()) ? 1 : 0;
    m_vVertices.push_back(s);
    return uiEntry;
}

void STreeGeometryBatch::AddChunk(STreeGeometryChunk* pChunk, CTreeGeometry* pGeometry)
{
    const SExportOptions& o = pGeometry->m_sOptions;
    int nPasses = 1;
    if (o.m_nIncludeVertexBlends != SExportOptions::VERTEX_BLENDS_EXCLUDE &&
        pChunk->m_eGeometryType == EXPORT_GEOMETRY_BRANCHES && pChunk->m_pBlendSkin)
        nPasses = 2;
    SChunkGroup* pGroup = nullptr;
    const bool bAtlas = o.m_bGameExport ? o.m_nAtlasInclude != 0 : o.m_bTextureUnwrapUVs;
    if (bAtlas)
    {
        auto it = pGeometry->m_mapUnwrapGroups.find(pGeometry->GetUnwrapKey(pChunk, false, o.m_bGameExport, 0));
        if (it != pGeometry->m_mapUnwrapGroups.end())
        {
            pGroup = &it->second;
            if (pGroup->m_bUnwrap)
                nPasses = 1;
        }
    }
    const size_t nFirstVertex = m_vVertices.size();
    for (int nPass = 0; nPass < nPasses; ++nPass)
    {
        CSkin* pSkin = nPass == 0 ? pChunk->m_pSkin : pChunk->m_pBlendSkin;
        if (pSkin && pSkin->m_uiNumVertices > 0)
            AddPolygons(pChunk, pGeometry, pSkin, nPass, pGroup);
    }
    if (pChunk->m_eGeometryType == EXPORT_GEOMETRY_MESHES && pChunk->m_pTransform)
        PlaceByTransform(m_vVertices, nFirstVertex, *pChunk->m_pTransform);
}

void STreeGeometryBatch::AddPolygons(STreeGeometryChunk* pChunk, CTreeGeometry* pGeometry, CSkin* pSkin, int nPass,
                                     SChunkGroup* pGroup)
{
    const SExportOptions& o = pGeometry->m_sOptions;
    if (!pSkin->m_bPerVertexAnchors)
        for (uint32_t i = 0; i < pSkin->m_uiNumVertices; ++i)
            pSkin->m_pVertices[i].m_vecAnchor = pSkin->m_vecPositionOffset;

    // The index range: pass 1 takes the whole blend skin, pass 0 the chunk's quad or triangle range.
    const bool bHasQuads = pSkin->m_pQuadIndices && pSkin->m_uiNumQuadIndices > 0;
    bool bQuads = false;
    uint32_t uiBegin = 0, uiEnd = 0;
    if (nPass == 1)
    {
        bQuads = bHasQuads;
        uiEnd = bQuads ? pSkin->m_uiNumQuadIndices : pSkin->m_uiNumIndices;
    }
    else if (bHasQuads && pChunk->m_nQuadEnd - pChunk->m_nQuadStart > 0)
    {
        bQuads = true;
        uiBegin = static_cast<uint32_t>(pChunk->m_nQuadStart);
        uiEnd = std::min(static_cast<uint32_t>(pChunk->m_nQuadEnd), pSkin->m_uiNumQuadIndices);
    }
    else if (pChunk->m_nTriangleStart >= 0 && pChunk->m_nTriangleEnd >= 0)
    {
        uiBegin = static_cast<uint32_t>(pChunk->m_nTriangleStart);
        uiEnd = std::min(static_cast<uint32_t>(pChunk->m_nTriangleEnd), pSkin->m_uiNumIndices);
    }
    else
        uiEnd = pSkin->m_uiNumIndices;
    const uint32_t* pIndices = bQuads ? pSkin->m_pQuadIndices : pSkin->m_pIndices;
    const uint32_t uiCorners = bQuads ? 4u : 3u;
    if (!pIndices || uiEnd <= uiBegin)
        return;
    uiEnd = uiBegin + (uiEnd - uiBegin) / uiCorners * uiCorners;

    if (pSkin->m_pTreeBuffer)
        pSkin->CopyAmbientOcclusionFromTreeBuffer(
            ZizVec4(pGeometry->m_afGroundEffectValues[0], pGeometry->m_afGroundEffectValues[1],
                    pGeometry->m_afGroundEffectValues[2], pGeometry->m_afGroundEffectValues[3]),
            ZizVec4(pGeometry->m_afAoValues[0], pGeometry->m_afAoValues[1], pGeometry->m_afAoValues[2],
                    pGeometry->m_afAoValues[3]));

    int nMaterial = nPass == 0 ? pChunk->m_nMaterialId : pChunk->m_nBlendMaterialId;
    if (o.m_nGrouping == SExportOptions::GROUPING_BY_HIERARCHY && nPass == 0 && !o.m_bGameExport &&
        m_mapLeafReferences.empty())
    {
        m_vecAnchor = pSkin->m_vecPositionOffset;
        if (pChunk->m_eGeometryType == EXPORT_GEOMETRY_LEAVES ||
            pChunk->m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES)
            m_vecAnchor = m_vecAnchor + pSkin->m_pVertices[pIndices[uiBegin]].m_vecAnchor;
    }
    bool bMaterialFlag = false;
    if (pGeometry->m_pModel)
        if (const CAssets::SMaterial* pMaterial =
                pGeometry->m_pModel->GetAssets()->GetMaterial(nMaterial >= 1000 ? nMaterial % 1000 : nMaterial))
            bMaterialFlag = pMaterial->m_bTwoSided;
    if (o.m_bGameExport)
    {
        auto it = pGeometry->m_mapMaterialRemap.find(nMaterial);
        if (pGeometry->m_mapMovedMaterials.count(nMaterial) != 0 && it != pGeometry->m_mapMaterialRemap.end())
            nMaterial = it->second;
    }
    std::vector<SPolygon>& vPolygons = m_mapPolygons[static_cast<unsigned>(nMaterial)];

    IndexMapper cMapper;
    uint32_t uiLow = pIndices[uiBegin], uiHigh = pIndices[uiBegin];
    for (uint32_t i = uiBegin; i < uiEnd; ++i)
    {
        uiLow = std::min(uiLow, pIndices[i]);
        uiHigh = std::max(uiHigh, pIndices[i]);
    }
    cMapper.m_uiFirst = uiLow;
    cMapper.m_vEntries.assign(std::max<size_t>(uiHigh - uiLow + 1, 2), SPolygon::c_uiNone);

    const bool bNoLightmap = !o.m_bIncludeLightmapUVs;
    auto Add = [&](const uint32_t* pCorners, int nCount)
    {
        SPolygon sPolygon;
        for (int k = 0; k < nCount; ++k)
            sPolygon.m_auiVertices[k] = AddVertex(pCorners[k], pSkin, pChunk, cMapper, pGroup,
                                                  pGeometry->m_cExportWindStateMgr, bMaterialFlag, bNoLightmap);
        vPolygons.push_back(sPolygon);
        (nCount == 4 ? m_nNumQuads : m_nNumTriangles) += 1;
        ++m_nNumPolygons;
    };
    auto P = [&](uint32_t uiIndex) { return pSkin->m_pVertices[uiIndex].m_vecPosition; };
    for (uint32_t i = uiBegin; i < uiEnd; i += uiCorners)
    {
        const uint32_t* c = pIndices + i;
        if (uiCorners == 3)
        {
            if (Spans(P(c[0]) - P(c[1]), P(c[0]) - P(c[2])))
                Add(c, 3);
            continue;
        }
        const bool bA = Spans(P(c[1]) - P(c[0]), P(c[2]) - P(c[0]));
        const bool bB = Spans(P(c[3]) - P(c[0]), P(c[2]) - P(c[0]));
        const uint32_t aA[3] = {c[0], c[1], c[2]}, aB[3] = {c[0], c[2], c[3]};
        if (bA && bB && !o.m_bGameExport)
            Add(c, 4);
        else
        {
            if (bA)
                Add(aA, 3);
            if (bB)
                Add(aB, 3);
        }
    }
}
