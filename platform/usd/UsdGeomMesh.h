#pragma once

#include "platform/usd/UsdGeomPointBased.h"

namespace pxr
{

class UsdGeomMesh : public UsdGeomPointBased
{
public:
    explicit UsdGeomMesh(const UsdPrim& prim = UsdPrim()) : UsdGeomPointBased(prim, TfToken("Mesh")) {}
    static UsdGeomMesh Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomMesh(DefineTyped(pStage, path, "Mesh"));
    }
    static UsdGeomMesh Get(const UsdStagePtr& pStage, const SdfPath& path) { return UsdGeomMesh(GetAt(pStage, path)); }

    UsdAttribute CreateFaceVertexCountsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("faceVertexCounts", SdfValueTypeNames->IntArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetFaceVertexCountsAttr() const { return GetSchemaAttr("faceVertexCounts"); }
    UsdAttribute CreateFaceVertexIndicesAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("faceVertexIndices", SdfValueTypeNames->IntArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetFaceVertexIndicesAttr() const { return GetSchemaAttr("faceVertexIndices"); }
    UsdAttribute CreateSubdivisionSchemeAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("subdivisionScheme", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute GetSubdivisionSchemeAttr() const { return GetSchemaAttr("subdivisionScheme"); }
};

} // namespace pxr
