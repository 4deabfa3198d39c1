// The billboard level of a game export: views of the plant from around and above, fitted to the
// geometry, packed into one atlas and added as a batch of cut-out quads.
#include "export/geometry/CTreeGeometry.h"
#include "export/textures/PackBillboards.h"
#include "export/textures/SBillboardData.h"

#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>

namespace
{
constexpr int c_nBillboardMaterialId = 9999;
constexpr float c_fTwoPi = 6.2831855f;
constexpr float c_fPi = 3.1415927f;

// The corners of each billboard's region inside the billboard lightmap triangle, lower left, lower
// right, upper right, upper left, as weights of the triangle's corners.
const float aPackCoordinates[12][4][3] = {{{0.989583f, 0.00520833f, 0.00520833f},
                                           {0.752083f, 0.242708f, 0.00520833f},
                                           {0.672917f, 0.163542f, 0.163542f},
                                           {0.752083f, 0.00520833f, 0.242708f}},
                                          {{0.742708f, 0.252083f, 0.00520833f},
                                           {0.505208f, 0.489583f, 0.00520833f},
                                           {0.505208f, 0.252083f, 0.242708f},
                                           {0.663542f, 0.172917f, 0.163542f}},
                                          {{0.742708f, 0.00520833f, 0.252083f},
                                           {0.663542f, 0.163542f, 0.172917f},
                                           {0.505208f, 0.242708f, 0.252083f},
                                           {0.505208f, 0.00520833f, 0.489583f}},
                                          {{0.489583f, 0.505208f, 0.00520833f},
                                           {0.252083f, 0.742708f, 0.00520833f},
                                           {0.172917f, 0.663542f, 0.163542f},
                                           {0.252083f, 0.505208f, 0.242708f}},
                                          {{0.242708f, 0.752083f, 0.00520833f},
                                           {0.00520833f, 0.989583f, 0.00520833f},
                                           {0.00520833f, 0.752083f, 0.242708f},
                                           {0.163542f, 0.672917f, 0.163542f}},
                                          {{0.242708f, 0.505208f, 0.252083f},
                                           {0.163542f, 0.663542f, 0.172917f},
                                           {0.00520833f, 0.742708f, 0.252083f},
                                           {0.00520833f, 0.505208f, 0.489583f}},
                                          {{0.489583f, 0.00520833f, 0.505208f},
                                           {0.252083f, 0.242708f, 0.505208f},
                                           {0.172917f, 0.163542f, 0.663542f},
                                           {0.252083f, 0.00520833f, 0.742708f}},
                                          {{0.242708f, 0.252083f, 0.505208f},
                                           {0.00520833f, 0.489583f, 0.505208f},
                                           {0.00520833f, 0.252083f, 0.742708f},
                                           {0.163542f, 0.172917f, 0.663542f}},
                                          {{0.242708f, 0.00520833f, 0.752083f},
                                           {0.163542f, 0.163542f, 0.672917f},
                                           {0.00520833f, 0.242708f, 0.752083f},
                                           {0.00520833f, 0.00520833f, 0.989583f}},
                                          {{0.494792f, 0.494792f, 0.0104167f},
                                           {0.257292f, 0.494792f, 0.247917f},
                                           {0.336458f, 0.336458f, 0.327083f},
                                           {0.494792f, 0.257292f, 0.247917f}},
                                          {{0.247917f, 0.494792f, 0.257292f},
                                           {0.0104167f, 0.494792f, 0.494792f},
                                           {0.247917f, 0.257292f, 0.494792f},
                                           {0.327083f, 0.336458f, 0.336458f}},
                                          {{0.494792f, 0.247917f, 0.257292f},
                                           {0.336458f, 0.327083f, 0.336458f},
                                           {0.257292f, 0.247917f, 0.494792f},
                                           {0.494792f, 0.0104167f, 0.494792f}}};

bool Cancelled()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->ExporterManagerCancelled();
}

void Progress(float f)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->ExporterManagerSetProgress("Generating billboards", f);
}

