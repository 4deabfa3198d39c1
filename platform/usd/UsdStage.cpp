#include "platform/usd/UsdStage.h"
#include "platform/usd/TfDiagnosticMgr.h"

namespace pxr
{

UsdStageRefPtr UsdStage::CreateNew(const std::string& strFilePath, InitialLoadSet)
{
    if (strFilePath.empty())
    {
        return nullptr;
    }
    UsdStageRefPtr pStage(new UsdStage(std::make_shared<SdfLayer>(strFilePath)));
    // The file is written at once, so an unwritable folder is found here and not at the first save.
    if (!pStage->Save())
    {
        return nullptr;
    }
    return pStage;
}

UsdPrim UsdStage::DefinePrim(const SdfPath& path, const TfToken& typeName)
{
    if (!path.IsAbsolutePath() || !path.IsPrimPath())
    {
        TfError("Cannot define a prim at \"%s\"", path.GetText());
        return UsdPrim();
    }
    SdfPrimSpec* pSpec = m_pRootLayer->CreatePrim(path);
    pSpec->m_eSpecifier = SdfSpecifierDef;
    if (!typeName.IsEmpty())
    {
        pSpec->m_strTypeName = typeName.GetString();
    }
    return UsdPrim(weak_from_this(), path);
}

UsdPrim UsdStage::GetPrimAtPath(const SdfPath& path) const
{
    UsdPrim prim(std::const_pointer_cast<UsdStage>(shared_from_this()), path);
    return prim.IsValid() ? prim : UsdPrim();
}

UsdPrim UsdStage::GetPseudoRoot() const
{
    return UsdPrim(std::const_pointer_cast<UsdStage>(shared_from_this()), SdfPath::AbsoluteRootPath());
}

bool UsdStage::SetDefaultPrim(const UsdPrim& prim)
{
    if (!prim.IsValid() || !prim.GetPath().IsRootPrimPath())
    {
        TfError("The default prim must be a root prim");
        return false;
    }
    m_pRootLayer->SetDefaultPrim(TfToken(prim.GetName()));
    return true;
}

UsdPrim UsdStage::GetDefaultPrim() const
{
    const TfToken name = m_pRootLayer->GetDefaultPrim();
    return name.IsEmpty() ? UsdPrim() : GetPrimAtPath(SdfPath("/" + name.GetString()));
}

double UsdStage::GetTimeCodesPerSecond() const
{
    return m_pRootLayer->GetField("timeCodesPerSecond").GetWithDefault<double>(24.0);
}

double UsdStage::GetFramesPerSecond() const
{
    return m_pRootLayer->GetField("framesPerSecond").GetWithDefault<double>(24.0);
}

bool UsdStage::SetMetadata(const TfToken& key, const VtValue& value) const
{
    const std::string& strKey = key.GetString();
    bool bAccepted = false;
    if (strKey == "upAxis")
    {
        bAccepted = value.IsHolding<TfToken>() &&
                    (value.Get<TfToken>() == TfToken("Y") || value.Get<TfToken>() == TfToken("Z"));
    }
    else if (strKey == "metersPerUnit")
    {
        bAccepted = value.IsHolding<double>() && std::isfinite(value.Get<double>()) && value.Get<double>() > 0.0;
    }
    else if (strKey == "timeCodesPerSecond" || strKey == "framesPerSecond" || strKey == "startTimeCode" ||
             strKey == "endTimeCode")
    {
        bAccepted = value.IsHolding<double>();
    }
    if (!bAccepted)
    {
        TfError("Stage metadata \"%s\" refused", strKey.c_str());
        return false;
    }
    m_pRootLayer->SetField(strKey, value);
    return true;
}

} // namespace pxr
