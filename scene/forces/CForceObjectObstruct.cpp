// How a spine segment that runs into the meshes of its obstructing forces is bent away: it slides
// along the surface at a clearance, may follow the surface with noise and bounce off it, and gives
// up in the node's chosen way when no acceptable direction exists. Rays and closest points go to
// every force of the node's record at once, through its super-scene.
#include "scene/forces/CForceObject.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

ZizVec3 Normalised(const ZizVec3& v)
{
    return v.LengthSquared() > 0.0f ? v.Normalized() : v;
}

// The direction from pos to the point of the plane at the clearance over the surface point S
// (unit normal n) that lies `length` away from pos, measured from pos's foot on that plane.
ZizVec3 OffsetDirection(const ZizVec3& pos, const ZizVec3& S, const ZizVec3& n, float fLength, float fClearance)
{
    const ZizVec3 P = S + n * fClearance;
    const ZizVec3 C = pos + n * (P - pos).Dot(n);
    const ZizVec3 D = Normalised(P - C);
    const float fFoot = (pos - C).Length();
    const float a = std::sqrt(std::fabs(fLength * fLength - fFoot * fFoot));
    return Normalised(C + D * a - pos);
}

struct SObstructCall
{
    const ZizVec3& m_vecRefDir;
    const ZizVec3& m_vecPos;
    float m_fLength;
    float m_fClearance;
    float m_fReach;
    CForceObject::SObstruct& m_sRecord;
    ZizVec3* m_pContact;
    bool m_bRecorded = false;

    bool Cast(const ZizVec3& o, const ZizVec3& d, ZizVec3* pHit, ZizVec3* pNormal, ZizVec3* pBinormal, unsigned* pGeom,
              unsigned* pPrim, bool bSkip) const
    {
        return CForceObject::MaCastRay(m_sRecord.m_pSuperScene, o, d, pHit, pNormal, nullptr, pBinormal, nullptr, pGeom,
                                       pPrim, bSkip);
    }
    void Record(const ZizVec3& p)
    {
        if (!m_bRecorded && m_pContact && m_sRecord.m_bPrimary && m_sRecord.m_bRecordContact)
        {
            *m_pContact = p;
            m_bRecorded = true;
        }
    }
    // The hits of one march from p along dir, averaged into a slide direction V and a normal N.
    int March(ZizVec3& p, const ZizVec3& dir, ZizVec3& V, ZizVec3& N)
    {
        unsigned uiLastGeom = 0xFFFFFFFFu, uiLastPrim = 0xFFFFFFFFu;
        int k = 0;
        for (int s = 1; s <= 10; ++s)
        {
            ZizVec3 h, n;
            unsigned uiGeom = 0, uiPrim = 0;
            if (!Cast(p, dir, &h, &n, nullptr, &uiGeom, &uiPrim, m_sRecord.m_bSkipBackfaces))
                break;
            p = p + dir * (0.01f * m_fLength);
            if (uiGeom == uiLastGeom && uiPrim == uiLastPrim)
                break;
            uiLastGeom = uiGeom;
            uiLastPrim = uiPrim;
            if ((h - m_vecPos).Length() >= m_fReach * m_sRecord.m_fReachFactor + m_fLength)
                break;
            Record(h);
            if (n.Dot(dir) >= 0.0f)
                n = -n;
            V = V + OffsetDirection(m_vecPos, h, n, m_fLength, m_fClearance);
            N = N + n;
            ++k;
        }
        return k;
    }
};

} // namespace

float CForceObject::SObstruct::ComputeFollowAngle()
{
    return m_fFollowAngle + m_cNoise.Noise(m_fNoisePosition * m_fNoiseTurbulence * m_fNoiseTurbulenceScale) *
                                m_fNoiseAmountScale * m_fNoiseAmount;
}

float CForceObject::SObstruct::ComputeBounce()
{
    CRandom cDraw(0);
    cDraw.m_uiIndex = m_uiBounceIndex;
    const float r1 = cDraw.GetUniform();
    m_uiBounceIndex = cDraw.m_uiIndex;
    if (m_fBounceChance * m_fBounceChanceScale <= r1)
        return 0.0f;
    const float r2 = cDraw.GetUniform();
    m_uiBounceIndex = cDraw.m_uiIndex;
    const float b = std::max(0.0f, m_fBounceStrength * (1.0f - m_fBounceVariation + m_fBounceVariation * r2));
    m_fBounce = b;
    return b * m_fBounceStrengthScale;
}

