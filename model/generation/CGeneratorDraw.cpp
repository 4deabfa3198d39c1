// Drawing a generator's render data for the model's passes: which entries a draw type takes,
// the GL state of each stage, and the program each draw binds.
#include "model/generation/CGenerator.h"

#include "assets/CAssets.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "render/CShaderConstants.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"

namespace
{

constexpr GLbitfield c_uiDrawAttributes = GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT;

bool GeneratorEditing()
{
    return !ZizSysApp::m_pZizSysApp || int(ZizSysApp::m_pZizSysApp->GetEditMode()) <= 0;
}

void SetBlending()
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
}

void SetColour(const ZizVec4& v)
{
    glColor4f(v.x, v.y, v.z, v.w);
    g_cShaderConstants.m_vecSolidColor = v;
}

bool HasPrimitives(const CTreeBuffer& cBuffer)
{
    return cBuffer.NumIndices() > 0;
}

// The per-stage state of the render path.
void SetStageState(ERenderStage eStage, bool bTranslucentOnly, bool bSelected)
{
    switch (eStage)
    {
    case RENDER_STAGE_BRANCH_BLEND:
    case RENDER_STAGE_STITCH_BLEND:
        glPolygonOffset(1.0f, 2.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_ALPHA_TEST);
        SetBlending();
        break;
    case RENDER_STAGE_PASS_THROUGH:
        glPolygonOffset(1.0f, 2.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        if (bTranslucentOnly)
        {
            glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_ALPHA_TEST);
            SetBlending();
            glDepthMask(GL_FALSE);
            glDepthRange(0.0, 0.01);
        }
        break;
    case RENDER_STAGE_STATIC:
        glPolygonOffset(2.0f, 4.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_ALPHA_TEST);
        SetBlending();
        break;
    case RENDER_STAGE_ZONE:
        SetBlending();
        glDisable(GL_ALPHA_TEST);
        SetColour(bSelected ? ZizVec4(1.0f, 1.0f, 0.0f, 1.0f) : ZizVec4(1.0f, 1.0f, 1.0f, 0.25f));
        break;
    case RENDER_STAGE_ZONE_OVERLAY:
        SetBlending();
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        SetColour(ZizVec4(0.0f, 0.0f, 0.0f, 0.1f));
        break;
    case RENDER_STAGE_SUBD:
    case RENDER_STAGE_SUBD_BLEND:
    case RENDER_STAGE_EXTRA_A:
    case RENDER_STAGE_EXTRA_B:
    case RENDER_STAGE_EXTRA_C:
    case RENDER_STAGE_EXTRA_D:
    case RENDER_STAGE_EXTRA_E:
        break;
    default:
        glPolygonOffset(1.0f, 2.0f);
        glEnable(GL_POLYGON_OFFSET_FILL);
        break;
    }
}

} // namespace

