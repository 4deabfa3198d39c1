#pragma once

#include "platform/usd/UsdGeomTokens.h"
#include "platform/usd/UsdSchemaBase.h"

namespace pxr
{

// One transform operation: an attribute "xformOp:<kind>[:suffix]" listed in "xformOpOrder".
class UsdGeomXformOp
{
public:
    enum Precision
    {
        PrecisionDouble,
        PrecisionFloat,
        PrecisionHalf
    };

    UsdGeomXformOp() = default;
    explicit UsdGeomXformOp(const UsdAttribute& attr) : m_attr(attr) {}
    explicit operator bool() const { return m_attr.IsValid(); }
    const UsdAttribute& GetAttr() const { return m_attr; }
    TfToken GetOpName() const { return TfToken(m_attr.GetName()); }
    template <class T> bool Set(const T& value, UsdTimeCode time = UsdTimeCode::Default()) const
    {
        return m_attr.Set(value, time);
    }

private:
    UsdAttribute m_attr;
};

// Prims that can be drawn; holds no attributes of its own here.
class UsdGeomImageable : public UsdSchemaBase
{
public:
    UsdGeomImageable() = default;
    explicit UsdGeomImageable(const UsdPrim& prim) : UsdSchemaBase(prim) {}

protected:
    UsdGeomImageable(const UsdPrim& prim, const TfToken& type) : UsdSchemaBase(prim, type) {}
};

// Prims with a local transform made of ordered operations.
class UsdGeomXformable : public UsdGeomImageable
{
public:
    UsdGeomXformable() = default;
    explicit UsdGeomXformable(const UsdPrim& prim) : UsdGeomImageable(prim) {}

    // Adds "xformOp:translate[:suffix]" (double3 or float3) at the end of the op order; invalid
    // when the op is already there or the precision is not supported.
    UsdGeomXformOp AddTranslateOp(UsdGeomXformOp::Precision ePrecision = UsdGeomXformOp::PrecisionDouble,
                                  const TfToken& opSuffix = TfToken(), bool bIsInverseOp = false) const;
    // Adds "xformOp:transform[:suffix]" (matrix4d).
    UsdGeomXformOp AddTransformOp(UsdGeomXformOp::Precision ePrecision = UsdGeomXformOp::PrecisionDouble,
                                  const TfToken& opSuffix = TfToken(), bool bIsInverseOp = false) const;
    UsdAttribute GetXformOpOrderAttr() const { return GetSchemaAttr("xformOpOrder"); }

protected:
    UsdGeomXformable(const UsdPrim& prim, const TfToken& type) : UsdGeomImageable(prim, type) {}

private:
    UsdGeomXformOp AddOp(const std::string& strKind, const SdfValueTypeName& typeName, const TfToken& opSuffix,
                         bool bIsInverseOp) const;
};

class UsdGeomXform : public UsdGeomXformable
{
public:
    explicit UsdGeomXform(const UsdPrim& prim = UsdPrim()) : UsdGeomXformable(prim, TfToken("Xform")) {}
    static UsdGeomXform Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomXform(DefineTyped(pStage, path, "Xform"));
    }
    static UsdGeomXform Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomXform(GetAt(pStage, path));
    }
};

class UsdGeomScope : public UsdGeomImageable
{
public:
    explicit UsdGeomScope(const UsdPrim& prim = UsdPrim()) : UsdGeomImageable(prim, TfToken("Scope")) {}
    static UsdGeomScope Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomScope(DefineTyped(pStage, path, "Scope"));
    }
    static UsdGeomScope Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdGeomScope(GetAt(pStage, path));
    }
};

} // namespace pxr
