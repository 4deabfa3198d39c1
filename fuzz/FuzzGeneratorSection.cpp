// A generator's "Extra" section of a model file, loaded into a generator of a small model.
#include "fuzz/FuzzInput.h"
#include "tests/model/GraphBench.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromString(FuzzText(pData, nSize)) || !cXml.MoveToChildNode("Extra"))
        return 0;
    SGraphBench cBench;
    CGenerator* pGenerator = cBench.AddGenerator("Trunk");
    pGenerator->Load(&cXml);
    return 0;
}
