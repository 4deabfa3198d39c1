#pragma once

#include "ziz/core/ZizGuid.h"

// The selection and hide state that every scene object of the model carries: a hidden bit the
// user's hide commands write and an isolate bit that isolation writes; either one hides it.
class CSceneObjectFlags
{
public:
    virtual ~CSceneObjectFlags() = default;

    bool IsSelected() const { return m_bSelected; }
    virtual void Hide(bool bHidden) { m_bHidden = bHidden; }
    virtual void ToggleHidden() { m_bHidden = !m_bHidden; }
    virtual void IsolateHide(bool bHidden) { m_bIsolateHidden = bHidden; }
    bool IsHidden() const { return m_bHidden || m_bIsolateHidden; }
    bool IsHiddenRaw() const { return m_bHidden; }
    bool IsIsolateHidden() const { return m_bIsolateHidden; }
    // The identity by which the document finds the object, made by the host on first use.
    const ZIZ_GUID& GetGuid() const;

    bool m_bSelected = false;

private:
    mutable ZIZ_GUID m_cGuid;
    bool m_bHidden = false;
    bool m_bIsolateHidden = false;
};
