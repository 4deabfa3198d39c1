#pragma once

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/usd/CUSDExportServices.h"
#include "export/usd/CUSDHierarchy.h"
#include "export/usd/CUSDLeafPrototypes.h"
#include "platform/usd/Usd.h"

#include <map>
#include <string>

class CNode;
struct STreeGeometryChunk;

// What the USD mesh and game exporters share: the snapshot and stage of the export in progress,
// the services they ask, the hierarchy tables, the leaf prototypes and the material table.
class CUSDExporterBase : public CTreeGeometryExporter
{
public:
    std::string GetExtension() override { return "usd"; }
    // Stores the snapshot and the target and runs the writer.
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    // Null puts the default services back.
    void SetServices(CUSDExportServices* pServices);
    void CalculateHierarchy(CNode* pNode, STreeGeometryChunk* pChunk, std::map<std::string, int>* pNameCounts);

    CTreeGeometry* m_pGeometry = nullptr;
    pxr::UsdStageRefPtr m_pStage;
    CUSDHierarchy m_cHierarchy;
    CUSDLeafPrototypes m_cLeafPrototypes;
    std::map<int, pxr::UsdShadeMaterial> m_mapMaterials;

protected:
    CUSDExporterBase() = default;
    virtual bool Export() = 0;
    // Renames the target to the file the export writes, prepares the USD library on the first
    // export of the class (bFirst is then cleared) and fills the geometry type names.
    void BeginExport(bool& bFirst);

    CUSDExportServices* m_pServices = &CUSDExportServices::Default();
};
