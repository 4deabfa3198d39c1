#pragma once

#include "platform/usd/UsdGeomXformable.h"

namespace pxr
{

// Prims with a bounding extent.
class UsdGeomBoundable : public UsdGeomXformable
{
public:
    UsdGeomBoundable() = default;
    explicit UsdGeomBoundable(const UsdPrim& prim) : UsdGeomXformable(prim) {}
    UsdAttribute CreateExtentAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("extent", SdfValueTypeNames->Float3Array, SdfVariabilityVarying, value);
    }
    UsdAttribute GetExtentAttr() const { return GetSchemaAttr("extent"); }

protected:
    UsdGeomBoundable(const UsdPrim& prim, const TfToken& type) : UsdGeomXformable(prim, type) {}
};

// Geometric primitives: sidedness and winding.
class UsdGeomGprim : public UsdGeomBoundable
{
public:
    UsdGeomGprim() = default;
    explicit UsdGeomGprim(const UsdPrim& prim) : UsdGeomBoundable(prim) {}
    UsdAttribute CreateDoubleSidedAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("doubleSided", SdfValueTypeNames->Bool, SdfVariabilityUniform, value);
    }
    UsdAttribute GetDoubleSidedAttr() const { return GetSchemaAttr("doubleSided"); }
    UsdAttribute CreateOrientationAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("orientation", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute GetOrientationAttr() const { return GetSchemaAttr("orientation"); }

protected:
    UsdGeomGprim(const UsdPrim& prim, const TfToken& type) : UsdGeomBoundable(prim, type) {}
};

// Gprims made of points, with optional normals and velocities.
class UsdGeomPointBased : public UsdGeomGprim
{
public:
    UsdGeomPointBased() = default;
    explicit UsdGeomPointBased(const UsdPrim& prim) : UsdGeomGprim(prim) {}
    UsdAttribute CreatePointsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("points", SdfValueTypeNames->Point3fArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetPointsAttr() const { return GetSchemaAttr("points"); }
    UsdAttribute CreateNormalsAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("normals", SdfValueTypeNames->Normal3fArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetNormalsAttr() const { return GetSchemaAttr("normals"); }
    UsdAttribute CreateVelocitiesAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("velocities", SdfValueTypeNames->Vector3fArray, SdfVariabilityVarying, value);
    }
    UsdAttribute GetVelocitiesAttr() const { return GetSchemaAttr("velocities"); }
    // Creates the normals attribute when needed and sets its interpolation metadata.
    bool SetNormalsInterpolation(const TfToken& interpolation) const;
    TfToken GetNormalsInterpolation() const;

protected:
    UsdGeomPointBased(const UsdPrim& prim, const TfToken& type) : UsdGeomGprim(prim, type) {}
};

} // namespace pxr
