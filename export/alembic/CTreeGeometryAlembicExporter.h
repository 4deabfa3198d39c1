#pragma once

#include "export/geometry/CTreeGeometryExporter.h"

// Writes the batches as an Alembic archive (mesh exports).
class CTreeGeometryAlembicExporter : public CTreeGeometryExporter
{
public:
    CTreeGeometryAlembicExporter();
    ~CTreeGeometryAlembicExporter() override;

    std::string GetExtension() override { return "abc"; }
    std::string GetName() override { return "  Alembic IO"; }
    bool Export(CTreeGeometry* pGeometry, const std::string& strFilename) override;
};

extern CTreeGeometryAlembicExporter STATIC_CTreeGeometryAlembicExporter;
