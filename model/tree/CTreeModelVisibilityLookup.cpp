#include "ziz/gl/ZizOpenGL.h"

#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/tree/VisibilityGrid.h"
#include "ziz/core/ZizSysApp.h"

#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cfloat>
#include <memory>

namespace
{
constexpr unsigned int c_uiLookupDrawFlags = 543;

struct SLookupTarget
{
    std::vector<ZizVec4>* m_pGrid;
    int* m_pResolution;
};

SLookupTarget TargetFor(CTreeModel& cModel, int eType)
{
    if (eType == CTreeModel::VISIBILITY_LOD)
        return {&cModel.m_vLodVisibility, &cModel.m_nLodVisibilityResolution};
    if (eType == CTreeModel::VISIBILITY_SHADE_PRUNING)
        return {&cModel.m_vPruningVisibility, &cModel.m_nPruningVisibilityResolution};
    return {&cModel.m_vAoVisibility, &cModel.m_nAoVisibilityResolution};
}

void SetPixelStore(int nAtlasSize)
{
    glPixelStorei(GL_UNPACK_LSB_FIRST, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, nAtlasSize);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Until the tree buffers draw, the lookup sends the rendered skins of the drawable nodes of the
// active generators as flat triangles; only depth matters here.
void DrawModelFlat(const CTreeModel& cModel)
{
    std::vector<CSkin*> vSkins;
    glBegin(GL_TRIANGLES);
    for (CGenerator* pGenerator : cModel.m_vActiveGenerators)
    {
        if (pGenerator->IsHidden())
            continue;
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (!pNode || pNode->IsHidden() || pNode->IsDeleted())
                continue;
            vSkins.clear();
            pNode->GetRenderedSkins(vSkins);
            for (const CSkin* pSkin : vSkins)
            {
                if (!pSkin || !pSkin->m_pVertices || !pSkin->m_pIndices)
                    continue;
                const uint32_t uiCorners = pSkin->m_uiNumIndices - pSkin->m_uiNumIndices % 3;
                for (uint32_t i = 0; i < uiCorners; ++i)
                    glVertex3fv(pSkin->m_pVertices[pSkin->m_pIndices[i]].m_vecPosition.Data());
            }
        }
    }
    glEnd();
}

void DrawViews(const CTreeModel& cModel, QOpenGLFramebufferObject& cTarget, const VisibilityGrid::SSpec& sSpec,
               const SLookupView* pViews)
{
    const int a = sSpec.m_nTileSize;
    for (int j = 0; j < VisibilityGrid::c_nNumViews; ++j)
    {
        ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
        cTarget.bind();
        glViewport(a * (j % VisibilityGrid::c_nTilesPerRow), a * (j / VisibilityGrid::c_nTilesPerRow), a, a);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(pViews[j].m_matProjection.Data());
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(pViews[j].m_matView.Data());
        glDepthFunc(GL_LESS);
        glEnable(GL_ALPHA_TEST);
        DrawModelFlat(cModel);
        glFlush();
    }
}
} // namespace

