#include "assets/mesh/MeshLoading.h"

#include "assets/mesh/CFbxWrapper.h"
#include "assets/mesh/CObjMeshFile.h"
#include "assets/mesh/CRawMeshFile.h"
#include "assets/mesh/CVqmMeshFile.h"
#include "assets/mesh/MeshOrientation.h"
#include "assets/mesh/MeshQuads.h"
#include "assets/mesh/MeshTextFiles.h"
#include "assets/mesh/MeshVertexWeldOrder.h"
#include "model/skin/CSkin.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/core/ZizTextScanner.h"

#include <algorithm>
#include <cctype>
#include <cfloat>

namespace
{

std::string FilePath(const std::string& strFilename)
{
    const size_t uiHash = strFilename.rfind('#');
    return uiHash == std::string::npos ? strFilename : strFilename.substr(0, uiHash);
}

std::string UpperExtension(const std::string& strPath)
{
    const size_t uiDot = strPath.rfind('.');
    std::string strExtension = uiDot == std::string::npos ? std::string() : strPath.substr(uiDot + 1);
    for (char& c : strExtension)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return strExtension;
}

void ReadTextMesh(const std::string& strPath, bool bObj, SMeshInfo::SLod* pLod)
{
    ZizTextScanner cScanner;
    if (!MeshTextFiles::OpenScanner(cScanner, strPath))
        return;
    if (bObj)
        CObjMeshFile::Load(&cScanner, pLod);
    else
        CVqmMeshFile::Load(&cScanner, pLod);
    cScanner.Close();
}

void ReadFile(const std::string& strPath, const std::string& strExtension, SMeshInfo::SLod* pLod)
{
    if (strExtension == "VQM" || strExtension == "OBJ")
        ReadTextMesh(strPath, strExtension == "OBJ", pLod);
    else if (strExtension == "XML")
        CRawMeshFile::Load(pLod);
    else
    {
        CFbxWrapper cWrapper(strPath, false);
        SceneContext* pContext = cWrapper.GetSceneContext();
        // A context that did not load gives no meshes, so the import's result needs no test.
        if (pContext != nullptr)
        {
            pContext->LoadFile();
            pContext->FillMeshData(pLod);
            if (!pContext->m_strError.empty())
                ZizPrintToConsole("<warning>FBX file [%s]: %s\n", strPath.c_str(), pContext->m_strError.c_str());
        }
    }
}

float Reciprocal(float f)
{
    return f != 0.0f ? 1.0f / f : 0.0f;
}

void MultiplyLevel(SMeshInfo::SLod* pLod, float fFactor)
{
    for (SMeshAssetVertex& v : pLod->m_vVertices)
        v.m_vecPosition *= fFactor;
    if (pLod->m_boxExtents.IsValid())
    {
        pLod->m_boxExtents.m_vecMin *= fFactor;
        pLod->m_boxExtents.m_vecMax *= fFactor;
    }
}

void ClearLevel(SMeshInfo::SLod* pLod)
{
    pLod->m_vVertices.clear();
    pLod->m_vIndices.clear();
    pLod->m_vDistanceScales.clear();
    pLod->m_vQuadIndices.clear();
    pLod->m_boxExtents.Reset();
    pLod->m_boxOrigExtents.Reset();
}

// Barycentric weights of p in the triangle a, b, c (dot-product method), for a, b, c in turn.
ZizVec3 BarycentricWeights(const ZizVec3& a, const ZizVec3& b, const ZizVec3& c, const ZizVec3& p)
{
    const ZizVec3 e0 = b - a, e1 = c - a, d = p - a;
    const float d00 = e0.Dot(e0), d01 = e0.Dot(e1), d11 = e1.Dot(e1), d20 = d.Dot(e0), d21 = d.Dot(e1);
    const float fDen = d00 * d11 - d01 * d01;
    const float v = (d11 * d20 - d01 * d21) / fDen, w = (d00 * d21 - d01 * d20) / fDen;
    return ZizVec3(1.0f - v - w, v, w);
}

// Attaches every anchor read from the file to the nearest triangle of the prepared level.
void AttachAnchors(SMeshInfo::SLod* pLod, const SMeshOrientation& cOrient, float fFactor)
{
    CMeshLodRayCast& cState = pLod->m_cRayCastState;
    cState.Prepare(pLod->m_vVertices, pLod->m_vIndices, pLod->m_fOrigScale, pLod->m_boxExtents);
    for (SMeshInfo::S3dAnchor& a : pLod->m_v3dAnchors)
    {
        a.m_vecPoint = cOrient.m_matTransform * a.m_vecPoint;
        a.m_matOrientation = cOrient.m_matTransform * a.m_matOrientation;
        a.m_matOrientation.OrthoNormalize();
        a.m_fDistance = a.m_vecPoint.Length() * fFactor;
        ZizVec3 vecClosest;
        float fDistance = 0.0f;
        if (pLod->m_vIndices.empty())
            continue;
        a.m_nIndexPos = int(cState.GetSkin()->FindClosestTriangle(a.m_vecPoint, vecClosest, fDistance, true));
        if (!cState.GetRayCast().ClosestPoint(a.m_vecPoint, vecClosest, a.m_nIndexPos, FLT_MAX) || a.m_nIndexPos < 0 ||
            size_t(a.m_nIndexPos) + 2 >= pLod->m_vIndices.size())
            continue;
        const uint32_t* pCorners = pLod->m_vIndices.data() + a.m_nIndexPos;
        const ZizVec3& A = pLod->m_vVertices[pCorners[0]].m_vecPosition;
        const ZizVec3& B = pLod->m_vVertices[pCorners[1]].m_vecPosition;
        const ZizVec3& C = pLod->m_vVertices[pCorners[2]].m_vecPosition;
        a.m_vecPoint = BarycentricWeights(A, B, C, vecClosest * fFactor);
        a.m_vecTriangleNormal = (A - B).Normalized().Cross((C - B).Normalized()).Normalized();
        a.m_vecTriangleTangent = a.m_vecTriangleNormal.Cross((B - A).Normalized()).Normalized();
    }
    cState.End();
}

// Readers without welding (raw XML, FBX) can deliver non-finite numbers; they would poison the
// radius and every later sample, so they become 0 as in the welding readers.
void CleanReadLevel(SMeshInfo::SLod* pLod)
{
    for (SMeshAssetVertex& v : pLod->m_vVertices)
        CleanMeshVertex(v);
    std::erase_if(pLod->m_v3dAnchors,
                  [](const SMeshInfo::S3dAnchor& a) { return !std::isfinite(a.m_vecPoint.LengthSquared()); });
}

void SwapIfReversed(uint32_t& a, uint32_t& b, bool bReversed)
{
    if (bReversed)
        std::swap(a, b);
}

ZizVec3 NormalSum(const std::vector<SMeshAssetVertex>& vVertices, const uint32_t* p, int nCorners)
{
    ZizVec3 vecSum(0.0f, 0.0f, 0.0f);
    for (int c = 0; c < nCorners; ++c)
        vecSum += vVertices[p[c]].m_vecNormal;
    return vecSum.Normalized();
}

// Drops degenerate triangles, fixes their winding and sums each corner's binormal.
void PrepareTriangles(SMeshInfo::SLod* pLod, bool bReversed, bool bFixWinding)
{
    std::vector<SMeshAssetVertex>& vVertices = pLod->m_vVertices;
    std::vector<uint32_t>& vIndices = pLod->m_vIndices;
    for (size_t k = 0; k + 2 < vIndices.size();)
    {
        uint32_t* p = vIndices.data() + k;
        SwapIfReversed(p[1], p[2], bReversed);
        SMeshAssetVertex &a = vVertices[p[0]], &b = vVertices[p[1]], &c = vVertices[p[2]];
        const ZizVec3 dp1 = b.m_vecPosition - a.m_vecPosition, dp2 = c.m_vecPosition - a.m_vecPosition;
        const ZizVec3 vecNormal = dp1.Cross(dp2);
        if (!(vecNormal.LengthSquared() >= 1e-12f))
        {
            vIndices.erase(vIndices.begin() + k, vIndices.begin() + k + 3);
            continue;
        }
        const float du1 = b.m_vecTexCoords.x - a.m_vecTexCoords.x, dv1 = b.m_vecTexCoords.y - a.m_vecTexCoords.y;
        const float du2 = c.m_vecTexCoords.x - a.m_vecTexCoords.x, dv2 = c.m_vecTexCoords.y - a.m_vecTexCoords.y;
        const float fDet = du1 * dv2 - du2 * dv1;
        ZizVec3 vecBinormal = dp2 * du1 - dp1 * du2;
        if (fDet != 0.0f)
            vecBinormal /= fDet;
        a.m_vecBinormal += vecBinormal;
        b.m_vecBinormal += vecBinormal;
        c.m_vecBinormal += vecBinormal;
        if (bFixWinding && NormalSum(vVertices, p, 3).AngleTo(vecNormal) > 90.0f)
            std::swap(p[1], p[2]);
        k += 3;
    }
}

void PrepareQuads(SMeshInfo::SLod* pLod, bool bReversed, bool bFixWinding)
{
    const std::vector<SMeshAssetVertex>& vVertices = pLod->m_vVertices;
    std::vector<uint32_t>& vQuads = pLod->m_vQuadIndices;
    for (size_t k = 0; k + 3 < vQuads.size();)
    {
        uint32_t* p = vQuads.data() + k;
        SwapIfReversed(p[1], p[3], bReversed);
        const ZizVec3 &a = vVertices[p[0]].m_vecPosition, &b = vVertices[p[1]].m_vecPosition,
                      &c = vVertices[p[2]].m_vecPosition, &d = vVertices[p[3]].m_vecPosition;
        ZizVec3 vecSum(0.0f, 0.0f, 0.0f);
        for (const ZizVec3& vecHalf : {(b - a).Cross(c - a), (c - a).Cross(d - a)})
            if (vecHalf.LengthSquared() > 1e-12f)
                vecSum += vecHalf.Normalized();
        if (!(vecSum.LengthSquared() >= 1e-12f))
        {
            vQuads.erase(vQuads.begin() + k, vQuads.begin() + k + 4);
            continue;
        }
        if (bFixWinding && NormalSum(vVertices, p, 4).AngleTo(vecSum) > 90.0f)
            std::swap(p[1], p[3]);
        k += 4;
    }
}

void OrientVertices(SMeshInfo::SLod* pLod, const SMeshOrientation& cOrient, bool bFlipNormals)
{
    for (SMeshAssetVertex& v : pLod->m_vVertices)
    {
        v.m_vecPosition = cOrient.m_matTransform * v.m_vecPosition;
        v.m_vecNormal = cOrient.m_matTransform * v.m_vecNormal;
        if (bFlipNormals)
            v.m_vecNormal = -v.m_vecNormal;
        if (std::isnan(v.m_vecTexCoords.x) || std::isnan(v.m_vecTexCoords.y))
            v.m_vecTexCoords = ZizVec2(0.0f, 0.0f);
    }
}

// Bounds, radius and unit scale of a level read from its file.
void ScaleLevel(SMeshInfo* pMesh, int nLod, bool bReversed, float& fFactor)
{
    SMeshInfo::SLod* pLod = &pMesh->m_vLods[nLod];
    pLod->m_boxOrigExtents.Reset();
    pLod->m_boxOrigExtents.ExpandAround(ZizVec3(0.0f, 0.0f, 0.0f));
    float fRadius = 0.0f;
    for (const SMeshAssetVertex& v : pLod->m_vVertices)
    {
        pLod->m_boxOrigExtents.ExpandAround(v.m_vecPosition);
        fRadius = std::max(fRadius, v.m_vecPosition.Length());
    }
    if (nLod > 0)
        pLod->m_boxOrigExtents += pMesh->m_vLods[0].m_boxOrigExtents;
    pLod->m_fOrigScale = fRadius;
    fFactor = Reciprocal(pMesh->m_bUnitized ? fRadius : pMesh->m_vLods[0].m_fOrigScale);
    pLod->m_boxExtents = ZizBox3(pLod->m_boxOrigExtents.m_vecMin * fFactor, pLod->m_boxOrigExtents.m_vecMax * fFactor);
    for (SMeshAssetVertex& v : pLod->m_vVertices)
    {
        v.m_vecPosition *= fFactor;
        v.m_vecTangent = v.m_vecBinormal.Cross(v.m_vecNormal).Normalized();
        v.m_vecBinormal = v.m_vecNormal.Cross(v.m_vecTangent).Normalized();
        if (bReversed)
            v.m_vecTangent = -v.m_vecTangent;
        MeshLoading::CorrectBinormalTangentProblems(&v);
    }
}

bool LoadLevel(SMeshInfo* pMesh, const SMeshLoadSettings& cSettings, int nLod)
{
    SMeshInfo::SLod* pLod = &pMesh->m_vLods[nLod];
    if (nLod == 0 && !pMesh->m_bUnitized)
        for (int i = 1; i < 3; ++i)
            MeshLoading::ReturnLodMeshToOriginalSize(pMesh, &pMesh->m_vLods[i]);
    ClearLevel(pLod);
    pLod->m_v3dAnchors.clear();
    pLod->m_cRayCastState.Reset();
    MeshLoading::ReadLevelFile(pLod);
    CleanReadLevel(pLod);
    bool bLoaded = !pLod->m_vVertices.empty() && !(pLod->m_vIndices.empty() && pLod->m_vQuadIndices.empty());
    if (bLoaded)
    {
        MeshQuads::EnsureBothKindsOfIndices(pLod, false);
        const SMeshOrientation cOrient = SMeshOrientation::Make(pMesh->m_nOrient, pMesh->m_nFlip);
        const bool bReversed = cOrient.m_bMirrors != cSettings.m_bFlipNormals;
        OrientVertices(pLod, cOrient, cSettings.m_bFlipNormals);
        PrepareTriangles(pLod, bReversed, cSettings.m_bFixWinding);
        PrepareQuads(pLod, bReversed, cSettings.m_bFixWinding);
        float fFactor = 0.0f;
        ScaleLevel(pMesh, nLod, bReversed, fFactor);
        if (!pLod->m_v3dAnchors.empty())
            AttachAnchors(pLod, cOrient, fFactor);
        pLod->m_bLoaded = true;
        MeshLoading::ComputeMeshDistanceScales(pLod);
        MeshQuads::HandleUnwrappedUVs(pMesh, pLod);
    }
    else
    {
        if (!pLod->m_strFilename.empty())
            ZizPrintToConsole("<warning>Mesh [%s] failed to load%s.\n", FilePath(pLod->m_strFilename).c_str(), "");
        ClearLevel(pLod);
        pLod->m_boxExtents = ZizBox3(ZizVec3(0, 0, 0), ZizVec3(0, 0, 0));
        pLod->m_boxOrigExtents = pLod->m_boxExtents;
        // A level that did not load is not listed as loaded, so the library can offer to find it.
        pLod->m_bLoaded = false;
    }
    if (nLod == 0 && !pMesh->m_bUnitized)
        for (int i = 1; i < 3; ++i)
            MeshLoading::ScaleLodMeshFromOriginalLikeTheFirstOne(pMesh, &pMesh->m_vLods[i]);
    return bLoaded;
}

void PrepareEmbeddedLevel(SMeshInfo* pMesh, const SMeshLoadSettings& cSettings, SMeshInfo::SLod* pLod)
{
    MeshLoading::ComputeMeshDistanceScales(pLod);
    // Only a triangle list can show that the quads are short; a level saved with quads alone
    // keeps them and gets its triangles from them below.
    if (cSettings.m_nCutoutMaterialId >= 0 && !pLod->m_vQuadIndices.empty() && !pLod->m_vIndices.empty())
    {
        std::vector<uint32_t> vFromQuads;
        MeshQuads::SplitQuads(pLod->m_vQuadIndices, vFromQuads);
        if (vFromQuads.size() != pLod->m_vIndices.size())
            pLod->m_vQuadIndices.clear();
    }
    MeshQuads::EnsureBothKindsOfIndices(pLod, true);
    MeshQuads::HandleUnwrappedUVs(pMesh, pLod);
}

} // namespace

