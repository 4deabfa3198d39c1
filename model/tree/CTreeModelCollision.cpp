#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/skin/MeshCollisionTests.h"
#include "model/tree/CTreeModel.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace
{

// The parent rules and the rules that no pair of drops ever passes.
bool ParentsExclude(const SDrop& a, const SDrop& b)
{
    if (a.m_bIgnoreParent && a.m_pParent && b.m_pNode == a.m_pParent)
        return true;
    return b.m_bIgnoreParent && b.m_pParent && a.m_pNode == b.m_pParent;
}

bool NeverTested(const SDrop& a, const SDrop& b)
{
    return (a.m_bKnockOutOthersOnly && b.m_bKnockOutOthersOnly) || ParentsExclude(a, b) ||
           (a.m_fWeight == 0.0f && b.m_fWeight == 0.0f);
}

bool DropsCollide(const SDrop& a, const SDrop& b, bool bSphericalTests)
{
    if (bSphericalTests || (a.m_bSphereTest && b.m_bSphereTest))
        return MeshSpheresIntersect(a.m_fSphereScale, a.m_pVertices, a.m_pIndices, a.m_uiStartIndex, a.m_uiNumIndices,
                                    b.m_pVertices, b.m_pIndices, b.m_uiStartIndex, b.m_uiNumIndices);
    if (a.m_bSphereTest != b.m_bSphereTest)
        return false;
    return MeshTrianglesIntersect(a.m_fTolerance, a.m_pVertices, a.m_pIndices, a.m_uiStartIndex, a.m_uiNumIndices,
                                  b.m_pVertices, b.m_pIndices, b.m_uiStartIndex, b.m_uiNumIndices, false, a.m_bFrond,
                                  b.m_bFrond, a.m_bQuads, b.m_bQuads);
}

// Knock-out-others-only protects its holder; else the lighter loses, and equal weights lose a.
SDrop& Loser(SDrop& a, SDrop& b)
{
    if (a.m_bKnockOutOthersOnly != b.m_bKnockOutOthersOnly)
        return a.m_bKnockOutOthersOnly ? b : a;
    return b.m_fWeight < a.m_fWeight ? b : a;
}

bool HitsBranch(const SDrop& d, const std::vector<SSkinChunk>& vChunks)
{
    for (const SSkinChunk& c : vChunks)
    {
        if ((d.m_bIgnoreParent && c.m_pNode == d.m_pParent) || d.m_bSphereTest ||
            !CollisionBoxesOverlap(d.m_cExtents, c.m_cExtents))
            continue;
        if (MeshTrianglesIntersect(d.m_fTolerance, d.m_pVertices, d.m_pIndices, d.m_uiStartIndex, d.m_uiNumIndices,
                                   c.m_pVertices, c.m_pIndices, c.m_uiStartIndex, c.m_uiEndIndex - c.m_uiStartIndex,
                                   true, d.m_bFrond, false, d.m_bQuads, c.m_bQuads))
            return true;
    }
    return false;
}

// x-y centre and radius of a drop's box for the cluster-plane pass.
void FlatCircle(const SDrop& d, float& fX, float& fY, float& fRadius)
{
    fX = fY = fRadius = 0.0f;
    if (!d.m_cExtents.IsValid())
        return;
    const ZizVec3 vecCentre = d.m_cExtents.Center();
    fX = vecCentre.x;
    fY = vecCentre.y;
    fRadius = std::hypot(d.m_cExtents.m_vecMax.x - fX, d.m_cExtents.m_vecMax.y - fY);
}

void CollapseRange(const SDrop& d)
{
    for (unsigned i = 0; i < d.m_uiNumIndices; ++i)
    {
        CSkinVertex& vertex = d.m_pVertices[d.m_pIndices[d.m_uiStartIndex + i]];
        CSkin::ZeroVertexForCollision(vertex);
        vertex.m_vecLodPosition = ZizVec3::kZero;
    }
}

} // namespace

void CTreeModel::NewCollision()
{
    m_uiCollisionPassRequest = m_uiCollisionRequest;
    m_nCollisionLeafPolys = 0;
    m_nCollisionFrondPolys = 0;
    m_mapCollisionBuckets.clear();
    bool bStopped = false;
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        pGenerator->PrepareForCollisions(m_mapCollisionBuckets, true);
        if (CollisionStopRequested())
        {
            bStopped = true;
            break;
        }
    }
    if (bStopped)
        return;
    std::vector<SBucket*> vBuckets;
    vBuckets.reserve(m_mapCollisionBuckets.size());
    for (auto& [vecKey, sBucket] : m_mapCollisionBuckets)
    {
        vBuckets.push_back(&sBucket);
        if (m_bShadePruning)
        {
            ShadePruneDrops(sBucket.m_vDrops);
            ShadePruneDrops(sBucket.m_vShadeOnlyDrops);
        }
    }
    if (m_eCollisionQuality > 0)
        bStopped = CollideBuckets(vBuckets);
    if (!bStopped)
        ApplyCollision(vBuckets);
}

