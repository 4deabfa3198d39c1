#pragma once

#include <QString>

namespace Verdelune
{
int RunCommandLineExport(const QString& modelPath, const QString& targetPath, const QString& optionsIniPath,
                         bool bGameExport);
}
