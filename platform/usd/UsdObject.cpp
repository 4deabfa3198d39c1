#include "platform/usd/UsdObject.h"

#include "platform/usd/UsdPrim.h"
#include "platform/usd/UsdStage.h"

namespace pxr
{

SdfPrimSpec* UsdObject::PrimSpec() const
{
    UsdStagePtr pStage = m_wpStage.lock();
    return pStage ? pStage->GetRootLayer()->GetPrimAtPath(m_path.GetPrimPath()) : nullptr;
}

SdfPropertySpec* UsdObject::PropertySpec() const
{
    if (!m_path.IsPropertyPath())
    {
        return nullptr;
    }
    SdfPrimSpec* pPrim = PrimSpec();
    return pPrim ? pPrim->FindProperty(m_path.GetName()) : nullptr;
}

bool UsdObject::IsValid() const
{
    return m_path.IsPropertyPath() ? PropertySpec() != nullptr : PrimSpec() != nullptr;
}

UsdPrim UsdObject::GetPrim() const
{
    return UsdPrim(m_wpStage, m_path.GetPrimPath());
}

bool UsdObject::SetHidden(bool bHidden) const
{
    SdfPrimSpec* pPrim = m_path.IsPropertyPath() ? nullptr : PrimSpec();
    if (!pPrim)
    {
        return false;
    }
    pPrim->m_bHidden = bHidden;
    return true;
}

bool UsdObject::IsHidden() const
{
    SdfPrimSpec* pPrim = m_path.IsPropertyPath() ? nullptr : PrimSpec();
    return pPrim && pPrim->m_bHidden.value_or(false);
}

} // namespace pxr
