#pragma once

#include "scene/CSceneObjectFlags.h"
#include "scene/SRayHitLocation.h"

#include <string>
#include <vector>

class CGenerator;
class CTreeModel;

// A scene object that casts rays at generators; base generators place children at its hits.
// Only the casting entry point exists so far, and it casts nothing.
class CProjector : public CSceneObjectFlags
{
public:
    // The shape its rays start from.
    enum EType : int
    {
        Disk = 0,
        Rectangle,
        Sphere,
        Cylinder,
        Capsule,
        Spot
    };

    explicit CProjector(CTreeModel* model) : m_pTreeModel(model) {}
    ~CProjector() override = default;

    // False when the projector does not cast at the generator in that pass; otherwise appends
    // one hit per ray that hit and returns true.
    virtual bool CastRays(CGenerator*, int, std::vector<SRayHitLocation>&) { return false; }
    // Rebuilds the per-generator choices from the model's generators; it has none yet.
    virtual void RefreshGeneratorProperties() {}

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    EType m_eType = Disk;
};
