// A binary skin file.
#include "fuzz/FuzzInput.h"
#include "model/skin/CSkin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strPath = WriteFuzzFile(pData, nSize, ".skin");
    CSkin cSkin;
    cSkin.LoadBinarySkin(strPath);
    return 0;
}
