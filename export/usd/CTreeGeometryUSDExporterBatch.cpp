#include "export/usd/CTreeGeometryUSDExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/CUSDExportServices.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDBatchCommon.h"
#include "export/usd/USDStageCommon.h"
#include "model/tree/CTreeModel.h"

using namespace pxr;

void CTreeGeometryUSDExporter::ExportBatchRecursive(STreeGeometryBatch* pBatch, std::string strParentPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    pBatch->m_strName = SanitizeUSDName(pBatch->m_strName);
    if (USDExportCancelled())
        return;
    const std::string strPath = strParentPath + "/" + pBatch->m_strName;
    const bool bMesh = s.m_bInclude3dGeometry && !pBatch->m_vVertices.empty();

    SMeshData& sData = m_mapMeshes[strPath];
    if (!sData.m_mesh)
    {
        if (bMesh)
        {
            sData.m_mesh = UsdGeomMesh::Define(m_pStage, SanitizeUSDPath(strPath));
            DefineMeshPrim(sData, sData.m_mesh, pBatch);
        }
        else
            UsdGeomScope::Define(m_pStage, SanitizeUSDPath(strPath));
    }
    if (pBatch == &cGeometry.m_sRootBatch)
    {
        ExportMaterials(strPath);
        if (s.m_bIncludeLeafReferences)
            ExportLeafRefMeshes(strPath);
    }
    if (bMesh)
        WriteFrameGeometry(sData, pBatch, strPath);
    if (s.m_bIncludeBranchSpines && !pBatch->m_vSpine.empty())
        WriteSpine(sData, pBatch, strPath);
    if (s.m_bIncludeLeafReferences)
        WriteUSDLeafInstancer(m_pStage, strPath, *pBatch, cGeometry, m_cLeafPrototypes, false);

    NameUSDChildren(*pBatch, {"Spine", "LeafReferences", "Materials", "LeafMeshes"});
    for (STreeGeometryBatch* pChild : pBatch->m_vChildren)
    {
        if (USDExportCancelled())
            break;
        ExportBatchRecursive(pChild, strPath);
    }
}

void CTreeGeometryUSDExporter::DefineMeshPrim(SMeshData& sData, const UsdGeomMesh& mesh, STreeGeometryBatch* pBatch)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    mesh.CreateDoubleSidedAttr().Set(IsUSDBatchDoubleSided(*pBatch, cGeometry));
    mesh.SetNormalsInterpolation(UsdGeomTokens->vertex);
    UsdGeomPrimvarsAPI primvars(mesh);
    sData.m_st = primvars.CreatePrimvar(TfToken("st"), SdfValueTypeNames->TexCoord2fArray, UsdGeomTokens->faceVarying);
    sData.m_blendAo =
        primvars.CreatePrimvar(TfToken("blend_ao"), SdfValueTypeNames->Color3fArray, UsdGeomTokens->vertex);
    if (cGeometry.m_pModel && cGeometry.m_pModel->m_bComputeVertexColors)
        sData.m_color =
            primvars.CreatePrimvar(TfToken("color"), SdfValueTypeNames->Color3fArray, UsdGeomTokens->vertex);
    if (cGeometry.m_sOptions.m_bCacheExtraAttributes)
        CreateUSDExtraPrimvars(mesh, m_cHierarchy);
    sData.m_translate = mesh.AddTranslateOp(UsdGeomXformOp::PrecisionFloat);
    for (int f = 0; f < m_nFrame; ++f)
        WriteEmptyFrame(sData, UsdTimeCode(f));
}

