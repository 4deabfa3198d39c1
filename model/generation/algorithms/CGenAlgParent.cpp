#include "model/generation/algorithms/CGenAlgParent.h"

#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"

CGenAlgParent::CGenAlgParent(CGenerator* generator) : CGenAlgCountBase(generator, "Generation:Parent:") {}

void CGenAlgParent::Place(SPlacementCursors& cursors, SLocations& locations, float absolute, float relative,
                          float scale)
{
    // The two parts are truncated apart and added as whole numbers.
    const long long n = WholeNumber(absolute) + WholeNumber(relative * scale);
    for (long long i = 0; i < n; ++i)
    {
        SLocation location = cursors.NewRecord();
        location.Set(SLocation::ParentGeneration);
        cursors.SetSizeAndSink(location, 0.0f, 0.0f);
        locations.push_back(location);
    }
}
