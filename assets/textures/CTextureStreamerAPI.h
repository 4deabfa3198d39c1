#pragma once

#include "assets/textures/STextureLoad.h"

// Loads the textures of materials: at once on the caller's thread, or queued to a background
// loader that leaves a placeholder in the caller's request.
class CTextureStreamerAPI
{
public:
    virtual ~CTextureStreamerAPI() = default;
    // Whether the loader is working; pProgress (when given) receives 0..1.
    virtual bool IsLoading(float* pProgress) = 0;
    virtual void Load(STextureLoad& sLoad, bool bImmediate) = 0;
    // Hands the oldest finished request (with its buffer) to sLoad; false when none waits.
    virtual bool CheckLoad(STextureLoad& sLoad) = 0;

    // Reads or generates the request's two maps and builds its texture with every level.
    // Touches nothing but the request and the image files, so any thread may run it. Virtual so
    // that tests can hold a load while they queue others.
    virtual void ActualLoad(STextureLoad& sLoad);
};
