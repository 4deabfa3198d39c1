#include "export/raw/CRawExporterInner.h"

#include "assets/CAssets.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/raw/RawLists.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/CTreeModel.h"

#include <cmath>
#include <set>

namespace
{
const char* const c_aszOrientations[10] = {"XYZ", "XZY", "YXZ", "YZX", "ZXY", "ZYX", "RHZ", "RHY", "LHZ", "LHY"};
const char* const c_aszFlips[8] = {"None", "X", "Y", "Z", "XY", "XZ", "YZ", "XYZ"};

const char* NameOf(const char* const* aszNames, int nCount, int nIndex)
{
    return nIndex >= 0 && nIndex < nCount ? aszNames[nIndex] : "";
}

bool IsLeafReferenceMesh(const STreeGeometryChunk& s)
{
    return s.m_nMeshId > 0 &&
           (s.m_eGeometryType == EXPORT_GEOMETRY_LEAVES || s.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES);
}

// The right-handed rotation by fDegrees about the axis as stored, followed by the export transform.
ZizMatrix3 ExportRotation(const ZizMatrix3& m, const ZizVec3& a, float fDegrees)
{
    const float t = fDegrees * (3.14159265f / 180.0f);
    const float c = std::cos(t), s = std::sin(t), k = 1.0f - c;
    const ZizVec3 avecColumns[3] = {{c + k * a.x * a.x, k * a.x * a.y + s * a.z, k * a.x * a.z - s * a.y},
                                    {k * a.x * a.y - s * a.z, c + k * a.y * a.y, k * a.y * a.z + s * a.x},
                                    {k * a.x * a.z + s * a.y, k * a.y * a.z - s * a.x, c + k * a.z * a.z}};
    ZizMatrix3 r;
    for (int i = 0; i < 3; ++i)
        r.SetAxis(i, m * avecColumns[i]);
    return r;
}

// The skin vertex a leaf reference sits on; null without a skin or with a corner outside it.
const CSkin* SkinVertexOf(const STreeGeometryChunk& s, uint32_t& uiVertex)
{
    const CSkin* pSkin = s.m_pSkin;
    if (!pSkin || !pSkin->m_pIndices || s.m_nTriangleStart < 0 ||
        static_cast<uint32_t>(s.m_nTriangleStart) >= pSkin->m_uiNumIndices)
        return nullptr;
    uiVertex = pSkin->m_pIndices[s.m_nTriangleStart];
    return uiVertex < pSkin->m_uiNumVertices ? pSkin : nullptr;
}

ZizVec2 MapTexCoord(ZizVec2 uv, const STreeGeometryChunk& sChunk, const SChunkGroup* pGroup)
{
    return pGroup ? pGroup->MapTexCoord(uv + sChunk.m_vecTexCoordOffset) : uv;
}
} // namespace

void CRawExporterInner::WriteLeafReferences(const STreeGeometryBatch& sBatch, CTreeGeometry* pGeometry, bool bBones)
{
    const ZizMatrix3& m = pGeometry->m_matTransform;
    ZizFastXMLWriter& w = m_cWriter;
    for (const auto& [uiMaterial, vChunks] : sBatch.m_mapLeafReferences)
    {
        SRawVec3Lists sPositions, sAxes, sColors;
        std::string strScale, strAngle, strMesh, strLod, strBones;
        for (const STreeGeometryChunk* p : vChunks)
        {
            sPositions.Append(m * (p->m_vecPosition - sBatch.m_vecAnchor));
            AppendRawFloat(strScale, p->m_fScale * pGeometry->m_sOptions.m_fTransformScale);
            const ZizVec4 vecAxisAngle =
                ExportRotation(m, p->m_vecRotationAxis, p->m_fRotationAngle).ConvertToAxisAngle();
            sAxes.Append(ZizVec3(vecAxisAngle.x, vecAxisAngle.y, vecAxisAngle.z));
            AppendRawFloat(strAngle, vecAxisAngle.w);
            // A pair not written to "Meshes" is entered with 0.
            AppendRawInt(strMesh, m_mapMeshMaterials[ZizIVec2(p->m_nMeshId, p->m_nMaterialId)]);
            AppendRawInt(strLod, p->m_nMeshLod);
            uint32_t uiVertex = 0;
            const CSkin* pSkin = SkinVertexOf(*p, uiVertex);
            ZizVec3 vecColor(0.0f, 0.0f, 0.0f);
            int nBone = -1;
            if (pSkin)
            {
                const uint32_t c = pSkin->m_pVertices[uiVertex].m_uiColor;
                constexpr float c_fByte = 1.0f / 255.0f;
                vecColor =
                    ZizVec3(static_cast<float>(c & 0xFFu) * c_fByte, static_cast<float>((c >> 8) & 0xFFu) * c_fByte,
                            static_cast<float>((c >> 16) & 0xFFu) * c_fByte);
                nBone = pSkin->m_pVertexExtras ? static_cast<int>(pSkin->m_pVertexExtras[uiVertex].m_uiBoneId) - 1 : -1;
            }
            sColors.Append(vecColor);
            AppendRawInt(strBones, nBone);
        }
        w.StartTag("LeafReferences");
        w.WriteAttribute("Material", static_cast<int>(uiMaterial));
        w.WriteAttribute("Count", static_cast<int>(vChunks.size()));
        static const char* const c_aszXYZ[3] = {"X", "Y", "Z"};
        static const char* const c_aszAxis[3] = {"RotAxisX", "RotAxisY", "RotAxisZ"};
        static const char* const c_aszColor[3] = {"VertexColorR", "VertexColorG", "VertexColorB"};
        for (int i = 0; i < 3; ++i)
            w.WriteValueInTag(c_aszXYZ[i], sPositions.m_astrLists[i]);
        w.WriteValueInTag("Scale", strScale);
        for (int i = 0; i < 3; ++i)
            w.WriteValueInTag(c_aszAxis[i], sAxes.m_astrLists[i]);
        w.WriteValueInTag("RotAngle", strAngle);
        w.WriteValueInTag("MeshID", strMesh);
        w.WriteValueInTag("MeshLOD", strLod);
        for (int i = 0; i < 3; ++i)
            w.WriteValueInTag(c_aszColor[i], sColors.m_astrLists[i]);
        if (bBones)
            w.WriteValueInTag("BoneID", strBones);
        w.EndTag();
    }
}

