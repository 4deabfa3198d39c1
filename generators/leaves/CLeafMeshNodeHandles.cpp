// The eight handles with which a leaf is turned, sized, folded, curled and moved in the view.
#include "generators/leaves/CLeafMeshNode.h"

#include "view/SNodeManipulatorHandle.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{
constexpr int c_nNumHandles = 8;
constexpr int c_nRingKind = 4;
constexpr int c_nArrowKind = 5;

// One ring of the first six: its label, record, turn about X and ring shape. The record index a
// handle reports is given separately: the three adjustment rings report none.
struct SRing
{
    const char* m_pszLabel;
    int m_nRecord;
    int m_nReportedRecord;
    float m_fTurnX;
    float m_afRadius[2];
    float m_fArc;
    int m_nSegments;
    float m_fDivisor;
    bool m_bFirstSwitch;
};

constexpr float c_fArc25 = 0.43633232f;
constexpr float c_fArc12 = 0.20943952f;
constexpr float c_fArc6 = 0.10471976f;

constexpr SRing c_asRings[6] = {
    {"Up rotation", 11, -1, 45.0f, {2.0f, 2.45f}, c_fArc25, 49, 500.0f, false},
    {"Right rotation", 12, -1, 45.0f, {2.0f, 2.45f}, c_fArc25, 49, -500.0f, false},
    {"Out rotation", 13, -1, 45.0f, {2.0f, 2.45f}, c_fArc25, 49, 500.0f, false},
    {"Size", 0, 0, 45.0f, {2.6f, 3.05f}, c_fArc12, 23, 100.0f, true},
    {"Fold", 14, 14, 30.0f, {3.2749999f, 3.7249999f}, c_fArc6, 11, 500.0f, true},
    {"Curl", 15, 15, 45.0f, {3.4999998f, 3.9499998f}, c_fArc6, 11, 500.0f, true},
};

void FillCommon(SNodeManipulatorHandle& sHandle, CNode* pNode)
{
    sHandle.m_pNode = pNode;
    sHandle.m_bFlag = true;
    sHandle.m_fWidth = 0.05f;
    sHandle.m_afScale[0] = 1.0f;
}
} // namespace

void CLeafMeshNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                             const ZizCameraDescription* pCamera)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
    vHandles.resize(vHandles.size() + c_nNumHandles);
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CLeafMeshNode::UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                             const ZizCameraDescription* pCamera)
{
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CLeafMeshNode::FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                              const ZizCameraDescription*)
{
    ZizMatrix3 F = m_matStart;
    ZizVec3 A;
    CNode* pParent = GetNodeParent();
    const float fStart = GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION);
    if (pParent && pParent->GetSize() > 0.0f)
    {
        ZizMatrix3 matAnchor(true);
        float fPath = 0.0f, fRadius = 0.0f;
        if (!pParent->ComputeAnchorPoint(std::clamp(fStart, 0.0f, 1.0f),
                                         GetAngleStartPercent() + GetCommonEditValue(COMMON_ROTATION), -1, A, F,
                                         matAnchor, fPath, fRadius, nullptr, m_uiSeedId, m_pGenerator, true))
            A = m_vecPosition;
    }
    if (m_bReversedSide)
        F.RotateY(180.0f);
    const float r = m_bReversedSide ? -1.0f : 1.0f;
    ZizMatrix3 F1 = F, F2 = F;
    F1.RotateY(90.0f);
    F2.RotateX(90.0f * r);
    F2.RotateY(90.0f * r);

    const int f = m_nFirstManipulatorHandle;
    const int nSize = static_cast<int>(vHandles.size());
    if (f < 0 || f >= nSize)
        return;
    for (int h = 0; h < 6; ++h)
    {
        const int nIndex = f + h;
        if (nIndex >= nSize)
        {
            ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%d of %d].\n", nIndex, nSize);
            return;
        }
        const SRing& sRing = c_asRings[h];
        SNodeManipulatorHandle& sHandle = vHandles[static_cast<size_t>(nIndex)];
        FillCommon(sHandle, this);
        sHandle.m_nKind = c_nRingKind;
        sHandle.m_strLabel = sRing.m_pszLabel;
        sHandle.m_pProperty = GetNodeEditProperty(sRing.m_nRecord);
        sHandle.m_nPropertyIndex = sRing.m_nReportedRecord;
        sHandle.m_matOrientation = h == 0 ? F1 : h == 1 ? F2 : F;
        sHandle.m_matOrientation.RotateX(h == 0 ? sRing.m_fTurnX : sRing.m_fTurnX * r);
        sHandle.m_vecPosition = A;
        sHandle.m_afExtent[0] = sRing.m_afRadius[0];
        sHandle.m_afExtent[1] = sRing.m_afRadius[1];
        sHandle.m_afAngle[0] = -sRing.m_fArc;
        sHandle.m_afAngle[1] = sRing.m_fArc;
        sHandle.m_nSegments = sRing.m_nSegments;
        // The right and out rings drag the other way on the reversed side.
        const float fDivisor = h == 1 || h == 2 ? sRing.m_fDivisor * r : sRing.m_fDivisor;
        sHandle.m_afScale[1] = sHandle.m_afScale[2] = fDivisor;
        for (bool& bSwitch : sHandle.m_abFlags)
            bSwitch = false;
        sHandle.m_abFlags[0] = sRing.m_bFirstSwitch;
    }

    ZizVec3 B = m_vecStartPos;
    if (pParent)
    {
        ZizMatrix3 matFrame(true), matAnchor(true);
        float fPath = 0.0f, fRadius = 0.0f;
        pParent->ComputeAnchorPoint(fStart, 0.0f, -1, B, matFrame, matAnchor, fPath, fRadius, nullptr, 0, m_pGenerator,
                                    false);
    }
    ZizProperty* apOffset[2] = {m_pCommonProperties ? GetCommonProperty(COMMON_X) : nullptr,
                                m_pCommonProperties ? GetCommonProperty(COMMON_Y) : nullptr};
    for (int h = 6; h < c_nNumHandles; ++h)
    {
        const int nIndex = f + h;
        if (nIndex >= nSize)
        {
            ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%s, %d].\n",
                              GetName().c_str(), nIndex);
            return;
        }
        SNodeManipulatorHandle& sHandle = vHandles[static_cast<size_t>(nIndex)];
        FillCommon(sHandle, this);
        sHandle.m_pProperty = apOffset[h - 6];
        sHandle.m_nPropertyIndex = -1;
        sHandle.m_vecPosition = B;
        sHandle.m_abFlags[0] = sHandle.m_abFlags[1] = false;
        if (h == 6)
        {
            sHandle.m_nKind = c_nArrowKind;
            sHandle.m_strLabel = "Position";
            sHandle.m_matOrientation = m_matStart;
            sHandle.m_vecArrowEnd = B + m_matStart * ZizVec3(0.0f, 0.0f, 1.0f);
            sHandle.m_afScale[0] = 0.25f;
            sHandle.m_afScale[1] = pParent ? pParent->GetSize() * 30.0f : 1.0f;
            sHandle.m_afScale[2] = 500.0f;
            continue;
        }
        sHandle.m_nKind = c_nRingKind;
        sHandle.m_strLabel = "Rotation";
        sHandle.m_matOrientation = m_matStart;
        sHandle.m_matOrientation.RotateY(90.0f);
        sHandle.m_afExtent[0] = 0.75f;
        sHandle.m_afExtent[1] = 1.0f;
        sHandle.m_afAngle[0] = 2.3561945f;
        sHandle.m_afAngle[1] = 3.926991f;
        sHandle.m_nSegments = 90;
        sHandle.m_vecArrowEnd = m_vecStartPos + m_matStart * ZizVec3(0.0f, 0.0f, 1.0f);
        sHandle.m_afScale[1] = sHandle.m_afScale[2] = -500.0f;
    }
    m_uiFlags.m_bHandlesOutdated = false;
}
