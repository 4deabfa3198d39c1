// Fitting a drawn branch into the middle of its weld parent's mesh: each control point moves to
// the centre of the hits of a fan of rays round it.
#include "generators/branch/CBranchNode.h"

#include "model/node/CNodeRecords.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizRay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

bool CBranchNode::FitPointToMesh(ZizVec3& vecPoint, const ZizMatrix3& matFrame, float fRadius)
{
    CNode* pParent = GetNodeParent();
    CNode* pWeldParent = pParent ? pParent->GetWeldParent() : nullptr;
    if (!pWeldParent)
        return false;
    if (fRadius < 0.0f)
        fRadius = GetRealRadius();
    constexpr int c_nRays = 100;
    ZizBox3 cBox;
    bool abQuarters[4] = {false, false, false, false};
    for (int k = 0; k < c_nRays; ++k)
    {
        ZizMatrix3 M = matFrame;
        M.RotateZ(static_cast<float>(k) / static_cast<float>(c_nRays) * 360.0f);
        CSkinVertex sHit;
        CSkinVertexExtra sExtra;
        int nOut = 0;
        if (!pWeldParent->RayIntersects(ZizRay(vecPoint, M.GetAxis(0)), 0.0f, sHit, sExtra, m_uiSeedId, FLT_MAX,
                                        m_pWeldHints, nOut) ||
            !(sHit.m_vecPosition.DistanceTo(vecPoint) < 7.0f * fRadius))
            continue;
        cBox.ExpandAround(sHit.m_vecPosition);
        abQuarters[std::min(k * 4 / c_nRays, 3)] = true;
    }
    if (!(abQuarters[0] && abQuarters[1] && abQuarters[2] && abQuarters[3]))
        return false;
    vecPoint = (cBox.m_vecMin + cBox.m_vecMax) * 0.5f;
    return true;
}

void CBranchNode::FitHandDrawnToMesh()
{
    CNode* pParent = GetNodeParent();
    if (!m_pHandDrawn || !m_pHandDrawnSpine || m_pHandDrawnSpine->m_vWorldControlPoints.empty() || !pParent ||
        !pParent->GetWeldParent())
        return;
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "Fit to mesh", false);
    const std::vector<ZizVec3>& vWorld = m_pHandDrawnSpine->m_vWorldControlPoints;
    const std::vector<CSpineVertex>& vSpine = m_sLod.m_vSpineSamples;
    std::vector<ZizVec3> P = vWorld;
    float L = 0.0f;
    for (size_t j = 1; j < P.size(); ++j)
    {
        L += P[j].DistanceTo(P[j - 1]);
        size_t k = 1;
        while (k < vSpine.size() &&
               !(vSpine[k].GetLength() > L && vSpine[k].GetLength() - vSpine[k - 1].GetLength() > 0.0f))
            ++k;
        if (k >= vSpine.size() || k - 1 >= vSpine.size() - 1)
            continue;
        const CSpineVertex& a = vSpine[k - 1];
        const CSpineVertex& b = vSpine[k];
        const float f = (L - a.GetLength()) / (b.GetLength() - a.GetLength());
        ZizMatrix3 matFrame;
        for (int i = 0; i < 9; ++i)
            matFrame.m_fData[i] = a.m_matFrame.m_fData[i] + (b.m_matFrame.m_fData[i] - a.m_matFrame.m_fData[i]) * f;
        FitPointToMesh(P[j], matFrame, a.GetRadius() + (b.GetRadius() - a.GetRadius()) * f);
    }
    std::vector<ZizVec3>& vControl = m_pHandDrawn->m_cControlSpline.m_vPoints;
    for (size_t j = 1; j < P.size() && j < vControl.size(); ++j)
        vControl[j] += m_pHandDrawn->m_matStartInverse * (P[j] - vWorld[j]);
    MarkFrameAsDirty();
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}
