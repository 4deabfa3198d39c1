#pragma once

#include "platform/usd/UsdBase.h"

namespace pxr
{

struct UsdShadeTokensType
{
    TfToken allPurpose{""};
    TfToken universalRenderContext{""};
    TfToken fallbackStrength{"fallbackStrength"};
    TfToken weakerThanDescendants{"weakerThanDescendants"};
    TfToken strongerThanDescendants{"strongerThanDescendants"};
    TfToken surface{"surface"};
    TfToken displacement{"displacement"};
    TfToken infoId{"info:id"};
    TfToken materialBinding{"material:binding"};
    TfToken MaterialBindingAPI{"MaterialBindingAPI"};
};
inline constexpr TfStaticTokens<UsdShadeTokensType> UsdShadeTokens{};

enum class UsdShadeAttributeType
{
    Invalid,
    Input,
    Output
};

} // namespace pxr
