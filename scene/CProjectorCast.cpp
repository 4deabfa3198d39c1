#include "scene/CProjector.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CRayCast.h"
#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <memory>

namespace
{

// Keeps the nearest accepted hit of one ray over the casters of one node.
void CastOneRay(CProjector::SRayRec& ray, const std::vector<std::unique_ptr<CRayCast>>& vCasters, CNode* pNode,
                int nTarget, float fDistance, float fThreshold)
{
    for (const auto& pCaster : vCasters)
    {
        if (!pCaster->IsStarted() || !pCaster->HasGeometry())
            continue;
        CRayCast::SHit sHit{};
        CSkinVertex sVertex{};
        if (!pCaster->CastForWeld(ray.m_vecOrigin, ray.m_vecDirection, sHit, &sVertex, nullptr, FLT_MAX))
            continue;
        const float t = (ray.m_vecOrigin - sHit.m_vecPosition).Length();
        if (!(t < ray.m_fHitDistance && t < fDistance))
            continue;
        const float fLength = ray.m_vecDirection.Length();
        if (fLength != 0.0f)
            ray.m_vecDirection = ray.m_vecDirection * (1.0f / fLength);
        ZizVec3 vecFace = sHit.m_vecNormal;
        const float fFaceLength = vecFace.Length();
        if (fFaceLength != 0.0f)
            vecFace = vecFace * (1.0f / fFaceLength);
        const ZizVec3& d = ray.m_vecDirection;
        if (-(d.x * vecFace.x + d.y * vecFace.y + d.z * vecFace.z) < fThreshold)
            continue;
        ray.m_sHit = SRayHitLocation{};
        ray.m_sHit.m_vecHitPoint = sHit.m_vecPosition;
        ray.m_sHit.m_vecSurfaceNormal = sVertex.m_vecNormal;
        ray.m_sHit.m_vecSurfaceBinormal = sVertex.m_vecBinormal;
        ray.m_sHit.m_vecSurfaceTangent = sVertex.m_vecTangent;
        ray.m_sHit.m_vecRayDirection = d;
        ray.m_sHit.m_vecFaceNormal = vecFace;
        ray.m_sHit.m_pHitNode = pNode;
        ray.m_sHit.m_bHit = true;
        ray.m_nHitTarget = nTarget;
        ray.m_fHitDistance = t;
    }
}

} // namespace

bool CProjector::CastRays(CGenerator* generator, int basePass, std::vector<SRayHitLocation>& hits)
{
    if (m_pStatus->GetAsInt() == 1 || !ReportsToGenerator(generator))
        return false;
    ZizProperty* pSeed = generator->GetProperty("Random Seeds:Generation");
    const int nSeed = pSeed ? pSeed->GetAsInt() : 0;
    m_nLastSeed = nSeed;
    CRandom cRandom(static_cast<unsigned int>(nSeed));
    std::vector<SRayRec> vRays;
    ComputeRays(vRays, cRandom, true);
    BuildTargetGenerators(generator, basePass);
    FastCastAtEverything(vRays, hits);
    return true;
}

void CProjector::FastCastAtEverything(std::vector<SRayRec>& rays, std::vector<SRayHitLocation>& hits)
{
    const float fDistance = static_cast<float>(m_pDistance->GetAsDouble());
    const float fThreshold = static_cast<float>(m_pAngleThreshold->GetAsDouble());
    const int nRays = static_cast<int>(rays.size());
    for (size_t j = 0; j < m_vTargetGenerators.size(); ++j)
    {
        CGenerator* pGenerator = m_vTargetGenerators[j];
        if (pGenerator->IsHidden())
            continue;
        for (CNode* pNode : pGenerator->GetNodes())
        {
            if (pNode == nullptr)
                continue;
            std::vector<CSkin*> vSkins;
            pNode->GetRenderedSkins(vSkins);
            std::vector<std::unique_ptr<CRayCast>> vCasters;
            for (CSkin* pSkin : vSkins)
            {
                if (pSkin == nullptr || pSkin->GetNumTriangles() == 0)
                    continue;
                vCasters.push_back(std::make_unique<CRayCast>());
                vCasters.back()->Start(pSkin, CRayCast::PQ_ClosestPoint, "default");
            }
            // Each ray is written by one thread; the casters are only read.
#pragma omp parallel for schedule(static)
            for (int i = 0; i < nRays; ++i)
                CastOneRay(rays[static_cast<size_t>(i)], vCasters, pNode, static_cast<int>(j), fDistance, fThreshold);
            // The node's own picking caster is not kept past a cast; like the casters made here it
            // releases its scene inside the shared "raycast" section itself.
            pNode->RayEndEdit();
            vCasters.clear();
        }
    }
    for (const SRayRec& ray : rays)
    {
        const bool bTarget = ray.m_nHitTarget >= 0 && ray.m_nHitTarget < m_nNumTargets;
        hits.push_back(bTarget ? ray.m_sHit : SRayHitLocation{});
    }
}
