// Where a geometry force takes its shape from: the generators it is fed by, the pass order their
// users need, the container forces other forces name, legacy collections and inclusion in the model.
#include "scene/forces/CForceObject.h"

#include "assets/CAssets.h"
#include "model/generation/CForceGroup.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

#include <algorithm>
#include <cstdio>

namespace
{

// A generator's pass as "Generation:Shared:Pass" holds it.
int PassOf(const CGenerator* pGenerator)
{
    return pGenerator->GetPassIndex() + 1;
}

// Sets a generator's curve to the value when it holds another one; properties that are not
// curves are left alone.
void SetCurveIfDifferent(CGenerator* pGenerator, const char* szName, float fValue)
{
    auto* pCurve = dynamic_cast<CSplineProperty*>(pGenerator->GetProperty(szName));
    if (!pCurve || pCurve->GetAsDouble() == fValue)
        return;
    pCurve->SetValue(fValue);
    pCurve->MarkAsDirty();
}

} // namespace

void CForceObject::MaAddGenerators(std::vector<CGenerator*>& vGenerators)
{
    for (CGenerator* pGenerator : vGenerators)
        m_cGenerators.Add(pGenerator);
    if (m_pModel)
        m_pModel->Invalidate();
}

void CForceObject::MaReplaceGenerators(std::vector<CGenerator*>& vGenerators)
{
    m_cGenerators.Clear();
    MaAddGenerators(vGenerators);
}

void CForceObject::MaRemoveGenerators(std::vector<CGenerator*>& vGenerators)
{
    for (CGenerator* pGenerator : vGenerators)
        m_cGenerators.Remove(pGenerator);
    if (m_pModel)
        m_pModel->Invalidate();
}

void CForceObject::GetGenerators(std::vector<CGenerator*>& vOut)
{
    m_cGenerators.GetGenerators(vOut);
}

void CForceObject::GetGeneratorsAsSet(std::set<CGenerator*>& setOut)
{
    m_cGenerators.GetGenerators(setOut);
}

void CForceObject::MaGetGenerators(std::vector<CGenerator*>& vOut) const
{
    vOut.insert(vOut.end(), m_setSourceGenerators.begin(), m_setSourceGenerators.end());
}

void CForceObject::MaFetchGenerators()
{
    if (m_eType != Geometry || m_eSource != 1)
    {
        m_setSourceGenerators.clear();
        return;
    }
    m_cGenerators.GetGenerators(m_setSourceGenerators);
    char szLabel[64];
    std::snprintf(szLabel, sizeof(szLabel), "Geometry:Select generators (%d)",
                  static_cast<int>(m_cGenerators.GetGuids().size()));
    if (m_pSelectGenerators->GetDisplayName() != szLabel)
    {
        m_pSelectGenerators->SetDisplayName(szLabel);
        ZizSysApp::m_pZizSysApp->RedrawPropertyBars(false, false);
    }
}

void CForceObject::MaSetGeneratorsAsSource()
{
    if (m_pSource->GetAsInt() != 1)
        m_pSource->SetAsInt(1);
}

void CForceObject::SelectGenerators()
{
    if (m_eType != Geometry || m_eSource != 1)
        return;
    ZizSysApp::m_pZizSysApp->SelectAll(false, true);
    m_cGenerators.SelectAll();
    ZizSysApp::m_pZizSysApp->RedrawGenerationEditor(true, false);
}

bool CForceObject::MaUsesGenerator(CGenerator* pGenerator) const
{
    return m_setSourceGenerators.count(pGenerator) != 0;
}

bool CForceObject::MaShouldWarnAboutPasses(CGenerator* pUser) const
{
    if (m_eType != Geometry || m_eSource != 1 || m_setSourceGenerators.empty() || !pUser)
        return false;
    if (m_bSourcesComplete && std::all_of(m_setSourceGenerators.begin(), m_setSourceGenerators.end(),
                                          [&](const CGenerator* p) { return PassOf(p) < PassOf(pUser); }))
        return false;
    return !m_setSourceGenerators.count(pUser);
}

int CForceObject::MaGetHighestPass() const
{
    if (m_eType != Geometry || m_eSource != 1)
        return 0;
    int nHighest = 0;
    for (const CGenerator* pSource : m_setSourceGenerators)
        nHighest = std::max(nHighest, PassOf(pSource));
    return nHighest + 1;
}

