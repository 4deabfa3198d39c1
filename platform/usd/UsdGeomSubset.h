#pragma once

#include "platform/usd/UsdGeomTokens.h"
#include "platform/usd/UsdSchemaBase.h"

namespace pxr
{

// A named set of faces of its parent mesh, for example the faces of one material.
class UsdGeomSubset : public UsdSchemaBase
{
public:
    explicit UsdGeomSubset(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim, TfToken("GeomSubset")) {}
    static UsdGeomSubset Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomSubset(DefineTyped(pStage, path, "GeomSubset"));
    }
    static UsdGeomSubset Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomSubset(GetAt(pStage, path));
    }

    UsdAttribute CreateElementTypeAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("elementType", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute CreateFamilyNameAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("familyName", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute CreateIndicesAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("indices", SdfValueTypeNames->IntArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetElementTypeAttr() const { return GetSchemaAttr("elementType"); }
    UsdAttribute GetFamilyNameAttr() const { return GetSchemaAttr("familyName"); }
    UsdAttribute GetIndicesAttr() const { return GetSchemaAttr("indices"); }
};

} // namespace pxr
