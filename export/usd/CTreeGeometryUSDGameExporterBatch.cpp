#include "export/usd/CTreeGeometryUSDGameExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDBatchCommon.h"
#include "export/usd/USDStageCommon.h"

using namespace pxr;

void CTreeGeometryUSDGameExporter::ExportBatchRecursive(STreeGeometryBatch* pBatch, std::string strParentPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    const bool bRoot = pBatch == &cGeometry.m_sRootBatch;
    pBatch->m_strName = SanitizeUSDName(pBatch->m_strName);
    CUSDExportServices::SPackedData sPacked;
    m_pServices->PackBatch(cGeometry, pBatch, sPacked);
    if (USDExportCancelled())
        return;
    ReportUSDProgress("Exporting geometry",
                      static_cast<float>(m_uiBatchesWritten) / static_cast<float>(cGeometry.m_nBatchCount));
    ++m_uiBatchesWritten;

    const std::string strPath = strParentPath + "/" + pBatch->m_strName;
    const bool bMesh = s.m_bInclude3dGeometry && !pBatch->m_vVertices.empty();
    if (bRoot)
        m_strReaderVarname = sPacked.m_vTexCoordNames.empty() ? "st" : SanitizeUSDName(sPacked.m_vTexCoordNames[0]);
    SMeshData& sData = m_mapMeshes[strPath];
    if (!sData.m_mesh)
    {
        if (bMesh)
        {
            sData.m_mesh = UsdGeomMesh::Define(m_pStage, SdfPath(strPath));
            DefineMeshPrim(sData, sData.m_mesh, pBatch, sPacked);
        }
        else
            UsdGeomScope::Define(m_pStage, SdfPath(strPath));
    }
    if (bRoot)
    {
        ExportMaterials(strPath);
        if (s.m_bIncludeLeafReferences)
            ExportLeafRefMeshes(strPath);
    }
    if (bMesh)
        WritePackedMesh(sData, pBatch, sPacked, strPath);
    if (s.m_bIncludeLeafReferences)
        WriteUSDLeafInstancer(m_pStage, strPath, *pBatch, cGeometry, m_cLeafPrototypes, true);

    NameUSDChildren(*pBatch, {"LeafReferences", "Materials", "LeafMeshes"});
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (USDExportCancelled())
            break;
        ExportBatchRecursive(pChild, strPath);
    }
}

void CTreeGeometryUSDGameExporter::DefineMeshPrim(SMeshData& sData, const UsdGeomMesh& mesh, STreeGeometryBatch* pBatch,
                                                  const CUSDExportServices::SPackedData& sPacked)
{
    mesh.CreateDoubleSidedAttr().Set(IsUSDBatchDoubleSided(*pBatch, *m_pGeometry));
    mesh.SetNormalsInterpolation(UsdGeomTokens->vertex);
    UsdGeomPrimvarsAPI primvars(mesh);
    for (const std::string& strName : sPacked.m_vTexCoordNames)
        sData.m_vTexCoords.push_back(primvars.CreatePrimvar(
            TfToken(SanitizeUSDName(strName)), SdfValueTypeNames->TexCoord2fArray, UsdGeomTokens->faceVarying));
    for (const std::string& strName : sPacked.m_vColorNames)
    {
        const auto it = sPacked.m_mapColors.find(strName);
        const bool bAlpha = it != sPacked.m_mapColors.end() && it->second.m_bAlpha;
        sData.m_vColors.push_back(primvars.CreatePrimvar(
            TfToken(SanitizeUSDName(strName)),
            bAlpha ? SdfValueTypeNames->Color4fArray : SdfValueTypeNames->Color3fArray, UsdGeomTokens->vertex));
    }
    if (m_pGeometry->m_sOptions.m_bCacheExtraAttributes)
        CreateUSDExtraPrimvars(mesh, m_cHierarchy);
    sData.m_translate = mesh.AddTranslateOp(UsdGeomXformOp::PrecisionFloat);
}

void CTreeGeometryUSDGameExporter::WritePackedMesh(SMeshData& sData, STreeGeometryBatch* pBatch,
                                                   const CUSDExportServices::SPackedData& sPacked,
                                                   const std::string& strPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const ZizMatrix3& M = cGeometry.m_matTransform;
    const UsdGeomMesh& mesh = sData.m_mesh;
    sData.m_translate.Set(USDVec3(M * pBatch->m_vecRelativeAnchor));

    const int nPoints = static_cast<int>(pBatch->m_vPoints.size());
    const bool bNormals = !sPacked.m_vNormals.empty();
    const ZizVec3 vecOrigin = M * pBatch->m_vecAnchor;
    VtVec3fArray vPoints(nPoints), vNormals(bNormals ? nPoints : 0);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
    {
        const unsigned r = pBatch->m_vPoints[i];
        const ZizVec4& p = sPacked.m_vPositions[r];
        vPoints[i] = GfVec3f(p.x - vecOrigin.x, p.y - vecOrigin.y, p.z - vecOrigin.z);
        if (bNormals)
            vNormals[i] = GfVec3f(sPacked.m_vNormals[r].x, sPacked.m_vNormals[r].y, sPacked.m_vNormals[r].z);
    }
    mesh.CreatePointsAttr().Set(vPoints);
    if (bNormals)
        mesh.CreateNormalsAttr().Set(vNormals);

    const bool bExtra = cGeometry.m_sOptions.m_bCacheExtraAttributes;
    const SUSDFaces sFaces = BuildUSDFaces(*pBatch, bExtra ? &m_cHierarchy : nullptr);
    mesh.CreateFaceVertexIndicesAttr().Set(sFaces.m_vPointIndices);
    mesh.CreateFaceVertexCountsAttr().Set(sFaces.m_vCounts);
    for (size_t t = 0; t < sData.m_vTexCoords.size() && t < sPacked.m_vTexCoordNames.size(); ++t)
    {
        const std::vector<ZizVec2>& vStream = sPacked.m_mapTexCoords.at(sPacked.m_vTexCoordNames[t]);
        VtVec2fArray vValues(vStream.size());
        for (size_t r = 0; r < vStream.size(); ++r)
            vValues[r] = GfVec2f(vStream[r].x, vStream[r].y);
        sData.m_vTexCoords[t].Set(vValues);
        sData.m_vTexCoords[t].SetIndices(sFaces.m_vVertexIndices);
    }
    for (size_t c = 0; c < sData.m_vColors.size() && c < sPacked.m_vColorNames.size(); ++c)
    {
        const CUSDExportServices::SPackedData::SColor& sColor = sPacked.m_mapColors.at(sPacked.m_vColorNames[c]);
        VtVec3fArray v3(sColor.m_bAlpha ? 0 : nPoints);
        VtVec4fArray v4(sColor.m_bAlpha ? nPoints : 0);
        for (int i = 0; i < nPoints; ++i)
        {
            const ZizVec4& e = sColor.m_vValues[pBatch->m_vPoints[i]];
            if (sColor.m_bAlpha)
                v4[i] = GfVec4f(e.x, e.y, e.z, e.w);
            else
                v3[i] = GfVec3f(e.x, e.y, e.z);
        }
        if (sColor.m_bAlpha)
            sData.m_vColors[c].Set(v4);
        else
            sData.m_vColors[c].Set(v3);
    }
    if (bExtra)
        SetUSDExtraIndices(mesh, sFaces, UsdTimeCode::Default());
    WriteUSDMaterialSubsets(m_pStage, strPath, mesh, *pBatch, cGeometry, m_mapMaterials, 0, UsdTimeCode::Default(),
                            true);
}
