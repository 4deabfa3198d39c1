#pragma once

#include "platform/usd/SdfLayer.h"
#include "platform/usd/SdfPath.h"
#include "platform/usd/UsdBase.h"

#include <memory>

namespace pxr
{

class UsdStage;
class UsdPrim;
using UsdStageRefPtr = std::shared_ptr<UsdStage>;
using UsdStagePtr = std::shared_ptr<UsdStage>;

// A handle to something on a stage: the stage (not kept alive) and a path. It turns invalid
// when the stage is gone or nothing is authored at the path.
class UsdObject
{
public:
    UsdObject() = default;
    UsdObject(const std::weak_ptr<UsdStage>& wpStage, const SdfPath& path) : m_wpStage(wpStage), m_path(path) {}

    const SdfPath& GetPath() const { return m_path; }
    std::string GetName() const { return m_path.GetName(); }
    UsdStagePtr GetStage() const { return m_wpStage.lock(); }
    UsdPrim GetPrim() const;
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }
    bool SetHidden(bool bHidden) const;
    bool IsHidden() const;

protected:
    SdfPrimSpec* PrimSpec() const;
    SdfPropertySpec* PropertySpec() const;

    std::weak_ptr<UsdStage> m_wpStage;
    SdfPath m_path;
};

} // namespace pxr
