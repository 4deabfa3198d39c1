// A model file as stored on disk: plain text, a gzip stream or anything else.
#include "fuzz/FuzzInput.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::string strPath = WriteFuzzFile(pData, nSize, ".vlm");
    ZizMasterXMLInterface cXml;
    if (cXml.LoadDataFromFile(strPath))
        cXml.SaveDataToString();
    return 0;
}
