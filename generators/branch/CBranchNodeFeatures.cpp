// Feature skins: a LOD whose branch carries feature vertices (cut-out meshes placed where the
// bark texture repeats, painted feature vertices, a snapped parent) is rebuilt as one Delaunay
// triangulation of its ring vertices and feature points laid out on the unrolled surface.
#include "generators/branch/BranchParallel.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/BranchSpineSample.h"
#include "generators/branch/CBranchNode.h"
#include "model/node/CNodeRecords.h"
#include "model/tree/CTreeModel.h"
#include "platform/delaunator/Delaunator.h"
#include "view/CVertexEditor.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using namespace BranchRec;

namespace
{

constexpr int c_nSkinTypePolygons = 0;
constexpr int c_nStylePreserveCrossSection = 1;
constexpr EMessage c_eFeaturesOnSplit = static_cast<EMessage>(82);
constexpr EMessage c_eInvalidTriangulation = static_cast<EMessage>(50);
constexpr float c_fTwoPi = 6.2831854820251465f;

// Reads the shared random table from just after a seed's position, wrapping after its last entry.
class CTableStream
{
public:
    explicit CTableStream(unsigned int uiSeed) : m_uiIndex(uiSeed % 9999u + 1u) {}
    float Next()
    {
        const float f = CRandom::m_pTable[m_uiIndex];
        m_uiIndex = m_uiIndex >= 9999u ? 0u : m_uiIndex + 1u;
        return f;
    }

private:
    unsigned int m_uiIndex;
};

// The points of the unrolled plane, x and y in turn, and the seam twins among them.
struct SPointSet
{
    std::vector<double> m_vPoints;
    std::vector<unsigned int> m_vSeams;

    size_t Count() const { return m_vPoints.size() / 2; }
    void Add(double x, double y)
    {
        m_vPoints.push_back(x);
        m_vPoints.push_back(y);
    }
    // A reserved index that coincides with point 0, so no triangle uses it.
    void AddPlaceholder() { Add(m_vPoints.empty() ? 0.0 : m_vPoints[0], m_vPoints.empty() ? 0.0 : m_vPoints[1]); }
    // Counts one candidate point; a candidate the vertex editor removed keeps its index as a
    // placeholder, and the answer is then true. The very first point is never removed.
    bool Removed()
    {
        const uint32_t k = m_uiCandidates++;
        if (!m_pEditor || k == 0 || !m_pEditor->IsRemoved(k))
            return false;
        AddPlaceholder();
        return true;
    }
    const CVertexEditor* m_pEditor = nullptr;
    uint32_t m_uiCandidates = 0;

    bool HasPointNear(double x, double y, double fTolerance) const
    {
        for (size_t i = 0; i < Count(); ++i)
            if (std::fabs(m_vPoints[2 * i] - x) < fTolerance && std::fabs(m_vPoints[2 * i + 1] - y) < fTolerance)
                return true;
        return false;
    }
};

// The texture tiles of a LOD: how base U and V repeat round and along the branch.
struct STileGrid
{
    float U0 = 0.0f, U1 = 0.0f, fUSpan = 0.0f, fUDirection = 1.0f, fUOffset = 0.0f;
    int nUTiles = 0;
    float fVOffset = 0.0f, fVDirection = 1.0f;
    int nVTiles = 0;

    STileGrid(const CSkin& cSkin, const std::vector<CSpineVertex>& S)
    {
        const CSpineVertex& s0 = S.front();
        U0 = cSkin.m_pVertices[s0.m_uiRingStart].m_vecTexCoord.x;
        U1 = cSkin.m_pVertices[s0.m_uiRingStart + static_cast<uint32_t>(s0.m_nRingVertices - 1)].m_vecTexCoord.x;
        fUSpan = U1 - U0;
        nUTiles = static_cast<int>(std::fabs(fUSpan) + 0.5f);
        fUDirection = U1 < U0 ? -1.0f : 1.0f;
        fUOffset = std::floor(U0);
        const float V0 = BranchSample::GetV(S.front()), V1 = BranchSample::GetV(S.back());
        nVTiles = static_cast<int>(std::fabs(V1 - V0) + 0.5f) + 1;
        fVDirection = V0 > V1 ? -1.0f : 1.0f;
        fVOffset = std::floor(std::min(V0, V1));
    }
};

// The extents, spine segments and heights of the points one tile instance placed.
struct STileCell
{
    float fMinX = FLT_MAX, fMinY = FLT_MAX, fMaxX = -FLT_MAX, fMaxY = -FLT_MAX;
    int nLowSegment = 0x3fffffff, nHighSegment = 0;
    float fLowFraction = FLT_MAX, fHighFraction = -FLT_MAX;
    std::vector<float> vYs;
    bool bDropped = false;

