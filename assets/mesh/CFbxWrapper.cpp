#include "assets/mesh/CFbxWrapper.h"

#include <algorithm>

CFbxWrapper::CFbxWrapper(const std::string& strPath, bool bFlag)
    : m_pSceneContext(std::make_unique<SceneContext>(strPath.c_str(), 720, 486, bFlag))
{
}

void CFbxWrapper::GoToTimelineFrame(long nFrame)
{
    SceneContext* p = m_pSceneContext.get();
    if (!p)
        return;
    FbxTime t;
    t.SetTime(0, 0, 0, static_cast<int>(nFrame), 0, FbxTime::eDefaultMode);
    p->m_tCurrentTime = std::clamp(t.Get(), p->m_tStart.Get(), std::max(p->m_tStart.Get(), p->m_tStop.Get()));
    p->m_eStatus = SceneContext::MustBeRefreshed;
}
