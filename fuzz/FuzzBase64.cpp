// Base64 text decoded into a buffer of a stated size: the first two bytes give the size.
#include "fuzz/FuzzInput.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    if (nSize < 2)
        return 0;
    const unsigned uBytes = unsigned(pData[0]) | unsigned(pData[1]) << 8;
    std::vector<char> vBuffer(uBytes);
    ZizXMLInterface::Base64Decode(FuzzText(pData + 2, nSize - 2), vBuffer.data(), uBytes);
    return 0;
}
