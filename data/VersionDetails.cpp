#include "data/VersionDetails.h"

#include "ziz/core/ZizString.h"

void GetVersionDetails(std::string& strVersion, std::string& strFull, std::string& strTag)
{
    strTag.clear();
    strVersion = ZizFormatString("%d.%d.%d %s", 10, 1, 0, strTag.c_str());
    strFull = strTag + " Varirev " + strVersion;
}
