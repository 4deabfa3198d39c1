#pragma once

#include <QString>

namespace Verdelune
{
// Exports the model file to the target file without a window: the exporter is chosen by the
// target's extension among the game (bGameExport) or mesh exporters, the options come from the
// ini file when one is given. Returns the process exit status.
int RunCommandLineExport(const QString& modelPath, const QString& targetPath, const QString& optionsIniPath,
                         bool bGameExport);
} // namespace Verdelune