    void Place(float x, float y, int j, float fFraction)
    {
        fMinX = std::min(fMinX, x);
        fMaxX = std::max(fMaxX, x);
        fMinY = std::min(fMinY, y);
        fMaxY = std::max(fMaxY, y);
        if (j < nLowSegment || (j == nLowSegment && fFraction < fLowFraction))
        {
            nLowSegment = j;
            fLowFraction = fFraction;
        }
        if (j > nHighSegment || (j == nHighSegment && fFraction > fHighFraction))
        {
            nHighSegment = j;
            fHighFraction = fFraction;
        }
        vYs.push_back(y);
    }
    bool IsValid() const { return fMinX <= fMaxX && fMinY <= fMaxY; }
};

// One row of padding points across the unrolled plane: its two seam twins and the points between,
// with a placeholder wherever an earlier point lies within a quarter spacing.
void Pad(float y, float fLength, float fScale, unsigned int uiCount, SPointSet& sSet)
{
    const int e = std::max(4, static_cast<int>(static_cast<float>(uiCount) * fScale + 0.5f));
    const float fSpacing = fLength / static_cast<float>(e - 1);
    const float fTolerance = fSpacing / 4.0f;
    sSet.Add(0.0, y);
    sSet.m_vSeams.push_back(static_cast<unsigned int>(sSet.Count()));
    sSet.Add(fLength, y);
    for (int i = 1; i <= e - 2; ++i)
    {
        const float x = static_cast<float>(i) * fSpacing;
        if (sSet.HasPointNear(x, y, fTolerance))
            sSet.AddPlaceholder();
        else
            sSet.Add(x, y);
    }
}

// The spine segment (j, j + 1) whose V range holds V, and the spine percent there; false when none.
bool FindSegmentForV(const std::vector<CSpineVertex>& S, float V, int& j, float& y)
{
    for (size_t k = 0; k + 1 < S.size(); ++k)
    {
        const float Vj = BranchSample::GetV(S[k]), Vk = BranchSample::GetV(S[k + 1]);
        if (Vj <= V && V <= Vk && Vj < Vk)
        {
            j = static_cast<int>(k);
            const float tj = S[k].GetPercent(), tk = S[k + 1].GetPercent();
            y = tj + (tk - tj) * (V - Vj) / (Vk - Vj);
            return true;
        }
    }
    return false;
}

// The mesh level each cut-out contributes at a LOD; the simple leaf, ids without a mesh and
// levels outside the mesh's list give none.
std::vector<std::pair<int, const SMeshInfo::SLod*>> CutoutMeshLevels(const CBranchNode& cNode, CTreeModel& cModel,
                                                                     const std::vector<int>& vIds, int nLod)
{
    std::vector<std::pair<int, const SMeshInfo::SLod*>> vOut;
    for (int nId : vIds)
    {
        if (nId == CAssets::c_nSimpleLeaf)
            continue;
        const SMeshInfo* pMesh = cModel.GetAssets()->GetMesh(static_cast<unsigned int>(nId));
        const int nIndex = cNode.GetMeshIndex(pMesh, nLod, cNode.IntValue(c_nRecSegmentsFeaturesMeshLODOffset));
        if (pMesh && nIndex >= 0 && static_cast<size_t>(nIndex) < pMesh->m_vLods.size())
            vOut.emplace_back(nId, &pMesh->m_vLods[static_cast<size_t>(nIndex)]);
    }
    return vOut;
}

} // namespace

