#pragma once

#include <string>

// The application's version: "10.1.0 " (number and tag) into the first string, the third string
// cleared, and the second the third followed by " Varirev " and the first.
void GetVersionDetails(std::string& strVersion, std::string& strFull, std::string& strTag);
