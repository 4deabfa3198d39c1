#pragma once

#include "platform/usd/UsdGeomPointBased.h"

namespace pxr
{

// Copies of prototype prims placed by position, orientation (quath, real part first) and scale;
// a prototype's place in the "prototypes" targets is its index.
class UsdGeomPointInstancer : public UsdGeomBoundable
{
public:
    explicit UsdGeomPointInstancer(const UsdPrim& prim = UsdPrim()) : UsdGeomBoundable(prim, TfToken("PointInstancer"))
    {
    }
    static UsdGeomPointInstancer Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomPointInstancer(DefineTyped(pStage, path, "PointInstancer"));
    }
    static UsdGeomPointInstancer Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomPointInstancer(GetAt(pStage, path));
    }

    UsdRelationship CreatePrototypesRel() const { return m_prim.CreateRelationship(TfToken("prototypes"), false); }
    UsdRelationship GetPrototypesRel() const { return m_prim.GetRelationship(TfToken("prototypes")); }
    UsdAttribute CreateProtoIndicesAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("protoIndices", SdfValueTypeNames->IntArray, SdfVariabilityVarying, value);
    }
    UsdAttribute CreatePositionsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("positions", SdfValueTypeNames->Point3fArray, SdfVariabilityVarying, value);
    }
    UsdAttribute CreateOrientationsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("orientations", SdfValueTypeNames->QuathArray, SdfVariabilityVarying, value);
    }
    UsdAttribute CreateScalesAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("scales", SdfValueTypeNames->Float3Array, SdfVariabilityVarying, value);
    }
    UsdAttribute GetProtoIndicesAttr() const { return GetSchemaAttr("protoIndices"); }
    UsdAttribute GetPositionsAttr() const { return GetSchemaAttr("positions"); }
    UsdAttribute GetOrientationsAttr() const { return GetSchemaAttr("orientations"); }
    UsdAttribute GetScalesAttr() const { return GetSchemaAttr("scales"); }
};

} // namespace pxr
