#include "model/generation/algorithms/NodeWalk.h"

#include "model/generation/algorithms/SPlacementCursors.h"
#include "model/generation/algorithms/WholeNumber.h"
#include "ziz/properties/CSplineProperty.h"

#include <algorithm>

long long NodeWalkLimit(const CSplineProperty* limit)
{
    return WholeNumber(limit->m_fValue + 0.5f);
}

void SpreadAlongParent(SPlacementCursors& cursors, SLocation& location, float t, float amplitude,
                       const CSplineProperty* spread)
{
    const float p = spread->EvaluateProfile(t, nullptr, nullptr);
    const float u = cursors.m_cPlacement.GetUniform();
    const float x = std::clamp(t + amplitude * p * (u - 0.5f), 0.0f, 1.0f);
    location.m_fAbsoluteStartPercent = x;
    location.m_fRelativeStartPercent = (x - cursors.m_fFirst) / (cursors.m_fLast - cursors.m_fFirst);
    if (x < cursors.m_fFirst)
    {
        location.Set(SLocation::Pruned);
    }
    else
    {
        location.Clear(SLocation::Pruned);
    }
}

