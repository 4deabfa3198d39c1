#include "export/textures/SafeFileComponent.h"

std::string SafeFileComponent(const std::string& strName)
{
    std::string strSafe;
    strSafe.reserve(strName.size());
    for (char c : strName)
    {
        const bool bUnsafe = c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
        // A leading dot would hide the file, a second one in a row would climb.
        const bool bBadDot = c == '.' && (strSafe.empty() || strSafe.back() == '.');
        strSafe.push_back(bUnsafe || bBadDot ? '_' : c);
    }
    return strSafe;
}
