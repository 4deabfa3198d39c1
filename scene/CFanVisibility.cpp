#include "scene/CFan.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <initializer_list>

namespace
{

bool Contains(const std::string& strText, const char* szPart)
{
    return strText.find(szPart) != std::string::npos;
}

bool IsOneOf(const ZizProperty* pProperty, std::initializer_list<const ZizProperty*> lProperties)
{
    for (const ZizProperty* pCandidate : lProperties)
        if (pCandidate == pProperty)
            return true;
    return false;
}

bool IsGusting(const ZizProperty* pProperty)
{
    return Contains(pProperty->GetDisplayName(), "Gusting:");
}

bool IsExportMode()
{
    return ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsExportMode();
}

// A member of a switched block is shown; it can be edited only while the block is in force.
bool ShowInBlock(ZizProperty* pProperty, std::initializer_list<ZizProperty*> lMembers, bool bInForce)
{
    for (ZizProperty* pMember : lMembers)
        if (pMember == pProperty)
        {
            pProperty->SetGuiEditable(bInForce);
            return true;
        }
    return false;
}

} // namespace

bool CFan::IsPropertyVisible(ZizProperty* pProperty) const
{
    if (pProperty == nullptr || Contains(pProperty->GetDisplayName(), "Wind Commands:"))
        return false;
    if (pProperty == m_pMode || pProperty == m_pViewDocs)
        return true;
    if (pProperty == m_pAlgorithm)
        return false;
    const EWindPresets ePreset = static_cast<EWindPresets>(m_pPresetStyle->GetAsInt());
    switch (m_pMode->GetAsInt())
    {
    case 0:
        return DoVfxVisibility(pProperty, ePreset);
    case 1:
        return DoSdkVisibility(pProperty, ePreset);
    case 2:
        return DoUE4OrmelVisibility(pProperty, ePreset);
    case 3:
        return DoLumberyardVisibility(pProperty, ePreset);
    default:
        return false;
    }
}

bool CFan::DoVfxVisibility(ZizProperty* pProperty, EWindPresets) const
{
    if (pProperty == m_pQuality)
        return false;
    if (IsOneOf(pProperty, {m_pWindWizard, m_pEnabled, m_pStrength, m_pStrengthResponseTime, m_pDirectionResponseTime,
                            m_pVfxBranchScalarFrequency, m_pVfxBranchScalarBend, m_pVfxBranchScalarTurbulence,
                            m_pVfxBranchScalarFlexibility, m_pVfxBranchScalarIndependence, m_pVfxBranchScalarChaos,
                            m_pVfxLeafScalarRotation, m_pVfxLeafScalarFrequency, m_pVfxLeafScalarIndependence}))
        return true;
    if (pProperty == m_asVfxBranches[0].m_pChaos)
        return false;
    for (const SVfxBranchLevel& sLevel : m_asVfxBranches)
    {
        sLevel.m_pDisable->PullData();
        const bool bInForce = !sLevel.m_pDisable->PeekAsBool();
        if (ShowInBlock(pProperty,
                        {sLevel.m_pFrequency, sLevel.m_pBend, sLevel.m_pTurbulence, sLevel.m_pFlexibility,
                         sLevel.m_pIndependence, sLevel.m_pChaos},
                        bInForce))
            return true;
        if (pProperty == sLevel.m_pDisable)
            return true;
    }
    for (const SVfxLeafGroup& sGroup : m_asVfxLeafGroups)
        if (IsOneOf(pProperty, {sGroup.m_pBend, sGroup.m_pTurbulenceFrequency, sGroup.m_pTurbulence,
                                sGroup.m_pTurbulenceIndependence, sGroup.m_pFlutterFrequency, sGroup.m_pFlutter}))
            return true;
    for (const SVfxFrondGroup& sFrond : m_asVfxFrondGroups)
        if (IsOneOf(pProperty, {sFrond.m_pBend, sFrond.m_pTurbulenceFrequency, sFrond.m_pTurbulence,
                                sFrond.m_pTurbulenceIndependence, sFrond.m_pTurbulenceFlexibility}))
            return true;
    return IsGusting(pProperty);
}

