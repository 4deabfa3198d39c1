#include "export/cgf/CTreeGeometryCGFExporter.h"

#include "export/geometry/ExporterStandIn.h"

CTreeGeometryCGFExporter STATIC_CTreeGeometryCGFExporter;

CTreeGeometryCGFExporter::CTreeGeometryCGFExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryCGFExporter::~CTreeGeometryCGFExporter()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryCGFExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    return ExportWithoutWriter(*this, pGeometry, strFilename);
}
