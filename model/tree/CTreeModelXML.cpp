#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizNumberText.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <strings.h>

namespace
{

constexpr int c_nMaxCollisionQuality = 3;
constexpr int c_nMaxComputeStyle = 1;

void WriteBoolText(ZizXMLInterface* pXml, const char* szName, bool bValue)
{
    pXml->WriteString(szName, bValue ? "true" : "false");
}

// A float element's text; text that is no number, and a value that is not finite, read as 0.
void ReadFloatElement(ZizXMLInterface* pXml, const char* szName, float& fValue)
{
    if (!pXml->HasData(szName))
        return;
    const std::string strText = pXml->ReadString(szName, "");
    const float fRead = ZizParseNumber<float>(strText.c_str());
    fValue = std::isfinite(fRead) ? fRead : 0.0f;
}

void ReadIntElement(ZizXMLInterface* pXml, const char* szName, int& nValue)
{
    if (!pXml->HasData(szName))
        return;
    const std::string strText = pXml->ReadString(szName, "");
    const long lRead = std::strtol(strText.c_str(), nullptr, 10);
    nValue = static_cast<int>(std::clamp<long>(lRead, INT32_MIN, INT32_MAX));
}

// True exactly for the text "true" in any case, so "1" and "yes" read as false.
void ReadBoolElement(ZizXMLInterface* pXml, const char* szName, bool& bValue)
{
    if (pXml->HasData(szName))
        bValue = strcasecmp(pXml->ReadString(szName, "").c_str(), "true") == 0;
}

float ReadFloatAttribute(ZizXMLInterface* pXml, const char* szName, float fDefault)
{
    const float fRead = pXml->ReadFloatAttribute(szName, fDefault);
    return std::isfinite(fRead) ? fRead : 0.0f;
}

bool IsNamed(ZizXMLInterface* pXml, const char* szName)
{
    return strcasecmp(pXml->GetNodeName().c_str(), szName) == 0;
}

// Calls fnChild with the cursor on each child of the named element, and returns the cursor.
template <class F> bool ForEachChild(ZizXMLInterface* pXml, const char* szParent, F fnChild)
{
    if (!pXml->MoveToChildNode(szParent))
        return false;
    if (pXml->MoveToFirstChildNode())
    {
        do
            fnChild();
        while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
    return true;
}

bool SaveCurve(ZizXMLInterface* pXml, const char* szName, CSplineProperty* pCurve)
{
    if (!pXml->AddAndMoveToChildNode(szName))
        return false;
    pCurve->Save(pXml);
    return pXml->MoveToParent();
}

void LoadCurve(ZizXMLInterface* pXml, const char* szName, CSplineProperty* pCurve)
{
    if (!pXml->MoveToChildNode(szName))
        return;
    pCurve->Load(pXml);
    // Brings the curve's lazily built state up to date.
    pCurve->GetAsDouble();
    pXml->MoveToParent();
}

} // namespace

bool CTreeModel::Save(ZizXMLInterface* pXml)
{
    const STimelineData& s = m_sTimelineData;
    WriteBoolText(pXml, "m_sTimelineData.m_bGrowth", s.m_bGrowth);
    pXml->WriteFloat("m_sTimelineData.m_fBranchRate", s.m_fBranchRate);
    pXml->WriteFloat("m_sTimelineData.m_fLeafRate", s.m_fLeafRate);
    pXml->WriteFloat("m_sTimelineData.m_fBranchRateGUI", s.m_fBranchRateGUI);
    pXml->WriteFloat("m_sTimelineData.m_fLeafRateGUI", s.m_fLeafRateGUI);
    pXml->WriteInt("m_sTimelineData.m_uiEndFrame", s.m_uiEndFrame);
    pXml->WriteInt("m_sTimelineData.m_uiCurrentFrame", s.m_uiCurrentFrame);
    pXml->WriteFloat("m_sTimelineData.m_fSeason", s.m_fSeason);
    WriteBoolText(pXml, "m_sTimelineData.m_bSeasonShowDroppedLeaves", s.m_bSeasonShowDroppedLeaves);
    WriteBoolText(pXml, "m_sTimelineData.m_bForces", s.m_bForces);
    pXml->WriteInt("m_sTimelineData.m_nForceIterations", s.m_nForceIterations);
    WriteBoolText(pXml, "m_sTimelineData.m_bWind", s.m_bWind);
    pXml->WriteString("m_sTimelineData.m_strPlaybackFPS", s.m_strPlaybackFPS);
    pXml->AddAndMoveToChildNode("SeasonLabels");
    for (const STimelineData::SSeasonLabel& sLabel : s.m_vSeasonLabels)
    {
        pXml->AddAndMoveToChildNode("Label");
        pXml->WriteStringAttribute("Name", sLabel.m_strName);
        pXml->WriteFloatAttribute("Position", sLabel.m_fPosition);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
    pXml->WriteInt("m_eCollisionQuality", m_eCollisionQuality);
    WriteBoolText(pXml, "m_bShadePruning", m_bShadePruning);
    SaveCurve(pXml, "GrowthCurve", m_pGrowthCurve);
    SaveCurve(pXml, "WindCurve", m_pWindStrengthCurve);
    pXml->WriteFloat("resolution", m_fResolution);
    pXml->WriteFloat("clusterplanescale", m_fClusterPlaneScale);
    WriteBoolText(pXml, "m_bSphericalTests", m_bSphericalTests);
    WriteBoolText(pXml, "m_bComputeVertexColors", m_bComputeVertexColors);
    pXml->WriteInt("m_eComputeStyle", m_eComputeStyle);
    pXml->AddAndMoveToChildNode("AtlasAdjustments");
    for (const auto& [strName, sAdjustment] : m_mapAtlasAdjustments)
    {
        pXml->AddAndMoveToChildNode("Adjustment");
        pXml->WriteStringAttribute("Name", strName);
        pXml->WriteFloatAttribute("X", sAdjustment.m_fX);
        pXml->WriteFloatAttribute("Y", sAdjustment.m_fY);
        pXml->WriteFloatAttribute("ScaleX", sAdjustment.m_fScaleX);
        pXml->WriteFloatAttribute("ScaleY", sAdjustment.m_fScaleY);
        pXml->WriteFloatAttribute("Rotation", sAdjustment.m_fRotation);
        pXml->MoveToParent();
    }
    return pXml->MoveToParent();
}

bool CTreeModel::Load(ZizXMLInterface* pXml)
{
    STimelineData& s = m_sTimelineData;
    ReadBoolElement(pXml, "m_sTimelineData.m_bGrowth", s.m_bGrowth);
    ReadFloatElement(pXml, "m_sTimelineData.m_fBranchRate", s.m_fBranchRate);
    ReadFloatElement(pXml, "m_sTimelineData.m_fLeafRate", s.m_fLeafRate);
    ReadFloatElement(pXml, "m_sTimelineData.m_fBranchRateGUI", s.m_fBranchRateGUI);
    ReadFloatElement(pXml, "m_sTimelineData.m_fLeafRateGUI", s.m_fLeafRateGUI);
    ReadIntElement(pXml, "m_sTimelineData.m_uiEndFrame", s.m_uiEndFrame);
    ReadIntElement(pXml, "m_sTimelineData.m_uiCurrentFrame", s.m_uiCurrentFrame);
    // Frames out of the timeline would index past its end.
    s.m_uiEndFrame = std::max(s.m_uiEndFrame, 0);
    s.m_uiCurrentFrame = std::clamp(s.m_uiCurrentFrame, 0, s.m_uiEndFrame);
    ReadFloatElement(pXml, "m_sTimelineData.m_fSeason", s.m_fSeason);
    s.m_fSeason = std::clamp(s.m_fSeason, 0.0f, 1.0f);
    ReadBoolElement(pXml, "m_sTimelineData.m_bSeasonShowDroppedLeaves", s.m_bSeasonShowDroppedLeaves);
    ReadBoolElement(pXml, "m_sTimelineData.m_bForces", s.m_bForces);
    ReadIntElement(pXml, "m_sTimelineData.m_nForceIterations", s.m_nForceIterations);
    ReadBoolElement(pXml, "m_sTimelineData.m_bWind", s.m_bWind);
    s.m_strPlaybackFPS = pXml->ReadString("m_sTimelineData.m_strPlaybackFPS", "");
    // Force playback is never left on by a file.
    s.m_bForces = false;
    if (pXml->HasData("SeasonLabels"))
    {
        s.m_vSeasonLabels.clear();
        ForEachChild(pXml, "SeasonLabels",
                     [&]
                     {
                         if (IsNamed(pXml, "Label"))
                             s.m_vSeasonLabels.push_back({pXml->ReadStringAttribute("Name", "New"),
                                                          ReadFloatAttribute(pXml, "Position", 0.0f)});
                     });
    }
    ReadIntElement(pXml, "m_eCollisionQuality", m_eCollisionQuality);
    m_eCollisionQuality = std::clamp(m_eCollisionQuality, 0, c_nMaxCollisionQuality);
    m_bShadePruning = false;
    ReadBoolElement(pXml, "m_bShadePruning", m_bShadePruning);
    LoadCurve(pXml, "GrowthCurve", m_pGrowthCurve);
    LoadCurve(pXml, "WindCurve", m_pWindStrengthCurve);
    ReadFloatElement(pXml, "resolution", m_fResolution);
    m_fResolution = std::clamp(m_fResolution, 0.0f, 1.0f);
    ReadFloatElement(pXml, "clusterplanescale", m_fClusterPlaneScale);
    ReadBoolElement(pXml, "m_bSphericalTests", m_bSphericalTests);
    ReadBoolElement(pXml, "m_bComputeVertexColors", m_bComputeVertexColors);
    ReadIntElement(pXml, "m_eComputeStyle", m_eComputeStyle);
    m_eComputeStyle = std::clamp(m_eComputeStyle, 0, c_nMaxComputeStyle);
    m_mapAtlasAdjustments.clear();
    const bool bMoved = ForEachChild(pXml, "AtlasAdjustments",
                                     [&]
                                     {
                                         const std::string strName = pXml->ReadStringAttribute("Name", "");
                                         if (!IsNamed(pXml, "Adjustment") || strName.empty())
                                             return;
                                         SAtlasTransform& sEntry = m_mapAtlasAdjustments[strName];
                                         sEntry.m_fX = ReadFloatAttribute(pXml, "X", 0.0f);
                                         sEntry.m_fY = ReadFloatAttribute(pXml, "Y", 0.0f);
                                         sEntry.m_fScaleX = ReadFloatAttribute(pXml, "ScaleX", 1.0f);
                                         sEntry.m_fScaleY = ReadFloatAttribute(pXml, "ScaleY", 1.0f);
                                         sEntry.m_fRotation = ReadFloatAttribute(pXml, "Rotation", 0.0f);
                                         sEntry.m_bFlag = false;
                                     });
    m_bNeedsCompleteInvalidation = true;
    return bMoved;
}

void CTreeModel::TransposePaint()
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (!pNode || !pNode->m_pFreeHand)
                continue;
            CNode::SFreeHandData& sFreeHand = *pNode->m_pFreeHand;
            for (CNode::SFreeHandData::SPaint* pPaint :
                 {&sFreeHand.m_sPaintDisplacement, &sFreeHand.m_sPaintVertices, &sFreeHand.m_sPaintRed,
                  &sFreeHand.m_sPaintGreen, &sFreeHand.m_sPaintBlue, &sFreeHand.m_sPaintRedPaint,
                  &sFreeHand.m_sPaintGreenPaint, &sFreeHand.m_sPaintBluePaint, &sFreeHand.m_sPaintAlpha})
                pPaint->Transpose();
        }
    }
}
