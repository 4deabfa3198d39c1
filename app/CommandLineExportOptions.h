#pragma once

#include "export/geometry/SExportOptions.h"

#include <QString>

#include <map>
#include <string>

class CCombinedExportDialog;

// The options of a command-line export: the hidden export dialog prepared for the target's file
// type and the options file, its record, and the fixed grouping of exporters that need one.
SExportOptions CommandLineExportOptions(CCombinedExportDialog& cDialog, const QString& strTarget,
                                        const QString& strOptionsPath, bool bGame);