struct SViewRange
{
    float m_afMin[3] = {FLT_MAX, FLT_MAX, 0.0f};
    float m_afMax[3] = {-FLT_MAX, -FLT_MAX, 0.0f};

    void Extend(int nAxis, float fLo, float fHi)
    {
        m_afMin[nAxis] = std::min(m_afMin[nAxis], fLo);
        m_afMax[nAxis] = std::max(m_afMax[nAxis], fHi);
    }
};

// The lightmap coordinate of an outline point: entry i of the table interpolated bilinearly, the
// weights applied to the billboard lightmap triangle.
ZizVec2 PackedLightmapCoordinate(int i, float x, float y, const ZizVec2* pTriangle)
{
    const float(*c)[3] = aPackCoordinates[i];
    ZizVec2 vecOut(0.0f, 0.0f);
    for (int k = 0; k < 3; ++k)
    {
        const float fLower = c[0][k] + (c[1][k] - c[0][k]) * x;
        const float fUpper = c[3][k] + (c[2][k] - c[3][k]) * x;
        vecOut = vecOut + pTriangle[k] * (fLower + (fUpper - fLower) * y);
    }
    return vecOut;
}
} // namespace

void CTreeGeometry::SetUpBillboardViews(std::vector<SBillboardData>& vViews) const
{
    vViews.clear();
    const int nCount = m_sOptions.m_nBillboardCount;
    for (int i = 0; i < nCount; ++i)
    {
        const float a = static_cast<float>(i) * c_fTwoPi / static_cast<float>(nCount);
        SBillboardData s;
        s.m_vecViewDirection = ZizVec3(std::cos(a + c_fPi), std::sin(a + c_fPi), 0.0f);
        s.m_vecRight = ZizVec3(std::cos(a + 0.5f * c_fPi), std::sin(a + 0.5f * c_fPi), 0.0f);
        s.m_vecUp = ZizVec3(0.0f, 0.0f, 1.0f);
        vViews.push_back(s);
    }
    if (m_sOptions.m_bBillboardTopDown)
    {
        SBillboardData s;
        s.m_vecViewDirection = ZizVec3(0.0f, 0.0f, -1.0f);
        s.m_vecRight = ZizVec3(0.0f, 1.0f, 0.0f);
        s.m_vecUp = ZizVec3(-1.0f, 0.0f, 0.0f);
        s.m_bTopDown = true;
        vViews.push_back(s);
    }
}

bool CTreeGeometry::FitBillboardViews(std::vector<SBillboardData>& vViews)
{
    std::vector<SViewRange> vRanges(vViews.size());
    float fDistance = 0.0f;
    std::deque<const STreeGeometryBatch*> vQueue{&m_sRootBatch};
    while (!vQueue.empty())
    {
        const STreeGeometryBatch* pBatch = vQueue.front();
        vQueue.pop_front();
        vQueue.insert(vQueue.end(), pBatch->m_vChildren.begin(), pBatch->m_vChildren.end());
        for (const SExportVertex& v : pBatch->m_vVertices)
        {
            // Camera-facing leaves turn to every view: each stands for a sphere about its anchor.
            const bool bSphere = v.m_eGeometryType == EXPORT_GEOMETRY_CAMERA_FACING_LEAVES;
            const float r = bSphere ? v.m_vecOffset.Length() : 0.0f;
            const ZizVec3 P = bSphere ? v.m_vecAnchor : v.GetPosition();
            fDistance = std::max(fDistance, bSphere ? (v.m_vecAnchor.Length() + r) * (v.m_vecAnchor.Length() + r)
                                                    : P.LengthSquared());
            for (size_t k = 0; k < vViews.size(); ++k)
            {
                const ZizVec3 aAxes[3] = {vViews[k].m_vecRight, vViews[k].m_vecUp, vViews[k].m_vecViewDirection};
                for (int nAxis = 0; nAxis < 3; ++nAxis)
                {
                    const float d = P.Dot(aAxes[nAxis]);
                    vRanges[k].Extend(nAxis, d - r, d + r);
                }
            }
        }
    }
    const float D = 2.0f * std::sqrt(fDistance);
    for (size_t k = 0; k < vViews.size(); ++k)
    {
        SBillboardData& s = vViews[k];
        const SViewRange& g = vRanges[k];
        s.m_fWidth = g.m_afMax[0] - g.m_afMin[0];
        s.m_fHeight = g.m_afMax[1] - g.m_afMin[1];
        s.m_vecCenter =
            s.m_vecRight * (0.5f * (g.m_afMin[0] + g.m_afMax[0])) + s.m_vecUp * (0.5f * (g.m_afMin[1] + g.m_afMax[1]));
        if (s.m_bTopDown)
            s.m_vecCenter = s.m_vecCenter +
                            s.m_vecViewDirection *
                                (g.m_afMax[2] + (g.m_afMin[2] - g.m_afMax[2]) * m_sOptions.m_fBillboardTopDownHeight);
        s.m_fCaptureDistance = D;
        if (s.m_fWidth < 0.0f || s.m_fHeight < 0.0f)
        {
            vViews.clear();
            return false;
        }
    }
    return true;
}

