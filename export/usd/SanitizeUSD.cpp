#include "export/usd/SanitizeUSD.h"

#include <cctype>

namespace
{
bool IsIdentifierChar(unsigned char c)
{
    return std::isalnum(c) || c == '_';
}
} // namespace

std::string SanitizeUSDFileName(const std::string& strName)
{
    std::string strResult;
    strResult.reserve(strName.size());
    for (const char c : strName)
    {
        if (std::isspace(static_cast<unsigned char>(c)))
        {
            if (strResult.empty() || strResult.back() != '_')
                strResult += '_';
        }
        else
            strResult += c == '-' ? '_' : c;
    }
    return strResult;
}

std::string SanitizeUSDName(const std::string& strName)
{
    const std::string strLoose = SanitizeUSDFileName(strName);
    std::string strResult;
    strResult.reserve(strLoose.size() + 1);
    for (const char c : strLoose)
    {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x80 && IsIdentifierChar(u))
            strResult += c;
        else if ((u & 0xC0) != 0x80) // one "_" per character: UTF-8 continuation bytes add none
            strResult += '_';
    }
    if (strResult.empty() || std::isdigit(static_cast<unsigned char>(strResult[0])))
        strResult.insert(strResult.begin(), '_');
    return strResult;
}

std::string UniqueUSDName(const std::string& strName, std::set<std::string>& setUsed)
{
    const std::string strBase = SanitizeUSDName(strName);
    std::string strResult = strBase;
    for (int n = 2; setUsed.count(strResult); ++n)
        strResult = strBase + "_" + std::to_string(n);
    setUsed.insert(strResult);
    return strResult;
}

pxr::SdfPath SanitizeUSDPath(std::string strPath)
{
    if (pxr::SdfPath::IsValidPathString(strPath))
        return pxr::SdfPath(strPath);
    std::string strResult;
    size_t nStart = 0;
    while (true)
    {
        const size_t nEnd = strPath.find_first_of("/\\", nStart);
        const std::string strPart =
            strPath.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
        if (!strPart.empty())
            strResult += SanitizeUSDName(strPart);
        if (nEnd == std::string::npos)
            break;
        strResult += '/';
        nStart = nEnd + 1;
    }
    return pxr::SdfPath(strResult);
}
