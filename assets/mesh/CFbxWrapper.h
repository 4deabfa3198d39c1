#pragma once

#include "export/fbx/SceneContext.h"

#include <memory>
#include <string>

// Owns the scene context of one FBX file.
class CFbxWrapper
{
public:
    CFbxWrapper(const std::string& strPath, bool bFlag);

    SceneContext* GetSceneContext() { return m_pSceneContext.get(); }
    // Moves the scene's current time to a frame, clamped into the animation span.
    void GoToTimelineFrame(long nFrame);

private:
    std::unique_ptr<SceneContext> m_pSceneContext;
};