bool CFan::DoSdkVisibility(ZizProperty* pProperty, EWindPresets) const
{
    if (IsOneOf(pProperty, {m_pWindWizard, m_pSetAnatomicalWeights, m_pEnabled, m_pStrength, m_pStrengthResponseTime,
                            m_pDirectionResponseTime}))
        return true;
    for (int i = 0; i < 3; ++i)
    {
        const SSdkBranchLevel& sLevel = m_asSdkBranches[i];
        if (pProperty == sLevel.m_pEnabled)
            return true;
        ZizProperty* pExtra = i == 0 ? m_pSdkStartHeight : m_apSdkStretchLimit[i - 1];
        ZizProperty* pIndependence = i == 0 ? pExtra : sLevel.m_pIndependence;
        if (ShowInBlock(pProperty,
                        {sLevel.m_pBend, sLevel.m_pOscillation, sLevel.m_pSpeed, sLevel.m_pTurbulence,
                         sLevel.m_pFlexibility, pIndependence, pExtra},
                        sLevel.m_pEnabled->GetAsBool()))
            return true;
    }
    if (pProperty == m_pSdkRippleEnabled)
        return true;
    if (ShowInBlock(pProperty,
                    {m_pSdkRipplePlanar, m_pSdkRippleDirectional, m_pSdkRippleIndependence, m_pSdkRippleFlexibility,
                     m_pSdkRippleShimmer, m_pSdkRippleSpeed},
                    m_pSdkRippleEnabled->GetAsBool()))
        return true;
    return IsGusting(pProperty);
}

bool CFan::DoUE4OrmelVisibility(ZizProperty* pProperty, EWindPresets ePreset) const
{
    if (IsExportMode())
        return IsOneOf(pProperty, {m_pPresetStyle, m_pStrength, m_pGustEnabled, m_pEnabled});
    if (pProperty == m_pPresetStyle || pProperty == m_pWindWizard)
        return true;
    if (ePreset == WIND_PRESET_NO_WIND)
        return false;
    const SBranchLevel& sBranch = m_asBranches[0];
    const SLeafGroup& sLeaf = m_asLeafGroups[0];
    const bool bBase =
        IsOneOf(pProperty, {m_pEnabled, m_pStrength, m_pStrengthResponseTime, m_pDirectionResponseTime,
                            m_pScalarDistance, m_pScalarFrequency, m_pScalarDirectionAdherence, m_pGlobalHeightExponent,
                            m_pGlobalDistance, m_pGlobalFrequency, m_pGlobalDirectionAdherence});
    const bool bRipple = IsOneOf(pProperty, {sLeaf.m_pRippleDistance, sLeaf.m_pRippleFrequency});
    const bool bBranch =
        IsOneOf(pProperty, {sBranch.m_pDistance, sBranch.m_pFrequency, sBranch.m_pSwayBias, sBranch.m_pSwayFrequency});
    const bool bTumble = IsOneOf(pProperty, {sLeaf.m_pTumbleFlip, sLeaf.m_pTumbleTwist, sLeaf.m_pTumbleFrequency,
                                             sLeaf.m_pTumbleDirectionAdherence, sLeaf.m_pTwitchThrow,
                                             sLeaf.m_pTwitchFrequency, sLeaf.m_pTwitchSharpness});
    bool bShown = false;
    switch (ePreset)
    {
    case WIND_PRESET_FASTEST:
        bShown = bBase;
        break;
    case WIND_PRESET_FAST:
        bShown = bBase || bRipple;
        break;
    case WIND_PRESET_BETTER:
        bShown = bBase || bRipple || bBranch;
        break;
    case WIND_PRESET_BEST:
        bShown = bBase || bRipple || bBranch || bTumble;
        break;
    case WIND_PRESET_PALM:
        bShown = bBase || bBranch || pProperty == m_pAnchorDistanceScale || pProperty == m_pAnchorVerticalOffset ||
                 IsOneOf(pProperty,
                         {sBranch.m_pDirectionAdherence, sBranch.m_pTurbulence, sBranch.m_pWhip, m_pFrondRippleDistance,
                          m_pFrondRippleFrequency, m_pFrondRippleTile, m_pFrondAdjustLighting, m_pFrondLightingScalar});
        break;
    default:
        break;
    }
    return bShown || IsGusting(pProperty);
}

bool CFan::DoLumberyardVisibility(ZizProperty* pProperty, EWindPresets) const
{
    if (IsExportMode())
        return pProperty == m_pLumberyardWindStrength || pProperty == m_pEnabled;
    return IsOneOf(pProperty,
                   {m_pEnabled, m_pLumberyardWindStrength, m_pLumberyardBending, m_pLumberyardBranchAmplitude,
                    m_pLumberyardEdgesAmplitude, m_pLumberyardDetailFrequency});
}
