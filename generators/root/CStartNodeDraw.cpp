#include "ziz/gl/ZizOpenGL.h"

#include "generators/root/CStartNode.h"
#include "generators/root/GeneratorIcon.h"

#include "generators/root/CCageNode.h"
#include "model/generation/CGenerator.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"

#include <cmath>

namespace
{

constexpr int c_nHintBands = 20;
constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_afHintColor[3] = {0.616f, 0.753f, 0.447f};

struct SHandleRow
{
    const char* m_szLabel;
    int m_nRecord;
    float m_afScale[2];
    bool m_bFlag;
    float m_afExtent[2];
    float m_afAngle[2];
    bool m_abFlags[2];
    bool m_bTurnedAboutY;
};

const SHandleRow c_asHandles[3] = {
    {"Radius",
     CStartNode::REC_RADIUS,
     {1.0f, 1.0f},
     false,
     {1.6f, 1.9f},
     {-0.31415927f, 0.31415927f},
     {true, false},
     true},
    {"Roll",
     CStartNode::REC_ROLL,
     {1.0f, -500.0f},
     true,
     {1.0f, 1.5f},
     {-1.0995574f, 1.0995574f},
     {false, false},
     true},
    {"Sink", CStartNode::REC_SINK, {-5.0f, 1.0f}, false, {0.5f, 0.8f}, {1.0995574f, 2.0420351f}, {true, false}, false},
};

} // namespace

bool CStartNode::ShouldFillTreeBuffers(int nColumn, int nColumns, bool bForce) const
{
    if (m_uiFlags.m_bTreeBuffersFilled && !bForce)
        return false;
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted || IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return false;
    if (m_fRadius == 0.0f || m_uiFlags.m_bFrameDirty || m_uiFlags.m_bSkinDirty)
        return false;
    return nColumns <= 0 || nColumn == static_cast<int>(static_cast<uint32_t>(m_nBufferRandom) % nColumns);
}

void CStartNode::DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                         const ZizCameraDescription* pCamera)
{
    m_pCageNode->DrawImmediateModeExtras(bSelected, nLevel, eHints, pCamera);
    CNode::DrawImmediateModeExtras(bSelected, nLevel, eHints, pCamera);
}

float CStartNode::HintAlpha(float fFocus, float fEdge, float fWidth, float fSharpness)
{
    const float fDelta = std::fabs(fFocus - fEdge);
    if (!(fWidth > fDelta))
        return 0.0f;
    const float fBase = 1.0f - fDelta / fWidth;
    return std::pow(fBase, 50.0f - 50.0f * std::pow(fSharpness, 0.0291473f));
}

void CStartNode::DrawHelperHints(bool bShow, float fStart, float fEnd, float fFocus, float fWidth, float fSharpness,
                                 bool bSuppress)
{
    if (!bShow || bSuppress || IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()))
        return;
    const float R = m_fRadius;
    const float s = RecordFloat(REC_SINK);
    const float r = RecordFloat(REC_ROLL);
    const int n = std::max(1024, static_cast<int>(10.0f * R) + 32);
    const ZizVec3 X = m_matStart.GetAxis(0);
    const ZizVec3 Y = m_matStart.GetAxis(1);
    const ZizVec3 Z = m_matStart.GetAxis(2);
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glDepthRange(0.0, 1.0);
    glPolygonOffset(-2.0f, -4.0f);
    for (int k = 0; k < c_nHintBands; ++k)
    {
        // The bands split the range into twenty equal parts, the last ending at its outer edge.
        const float F = static_cast<float>(k) / c_nHintBands;
        const float G = static_cast<float>(k + 1) / c_nHintBands;
        const float r0 = ((fEnd - fStart) * F + fStart) * R;
        const float r1 = ((fEnd - fStart) * G + fStart) * R;
        const float a0 = HintAlpha(fFocus, F, fWidth, fSharpness);
        const float a1 = HintAlpha(fFocus, G, fWidth, fSharpness);
        glBegin(GL_TRIANGLE_STRIP);
        for (int i = 0; i <= n; ++i)
        {
            const float a = (static_cast<float>(i) / static_cast<float>(n) + 0.5f * r) * c_fTwoPi;
            const ZizVec3 vecDirection = X * std::cos(a) + Y * std::sin(a);
            const ZizVec3 v0 = vecDirection * r0 - Z * s;
            const ZizVec3 v1 = vecDirection * r1 - Z * s;
            glColor4f(c_afHintColor[0], c_afHintColor[1], c_afHintColor[2], a0);
            glVertex3f(v0.x, v0.y, v0.z);
            glColor4f(c_afHintColor[0], c_afHintColor[1], c_afHintColor[2], a1);
            glVertex3f(v1.x, v1.y, v1.z);
        }
        glEnd();
    }
    glPopAttrib();
}

void CStartNode::AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
    vHandles.resize(vHandles.size() + 3);
    UpdateManipulatorHandles(vHandles);
}

void CStartNode::UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles)
{
    const float s = RecordFloat(REC_SINK);
    const float r = RecordFloat(REC_ROLL);
    for (int h = 0; h < 3; ++h)
    {
        const size_t uiIndex = static_cast<size_t>(m_nFirstManipulatorHandle + h);
        if (m_nFirstManipulatorHandle < 0 || uiIndex >= vHandles.size())
        {
            static bool s_bWarned = false;
            if (!s_bWarned)
            {
                s_bWarned = true;
                ZizPrintToConsole("<warning>[INTERNAL WARNING]Node manipulator out of bounds [%s, %d].\n",
                                  GetName().c_str(), static_cast<int>(uiIndex));
            }
            return;
        }
        const SHandleRow& sRow = c_asHandles[h];
        SNodeManipulatorHandle& sHandle = vHandles[uiIndex];
        sHandle.m_nKind = 4;
        sHandle.m_pNode = this;
        sHandle.m_strLabel = sRow.m_szLabel;
        sHandle.m_vecPosition = ZizVec3(m_vecStartPos.x, m_vecStartPos.y, m_vecStartPos.z - s);
        sHandle.m_matOrientation = m_matStart;
        sHandle.m_matOrientation.RotateZ(180.0f * r);
        if (sRow.m_bTurnedAboutY)
            sHandle.m_matOrientation.RotateY(90.0f);
        sHandle.m_afScale[0] = 1.0f;
        sHandle.m_afScale[1] = sRow.m_afScale[0];
        sHandle.m_afScale[2] = sRow.m_afScale[1];
        sHandle.m_bFlag = sRow.m_bFlag;
        sHandle.m_afExtent[0] = sRow.m_afExtent[0];
        sHandle.m_afExtent[1] = sRow.m_afExtent[1];
        sHandle.m_afAngle[0] = sRow.m_afAngle[0];
        sHandle.m_afAngle[1] = sRow.m_afAngle[1];
        sHandle.m_abFlags[0] = sRow.m_abFlags[0];
        sHandle.m_abFlags[1] = sRow.m_abFlags[1];
        sHandle.m_nSegments = 24;
        sHandle.m_fWidth = 0.015f;
        sHandle.m_nPropertyIndex = sRow.m_nRecord;
        sHandle.m_pProperty = nullptr;
    }
}

void CStartNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>&)
{
    static ZizTexture texIcon;
    BindGeneratorIcon(texIcon, "generator_tree.tga");
}
