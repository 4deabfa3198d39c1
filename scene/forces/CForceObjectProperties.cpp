// The property set every force carries, whatever its kind, in creation order.
#include "scene/forces/CForceObject.h"

#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <cfloat>

namespace
{

constexpr int c_nIntMax = 1073741824;

// A program-wide counter picks each new force's colour from a cycle of four.
int g_nForceColorCounter = 0;
const float c_aafForceColors[4][4] = {
    {0.75f, 1.0f, 1.0f, 1.0f}, {1.0f, 0.88f, 0.75f, 1.0f}, {0.75f, 1.0f, 0.75f, 1.0f}, {1.0f, 0.75f, 1.0f, 1.0f}};

ZizProperty* Create(CForceObject* pForce, const char* szName, ZizDataType eType)
{
    return pForce->CreateProperty(szName, eType, true);
}

ZizProperty* CreateEnumeration(CForceObject* pForce, const char* szName, const std::vector<std::string>& vNames,
                               const std::vector<int>& vValues = {})
{
    ZizProperty* pProperty = Create(pForce, szName, ZIZ_INT);
    pProperty->SetEnumerationNames(vNames, vValues);
    return pProperty;
}

ZizProperty* Shown(ZizProperty* pProperty, const char* szDisplayName)
{
    pProperty->SetDisplayName(szDisplayName);
    return pProperty;
}

// A curve with only a profile curve: no base value, no variance, no parent curves.
CSplineProperty* CreateProfileCurve(CForceObject* pForce, const char* szName)
{
    auto* pCurve = new CSplineProperty(szName, pForce);
    if (!pForce->AddProperty(pCurve))
    {
        delete pCurve;
        return nullptr;
    }
    return pCurve;
}

void MakeProfileOnly(CSplineProperty* pCurve)
{
    pCurve->m_bHasValue = false;
    pCurve->MarkAsDirty();
    pCurve->m_bHasVariance = false;
    pCurve->MarkAsDirty();
    pCurve->m_bProfileCurve = true;
    pCurve->m_bParentCurve = false;
    pCurve->MarkAsDirty();
}

void SetNonNegative(ZizProperty* pProperty, float fValue)
{
    pProperty->SetClamp(0.0f, FLT_MAX);
    pProperty->SetAsDouble(fValue);
}

} // namespace

void CForceObject::BuildProperties()
{
    m_pEnabled = Create(this, "Force:Enabled", ZIZ_BOOL);
    m_pType = CreateEnumeration(this, "Force:Type",
                                {"Direction", "Magnet", "Gnarl", "Twist", "Curl", "Planar", "Return", "Season light",
                                 "Season wind", "Knockout", "Geometry"},
                                {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 6});
    m_pStrength = Create(this, "Force:Strength", ZIZ_REAL);
    m_pAlignStrength = Create(this, "Force:Align strength", ZIZ_REAL);
    m_pColor = Create(this, "Force:Color", ZIZ_COLOR);
    m_pIndicatorScale = Create(this, "Force:Indicator scale", ZIZ_REAL);
    m_pNormalsProjection =
        CreateEnumeration(this, "Force:Normals projection", {"Disabled", "Enabled (used by global lighting)"});

    m_pForceAction =
        Shown(CreateEnumeration(this, "Mesh:Force action", {"Avoid", "Attract", "None"}), "Behavior:Force action");
    m_pCollideAction = Shown(CreateEnumeration(this, "Mesh:Collide action", {"None", "Obstruct", "Prune", "Stop"}),
                             "Behavior:Collide action");
    m_pKeepAction =
        Shown(CreateEnumeration(this, "Mesh:Keep action", {"All", "Hits", "Misses"}), "Behavior:Keep action");
    m_pSource = Shown(CreateEnumeration(this, "Mesh:Source", {"Mesh asset", "Generators"}), "Geometry:Source");
    m_pSelectGenerators = Create(this, "Geometry:Select generators", ZIZ_BOOL);
    m_pBehaviors = CreateMultiPropertyGroup("Behavior:Actions",
                                            {":Set %d:Hidden ID", ":Set %d:Name", ":Set %d:Force", ":Set %d:Collide"},
                                            {ZIZ_INT, ZIZ_STRING, ZIZ_INT, ZIZ_INT}, true);

    m_pMesh = Shown(CreateEnumeration(this, "Mesh:Mesh", {}), "Geometry:Mesh Asset:Mesh");
    m_pIncludeInModel = Shown(Create(this, "Mesh:Include in model", ZIZ_BOOL), "Geometry:Mesh Asset:Include in model");
    m_pAmbientOccluder =
        Shown(Create(this, "Mesh:Ambient occluder", ZIZ_BOOL), "Geometry:Mesh Asset:Ambient occluder");
    m_pDisplayColor = Shown(Create(this, "Mesh:Material:Color", ZIZ_COLOR), "Geometry:Mesh Asset:Display color");
    m_pMaterial = Shown(CreateEnumeration(this, "Mesh:Material:Material", {}), "Geometry:Mesh Asset:Material");
    m_pLevelOfDetail = CreateProfileCurve(this, "Mesh:Level of detail");
    MakeProfileOnly(m_pLevelOfDetail);
    m_pLevelOfDetail->m_bLodCurve = true;
    m_pLevelOfDetail->MarkAsDirty();
    m_pLevelOfDetail->AllocateProfileSpline();
    Shown(m_pLevelOfDetail, "Geometry:Mesh Asset:Level of detail");
    m_pLightmapScale =
        Shown(Create(this, "Mesh:Material:Lightmap:Scale", ZIZ_REAL), "Geometry:Mesh Asset:Lightmap scale");

    m_pObstructionDistance = Create(this, "Mesh:Obstruction distance", ZIZ_REAL);
    m_pMaxIterations = Create(this, "Mesh:Max iterations", ZIZ_INT);
    m_pMaxAngle = Create(this, "Mesh:Max angle", ZIZ_REAL);
    m_pGiveUpAction = Create(this, "Mesh:Give up action", ZIZ_INT);
    m_pGiveUpAction->SetEnumerationNames({"None", "Prune", "Stop", "Destroy"}, {0, 2, 3, 4});
    Shown(m_pObstructionDistance, "Behavior:Obstruction distance");
    Shown(m_pMaxIterations, "Behavior:Max iterations");
    Shown(m_pMaxAngle, "Behavior:Max angle");
    Shown(m_pGiveUpAction, "Behavior:Give up action");
    m_pDebug = Create(this, "Behavior:Debug", ZIZ_INT);

    const std::vector<std::string> vAttenuation = {"None", "Linear", "Quadratic", "Hard"};
    m_pAttenuationType = CreateEnumeration(this, "Attenuation:Type", vAttenuation);
    m_pAttenuationDistance = Create(this, "Attenuation:Distance", ZIZ_REAL);
    m_pAttenuationFalloff = Create(this, "Attenuation:Falloff distance", ZIZ_REAL);
    m_pAlignAttenuationType = CreateEnumeration(this, "Attenuation:Align:Type", vAttenuation);
    m_pAlignAttenuationDistance = Create(this, "Attenuation:Align:Distance", ZIZ_REAL);
    m_pAlignAttenuationFalloff = Create(this, "Attenuation:Align:Falloff distance", ZIZ_REAL);
    m_pIncludeContainers = Create(this, "Attenuation:Container forces:Include", ZIZ_STRING);
    m_pExcludeContainers = Create(this, "Attenuation:Container forces:Exclude", ZIZ_STRING);
    m_pIndicator = CreateEnumeration(this, "Attenuation:Indicator", {"Selected", "Always", "Never"});
    m_pStartFrame = Create(this, "Animation:Start frame", ZIZ_INT);
    m_pDuration = Create(this, "Animation:Duration", ZIZ_INT);
    m_pAnimationProfile = CreateProfileCurve(this, "Animation:Profile");
    m_pGrowthLifetime = CreateProfileCurve(this, "Animation:Growth:Lifetime %");

    AddTransformProperties(true, true, true);
    ApplyPropertyDefaults();
    BuildBehaviorSets();
}

