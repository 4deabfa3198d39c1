#include "platform/usd/UsdShadeMaterialBindingAPI.h"
#include "platform/usd/TfDiagnosticMgr.h"

namespace pxr
{

namespace
{

TfToken BindingName(const TfToken& materialPurpose)
{
    return TfToken(materialPurpose.IsEmpty() ? "material:binding" : "material:binding:" + materialPurpose.GetString());
}

} // namespace

UsdShadeMaterialBindingAPI UsdShadeMaterialBindingAPI::Apply(const UsdPrim& prim)
{
    if (!prim.AddAppliedSchema(UsdShadeTokens->MaterialBindingAPI))
    {
        return UsdShadeMaterialBindingAPI();
    }
    return UsdShadeMaterialBindingAPI(prim);
}

bool UsdShadeMaterialBindingAPI::Bind(const UsdShadeMaterial& material, const TfToken& bindingStrength,
                                      const TfToken& materialPurpose) const
{
    if (!m_prim.IsValid() || !material)
    {
        TfError("No material to bind on \"%s\"", m_prim.GetPath().GetText());
        return false;
    }
    if (bindingStrength != UsdShadeTokens->fallbackStrength && bindingStrength != UsdShadeTokens->weakerThanDescendants)
    {
        TfError("Binding strength \"%s\" is not written", bindingStrength.GetText());
        return false;
    }
    UsdRelationship rel = m_prim.CreateRelationship(BindingName(materialPurpose), false);
    if (!rel || !rel.SetTargets({material.GetPath()}))
    {
        return false;
    }
    // Readers may ignore a binding on a prim that does not carry the applied schema.
    return m_prim.AddAppliedSchema(UsdShadeTokens->MaterialBindingAPI);
}

UsdRelationship UsdShadeMaterialBindingAPI::GetDirectBindingRel(const TfToken& materialPurpose) const
{
    return m_prim.GetRelationship(BindingName(materialPurpose));
}

} // namespace pxr