int CBranchNode::GetMeshIndex(const SMeshInfo* pMesh, int nLod, int nLodOffset) const
{
    if (!pMesh)
        return -1;
    float f = 0.0f;
    const CTreeModel* pModel = const_cast<CBranchNode*>(this)->GetTreeModel();
    if (pModel && pModel->m_nNumLods > 1)
        f = std::clamp(static_cast<float>(nLod) / static_cast<float>(pModel->m_nNumLods - 1), 0.0f, 1.0f);
    const int m = static_cast<int>(pMesh->m_vLods.size());
    int nIndex = std::min(m - 1, static_cast<int>(static_cast<float>(m) * f) + nLodOffset);
    if (nIndex <= 0)
        return 0;
    while (nIndex > 0 && (static_cast<size_t>(nIndex) >= pMesh->m_vLods.size() ||
                          pMesh->m_vLods[static_cast<size_t>(nIndex)].m_vVertices.empty()))
        --nIndex;
    return nIndex;
}

void CBranchNode::GetAllCutouts(std::vector<int>& vIds)
{
    CTreeModel* pModel = GetTreeModel();
    if (!pModel)
        return;
    CAssets* pAssets = pModel->GetAssets();
    if (!m_pUvTiles || m_pUvTiles->m_vTileMaterials.empty())
    {
        pAssets->GetAllMaterialAssignedCutouts(static_cast<unsigned int>(m_nMaterialId), CAssets::c_nAnyMesh, vIds);
        return;
    }
    for (const std::vector<SUvAwareMaterial>* pList :
         {&m_pUvTiles->m_vAssignedMaterials, &m_pUvTiles->m_vInheritedMaterials})
        for (const SUvAwareMaterial& sMaterial : *pList)
            pAssets->GetAllMaterialAssignedCutouts(sMaterial.m_uiMaterialId, CAssets::c_nAnyMesh, vIds);
}

void CBranchNode::CheckForFeatures(SLod& sLod, int nLod)
{
    sLod.m_bHasFeatures = false;
    if (EnumValue(c_nRecSkinType) != c_nSkinTypePolygons)
        return;
    const bool bPainted = m_pFreeHand && m_pFreeHand->m_sPaintVertices.HasTexels();
    const bool bColoured =
        m_pFreeHand && (m_pFreeHand->m_sPaintRed.HasTexels() || m_pFreeHand->m_sPaintGreen.HasTexels() ||
                        m_pFreeHand->m_sPaintBlue.HasTexels());
    size_t nMeshVertices = 0;
    std::vector<int> vIds;
    CTreeModel* pModel = GetTreeModel();
    if (BoolValue(c_nRecSegmentsFeaturesMeshEnabled) && pModel)
    {
        GetAllCutouts(vIds);
        for (const auto& [nId, pLevel] : CutoutMeshLevels(*this, *pModel, vIds, nLod))
            nMeshVertices += pLevel->m_vVertices.size();
    }
    const CVertexEditor* pEditor = GetVertexEditor(0, nLod, false);
    const size_t nAdded = pEditor ? pEditor->GetNumAddedVertices() : 0;
    bool bHas = bPainted || bColoured || nMeshVertices != 0 || nAdded != 0;
    if (!bHas)
    {
        const CNode* pParent = GetNodeParent();
        bHas = pParent && pParent->IsSnapped();
    }
    if (bHas && m_nNumExtensionSpots > 1)
    {
        ReportNewMessage(c_eFeaturesOnSplit);
        bHas = false;
    }
    sLod.m_bHasFeatures = bHas;
}

namespace
{

// A rectangle of texture space a cut-out is fitted into; the whole 0 … 1 square by default.
struct SUvRect
{
    ZizVec2 m_vecMin = ZizVec2(0.0f, 0.0f);
    ZizVec2 m_vecMax = ZizVec2(1.0f, 1.0f);

