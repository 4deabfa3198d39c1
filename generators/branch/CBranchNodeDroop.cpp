#include "generators/branch/CBranchNode.h"

#include "generators/branch/BranchRecordIndex.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNodeRecords.h"
#include "model/node/COffsetProperty.h"
#include "model/skin/SkinParallel.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

using namespace BranchRec;

struct SDroopParticle
{
    ZizVec3 m_vecPosition;
    ZizVec3 m_vecPrevious;
    ZizVec3 m_vecSmoothed;
    float m_fRadius = 0.0f;
    float m_fWeight = 0.0f;
    float m_fFriction = 0.0f;
    float m_fStiffness = 0.0f;
    uint8_t m_bPinned = 0;
};

struct SDroopSegment
{
    ZizVec3 m_vecCorrection;
    float m_fRestLength = 0.0f;
};

struct SDroopCollisionParticle
{
    float m_fRadius = 0.0f;
    int m_nVertex = 0;
    float m_fFraction = 0.0f;
};

struct SDroopChain
{
    std::vector<SDroopParticle> m_vParticles;
    std::vector<SDroopSegment> m_vSegments;
    std::vector<SDroopCollisionParticle> m_vSpheres;
    float m_fStiffness = 0.0f;
    int m_nIterations = 0;
    int m_nResolveSteps = 5;
};

int64_t Count(const std::vector<SDroopParticle>& v)
{
    return static_cast<int64_t>(v.size());
}

// Friction acts squared so that small values damp gently.
float DroopFriction(float v)
{
    if (v <= 0.0f)
        return 0.0f;
    return v >= 1.0f ? 1.0f : v * v;
}

void VerletStep(std::vector<SDroopParticle>& vParticles, float fGravity)
{
    SkinParallelFor(Count(vParticles),
                    [&](int64_t i)
                    {
                        SDroopParticle& p = vParticles[static_cast<size_t>(i)];
                        if (p.m_bPinned)
                            return;
                        ZizVec3 vecNew = p.m_vecPosition + (p.m_vecPosition - p.m_vecPrevious) * 0.9f;
                        vecNew.z -= fGravity;
                        p.m_vecPrevious = p.m_vecPosition;
                        p.m_vecPosition = vecNew;
                    });
}

// Pulls each bent inner particle towards the midpoint of its neighbours; a straight run (h = 1)
// is left alone whatever its stiffness.
void Bend(std::vector<SDroopParticle>& vParticles)
{
    const int64_t n = Count(vParticles);
    if (n < 3)
        return;
    SkinParallelFor(n - 2,
                    [&](int64_t j)
                    {
                        const size_t i = static_cast<size_t>(j + 1);
                        SDroopParticle& p = vParticles[i];
                        if (p.m_bPinned)
                            return;
                        const ZizVec3& vecPrev = vParticles[i - 1].m_vecPosition;
                        const ZizVec3& vecNext = vParticles[i + 1].m_vecPosition;
                        const ZizVec3 a = (vecPrev - p.m_vecPosition).Normalized();
                        const ZizVec3 b = (vecNext - p.m_vecPosition).Normalized();
                        const float h = 0.5f - 0.5f * a.Dot(b);
                        const float s = p.m_fStiffness;
                        ZizVec3 vecTarget = p.m_vecPosition;
                        if (h < s)
                        {
                            const ZizVec3 vecMid = (vecPrev + vecNext) * 0.5f;
                            vecTarget = vecMid + (p.m_vecPosition - vecMid) * (s - h);
                        }
                        p.m_vecSmoothed = p.m_vecPosition + (vecTarget - p.m_vecPosition) * s;
                    });
    SkinParallelFor(n - 2,
                    [&](int64_t j)
                    {
                        SDroopParticle& p = vParticles[static_cast<size_t>(j + 1)];
                        if (!p.m_bPinned)
                            p.m_vecPosition = p.m_vecSmoothed;
                    });
}

void ComputeCorrections(const std::vector<SDroopParticle>& vParticles, std::vector<SDroopSegment>& vSegments)
{
    SkinParallelFor(static_cast<int64_t>(vSegments.size()),
                    [&](int64_t k)
                    {
                        const size_t s = static_cast<size_t>(k);
                        const ZizVec3 d = vParticles[s + 1].m_vecPosition - vParticles[s].m_vecPosition;
                        const float fLength = d.Length();
                        vSegments[s].m_vecCorrection =
                            fLength > 0.0f ? d * ((fLength - vSegments[s].m_fRestLength) * 0.5f / fLength) : ZizVec3();
                    });
}

