#include "app/CommandLineExport.h"

#include <cstdio>

namespace Verdelune
{
int RunCommandLineExport(const QString&, const QString&, const QString&, bool)
{
    std::fputs("<verdelune error> Export from the command line is not available yet\n", stdout);
    std::fflush(stdout);
    return 1;
}
} // namespace Verdelune
