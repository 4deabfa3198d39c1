#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/CCollisionObject.h"
#include "scene/CGeoCapture.h"
#include "scene/CProjector.h"
#include "scene/CSceneCamera.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cfloat>
#include <type_traits>

namespace
{

// The shared unique-name rule: while some other object of the list bears the candidate, count
// its last word up when it is a 32-bit integer, else append the word "2".
template <class T, class GetName>
std::string UniqueName(std::string strCandidate, const std::vector<T*>& vObjects, const T* pExclude, GetName getName)
{
    for (bool bTaken = true; bTaken;)
    {
        bTaken = false;
        for (const T* pObject : vObjects)
        {
            if (pObject == pExclude || getName(pObject) != strCandidate)
                continue;
            bTaken = true;
            strCandidate = ZizNextNameCandidate(strCandidate);
            break;
        }
    }
    return strCandidate;
}

// A scene object without a stored name goes by "undefined", as every named object does.
std::string NameOf(const std::string& strStored)
{
    return strStored.empty() ? std::string("undefined") : strStored;
}

// Outside file loading and the art-director view the new object becomes the only selected one.
template <class T> void SelectAlone(T* pObject)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pHost->IsLoading() || pHost->IsArtDirectorShowing())
        return;
    pHost->SelectAll(false, false);
    if constexpr (std::is_base_of_v<ZizSandboxIcon, T>)
        pObject->Select(true);
    else
        pObject->m_bSelected = true;
    pHost->SelectionChanged(false);
}

} // namespace

std::string CTreeModel::UniqueGeneratorName(const std::string& strName, const CGenerator* pExclude) const
{
    return UniqueName(strName, m_vGenerators, pExclude, [](const CGenerator* p) { return p->GetName(); });
}

std::string CTreeModel::UniqueForceName(const std::string& strName, const CForceObject* pExclude) const
{
    return UniqueName(strName, m_vForces, pExclude, [](const CForceObject* p) { return p->GetName(); });
}

std::string CTreeModel::UniqueProjectorName(const std::string& strName, const CProjector* pExclude) const
{
    return UniqueName(strName, m_vProjectors, pExclude, [](const CProjector* p) { return NameOf(p->m_strName); });
}

void CTreeModel::AddForce(CForceObject* pForce, const std::string& strName)
{
    if (std::find(m_vForces.begin(), m_vForces.end(), pForce) == m_vForces.end())
    {
        pForce->SetName(UniqueForceName(strName, nullptr));
        pForce->SetLodData(m_nNumLods);
        m_vForces.push_back(pForce);
    }
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->UpdateForces(m_vForces);
    m_bNeedsForceUpdate = false;
    SelectAlone(pForce);
}

void CTreeModel::AddProjector(CProjector* pProjector, const std::string& strName)
{
    if (std::find(m_vProjectors.begin(), m_vProjectors.end(), pProjector) == m_vProjectors.end())
    {
        pProjector->m_strName = UniqueProjectorName(strName, nullptr);
        m_vProjectors.push_back(pProjector);
    }
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    SelectAlone(pProjector);
}

void CTreeModel::AddGeoCapture(CGeoCapture* pCapture)
{
    if (std::find(m_vGeoCaptures.begin(), m_vGeoCaptures.end(), pCapture) == m_vGeoCaptures.end())
        m_vGeoCaptures.push_back(pCapture);
    MeshAssetsChanged(true, false, false);
    MaterialAssetsChanged(false, false, true);
    SelectAlone(pCapture);
}

std::string CTreeModel::UniqueGeoCaptureName(const std::string& strName, const CGeoCapture* pExclude) const
{
    return UniqueName(strName, m_vGeoCaptures, pExclude, [](const CGeoCapture* p) { return NameOf(p->m_strName); });
}

std::string CTreeModel::UniqueCameraName(const std::string& strName) const
{
    return UniqueName(strName, m_vSceneCameras, static_cast<const CSceneCamera*>(nullptr),
                      [](const CSceneCamera* p) { return NameOf(p->GetName()); });
}

std::string CTreeModel::GetUniqueCollisionObjectName(const std::string& strBase) const
{
    for (long long n = 1;; ++n)
    {
        const std::string strCandidate = strBase + " " + std::to_string(n);
        const bool bTaken = std::any_of(m_vCollisionObjects.begin(), m_vCollisionObjects.end(),
                                        [&](const CCollisionObject* p) { return p->GetName() == strCandidate; });
        if (!bTaken)
            return strCandidate;
    }
}

void CTreeModel::ProjectorChanged(CProjector*, bool)
{
    for (CGenerator* pGenerator : m_vActiveGenerators)
    {
        if (!pGenerator->GetTemplateNode() || !pGenerator->GetTemplateNode()->IsBaseNode())
            continue;
        // What feeds a base generator changed: its nodes place again from the projector hits.
        pGenerator->MarkNodesAsDirty(false);
    }
    BreakQuantizedCompute();
    m_bNeedsCompute = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::GeoCaptureChanged(const CGeoCapture*, bool)
{
    m_bNeedsCompleteInvalidation = true;
    ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

void CTreeModel::RestoreGeoCaptureBuddies()
{
    for (CGeoCapture* pCapture : m_vGeoCaptures)
    {
        if (pCapture->m_pBuddy || pCapture->m_eType != 0)
            continue;
        for (CGeoCapture* pOther : m_vGeoCaptures)
        {
            if (pOther == pCapture || pOther->m_guidID != pCapture->m_guidBuddyID)
                continue;
            pOther->SetBuddy(pCapture);
            pCapture->m_pBuddy = pOther;
            break;
        }
    }
}

int CTreeModel::NumProjectors() const
{
    return static_cast<int>(std::count_if(m_vForces.begin(), m_vForces.end(),
                                          [](const CForceObject* p) { return p->GetNormalsProjection() == 1; }));
}

bool CTreeModel::FindClosestPointOnProjectors(const ZizVec3& vecPoint, ZizVec3& vecClosest) const
{
    float fBest = FLT_MAX;
    bool bFound = false;
    for (const CForceObject* pForce : m_vForces)
    {
        if (pForce->GetNormalsProjection() != 1 || pForce->m_eType != CForceObject::Geometry)
            continue;
        ZizVec3 vecCandidate;
        if (!pForce->MaClosestPoint(vecPoint, vecCandidate, nullptr, FLT_MAX, nullptr))
            continue;
        bFound = true;
        const float fDistance = (vecCandidate - vecPoint).Length();
        if (fDistance < fBest)
        {
            fBest = fDistance;
            vecClosest = vecCandidate;
        }
    }
    return bFound;
}

CSceneCamera* CTreeModel::GetSceneCamera(int nIndex) const
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vSceneCameras.size()))
        return nullptr;
    return m_vSceneCameras[static_cast<size_t>(nIndex)];
}

int CTreeModel::GetSceneCameraIndex(const CSceneCamera* pCamera) const
{
    const auto it = std::find(m_vSceneCameras.begin(), m_vSceneCameras.end(), pCamera);
    return it == m_vSceneCameras.end() ? -1 : static_cast<int>(it - m_vSceneCameras.begin());
}
