#pragma once

#include <cstddef>
#include <vector>

class ZizXMLInterface;

// Binary children of saved nodes, read so that damaged files never reach memory unchecked.

// Reads exactly uiSize bytes of the Base64 child into pBuffer; the buffer is left untouched
// unless the child exists, decodes cleanly and holds at least that many bytes.
bool ReadDataExactly(const ZizXMLInterface* pXml, const char* pszName, char* pBuffer, unsigned int uiSize);

// The number of bytes the child's Base64 text can hold (0 when it is missing or empty).
size_t DataCapacity(const ZizXMLInterface* pXml, const char* pszName);

// Reads a count child and the data child of that many elements of T into vOut. A missing count
// gives an empty list. A negative count, or one that the data child cannot hold, is damage: the
// list is emptied and false returned.
template <typename T>
bool ReadCountedData(const ZizXMLInterface* pXml, const char* pszCount, const char* pszData, std::vector<T>& vOut);

// ---- implementation --------------------------------------------------------------------------

int ReadCountChild(const ZizXMLInterface* pXml, const char* pszCount);

template <typename T>
bool ReadCountedData(const ZizXMLInterface* pXml, const char* pszCount, const char* pszData, std::vector<T>& vOut)
{
    const int nCount = ReadCountChild(pXml, pszCount);
    vOut.clear();
    if (nCount == 0)
        return true;
    if (nCount < 0 || static_cast<size_t>(nCount) > DataCapacity(pXml, pszData) / sizeof(T))
        return false;
    vOut.resize(static_cast<size_t>(nCount));
    if (ReadDataExactly(pXml, pszData, reinterpret_cast<char*>(vOut.data()),
                        static_cast<unsigned int>(vOut.size() * sizeof(T))))
        return true;
    vOut.clear();
    return false;
}