    ZizVec2 Normalise(const ZizVec2& uv) const
    {
        const ZizVec2 d = m_vecMax - m_vecMin;
        return ZizVec2(d.x != 0.0f ? (uv.x - m_vecMin.x) / d.x : -1.0f,
                       d.y != 0.0f ? (uv.y - m_vecMin.y) / d.y : -1.0f);
    }
};

// Area nArea of a material's named UV areas as a rectangle; an area the material lacks (or -10,
// no area) is the whole square.
SUvRect UvAreaRect(const CAssets& cAssets, uint32_t uiMaterial, int nArea)
{
    SUvRect r;
    if (nArea < 0)
        return r;
    std::vector<SUVArea> vAreas;
    cAssets.GetAllMaterialAssignedUVAreas(uiMaterial, 0, vAreas);
    if (static_cast<size_t>(nArea) >= vAreas.size())
        return r;
    const SUVArea& a = vAreas[static_cast<size_t>(nArea)];
    r.m_vecMin = ZizVec2(FLT_MAX, FLT_MAX);
    r.m_vecMax = ZizVec2(-FLT_MAX, -FLT_MAX);
    for (const ZizVec2& c : {a.m_vecCorner0, a.m_vecCorner1, a.m_vecCorner2, a.m_vecCorner3})
    {
        r.m_vecMin = ZizVec2(std::min(r.m_vecMin.x, c.x), std::min(r.m_vecMin.y, c.y));
        r.m_vecMax = ZizVec2(std::max(r.m_vecMax.x, c.x), std::max(r.m_vecMax.y, c.y));
    }
    return r;
}

// How a tiled branch maps cut-outs: into the one UV area its chosen material names, or row by
// row into the areas of a tile grid's materials.
struct SUvTilePlacement
{
    bool m_bSingleArea = false;
    SUvRect m_sArea;
    bool m_bGrid = false;
    int m_nWidth = 1;
    const std::vector<SUvAwareMaterial>* m_pTiles = nullptr;
};

// The UV tile data's say in where cut-outs go: nothing without tiles.
SUvTilePlacement CutoutUvPlacement(const SUvTiles* pTiles, const CAssets& cAssets)
{
    SUvTilePlacement s;
    if (!pTiles)
        return s;
    const SUvTiles& T = *pTiles;
    if (T.m_bUseAllMaterials && !T.m_vTileMaterials.empty())
    {
        s.m_bGrid = true;
        s.m_nWidth = std::max(1, T.m_nLastUTile - T.m_nFirstUTile + 1);
        s.m_pTiles = &T.m_vTileMaterials;
    }
    else if (!T.m_bUseAllMaterials && T.m_bMaterialChosen)
    {
        s.m_bSingleArea = true;
        s.m_sArea = UvAreaRect(cAssets, T.m_sChosenMaterial.m_uiMaterialId, T.m_sChosenMaterial.m_nUvArea);
    }
    return s;
}

// What the cut-out placement reads of the node, gathered once per LOD.
struct SCutoutPass
{
    const std::vector<CSpineVertex>* pSamples = nullptr;
    const STileGrid* pGrid = nullptr;
    const CAssets* pAssets = nullptr;
    SUvTilePlacement sTiles;
    float a = 1.0f;
    float fDensity = 1.0f;
    bool bPreserve = false;
    float fKeepChance = 1.0f;
    float fScaleU = 1.0f, fScaleV = 1.0f;
};

// One tile instance of a cut-out vertex: counted as a candidate, then placed on the spine
// segment whose V range holds V (only while V rises along the spine).
void PlaceInstance(const SCutoutPass& p, float x, float V, STileCell* pCell, SPointSet& sSet)
{
    if (sSet.Removed())
        return;
    const std::vector<CSpineVertex>& S = *p.pSamples;
    int j = 0;
    float y = 0.0f;
    if (!(p.pGrid->fVDirection > 0.0f && FindSegmentForV(S, V, j, y)))
        return;
    sSet.Add(x, y);
    if (pCell)
    {
        const float tj = S[static_cast<size_t>(j)].GetPercent();
        const float tk = S[static_cast<size_t>(j) + 1].GetPercent();
        pCell->Place(x, y, j, tk > tj ? (y - tj) / (tk - tj) : 0.0f);
    }
}

// Per tile row of a grid: whether the row's tile material carries the cut-out, and its UV area.
struct SGridRow
{
    bool m_bUse = false;
    SUvRect m_sArea;
};

std::vector<SGridRow> GridRows(const SCutoutPass& p, int nCutout)
{
    std::vector<SGridRow> vRows(static_cast<size_t>(std::max(0, p.pGrid->nVTiles)));
    const std::vector<SUvAwareMaterial>& vTiles = *p.sTiles.m_pTiles;
    for (size_t r = 0; r < vRows.size(); ++r)
    {
        const size_t t = r * static_cast<size_t>(p.sTiles.m_nWidth);
        if (t >= vTiles.size())
            continue;
        std::vector<int> vIds;
        p.pAssets->GetAllMaterialAssignedCutouts(vTiles[t].m_uiMaterialId, CAssets::c_nAnyMesh, vIds);
        vRows[r].m_bUse = std::find(vIds.begin(), vIds.end(), nCutout) != vIds.end();
        vRows[r].m_sArea = UvAreaRect(*p.pAssets, vTiles[t].m_uiMaterialId, vTiles[t].m_nUvArea);
    }
    return vRows;
}

// Every tile instance of one cut-out vertex on a tile grid: each row fits the vertex into the
// UV area of its own tile material, and only rows whose material carries the cut-out take it.
void PlaceOnGrid(const SCutoutPass& p, const ZizVec2& uv, const std::vector<SGridRow>& vRows,
                 std::vector<STileCell>& vCells, SPointSet& sSet)
{
    const STileGrid& g = *p.pGrid;
    const int nColumns = g.nUTiles + 1;
    for (int c = 0; c < nColumns; ++c)
        for (int r = 0; r < g.nVTiles; ++r)
        {
            STileCell* pCell = p.bPreserve ? &vCells[static_cast<size_t>(r * nColumns + c)] : nullptr;
            if (!vRows[static_cast<size_t>(r)].m_bUse || (pCell && pCell->bDropped))
                continue;
            const ZizVec2 gh = vRows[static_cast<size_t>(r)].m_sArea.Normalise(uv);
            if (!(gh.x >= 0.0f && gh.x <= 1.0f && gh.y > 0.0f && gh.y <= 1.0f))
                continue;
            const float U = gh.x + g.fUOffset + static_cast<float>(c) * g.fUDirection;
            if (U - g.U0 > g.U1 || g.fUSpan == 0.0f)
                continue;
            const float V = g.fVOffset + gh.y + static_cast<float>(r) * g.fVDirection;
            PlaceInstance(p, p.a * (U - g.U0) / g.fUSpan, V, pCell, sSet);
        }
}

// Every tile instance of one cut-out vertex at coordinates already in the 0 … 1 square: one per
// column strictly inside the first ring's U range and per row.
void PlaceOnTiles(const SCutoutPass& p, const ZizVec2& uv, std::vector<STileCell>& vCells, SPointSet& sSet)
{
    const STileGrid& g = *p.pGrid;
    const int nColumns = g.nUTiles + 1;
    for (int c = 0; c < nColumns; ++c)
    {
        const float U = uv.x + g.fUOffset + static_cast<float>(c) * g.fUDirection;
        const float s = g.fUSpan != 0.0f ? (U - g.U0) / g.fUSpan : -1.0f;
        if (!(s > 0.0f && s < 1.0f))
            continue;
        for (int r = 0; r < g.nVTiles; ++r)
        {
            STileCell* pCell = p.bPreserve ? &vCells[static_cast<size_t>(r * nColumns + c)] : nullptr;
            if (pCell && pCell->bDropped)
                continue;
            PlaceInstance(p, s * p.a, g.fVOffset + uv.y + static_cast<float>(r) * g.fVDirection, pCell, sSet);
        }
    }
}

// Rows of padding points across the plane at the heights each kept cell's points reached, so
// that the cross section keeps its ring spacing through the cut-out.
void PadCells(const SCutoutPass& p, const std::vector<STileCell>& vCells, SPointSet& sSet)
{
    const std::vector<CSpineVertex>& S = *p.pSamples;
    for (const STileCell& sCell : vCells)
    {
        if (!sCell.IsValid() || sCell.bDropped)
            continue;
        const size_t s0 = static_cast<size_t>(sCell.nLowSegment);
        const size_t s1 = std::min(static_cast<size_t>(sCell.nHighSegment) + 1, S.size() - 1);
        const float t0 = S[s0].GetPercent(), dt = S[s1].GetPercent() - t0;
        if (dt == 0.0f)
            continue;
        const int n0 = S[s0].m_nRingVertices, n1 = S[s1].m_nRingVertices;
        const float H = sCell.fMaxY - sCell.fMinY;
        const float fSpacing = p.a / static_cast<float>(std::max(1, std::min(n0, n1)));
        const int P = static_cast<int>(static_cast<float>(static_cast<int>(H / fSpacing + 0.5f)) * p.fScaleV + 0.5f);
        const int Q = P + 1;
        auto Row = [&](float y)
        {
            const unsigned int uiCount =
                static_cast<unsigned int>((y - t0) / dt * static_cast<float>(n1 - n0) + static_cast<float>(n0) + 0.5f);
            Pad(y, p.a, p.fScaleU, uiCount, sSet);
        };
        if (Q <= 1 || (P == 1 && H <= fSpacing))
        {
            Row((sCell.fMinY + sCell.fMaxY) * 0.5f);
            continue;
        }
        const float fHalfRow = H / static_cast<float>(Q - 1) * 0.5f;
        for (int r = 0; r < Q; ++r)
        {
            const float yr = sCell.fMinY + static_cast<float>(r) / static_cast<float>(Q - 1) * H;
            if (std::any_of(sCell.vYs.begin(), sCell.vYs.end(), [&](float y) { return std::fabs(y - yr) <= fHalfRow; }))
                Row(yr);
        }
    }
}

// Places one cut-out mesh level at every tile instance, then pads the rows of each kept cell.
void PlaceCutout(const SCutoutPass& p, int nCutout, const SMeshInfo::SLod& sMesh, CTableStream& cStream,
                 SPointSet& sSet)
{
    const STileGrid& g = *p.pGrid;
    const int nColumns = g.nUTiles + 1;
    std::vector<STileCell> vCells(p.bPreserve ? static_cast<size_t>(nColumns * g.nVTiles) : 0);
    if (p.bPreserve && p.fKeepChance < 1.0f)
    {
        for (int c = 0; c < nColumns; ++c)
            for (int r = 0; r < g.nVTiles; ++r)
                vCells[static_cast<size_t>(r * nColumns + c)].bDropped = p.fKeepChance < cStream.Next();
    }
    const std::vector<SGridRow> vRows = p.sTiles.m_bGrid ? GridRows(p, nCutout) : std::vector<SGridRow>();
    const size_t nUsed = static_cast<size_t>(std::lround(static_cast<float>(sMesh.m_vVertices.size()) * p.fDensity));
    for (size_t i = 0; i < std::min(nUsed, sMesh.m_vVertices.size()); ++i)
    {
        const ZizVec2& uvMesh = sMesh.m_vVertices[i].m_vecTexCoords;
        if (p.sTiles.m_bGrid)
        {
            PlaceOnGrid(p, uvMesh, vRows, vCells, sSet);
            continue;
        }
        const ZizVec2 uv = p.sTiles.m_bSingleArea ? p.sTiles.m_sArea.Normalise(uvMesh) : uvMesh;
        if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f)
            continue;
        PlaceOnTiles(p, uv, vCells, sSet);
    }
    PadCells(p, vCells, sSet);
}

