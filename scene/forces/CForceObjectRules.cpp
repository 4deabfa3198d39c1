// How a force answers the property pane and reacts to edits of its own properties.
#include "scene/forces/CForceObject.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "scene/ZizLight.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <algorithm>

namespace
{

bool AnyTransformChanged(const ZizPropertyContainer* pContainer)
{
    for (unsigned int i = 0; i < pContainer->GetNumProperties(); ++i)
    {
        const ZizProperty* pProperty = pContainer->GetProperty(i);
        if (pProperty->HasChanged() && pProperty->GetName().rfind("Transform:", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

bool CForceObject::IsPropertyButton(ZizProperty* pProperty) const
{
    return pProperty == m_pSelectGenerators || ZizDisplayObject::IsPropertyButton(pProperty);
}

void CForceObject::ButtonPressed(ZizProperty* pProperty)
{
    if (pProperty != m_pSelectGenerators)
    {
        ZizDisplayObject::ButtonPressed(pProperty);
        return;
    }
    SelectGenerators();
}

bool CForceObject::IsPropertyVisible(ZizProperty* pProperty) const
{
    const bool bGeometry = m_eType == Geometry;
    const bool bMeshSource = bGeometry && m_eSource == 0;
    const std::string& strName = pProperty->GetName();
    if (strName.find("Hidden ID") != std::string::npos || pProperty == m_pDebug)
        return false;
    if (pProperty == m_pSelectGenerators)
        return bGeometry && m_eSource == 1;
    if (pProperty == m_pForceAction || pProperty == m_pCollideAction || pProperty == m_pKeepAction)
        return false;
    if (pProperty == m_pSource)
        return bGeometry;
    if (pProperty == m_pMesh || pProperty == m_pDisplayColor || pProperty == m_pMaterial ||
        pProperty == m_pIncludeInModel || pProperty == m_pAmbientOccluder || pProperty == m_pLevelOfDetail ||
        pProperty == m_pLightmapScale)
        return bMeshSource;
    if (pProperty == m_pBehaviors)
        return bGeometry;
    for (unsigned int i = 0; i < m_pBehaviors->GetNumGroups(); ++i)
    {
        const std::vector<ZizProperty*> vSet = m_pBehaviors->GetPropertiesInGroup(i);
        if (std::find(vSet.begin(), vSet.end(), pProperty) != vSet.end())
            return bGeometry;
    }
    if (pProperty == m_pMaxIterations || pProperty == m_pMaxAngle || pProperty == m_pGiveUpAction ||
        pProperty == m_pObstructionDistance)
        return false;
    for (const SCollectionGroup& sGroup : m_vCollections)
    {
        if (sGroup.m_pProperty == pProperty)
            return false;
    }
    if (pProperty == m_pNormalsProjection)
        pProperty->SetGuiEditable(bGeometry);
    return true;
}

void CForceObject::UpgradeLegacyBehavior()
{
    m_bLegacyUpgraded = true;
    while (m_pBehaviors->GetNumGroups() > 0)
        m_pBehaviors->RemovePropertyGroup(-1);
    m_pBehaviors->AddPropertyGroup();
    BehaviorChild(0, 2)->SetAsInt(m_pForceAction->GetAsInt());
    BehaviorChild(0, 3)->SetAsInt(m_pCollideAction->GetAsInt());
    EnforceBehaviorIDs();
}

bool CForceObject::RenameChangedBehaviorSets()
{
    bool bRenamed = false;
    for (unsigned int i = 0; i < m_pBehaviors->GetNumGroups(); ++i)
    {
        ZizProperty* pName = BehaviorChild(static_cast<int>(i), 1);
        if (!pName || !pName->HasChanged())
            continue;
        const std::string strName = pName->GetAsString();
        const std::string strUnique = UniqueBehaviorName(strName, static_cast<int>(i));
        if (strUnique != strName)
        {
            pName->SetAsString(strUnique);
            bRenamed = true;
        }
    }
    return bRenamed;
}

void CForceObject::UpdateEditability()
{
    const int t = m_pAttenuationType->GetAsInt();
    const int a = m_pAlignAttenuationType->GetAsInt();
    m_pAttenuationFalloff->SetGuiEditable(t == 1 || t == 2);
    m_pAttenuationDistance->SetGuiEditable(t != 0);
    m_pIndicator->SetGuiEditable(t != 0);
    m_pAlignAttenuationFalloff->SetGuiEditable(a == 1 || a == 2);
    m_pAlignAttenuationDistance->SetGuiEditable(a != 0);
    m_pDisplayColor->SetGuiEditable(m_pMaterial->GetAsInt() == 0);
}

void CForceObject::Calculate()
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    const bool bLoading = pHost->IsLoading();
    const auto report = [this]
    {
        if (m_pModel)
            m_pModel->ForceChanged(this, false);
    };
    if (!m_bCurrentFormat && !m_bLegacyUpgraded)
        UpgradeLegacyBehavior();
    const bool bTransformChanged = AnyTransformChanged(this);
    ZizDisplayObject::Calculate();
    if (bTransformChanged && m_pType->GetAsInt() == Geometry)
        m_bRebuildCollisionMesh = true;

    const bool bInclude = m_pIncludeInModel->GetAsBool();
    m_pAmbientOccluder->SetGuiEditable(!bInclude);
    m_pMaterial->SetGuiEditable(bInclude);

    if (m_pAlignStrength->HasChanged())
        report();
    if (m_pType->HasChanged())
    {
        m_eType = static_cast<EType>(m_pType->GetAsInt());
        if (!bLoading)
            SetName(GetNameOfType(m_eType));
        m_bReloadDisplay = m_bRebuildCollisionMesh = m_bRebuildIndicator = true;
        pHost->RedrawPropertyBars(true, false);
        MaDestroyEmbreeScene();
    }
    bool bPaneRebuild = false;
    if (m_pAttenuationType->HasChanged())
        m_bRebuildIndicator = true;
    if (m_pAlignAttenuationType->HasChanged())
        m_bRebuildIndicator = bPaneRebuild = true;
    const bool bGeometry = m_pType->GetAsInt() == Geometry;
    if (m_pSource->HasChanged())
    {
        m_eSource = m_pSource->GetAsInt();
        if (bGeometry)
            m_bReloadDisplay = m_bRebuildIndicator = m_bRebuildCollisionMesh = m_bRebuildRayScene = bPaneRebuild = true;
    }
    if (m_pMesh->HasChanged() && bGeometry)
        m_bReloadDisplay = m_bRebuildIndicator = m_bRebuildCollisionMesh = m_bRebuildRayScene = true;
    bool bDisplayOnly = false;
    if (m_pDisplayColor->HasChanged() || m_pMaterial->HasChanged() || m_pIncludeInModel->HasChanged())
    {
        if (m_pModel)
            m_pModel->StopHighlighting();
        m_bRebuildMeshList = true;
        pHost->RedrawActiveDisplaySystem();
        bDisplayOnly = true;
    }
    if (m_pIncludeInModel->HasChanged())
    {
        bPaneRebuild = true;
        if (m_pModel)
            m_pModel->m_bStatsDirty = true;
    }
    if (m_pColor->HasChanged() || m_pIndicatorScale->HasChanged() || m_pAmbientOccluder->HasChanged())
        bDisplayOnly = true;
    if (m_pAttenuationFalloff->HasChanged() || m_pAttenuationDistance->HasChanged())
    {
        m_fFalloffEnd = static_cast<float>(m_pAttenuationDistance->GetAsDouble());
        m_fFalloffStart = std::max(0.0f, m_fFalloffEnd - static_cast<float>(m_pAttenuationFalloff->GetAsDouble()));
        m_bRebuildIndicator = true;
    }
    if (m_pAlignAttenuationFalloff->HasChanged() || m_pAlignAttenuationDistance->HasChanged())
    {
        m_fAlignFalloffEnd = static_cast<float>(m_pAlignAttenuationDistance->GetAsDouble());
        m_fAlignFalloffStart =
            std::max(0.0f, m_fAlignFalloffEnd - static_cast<float>(m_pAlignAttenuationFalloff->GetAsDouble()));
        m_bRebuildIndicator = true;
    }
    bool bIdsChanged = false;
    if (m_pBehaviors->HasChanged())
    {
        if (!bLoading && m_pBehaviors->GetNumGroups() == 0 && m_bConstructed)
            m_pBehaviors->AddPropertyGroup();
        bIdsChanged = EnforceBehaviorIDs();
    }
    if (!bLoading && RenameChangedBehaviorSets())
        pHost->RedrawPropertyBars(false, false);
    const bool bNormalsChanged = m_pNormalsProjection->HasChanged();
    UpdateEditability();
    if (m_bConstructed && !bDisplayOnly)
    {
        m_bRebuildMeshList = true;
        report();
    }
    if (m_pStartFrame->HasChanged() || m_pDuration->HasChanged() || m_pAnimationProfile->HasChanged() ||
        m_pGrowthLifetime->HasChanged())
    {
        // A start before frame 0 would wrap round as an unsigned frame number.
        m_uiAnimationStart = static_cast<unsigned int>(std::max(0, m_pStartFrame->GetAsInt()));
        m_uiAnimationDuration = static_cast<unsigned int>(m_pDuration->GetAsInt());
        report();
    }
    if (m_pMaterial->HasChanged())
    {
        if (bIdsChanged)
            report();
        pHost->RedrawPropertyBars(true, false);
    }
    else
    {
        if (bIdsChanged)
            report();
        if (bPaneRebuild)
            pHost->RedrawPropertyBars(true, false);
    }
    if (m_pLightmapScale->HasChanged() && m_pModel)
        m_pModel->m_bLightmapUVsDirty = true;
    if (bNormalsChanged && m_pModel && m_pModel->m_pLight)
        m_pModel->m_pLight->ComputeGlobalLighting();
}
