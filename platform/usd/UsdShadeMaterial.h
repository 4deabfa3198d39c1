#pragma once

#include "platform/usd/UsdShadeInput.h"

namespace pxr
{

// A material: its surface output connects to the surface shader among its children.
class UsdShadeMaterial : public UsdSchemaBase
{
public:
    explicit UsdShadeMaterial(const UsdPrim& prim = UsdPrim()) : UsdSchemaBase(prim, TfToken("Material")) {}
    static UsdShadeMaterial Define(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdShadeMaterial(DefineTyped(pStage, path, "Material"));
    }
    static UsdShadeMaterial Get(const UsdStagePtr& pStage, const SdfPath& path)
    {
        return UsdShadeMaterial(GetAt(pStage, path));
    }

    // "outputs:surface", or "outputs:<context>:surface" for a named render context.
    UsdShadeOutput CreateSurfaceOutput(const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const
    {
        return UsdShadeOutput(
            m_prim.CreateAttribute(SurfaceName(renderContext), SdfValueTypeNames->Token, false, SdfVariabilityVarying));
    }
    UsdShadeOutput GetSurfaceOutput(const TfToken& renderContext = UsdShadeTokens->universalRenderContext) const
    {
        return UsdShadeOutput(m_prim.GetAttribute(SurfaceName(renderContext)));
    }
    UsdShadeConnectableAPI ConnectableAPI() const { return UsdShadeConnectableAPI(m_prim); }

private:
    static TfToken SurfaceName(const TfToken& renderContext)
    {
        return TfToken(renderContext.IsEmpty() ? "outputs:surface"
                                               : "outputs:" + renderContext.GetString() + ":surface");
    }
};

} // namespace pxr