// Painted feature vertices: a grid over the feature-vertex paint map, each cell kept where the
// paint beats the next random value.
void PlacePaintedPoints(const SNodePaintMap& sMap, float a, float fDensity, unsigned int uiSeed, float fGrown,
                        SPointSet& sSet)
{
    if (fDensity <= 0.0f || !sMap.HasTexels())
        return;
    const float fStep = std::max(0.001f, 1.0f / fDensity);
    const float fAcross = a > 1.0f ? fStep / a : fStep;
    const float fAlong = a > 1.0f ? fStep : fStep * a;
    CTableStream cStream(uiSeed);
    for (float X = 0.0f; X <= 100.0f; X += fAcross)
    {
        for (float Y = 0.0f; Y <= 100.0f; Y += fAlong)
        {
            const int nColumn =
                std::min(sMap.m_nWidth - 1, static_cast<int>(static_cast<float>(sMap.m_nWidth) * X / 100.0f));
            const int nRow =
                std::min(sMap.m_nHeight - 1, static_cast<int>(static_cast<float>(sMap.m_nHeight) * Y / 100.0f));
            const float fPaint = sMap.m_pData[nRow * sMap.m_nWidth + nColumn];
            if (!(fPaint > cStream.Next()))
                continue;
            const float y = Y / 100.0f - (1.0f - fGrown);
            if (y < 0.0f)
                continue;
            sSet.Add(X / 100.0f * a, y);
            if (X < 0.0001f)
            {
                sSet.m_vSeams.push_back(static_cast<unsigned int>(sSet.Count()));
                sSet.Add(a, y);
            }
            else if (std::fabs(X - 100.0f) < 0.0001f)
            {
                sSet.m_vSeams.push_back(static_cast<unsigned int>(sSet.Count()));
                sSet.Add(0.0, y);
            }
        }
    }
}

