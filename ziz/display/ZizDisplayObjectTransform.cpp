#include "ziz/display/ZizDisplayObject.h"

#include <vector>

namespace
{

// A box with a sentinel or with a minimum above its maximum is left as it is.
bool IsUsableBox(const ZizBox3& cBox)
{
    for (int i = 0; i < 3; ++i)
        if (cBox.m_vecMin[i] == FLT_MAX || cBox.m_vecMax[i] == -FLT_MAX || cBox.m_vecMin[i] > cBox.m_vecMax[i])
            return false;
    return true;
}

} // namespace

const ZizVec4& ZizDisplayObject::GetIconColor() const
{
    return IsHidden() ? c_vecHiddenIconColor : c_vecDisplayObjectIconColor;
}

bool ZizDisplayObject::IsIconVisible() const
{
    return ZizNode::IsIconVisible();
}

void ZizDisplayObject::Calculate()
{
    // The transform marks its cached matrix stale when a translation, rotation or scale changed.
    ZizNode::Calculate();
    m_bComputeNotPropagated = false;
}

void ZizDisplayObject::ObjectTransformed(bool)
{
    for (ZizDisplayObject* pChild : m_lChildren)
        pChild->ObjectTransformed(true);
}

bool ZizDisplayObject::CheckComputeIsPropagated()
{
    m_bComputeNotPropagated = true;
    InvokeCalculate();
    return !m_bComputeNotPropagated;
}

ZizMatrix4 ZizDisplayObject::LocalTransform() const
{
    ZizMatrix4 matLocal;
    // GetTransform rebuilds the transform's cached matrix on demand, so it is not const.
    const_cast<ZizDisplayObject*>(this)->GetTransform(matLocal);
    return matLocal;
}

ZizMatrix4 ZizDisplayObject::GetCompositeTransform() const
{
    return m_pCompositeTransform != nullptr ? *m_pCompositeTransform : ZizMatrix4();
}

ZizMatrix4 ZizDisplayObject::GetParentTransform() const
{
    return m_pParent != nullptr ? m_pParent->GetCompositeTransform() : ZizMatrix4();
}

void ZizDisplayObject::SetCompositeTransform(const ZizMatrix4& matComposite)
{
    if (m_pCompositeTransform == nullptr)
    {
        if (!UsesTransforms())
            return;
        m_pCompositeTransform = new ZizMatrix4;
    }
    *m_pCompositeTransform = matComposite;
}

ZizMatrix4 ZizDisplayObject::ComputeCompositeTransform() const
{
    std::vector<ZizDisplayObject*> vChain;
    GetAncestors(vChain);
    ZizMatrix4 matComposite;
    for (const ZizDisplayObject* pObject : vChain)
        matComposite = matComposite * pObject->LocalTransform();
    return matComposite * LocalTransform();
}

ZizBox3 ZizDisplayObject::GetTransformedExtents(bool bIncludeOrigin) const
{
    ZizBox3 cBox = GetExtents();
    if (bIncludeOrigin)
        cBox.ExpandAround(ZizVec3(0.0f, 0.0f, 0.0f));
    if (!IsUsableBox(cBox))
        return cBox;
    cBox.TransformMaintainingExtents(ComputeCompositeTransform());
    return cBox;
}

void ZizDisplayObject::GetExtentsOfDescendants(ZizBox3& cBox, ZizMatrix4 matParent, bool bIncludeOrigin) const
{
    const ZizMatrix4 matObject = matParent * LocalTransform();
    ZizBox3 cLocal = GetExtents();
    // ContributesToSceneExtents is not const in the node interface; it only answers a question.
    const bool bContributes = const_cast<ZizDisplayObject*>(this)->ContributesToSceneExtents();
    if (!IsHidden() && bContributes && IsUsableBox(cLocal))
    {
        if (bIncludeOrigin)
            cLocal.ExpandAround(ZizVec3(0.0f, 0.0f, 0.0f));
        cLocal.TransformMaintainingExtents(matObject);
        cBox += cLocal;
    }
    if (IsOverridingScenegraphTraversal())
        return;
    for (const ZizDisplayObject* pChild : m_lChildren)
        pChild->GetExtentsOfDescendants(cBox, matObject, true);
}
