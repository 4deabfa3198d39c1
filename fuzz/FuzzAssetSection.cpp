// A model's "Assets" section, read into a fresh asset library.
#include "assets/CAssets.h"
#include "fuzz/FuzzInput.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromString(FuzzText(pData, nSize)) || !cXml.IsNodeNamed("Assets"))
        return 0;
    CAssets cAssets(nullptr);
    cAssets.LoadSpecial(&cXml, nullptr, nullptr);
    return 0;
}
