#include "platform/usd/UsdGeomPointBased.h"

#include "platform/usd/UsdGeomPrimvar.h"

namespace pxr
{

bool UsdGeomPointBased::SetNormalsInterpolation(const TfToken& interpolation) const
{
    if (!UsdGeomPrimvar::IsValidInterpolation(interpolation))
    {
        return false;
    }
    return CreateNormalsAttr().SetMetadata(UsdGeomTokens->interpolation, interpolation);
}

TfToken UsdGeomPointBased::GetNormalsInterpolation() const
{
    return GetNormalsAttr().GetMetadata(UsdGeomTokens->interpolation).GetWithDefault<TfToken>(UsdGeomTokens->vertex);
}

} // namespace pxr
