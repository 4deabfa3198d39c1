#pragma once

#include "model/generation/algorithms/CGenAlgCountBase.h"

// The "Parent" mode: every child at the parent's base, angle 0, marked as made by this mode.
class CGenAlgParent : public CGenAlgCountBase
{
public:
    explicit CGenAlgParent(CGenerator* generator);

protected:
    void Place(SPlacementCursors& cursors, SLocations& locations, float absolute, float relative, float scale) override;
};
