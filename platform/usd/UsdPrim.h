#pragma once

#include "platform/usd/UsdAttribute.h"
#include "platform/usd/UsdObject.h"

#include <vector>

namespace pxr
{

// A prim on a stage.
class UsdPrim : public UsdObject
{
public:
    using UsdObject::UsdObject;

    TfToken GetTypeName() const;
    UsdPrim GetParent() const;
    std::vector<UsdPrim> GetChildren() const;
    UsdPrim GetChild(const TfToken& name) const;

    bool SetInstanceable(bool bInstanceable) const;
    bool IsInstanceable() const;
    bool SetKind(const TfToken& kind) const;
    // Adds the name to the prim's applied API schemas, once.
    bool AddAppliedSchema(const TfToken& schemaName) const;
    std::vector<TfToken> GetAppliedSchemas() const;
    bool HasAPI(const TfToken& schemaName) const;

    // Makes the attribute, or returns the one of that name when its type and variability agree.
    UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName, bool bCustom = true,
                                 SdfVariability eVariability = SdfVariabilityVarying) const;
    UsdAttribute CreateAttribute(const TfToken& name, const SdfValueTypeName& typeName,
                                 SdfVariability eVariability) const
    {
        return CreateAttribute(name, typeName, false, eVariability);
    }
    UsdAttribute GetAttribute(const TfToken& name) const;
    bool HasAttribute(const TfToken& name) const { return GetAttribute(name).IsValid(); }
    UsdRelationship CreateRelationship(const TfToken& name, bool bCustom = true) const;
    UsdRelationship GetRelationship(const TfToken& name) const;
    bool HasRelationship(const TfToken& name) const { return GetRelationship(name).IsValid(); }
    std::vector<UsdAttribute> GetAttributes() const;
};

} // namespace pxr
