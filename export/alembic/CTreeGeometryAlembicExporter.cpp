#include "export/alembic/CTreeGeometryAlembicExporter.h"

#include "export/geometry/ExporterStandIn.h"

CTreeGeometryAlembicExporter STATIC_CTreeGeometryAlembicExporter;

CTreeGeometryAlembicExporter::CTreeGeometryAlembicExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryAlembicExporter::~CTreeGeometryAlembicExporter()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryAlembicExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    return ExportWithoutWriter(*this, pGeometry, strFilename);
}
