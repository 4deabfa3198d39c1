// A skin element of a model file, in its full form and in the occlusion-only form.
#include "fuzz/FuzzInput.h"
#include "model/skin/CSkin.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromString(FuzzText(pData, nSize)))
        return 0;
    CSkin cFull;
    cFull.Load(&cXml, "Frond", "ZoneMesh", true);
    cXml.MoveToRootNode();
    CSkin cOcclusion;
    cOcclusion.Load(&cXml, "Frond", "ZoneMesh", false);
    return 0;
}
