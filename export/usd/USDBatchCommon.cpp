#include "export/usd/USDBatchCommon.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/CUSDHierarchy.h"
#include "export/usd/CUSDLeafPrototypes.h"
#include "export/usd/SanitizeUSD.h"

#include <cmath>
#include <set>

using namespace pxr;

namespace
{
// The quaternion and scale of a leaf reference: M R with the export scale taken out and a mirror
// moved into the x scale, so the orientation is a proper rotation.
void InstanceFrame(const ZizMatrix3& M, const STreeGeometryChunk& sRef, float fScale, GfQuath& q, GfVec3f& s)
{
    ZizMatrix3 R;
    ZizVec3 vecAxis = sRef.m_vecRotationAxis;
    if (vecAxis.LengthSquared() > 0.0f)
    {
        vecAxis.Normalize();
        R.Rotate(vecAxis, sRef.m_fRotationAngle);
    }
    ZizMatrix3 A = M * R;
    A.OrthoNormalize();
    const float fDet = A.GetAxis(0).Dot(A.GetAxis(1).Cross(A.GetAxis(2)));
    float fScaleX = fScale;
    if (fDet < 0.0f)
    {
        A.SetAxis(0, -A.GetAxis(0));
        fScaleX = -fScale;
    }
    const ZizVec4 vecQ = A.ConvertToQuaternion();
    q = GfQuath(GfHalf(vecQ.w), GfHalf(vecQ.x), GfHalf(vecQ.y), GfHalf(vecQ.z));
    s = GfVec3f(fScaleX, fScale, fScale);
}
} // namespace

void NameUSDChildren(STreeGeometryBatch& sBatch, std::initializer_list<const char*> reserved)
{
    std::set<std::string> setUsed(reserved.begin(), reserved.end());
    for (STreeGeometryBatch* pChild : sBatch.m_vChildren)
        pChild->m_strName = UniqueUSDName(pChild->m_strName, setUsed);
}

SUSDFaces BuildUSDFaces(const STreeGeometryBatch& sBatch, CUSDHierarchy* pHierarchy)
{
    SUSDFaces f;
    const size_t nFaces = static_cast<size_t>(sBatch.m_nNumPolygons);
    f.m_vCounts.reserve(nFaces);
    f.m_vPointIndices.reserve(3 * static_cast<size_t>(sBatch.m_nNumTriangles) +
                              4 * static_cast<size_t>(sBatch.m_nNumQuads));
    f.m_vVertexIndices.reserve(f.m_vPointIndices.size());
    for (const auto& [uiMaterial, vPolygons] : sBatch.m_mapPolygons)
        for (const STreeGeometryBatch::SPolygon& p : vPolygons)
        {
            const int n = p.IsQuad() ? 4 : 3;
            f.m_vCounts.push_back(n);
            for (int c = 0; c < n; ++c)
            {
                f.m_vPointIndices.push_back(static_cast<int>(p.m_auiPoints[c]));
                f.m_vVertexIndices.push_back(static_cast<int>(p.m_auiVertices[c]));
            }
            if (!pHierarchy)
                continue;
            const SExportVertex& v = sBatch.m_vVertices[p.m_auiVertices[0]];
            f.m_vGeometryTypes.push_back(v.m_eGeometryType);
            const SUSDHierarchyInfo& sEntry = pHierarchy->Entry(v.m_nWeldOwner);
            f.m_vHierarchy.push_back(sEntry.m_nIndex);
            f.m_vLevels.push_back(sEntry.m_nLevel);
        }
    return f;
}

bool IsUSDBatchDoubleSided(const STreeGeometryBatch& sBatch, CTreeGeometry& cGeometry)
{
    for (const auto& [uiMaterial, vPolygons] : sBatch.m_mapPolygons)
    {
        const auto it = cGeometry.m_mapMaterials.find(static_cast<int>(uiMaterial));
        if (it != cGeometry.m_mapMaterials.end() && it->second.m_bTwoSided)
            return true;
    }
    return false;
}

void CreateUSDExtraPrimvars(const UsdGeomMesh& mesh, const CUSDHierarchy& cHierarchy)
{
    UsdGeomPrimvarsAPI primvars(mesh);
    const TfToken uniform = UsdGeomTokens->uniform;
    primvars.CreatePrimvar(TfToken("geom_type"), SdfValueTypeNames->StringArray, uniform)
        .Set(cHierarchy.m_vGeometryTypeNames);
    primvars.CreatePrimvar(TfToken("hierarchy"), SdfValueTypeNames->StringArray, uniform).Set(cHierarchy.m_vNames);
    primvars.CreatePrimvar(TfToken("hierarchy_level"), SdfValueTypeNames->IntArray, uniform);
    primvars.CreatePrimvar(TfToken("anchor"), SdfValueTypeNames->Matrix4dArray, uniform).Set(cHierarchy.m_vTransforms);
    primvars.CreatePrimvar(TfToken("spine"), SdfValueTypeNames->StringArray, uniform).Set(cHierarchy.m_vSpines);
}

void SetUSDExtraIndices(const UsdGeomMesh& mesh, const SUSDFaces& f, UsdTimeCode time)
{
    UsdGeomPrimvarsAPI primvars(mesh);
    primvars.GetPrimvar(TfToken("geom_type")).SetIndices(f.m_vGeometryTypes, time);
    primvars.GetPrimvar(TfToken("hierarchy")).SetIndices(f.m_vHierarchy, time);
    primvars.GetPrimvar(TfToken("hierarchy_level")).Set(f.m_vLevels, time);
    primvars.GetPrimvar(TfToken("anchor")).SetIndices(f.m_vHierarchy, time);
    primvars.GetPrimvar(TfToken("spine")).SetIndices(f.m_vHierarchy, time);
}

