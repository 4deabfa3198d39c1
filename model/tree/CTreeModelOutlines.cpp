// The interaction outlines of the second draw call, all through the stencil buffer: the
// selection, the hovered generator or node, and the trim levels of freehand editing.
#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "render/CShaderConstants.h"
#include "scene/ZizCameraDescription.h"
#include "view/CNodeManipulator.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizOpenGL.h"

namespace
{

constexpr GLbitfield c_uiOutlineAttributes =
    GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_LINE_BIT;
const ZizVec4 c_vecSelectionColor(1.0f, 1.0f, 0.0f, 1.0f);
const ZizVec4 c_vecWhiteColor(1.0f, 1.0f, 1.0f, 1.0f);
const ZizVec4 c_vecTrimColor(246.0f / 255.0f, 246.0f / 255.0f, 238.0f / 255.0f, 1.0f);

// The node gizmo of the active view when it is trimming with its levels shown, else null.
const CNodeManipulator* TrimmingManipulator()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizDisplaySystem* pView = pHost ? pHost->GetActiveDisplaySystem() : nullptr;
    const CNodeManipulator* pManipulator = pView ? pView->GetNodeManipulator() : nullptr;
    return pManipulator && pManipulator->IsShowingTrimLevels() ? pManipulator : nullptr;
}

void EnableAlphaToCoverage()
{
    if (GLEW_VERSION_1_3)
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

void DisableAlphaToCoverage()
{
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

// The common state of the selection and trim outlines: blended, unlit, untextured, no depth
// writes, with the attributes saved.
void BeginBlendedOutline()
{
    glPushAttrib(c_uiOutlineAttributes);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    DisableAlphaToCoverage();
    glDepthMask(GL_FALSE);
}

// The geometry drawn next marks the stencil only, through everything in front of it.
void BeginStencilMark()
{
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

// The edges drawn next show only outside the marked stencil, depth-tested.
void BeginStencilRing()
{
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void EndBlendedOutline()
{
    glDisable(GL_STENCIL_TEST);
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    glPopAttrib();
    g_cShaderConstants.m_vecSelection = ZizVec4();
}

} // namespace

void CTreeModel::DrawSelectedTreeBuffers(const ZizCameraDescription*)
{
    g_cShaderConstants.m_vecUserConstant.w = 1.0f;
    if (m_bRenderingShadowMap || m_bRenderingVisibilityLookup)
        return;
    if (m_bSelectionBuffersDirty)
        UpdateStats();
    if (!m_bHighlighting)
        return;
    if (m_bSelectionBuffersDirty)
    {
        for (CGenerator* pGenerator : m_vActiveGenerators)
            if (pGenerator->GetLevel() <= m_nMaxLevel)
                pGenerator->RebuildNodeBuffers(m_nCurrentLod, m_pHelperNode);
        UpdateStats();
        m_bSelectionBuffersDirty = false;
    }
    if (m_eSelectStyle == 0 || m_eSelectStyle == 1)
    {
        BeginBlendedOutline();
        SetSolidColor(c_vecSelectionColor);
        glDepthFunc(GL_LEQUAL);
        if (m_eSelectStyle == 1)
        {
            glLineWidth(2.0f);
            SetSolidColor(ZizVec4(0.0f, 0.0f, 0.0f, 0.5f));
            DrawPlainGeometry(DRAW_SELECTED_LINES, true);
            SetSolidColor(c_vecSelectionColor);
        }
        glLineWidth(3.0f);
        BeginStencilMark();
        DrawPlainGeometry(DRAW_SELECTED, false);
        BeginStencilRing();
        DrawPlainGeometry(DRAW_SELECTED_LINES, false);
        ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
        if (m_pHelperNode && m_pHelperNode->IsVisible(false) && !(pHost && pHost->GetFreeHandMode() == 2))
        {
            glPointSize(15.0f);
            SetSolidColor(c_vecSelectionColor);
            g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
            CGenerator* pGenerator = m_pHelperNode->GetGenerator();
            if (pGenerator && IsEligibleForDrawing(pGenerator, true))
            {
                unsigned int uiCounter = 0;
                for (int nPass = 0; nPass < 10 && pGenerator->Draw(DRAW_POINTS, m_nCurrentLod, nPass, uiCounter, false);
                     ++nPass)
                {
                }
            }
            g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        EndBlendedOutline();
    }
    EnableAlphaToCoverage();
}

void CTreeModel::DrawHoverGeometry(const ZizCameraDescription* pCamera)
{
    if (m_bRenderingShadowMap)
        return;
    CNode* pNode = dynamic_cast<CNode*>(m_pHoverObject);
    CGenerator* pGenerator = dynamic_cast<CGenerator*>(m_pHoverObject);
    if (!pNode && !pGenerator)
        return;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pNode && pHost && pHost->IsCharacterDown(' ') && !pNode->CanOriginateHandDrawnObjects())
        return;
    if (pHost && pHost->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON) && pCamera && pCamera->m_bHandDrawing)
        return;
    if (m_bHoverBuffersDirty)
        for (CGenerator* pEach : m_vGenerators)
            pEach->RebuildHoverBuffers(m_nCurrentLod, pNode, pGenerator);
    m_bHoverBuffersDirty = false;
    glPushAttrib(c_uiOutlineAttributes);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    DisableAlphaToCoverage();
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 1);
    glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    SetSolidColor(c_vecWhiteColor);
    DrawPlainGeometry(DRAW_HOVER, false);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glStencilFunc(GL_NOTEQUAL, 1, 1);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_LIGHTING);
    glLineWidth(3.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    DrawPlainGeometry(DRAW_HOVER_LINES, false);
    glPopAttrib();
}

void CTreeModel::DrawTrimLevels(const ZizCameraDescription*)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!pHost || !pHost->IsActionKeyDown() || m_bRenderingShadowMap || m_bRenderingVisibilityLookup)
        return;
    const CNodeManipulator* pManipulator = TrimmingManipulator();
    if (!pManipulator)
        return;
    const int nLowest = pManipulator->GetTrimLevelLowest();
    const int nHighest = pManipulator->GetTrimLevelHighest();
    g_cShaderConstants.m_vecUserConstant.w = 1.0f;
    BeginBlendedOutline();
    g_cShaderConstants.m_avecExtra[0] = ZizVec4();
    g_cShaderConstants.m_avecExtra[1] = ZizVec4();
    // Faint edges of every trimmable branch, hidden ones included.
    SetSolidColor(c_vecTrimColor);
    glDepthFunc(GL_LEQUAL);
    glLineWidth(1.0f);
    DrawPlainGeometryBounded(DRAW_LINES, nLowest, nHighest);
    // The branches marked in the stencil, then their 2-pixel edges outside that mark.
    SetSolidColor(c_vecTrimColor);
    glLineWidth(2.0f);
    BeginStencilMark();
    DrawPlainGeometryBounded(DRAW_SOLID, nLowest, nHighest);
    BeginStencilRing();
    DrawPlainGeometryBounded(DRAW_LINES, nLowest, nHighest);
    EndBlendedOutline();
    EnableAlphaToCoverage();
}
