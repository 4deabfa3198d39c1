// A text file read line by line and word by word; the first byte chooses the delimiters and
// whether words run on across lines.
#include "fuzz/FuzzInput.h"
#include "ziz/core/ZizDataType.h"
#include "ziz/core/ZizTextScanner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 1)
        return 0;
    const uint8_t uFlags = pData[0];
    const std::string strPath = WriteFuzzFile(pData + 1, nSize - 1, ".txt");
    ZizTextScanner cScanner;
    cScanner.SetCommaDelimiter(uFlags & 1);
    cScanner.SetSpaceDelimiter(uFlags & 2);
    cScanner.SetQuotesDelimitStrings(uFlags & 4);
    cScanner.SetReadIntsAsFloats(uFlags & 8);
    if (!cScanner.Open(strPath.c_str()))
        return 0;
    ZizDataType eType;
    if (uFlags & 16)
    {
        while (cScanner.NextWord(eType, true, true))
        {
        }
    }
    else
    {
        while (cScanner.NextLine())
            while (cScanner.NextWord(eType, false, (uFlags & 32) != 0))
            {
            }
    }
    cScanner.Close();
    return 0;
}