void CTreeGeometry::PackBillboardViews(std::vector<SBillboardData>& vViews) const
{
    std::vector<SArea> vAreas(vViews.size());
    for (size_t k = 0; k < vViews.size(); ++k)
        vAreas[k].m_vecPixelSize = ZizVec2(vViews[k].m_fWidth, vViews[k].m_fHeight);
    PackBillboards(vAreas);
    const float m = 5.0f / static_cast<float>(std::max(m_sOptions.m_nTextureBillboardResolution, 1));
    for (size_t k = 0; k < vViews.size(); ++k)
    {
        vViews[k].m_vecAtlasPos = vAreas[k].m_vecAtlasPos + ZizVec2(m, m);
        vViews[k].m_vecAtlasSize = vAreas[k].m_vecAtlasSize - ZizVec2(2.0f * m, 2.0f * m);
    }
}

bool CTreeGeometry::ExportBillboardData(const std::string& strName, std::vector<EMapLayer>,
                                        CAssets::SMaterial& sMaterial, std::vector<SBillboardData>& vViews)
{
    if (Cancelled())
        return false;
    Progress(0.0f);
    sMaterial = CAssets::SMaterial();
    sMaterial.m_nID = c_nBillboardMaterialId;
    sMaterial.m_strName = strName + "_Billboard_Mat";
    SetUpBillboardViews(vViews);
    if (!FitBillboardViews(vViews))
        return false;
    PackBillboardViews(vViews);
    // Capturing the views' pictures needs a render mode per map layer, which the shader set does
    // not offer yet: every view keeps the outline of a fully covered picture and the material
    // names no image.
    const std::vector<unsigned char> vFull(100 * 100, 1);
    for (SBillboardData& s : vViews)
        ComputeBillboardCutout(vFull, 100, s);
    Progress(1.0f);
    return true;
}

