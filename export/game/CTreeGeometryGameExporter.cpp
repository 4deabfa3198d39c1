#include "export/game/CTreeGeometryGameExporter.h"

#include "export/geometry/ExporterStandIn.h"

CTreeGeometryGameExporter STATIC_CTreeGeometryGameExporter;

CTreeGeometryGameExporter::CTreeGeometryGameExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryGameExporter::~CTreeGeometryGameExporter()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryGameExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    return ExportWithoutWriter(*this, pGeometry, strFilename);
}
