// The six view handles of a zone: three rings that turn it and three arrows that move it.
#include "generators/root/CZoneNode.h"

#include "ziz/core/ZizSysApp.h"

#include <algorithm>

namespace
{

constexpr int c_nRing = 4;
constexpr int c_nArrow = 5;
constexpr int c_nHandles = 6;

struct SRing
{
    const char* m_szLabel;
    int m_nRecord;
    float m_fDivisor;
};

const SRing c_asRings[3] = {{"Out rotation", CZoneNode::REC_OUT_ROTATION, 500.0f},
                            {"Right rotation", CZoneNode::REC_RIGHT_ROTATION, -500.0f},
                            {"Up rotation", CZoneNode::REC_UP_ROTATION, 500.0f}};

const char* const c_aszArrows[3] = {"X offset", "Y offset", "Z offset"};

} // namespace

void CZoneNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                         const ZizCameraDescription* pCamera)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
    vHandles.resize(vHandles.size() + c_nHandles);
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CZoneNode::UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                         const ZizCameraDescription* pCamera)
{
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CZoneNode::FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*)
{
    ZizMatrix3 F = m_matStart;
    CNode* pParent = GetNodeParent();
    if (pParent && pParent->GetSize() > 0.0f)
    {
        const float fPosition = std::clamp(GetAbsoluteStartPercent() + GetCommonEditValue(COMMON_POSITION), 0.0f, 1.0f);
        const float fAngle = GetAngleStartPercent() + GetCommonEditValue(COMMON_ROTATION);
        ZizVec3 vecPosition;
        ZizMatrix3 matFrame;
        ZizMatrix3 matFrame2;
        float fValue = 0.0f;
        float fLimit = 0.0f;
        if (pParent->ComputeAnchorPoint(fPosition, fAngle, m_nAnchorIndex, vecPosition, matFrame, matFrame2, fValue,
                                        fLimit, nullptr, m_uiSeedId, m_pGenerator, true))
            F = matFrame;
    }
    ZizMatrix3 Fz = F;
    Fz.RotateZ(-90.0f);
    ZizMatrix3 Fyx = F;
    Fyx.RotateY(-90.0f);
    Fyx.RotateX(-90.0f);
    const ZizMatrix3* apRingFrames[3] = {&F, &Fz, &Fyx};
    const bool bOwn = m_uiFlags.m_bHasProperties;
    const int nFirst = m_nFirstManipulatorHandle;
    const int nLength = static_cast<int>(vHandles.size());
    for (int i = 0; i < c_nHandles; ++i)
    {
        const int nIndex = nFirst + i;
        if (nIndex >= nLength)
        {
            if (!ZizSysApp::m_pZizSysApp)
                return;
            if (i < 3)
                ZizSysApp::m_pZizSysApp->PrintToConsole(
                    "<warning>[INTERNAL WARNING]Node manipulator out of bounds [%d of %d].\n", nIndex, nLength);
            else
                ZizSysApp::m_pZizSysApp->PrintToConsole(
                    "<warning>[INTERNAL WARNING]Node manipulator out of bounds [%s, %d].\n", GetName().c_str(), nIndex);
            return;
        }
        SNodeManipulatorHandle& h = vHandles[static_cast<size_t>(nIndex)];
        h.m_pNode = this;
        h.m_vecPosition = m_vecStartPos;
        h.m_fWidth = 0.0225f;
        h.m_abFlags[0] = h.m_abFlags[1] = false;
        if (i < 3)
        {
            const SRing& sRing = c_asRings[i];
            h.m_nKind = c_nRing;
            h.m_strLabel = sRing.m_szLabel;
            h.m_nPropertyIndex = sRing.m_nRecord;
            h.m_pProperty = bOwn ? GetNodeEditProperty(sRing.m_nRecord) : nullptr;
            h.m_matOrientation = *apRingFrames[i];
            h.m_matOrientation.RotateX(45.0f);
            h.m_afScale[0] = 1.5f;
            h.m_afScale[1] = h.m_afScale[2] = sRing.m_fDivisor;
            h.m_bFlag = true;
            h.m_afExtent[0] = 0.75f;
            h.m_afExtent[1] = 1.0875f;
            h.m_afAngle[0] = -0.6108652f;
            h.m_afAngle[1] = 0.6108652f;
            h.m_nSegments = 69;
            h.m_abFlags[2] = h.m_abFlags[3] = false;
        }
        else
        {
            const int nAxis = i - 3;
            ZizVec3 vecStep(0.0f, 0.0f, 0.0f);
            vecStep[nAxis] = 1.5f;
            h.m_nKind = c_nArrow;
            h.m_strLabel = c_aszArrows[nAxis];
            h.m_nPropertyIndex = -1;
            h.m_pProperty = bOwn ? GetCommonProperty(static_cast<ECommonOffsets>(COMMON_X + nAxis)) : nullptr;
            h.m_matOrientation = m_matStart;
            h.m_vecPosition = m_vecStartPos + F * vecStep;
            h.m_vecArrowEnd = h.m_vecPosition;
            h.m_afScale[0] = 0.375f;
            h.m_afScale[1] = 15.0f;
            h.m_afScale[2] = 500.0f;
            h.m_bFlag = false;
        }
    }
    m_uiFlags.m_bHandlesOutdated = false;
}