// Keeps a particle at least its radius above the ground plane, sliding by its friction.
void CollideWithGround(SDroopParticle& p)
{
    if (p.m_fRadius <= p.m_vecPosition.z)
        return;
    const float fDz = p.m_vecPosition.z - p.m_vecPrevious.z;
    if (fDz < 0.0f)
    {
        const float t = (p.m_fRadius - p.m_vecPrevious.z) / fDz;
        float fVx = p.m_vecPosition.x - p.m_vecPrevious.x;
        float fVy = p.m_vecPosition.y - p.m_vecPrevious.y;
        const float fScale = t <= 0.0f ? 0.0f : (t < 1.0f ? t : 1.0f);
        fVx *= fScale;
        fVy *= fScale;
        p.m_vecPosition.x += (p.m_vecPrevious.x + fVx - p.m_vecPosition.x) * p.m_fFriction;
        p.m_vecPosition.y += (p.m_vecPrevious.y + fVy - p.m_vecPosition.y) * p.m_fFriction;
    }
    p.m_vecPosition.z = p.m_fRadius;
    p.m_vecPrevious.x += (p.m_vecPosition.x - p.m_vecPrevious.x) * p.m_fFriction;
    p.m_vecPrevious.y += (p.m_vecPosition.y - p.m_vecPrevious.y) * p.m_fFriction;
    p.m_vecPrevious.z += (p.m_fRadius - p.m_vecPrevious.z) * p.m_fFriction;
}

void ApplyCorrections(std::vector<SDroopParticle>& vParticles, const std::vector<SDroopSegment>& vSegments)
{
    const int64_t n = Count(vParticles);
    SkinParallelFor(n,
                    [&](int64_t i)
                    {
                        SDroopParticle& p = vParticles[static_cast<size_t>(i)];
                        if (p.m_bPinned)
                            return;
                        if (i < n - 1)
                            p.m_vecPosition += vSegments[static_cast<size_t>(i)].m_vecCorrection;
                        if (i > 0)
                            p.m_vecPosition -= vSegments[static_cast<size_t>(i - 1)].m_vecCorrection;
                        CollideWithGround(p);
                    });
}

ZizVec3 SphereCentre(const std::vector<SDroopParticle>& vParticles, const SDroopCollisionParticle& s)
{
    const ZizVec3& a = vParticles[static_cast<size_t>(s.m_nVertex)].m_vecPosition;
    if (s.m_fFraction <= 0.0f)
        return a;
    const ZizVec3& b = vParticles[static_cast<size_t>(s.m_nVertex) + 1].m_vecPosition;
    return a + (b - a) * s.m_fFraction;
}

// Moves the particles under a sphere by a push, each by its share, and damps them by friction.
void PushSphere(std::vector<SDroopParticle>& vParticles, const SDroopCollisionParticle& s, const ZizVec3& vecPush)
{
    SDroopParticle& a = vParticles[static_cast<size_t>(s.m_nVertex)];
    a.m_vecPosition += vecPush * (1.0f - s.m_fFraction);
    a.m_vecPrevious += (a.m_vecPosition - a.m_vecPrevious) * a.m_fFriction;
    if (s.m_fFraction > 0.0f)
    {
        SDroopParticle& b = vParticles[static_cast<size_t>(s.m_nVertex) + 1];
        b.m_vecPosition += vecPush * s.m_fFraction;
        b.m_vecPrevious += (b.m_vecPosition - b.m_vecPrevious) * b.m_fFriction;
    }
}

void SelfCollide(std::vector<SDroopParticle>& vParticles, const std::vector<SDroopCollisionParticle>& vSpheres)
{
    for (size_t a = 0; a < vSpheres.size(); ++a)
    {
        const ZizVec3 vecA = SphereCentre(vParticles, vSpheres[a]);
        for (size_t b = a + 2; b < vSpheres.size(); ++b)
        {
            const ZizVec3 d = SphereCentre(vParticles, vSpheres[b]) - vecA;
            const float fReach = vSpheres[a].m_fRadius + vSpheres[b].m_fRadius;
            const float fSquared = d.LengthSquared();
            if (!(fSquared > 0.0f && fSquared < fReach * fReach))
                continue;
            const float fLength = std::sqrt(fSquared);
            const ZizVec3 c = d * ((fReach - fLength) * 0.5f / fLength);
            PushSphere(vParticles, vSpheres[a], c * -1.0f);
            PushSphere(vParticles, vSpheres[b], c);
        }
    }
}

