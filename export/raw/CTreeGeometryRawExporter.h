#pragma once

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/raw/CRawExporterInner.h"
#include "ziz/math/ZizBox3.h"

// The mesh exporter to the raw XML format: every batch with all its per-vertex data, the
// materials, the leaf-reference meshes and the bones, in one file the asset library also reads.
class CTreeGeometryRawExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryRawExporter();
    ~CTreeGeometryRawExporter() override;

    std::string GetExtension() override { return "xml"; }
    std::string GetName() override { return "Verdelune Raw XML"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
    void SetupCombinedDialog(std::set<SExportOptions::EExportProperties>& setProperties) override;

    bool Export();

    CTreeGeometry* m_pGeometry = nullptr;
    CRawExporterInner m_cInner;
};

// Writes the "Objects" count and bounds attributes: the box's corners through the export transform.
void WriteRawObjectsBounds(ZizFastXMLWriter& w, CTreeGeometry* pGeometry, const ZizBox3& cBox);

// The one instance, registered at start.
extern CTreeGeometryRawExporter STATIC_CTreeGeometryRawExporter;
