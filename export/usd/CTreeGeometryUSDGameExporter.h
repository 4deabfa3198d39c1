#pragma once

#include "assets/CAssets.h"
#include "export/usd/CTreeGeometryUSDExporter.h"
#include "export/usd/CUSDExporterBase.h"

#include <map>
#include <string>
#include <vector>

// Writes a game export to one USD stage: a single pose of the chosen levels of detail with vertex
// data from the mesh packer, and materials wired to the packed textures of a game material file.
class CTreeGeometryUSDGameExporter : public CUSDExporterBase
{
public:
    using SRefKey = CTreeGeometryUSDExporter::SRefKey;
    using SHierarchyInfo = SUSDHierarchyInfo;

    struct SMeshData
    {
        pxr::UsdGeomMesh m_mesh; // invalid when the batch is a scope
        pxr::UsdGeomXformOp m_translate;
        std::vector<pxr::UsdGeomPrimvar> m_vTexCoords;
        std::vector<pxr::UsdGeomPrimvar> m_vColors;
    };

    CTreeGeometryUSDGameExporter();
    ~CTreeGeometryUSDGameExporter() override;

    bool IsGameExporter() override { return true; }
    std::string GetName() override { return " Universal Scene Description"; }
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;
    using CUSDExporterBase::Export;

    void ExportBatchRecursive(STreeGeometryBatch* pBatch, std::string strParentPath);
    void ExportMaterials(const std::string& strRootPath);
    void ExportLeafRefMeshes(const std::string& strRootPath);

    std::map<std::string, SMeshData> m_mapMeshes;
    unsigned m_uiBatchesWritten = 0;

private:
    bool Export() override;
    void KeepLevelsOfDetail(const std::string& strBaseName);
    void DefineMeshPrim(SMeshData& sData, const pxr::UsdGeomMesh& mesh, STreeGeometryBatch* pBatch,
                        const CUSDExportServices::SPackedData& sPacked);
    void WritePackedMesh(SMeshData& sData, STreeGeometryBatch* pBatch, const CUSDExportServices::SPackedData& sPacked,
                         const std::string& strPath);

    // The texture-coordinate stream the materials' readers read: the first one the packer made.
    std::string m_strReaderVarname = "st";
};

// The one instance, registered at start.
extern CTreeGeometryUSDGameExporter STATIC_CTreeGeometryUSDGameExporter;
