// A compressed memory buffer as the clipboard and undo store keep documents.
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    std::vector<char> vBuffer(pData, pData + nSize);
    ZizMasterXMLInterface cXml;
    cXml.LoadDataFromMemory(vBuffer.data(), unsigned(vBuffer.size()));
    return 0;
}
