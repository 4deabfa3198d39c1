// Painting displacement, feature vertices and vertex colours onto a node's paint maps.
#include "ziz/gl/ZizOpenGL.h"

#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "model/node/NodePaintKernels.h"
#include "model/skin/CSkin.h"
#include "ziz/math/ZizRay.h"

#include <QImage>

#include <algorithm>

namespace
{

// The nine maps of a free-hand record in their memory order.
void CollectMaps(CNode::SFreeHandData& f, SNodePaintMap* (&apMaps)[PAINT_MAP_COUNT])
{
    apMaps[PAINT_MAP_DISPLACEMENT] = &f.m_sPaintDisplacement;
    apMaps[PAINT_MAP_VERTICES] = &f.m_sPaintVertices;
    apMaps[PAINT_MAP_RED] = &f.m_sPaintRed;
    apMaps[PAINT_MAP_GREEN] = &f.m_sPaintGreen;
    apMaps[PAINT_MAP_BLUE] = &f.m_sPaintBlue;
    apMaps[PAINT_MAP_RED_PAINT] = &f.m_sPaintRedPaint;
    apMaps[PAINT_MAP_GREEN_PAINT] = &f.m_sPaintGreenPaint;
    apMaps[PAINT_MAP_BLUE_PAINT] = &f.m_sPaintBluePaint;
    apMaps[PAINT_MAP_ALPHA] = &f.m_sPaintAlpha;
}

SPaintDab MakeDab(float fFalloff, float fStrength, float fSetValue, const ZizVec3& vecColor, int nChannels,
                  EPaintTarget eTarget, EPaintOps eOp)
{
    SPaintDab s;
    s.m_fFalloff = fFalloff;
    s.m_fStrength = fStrength;
    s.m_fSetValue = fSetValue;
    s.m_vecColor = vecColor;
    s.m_nChannels = nChannels;
    s.m_eTarget = eTarget;
    s.m_eOp = eOp;
    return s;
}

} // namespace

void CNode::BeginPaint(EPaintTarget eTarget, EPaintOps)
{
    CSkin* pSkin = GetPaintSkin(0);
    if (!pSkin)
        return;
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
    SNodePaintMap* apMaps[PAINT_MAP_COUNT];
    CollectMaps(*m_pFreeHand, apMaps);
    AllocatePaintTarget(apMaps, eTarget);
    if (!HasTiledMapping())
        m_pFreeHand->m_cPaintRayCast.Start(pSkin, CRayCast::PQ_AllWithinRadius, "default");
}

void CNode::Paint(CRayCast::SHit& sHit, float fSize, float fFalloff, float fOuterRadius, float fInnerRadius,
                  float fStrength, float fSetValue, const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget,
                  EPaintOps eOp, ZizRay& cRay, const ZizCameraDescription* pCamera)
{
    if (!GetPaintSkin(0))
        return;
    if (!m_pFreeHand)
        m_pFreeHand = new SFreeHandData;
    if (HasTiledMapping())
        PaintOnTiledGeometry(sHit, fSize * 0.25f, fFalloff, fStrength, fSetValue, vecColor, nChannels, eTarget, eOp);
    else
        PaintOnUnwrappedGeometry(sHit, fOuterRadius, fInnerRadius, fStrength, fSetValue, vecColor, nChannels, eTarget,
                                 eOp, cRay, pCamera);
}

void CNode::PaintOnTiledGeometry(CRayCast::SHit& sHit, float fRadius, float fFalloff, float fStrength, float fSetValue,
                                 const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget, EPaintOps eOp)
{
    if (!m_pFreeHand)
        return;
    bool bWrapU = false, bWrapV = false;
    AllowPaintWrapping(bWrapU, bWrapV);
    ZizVec2 vecUV;
    float fAspect = 1.0f;
    ZizVec3 vecPosition;
    if (!ConvertRayHitToNormalizedUV(sHit.m_uiIndex, sHit.m_fU, sHit.m_fV, vecUV, fAspect, vecPosition))
        return;
    SNodePaintMap* apMaps[PAINT_MAP_COUNT];
    CollectMaps(*m_pFreeHand, apMaps);
    PaintTiledTexels(apMaps, vecUV, fAspect, fRadius, bWrapU, bWrapV,
                     MakeDab(fFalloff, fStrength, fSetValue, vecColor, nChannels, eTarget, eOp));
    MarkFrameAsDirty();
}