void MeshLoading::ReadLevelFile(SMeshInfo::SLod* pLod)
{
    const std::string strPath = FilePath(pLod->m_strFilename);
    // An empty name is a level without a file, not a file the FBX reader should be asked about.
    if (!strPath.empty())
        ReadFile(strPath, UpperExtension(strPath), pLod);
}

bool MeshLoading::LoadMesh(SMeshInfo* pMesh, const SMeshLoadSettings& cSettings, int nLod)
{
    pMesh->m_bUnwrappedUvs = true;
    const int nFirst = nLod == -1 ? 0 : nLod;
    const int nLast = nLod == -1 ? 2 : nLod;
    if (nFirst < 0 || nLast > 2)
        return cSettings.m_bEmbedded;
    bool bResult = false;
    for (int i = nFirst; i <= nLast; ++i)
    {
        if (cSettings.m_bEmbedded)
            PrepareEmbeddedLevel(pMesh, cSettings, &pMesh->m_vLods[i]);
        else
            bResult = LoadLevel(pMesh, cSettings, i);
    }
    return cSettings.m_bEmbedded || bResult;
}

bool MeshLoading::LoadMeshSingle(SMeshInfo::SLod* pLod)
{
    if (!pLod->m_strFilename.empty())
    {
        // This reader does not select a part of the file, so the whole name is the path.
        ReadFile(pLod->m_strFilename, UpperExtension(pLod->m_strFilename), pLod);
        MeshQuads::SplitQuads(pLod->m_vQuadIndices, pLod->m_vIndices);
        pLod->m_vQuadIndices.clear();
        for (const SMeshAssetVertex& v : pLod->m_vVertices)
            pLod->m_boxExtents.ExpandAround(v.m_vecPosition);
    }
    return !pLod->m_vVertices.empty() && !pLod->m_vIndices.empty();
}

