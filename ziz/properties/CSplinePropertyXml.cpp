#include "ziz/properties/CSplineProperty.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <charconv>
#include <cstdio>
#include <strings.h>

namespace
{

// Parent levels a file may ask for; deeper requests are refused rather than allocated.
constexpr int c_nMaxParentLevels = 64;
// A hand-drawn curve stores exactly one value per table entry.
constexpr size_t c_uiDrawnValues = 1000;

bool SameNameIgnoringCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

std::string DrawnCurveText(const std::vector<ZizVec2>& vTable)
{
    std::string strText;
    strText.reserve(vTable.size() * 12);
    char acNumber[32];
    for (const ZizVec2& vecEntry : vTable)
    {
        std::snprintf(acNumber, sizeof(acNumber), "%.7g ", double(vecEntry.y));
        strText += acNumber;
    }
    return strText;
}

// Reads whitespace-separated decimal numbers; a token that is not a number is skipped.
std::vector<float> ParseNumbers(const std::string& strText)
{
    std::vector<float> vNumbers;
    const char* p = strText.data();
    const char* pEnd = p + strText.size();
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (p < pEnd)
    {
        while (p < pEnd && isSpace(*p))
        {
            ++p;
        }
        const char* pToken = p;
        while (p < pEnd && !isSpace(*p))
        {
            ++p;
        }
        if (pToken == p)
        {
            break;
        }
        // from_chars takes no leading plus; the number form allows one.
        const char* pStart = (*pToken == '+' && p - pToken > 1) ? pToken + 1 : pToken;
        float fValue = 0.0f;
        const auto cResult = std::from_chars(pStart, p, fValue, std::chars_format::general);
        if (cResult.ec == std::errc() && cResult.ptr == p)
        {
            vNumbers.push_back(fValue);
        }
    }
    return vNumbers;
}

void LoadControlPoints(ZizXMLInterface* xml, ZizBezierSpline* spline)
{
    if (!xml->MoveToFirstChildNode())
    {
        return;
    }
    do
    {
        if (SameNameIgnoringCase(xml->GetNodeName(), "ControlPoint"))
        {
            const ZizVec2 vecPosition(float(xml->ReadDouble("X", 0.0)), float(xml->ReadDouble("Y", 0.0)));
            const ZizVec2 vecTangent(float(xml->ReadDouble("TangentX", 1.0)), float(xml->ReadDouble("TangentY", 0.0)));
            spline->AddControlPoint(vecPosition, vecTangent, float(xml->ReadDouble("Length", 0.001)));
        }
    } while (xml->MoveToNextSibling());
    xml->MoveToParent();
}

} // namespace

bool CSplineProperty::SaveSpline(ZizXMLInterface* xml, ZizBezierSpline* spline)
{
    for (const ZizBezierSpline::SControlPoint& cPoint : spline->m_vControlPoints)
    {
        xml->AddAndMoveToChildNode("ControlPoint");
        xml->WriteDouble("X", cPoint.m_vecPosition.x);
        xml->WriteDouble("Y", cPoint.m_vecPosition.y);
        xml->WriteDouble("TangentX", cPoint.m_vecTangent.x);
        xml->WriteDouble("TangentY", cPoint.m_vecTangent.y);
        xml->WriteDouble("Length", cPoint.m_fLength);
        xml->MoveToParent();
    }
    xml->WriteBoolAttribute("DrawMode", spline->m_bDrawingMode);
    if (spline->m_bDrawingMode)
    {
        xml->WriteString("DrawnCurve", DrawnCurveText(spline->m_vEvenlySpacedPoints));
    }
    return true;
}

bool CSplineProperty::LoadSpline(ZizXMLInterface* xml, ZizBezierSpline* spline)
{
    spline->Reset();
    spline->m_bDrawingMode = false;
    LoadControlPoints(xml, spline);
    // Every curve in use holds at least two control points; a shorter one would evaluate as
    // nothing, so it becomes the flat Max curve that copies and presets fall back to.
    if (spline->m_vControlPoints.size() < 2)
    {
        spline->SelectPreset(ZizBezierSpline::PRESET_MAX);
    }
    if (!SameNameIgnoringCase(xml->ReadStringAttribute("DrawMode", ""), "true"))
    {
        return true;
    }
    const std::vector<float> vNumbers = ParseNumbers(xml->ReadString("DrawnCurve", ""));
    if (vNumbers.size() != c_uiDrawnValues)
    {
        ZizPrintToConsole("doh!\n");
        return true;
    }
    spline->SetDrawingMode(true);
    std::vector<ZizVec2>& vTable = spline->m_vEvenlySpacedPoints;
    for (size_t i = 0; i < c_uiDrawnValues && i < vTable.size(); ++i)
    {
        vTable[i] = ZizVec2(float(i) / 1000.0f, vNumbers[i]);
    }
    return true;
}

