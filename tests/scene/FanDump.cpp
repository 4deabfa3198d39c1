#include "tests/scene/FanDump.h"

#include "scene/CFan.h"
#include "ziz/properties/CSplineProperty.h"

#include <cfloat>
#include <cstdio>
#include <sstream>

namespace
{

std::string Number(double dValue)
{
    if (dValue >= FLT_MAX)
        return "max";
    if (dValue <= -FLT_MAX)
        return "-max";
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%.6g", dValue);
    return acText;
}

std::string Fixed(float fValue)
{
    char acText[32];
    std::snprintf(acText, sizeof(acText), "%.4f", fValue);
    return std::string(acText) == "-0.0000" ? "0.0000" : acText;
}

std::string Profile(const ZizBezierSpline* pSpline)
{
    if (pSpline == nullptr)
        return "none";
    std::string strOut;
    for (const ZizBezierSpline::SControlPoint& sPoint : pSpline->m_vControlPoints)
        strOut += "(" + Fixed(sPoint.m_vecPosition.x) + "," + Fixed(sPoint.m_vecPosition.y) + ";" +
                  Fixed(sPoint.m_vecTangent.x) + "," + Fixed(sPoint.m_vecTangent.y) + ";" + Fixed(sPoint.m_fLength) +
                  ")";
    return strOut;
}

std::string Kind(ZizProperty* pProperty)
{
    if (pProperty->IsSplineProperty())
    {
        const CSplineProperty* pCurve = static_cast<CSplineProperty*>(pProperty);
        std::string strKind = "curve";
        if (pCurve->m_bHasValue)
            strKind += " value";
        if (pCurve->m_bHasVariance)
            strKind += " variance";
        if (pCurve->m_bProfileCurve)
            strKind += " profile";
        if (pCurve->m_bHasEnabled)
            strKind += " enable";
        if (pCurve->m_bWindCurve)
            strKind += " wind";
        return strKind;
    }
    switch (pProperty->GetType())
    {
    case ZIZ_BOOL:
        return "bool";
    case ZIZ_REAL:
        return "real";
    case ZIZ_INT:
        break;
    default:
        return "other";
    }
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    if (!pProperty->GetEnumerationNames(vNames, vValues))
        return "int";
    std::string strKind = "enum";
    for (size_t i = 0; i < vNames.size(); ++i)
        strKind += " " + vNames[i] + "=" + std::to_string(vValues.empty() ? int(i) : vValues[i]);
    return strKind;
}

std::string Value(ZizProperty* pProperty)
{
    if (pProperty->IsSplineProperty())
    {
        CSplineProperty* pCurve = static_cast<CSplineProperty*>(pProperty);
        return Number(pCurve->m_fValueMin) + ".." + Number(pCurve->m_fValueMax) + " | " + Number(pCurve->m_fValue) +
               " var " + Number(pCurve->m_fVariance) + (pCurve->m_bEnabled ? " on" : " off") + " | " +
               Profile(pCurve->GetProfileSpline());
    }
    float fMin = 0.0f;
    float fMax = 0.0f;
    pProperty->GetClamp(fMin, fMax);
    std::string strValue = Number(pProperty->GetAsDouble());
    if (pProperty->GetType() == ZIZ_BOOL)
        strValue = pProperty->GetAsBool() ? "true" : "false";
    else if (pProperty->GetType() == ZIZ_INT)
        strValue = std::to_string(pProperty->GetAsInt());
    return Number(fMin) + ".." + Number(fMax) + " | " + strValue;
}

} // namespace

std::string DumpFan(CFan& cFan)
{
    std::ostringstream cOut;
    for (unsigned int i = 0; i < cFan.GetNumProperties(); ++i)
    {
        ZizProperty* pProperty = cFan.GetProperty(i);
        const std::string strName = pProperty->GetName();
        const std::string strDisplay = pProperty->GetDisplayName();
        cOut << strName << " | " << (strDisplay == strName ? "-" : strDisplay) << " | " << Kind(pProperty) << " | "
             << (cFan.IsPropertyButton(pProperty) ? "button"
                 : pProperty->m_bSaved            ? "stored"
                                                  : "unstored")
             << " | " << Value(pProperty) << "\n";
    }
    return cOut.str();
}