// Every triangle counter-clockwise in the unrolled plane, measured on the unrounded points.
void OrientCounterClockwise(const std::vector<std::size_t>& vTriangles, const std::vector<double>& vPoints,
                            std::vector<uint32_t>& vOut)
{
    const int64_t nTriangles = static_cast<int64_t>(vTriangles.size() / 3);
    vOut.resize(vTriangles.size());
#pragma omp parallel for schedule(static) if (BranchLoopInParallel(nTriangles))
    for (int64_t t = 0; t < nTriangles; ++t)
    {
        const size_t i0 = vTriangles[static_cast<size_t>(3 * t)], i1 = vTriangles[static_cast<size_t>(3 * t + 1)],
                     i2 = vTriangles[static_cast<size_t>(3 * t + 2)];
        const float x0 = static_cast<float>(vPoints[2 * i0]), y0 = static_cast<float>(vPoints[2 * i0 + 1]);
        const float x1 = static_cast<float>(vPoints[2 * i1]), y1 = static_cast<float>(vPoints[2 * i1 + 1]);
        const float x2 = static_cast<float>(vPoints[2 * i2]), y2 = static_cast<float>(vPoints[2 * i2 + 1]);
        const float e = (y0 - y2) * (x1 - x0) - (y1 - y0) * (x0 - x2);
        uint32_t* pOut = vOut.data() + 3 * t;
        pOut[0] = static_cast<uint32_t>(e > 0.0f ? i1 : i0);
        pOut[1] = static_cast<uint32_t>(e > 0.0f ? i0 : i1);
        pOut[2] = static_cast<uint32_t>(i2);
    }
}

