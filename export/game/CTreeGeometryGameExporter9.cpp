#include "export/game/CTreeGeometryGameExporter9.h"

#include "export/geometry/ExporterStandIn.h"

CTreeGeometryGameExporter9 STATIC_CTreeGeometryGameExporter9;

CTreeGeometryGameExporter9::CTreeGeometryGameExporter9()
{
    Register(GetExtension(), this);
}

CTreeGeometryGameExporter9::~CTreeGeometryGameExporter9()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryGameExporter9::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    return ExportWithoutWriter(*this, pGeometry, strFilename);
}
