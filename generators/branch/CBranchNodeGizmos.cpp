// The handles a branch node offers the node gizmo: rings for its start angle, late noise,
// gravity, length and radius, and one arrow per force acting on it.
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/FrameOrientation.h"
#include "view/SNodeManipulatorHandle.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

using namespace BranchRec;

namespace
{

constexpr int c_nRing = 4;
constexpr int c_nArrow = 5;

// One ring of the general gizmo, turned about the base frame's X axis.
struct SRingRow
{
    const char* m_szLabel;
    int m_nRecord;
    float m_fTurn;
    float m_afRadii[2];
    float m_fHalfArc;
    int m_nSegments;
    float m_afDivisors[2];
    bool m_bSecondMeasure;
    bool m_bHit;
};

constexpr SRingRow c_asGeneralRings[] = {
    {"Start angle",
     c_nRecSpineOrientationStartAngle,
     120.0f,
     {2.8f, 3.25f},
     0.349066f,
     39,
     {-500.0f, -500.0f},
     true,
     false},
    {"Start angle",
     c_nRecSpineOrientationStartAngle,
     60.0f,
     {2.8f, 3.25f},
     0.349066f,
     39,
     {-500.0f, -500.0f},
     true,
     false},
    {"Noise (late)", c_nRecSpineNoiseLateAmount, 118.0f, {3.4f, 3.625f}, 0.10472f, 11, {500.0f, 500.0f}, true, true},
    {"Gravity", c_nRecSpineShapeGravity, 125.0f, {3.775f, 4.0f}, 0.10472f, 11, {500.0f, 500.0f}, true, true},
};
constexpr SRingRow c_sAbsoluteLength = {"Length (absolute amount)",
                                        c_nRecSpineLengthAbsolute,
                                        90.0f,
                                        {2.95f, 3.7f},
                                        0.0872665f,
                                        9,
                                        {1.0f, 1.0f},
                                        false,
                                        true};
constexpr SRingRow c_sRelativeLength = {"Length (relative to length of parent)",
                                        c_nRecSpineLengthPlusPctOfParent,
                                        90.0f,
                                        {2.95f, 3.7f},
                                        0.0872665f,
                                        9,
                                        {500.0f, 500.0f},
                                        true,
                                        true};

// Claims the next place of the node's range; false (with the warning) past the list's end.
bool NextIndex(const std::vector<SNodeManipulatorHandle>& vHandles, int& nIndex)
{
    ++nIndex;
    if (nIndex < static_cast<int>(vHandles.size()))
        return true;
    ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%d of %d].\n", nIndex,
                      static_cast<int>(vHandles.size()));
    return false;
}

// LOD 0's second spine sample (its first when it has one only), where the gizmo sits.
const CSpineVertex& SecondSample(const std::vector<CSpineVertex>& vSamples)
{
    return vSamples[vSamples.size() > 1 ? 1 : 0];
}

// The anchor at a fraction of the branch; when the branch cannot give one, the second sample.
void AnchorOrSecondSample(CBranchNode& cNode, float fPercent, ZizVec3& vecPosition, ZizMatrix3& matFrame)
{
    ZizMatrix3 matUnused;
    float fLength = 0.0f;
    float fLimit = 0.0f;
    if (cNode.ComputeAnchorPoint(fPercent, 0.0f, -1, vecPosition, matFrame, matUnused, fLength, fLimit, nullptr, 0,
                                 nullptr, false))
        return;
    const CSpineVertex& sSecond = SecondSample(cNode.m_sLod.m_vSpineSamples);
    vecPosition = sSecond.m_vecPosition;
    matFrame = sSecond.m_matFrame;
}

void WriteRing(SNodeManipulatorHandle& h, const SRingRow& sRow, float fShapeScale, float fScreenSize)
{
    h.m_nKind = c_nRing;
    h.m_strLabel = sRow.m_szLabel;
    h.m_nPropertyIndex = sRow.m_nRecord;
    h.m_afScale[0] = fShapeScale;
    h.m_afScale[1] = sRow.m_afDivisors[0];
    h.m_afScale[2] = sRow.m_afDivisors[1];
    h.m_fWidth = fScreenSize;
    h.m_afExtent[0] = sRow.m_afRadii[0];
    h.m_afExtent[1] = sRow.m_afRadii[1];
    h.m_afAngle[0] = -sRow.m_fHalfArc;
    h.m_afAngle[1] = sRow.m_fHalfArc;
    h.m_nSegments = sRow.m_nSegments;
    h.m_bFlag = sRow.m_bSecondMeasure;
    h.m_abFlags[0] = sRow.m_bHit;
}

} // namespace

void CBranchNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                           const ZizCameraDescription* pCamera)
{
    if (m_sLod.m_vSpineSamples.empty())
    {
        m_nFirstManipulatorHandle = -1;
        return;
    }
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
    vHandles.resize(vHandles.size() + m_vForceProperties.size() + (m_pHandDrawn ? 0 : 6));
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CBranchNode::UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                           const ZizCameraDescription* pCamera)
{
    FillOutManipulatorHandles(vHandles, pCamera);
}

