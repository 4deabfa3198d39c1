#include "export/geometry/ExporterStandIn.h"

#include "export/geometry/CTreeGeometryExporter.h"
#include "ziz/core/ZizSysApp.h"

bool ExportWithoutWriter(CTreeGeometryExporter& cExporter, CTreeGeometry*, const std::string& strFilename)
{
    cExporter.m_strFilename = strFilename;
    std::string strName = cExporter.GetName();
    strName.erase(0, strName.find_first_not_of(' '));
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error> Cannot write \"%s\": the %s (*.%s) writer is not available\n",
                                                strFilename.c_str(), strName.c_str(), cExporter.GetExtension().c_str());
    return false;
}