bool CSplineProperty::Save(ZizXMLInterface* xml)
{
    if (m_bHasValue)
    {
        xml->WriteDouble("Value", m_fValue);
    }
    if (m_bHasVariance)
    {
        xml->WriteDouble("Variance", m_fVariance);
    }
    if (m_bHasEnabled)
    {
        xml->WriteBool("Enabled", m_bEnabled);
    }
    if (m_fCohesion > 0.0f)
    {
        xml->WriteFloat("Cohesion", m_fCohesion);
    }
    if (m_fOutliers > 0.0f)
    {
        xml->WriteFloat("Outliers", m_fOutliers);
    }
    xml->WriteFloat("CohesionScale", m_fCohesionScale);
    xml->WriteFloat("CohesionOffset", m_fCohesionOffset);
    xml->WriteInt("Distribution", m_eDistribution);
    xml->WriteInt("ForceBehaviorID", m_nForceBehaviorID);
    xml->WriteBool("Relative", m_bRelative);
    if (m_bHasEnabledCombo)
    {
        xml->WriteInt("EnabledCombo", m_nEnabledCombo);
    }
    if (m_bCompoundParent)
    {
        xml->AddAndMoveToChildNode("CompoundParentSpline");
        xml->WriteIntAttribute("Count", int(m_vParentSplines.size()));
        for (ZizBezierSpline& cSpline : m_vParentSplines)
        {
            xml->AddAndMoveToChildNode("Spline");
            SaveSpline(xml, &cSpline);
            xml->MoveToParent();
        }
        xml->MoveToParent();
    }
    ZizBezierSpline* pProfile = GetProfileSpline();
    if (m_bProfileCurve && pProfile != nullptr)
    {
        xml->AddAndMoveToChildNode("ProfileSpline");
        SaveSpline(xml, pProfile);
        xml->MoveToParent();
    }
    return true;
}

void CSplineProperty::LoadParentSplines(ZizXMLInterface* xml, int level)
{
    if (xml->MoveToChildNode("ParentSpline"))
    {
        if (level < 0 || level >= c_nMaxParentLevels)
        {
            ZizPrintToConsole("<warning>Curve property '%s' names parent level %d; its parent curve is not read.\n",
                              GetName().c_str(), level);
            xml->MoveToParent();
            return;
        }
        AllocateParentLevels(level + 1);
        LoadSpline(xml, &m_vParentSplines[size_t(level)]);
        xml->MoveToParent();
        return;
    }
    if (!xml->MoveToChildNode("CompoundParentSpline"))
    {
        return;
    }
    const int nCount = xml->ReadIntAttribute("Count", 0);
    if (nCount > c_nMaxParentLevels)
    {
        ZizPrintToConsole("<warning>Curve property '%s' asks for %d parent levels; only the first %d are read.\n",
                          GetName().c_str(), nCount, c_nMaxParentLevels);
    }
    const int nLevels = std::min(std::max(nCount, 1), c_nMaxParentLevels);
    AllocateParentLevels(nLevels);
    if (nCount > 0 && xml->MoveToFirstChildNode())
    {
        int nLoaded = 0;
        do
        {
            if (SameNameIgnoringCase(xml->GetNodeName(), "Spline"))
            {
                LoadSpline(xml, &m_vParentSplines[size_t(nLoaded++)]);
            }
        } while (nLoaded < nLevels && xml->MoveToNextSibling());
        xml->MoveToParent();
    }
    xml->MoveToParent();
}

bool CSplineProperty::Load(ZizXMLInterface* xml)
{
    if (m_bHasValue)
    {
        m_fValue = float(xml->ReadDouble("Value", 1.0));
    }
    if (m_bHasVariance)
    {
        m_fVariance = float(xml->ReadDouble("Variance", 0.0));
    }
    if (m_bHasEnabled)
    {
        m_bEnabled = xml->ReadBool("Enabled", false);
    }
    m_fCohesion = xml->ReadFloat("Cohesion", 0.0f);
    m_fOutliers = xml->ReadFloat("Outliers", 0.0f);
    m_fCohesionScale = xml->ReadFloat("CohesionScale", 1.0f);
    m_fCohesionOffset = xml->ReadFloat("CohesionOffset", 0.0f);
    m_eDistribution = xml->ReadInt("Distribution", 0);
    m_nForceBehaviorID = xml->ReadInt("ForceBehaviorID", -1);
    m_bRelative = xml->ReadBool("Relative", true);
    if (m_bHasEnabledCombo)
    {
        m_nEnabledCombo = xml->ReadInt("EnabledCombo", 0);
    }

    const int nLevel = m_bCompoundParent ? xml->ReadInt("ParentLevel", 0) : 0;
    const float fCascade = m_bCompoundParent ? xml->ReadFloat("ParentCascade", 0.0f) : 0.0f;
    if (m_bParentCurve)
    {
        LoadParentSplines(xml, nLevel);
    }
    if (m_bProfileCurve && xml->MoveToChildNode("ProfileSpline"))
    {
        AllocateProfileSpline();
        LoadSpline(xml, GetProfileSpline());
        xml->MoveToParent();
    }
    if (fCascade != 0.0f)
    {
        FakeCascade(fCascade, GetName().find("Generation:") != std::string::npos);
    }
    MarkAsDirty();
    return true;
}