void CForceObject::GatherContainers(CTreeModel* model, const std::string& names, std::vector<CForceObject*>& out,
                                    CForceObject* skip)
{
    if (!model || names.empty())
        return;
    std::vector<std::string> vPieces;
    size_t uiStart = 0;
    while (uiStart <= names.size())
    {
        const size_t uiEnd = std::min(names.find(' ', uiStart), names.size());
        if (uiEnd > uiStart)
            vPieces.push_back(names.substr(uiStart, uiEnd - uiStart));
        uiStart = uiEnd + 1;
    }
    for (CForceObject* pForce : model->m_vForces)
    {
        if (pForce == skip || pForce->m_pType->PeekAsInt() != Geometry)
            continue;
        const std::string& strName = pForce->GetName();
        if (std::any_of(vPieces.begin(), vPieces.end(),
                        [&](const std::string& s) { return strName.find(s) != std::string::npos; }))
            out.push_back(pForce);
    }
}

void CForceObject::HandlePotentialContainerChange(CForceObject* pChanged)
{
    std::vector<CForceObject*> vInclusion, vExclusion;
    GatherContainers(m_pModel, m_pIncludeContainers->GetAsString(), vInclusion, this);
    GatherContainers(m_pModel, m_pExcludeContainers->GetAsString(), vExclusion, this);
    if (!m_pModel)
        return;
    if (std::find(vInclusion.begin(), vInclusion.end(), pChanged) != vInclusion.end())
        m_pModel->ForceChanged(this, true);
    if (std::find(vExclusion.begin(), vExclusion.end(), pChanged) != vExclusion.end())
        m_pModel->ForceChanged(this, true);
}

bool CForceObject::ReplaceCollectionIfNecessary()
{
    if (m_eType != Geometry || !m_pModel)
        return false;
    const int nMesh = m_pMesh->GetAsInt();
    CAssets* pAssets = m_pModel->GetAssets();
    const auto it = pAssets->m_mapMeshIndices.find(nMesh);
    if (nMesh == 0 || it == pAssets->m_mapMeshIndices.end() ||
        !pAssets->m_vMeshes[static_cast<size_t>(it->second)].m_bCollection)
        return false;
    std::vector<CGenerator*> vSources;
    for (CGenerator* pGenerator : m_pModel->m_vGenerators)
    {
        std::vector<int> vIds;
        CVerdeluneBaseObject::GetCollectionIds(pGenerator->m_vCollectionGroups, vIds);
        if (std::find(vIds.begin(), vIds.end(), nMesh) != vIds.end())
            vSources.push_back(pGenerator);
    }
    m_pSource->SetAsInt(1);
    MaReplaceGenerators(vSources);
    for (CGenerator* pGenerator : m_pModel->m_vGenerators)
    {
        for (CForceGroup* pGroup : pGenerator->m_vForceGroups)
        {
            if (!pGroup || pGroup->m_pForce != this || !pGroup->IsEnabledForCompute())
                continue;
            SetCurveIfDifferent(pGenerator, "Forces:Obstruction:Max iterations",
                                static_cast<float>(m_pMaxIterations->GetAsDouble()));
            SetCurveIfDifferent(pGenerator, "Forces:Obstruction:Deflection limit",
                                static_cast<float>(m_pMaxAngle->GetAsDouble()));
            pGroup->Touch();
            if (ZizProperty* pKeep = pGenerator->GetProperty("Forces:Obstruction:Keep action"))
                pKeep->SetAsInt(m_pKeepAction->GetAsInt());
            if (ZizProperty* pPass = pGenerator->GetProperty("Generation:Shared:Pass"))
                pPass->SetAsInt(2);
        }
    }
    return true;
}

void CForceObject::EnableCollection(int nId)
{
    for (SCollectionGroup& sGroup : m_vCollections)
    {
        if (sGroup.m_nAssetId == nId && sGroup.m_pProperty && !sGroup.m_pProperty->GetAsBool())
        {
            sGroup.m_pProperty->SetAsBool(true);
            sGroup.m_pProperty->ValueChanged();
        }
    }
}

bool CForceObject::IncludedInModel(bool) const
{
    return m_pType->PeekAsInt() == Geometry && m_pIncludeInModel->PeekAsBool();
}