void CTreeGeometry::AddBillboardView(STreeGeometryBatch& sBatch, const SBillboardData& s, int i, bool bFlipWinding)
{
    const SExportOptions& o = m_sOptions;
    const unsigned uiBase = static_cast<unsigned>(sBatch.m_vVertices.size());
    SExportVertex sTemplate;
    sTemplate.m_vecNormal = -s.m_vecViewDirection;
    sTemplate.m_vecBinormal = s.m_vecUp;
    sTemplate.m_vecTangent = s.m_vecRight;
    sTemplate.m_fAmbientOcclusion = 1.0f;
    sTemplate.m_vecColor = ZizVec4(1.0f, 1.0f, 1.0f, 1.0f);
    for (const ZizVec2& p : s.m_vCutoutPoints)
    {
        SExportVertex v = sTemplate;
        v.m_vecOffset =
            s.m_vecCenter + s.m_vecRight * ((p.x - 0.5f) * s.m_fWidth) + s.m_vecUp * ((p.y - 0.5f) * s.m_fHeight);
        v.m_vecTexCoords =
            ZizVec2(s.m_vecAtlasPos.x + p.x * s.m_vecAtlasSize.x, s.m_vecAtlasPos.y + p.y * s.m_vecAtlasSize.y);
        if (o.m_bTransformFlipV)
            v.m_vecTexCoords.y = 1.0f - v.m_vecTexCoords.y;
        if (o.m_nGroupingLod == SExportOptions::LOD_BILLBOARD_ONLY)
            v.m_vecTexCoords2 = v.m_vecTexCoords;
        else
        {
            // The table has twelve regions; later views share the last one.
            v.m_vecTexCoords2 = PackedLightmapCoordinate(std::min(i, 11), p.x, p.y, m_aBillboardLightmapTriangle);
            if (o.m_bTransformFlipV)
                v.m_vecTexCoords2.y = 1.0f - v.m_vecTexCoords2.y;
        }
        sBatch.m_vVertices.push_back(v);
        sBatch.m_cExtents.ExpandAround(v.GetPosition());
        sBatch.m_cExtentsWithChildren.ExpandAround(v.GetPosition());
    }
    std::vector<STreeGeometryBatch::SPolygon>& vPolygons = sBatch.m_mapPolygons[c_nBillboardMaterialId];
    for (size_t t = 0; t + 2 < s.m_vCutoutIndices.size(); t += 3)
    {
        const unsigned a = static_cast<unsigned>(s.m_vCutoutIndices[t]),
                       b = static_cast<unsigned>(s.m_vCutoutIndices[t + 1]);
        const unsigned c = static_cast<unsigned>(s.m_vCutoutIndices[t + 2]);
        STreeGeometryBatch::SPolygon sPolygon;
        const unsigned aCorners[3] = {uiBase + (bFlipWinding ? b : a), uiBase + (bFlipWinding ? a : b), uiBase + c};
        for (int k = 0; k < 3; ++k)
            sPolygon.m_auiPoints[k] = sPolygon.m_auiVertices[k] = aCorners[k];
        vPolygons.push_back(sPolygon);
        ++sBatch.m_nNumTriangles;
        ++sBatch.m_nNumPolygons;
    }
}

void CTreeGeometry::GenerateBillboardLOD(const std::string& strName, const std::vector<EMapLayer>& vLayers)
{
    CAssets::SMaterial sMaterial;
    std::vector<SBillboardData> vViews;
    if (!ExportBillboardData(strName, vLayers, sMaterial, vViews) || vViews.empty())
        return;
    m_mapMaterials[c_nBillboardMaterialId] = sMaterial;
    m_mapMaterialsByName[sMaterial.m_strName] = &m_mapMaterials[c_nBillboardMaterialId];
    if (Cancelled())
        return;
    const SExportOptions& o = m_sOptions;
    const bool bFlip =
        ((o.m_bTransformFlipX ? 1 : 0) + (o.m_bTransformFlipY ? 1 : 0) + (o.m_bTransformFlipZ ? 1 : 0)) % 2;
    auto* pBatch = new STreeGeometryBatch;
    pBatch->m_nWindGeometryType = 4;
    pBatch->m_strName = ZizFormatString("%s_Billboard_LOD%d", m_sRootBatch.m_strName.c_str(),
                                        static_cast<int>(m_sRootBatch.m_vChildren.size()));
    pBatch->m_nIndex = m_nBatchCount;
    m_sRootBatch.m_vChildren.push_back(pBatch);
    pBatch->m_mapPolygons[c_nBillboardMaterialId];
    for (size_t i = 0; i < vViews.size(); ++i)
    {
        SBillboardData& s = vViews[i];
        if (s.m_vecViewDirection.Length() != 0.0f)
            s.m_vecViewDirection = s.m_vecViewDirection.Normalized();
        AddBillboardView(*pBatch, s, static_cast<int>(i), bFlip);
    }
    pBatch->m_vPoints.resize(pBatch->m_vVertices.size());
    for (size_t k = 0; k < pBatch->m_vPoints.size(); ++k)
        pBatch->m_vPoints[k] = static_cast<unsigned>(k);
}
