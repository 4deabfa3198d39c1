#pragma once

#include "platform/usd/UsdStage.h"

namespace pxr
{

// Stage-wide up axis ("Y" or "Z") and length unit; other values are refused.
bool UsdGeomSetStageUpAxis(const UsdStagePtr& pStage, const TfToken& axis);
TfToken UsdGeomGetStageUpAxis(const UsdStagePtr& pStage);
bool UsdGeomSetStageMetersPerUnit(const UsdStagePtr& pStage, double dMetersPerUnit);
double UsdGeomGetStageMetersPerUnit(const UsdStagePtr& pStage);

} // namespace pxr
