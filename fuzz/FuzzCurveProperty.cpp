// A curve property element, and the same element read as a bare curve.
#include "fuzz/FuzzInput.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    ZizMasterXMLInterface cXml;
    if (!cXml.LoadDataFromString(FuzzText(pData, nSize)))
        return 0;
    CSplineProperty cProperty("Fuzz:Curve", nullptr);
    cProperty.Load(&cXml);
    cXml.MoveToRootNode();
    ZizBezierSpline cSpline;
    CSplineProperty::LoadSpline(&cXml, &cSpline);
    return 0;
}
