#include "ziz/display/ZizGridDef.h"

#include "ziz/xml/ZizXMLInterface.h"

namespace
{

// A box element: six floats, of which min and max x and y carry the rectangle.
bool WriteBox(ZizXMLInterface* pXml, const char* pName, const ZizBox2& cBox)
{
    pXml->AddAndMoveToChildNode(pName);
    pXml->WriteFloat("min_x", cBox.m_vecMin.x);
    pXml->WriteFloat("min_y", cBox.m_vecMin.y);
    pXml->WriteFloat("min_z", 0.0f);
    pXml->WriteFloat("max_x", cBox.m_vecMax.x);
    pXml->WriteFloat("max_y", cBox.m_vecMax.y);
    const bool bResult = pXml->WriteFloat("max_z", 0.0f);
    pXml->MoveToParent();
    return bResult;
}

ZizBox2 ReadBox(ZizXMLInterface* pXml, const char* pName)
{
    if (!pXml->MoveToChildNode(pName))
        return ZizBox2(ZizVec2(0.0f, 0.0f), ZizVec2(0.0f, 0.0f));
    const ZizBox2 cBox(ZizVec2(pXml->ReadFloat("min_x", 0.0f), pXml->ReadFloat("min_y", 0.0f)),
                       ZizVec2(pXml->ReadFloat("max_x", 0.0f), pXml->ReadFloat("max_y", 0.0f)));
    pXml->MoveToParent();
    return cBox;
}

bool WriteFloats(ZizXMLInterface* pXml, const char* pName, const float* pValues, int nCount)
{
    static const char* const c_apNames[3] = {"x", "y", "z"};
    pXml->AddAndMoveToChildNode(pName);
    bool bResult = false;
    for (int i = 0; i < nCount; ++i)
        bResult = pXml->WriteFloat(c_apNames[i], pValues[i]);
    pXml->MoveToParent();
    return bResult;
}

// A missing element reads as zeros.
void ReadFloats(ZizXMLInterface* pXml, const char* pName, float* pValues, int nCount)
{
    static const char* const c_apNames[3] = {"x", "y", "z"};
    const bool bPresent = pXml->MoveToChildNode(pName);
    for (int i = 0; i < nCount; ++i)
        pValues[i] = bPresent ? pXml->ReadFloat(c_apNames[i], 0.0f) : 0.0f;
    if (bPresent)
        pXml->MoveToParent();
}

} // namespace

bool ZizGridDef::Save(ZizXMLInterface* pXml)
{
    if (pXml == nullptr)
        return false;
    WriteBox(pXml, "m_cView", m_cView);
    WriteBox(pXml, "m_cTarget", m_cTarget);
    WriteBox(pXml, "m_cOriginal", m_cOriginal);
    WriteBox(pXml, "m_cZoom", m_cZoom);
    pXml->WriteFloat("m_fDensity", m_fDensity);
    pXml->WriteFloat("m_fUnits", m_fUnits);
    pXml->WriteFloat("m_fGridDensity", m_fGridDensity);
    WriteFloats(pXml, "m_vecMouse", &m_vecMouse.x, 2);
    WriteFloats(pXml, "m_vecAnchor", &m_vecAnchor.x, 2);
    pXml->WriteInt("m_nSpacing", m_nSpacing);
    pXml->WriteInt("m_nMapWidth", m_nMapWidth);
    pXml->WriteInt("m_nMapHeight", m_nMapHeight);
    pXml->WriteInt("m_eGridType", static_cast<int>(m_eGridType));
    WriteFloats(pXml, "m_vecGridColor", &m_vecGridColor.x, 3);
    pXml->WriteBool("m_bTransSnap", m_bTransSnap);
    pXml->WriteBool("m_bRotSnap", m_bRotSnap);
    pXml->WriteBool("m_bScaleSnap", m_bScaleSnap);
    pXml->WriteFloat("m_fRotUnits", m_fRotUnits);
    pXml->WriteFloat("m_fScaleUnits", m_fScaleUnits);
    pXml->WriteFloat("m_fNearClip", m_fNearClip);
    pXml->WriteFloat("m_fFarClip", m_fFarClip);
    pXml->WriteFloat("m_fUnitsScale", m_fUnitsScale);
    pXml->WriteFloat("m_fZoomThreshhold", m_fZoomThreshhold);
    return pXml->WriteBool("m_bEnableRendering", m_bEnableRendering);
}

bool ZizGridDef::Load(ZizXMLInterface* pXml)
{
    if (pXml == nullptr)
        return false;
    m_cView = ReadBox(pXml, "m_cView");
    m_cTarget = ReadBox(pXml, "m_cTarget");
    m_cOriginal = ReadBox(pXml, "m_cOriginal");
    m_cZoom = ReadBox(pXml, "m_cZoom");
    m_fDensity = pXml->ReadFloat("m_fDensity", 1.0f);
    m_fUnits = pXml->ReadFloat("m_fUnits", 1.0f);
    m_fGridDensity = pXml->ReadFloat("m_fGridDensity", 1.0f);
    ReadFloats(pXml, "m_vecMouse", &m_vecMouse.x, 2);
    ReadFloats(pXml, "m_vecAnchor", &m_vecAnchor.x, 2);
    m_nSpacing = pXml->ReadInt("m_nSpacing", 1);
    m_nMapWidth = pXml->ReadInt("m_nMapWidth", 0);
    m_nMapHeight = pXml->ReadInt("m_nMapHeight", 0);
    m_eGridType = static_cast<ZizGrid::EGridType>(pXml->ReadInt("m_eGridType", 0));
    ReadFloats(pXml, "m_vecGridColor", &m_vecGridColor.x, 3);
    m_bTransSnap = pXml->ReadBool("m_bTransSnap", false);
    m_bRotSnap = pXml->ReadBool("m_bRotSnap", false);
    m_bScaleSnap = pXml->ReadBool("m_bScaleSnap", false);
    m_fRotUnits = pXml->ReadFloat("m_fRotUnits", 15.0f);
    m_fScaleUnits = pXml->ReadFloat("m_fScaleUnits", 0.5f);
    m_fNearClip = pXml->ReadFloat("m_fNearClip", -100.0f);
    m_fFarClip = pXml->ReadFloat("m_fFarClip", 100.0f);
    m_fUnitsScale = pXml->ReadFloat("m_fUnitsScale", 1.0f);
    m_fZoomThreshhold = pXml->ReadFloat("m_fZoomThreshhold", 1.0f);
    m_bEnableRendering = pXml->ReadBool("m_bEnableRendering", true);
    return m_bEnableRendering;
}
