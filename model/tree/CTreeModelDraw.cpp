// The model's draw passes: opaque geometry in up to ten passes with an optional wireframe, then
// the translucent stages and node extras; the outlines are in CTreeModelOutlines.cpp.
#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "render/CShaderConstants.h"
#include "scene/ZizCameraDescription.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

#include <sys/time.h>

#include <algorithm>

namespace
{

constexpr int c_nMaxPasses = 10;
const ZizVec4 c_vecPolygonLineColor(0.0f, 0.0f, 0.0f, 1.0f);

bool HasMultisample()
{
    return GLEW_VERSION_1_3;
}

void SetAlphaToCoverage(bool bOn)
{
    if (!HasMultisample())
        return;
    if (bOn)
    {
        glEnable(GL_MULTISAMPLE);
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    else
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
}

void SetShadowMapAlphaStates()
{
    glAlphaFunc(GL_GREATER, 0.1f);
    glDisable(GL_ALPHA_TEST);
    if (HasMultisample())
    {
        glDisable(GL_MULTISAMPLE);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    }
    glDisable(GL_BLEND);
}

void StandardBlendFunction()
{
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
}

// The length of a geometry force's mesh extras: the inverse of its smallest scale, so that the
// lines keep their length in the view however the mesh is scaled.
float ForceExtrasLength(const CForceObject& cForce)
{
    const ZizVec3 vecScale = cForce.GetScale();
    const float fSmallest = std::min(vecScale.x, std::min(vecScale.y, vecScale.z));
    return fSmallest > 0.0f ? 1.0f / fSmallest : fSmallest;
}

} // namespace

bool CTreeModel::IsEligibleForDrawing(CGenerator* pGenerator, bool bApplyLevel) const
{
    return (!bApplyLevel || pGenerator->GetLevel() <= m_nMaxLevel) && pGenerator->m_bActive &&
           !pGenerator->IsHidden() && !pGenerator->m_bHiddenForCompute;
}

void CTreeModel::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    if (bSecondPass)
    {
        DrawTreeBuffersTranslucent(pCamera);
        g_cShaderConstants.m_vecUserConstant.w = 1.0f;
        if (!m_bRenderingShadowMap)
        {
            if (m_bRenderingVisibilityLookup)
                DrawHoverGeometry(pCamera);
            else
            {
                if (m_bSelectionBuffersDirty)
                    UpdateStats();
                if (m_bHighlighting)
                    DrawSelectedTreeBuffers(pCamera);
                DrawHoverGeometry(pCamera);
            }
        }
        DrawTrimLevels(pCamera);
        return;
    }
    static bool bTimerRunning = false;
    static timeval sStart = {};
    if (!m_bRenderingShadowMap)
    {
        timeval sNow = {};
        gettimeofday(&sNow, nullptr);
        m_fFrameTime =
            bTimerRunning
                ? float((double(sNow.tv_usec - sStart.tv_usec) / 1e6 + double(sNow.tv_sec - sStart.tv_sec)) * 1000.0)
                : 0.0f;
        sStart = sNow;
        bTimerRunning = true;
    }
    if (m_bRenderingShadowMap && !pCamera->m_bPicking && m_bDegradeWhileNavigating && m_bNavigating)
        return;
    if (m_bHighlightOnNextDraw)
    {
        m_bHighlightOnNextDraw = false;
        m_bHighlighting = true;
    }
    if (m_bStatsDirty)
        UpdateStats();
    SetupFacingData(pCamera);
    if (pCamera->m_bPicking && !m_bRenderingShadowMap)
    {
        SetupGlobalShaderVariables(pCamera);
        if (HasMultisample())
        {
            glDisable(GL_MULTISAMPLE);
            glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        }
        return;
    }
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
    CShader::UnBind();
    glDisable(GL_CULL_FACE);
    if (m_bRenderingShadowMap)
        SetShadowMapAlphaStates();
    else if (!m_bRenderingVisibilityLookup)
        SetAlphaStates();
    SetupGlobalShaderVariables(pCamera);
    DrawTreeBuffers(pCamera);
    glPopAttrib();
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    CShader::UnBind();
    glBlendEquation(GL_FUNC_ADD);
    glEnable(GL_DEPTH_TEST);
}

void CTreeModel::SetAlphaStates()
{
    if (m_bRenderingShadowMap)
    {
        SetShadowMapAlphaStates();
        return;
    }
    if (m_bRenderingVisibilityLookup)
        return;
    switch (m_eTransparencyStyle)
    {
    case TRANSPARENCY_BEST_AVAILABLE:
        SetAlphaToCoverage(true);
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        break;
    case TRANSPARENCY_ALPHA_TEST:
        SetAlphaToCoverage(false);
        glDisable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        break;
    case TRANSPARENCY_BLENDING:
        SetAlphaToCoverage(false);
        glEnable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        break;
    case TRANSPARENCY_ALPHA_TEST_AND_BLENDING:
        SetAlphaToCoverage(false);
        glEnable(GL_BLEND);
        glEnable(GL_ALPHA_TEST);
        break;
    case TRANSPARENCY_NONE:
        SetAlphaToCoverage(false);
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        break;
    default:
        if (ZizSysApp::m_pZizSysApp)
            ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR] Invalid transparency style [%d].\n",
                                                    int(m_eTransparencyStyle));
        break;
    }
    if (m_strRenderMode.find("Opacity.") != std::string::npos)
    {
        glDisable(GL_DEPTH_TEST);
        StandardBlendFunction();
        glBlendEquation(GL_FUNC_ADD);
    }
    if (m_strRenderMode.find("Overdraw.") != std::string::npos)
    {
        SetAlphaToCoverage(false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        StandardBlendFunction();
        glBlendEquation(GL_FUNC_ADD);
    }
    if (m_strRenderMode.find("Billboard_Subsurface_Amount") != std::string::npos)
    {
        SetAlphaToCoverage(false);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        StandardBlendFunction();
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
    }
}

