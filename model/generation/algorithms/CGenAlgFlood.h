#pragma once

#include "model/generation/algorithms/CGenAlgCountBase.h"

// The "Flood" mode: the children scattered at random over the whole parent.
class CGenAlgFlood : public CGenAlgCountBase
{
public:
    explicit CGenAlgFlood(CGenerator* generator);

protected:
    void Place(SPlacementCursors& cursors, SLocations& locations, float absolute, float relative, float scale) override;
};
