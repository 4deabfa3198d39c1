#pragma once

#include "platform/usd/UsdShadeInput.h"

namespace pxr
{

// A shading node identified by "info:id" (for example "UsdPreviewSurface").
class UsdShadeShader : public UsdSchemaBase
{
public:
    explicit UsdShadeShader(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim, TfToken("Shader")) {}
    static UsdShadeShader Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdShadeShader(DefineTyped(pStage, path, "Shader"));
    }
    static UsdShadeShader Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdShadeShader(GetAt(pStage, path));
    }

    UsdAttribute CreateIdAttr(const VtValue& value = VtValue(), bool = false) const
    {
        return CreateSchemaAttr("info:id", SdfValueTypeNames->Token, SdfVariabilityUniform, value);
    }
    UsdAttribute GetIdAttr() const { return GetSchemaAttr("info:id"); }
    UsdShadeInput CreateInput(const TfToken& name, const SdfValueTypeName& typeName) const
    {
        return UsdShadeInput(m_prim.CreateAttribute(UsdShadeInputName(name), typeName, false, SdfVariabilityVarying));
    }
    UsdShadeInput GetInput(const TfToken& name) const
    {
        return UsdShadeInput(m_prim.GetAttribute(UsdShadeInputName(name)));
    }
    UsdShadeOutput CreateOutput(const TfToken& name, const SdfValueTypeName& typeName) const
    {
        return UsdShadeOutput(m_prim.CreateAttribute(UsdShadeOutputName(name), typeName, false, SdfVariabilityVarying));
    }
    UsdShadeOutput GetOutput(const TfToken& name) const
    {
        return UsdShadeOutput(m_prim.GetAttribute(UsdShadeOutputName(name)));
    }
    UsdShadeConnectableAPI ConnectableAPI() const { return UsdShadeConnectableAPI(m_prim); }
};

} // namespace pxr
