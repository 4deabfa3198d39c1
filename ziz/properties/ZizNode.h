#pragma once

#include "ziz/math/ZizBox3.h"
#include "ziz/properties/ZizTransform.h"

#include <cfloat>

// A transform with the object-level state the scene graph needs: hidden and isolate-hidden flags,
// local extents with a cached bounding radius, and questions about visibility and size.
class ZizNode : public ZizTransform
{
public:
    ZizNode();
    ZizNode(const ZizNode& other);
    // Takes the hidden flags and the extents; the transform part is not assigned.
    ZizNode& operator=(const ZizNode& other);

    virtual void Hide(bool hidden) { m_bHidden = hidden; }
    virtual void ToggleHidden() { m_bHidden = !m_bHidden; }
    virtual bool IsHidden() const { return m_bHidden || m_bIsolateHidden; }
    virtual bool IsHiddenRaw() const { return m_bHidden; }
    virtual bool AreChildrenHiddenWithParent() const { return false; }
    virtual void IsolateHide(bool hidden) { m_bIsolateHidden = hidden; }
    virtual bool IsIsolateHidden() const { return m_bIsolateHidden; }
    virtual bool ContributesToSceneExtents() { return true; }
    virtual unsigned int GetMinimumPixelThreshold() const { return 0; }
    virtual bool IsAboveMinimumPixelThreshold(unsigned int pixels) const
    {
        return pixels >= GetMinimumPixelThreshold();
    }
    virtual void GetLookVectors(ZizVec3& first, ZizVec3& second) const;

    void AddNodeProperties(bool, bool, bool, bool) {}
    void UpdateVisibleProperty() {}

    // Stores the box and the largest corner distance from the origin (0 for an invalid box).
    void SetExtents(const ZizBox3& extents);
    ZizBox3 GetExtents() const { return m_Extents; }
    float GetExtentsRadius() const { return m_fExtentsRadius; }

protected:
    ZizBox3 m_Extents;
    float m_fExtentsRadius = FLT_MAX;
    bool m_bHidden : 1;
    bool m_bIsolateHidden : 1;
};
