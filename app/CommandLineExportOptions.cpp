#include "app/CommandLineExportOptions.h"

#include "export/geometry/CTreeGeometryExporter.h"
#include "ui/export/CCombinedExportDialog.h"

SExportOptions CommandLineExportOptions(CCombinedExportDialog& cDialog, const QString& strTarget,
                                        const QString& strOptionsPath, bool bGame)
{
    cDialog.PrepareForCommandLine(bGame, strTarget, strOptionsPath);
    SExportOptions sOptions;
    cDialog.SaveTo(sOptions);
    const std::string strFile = strTarget.toStdString();
    CTreeGeometryExporter* pExporter = bGame ? CTreeGeometryExporter::GetGameExporterForFilename(strFile)
                                             : CTreeGeometryExporter::GetExporterForFilename(strFile);
    if (pExporter && pExporter->RequiresFixedGrouping())
        sOptions.m_nGrouping = SExportOptions::GROUPING_BY_GAME_GEOMETRY_TYPE;
    return sOptions;
}
