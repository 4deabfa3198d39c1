// A model file whose gzip stream is sound, so the fuzzer's bytes reach the parser behind it.
#include "fuzz/FuzzInput.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <zlib.h>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strPath = WriteFuzzFile(nullptr, 0, ".vlm");
    gzFile pFile = gzopen(strPath.c_str(), "wb");
    if (!pFile || (nSize > 0 && gzwrite(pFile, pData, unsigned(nSize)) != int(nSize)) || gzclose(pFile) != Z_OK)
        std::abort();
    ZizMasterXMLInterface cXml;
    if (cXml.LoadDataFromFile(strPath))
        cXml.SaveDataToString();
    return 0;
}
