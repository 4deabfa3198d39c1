#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// The engine stub (".vqe") in the mesh registry. The snapshot export writes the stub's files
// itself; this exporter only lists the format and remembers the last target.
class CTreeGeometryPipelineExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryPipelineExporter();
    ~CTreeGeometryPipelineExporter() override;

    std::string GetExtension() override { return "vqe"; }
    std::string GetName() override { return "Verdelune Pipeline SDK"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;

    CTreeGeometry* m_pGeometry = nullptr;
};

extern CTreeGeometryPipelineExporter STATIC_CTreeGeometryPipelineExporter;