void CTreeModel::DrawEligiblePasses(EDrawType eType, int nLod)
{
    unsigned int uiCounter = 0;
    m_bDrawComplete = true;
    for (int nPass = 0; nPass < c_nMaxPasses; ++nPass)
    {
        bool bMore = false;
        for (CGenerator* pGenerator : m_vActiveGenerators)
            if (IsEligibleForDrawing(pGenerator, true))
            {
                bMore = pGenerator->Draw(eType, nLod, nPass, uiCounter, false) || bMore;
                m_bDrawComplete = m_bDrawComplete && pGenerator->m_bDrawComplete;
            }
        if (!bMore)
            break;
    }
}

void CTreeModel::DrawTreeBuffers(const ZizCameraDescription*)
{
    const int nSavedLod = m_nCurrentLod;
    const int nLod = m_bDrawHighestLod ? 0 : m_nCurrentLod;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    glLineWidth(pHost ? pHost->ScaleForDisplayScaling(1.5f) : 1.5f);
    DrawEligiblePasses(m_bRenderingShadowMap ? DRAW_DEPTH : DRAW_RENDER_MODE, nLod);
    if (m_bScribed && !m_bRenderingShadowMap && !m_bRenderingVisibilityLookup)
    {
        glDisable(GL_BLEND);
        glDisable(GL_ALPHA_TEST);
        SetSolidColor(c_vecPolygonLineColor);
        glLineWidth(1.5f);
        DrawEligiblePasses(DRAW_LINES, nLod);
    }
    if (!m_bRenderingShadowMap && !(pHost && pHost->IsBeautyRender()))
    {
        CShader::UnBind();
        StandardBlendFunction();
    }
    m_nCurrentLod = nSavedLod;
}

void CTreeModel::DrawTreeBuffersTranslucent(const ZizCameraDescription* pCamera)
{
    if (m_bRenderingShadowMap)
        return;
    const int nLod = m_bDrawHighestLod ? 0 : m_nCurrentLod;
    unsigned int uiCounter = 0;
    for (CGenerator* pGenerator : m_vActiveGenerators)
        if (IsEligibleForDrawing(pGenerator, true))
            pGenerator->Draw(DRAW_RENDER_MODE, nLod, 0, uiCounter, true);
    CShader::UnBind();
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    StandardBlendFunction();
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LINE_SMOOTH);
    glLineWidth(1.0f);
    SetupGlobalShaderVariables(pCamera);
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_pStartNode)
        m_pStartNode->DrawImmediateModeExtras(
            true, nLod, EHintFlags(pHost && pHost->IsUserCausingComputes() ? m_eHintFlags : 0), pCamera);
    DrawForceMeshExtras(nLod);
    glPopAttrib();
}

void CTreeModel::DrawForceMeshExtras(int nLod)
{
    for (CForceObject* pForce : m_vForces)
    {
        if (pForce->IsHidden() || !pForce->IsSelected() || pForce->m_eType != CForceObject::Geometry)
            continue;
        if (!pForce->m_pModel || (pForce->m_pModel->m_uiDrawFlags & c_uiForceExtrasDrawFlag) == 0 || nLod < 0 ||
            nLod >= int(pForce->m_vLods.size()))
            continue;
        glPushMatrix();
        glMultMatrixf(pForce->GetCompositeTransform().Data());
        pForce->m_vLods[size_t(nLod)].m_cSkin.DrawExtras(0.0f, false, nullptr, false, ForceExtrasLength(*pForce));
        glPopMatrix();
    }
}

void CTreeModel::DrawPlainGeometry(EDrawType eType, bool bSkipZones)
{
    g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
    unsigned int uiCounter = 0;
    bool bMore = true;
    for (int nPass = 0; nPass < c_nMaxPasses && bMore; ++nPass)
    {
        bMore = false;
        for (CGenerator* pGenerator : m_vActiveGenerators)
        {
            if (!IsEligibleForDrawing(pGenerator, false))
                continue;
            const CNode* pTemplate = pGenerator->GetTemplateNode();
            if (bSkipZones && pTemplate && pTemplate->IsZoneNode())
                continue;
            bMore = pGenerator->Draw(eType, m_nCurrentLod, nPass, uiCounter, false);
        }
    }
    g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void CTreeModel::DrawPlainGeometryBounded(EDrawType eType, int nMinLevel, int nMaxLevel)
{
    static const ZizVec4 c_vecTrimColor(246.0f / 255.0f, 246.0f / 255.0f, 238.0f / 255.0f, 1.0f);
    g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
    unsigned int uiCounter = 0;
    bool bMore = true;
    for (int nPass = 0; nPass < c_nMaxPasses && bMore; ++nPass)
    {
        bMore = false;
        for (CGenerator* pGenerator : m_vActiveGenerators)
        {
            const CNode* pTemplate = pGenerator->GetTemplateNode();
            const int nLevel = pGenerator->GetLevel();
            if (!pTemplate || !pTemplate->IsBranchNode() || nLevel < nMinLevel || nLevel > nMaxLevel)
                continue;
            SetSolidColor(c_vecTrimColor);
            if (IsEligibleForDrawing(pGenerator, false))
                bMore = pGenerator->Draw(eType, m_nCurrentLod, nPass, uiCounter, false);
        }
    }
    g_cShaderConstants.m_vecArtDirector = ZizVec4(0.0f, 0.0f, 0.0f, 1.0f);
}