void CTreeModel::ShadePruneDrops(std::vector<SDrop>& vDrops) const
{
    for (SDrop& d : vDrops)
    {
        float fValue = ComputeCollisionValue(d.m_cExtents.Center());
        if (d.m_fShadeThreshold < 0.0f)
            fValue = -fValue;
        if (fValue < d.m_fShadeThreshold)
            d.m_bCulled = true;
    }
}

bool CTreeModel::CollideBuckets(const std::vector<SBucket*>& vBuckets)
{
    const bool bBranches = m_eCollisionQuality >= 2;
    m_vCollisionChunks.clear();
    if (bBranches && m_pStartNode)
    {
        m_vCollisionChunks.reserve(100000);
        m_pStartNode->BuildCollisionChunks(m_vCollisionChunks);
    }
    PrepareBuckets(vBuckets, bBranches);
    bool bStopped = CollisionStopRequested();
    if (!bStopped)
        bStopped = CollideInsideBuckets(vBuckets, bBranches);
    if (!bStopped)
        bStopped = CollideAcrossBuckets(vBuckets);
    if (!bStopped && m_fClusterPlaneScale > 0.0f)
        bStopped = CullClusterPlanes(vBuckets);
    std::vector<SSkinChunk>().swap(m_vCollisionChunks);
    return bStopped;
}

void CTreeModel::PrepareBuckets(const std::vector<SBucket*>& vBuckets, bool bBranches)
{
    const int nBuckets = static_cast<int>(vBuckets.size());
#pragma omp parallel for schedule(static)
    for (int b = 0; b < nBuckets; ++b)
    {
        SBucket& sBucket = *vBuckets[b];
        for (const SDrop& d : sBucket.m_vDrops)
            sBucket.m_cExtents += d.m_cExtents;
        std::sort(sBucket.m_vDrops.begin(), sBucket.m_vDrops.end(), CDropSortFunctor());
        if (!bBranches)
            continue;
        for (const SSkinChunk& c : m_vCollisionChunks)
        {
            if (CollisionBoxesOverlap(c.m_cExtents, sBucket.m_cExtents))
                sBucket.AddSkinChunk(c);
        }
    }
}

bool CTreeModel::CollideInsideBuckets(const std::vector<SBucket*>& vBuckets, bool bBranches)
{
    std::atomic<bool> bStopped{false};
    const int nBuckets = static_cast<int>(vBuckets.size());
#pragma omp parallel for schedule(static)
    for (int b = 0; b < nBuckets; ++b)
    {
        std::vector<SDrop>& vDrops = vBuckets[b]->m_vDrops;
        for (size_t i = 0; i < vDrops.size() && !bStopped; ++i)
        {
            SDrop& di = vDrops[i];
            if (bBranches && !di.m_bCulled && !di.m_bFrond && !di.m_bKnockOutOthersOnly &&
                HitsBranch(di, vBuckets[b]->m_vChunks))
                di.m_bCulled = true;
            for (size_t j = 0; j < vDrops.size() && !di.m_bCulled; ++j)
            {
                SDrop& dj = vDrops[j];
                if (j == i || dj.m_bCulled || NeverTested(di, dj) ||
                    (di.m_bIgnoreSiblings && di.m_pParent == dj.m_pParent) ||
                    !CollisionBoxesOverlap(di.m_cExtents, dj.m_cExtents))
                    continue;
                if (DropsCollide(di, dj, m_bSphericalTests))
                    Loser(di, dj).m_bCulled = true;
            }
            if (CollisionStopRequested())
                bStopped = true;
        }
    }
    return bStopped;
}

bool CTreeModel::CollideAcrossBuckets(const std::vector<SBucket*>& vBuckets)
{
    const bool bBothLose = m_eCollisionQuality < 3;
    for (SBucket* pA : vBuckets)
    {
        for (SBucket* pB : vBuckets)
        {
            if (pA == pB || !CollisionBoxesOverlap(pA->m_cExtents, pB->m_cExtents))
                continue;
            for (SDrop& a : pA->m_vDrops)
            {
                // A drop clear of the other bucket's box is clear of each of its drops.
                if (a.IsCulled() || !CollisionBoxesOverlap(a.m_cExtents, pB->m_cExtents))
                    continue;
                for (SDrop& b : pB->m_vDrops)
                {
                    if (a.IsCulled())
                        break;
                    if (b.IsCulled() || NeverTested(a, b))
                        continue;
                    if (CollisionBoxesOverlap(a.m_cExtents, b.m_cExtents) && DropsCollide(a, b, m_bSphericalTests))
                    {
                        if (bBothLose)
                        {
                            b.m_bCulledAcross = b.m_bCulledAcross || !b.m_bKnockOutOthersOnly;
                            a.m_bCulledAcross = a.m_bCulledAcross || !a.m_bKnockOutOthersOnly;
                        }
                        else
                            Loser(a, b).m_bCulledAcross = true;
                    }
                    if (!bBothLose && CollisionStopRequested())
                        return true;
                }
                if (bBothLose && CollisionStopRequested())
                    return true;
            }
        }
    }
    return false;
}

