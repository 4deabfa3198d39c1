#include "SkinTestHost.h"

#include "ziz/ZizGuid.h"

SkinTestHost::SkinTestHost() : ZizSysApp(this) {}

SkinTestHost& SkinTestHost::Get()
{
    static SkinTestHost* s_pHost = new SkinTestHost; // lives to the end of the run, like the real host
    return *s_pHost;
}

namespace
{
// Installs the host before main, so records built anywhere in a test find it.
const bool g_bHostInstalled = (SkinTestHost::Get(), true);
} // namespace

RTCDevice SkinTestHost::Device()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_pDevice)
        m_pDevice = rtcNewDevice(nullptr);
    return m_pDevice;
}

std::string SkinTestHost::TakeConsole()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string text;
    text.swap(m_strConsole);
    return text;
}

void SkinTestHost::PrintToConsole(const std::string& text) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_strConsole += text;
}

ZIZ_GUID SkinTestHost::CreateUuid()
{
    return ZizCreateRandomGuid();
}