// Rebuilds every frame along the new shape, carrying the X axis down the chain.
void RebuildFrames(std::vector<CSpineVertex>& vSpine)
{
    const int n = static_cast<int>(vSpine.size());
    for (int j = 0; j < n; ++j)
    {
        ZizVec3 t = vSpine[static_cast<size_t>(std::min(j + 1, n - 1))].m_vecPosition -
                    vSpine[static_cast<size_t>(std::max(j - 1, 0))].m_vecPosition;
        t.Normalize();
        const ZizVec3 vecPrevX = vSpine[static_cast<size_t>(std::max(j - 1, 0))].m_matFrame.GetAxis(0);
        ZizVec3 y = t.Cross(vecPrevX);
        y.Normalize();
        ZizVec3 x = y.Cross(t);
        x.Normalize();
        ZizMatrix3& m = vSpine[static_cast<size_t>(j)].m_matFrame;
        m.SetAxis(0, x);
        m.SetAxis(1, y);
        m.SetAxis(2, t);
    }
}

float Curve(CBranchNode& cNode, int nRecord, float t)
{
    return cNode.EvaluatePropertyProfile(t, nRecord);
}

// The branch radius at a fraction, never negative.
float RadiusAt(CBranchNode& cNode, float t)
{
    return std::max(0.0f, cNode.m_fRadius * cNode.RadiusProfile(t));
}

void FillParticles(CBranchNode& cNode, SDroopChain& sChain)
{
    const COffsetProperty* pValues = cNode.m_pOffsetProperties;
    const float fFriction = pValues[c_nRecSpineDroopFriction].GetAsFloat(cNode.m_vNodeEdits);
    const float n = static_cast<float>(cNode.m_vSpine.size());
    sChain.m_vParticles.resize(cNode.m_vSpine.size());
    SkinParallelFor(Count(sChain.m_vParticles),
                    [&](int64_t i)
                    {
                        SDroopParticle& p = sChain.m_vParticles[static_cast<size_t>(i)];
                        const float l = static_cast<float>(i) / n;
                        p.m_vecPosition = p.m_vecPrevious = cNode.m_vSpine[static_cast<size_t>(i)].m_vecPosition;
                        p.m_fRadius = RadiusAt(cNode, l);
                        p.m_fWeight = std::clamp(Curve(cNode, c_nRecSpineDroopAmount, l), 0.0f, 1.0f);
                        p.m_fFriction = DroopFriction(fFriction * Curve(cNode, c_nRecSpineDroopFriction, l));
                        p.m_fStiffness =
                            std::clamp(sChain.m_fStiffness * Curve(cNode, c_nRecSpineDroopStiffness, l), 0.0f, 1.0f);
                    });
    sChain.m_vSegments.resize(cNode.m_vSpine.size() - 1);
    SkinParallelFor(static_cast<int64_t>(sChain.m_vSegments.size()),
                    [&](int64_t k)
                    {
                        const size_t s = static_cast<size_t>(k);
                        sChain.m_vSegments[s].m_fRestLength =
                            sChain.m_vParticles[s].m_vecPosition.DistanceTo(sChain.m_vParticles[s + 1].m_vecPosition);
                    });
}

// Lays spheres along the branch 1.5 radii apart. A sphere of no size collides with nothing, so
// past one the walk moves on by a spine segment rather than standing still.
void FillSpheres(CBranchNode& cNode, SDroopChain& sChain)
{
    const int n = static_cast<int>(cNode.m_vSpine.size());
    const float L = cNode.m_fSpineLength;
    for (float w = 0.0f; w <= L;)
    {
        const float fPhi = w / L;
        const int k = static_cast<int>(static_cast<float>(n) * fPhi);
        if (k >= n - 1)
        {
            sChain.m_vSpheres.push_back({cNode.m_vSpine[static_cast<size_t>(n - 1)].GetRadius(), n - 1, 0.0f});
            break;
        }
        const float fRadius = RadiusAt(cNode, fPhi);
        sChain.m_vSpheres.push_back(
            {fRadius, k, (fPhi - static_cast<float>(k) / static_cast<float>(n)) * static_cast<float>(n)});
        const float fStep = 1.5f * fRadius;
        w += fStep > L * 1e-6f ? fStep : L / static_cast<float>(n);
    }
}

void Pin(SDroopParticle& p, int& nPins)
{
    p.m_bPinned = 1;
    ++nPins;
}