// A batch that first appears at a later frame is empty before it. Every per-point and per-face
// array is emptied too: a reader holds an attribute's first sample for earlier times, which would
// not match the empty points.
void CTreeGeometryUSDExporter::WriteEmptyFrame(SMeshData& sData, UsdTimeCode time)
{
    const UsdGeomMesh& mesh = sData.m_mesh;
    sData.m_translate.Set(GfVec3f(0.0f, 0.0f, 0.0f), time);
    mesh.CreatePointsAttr().Set(VtVec3fArray(), time);
    mesh.CreateFaceVertexCountsAttr().Set(VtIntArray(), time);
    mesh.CreateFaceVertexIndicesAttr().Set(VtIntArray(), time);
    mesh.CreateNormalsAttr().Set(VtVec3fArray(), time);
    if (m_pGeometry->m_sOptions.m_bCacheVelocities)
        mesh.CreateVelocitiesAttr().Set(VtVec3fArray(), time);
    sData.m_st.Set(VtVec2fArray(), time);
    sData.m_st.SetIndices(VtIntArray(), time);
    sData.m_blendAo.Set(VtVec3fArray(), time);
    if (sData.m_color)
        sData.m_color.Set(VtVec3fArray(), time);
    if (m_pGeometry->m_sOptions.m_bCacheExtraAttributes)
        SetUSDExtraIndices(mesh, SUSDFaces(), time);
}

void CTreeGeometryUSDExporter::WriteFrameGeometry(SMeshData& sData, STreeGeometryBatch* pBatch,
                                                  const std::string& strPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    const ZizMatrix3& M = cGeometry.m_matTransform;
    const bool bGrowth = s.m_bAnimationGrowth;
    const bool bVelocities = s.m_bCacheVelocities;
    const UsdTimeCode sampleTime = (bGrowth || s.m_bAnimationWind) ? UsdTimeCode(m_nFrame) : UsdTimeCode::Default();
    const UsdTimeCode topologyTime = bGrowth ? UsdTimeCode(m_nFrame) : UsdTimeCode::Default();
    const UsdGeomMesh& mesh = sData.m_mesh;

    if (!bGrowth)
        sData.m_translate.Set(USDVec3(M * pBatch->m_vecRelativeAnchor), topologyTime);
    m_pServices->ComputeAnimation(cGeometry, CUSDExportServices::ANIMATION_POINTS, pBatch, m_vAnimatedPositions,
                                  bVelocities ? &m_vVelocities : nullptr);
    const ZizVec3 vecOrigin = bGrowth ? ZizVec3(0.0f, 0.0f, 0.0f) : pBatch->m_vecAnchor;
    const int nPoints = static_cast<int>(pBatch->m_vPoints.size());
    VtVec3fArray vPoints(nPoints), vVelocities(bVelocities ? nPoints : 0);
    const float fFps = s.m_fAnimationFPS;
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
    {
        const ZizVec3 p = M * (m_vAnimatedPositions[i] - vecOrigin);
        vPoints[i] = USDVec3(p);
        if (bVelocities)
            vVelocities[i] = USDVec3((p - M * (m_vVelocities[i] - vecOrigin)) * fFps);
    }
    mesh.CreatePointsAttr().Set(vPoints, sampleTime);
    if (bVelocities)
        mesh.CreateVelocitiesAttr().Set(vVelocities, sampleTime);
    if (!bGrowth && m_nFrame != 0)
        return;

    VtVec3fArray vNormals(nPoints), vBlendAo(nPoints), vColors(nPoints);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
    {
        const SExportVertex& v = pBatch->m_vVertices[pBatch->m_vPoints[i]];
        ZizVec3 n = M * v.m_vecNormal;
        if (n.LengthSquared() > 0.0f)
            n.Normalize();
        vNormals[i] = USDVec3(n);
        vBlendAo[i] = GfVec3f(v.m_fBlend, v.m_fAmbientOcclusion, 0.0f);
        vColors[i] = GfVec3f(v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z);
    }
    const int nVertices = static_cast<int>(pBatch->m_vVertices.size());
    VtVec2fArray vTexCoords(nVertices);
#pragma omp parallel for schedule(static)
    for (int r = 0; r < nVertices; ++r)
        vTexCoords[r] = GfVec2f(pBatch->m_vVertices[r].m_vecTexCoords.x, pBatch->m_vVertices[r].m_vecTexCoords.y);

    const bool bExtra = s.m_bCacheExtraAttributes;
    const SUSDFaces sFaces = BuildUSDFaces(*pBatch, bExtra ? &m_cHierarchy : nullptr);
    mesh.CreateFaceVertexIndicesAttr().Set(sFaces.m_vPointIndices, topologyTime);
    mesh.CreateFaceVertexCountsAttr().Set(sFaces.m_vCounts, topologyTime);
    mesh.CreateNormalsAttr().Set(vNormals, topologyTime);
    sData.m_st.Set(vTexCoords, topologyTime);
    sData.m_st.SetIndices(sFaces.m_vVertexIndices, topologyTime);
    sData.m_blendAo.Set(vBlendAo, topologyTime);
    if (sData.m_color)
        sData.m_color.Set(vColors, topologyTime);
    if (bExtra)
        SetUSDExtraIndices(mesh, sFaces, topologyTime);
    WriteUSDMaterialSubsets(m_pStage, strPath, mesh, *pBatch, cGeometry, m_mapMaterials, m_nFrame, topologyTime, false);
}

