#pragma once

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/raw/CRawExporterInner.h"

// The game exporter to the raw XML format: the chosen levels of detail with the extended
// per-vertex data, packed materials, wind settings, collision objects, bones and branch spines.
class CTreeGeometryRawExporterGame : public CTreeGeometryExporter
{
public:
    CTreeGeometryRawExporterGame();
    ~CTreeGeometryRawExporterGame() override;

    bool IsGameExporter() override { return true; }
    std::string GetExtension() override { return "xml"; }
    std::string GetName() override { return "Verdelune Raw XML"; }
    bool RequiresFixedGrouping() override { return true; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();
    // Writes the "Wind" element of the model's wind settings.
    void ExportWind();

    CTreeGeometry* m_pGeometry = nullptr;
    CRawExporterInner m_cInner;

private:
    void WriteMaterials();
    void WriteObjects();
    void WriteCollisionObjects();
    void WriteSpines();
};

// The one instance, registered at start.
extern CTreeGeometryRawExporterGame STATIC_CTreeGeometryRawExporterGame;
