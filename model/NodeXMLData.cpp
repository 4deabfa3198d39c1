#include "model/NodeXMLData.h"

#include "ziz/ZizXMLInterface.h"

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
    if (DataCapacity(pXml, pszName) < uiSize)
        return false;
    std::vector<char> vScratch(uiSize);
    if (!pXml->ReadData(pszName, vScratch.data(), uiSize))
        return false;
    std::memcpy(pBuffer, vScratch.data(), uiSize);
    return true;
}

int ReadCountChild(const ZizXMLInterface* pXml, const char* pszCount)
{
    return pXml->ReadInt(pszCount, 0);
}
