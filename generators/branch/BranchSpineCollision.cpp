#include "generators/branch/BranchSpineCollision.h"

#include "generators/branch/BranchForceDebug.h"
#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cstdio>

using namespace BranchRec;

namespace
{

constexpr float c_fMinTurn = 0.0001f;
constexpr float c_fStrongFollow = 3.0f;
constexpr int c_nKeepHits = 1;
constexpr int c_nKeepMisses = 2;
constexpr int c_nRejectEscapees = 3;
constexpr EMessage c_eRemovedTooBent = static_cast<EMessage>(37);
constexpr EMessage c_eRemovedNoSolution = static_cast<EMessage>(38);
constexpr EMessage c_eCrawlingErrorLikely = static_cast<EMessage>(39);
constexpr EMessage c_eNipped = static_cast<EMessage>(40);
constexpr EMessage c_eStoppedNoSolution = static_cast<EMessage>(42);
constexpr EMessage c_eStoppedTooBent = static_cast<EMessage>(43);
constexpr EMessage c_ePrunedNoSolution = static_cast<EMessage>(44);
constexpr EMessage c_ePrunedTooBent = static_cast<EMessage>(45);
constexpr ZizVec4 c_vecOrange(1.0f, 0.5f, 0.0f, 1.0f);
// The arrow of a removal mark at the branch's start.
const ZizVec3 c_vecRemovalArrow(-5.0f, 0.0f, 0.0f);

} // namespace

bool SBranchSpineCollision::FillObstruction(CBranchNode& cNode)
{
    bool bNotReady = false;
    m_pObstruct = cNode.FillObstruct(&m_sRecord, false, bNotReady);
    if (!bNotReady)
        return true;
    EndScene();
    cNode.Destroy();
    return false;
}

void SBranchSpineCollision::Prepare(CBranchNode& cNode, const std::vector<char>& vEnabled, CForceObject* pObstruct,
                                    int nCount, float fStep)
{
    m_vEnabled = vEnabled;
    m_vEnabled.resize(cNode.m_vForceProperties.size(), 0);
    m_vTouched.assign(m_vEnabled.size(), 0);
    m_pObstruct = pObstruct;
    m_nCount = nCount;
    m_fStep = fStep;
}

int SBranchSpineCollision::Obstruct(CBranchNode& cNode, int i, float t, const ZizVec3& vecStepStart, const ZizVec3& p,
                                    ZizVec3& d, float r0, float r1, bool& bHit, bool& bTooBent)
{
    m_bCollisionRan = true;
    m_bObstructionRan = true;
    m_sRecord.m_fNoisePosition = t;
    const bool bBeforeHit = m_nFirstHit < 0 || m_nFirstHit == m_nCount - 1;
    const float u = bBeforeHit ? t : static_cast<float>(i - m_nFirstHit) / static_cast<float>(m_nCount - m_nFirstHit);
    m_sRecord.m_fNoiseAmountScale = cNode.Profile(u, c_nRecForcesObstructionFollowNoiseAmount);
    m_sRecord.m_fNoiseTurbulenceScale = cNode.Profile(u, c_nRecForcesObstructionFollowNoiseTurbulence);
    m_sRecord.m_fBounceChanceScale = cNode.Profile(u, c_nRecForcesObstructionBounceChance);
    m_sRecord.m_fBounceStrengthScale = cNode.Profile(u, c_nRecForcesObstructionBounceStrength);
    m_sRecord.m_fBounceRecoveryScale = cNode.Profile(u, c_nRecForcesObstructionBounceRecovery);
    m_sRecord.m_uiSegment = static_cast<unsigned>(i);
    m_sRecord.m_bRecordContact = m_nFirstHit < 0;
    ++m_nEvaluations;
    m_nStrongForces += m_sRecord.m_fFollowStrength > c_fStrongFollow ? 1 : 0;
    return m_pObstruct->MaCollideObstruct(vecStepStart, p, d, m_fStep, r0, r1, static_cast<float>(i) * m_fStep,
                                          &m_sRecord, bHit, bTooBent, &m_vecHitPoint);
}

