#pragma once

#include "scene/SRayHitLocation.h"

#include <vector>

class CGenerator;
class CTreeModel;

// A scene object that casts rays at generators; base generators place children at its hits.
// Only the casting entry point exists so far, and it casts nothing.
class CProjector
{
public:
    explicit CProjector(CTreeModel* model) : m_pTreeModel(model) {}
    virtual ~CProjector() = default;

    // False when the projector does not cast at the generator in that pass; otherwise appends
    // one hit per ray that hit and returns true.
    virtual bool CastRays(CGenerator*, int, std::vector<SRayHitLocation>&) { return false; }

    CTreeModel* m_pTreeModel;
};