void CRawExporterInner::ExportLeafRefMeshes(CTreeGeometry* pGeometry, bool bFrames)
{
    m_mapMeshMaterials.clear();
    std::set<ZizIVec2, MeshMatComparator> setPairs;
    for (const STreeGeometryChunk& s : pGeometry->m_vChunks)
        if (IsLeafReferenceMesh(s))
            setPairs.insert(ZizIVec2(s.m_nMeshId, s.m_nMaterialId));
    if (setPairs.empty())
        return;
    m_cWriter.StartTag("Meshes");
    m_cWriter.WriteAttribute("Count", static_cast<int>(setPairs.size()));
    for (STreeGeometryChunk& s : pGeometry->m_vChunks)
    {
        const ZizIVec2 vecPair(s.m_nMeshId, s.m_nMaterialId);
        if (!IsLeafReferenceMesh(s) || m_mapMeshMaterials.count(vecPair))
            continue;
        const int nId = static_cast<int>(m_mapMeshMaterials.size()) + 1;
        m_mapMeshMaterials[vecPair] = nId;
        WriteMesh(pGeometry, s, nId, bFrames);
    }
    m_cWriter.EndTag();
}

void CRawExporterInner::WriteMesh(CTreeGeometry* pGeometry, STreeGeometryChunk& sChunk, int nId, bool bFrames)
{
    const SExportOptions& o = pGeometry->m_sOptions;
    const SChunkGroup* pGroup = nullptr;
    if (o.m_bGameExport ? o.m_nAtlasInclude != 0 : o.m_bTextureUnwrapUVs)
    {
        const auto it = pGeometry->m_mapUnwrapGroups.find(pGeometry->GetUnwrapKey(&sChunk, false, o.m_bGameExport, 0));
        pGroup = it == pGeometry->m_mapUnwrapGroups.end() ? nullptr : &it->second;
    }
    CAssets* pAssets = pGeometry->m_pModel ? pGeometry->m_pModel->GetAssets() : nullptr;
    const auto itMesh = pAssets ? pAssets->m_mapMeshIndices.find(sChunk.m_nMeshId) : std::map<int, int>::iterator();
    const CAssets::SMesh* pMesh =
        pAssets && itMesh != pAssets->m_mapMeshIndices.end() ? &pAssets->m_vMeshes[itMesh->second] : nullptr;
    ZizFastXMLWriter& w = m_cWriter;
    w.StartTag("Mesh");
    w.WriteAttribute("ID", nId);
    // A mesh the library does not hold is written without its description and levels.
    if (!pMesh)
    {
        w.EndTag();
        return;
    }
    w.WriteAttribute("Name", pMesh->m_strName);
    w.WriteAttribute("Orient", NameOf(c_aszOrientations, 10, pMesh->m_nOrient));
    w.WriteAttribute("Flip", NameOf(c_aszFlips, 8, pMesh->m_nFlip));
    w.WriteAttribute("FlipNormals", pMesh->m_bFlipNormals ? 1 : 0);
    w.WriteAttribute("FixWinding", pMesh->m_bFixWinding ? 1 : 0);
    const SMeshInfo* pInfo = pAssets->GetMesh(static_cast<unsigned>(sChunk.m_nMeshId));
    const std::vector<SMeshInfo::SLod>& vLods = pInfo ? pInfo->m_vLods : pMesh->m_vLods;
    for (size_t nLevel = 0; nLevel < vLods.size(); ++nLevel)
    {
        const SMeshInfo::SLod& sLod = vLods[nLevel];
        w.StartTag("LOD");
        w.WriteAttribute("Level", static_cast<int>(nLevel));
        const bool bEmptyFile = !pMesh->m_bEmbedded && sLod.m_strFilename.empty();
        if (!bEmptyFile)
        {
            w.WriteAttribute("OriginalScale", sLod.m_fOrigScale);
            if (!pMesh->m_bEmbedded)
                w.WriteAttribute("Filename", sLod.m_strFilename);
        }
        if (!bEmptyFile && !sLod.m_vVertices.empty())
        {
            SRawVec3Lists sPositions, sNormals, sBinormals, sTangents, sColors;
            std::string strU, strV, strTriangles, strQuads;
            for (const SMeshAssetVertex& v : sLod.m_vVertices)
            {
                sPositions.Append(v.m_vecPosition);
                sNormals.Append(v.m_vecNormal);
                sBinormals.Append(v.m_vecBinormal);
                sTangents.Append(v.m_vecTangent);
                const ZizVec2 uv = MapTexCoord(v.m_vecTexCoords, sChunk, pGroup);
                AppendRawFloat(strU, uv.x);
                AppendRawFloat(strV, uv.y);
                sColors.Append(v.m_vecColor);
            }
            for (uint32_t i : sLod.m_vIndices)
                AppendRawInt(strTriangles, static_cast<int>(i));
            for (uint32_t i : sLod.m_vQuadIndices)
                AppendRawInt(strQuads, static_cast<int>(i));
            static const char* const c_aszXYZ[3] = {"X", "Y", "Z"};
            static const char* const c_aszNormal[3] = {"NormalX", "NormalY", "NormalZ"};
            static const char* const c_aszBinormal[3] = {"BinormalX", "BinormalY", "BinormalZ"};
            static const char* const c_aszTangent[3] = {"TangentX", "TangentY", "TangentZ"};
            static const char* const c_aszColor[3] = {"VertexColorR", "VertexColorG", "VertexColorB"};
            w.StartTag("Vertices");
            w.WriteAttribute("Count", static_cast<int>(sLod.m_vVertices.size()));
            for (int i = 0; i < 3; ++i)
                w.WriteValueInTag(c_aszXYZ[i], sPositions.m_astrLists[i]);
            for (int i = 0; i < 3; ++i)
                w.WriteValueInTag(c_aszNormal[i], sNormals.m_astrLists[i]);
            if (bFrames)
            {
                for (int i = 0; i < 3; ++i)
                    w.WriteValueInTag(c_aszBinormal[i], sBinormals.m_astrLists[i]);
                for (int i = 0; i < 3; ++i)
                    w.WriteValueInTag(c_aszTangent[i], sTangents.m_astrLists[i]);
            }
            w.WriteValueInTag("TexcoordU", strU);
            w.WriteValueInTag("TexcoordV", strV);
            for (int i = 0; i < 3; ++i)
                w.WriteValueInTag(c_aszColor[i], sColors.m_astrLists[i]);
            w.EndTag();
            w.WriteValueInTag("TriangleIndices", strTriangles);
            w.WriteValueInTag("QuadIndices", strQuads);
        }
        w.EndTag();
    }
    w.EndTag();
}

void CRawExporterInner::ExportBones(CTreeGeometry* pGeometry)
{
    ZizFastXMLWriter& w = m_cWriter;
    w.StartTag("Bones");
    w.WriteAttribute("Count", static_cast<int>(pGeometry->m_mapBones.size()));
    for (const auto& [uiId, sBone] : pGeometry->m_mapBones)
    {
        w.StartTag("Bone");
        w.WriteAttribute("ID", static_cast<int>(sBone.m_uiID) - 1);
        w.WriteAttribute("ParentID", sBone.m_nParentID - 1);
        w.WriteAttribute("Radius", sBone.m_fRadius);
        WriteRawVec3Attributes(w, "Start", "", sBone.m_vecStart);
        WriteRawVec3Attributes(w, "End", "", sBone.m_vecEnd);
        w.WriteAttribute("Mass", sBone.m_fMass);
        const CGenerator* pGenerator = sBone.m_pNode ? sBone.m_pNode->GetGenerator() : nullptr;
        w.WriteAttribute("Generator", pGenerator ? pGenerator->GetName() : std::string("undefined"));
        w.EndTag();
    }
    w.EndTag();
}