bool SBranchSpineCollision::Apply(CBranchNode& cNode, int i, int nKind, bool bTooBent, bool& bStopped)
{
    switch (nKind)
    {
    case 0:
    case 1:
        return true;
    case 2:
        cNode.ReportNewMessage(bTooBent ? c_ePrunedTooBent : c_ePrunedNoSolution);
        cNode.m_bUnstopped = false;
        m_bPruned = true;
        if (!m_bDrawn)
            m_nPruneIndex = i + 1 == m_nCount ? -1 : i + 1;
        return true;
    case 3:
        cNode.ReportNewMessage(bTooBent ? c_eStoppedTooBent : c_eStoppedNoSolution);
        cNode.m_bUnstopped = false;
        bStopped = true;
        return true;
    case 4:
        cNode.ReportNewMessage(bTooBent ? c_eRemovedTooBent : c_eRemovedNoSolution);
        MarkRemoval(cNode, bTooBent ? " Destroyed (too bent) " : " Destroyed (no solution) ", c_vecRemovalArrow, i);
        cNode.Destroy();
        return false;
    default:
        if (m_bDrawn)
            ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - '%s']Invalid collision type.\n",
                                                    cNode.GetName().c_str());
        else
            ZizSysApp::m_pZizSysApp->PrintToConsole("<error>[INTERNAL ERROR - '%s']Invalid collision type [%d].\n",
                                                    cNode.GetName().c_str(), nKind);
        return true;
    }
}

bool SBranchSpineCollision::SurvivesNip(CBranchNode& cNode, size_t k, const ZizVec3& p, float r1)
{
    if (!cNode.m_bWelded || !cNode.m_pWeldData)
        return true;
    const ZizVec3 w = cNode.m_pWeldData->m_vecUnweldedStart;
    const ZizVec3 vecDirection = (w - p).Normalized();
    if (!cNode.m_vForceProperties[k].m_pForce->NipIt(p, vecDirection, (w - p).Length(), r1 * m_sRecord.m_fReachFactor,
                                                     false, nullptr, nullptr))
        return true;
    const CGenerator* pGenerator = cNode.GetGenerator();
    if (m_pDebug && m_pDebug->m_bOn && pGenerator && pGenerator->IsSelected())
        m_pDebug->AddMark(" Nipped ", p, vecDirection * -4.0f, c_vecOrange, c_vecOrange);
    cNode.ReportNewMessage(c_eNipped);
    cNode.Destroy();
    return false;
}

void SBranchSpineCollision::MarkRemoval(CBranchNode& cNode, const char* szLabel, const ZizVec3& vecArrow,
                                        int nLastStep) const
{
    if (m_pDebug)
        m_pDebug->AddRemoval(cNode, szLabel, vecArrow, nLastStep);
}

