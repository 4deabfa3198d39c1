#pragma once

#include <string>

class CTreeGeometry;
class CTreeGeometryExporter;

// The export of a registered format whose writer this build does not have yet: prints an error
// naming the format and the target and answers false, so the caller reports a failed export.
bool ExportWithoutWriter(CTreeGeometryExporter& cExporter, CTreeGeometry* pGeometry, const std::string& strFilename);