bool CGenerator::Draw(EDrawType eType, int nLod, int nPass, unsigned int& uiNextPickId, bool bTranslucentOnly)
{
    m_bDrawComplete = true;
    if (!m_bActive || IsHidden() || m_bHiddenForCompute)
        return false;
    const unsigned int uiDrawFlags = m_pTreeModel->m_uiDrawFlags;
    if (m_pBatchNode)
    {
        const ERenderStage eStage = m_pBatchNode->GetBatchRenderStage();
        if (!(uiDrawFlags & m_pTreeModel->m_asRenderStages[eStage].m_uiVisibilityFlag))
        {
            m_bDrawComplete = false;
            return false;
        }
        if (nPass != 0)
            return false;
        const bool bDraws = eType == DRAW_RENDER_MODE || eType == DRAW_PICK || eType == DRAW_DEPTH ||
                            eType == DRAW_SOLID || eType == DRAW_LINES ||
                            (eType == DRAW_HOVER && m_pTreeModel->m_pHoverObject == this) ||
                            ((eType == DRAW_SELECTED || eType == DRAW_SELECTED_LINES) && IsSelected());
        if (bDraws)
        {
            glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
            m_pBatchNode->DrawBatch(nullptr);
            glPopAttrib();
        }
        return false;
    }
    if (nLod < 0 || size_t(nLod) >= m_vRenderData.size())
        return false;
    const bool bSelectionType = eType == DRAW_SELECTED || eType == DRAW_SELECTED_LINES || eType == DRAW_POINTS;
    if (bSelectionType && !IsSelected() && GeneratorEditing())
        return false;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bBeauty = pHost && pHost->IsBeautyRender();
    const bool bBaking = m_pTreeModel->m_bBaking;
    bool bLaterPass = false;
    for (RenderBucket& mapBucket : m_vRenderData[size_t(nLod)])
        for (auto& [sKey, pEntry] : mapBucket)
        {
            SRenderData* pData = pEntry.get();
            const ERenderStage eStage = sKey.m_eStage;
            if (bTranslucentOnly && eStage != RENDER_STAGE_PASS_THROUGH && eStage != RENDER_STAGE_ZONE_OVERLAY)
                continue;
            if (eType == DRAW_PICK)
                pData->m_nPickId = -1;
            if (eStage == RENDER_STAGE_ZONE_OVERLAY &&
                ((eType == DRAW_RENDER_MODE && !bTranslucentOnly) || bBaking || eType == DRAW_SOLID))
                continue;
            if (eStage == RENDER_STAGE_PASS_THROUGH && GeneratorEditing() && !IsSelected())
                continue;
            if ((bBaking || eType == DRAW_SOLID) &&
                (eStage == RENDER_STAGE_ZONE || eStage == RENDER_STAGE_ZONE_OVERLAY))
                continue;
            if (bBeauty && eStage == RENDER_STAGE_STATIC && sKey.m_uiMaterialId == 0)
                continue;
            if (!HasPrimitives(*pData))
                continue;
            if (eType == DRAW_RENDER_MODE)
            {
                const int nStagePass = m_pTreeModel->m_asRenderStages[eStage].m_nDrawPass;
                if (nPass < nStagePass)
                    bLaterPass = true;
                if (nPass != nStagePass)
                    continue;
            }
            if (!(uiDrawFlags & m_pTreeModel->m_asRenderStages[eStage].m_uiVisibilityFlag) || pData->NumIndices() == 0)
            {
                m_bDrawComplete = false;
                continue;
            }
            glPushAttrib(c_uiDrawAttributes);
            DrawEntry(eType, eStage, sKey.m_uiMaterialId, pData, uiNextPickId, bTranslucentOnly);
            glPopAttrib();
        }
    return bLaterPass;
}

void CGenerator::DrawEntry(EDrawType eType, ERenderStage eStage, unsigned int uiMaterialId, SRenderData* pData,
                           unsigned int& uiNextPickId, bool bTranslucentOnly)
{
    CAssets* pAssets = m_pTreeModel->GetAssets();
    switch (eType)
    {
    case DRAW_SELECTED:
    case DRAW_SELECTED_LINES:
        if (eStage == RENDER_STAGE_ZONE && eType == DRAW_SELECTED)
            return;
        if (eStage == RENDER_STAGE_BRANCH_BLEND && CTreeModel::m_eSelectStyle == 1)
        {
            glEnable(GL_POLYGON_OFFSET_LINE);
            glPolygonOffset(-1.0f, -4.0f);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glEnable(GL_CULL_FACE);
            if (GeneratorEditing() && IsSelected())
                DrawTreeBufferForStage(DRAW_SOLID, eStage, pData, uiNextPickId);
            else
                DrawTreeBufferForStageInRange(DRAW_SOLID, eStage, pData, pData->m_sSelectedIndices.m_uiBuffer,
                                              unsigned(pData->m_sSelectedIndices.m_vIndices.size()));
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            return;
        }
        if (GeneratorEditing())
        {
            if (IsSelected())
                DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        }
        else
            DrawTreeBufferForStageInRange(eType, eStage, pData, pData->m_sSelectedIndices.m_uiBuffer,
                                          unsigned(pData->m_sSelectedIndices.m_vIndices.size()));
        return;
    case DRAW_HOVER:
    case DRAW_HOVER_LINES:
        if (eStage == RENDER_STAGE_ZONE_OVERLAY)
            return;
        if (m_bHoveredWhole)
            DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        else
            DrawTreeBufferForStageInRange(eType, eStage, pData, pData->m_sHoverIndices.m_uiBuffer,
                                          unsigned(pData->m_sHoverIndices.m_vIndices.size()));
        return;
    case DRAW_PICK:
    {
        ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
        const bool bHandDrawnFirst =
            m_bHandDrawn && !(pHost && pHost->GetFreeHandMode() == 3 && pHost->IsActionKeyDown());
        if (bHandDrawnFirst)
            glDepthRange(0.0, 0.01);
        m_pTreeModel->ApplyMaterialAsset(uiMaterialId, false, false, false, false);
        DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        glDepthRange(0.0, 1.0);
        return;
    }
    case DRAW_DEPTH:
        if (eStage == RENDER_STAGE_ZONE || eStage == RENDER_STAGE_ZONE_OVERLAY)
            return;
        glEnable(GL_POLYGON_OFFSET_FILL);
        pAssets->ApplyMaterial(uiMaterialId);
        DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        return;
    case DRAW_LINES:
        if (eStage != RENDER_STAGE_ZONE_OVERLAY)
            DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        return;
    case DRAW_POINTS:
        DrawTreeBufferForStageInRange(eType, eStage, pData, pData->m_sPrimaryIndices.m_uiBuffer,
                                      unsigned(pData->m_sPrimaryIndices.m_vIndices.size()));
        return;
    case DRAW_RENDER_MODE:
    case DRAW_SOLID:
        break;
    default:
        return;
    }
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    SetStageState(eStage, bTranslucentOnly, IsSelected());
    if (pData->NumIndices() > 0)
    {
        // The pass-through material tints through the solid colour; the colour the passes set
        // holds again after this buffer.
        const ZizVec4 vecKeptColour = g_cShaderConstants.m_vecSolidColor;
        if (eStage == RENDER_STAGE_PASS_THROUGH)
            pAssets->ApplyBranchPassThroughMaterial(bTranslucentOnly);
        else
            pAssets->ApplyMaterial(uiMaterialId);
        DrawTreeBufferForStage(eType, eStage, pData, uiNextPickId);
        g_cShaderConstants.m_vecSolidColor = vecKeptColour;
    }
    if (eStage == RENDER_STAGE_BRANCH_BLEND || eStage == RENDER_STAGE_STATIC || eStage == RENDER_STAGE_STITCH_BLEND)
    {
        glEnable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glDepthFunc(GL_LESS);
    }
    glDepthMask(GL_TRUE);
    glDepthRange(0.0, 1.0);
}