bool SBranchSpineCollision::Pass(CBranchNode& cNode, int i, const ZizVec3& vecStepStart, const ZizVec3& p,
                                 ZizMatrix3& F, ZizVec3& q)
{
    if (m_bPruned)
        return true;
    const int N = m_nCount;
    if (!m_bDrawn && m_sRecord.m_nLookAhead >= N - i - 4)
        m_sRecord.m_nLookAhead = std::max(N - i - 5, 0);
    const float t = static_cast<float>(i) / static_cast<float>(N - 1);
    const float tNext = i < N - 1 && !m_bDrawn ? static_cast<float>(i + 1) / static_cast<float>(N - 1) : t;
    const float R = cNode.m_fRadius;
    const float r0 = std::max(0.0f, R * cNode.RadiusProfile(t));
    const float r1 = std::max(0.0f, R * cNode.RadiusProfile(tNext));
    const ZizVec3 vecOld = F.GetAxis(2);
    ZizVec3 d = vecOld;
    bool bStopped = false;
    bool bTurned = false;
    const size_t K = m_vEnabled.size();
    for (size_t k = 0; k <= K; ++k)
    {
        bool bHit = false;
        bool bTooBent = false;
        int nKind = 0;
        if (k < K)
        {
            CForceObject* pForce = cNode.m_vForceProperties[k].m_pForce;
            if (!m_vEnabled[k] || !pForce ||
                (pForce->m_eType == CForceObject::Geometry &&
                 std::find(m_sRecord.m_vForces.begin(), m_sRecord.m_vForces.end(), pForce) !=
                     m_sRecord.m_vForces.end()))
                continue;
            ++m_nEvaluations;
            nKind = pForce->Collide(vecStepStart, p, d, m_fStep, r0, r1, static_cast<float>(i) * m_fStep,
                                    static_cast<int>(k), bHit, m_bCollisionRan);
        }
        else if (m_pObstruct)
        {
            nKind = Obstruct(cNode, i, t, vecStepStart, p, d, r0, r1, bHit, bTooBent);
            if (nKind != 0 && bHit && m_pDebug && m_pDebug->IsStep(i))
                m_pDebug->AddMark(" Hit! ", p, m_vecHitPoint - p, ZizVec4(1.0f, 0.0f, 0.0f, 1.0f),
                                  ZizVec4(1.0f, 1.0f, 1.0f, 1.0f));
        }
        else
            continue;
        if (k == K && !m_bDrawn && cNode.EnumValue(c_nRecForcesObstructionKeepAction) == c_nRejectEscapees && m_bInside)
        {
            for (size_t e = 0; e < K && m_bInside; ++e)
            {
                if (m_vEnabled[e] && !cNode.m_vForceProperties[e].m_pForce->MaPointInside(q, m_fStep))
                    m_bInside = false;
            }
        }
        if (!Apply(cNode, i, nKind, bTooBent, bStopped))
            return false;
        if (bHit)
        {
            if (!m_bDrawn)
                cNode.m_vSpine[static_cast<size_t>(i)].m_bFlag0 = 1;
            cNode.m_bCollidedWithForce = true;
            if (k < K)
                m_vTouched[k] = 1;
            if (m_nFirstHit < 0)
                m_nFirstHit = i;
            m_bTouched = true;
        }
        if (nKind == 1)
            bTurned = true;
        if (k < K && i == 1 && !m_bDrawn && !SurvivesNip(cNode, k, p, r1))
            return false;
    }
    if (bTurned)
    {
        const float fAngle = vecOld.AngleToRightNormalized(d.Normalized());
        if (fAngle > c_fMinTurn)
        {
            ZizMatrix3 cTurn(true);
            cTurn.Rotate(vecOld.Cross(d).Normalized(), fAngle);
            F.MultiplyLeft(cTurn);
            F.OrthoNormalize();
        }
        q = p + F.GetAxis(2) * m_fStep;
    }
    if (bStopped && m_bDrawn)
        cNode.m_fStopFraction = t;
    else if (bStopped && cNode.m_fStopFraction < 0.0f)
    {
        cNode.m_fStopFraction = t;
        cNode.m_fSpineLength *= t;
        cNode.m_fFirstSpineLength = cNode.m_fSpineLength;
    }
    return true;
}

bool SBranchSpineCollision::KeepAfterWalk(CBranchNode& cNode)
{
    if (m_sRecord.m_bGaveUpKept)
        cNode.ReportNewMessage(c_eCrawlingErrorLikely);
    const bool bGround = cNode.m_bHitGround && !cNode.m_uiFlags.m_bExtension;
    bool bRemove = bGround;
    const int nKeep = cNode.EnumValue(c_nRecForcesObstructionKeepAction);
    if (m_bCollisionRan)
    {
        if (nKeep == c_nKeepHits)
            bRemove = bRemove || !m_bTouched;
        else if (nKeep == c_nKeepMisses)
            bRemove = bRemove || m_bTouched;
    }
    if (bRemove)
    {
        MarkRemoval(cNode, cNode.m_bHitGround ? " Destroyed (hit ground) " : " Destroyed (keep action) ",
                    c_vecRemovalArrow, -1);
        cNode.Destroy();
        return false;
    }
    if (nKeep == c_nRejectEscapees && !m_bInside)
    {
        const std::vector<CSpineVertex>& vSpine = cNode.m_vSpine;
        const ZizVec3 vecArrow = vSpine.size() < 2 ? ZizVec3(2.0f, 0.0f, 0.0f)
                                                   : (vSpine[1].m_vecPosition - vSpine[0].m_vecPosition).Normalized() *
                                                         (5.0f * cNode.m_fRadius);
        MarkRemoval(cNode, " Rejected escapee ", vecArrow, -1);
        cNode.Destroy();
        return false;
    }
    return true;
}