void CTreeModel::RenderVisibilityLookup(EVisibilityType eType)
{
    const VisibilityGrid::SSpec sSpec = VisibilityGrid::SpecFor(eType);
    if (!m_pStartNode)
        return;
    ZizVec3 vecMin;
    ZizVec3 vecSize;
    if (!VisibilityGrid::GrowBox(m_sStats.m_cExtents, sSpec.m_nResolution, vecMin, vecSize))
        return;
    std::vector<SLookupView> vViews(VisibilityGrid::c_nNumViews);
    VisibilityGrid::BuildViews(eType, vecMin, vecSize, vViews.data());

    const int S = sSpec.m_nAtlasSize;
    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    QOpenGLFramebufferObjectFormat cFormat;
    cFormat.setAttachment(QOpenGLFramebufferObject::Depth);
    cFormat.setSamples(0);
    cFormat.setMipmap(false);
    cFormat.setTextureTarget(GL_TEXTURE_2D);
    cFormat.setInternalTextureFormat(GL_RGBA);
    auto pTarget = std::make_unique<QOpenGLFramebufferObject>(S, S, cFormat);
    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    pTarget->bind();
    SetPixelStore(S);
    glViewport(0, 0, S, S);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glPushAttrib(GL_ENABLE_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    const unsigned int uiDrawFlags = m_uiDrawFlags;
    const int nLod = m_nCurrentLod;
    m_bWindSuppressed = true;
    m_uiDrawFlags = c_uiLookupDrawFlags;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    m_bRenderingLodLookup = eType == VISIBILITY_LOD;
    m_bRenderingLookup = true;
    m_bRenderingVisibilityLookup = true;
    m_nCurrentLod = 0;
    DrawViews(*this, *pTarget, sSpec, vViews.data());

    ZizSysApp::m_pZizSysApp->MakeOpenGLCurrent();
    pTarget->bind();
    glFinish();
    SetPixelStore(S);
    glViewport(0, 0, S, S);
    std::vector<float> vAtlas(static_cast<size_t>(S) * S);
    glReadPixels(0, 0, S, S, GL_DEPTH_COMPONENT, GL_FLOAT, vAtlas.data());
    pTarget->release();
    pTarget.reset();

    VisibilityGrid::ConvertDepths(vAtlas, sSpec, vViews.data());
    VisibilityGrid::Dilate(vAtlas, S);
    VisibilityGrid::Dilate(vAtlas, S);
    const SLookupTarget sTarget = TargetFor(*this, eType);
    VisibilityGrid::FillGrid(*sTarget.m_pGrid, sSpec, vecMin, vecSize, vAtlas, vViews.data());
    VisibilityGrid::Smooth(*sTarget.m_pGrid, sSpec.m_nResolution, sSpec.m_nSmoothingPasses);
    *sTarget.m_pResolution = sSpec.m_nResolution;

    m_nCurrentLod = nLod;
    m_uiDrawFlags = uiDrawFlags;
    glDepthFunc(GL_LESS);
    glPopAttrib();
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
    m_bRenderingLodLookup = false;
    m_bRenderingLookup = false;
    m_bRenderingVisibilityLookup = false;
    m_bWindSuppressed = false;
}

CTreeModel::SVisibilityInfo CTreeModel::ComputeVisibilityInfo(std::vector<CSkin*>& vSkins, bool /*bUnused*/)
{
    SVisibilityInfo sInfo;
    sInfo.m_fMinOpenness = FLT_MAX;
    const int N = m_nLodVisibilityResolution;
    ZizVec3 vecMin;
    ZizVec3 vecSize;
    // A grid that does not hold N³ cells (a render that stopped early) is never read.
    if (N < 2 || m_vLodVisibility.size() != static_cast<size_t>(N) * N * N ||
        !VisibilityGrid::GrowBox(GetExtents(), N, vecMin, vecSize))
        return sInfo;
    float fMax = -FLT_MAX, fMin = FLT_MAX, fSum = 0.0f, fSum3 = 0.0f, fSum6 = 0.0f, fSumClosed = 0.0f;
    ZizVec3 vecDirection, vecSum3, vecSum6, vecSumClosed;
    size_t uiVertices = 0;
    for (CSkin* pSkin : vSkins)
    {
        if (!pSkin || !pSkin->m_pVertices)
            continue;
        const int nVertices = static_cast<int>(pSkin->m_uiNumVertices);
        uiVertices += static_cast<size_t>(nVertices);
#pragma omp parallel for schedule(static)
        for (int i = 0; i < nVertices; ++i)
        {
            const ZizVec3& p = pSkin->m_pVertices[i].m_vecPosition;
            const ZizVec4 v = VisibilityGrid::Sample(m_vLodVisibility, N, vecMin, vecSize, p);
            const float U = v.w;
            const float U3 = U * U * U;
            const float U6 = U3 * U3;
            const float C = (1.0f - U) * (1.0f - U);
#pragma omp critical(visibilityinfo)
            {
                fMin = std::min(fMin, U);
                fMax = std::max(fMax, U);
                fSum += U;
                vecDirection += ZizVec3(v.x, v.y, v.z) * U;
                vecSum3 += p * U3;
                vecSum6 += p * U6;
                vecSumClosed += p * C;
                fSum3 += U3;
                fSum6 += U6;
                fSumClosed += C;
            }
        }
    }
    if (uiVertices == 0)
    {
        sInfo.m_fMinOpenness = 1.0f;
        sInfo.m_fMaxOpenness = 1.0f;
        sInfo.m_fAverageOpenness = -1.0f;
        sInfo.m_vecArrivalDirection = ZizVec3(0.0f, 0.0f, 1.0f);
        sInfo.m_vecTowardExposed = ZizVec3(0.0f, 0.0f, 1.0f);
        sInfo.m_vecTowardOccluded = ZizVec3(0.0f, 0.0f, -1.0f);
        return sInfo;
    }
    sInfo.m_fMinOpenness = fMin;
    sInfo.m_fMaxOpenness = fMax;
    sInfo.m_fAverageOpenness = fSum / static_cast<float>(uiVertices);
    sInfo.m_vecExposedCentre = fSum3 > 0.0f ? vecSum3 / fSum3 : ZizVec3();
    sInfo.m_vecArrivalDirection = vecDirection.Normalized();
    sInfo.m_vecTowardExposed = fSum6 > 0.0f ? (vecSum6 / fSum6 - sInfo.m_vecExposedCentre).Normalized() : ZizVec3();
    // With every vertex fully open there is no occluded side: the zero vector says so.
    sInfo.m_vecTowardOccluded =
        fSumClosed > 0.0f ? (vecSumClosed / fSumClosed - sInfo.m_vecExposedCentre).Normalized() : ZizVec3();
    return sInfo;
}
