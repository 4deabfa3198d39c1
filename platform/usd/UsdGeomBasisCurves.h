#pragma once

#include "platform/usd/UsdGeomPointBased.h"

namespace pxr
{

class UsdGeomBasisCurves : public UsdGeomPointBased
{
public:
    explicit UsdGeomBasisCurves(const UsdPrim& prim = UsdPrim()) : UsdGeomPointBased(prim, TfToken("BasisCurves")) {}
    static UsdGeomBasisCurves Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomBasisCurves(DefineTyped(pStage, path, "BasisCurves"));
    }
    static UsdGeomBasisCurves Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomBasisCurves(GetAt(pStage, path));
    }

    UsdAttribute CreateCurveVertexCountsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("curveVertexCounts", SdfValueTypeNames->IntArray, SdfVariabilityVarying, value);
    }
    UsdAttribute CreateWidthsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("widths", SdfValueTypeNames->FloatArray, SdfVariabilityVarying, value);
    }
    UsdAttribute CreateTypeAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("type", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute CreateBasisAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("basis", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute CreateWrapAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("wrap", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute GetCurveVertexCountsAttr() const { return GetSchemaAttr("curveVertexCounts"); }
    UsdAttribute GetWidthsAttr() const { return GetSchemaAttr("widths"); }
    UsdAttribute GetTypeAttr() const { return GetSchemaAttr("type"); }
    UsdAttribute GetBasisAttr() const { return GetSchemaAttr("basis"); }
    UsdAttribute GetWrapAttr() const { return GetSchemaAttr("wrap"); }
    bool SetWidthsInterpolation(const TfToken& interpolation) const
    {
        return CreateWidthsAttr().SetMetadata(UsdGeomTokens->interpolation, interpolation);
    }
};

} // namespace pxr