bool CTreeModel::CullClusterPlanes(const std::vector<SBucket*>& vBuckets)
{
    for (SBucket* pA : vBuckets)
    {
        for (SBucket* pB : vBuckets)
        {
            for (SDrop& a : pA->m_vDrops)
            {
                if (a.IsCulled())
                    continue;
                float fAX, fAY, fRA;
                FlatCircle(a, fAX, fAY, fRA);
                for (SDrop& b : pB->m_vDrops)
                {
                    if (a.IsCulled())
                        break;
                    if (&b == &a || b.IsCulled() || NeverTested(a, b))
                        continue;
                    float fBX, fBY, fRB;
                    FlatCircle(b, fBX, fBY, fRB);
                    if (std::hypot(fAX - fBX, fAY - fBY) < fRB * m_fClusterPlaneScale + fRA)
                        ClusterLoser(a, b).m_bCulledAcross = true;
                    if (CollisionStopRequested())
                        return true;
                }
            }
        }
    }
    return false;
}

SDrop& CTreeModel::ClusterLoser(SDrop& a, SDrop& b)
{
    if (a.m_bKnockOutOthersOnly != b.m_bKnockOutOthersOnly)
        return a.m_bKnockOutOthersOnly ? b : a;
    if (a.m_fWeight != b.m_fWeight)
        return b.m_fWeight < a.m_fWeight ? b : a;
    return b.m_cExtents.Center().z < a.m_cExtents.Center().z ? b : a;
}

void CTreeModel::ApplyCollision(const std::vector<SBucket*>& vBuckets)
{
    for (SBucket* pBucket : vBuckets)
    {
        for (std::vector<SDrop>* pDrops : {&pBucket->m_vDrops, &pBucket->m_vShadeOnlyDrops})
        {
            for (const SDrop& d : *pDrops)
            {
                if (d.IsCulled())
                    RemoveDrop(d);
                if (CollisionStopRequested())
                    return;
            }
        }
    }
}

void CTreeModel::RemoveDrop(const SDrop& d)
{
    if (d.m_pNode)
    {
        d.m_pNode->EliminatedDuringCollision();
        d.m_pNode->CollisionKill();
    }
    else
        CollapseRange(d);
    const int nPolys = static_cast<int>(d.m_uiNumIndices / (d.m_bQuads ? 4u : 3u));
    (d.m_bFrond ? m_nCollisionFrondPolys : m_nCollisionLeafPolys) += nPolys;
    if ((d.m_bFrond || d.m_bTakeParent) && d.m_pParent)
        d.m_pParent->CollisionKill();
}

float CTreeModel::ComputeCollisionValue(ZizVec3 vecPos) const
{
    const int n = m_nPruningVisibilityResolution;
    if (n == 0 || m_vPruningVisibility.empty())
        return 1.0f;
    const ZizBox3& cStats = m_sStats.m_cExtents;
    const ZizVec3 vecCell = cStats.Dimensions() / static_cast<float>(n);
    const ZizBox3 cGrid(cStats.m_vecMin - vecCell, cStats.m_vecMax + vecCell);
    const ZizVec3 vecSize = cGrid.Dimensions();
    int aiCell[3];
    float afWeights[3][2];
    for (int a = 0; a < 3; ++a)
    {
        const float f =
            vecSize[a] > 0.0f ? (vecPos[a] - cGrid.m_vecMin[a]) / vecSize[a] * static_cast<float>(n - 1) : 0.0f;
        aiCell[a] = std::clamp(static_cast<int>(f), 0, std::max(n - 2, 0));
        const float t = f - static_cast<float>(aiCell[a]);
        afWeights[a][0] = t > 0.0f ? 1.0f - t : 1.0f;
        afWeights[a][1] = t > 0.0f ? t : 0.0f;
    }
    float fValue = 0.0f;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
            {
                const float fWeight = afWeights[0][i] * afWeights[1][j] * afWeights[2][k];
                if (fWeight == 0.0f)
                    continue;
                const size_t uiIndex = static_cast<size_t>(aiCell[0] + i) +
                                       static_cast<size_t>(n) * static_cast<size_t>(aiCell[1] + j) +
                                       static_cast<size_t>(n) * static_cast<size_t>(n) * (aiCell[2] + k);
                if (uiIndex < m_vPruningVisibility.size())
                    fValue += fWeight * m_vPruningVisibility[uiIndex].w;
            }
    return fValue;
}
