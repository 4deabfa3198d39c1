#pragma once

#include "ziz/core/ZizSysApp.h"

// Progress and cancel of the running export, through the host application (no host: no
// progress, never cancelled).
inline void ExporterSetProgress(const char* szText, float fFraction)
{
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->ExporterManagerSetProgress(szText, fFraction);
}

inline bool ExporterCancelled()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->ExporterManagerCancelled();
}