void CTreeGeometryUSDExporter::WriteSpine(SMeshData& sData, STreeGeometryBatch* pBatch, const std::string& strPath)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    const ZizMatrix3& M = cGeometry.m_matTransform;
    const bool bGrowth = s.m_bAnimationGrowth;
    const int nPoints = static_cast<int>(pBatch->m_vSpine.size());
    const SdfPath path = SanitizeUSDPath(strPath + "/Spine");
    if (!sData.m_spine)
        sData.m_spine = UsdGeomBasisCurves::Get(m_pStage, path);
    if (!sData.m_spine)
    {
        const UsdGeomBasisCurves curves = UsdGeomBasisCurves::Define(m_pStage, path);
        sData.m_spine = curves;
        curves.CreateTypeAttr().Set(UsdGeomTokens->linear);
        curves.CreateBasisAttr().Set(UsdGeomTokens->bspline);
        // USD curve widths are diameters.
        VtFloatArray vWidths(nPoints);
        for (int i = 0; i < nPoints; ++i)
            vWidths[i] = 2.0f * pBatch->m_vSpine[i].m_fRadius * s.m_fTransformScale;
        curves.CreateWidthsAttr().Set(vWidths);
        curves.CreateCurveVertexCountsAttr().Set(VtIntArray{nPoints});
        if (s.m_bCacheExtraAttributes)
        {
            const SUSDHierarchyInfo& sEntry = m_cHierarchy.Entry(pBatch->m_pGroupKey);
            UsdGeomPrimvarsAPI primvars(curves);
            const UsdGeomPrimvar hierarchy =
                primvars.CreatePrimvar(TfToken("hierarchy"), SdfValueTypeNames->StringArray, UsdGeomTokens->constant);
            hierarchy.Set(m_cHierarchy.m_vNames);
            hierarchy.SetIndices(VtIntArray{sEntry.m_nIndex});
            primvars.CreatePrimvar(TfToken("hierarchy_level"), SdfValueTypeNames->IntArray, UsdGeomTokens->constant)
                .Set(VtIntArray{sEntry.m_nLevel});
        }
        for (int f = 0; f < m_nFrame; ++f)
            curves.CreatePointsAttr().Set(VtVec3fArray(), UsdTimeCode(f));
    }

    m_pServices->ComputeAnimation(cGeometry, CUSDExportServices::ANIMATION_SPINE, pBatch, m_vSpinePositions, nullptr);
    const ZizVec3 vecOrigin = bGrowth ? ZizVec3(0.0f, 0.0f, 0.0f) : pBatch->m_vecAnchor;
    VtVec3fArray vPoints(nPoints);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < nPoints; ++i)
        vPoints[i] = USDVec3(M * (m_vSpinePositions[i] - vecOrigin));
    const UsdTimeCode sampleTime = (bGrowth || s.m_bAnimationWind) ? UsdTimeCode(m_nFrame) : UsdTimeCode::Default();
    sData.m_spine.CreatePointsAttr().Set(vPoints, sampleTime);
}
