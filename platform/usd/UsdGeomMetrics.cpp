#include "platform/usd/UsdGeomMetrics.h"

#include "platform/usd/UsdGeomTokens.h"

namespace pxr
{

bool UsdGeomSetStageUpAxis(const UsdStagePtr& pStage, const TfToken& axis)
{
    return pStage && pStage->SetMetadata(UsdGeomTokens->upAxis, axis);
}

TfToken UsdGeomGetStageUpAxis(const UsdStagePtr& pStage)
{
    // Y is what readers assume when the layer says nothing.
    return pStage ? pStage->GetMetadata(UsdGeomTokens->upAxis).GetWithDefault<TfToken>(UsdGeomTokens->y) : TfToken();
}

bool UsdGeomSetStageMetersPerUnit(const UsdStagePtr& pStage, double dMetersPerUnit)
{
    return pStage && pStage->SetMetadata(UsdGeomTokens->metersPerUnit, dMetersPerUnit);
}

double UsdGeomGetStageMetersPerUnit(const UsdStagePtr& pStage)
{
    return pStage ? pStage->GetMetadata(UsdGeomTokens->metersPerUnit).GetWithDefault<double>(0.01) : 0.0;
}

} // namespace pxr