// Two twin vertices become one: mean position, summed normal, frame rebuilt round it.
void AverageTwins(CSkinVertex& a, CSkinVertex& b)
{
    const ZizVec3 p = (a.m_vecPosition + b.m_vecPosition) * 0.5f;
    const ZizVec3 n = (a.m_vecNormal + b.m_vecNormal).Normalized();
    const ZizVec3 T = (a.m_vecTangent + b.m_vecTangent).Normalized();
    const ZizVec3 B = n.Cross(T).Normalized();
    const ZizVec3 t = B.Cross(n).Normalized();
    for (CSkinVertex* v : {&a, &b})
    {
        v->m_vecPosition = p;
        v->m_vecNormal = n;
        v->m_vecBinormal = B;
        v->m_vecTangent = t;
    }
}

} // namespace

bool CBranchNode::TriangulateFeaturePoints(const std::vector<double>& vPoints, std::vector<uint32_t>& vIndices)
{
    // Nearly coincident points become one for the triangulation; the orientation uses full precision.
    std::vector<double> vFloored(vPoints.size());
    for (size_t i = 0; i < vFloored.size(); ++i)
        vFloored[i] = std::floor(static_cast<float>(vPoints[i]) * 100000.0f) / 100000.0f;
    const delaunator::Delaunator cTriangulation(vFloored);
    OrientCounterClockwise(cTriangulation.triangles, vPoints, vIndices);
    return !vIndices.empty();
}