void WriteUSDMaterialSubsets(const UsdStagePtr& pStage, const std::string& strPath, const UsdGeomMesh& mesh,
                             const STreeGeometryBatch& sBatch, CTreeGeometry& cGeometry,
                             std::map<int, UsdShadeMaterial>& mapMaterials, int nFrame, UsdTimeCode topologyTime,
                             bool bGame)
{
    int nOffset = 0;
    bool bFirst = true;
    for (const auto& [uiMaterial, vPolygons] : sBatch.m_mapPolygons)
    {
        const int nId = static_cast<int>(uiMaterial);
        const SdfPath path = SanitizeUSDPath(strPath + "/" + cGeometry.m_mapMaterials[nId].m_strName + "SG");
        UsdGeomSubset subset = UsdGeomSubset::Get(pStage, path);
        if (!subset)
        {
            subset = UsdGeomSubset::Define(pStage, path);
            if (!bGame)
            {
                subset.CreateFamilyNameAttr().Set(UsdGeomTokens->materialBind);
                for (int f = 0; f < nFrame; ++f)
                    subset.CreateIndicesAttr().Set(VtIntArray(), UsdTimeCode(f));
            }
        }
        const int k = static_cast<int>(vPolygons.size());
        VtIntArray vIndices(k);
        for (int i = 0; i < k; ++i)
            vIndices[i] = nOffset + i;
        subset.CreateIndicesAttr().Set(vIndices, topologyTime);
        const UsdShadeMaterial& material = mapMaterials[nId];
        UsdShadeMaterialBindingAPI(subset.GetPrim()).Bind(material);
        if (bFirst)
            UsdShadeMaterialBindingAPI(mesh.GetPrim()).Bind(material);
        bFirst = false;
        nOffset += k;
    }
}

void WriteUSDLeafInstancer(const UsdStagePtr& pStage, const std::string& strPath, const STreeGeometryBatch& sBatch,
                           const CTreeGeometry& cGeometry, CUSDLeafPrototypes& cPrototypes, bool bGame)
{
    const ZizMatrix3& M = cGeometry.m_matTransform;
    const float fExportScale = cGeometry.m_sOptions.m_fTransformScale;
    const bool bIndices = bGame || !cPrototypes.m_mapMeshes.empty();
    VtVec3fArray vPositions, vScales;
    VtQuathArray vOrientations;
    VtIntArray vProtoIndices;
    for (const auto& [uiMaterial, vRefs] : sBatch.m_mapLeafReferences)
        for (const STreeGeometryChunk* pRef : vRefs)
        {
            const ZizVec3 p = M * (pRef->m_vecPosition - sBatch.m_vecAnchor);
            vPositions.push_back(GfVec3f(p.x, p.y, p.z));
            GfQuath q;
            GfVec3f s;
            InstanceFrame(M, *pRef, fExportScale * pRef->m_fScale, q, s);
            vOrientations.push_back(q);
            vScales.push_back(s);
            if (!bIndices)
                continue;
            const SUSDRefKey sKey = USDRefKeyOf(*pRef);
            const auto it = cPrototypes.m_mapIndices.find(sKey);
            const int nIndex = it == cPrototypes.m_mapIndices.end() ? 0 : it->second;
            if (bGame)
                cPrototypes.m_mapIndices[sKey] = nIndex;
            vProtoIndices.push_back(nIndex);
        }
    if (vPositions.empty())
        return;

    const SdfPath path = SanitizeUSDPath(strPath + "/LeafReferences");
    UsdGeomPointInstancer instancer = UsdGeomPointInstancer::Get(pStage, path);
    if (!instancer)
    {
        instancer = UsdGeomPointInstancer::Define(pStage, path);
        const UsdRelationship prototypes = instancer.CreatePrototypesRel();
        for (const auto& [sKey, mesh] : cPrototypes.m_mapMeshes)
            prototypes.AddTarget(mesh.GetPath());
    }
    instancer.CreatePositionsAttr().Set(vPositions);
    instancer.CreateScalesAttr().Set(vScales);
    instancer.CreateOrientationsAttr().Set(vOrientations);
    if (bIndices)
        instancer.CreateProtoIndicesAttr().Set(vProtoIndices);
}

SUSDMaterialShell DefineUSDMaterialShell(const UsdStagePtr& pStage, const std::string& strPath,
                                         const std::string& strName, bool bTwoSided, const std::string& strVarname)
{
    SUSDMaterialShell s;
    s.m_material = UsdShadeMaterial::Define(pStage, SanitizeUSDPath(strPath));
    s.m_reader = UsdShadeShader::Define(pStage, SanitizeUSDPath(strPath + "/stReader"));
    s.m_reader.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float2")));
    // Readers that follow the preview-surface rules need the name of the primvar to read.
    s.m_reader.CreateInput(TfToken("varname"), SdfValueTypeNames->String).Set(strVarname);
    s.m_surface = UsdShadeShader::Define(pStage, SanitizeUSDPath(strPath + "/" + strName + "Shader"));
    s.m_surface.CreateIdAttr(VtValue(TfToken("UsdPreviewSurface")));
    s.m_surface.CreateInput(TfToken("useSpecularWorkflow"), SdfValueTypeNames->Int).Set(0);
    if (bTwoSided)
        s.m_surface.CreateInput(TfToken("opacityThreshold"), SdfValueTypeNames->Float).Set(0.1f);
    return s;
}
