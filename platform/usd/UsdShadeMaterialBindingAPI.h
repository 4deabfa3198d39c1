#pragma once

#include "platform/usd/UsdShadeMaterial.h"

namespace pxr
{

// Binds a material to a prim (a mesh or a face subset) through "material:binding".
class UsdShadeMaterialBindingAPI : public UsdSchemaBase
{
public:
    UsdShadeMaterialBindingAPI() = default;
    explicit UsdShadeMaterialBindingAPI(const UsdPrim& prim) : UsdSchemaBase(prim) {}
    explicit UsdShadeMaterialBindingAPI(const UsdSchemaBase& schema) : UsdSchemaBase(schema.GetPrim()) {}

    // Records the applied schema on the prim.
    static UsdShadeMaterialBindingAPI Apply(const UsdPrim& prim);

    // Points the binding at the material and applies the schema to the prim. An invalid
    // material authors nothing. Only the fallback (weaker-than-descendants) strength is written.
    bool Bind(const UsdShadeMaterial& material, const TfToken& bindingStrength = UsdShadeTokens->fallbackStrength,
              const TfToken& materialPurpose = UsdShadeTokens->allPurpose) const;
    UsdRelationship GetDirectBindingRel(const TfToken& materialPurpose = UsdShadeTokens->allPurpose) const;
};

} // namespace pxr