bool MeshLoading::CorrectBinormalTangentProblems(SMeshAssetVertex* pVertex)
{
    if (pVertex->m_vecTangent.Length() >= 0.1f && pVertex->m_vecBinormal.Length() >= 0.1f)
        return false;
    const ZizVec3& n = pVertex->m_vecNormal;
    const ZizVec3 vecReference = n == ZizVec3(1.0f, 0.0f, 0.0f) ? ZizVec3(0.0f, 1.0f, 0.0f) : ZizVec3(1.0f, 0.0f, 0.0f);
    pVertex->m_vecBinormal = n.Cross(vecReference).Normalized();
    pVertex->m_vecTangent = pVertex->m_vecBinormal.Cross(n).Normalized();
    return true;
}

void MeshLoading::ComputeMeshDistanceScales(SMeshInfo::SLod* pLod)
{
    pLod->m_vDistanceScales.clear();
    if (pLod->m_vVertices.empty())
        return;
    pLod->m_nNearestVertex = -1;
    float fNearest = FLT_MAX, fFarthest = 0.0f;
    for (size_t i = 0; i < pLod->m_vVertices.size(); ++i)
    {
        const float fDistance = pLod->m_vVertices[i].m_vecPosition.Length();
        pLod->m_vDistanceScales.push_back(fDistance);
        if (fDistance < fNearest)
        {
            fNearest = fDistance;
            pLod->m_nNearestVertex = int(i);
        }
        fFarthest = std::max(fFarthest, fDistance);
    }
    if (fFarthest > 0.0f)
        for (float& f : pLod->m_vDistanceScales)
            f /= fFarthest;
}

