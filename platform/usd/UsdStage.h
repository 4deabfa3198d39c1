#pragma once

#include "platform/usd/SdfLayer.h"
#include "platform/usd/UsdPrim.h"

#include <memory>
#include <string>

namespace pxr
{

// A stage over one text layer, which is saved to the file it was created for.
class UsdStage : public std::enable_shared_from_this<UsdStage>
{
public:
    enum InitialLoadSet
    {
        LoadAll,
        LoadNone
    };

    // Makes a new empty stage and writes it at once; null when the file cannot be written.
    static UsdStageRefPtr CreateNew(const std::string& strFilePath, InitialLoadSet eLoad = LoadAll);

    // Defines the prim (and typeless ancestors where none exist); invalid for a path that is
    // not an absolute prim path. A non-empty type name replaces the prim's type.
    UsdPrim DefinePrim(const SdfPath& path, const TfToken& typeName = TfToken());
    UsdPrim GetPrimAtPath(const SdfPath& path) const;
    UsdPrim GetPseudoRoot() const;

    // Only a root prim can be the default prim.
    bool SetDefaultPrim(const UsdPrim& prim);
    UsdPrim GetDefaultPrim() const;
    bool HasDefaultPrim() const { return !m_pRootLayer->GetDefaultPrim().IsEmpty(); }

    void SetTimeCodesPerSecond(double d) const { m_pRootLayer->SetField("timeCodesPerSecond", d); }
    void SetFramesPerSecond(double d) const { m_pRootLayer->SetField("framesPerSecond", d); }
    void SetStartTimeCode(double d) const { m_pRootLayer->SetField("startTimeCode", d); }
    void SetEndTimeCode(double d) const { m_pRootLayer->SetField("endTimeCode", d); }
    double GetTimeCodesPerSecond() const;
    double GetFramesPerSecond() const;
    double GetStartTimeCode() const { return m_pRootLayer->GetField("startTimeCode").GetWithDefault<double>(0.0); }
    double GetEndTimeCode() const { return m_pRootLayer->GetField("endTimeCode").GetWithDefault<double>(0.0); }
    bool SetMetadata(const TfToken& key, const VtValue& value) const;
    VtValue GetMetadata(const TfToken& key) const { return m_pRootLayer->GetField(key.GetString()); }

    SdfLayerHandle GetRootLayer() const { return m_pRootLayer; }
    bool Save() const { return m_pRootLayer->Save(); }
    bool ExportToString(std::string* pResult) const { return m_pRootLayer->ExportToString(pResult); }

private:
    explicit UsdStage(SdfLayerRefPtr pLayer) : m_pRootLayer(std::move(pLayer)) {}

    SdfLayerRefPtr m_pRootLayer;
};

} // namespace pxr