void CGenerator::DrawTreeBufferForStage(EDrawType eType, ERenderStage eStage, SRenderData* pData,
                                        unsigned int& uiNextPickId)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bOverlay = eStage == RENDER_STAGE_ZONE || eStage == RENDER_STAGE_ZONE_OVERLAY;
    if (bOverlay &&
        ((pHost && (pHost->IsTakingScreenShot() || pHost->IsBeautyRender())) || m_pTreeModel->m_bHideOverlays))
        return;
    switch (eType)
    {
    case DRAW_RENDER_MODE:
        m_pTreeModel->StartShader(eStage, false, false, false);
        break;
    case DRAW_PICK:
    {
        const unsigned int uiId = uiNextPickId++;
        pData->m_nPickId = int(uiId);
        g_cShaderConstants.m_vecPickColor = ZizVec4(float(uiId & 0xFFu) / 255.0f, float((uiId >> 8) & 0xFFu) / 255.0f,
                                                    float((uiId >> 16) & 0xFFu) / 255.0f, float(uiId >> 24) / 255.0f);
        m_pTreeModel->StartShader(eStage, true, false, false);
        break;
    }
    case DRAW_DEPTH:
        m_pTreeModel->StartShader(eStage, true, false, false);
        break;
    case DRAW_SELECTED:
    case DRAW_HOVER:
    case DRAW_SOLID:
    case DRAW_LINES:
    case DRAW_SELECTED_LINES:
    case DRAW_HOVER_LINES:
        m_pTreeModel->StartShader(eStage, false, true, false);
        break;
    default:
        return;
    }
    if (eStage == RENDER_STAGE_ZONE_OVERLAY)
        glDepthMask(GL_FALSE);
    if (eType == DRAW_LINES || eType == DRAW_SELECTED_LINES || eType == DRAW_HOVER_LINES)
        pData->DrawAsLines();
    else
        pData->DrawIndexed();
    if (eStage == RENDER_STAGE_ZONE_OVERLAY)
        glDepthMask(GL_TRUE);
}

void CGenerator::DrawTreeBufferForStageInRange(EDrawType eType, ERenderStage eStage, SRenderData* pData,
                                               unsigned int uiIndexBuffer, unsigned int uiCount, bool)
{
    const CShader& cSolid = m_pTreeModel->m_asRenderStages[eStage].m_cSolidShader;
    if (cSolid.IsValid())
        cSolid.Bind();
    const bool bLines = eType == DRAW_LINES || eType == DRAW_SELECTED_LINES || eType == DRAW_HOVER_LINES;
    if (bLines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    else if (eType == DRAW_POINTS)
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    pData->DrawIndexedInRange(uiIndexBuffer, uiCount);
    if (bLines || eType == DRAW_POINTS)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