void MeshLoading::ReturnLodMeshToOriginalSize(SMeshInfo* pMesh, SMeshInfo::SLod* pLod)
{
    MultiplyLevel(pLod, pMesh->m_vLods[0].m_fOrigScale);
}

void MeshLoading::ScaleLodMeshFromOriginalLikeTheFirstOne(SMeshInfo* pMesh, SMeshInfo::SLod* pLod)
{
    MultiplyLevel(pLod, Reciprocal(pMesh->m_vLods[0].m_fOrigScale));
}

void MeshLoading::ScaleLodMeshLikeTheFirstOne(SMeshInfo* pMesh, SMeshInfo::SLod* pLod)
{
    MultiplyLevel(pLod, pLod->m_fOrigScale * Reciprocal(pMesh->m_vLods[0].m_fOrigScale));
}

void MeshLoading::UnitizeLodMesh(SMeshInfo* pMesh, SMeshInfo::SLod* pLod)
{
    MultiplyLevel(pLod, pMesh->m_vLods[0].m_fOrigScale * Reciprocal(pLod->m_fOrigScale));
}

void MeshLoading::UnitizeLodMeshes(SMeshInfo* pMesh, bool bUnitized)
{
    if (pMesh->m_bUnitized == bUnitized)
        return;
    pMesh->m_bUnitized = bUnitized;
    for (int i = 1; i < 3; ++i)
        if (bUnitized)
            UnitizeLodMesh(pMesh, &pMesh->m_vLods[i]);
        else
            ScaleLodMeshLikeTheFirstOne(pMesh, &pMesh->m_vLods[i]);
}