int CForceObject::MaCollideObstruct(const ZizVec3& vecRefDir, const ZizVec3& vecPos, ZizVec3& vecDir, float fLength,
                                    float fClearance, float fReach, float fPassThrough, SObstruct* pObstruct,
                                    bool& bHandled, bool& bTooBent, ZizVec3* pContact)
{
    if (!pObstruct || (m_eSource == 0 && m_uiMeshGeometryId == 0xFFFFFFFFu))
        return 0;
    if (!pObstruct->m_pSuperScene)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL] Superscene not initialized for obstruction.\n");
        return 0;
    }
    SObstruct& r = *pObstruct;
    SObstructCall sCall{vecRefDir, vecPos, fLength, fClearance, fReach, r, pContact};
    const int nCap = std::min(r.m_nMaxIterations, 30);
    unsigned uiResult = 0;

    // Look-ahead: longer probes on copies of the record pull the direction early.
    if (r.m_bPrimary && r.m_nLookAhead > 0)
    {
        const int M = r.m_nLookAhead;
        for (int k = M; k >= 1; --k)
        {
            SObstruct sCopy = r;
            sCopy.m_bPrimary = false;
            ZizVec3 d = vecDir;
            bool bProbeBent = false;
            if (MaCollideObstruct(vecRefDir, vecPos, d, float(k + 1) * fLength, fClearance, fReach, fPassThrough,
                                  &sCopy, bHandled, bProbeBent, nullptr) != 0)
                uiResult = 1;
            const float w = 1.0f - float(k) / float(M + 1);
            vecDir = Normalised(vecDir + (d - vecDir) * w);
        }
    }

    // Deflection iterations: slide along what the probe runs into, leaning toward the normal.
    bool bDeflected = false;
    if (r.m_nMaxIterations > 1)
    {
        ZizVec3 p = vecPos;
        for (int i = 1;;)
        {
            ZizVec3 V, N;
            const int k = sCall.March(p, vecDir, V, N);
            if (k == 0)
                break;
            const ZizVec3 Va = Normalised(V * (1.0f / float(k)));
            const ZizVec3 Na = Normalised(N * (1.0f / float(k)));
            const float g = float(i - 1) / float(nCap);
            vecDir = Normalised(Va + (Na - Va) * g);
            if (vecRefDir.AngleTo(vecDir) > r.m_fDeflectionLimit)
                vecDir = -vecDir;
            bDeflected = true;
            if (++i >= nCap)
                break;
        }
    }

    // Follow the surface near the segment's end, turned by the follow angle.
    if (r.m_fFollowStrength > 0.0f && fClearance > 0.0f)
    {
        ZizVec3 E = vecPos + vecDir * fLength;
        ZizVec3 c;
        if (MaClosestPoint(E, c, &r, FLT_MAX, nullptr))
        {
            const float x = ((E - c).Length() - fClearance) / (0.5f * fClearance);
            const float w = x <= 0.0f ? 1.0f : (x < 1.0f ? (1.0f - x) * (1.0f - x) : 0.0f);
            ZizVec3 n, b;
            if (sCall.Cast(E, Normalised(c - E), nullptr, &n, &b, nullptr, nullptr, false))
            {
                const float fPhi = r.ComputeFollowAngle();
                if (fPhi != 0.0f)
                {
                    ZizMatrix3 cTurn(true);
                    cTurn.Rotate(n, fPhi);
                    b = cTurn * b;
                }
                vecDir = Normalised(vecDir + b * (r.m_fFollowStrength * w));
            }
            if (r.m_fBounceChance > 0.0f && r.m_fBounce <= 0.0f && w > 0.9f)
            {
                r.m_fBounce = r.ComputeBounce();
                r.m_fBounceDecay = r.m_fBounce * r.m_fBounceRecovery * r.m_fBounceRecoveryScale * 0.05f;
            }
        }
    }

    bool bCheckBend = !bDeflected || 0.1f * fLength > fClearance;

    // Settling: push the end out of the reach of the surface.
    bool bEngaged = false;
    if (r.m_bPrimary && r.m_nMaxIterations > 0)
    {
        ZizVec3 E = vecPos + vecDir * fLength;
        bool bPushed = false;
        int nPass = 0;
        bool bClear = false, bNone = false;
        for (; nPass < nCap; ++nPass)
        {
            ZizVec3 c;
            if (!MaClosestPoint(E, c, &r, FLT_MAX, nullptr))
            {
                bNone = true;
                break;
            }
            if ((E - c).Length() >= fReach * r.m_fReachFactor)
            {
                bClear = true;
                break;
            }
            sCall.Record(c);
            vecDir = OffsetDirection(vecPos, c, Normalised(E - c), fLength, fClearance);
            E = vecPos + vecDir * fLength;
            bPushed = true;
        }
        if (bClear)
        {
            bEngaged = bDeflected || bPushed;
            bCheckBend = bCheckBend || bEngaged;
        }
        else if (bNone)
            bEngaged = bDeflected || bPushed || !bCheckBend;
        else
            bEngaged = true;
    }
    else
        bEngaged = bDeflected || !bCheckBend;

    const auto giveUp = [&]()
    {
        uiResult = r.m_uiGiveUpAction;
        if (uiResult == 0)
            r.m_bGaveUpKept = true;
    };
    if (bEngaged)
    {
        if (!r.m_bPrimary)
            uiResult = 1;
        else if (bCheckBend)
        {
            if (vecRefDir.AngleTo(vecDir) > r.m_fDeflectionLimit)
            {
                bTooBent = true;
                giveUp();
                if (uiResult > 1)
                    return static_cast<int>(uiResult);
            }
            else
                uiResult = 1;
        }
        else
        {
            giveUp();
            if (uiResult > 1)
                return static_cast<int>(uiResult);
        }
    }

    // Final check: the segment must not still cross a surface.
    ZizVec3 h;
    if (sCall.Cast(vecPos, vecDir, &h, nullptr, nullptr, nullptr, nullptr, r.m_bSkipBackfaces) &&
        (h - vecPos).Length() < fLength)
        giveUp();
    if (vecRefDir.AngleTo(vecDir) > r.m_fDeflectionLimit)
    {
        bTooBent = true;
        giveUp();
    }
    if (uiResult == 1)
        bHandled = true;
    return static_cast<int>(uiResult);
}
