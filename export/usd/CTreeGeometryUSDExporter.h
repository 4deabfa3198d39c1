#pragma once

#include "assets/CAssets.h"
#include "export/usd/CUSDExporterBase.h"
#include "ziz/math/ZizVec3.h"

#include <map>
#include <string>
#include <vector>

struct STreeGeometryBatch;

// Writes a computed model to one USD stage: a prim per batch with its mesh, primvars, material
// subsets, spine curve and leaf-reference instancer, the leaf prototypes, the preview-surface
// materials, and time samples of growth and wind animation, with a material description file beside it.
class CTreeGeometryUSDExporter : public CUSDExporterBase
{
public:
    using SRefKey = SUSDRefKey;
    using SHierarchyInfo = SUSDHierarchyInfo;

    // The prims of one batch path that later frames write again.
    struct SMeshData
    {
        pxr::UsdGeomMesh m_mesh; // invalid when the batch is a scope
        pxr::UsdGeomXformOp m_translate;
        pxr::UsdGeomPrimvar m_st, m_blendAo, m_color;
        pxr::UsdGeomBasisCurves m_spine;
    };

    CTreeGeometryUSDExporter();
    ~CTreeGeometryUSDExporter() override;

    std::string GetName() override { return "  Universal Scene Description"; }
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;
    using CUSDExporterBase::Export;

    void ExportBatchRecursive(STreeGeometryBatch* pBatch, std::string strParentPath);
    void ExportMaterials(const std::string& strRootPath);
    void MakeTexture(CAssets::SMaterial* pMaterial, EMapLayer eLayer, const std::string& strMaterialPath,
                     const std::string& strInputName, pxr::UsdShadeShader surface, pxr::UsdShadeShader stReader);
    void ExportLeafRefMeshes(const std::string& strRootPath);

    int m_nFrame = 0;
    std::vector<ZizVec3> m_vAnimatedPositions;
    std::vector<ZizVec3> m_vVelocities;
    std::vector<ZizVec3> m_vSpinePositions;
    std::map<std::string, SMeshData> m_mapMeshes;

private:
    bool Export() override;
    void Finish();
    void DefineMeshPrim(SMeshData& sData, const pxr::UsdGeomMesh& mesh, STreeGeometryBatch* pBatch);
    void WriteEmptyFrame(SMeshData& sData, pxr::UsdTimeCode time);
    void WriteFrameGeometry(SMeshData& sData, STreeGeometryBatch* pBatch, const std::string& strPath);
    void WriteSpine(SMeshData& sData, STreeGeometryBatch* pBatch, const std::string& strPath);
};

// The one instance, registered at start.
extern CTreeGeometryUSDExporter STATIC_CTreeGeometryUSDExporter;
