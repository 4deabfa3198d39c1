#include "model/node/NodeXMLData.h"

#include "ziz/xml/ZizXMLInterface.h"

#include <cstring>
#include <string>

namespace
{

// Base64 text without its padding and white space: the characters that carry bits.
size_t CarryingCharacters(const std::string& strText)
{
    size_t uiCount = 0;
    for (char c : strText)
        if (c != '=' && c != ' ' && c != '\n' && c != '\r' && c != '\t')
            ++uiCount;
    return uiCount;
}

} // namespace

size_t DataCapacity(const ZizXMLInterface* pXml, const char* pszName)
{
    return CarryingCharacters(pXml->ReadString(pszName, "")) * 6 / 8;
}

bool ReadDataExactly(const ZizXMLInterface* pXml, const char* pszName, char* pBuffer, unsigned int uiSize)
{
    // The text (megabytes for a paint map) is fetched once, measured and decoded; the scratch
    // buffer keeps pBuffer untouched when a character turns out not to be Base64.
    const std::string strText = pXml->ReadString(pszName, "");
    if (strText.empty() || CarryingCharacters(strText) * 6 / 8 < uiSize)
        return false;
    std::vector<char> vScratch(uiSize);
    if (!ZizXMLInterface::Base64Decode(strText, vScratch.data(), uiSize))
        return false;
    std::memcpy(pBuffer, vScratch.data(), uiSize);
    return true;
}

int ReadCountChild(const ZizXMLInterface* pXml, const char* pszCount)
{
    return pXml->ReadInt(pszCount, 0);
}
