// A TGA image held in memory.
#include "ziz/image/ZizImage.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ZizImageDef cImage;
    cImage.LoadTGA(pData, unsigned(nSize));
    return 0;
}
