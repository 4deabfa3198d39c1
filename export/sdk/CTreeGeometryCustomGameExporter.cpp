#include "export/sdk/CTreeGeometryCustomGameExporter.h"

#include "export/geometry/ExporterStandIn.h"

CTreeGeometryCustomGameExporter STATIC_CTreeGeometryCustomGameExporter;

CTreeGeometryCustomGameExporter::CTreeGeometryCustomGameExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryCustomGameExporter::~CTreeGeometryCustomGameExporter()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryCustomGameExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    return ExportWithoutWriter(*this, pGeometry, strFilename);
}