void CBranchNode::FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                            const ZizCameraDescription* pCamera)
{
    if (m_nFirstManipulatorHandle < 0 || m_nFirstManipulatorHandle >= static_cast<int>(vHandles.size()) ||
        m_sLod.m_vSpineSamples.empty())
        return;
    int nIndex = m_nFirstManipulatorHandle - 1;
    if (!m_pHandDrawn)
    {
        BuildGeneralGizmo(vHandles, pCamera, 0.0f, nIndex);
        BuildDisplacementGizmo(vHandles, pCamera, 0.0f, nIndex);
    }
    for (size_t j = 0; j < m_vForceProperties.size(); ++j)
    {
        ++nIndex;
        if (nIndex >= static_cast<int>(vHandles.size()))
        {
            ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%s, %d].\n",
                              GetName().c_str(), nIndex);
            return;
        }
        const SForceOffsetProperty& sForce = m_vForceProperties[j];
        SNodeManipulatorHandle& h = vHandles[static_cast<size_t>(nIndex)];
        h.m_nKind = c_nArrow;
        h.m_pNode = this;
        h.m_pProperty = sForce.m_pProperty;
        h.m_nPropertyIndex = -1;
        h.m_nForceIndex = sForce.m_bEnabledOnGenerator ? static_cast<int>(j) : -1;
        h.m_matOrientation = ZizMatrix3(true);
        const ZizVec3 vecForce = sForce.m_pForce ? sForce.m_pForce->GetTranslation() : ZizVec3(0.0f, 0.0f, 0.0f);
        h.m_vecPosition = vecForce + ZizVec3(0.0f, 0.0f, 1.0f);
        h.m_vecArrowEnd = h.m_vecPosition + ZizVec3::kUnitZ;
        h.m_afScale[0] = 0.25f;
        h.m_afScale[1] = 10.0f;
        h.m_fWidth = 0.1f;
        const std::string strName = sForce.m_pForce ? sForce.m_pForce->GetName() : std::string();
        h.m_strLabel = strName.empty() ? "undefined" : strName;
    }
    m_uiFlags.m_bHandlesOutdated = false;
}

void CBranchNode::BuildGeneralGizmo(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*, float,
                                    int& nIndex)
{
    const CSpineVertex& sSecond = SecondSample(m_sLod.m_vSpineSamples);
    ZizVec3 vecAnchor;
    ZizMatrix3 matAnchor;
    AnchorOrSecondSample(*this, 0.2f, vecAnchor, matAnchor);
    ZizMatrix3 matBase = matAnchor;
    ZizVec3 vecStartZ = m_matStart.GetAxis(2);
    vecStartZ.Normalize();
    OrientMatrixToVectorAroundAxis(vecStartZ, matAnchor.GetAxis(1), matAnchor.GetAxis(2), matBase);
    matBase.RotateZ(180.0f);
    const bool bAbsolute = Value(c_nRecSpineLengthAbsolute) > 0.0f;
    const SRingRow* apRows[] = {&c_asGeneralRings[0], &c_asGeneralRings[1], &c_asGeneralRings[2], &c_asGeneralRings[3],
                                bAbsolute ? &c_sAbsoluteLength : &c_sRelativeLength};
    for (const SRingRow* pRow : apRows)
    {
        if (!NextIndex(vHandles, nIndex))
            return;
        SNodeManipulatorHandle& h = vHandles[static_cast<size_t>(nIndex)];
        WriteRing(h, *pRow, 1.0f, 0.015f);
        h.m_pNode = this;
        h.m_pProperty = m_uiFlags.m_bHasProperties ? GetNodeEditProperty(pRow->m_nRecord) : nullptr;
        h.m_vecPosition = sSecond.m_vecPosition;
        h.m_matOrientation = matBase;
        h.m_matOrientation.RotateX(pRow->m_fTurn);
    }
}

void CBranchNode::BuildDisplacementGizmo(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription*,
                                         float, int& nIndex)
{
    ZizVec3 vecPosition;
    ZizMatrix3 matFrame;
    AnchorOrSecondSample(*this, 0.1f, vecPosition, matFrame);
    if (!NextIndex(vHandles, nIndex))
        return;
    matFrame.RotateZ(-90.0f);
    const CNode* pParent = GetNodeParent();
    const bool bTrunk = pParent && pParent->IsStartNode();
    const SRingRow sRow = {bTrunk ? "Radius (absolute)" : "Radius (relative to parent)",
                           bTrunk ? c_nRecSkinRadiusAbsolute : c_nRecSkinRadiusPlusPctOfParent,
                           0.0f,
                           {0.95f, 1.325f},
                           0.174533f,
                           19,
                           {bTrunk ? 10.0f : 50.0f, bTrunk ? 1.0f : 10.0f},
                           false,
                           true};
    if (!bTrunk)
        matFrame.RotateZ(180.0f);
    matFrame.RotateY(90.0f);
    SNodeManipulatorHandle& h = vHandles[static_cast<size_t>(nIndex)];
    WriteRing(h, sRow, 0.5f, 0.0075f);
    h.m_pNode = this;
    h.m_pProperty = m_uiFlags.m_bHasProperties ? GetNodeEditProperty(sRow.m_nRecord) : nullptr;
    h.m_vecPosition = vecPosition;
    h.m_matOrientation = matFrame;
}
