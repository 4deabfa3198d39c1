#pragma once

#include "platform/usd/UsdPrim.h"
#include "platform/usd/UsdStage.h"

namespace pxr
{

// A typed view of a prim. A concrete schema names its prim type; the view is valid when the
// prim exists and has that type (abstract schemas accept any type).
class UsdSchemaBase
{
public:
    UsdSchemaBase() = default;
    explicit UsdSchemaBase(const UsdPrim& prim) : m_prim(prim) {}

    const UsdPrim& GetPrim() const { return m_prim; }
    const SdfPath& GetPath() const { return m_prim.GetPath(); }
    explicit operator bool() const
    {
        return m_prim.IsValid() && (m_schemaType.IsEmpty() || m_prim.GetTypeName() == m_schemaType);
    }

protected:
    UsdSchemaBase(const UsdPrim& prim, const TfToken& schemaType) : m_prim(prim), m_schemaType(schemaType) {}

    // A schema attribute (not custom), given a default value when one is passed.
    UsdAttribute CreateSchemaAttr(const char* pName, const SdfValueTypeName& typeName, SdfVariability eVariability,
                                  const VtValue& defaultValue) const
    {
        UsdAttribute attr = m_prim.CreateAttribute(TfToken(pName), typeName, false, eVariability);
        if (attr && !defaultValue.IsEmpty())
        {
            attr.Set(defaultValue);
        }
        return attr;
    }
    UsdAttribute GetSchemaAttr(const char* pName) const { return m_prim.GetAttribute(TfToken(pName)); }

    static UsdPrim DefineTyped(const UsdStagePtr& pStage, const SdfPath& path, const char* pTypeName)
    {
        return pStage ? pStage->DefinePrim(path, TfToken(pTypeName)) : UsdPrim();
    }
    static UsdPrim GetAt(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return pStage ? pStage->GetPrimAtPath(path) : UsdPrim();
    }

    UsdPrim m_prim;
    TfToken m_schemaType;
};

} // namespace pxr