// Pins the ends and the extra pins; every pin counts, even two on one particle.
int PinParticles(CBranchNode& cNode, SDroopChain& sChain)
{
    const COffsetProperty* pValues = cNode.m_pOffsetProperties;
    std::vector<SDroopParticle>& vParticles = sChain.m_vParticles;
    const size_t n = vParticles.size();
    int nPins = 0;
    if (pValues[c_nRecSpineDroopPinStart].GetAsBool(cNode.m_vNodeEdits))
        Pin(vParticles[0], nPins);
    if (pValues[c_nRecSpineDroopPinEnd].GetAsBool(cNode.m_vNodeEdits))
        Pin(vParticles[n - 1], nPins);
    const int nExtra = pValues[c_nRecSpineDroopPinAdditional].GetAsInt(cNode.m_vNodeEdits);
    CGenerator* pGenerator = cNode.GetGenerator();
    if (nExtra >= 1 && pGenerator)
    {
        std::vector<float> vFractions;
        cNode.m_pOffsetProperties[c_nRecSpineDroopPinAdditional].ComputeCustomDistribution(
            static_cast<unsigned int>(nExtra + 1), vFractions,
            pGenerator->GetProfileCurveForDerivedProperty(c_nRecSpineDroopPinAdditional), cNode.m_vNodeEdits, false);
        for (size_t i = 1; vFractions.size() > 2 && i + 1 < vFractions.size(); ++i)
        {
            const size_t k =
                std::min(n - 1, static_cast<size_t>(std::max(0.0f, vFractions[i]) * static_cast<float>(n)));
            Pin(vParticles[k], nPins);
        }
    }
    return nPins;
}

void SimulateDroop(CBranchNode& cNode, SDroopChain& sChain, float fGravity)
{
    std::vector<SDroopParticle>& vParticles = sChain.m_vParticles;
    for (int nIteration = 0; nIteration < sChain.m_nIterations; ++nIteration)
    {
        VerletStep(vParticles, fGravity);
        for (int r = 0; r < sChain.m_nResolveSteps; ++r)
        {
            if (sChain.m_fStiffness > 0.0f)
                Bend(vParticles);
            ComputeCorrections(vParticles, sChain.m_vSegments);
            ApplyCorrections(vParticles, sChain.m_vSegments);
            if (!sChain.m_vSpheres.empty())
                SelfCollide(vParticles, sChain.m_vSpheres);
        }
        SkinParallelFor(Count(vParticles),
                        [&](int64_t i)
                        {
                            SDroopParticle& p = vParticles[static_cast<size_t>(i)];
                            ZizVec3& vecSpine = cNode.m_vSpine[static_cast<size_t>(i)].m_vecPosition;
                            p.m_vecPosition = vecSpine + (p.m_vecPosition - vecSpine) * p.m_fWeight;
                            vecSpine = p.m_vecPosition;
                        });
    }
}

} // namespace

void CBranchNode::Droop()
{
    const COffsetProperty* pValues = m_pOffsetProperties;
    if (!pValues || !pValues[c_nRecSpineDroopEnabled].GetAsBool(m_vNodeEdits) ||
        pValues[c_nRecSpineDroopStyle].GetAsInt(m_vNodeEdits) == 0 || m_vSpine.size() < 2 || !(m_fSpineLength > 0.0f))
        return;
    const float fAmount = pValues[c_nRecSpineDroopAmount].GetAsFloat(m_vNodeEdits);
    if (!(fAmount >= 0.001f))
        return;

    SDroopChain sChain;
    sChain.m_fStiffness = pValues[c_nRecSpineDroopStiffness].GetAsFloat(m_vNodeEdits);
    sChain.m_nIterations = pValues[c_nRecSpineDroopIterations].GetAsInt(m_vNodeEdits);
    sChain.m_nResolveSteps = std::max(5, pValues[c_nRecSpineDroopResolveSteps].GetAsInt(m_vNodeEdits));
    FillParticles(*this, sChain);
    if (pValues[c_nRecSpineDroopSelfCollide].GetAsBool(m_vNodeEdits))
        FillSpheres(*this, sChain);
    const int nPins = PinParticles(*this, sChain);
    float fShortest = sChain.m_vSegments[0].m_fRestLength;
    for (const SDroopSegment& s : sChain.m_vSegments)
        fShortest = std::min(fShortest, s.m_fRestLength);
    SimulateDroop(*this, sChain, fAmount * fShortest * 0.5f * static_cast<float>(nPins + 1));
    RebuildFrames(m_vSpine);
}