void CForceObject::ApplyPropertyDefaults()
{
    m_pStrength->SetAsDouble(0.5);
    m_pAlignStrength->SetAsDouble(0.0);
    m_pAlignStrength->SetClamp(0.0f, FLT_MAX);
    m_pEnabled->SetAsBool(true);
    m_pAttenuationFalloff->SetClamp(0.0f, FLT_MAX);
    m_pAttenuationFalloff->SetAsDouble(5.0);
    SetNonNegative(m_pAttenuationDistance, 15.0f);
    SetNonNegative(m_pAlignAttenuationFalloff, 0.5f);
    SetNonNegative(m_pAlignAttenuationDistance, 1.0f);
    m_pIndicator->SetAsInt(0);
    m_pMaxIterations->SetAsInt(30);
    m_pMaxIterations->SetClamp(1, c_nIntMax);
    m_pMaxAngle->SetAsDouble(0.5);
    m_pMaxAngle->SetClamp(0.0f, 1.0f);
    m_pDisplayColor->SetAsColor(0xFF8C7F7Fu);
    m_pIndicatorScale->SetAsDouble(1.0);
    m_pIndicatorScale->SetClamp(0.0f, FLT_MAX);
    m_pObstructionDistance->SetAsDouble(0.0);
    m_pDebug->SetAsInt(0);
    if (ZizBezierSpline* pProfile = m_pLevelOfDetail->GetProfileSpline())
        pProfile->SelectPreset(ZizBezierSpline::PRESET_LINEAR_DECAY);
    const float* pColor = c_aafForceColors[g_nForceColorCounter++ % 4];
    m_pColor->SetAsColor(pColor[0], pColor[1], pColor[2], pColor[3]);
    m_pForceAction->SetAsInt(2);
    SetNonNegative(m_pLightmapScale, 1.0f);
    m_pStartFrame->SetAsInt(0);
    m_pDuration->SetClamp(0, c_nIntMax);
    m_pDuration->SetAsInt(300);
    m_pDuration->SetClamp(0, c_nIntMax);
    MakeProfileOnly(m_pAnimationProfile);
    MakeProfileOnly(m_pGrowthLifetime);
}

void CForceObject::BuildBehaviorSets()
{
    m_pBehaviors->SetChildEnumerationNames(2, {"Avoid", "Attract", "None"}, {}, {});
    m_pBehaviors->SetChildEnumerationNames(3, {"None", "Obstruct", "Prune", "Stop"}, {}, {});
    ZizVariant cId(ZIZ_INT);
    cId = -1;
    ZizVariant cName(ZIZ_STRING);
    ZizVariant cForce(ZIZ_INT);
    cForce = 1;
    ZizVariant cCollide(ZIZ_INT);
    cCollide = 1;
    m_pBehaviors->SetChildDefaultValues({cId, cName, cForce, cCollide});
    m_pBehaviors->AddPropertyGroup();
}

ZizProperty* CForceObject::BehaviorChild(int nSet, int nChild) const
{
    if (!m_pBehaviors || nSet < 0 || nSet >= static_cast<int>(m_pBehaviors->GetNumGroups()))
        return nullptr;
    return m_pBehaviors->GetProperty(static_cast<unsigned int>(nSet), static_cast<unsigned int>(nChild));
}