void CBranchNode::ComputeFeatureTriangles(SLod& sLod, int nLod, float fLodValue)
{
    const std::vector<CSpineVertex>& S = sLod.m_vSpineSamples;
    CSkin& cSkin = sLod.m_cSkin;
    if (S.empty() || cSkin.m_uiNumVertices == 0)
        return;
    const float L = m_fLength > 0.0f ? m_fLength : m_fSpineLength;
    const float a = L > 0.0f ? c_fTwoPi * m_fRadius / L : 1.0f;
    CTreeModel* pModel = GetTreeModel();
    const float fResolution = pModel ? pModel->m_fResolution : 0.0f;
    const float fFeatureProfile =
        Profile(fResolution, c_nRecSegmentsResolutionFeatures) * Profile(fLodValue, c_nRecDynamicLODFeatures);

    SPointSet sSet;
    sSet.m_pEditor = GetVertexEditor(0, nLod, false);
    std::vector<int> vIds;
    const bool bMeshes = BoolValue(c_nRecSegmentsFeaturesMeshEnabled) && pModel;
    if (bMeshes)
        GetAllCutouts(vIds);
    sSet.m_vPoints.reserve(2 * cSkin.m_uiNumVertices);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        if (!sSet.Removed())
            sSet.Add(a * cSkin.m_pVertexExtras[i].m_vecAux.x, cSkin.m_pVertexExtras[i].m_vecAux3.x);

    if (bMeshes)
    {
        const STileGrid sGrid(cSkin, S);
        SCutoutPass p;
        p.pSamples = &S;
        p.pGrid = &sGrid;
        p.pAssets = pModel->GetAssets();
        p.sTiles = CutoutUvPlacement(m_pUvTiles, *p.pAssets);
        p.a = a;
        p.fDensity =
            std::clamp(std::clamp(Value(c_nRecSegmentsFeaturesMeshScale), 0.0f, 1.0f) * fFeatureProfile, 0.0f, 1.0f);
        p.bPreserve = EnumValue(c_nRecSegmentsFeaturesMeshStitchingStyle) == c_nStylePreserveCrossSection;
        p.fKeepChance = Value(c_nRecSegmentsFeaturesMeshKeepChance);
        p.fScaleU = Value(c_nRecSegmentsFeaturesMeshStitchingScaleU);
        p.fScaleV = Value(c_nRecSegmentsFeaturesMeshStitchingScaleV);
        CTableStream cStream(m_uiSeedId);
        for (const auto& [nId, pLevel] : CutoutMeshLevels(*this, *pModel, vIds, nLod))
            PlaceCutout(p, nId, *pLevel, cStream, sSet);
    }
    const float fGrown = pModel && pModel->m_sTimelineData.m_bGrowth ? m_fGrowthProgress : 1.0f;
    if (sSet.m_pEditor)
        sSet.m_pEditor->FilloutCustomVertices(sSet.m_vPoints, a, fGrown);
    if (m_pFreeHand)
        PlacePaintedPoints(m_pFreeHand->m_sPaintVertices, a,
                           Value(c_nRecSegmentsFeaturesFreehandDensity) * fFeatureProfile,
                           static_cast<unsigned int>(IntValue(c_nRecSegmentsFeaturesFreehandSeed)), fGrown, sSet);

    std::vector<uint32_t> vIndices;
    if (!TriangulateFeaturePoints(sSet.m_vPoints, vIndices))
    {
        Destroy();
        ReportNewMessage(c_eInvalidTriangulation);
        return;
    }
    const CSkin cRingSkin = cSkin;
    cSkin.SetNumVertices(static_cast<uint32_t>(sSet.Count()));
    cSkin.CopyIndices(vIndices);
    ComputeFeatureVertices(sLod, nLod, cRingSkin, sSet.m_vPoints, a);

    for (const CSpineVertex& s : S)
    {
        if (s.m_nRingVertices > 1)
            AverageTwins(cSkin.m_pVertices[s.m_uiRingStart],
                         cSkin.m_pVertices[s.m_uiRingStart + static_cast<uint32_t>(s.m_nRingVertices - 1)]);
    }
    for (unsigned int i : sSet.m_vSeams)
        if (i > 0 && i < cSkin.m_uiNumVertices)
            AverageTwins(cSkin.m_pVertices[i - 1], cSkin.m_pVertices[i]);
}
