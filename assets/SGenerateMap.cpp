#include "assets/SGenerateMap.h"

#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cstdio>
#include <cstdlib>

namespace
{

ZizBezierSpline MakeRamp(float fLength)
{
    ZizBezierSpline cCurve;
    cCurve.AddControlPoint(ZizVec2(0.0f, 0.0f), ZizVec2(1.0f, 0.0f), fLength);
    cCurve.AddControlPoint(ZizVec2(1.0f, 1.0f), ZizVec2(1.0f, 0.0f), fLength);
    return cCurve;
}

std::string ColorText(uint32_t uiColor)
{
    char achText[16];
    std::snprintf(achText, sizeof(achText), "%x", uiColor);
    return achText;
}

void WriteColors(ZizXMLInterface* pXml, uint32_t uiLow, uint32_t uiHigh)
{
    pXml->WriteStringAttribute("ColorLow", ColorText(uiLow));
    pXml->WriteStringAttribute("ColorHigh", ColorText(uiHigh));
}

void ReadColors(ZizXMLInterface* pXml, uint32_t& uiLow, uint32_t& uiHigh)
{
    uiLow = ColorFromString(pXml->ReadStringAttribute("ColorLow", ColorText(uiLow)));
    uiHigh = ColorFromString(pXml->ReadStringAttribute("ColorHigh", ColorText(uiHigh)));
}

void WriteCurve(ZizXMLInterface* pXml, ZizBezierSpline& cCurve)
{
    if (pXml->AddAndMoveToChildNode("Spline"))
    {
        CSplineProperty::SaveSpline(pXml, &cCurve);
        pXml->MoveToParent();
    }
}

void ReadCurve(ZizXMLInterface* pXml, ZizBezierSpline& cCurve)
{
    if (pXml->MoveToChildNode("Spline"))
    {
        CSplineProperty::LoadSpline(pXml, &cCurve);
        pXml->MoveToParent();
    }
}

void ReadCenter(ZizXMLInterface* pXml, ZizVec2& vecCenter)
{
    vecCenter.x = pXml->ReadFloatAttribute("CenterX", vecCenter.x);
    vecCenter.y = pXml->ReadFloatAttribute("CenterY", vecCenter.y);
}

} // namespace

SGenerateMap::SGenerateMap()
    : m_cFileCurve(MakeRamp(0.0f)), m_cLinearCurve(MakeRamp(0.45f)), m_cRadialCurve(MakeRamp(0.45f)),
      m_nNoiseSeed(std::rand() % 1000), m_cNoiseCurve(MakeRamp(0.45f))
{
}

void SGenerateMap::Save(ZizXMLInterface* pXml)
{
    if (!pXml->AddAndMoveToChildNode("Generate"))
        return;
    pXml->WriteIntAttribute("Type", m_eType);
    if (pXml->AddAndMoveToChildNode("File"))
    {
        pXml->WriteFloatAttribute("Remap", m_fRemap);
        WriteColors(pXml, m_uiFileColorLow, m_uiFileColorHigh);
        WriteCurve(pXml, m_cFileCurve);
        pXml->MoveToParent();
    }
    if (pXml->AddAndMoveToChildNode("Linear"))
    {
        pXml->WriteFloatAttribute("CenterX", m_vecLinearCenter.x);
        pXml->WriteFloatAttribute("CenterY", m_vecLinearCenter.y);
        pXml->WriteFloatAttribute("Distance", m_fLinearDistance);
        pXml->WriteFloatAttribute("Angle", m_fLinearAngle);
        WriteColors(pXml, m_uiLinearColorLow, m_uiLinearColorHigh);
        WriteCurve(pXml, m_cLinearCurve);
        pXml->MoveToParent();
    }
    if (pXml->AddAndMoveToChildNode("Radial"))
    {
        pXml->WriteFloatAttribute("CenterX", m_vecRadialCenter.x);
        pXml->WriteFloatAttribute("CenterY", m_vecRadialCenter.y);
        pXml->WriteFloatAttribute("Distance", m_fRadialDistance);
        WriteColors(pXml, m_uiRadialColorLow, m_uiRadialColorHigh);
        WriteCurve(pXml, m_cRadialCurve);
        pXml->MoveToParent();
    }
    if (pXml->AddAndMoveToChildNode("Noise"))
    {
        pXml->WriteFloatAttribute("CenterX", m_vecNoiseCenter.x);
        pXml->WriteFloatAttribute("CenterY", m_vecNoiseCenter.y);
        pXml->WriteFloatAttribute("Scale", m_fNoiseScale);
        pXml->WriteIntAttribute("Seed", m_nNoiseSeed);
        WriteColors(pXml, m_uiNoiseColorLow, m_uiNoiseColorHigh);
        WriteCurve(pXml, m_cNoiseCurve);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

bool SGenerateMap::Load(ZizXMLInterface* pXml)
{
    if (!pXml->MoveToChildNode("Generate"))
        return false;
    m_eType = static_cast<EGenerateMapType>(pXml->ReadIntAttribute("Type", m_eType));
    if (pXml->MoveToChildNode("File"))
    {
        m_fRemap = pXml->ReadFloatAttribute("Remap", m_fRemap);
        ReadColors(pXml, m_uiFileColorLow, m_uiFileColorHigh);
        ReadCurve(pXml, m_cFileCurve);
        pXml->MoveToParent();
    }
    if (pXml->MoveToChildNode("Linear"))
    {
        ReadCenter(pXml, m_vecLinearCenter);
        m_fLinearDistance = pXml->ReadFloatAttribute("Distance", m_fLinearDistance);
        m_fLinearAngle = pXml->ReadFloatAttribute("Angle", m_fLinearAngle);
        ReadColors(pXml, m_uiLinearColorLow, m_uiLinearColorHigh);
        ReadCurve(pXml, m_cLinearCurve);
        pXml->MoveToParent();
    }
    if (pXml->MoveToChildNode("Radial"))
    {
        ReadCenter(pXml, m_vecRadialCenter);
        m_fRadialDistance = pXml->ReadFloatAttribute("Distance", m_fRadialDistance);
        ReadColors(pXml, m_uiRadialColorLow, m_uiRadialColorHigh);
        ReadCurve(pXml, m_cRadialCurve);
        pXml->MoveToParent();
    }
    if (pXml->MoveToChildNode("Noise"))
    {
        ReadCenter(pXml, m_vecNoiseCenter);
        m_fNoiseScale = pXml->ReadFloatAttribute("Scale", m_fNoiseScale);
        m_nNoiseSeed = pXml->ReadIntAttribute("Seed", m_nNoiseSeed);
        ReadColors(pXml, m_uiNoiseColorLow, m_uiNoiseColorHigh);
        ReadCurve(pXml, m_cNoiseCurve);
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}

unsigned int ColorFromString(std::string strText)
{
    uint32_t uiValue = 0;
    for (char ch : strText)
    {
        uint32_t uiDigit = 0;
        if (ch >= '0' && ch <= '9')
            uiDigit = static_cast<uint32_t>(ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            uiDigit = static_cast<uint32_t>(ch - 'A' + 10);
        else if (ch >= 'a' && ch <= 'f')
            uiDigit = static_cast<uint32_t>(ch - 'a' + 10);
        uiValue = (uiValue << 4) + uiDigit;
    }
    return uiValue;
}
