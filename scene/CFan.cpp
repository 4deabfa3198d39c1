#include "scene/CFan.h"

#include "scene/ZizLight.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/properties/CSplineProperty.h"

CFan::SBranchLevel::SBranchLevel()
    : m_pStyle(nullptr), m_pDistance(nullptr), m_pFrequency(nullptr), m_pDirectionAdherence(nullptr),
      m_pTurbulence(nullptr), m_pWhip(nullptr), m_pOscillationStyle(nullptr), m_pSwayBias(nullptr),
      m_pSwayFrequency(nullptr)
{
}

CFan::SLeafGroup::SLeafGroup()
    : m_pRippleStyle(nullptr), m_pRippleDistance(nullptr), m_pRippleFrequency(nullptr), m_pTumbleEnabled(nullptr),
      m_pTumbleFlip(nullptr), m_pTumbleTwist(nullptr), m_pTumbleFrequency(nullptr),
      m_pTumbleDirectionAdherence(nullptr), m_pTwitchEnabled(nullptr), m_pTwitchThrow(nullptr),
      m_pTwitchFrequency(nullptr), m_pTwitchSharpness(nullptr), m_pOcclusionEnabled(nullptr),
      m_pLeewardDampening(nullptr)
{
}

CSplineProperty* CFan::RegisterCurve(CSplineProperty* pProperty)
{
    if (AddProperty(pProperty))
        return pProperty;
    DeleteProperty(pProperty);
    return nullptr;
}

CFan::CFan(CTreeModel* pModel) : m_pTreeModel(pModel)
{
    SetName("Fan");
    BuildWindProperties();
    // The rotation is the wind direction; the fan has no position or size of its own.
    AddTransformProperties(false, true, false);
    SetWindDefaults();
    // An inverted box counts as empty, so the icon never widens the scene's extents.
    SetExtents(ZizBox3(ZizVec3(1.0f, 1.0f, 1.0f), ZizVec3(-1.0f, -1.0f, -1.0f)));
}

CFan::~CFan() = default;

// The scene light's identifier: the two objects share it.
ZIZ_GUID CFan::GetClassID() const
{
    return ZizLight::ClassId();
}

CSplineProperty* CFan::MakeSplineProperty(std::string strName, bool bEnable, bool bProfile)
{
    CSplineProperty* pProperty = RegisterCurve(new CSplineProperty(strName, this));
    if (pProperty == nullptr)
        return nullptr;
    pProperty->m_bHasVariance = false;
    pProperty->MarkAsDirty();
    if (bEnable)
    {
        pProperty->m_bHasEnabled = true;
        pProperty->MarkAsDirty();
        pProperty->m_bProfileCurve = bProfile;
    }
    else
        pProperty->m_bProfileCurve = true;
    pProperty->MarkAsDirty();
    return pProperty;
}

CSplineProperty* CFan::MakeValueVarianceProperty(std::string strName)
{
    CSplineProperty* pProperty = RegisterCurve(new CSplineProperty(strName, this));
    if (pProperty == nullptr)
        return nullptr;
    pProperty->m_bHasVariance = true;
    pProperty->MarkAsDirty();
    pProperty->m_bProfileCurve = false;
    pProperty->MarkAsDirty();
    return pProperty;
}

bool CFan::IsPropertyButton(ZizProperty* pProperty) const
{
    if (pProperty == nullptr)
        return false;
    const ZizProperty* apButtons[] = {m_pCopy,       m_pPaste,    m_pResetToDefaults,      m_pResetWindWeights,
                                      m_pWindWizard, m_pViewDocs, m_pSetAnatomicalWeights, m_pInternalUse};
    for (const ZizProperty* pButton : apButtons)
        if (pProperty == pButton)
            return true;
    for (int i = 1; i <= 4; ++i)
        if (pProperty == m_asVfxBranches[i].m_pSelect)
            return true;
    return ZizTransform::IsPropertyButton(pProperty);
}