void CNode::PaintOnUnwrappedGeometry(CRayCast::SHit& sHit, float fOuterRadius, float fInnerRadius, float fStrength,
                                     float fSetValue, const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget,
                                     EPaintOps eOp, ZizRay&, const ZizCameraDescription*)
{
    CSkin* pSkin = GetPaintSkin(0);
    if (!pSkin || !m_pFreeHand)
        return;
    m_pFreeHand->m_vPaintTriangles.clear();
    if (!m_pFreeHand->m_cPaintRayCast.IsStarted())
        return;
    m_pFreeHand->m_cPaintRayCast.GetAllTrianglesWithinRadiusOfPoint(sHit.m_vecPosition, fOuterRadius,
                                                                    m_pFreeHand->m_vPaintTriangles);
    SNodePaintMap* apMaps[PAINT_MAP_COUNT];
    CollectMaps(*m_pFreeHand, apMaps);
    SPaintDab sDab = MakeDab(0.0f, fStrength, fSetValue, vecColor, nChannels, eTarget, eOp);
    sDab.m_fOuterRadius = fOuterRadius;
    sDab.m_fInnerRadius = fInnerRadius;
    PaintUnwrappedTexels(apMaps, *pSkin, m_pFreeHand->m_vPaintTriangles, sHit.m_vecPosition, sDab);
    MarkFrameAsDirty();
}

void CNode::SFreeHandData::PaintVertexColor(ZizVec4& vecColor, float u, float v) const
{
    SNodePaintMap* apMaps[PAINT_MAP_COUNT];
    CollectMaps(const_cast<SFreeHandData&>(*this), apMaps);
    PaintVertexColorFromMaps(apMaps, vecColor, u, v);
}

void CNode::SFreeHandData::TransposePaint()
{
    SNodePaintMap* apMaps[PAINT_MAP_COUNT];
    CollectMaps(*this, apMaps);
    for (SNodePaintMap* pMap : apMaps)
        pMap->Transpose();
}

void CNode::SFreeHandData::DrawPaint(const SPaint& sPaint, ZizVec3 vecColor)
{
    if (sPaint.m_nHeight == 0 || !sPaint.m_pData)
        return;
    constexpr float c_fCell = 0.009765625f;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPointSize(4.0f);
    glBegin(GL_QUADS);
    for (int y = 0; y < sPaint.m_nHeight; ++y)
        for (int x = 0; x < sPaint.m_nWidth; ++x)
        {
            ZizVec3 c = vecColor * sPaint.m_pData[y * sPaint.m_nWidth + x];
            // A checkerboard tint makes neighbouring texels of equal value distinguishable.
            if ((x + y) % 2 == 0)
                c = c + (ZizVec3(0.5f, 0.5f, 0.5f) - c) * 0.1f;
            glColor3f(c.x, c.y, c.z);
            const float fX = static_cast<float>(x) * c_fCell, fY = static_cast<float>(y) * c_fCell;
            glVertex2f(fX, fY);
            glVertex2f(fX + c_fCell, fY);
            glVertex2f(fX + c_fCell, fY + c_fCell);
            glVertex2f(fX, fY + c_fCell);
        }
    glEnd();
    glPopAttrib();
}

bool CNode::SFreeHandData::ExportVertexColorMap(const std::string& strPath) const
{
    if (!m_sPaintRed.HasTexels() || !m_sPaintGreen.HasTexels() || !m_sPaintBlue.HasTexels() || strPath.empty())
        return false;
    const int nSize = m_sPaintRed.m_nWidth;
    QImage cImage(nSize, nSize, QImage::Format_ARGB32);
    auto Channel = [](float f) { return static_cast<unsigned int>(static_cast<int>(f * 255.0f)) & 0xFFu; };
    for (int r = 0; r < nSize; ++r)
        for (int c = 0; c < nSize; ++c)
        {
            // Image row r, column c shows texel (r, c): the map transposed.
            const int n = c * nSize + r;
            cImage.setPixel(c, r,
                            qRgba(Channel(m_sPaintRed.m_pData[n]), Channel(m_sPaintGreen.m_pData[n]),
                                  Channel(m_sPaintBlue.m_pData[n]), 255));
        }
    return cImage.mirrored(false, true).save(QString::fromStdString(strPath));
}
