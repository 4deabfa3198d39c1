#include "model/generation/algorithms/CGenAlgFlood.h"

#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"

CGenAlgFlood::CGenAlgFlood(CGenerator* generator) : CGenAlgCountBase(generator, "Generation:Flood:") {}

void CGenAlgFlood::Place(SPlacementCursors& cursors, SLocations& locations, float absolute, float relative, float scale)
{
    const long long n = WholeNumber(static_cast<float>(WholeNumber(absolute)) + relative * scale);
    for (long long i = 0; i < n; ++i)
    {
        SLocation location = cursors.NewRecord();
        const float u = cursors.m_cPlacement.GetUniform();
        location.m_fAbsoluteStartPercent = u;
        location.m_fRelativeStartPercent = u;
        location.m_fAngleStartPercent = cursors.m_cPlacement.GetUniform();
        cursors.SetSizeAndSink(location, u, location.m_fAngleStartPercent);
        locations.push_back(location);
    }
}
