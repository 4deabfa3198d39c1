#include "scene/CSceneObjectFlags.h"

#include "ziz/core/ZizSysApp.h"

const ZIZ_GUID& CSceneObjectFlags::GetGuid() const
{
    // The same named section as every other object's identity, so CreateUuid is never re-entered.
#pragma omp critical(CreateUUid)
    {
        if (m_cGuid.IsZero() && ZizSysApp::m_pZizSysApp != nullptr)
            m_cGuid = ZizSysApp::m_pZizSysApp->CreateUuid();
    }
    return m_cGuid;
}
