#pragma once

#include "model/generation/SLocation.h"

class CSplineProperty;
struct SPlacementCursors;

// The walk of the node-based modes (Phyllotaxy, Interval) from the end of the generation range
// down to its start: visit(t, k) at each node, then advance(t, k) returns the next position.
// The first node is always visited; the walk goes on while the position stays at or above first
// and fewer than limit nodes were visited. It also stops as soon as the position no longer
// decreases, which a zero or negative step profile would otherwise turn into a walk of limit
// nodes at one spot (or an endless one).
template <class Visit, class Advance>
void WalkNodesDown(float first, float last, long long limit, Visit visit, Advance advance)
{
    if (!(last >= first) || limit < 1)
    {
        return;
    }
    float t = last;
    for (long long k = 0;;)
    {
        visit(t, k);
        const float fNext = advance(t, k);
        ++k;
        if (!(fNext < t) || !(fNext >= first) || k >= limit)
        {
            return;
        }
        t = fNext;
    }
}

// The node limit of Limit's base value: rounded and held inside the integer range.
long long NodeWalkLimit(const CSplineProperty* limit);

// Moves a child of the node at t along the parent by the spread (amplitude as a fraction of the
// parent, shaped by Spread's profile at t; one draw), clamps it to the parent and marks it pruned
// when it falls below the start of the generation range.
void SpreadAlongParent(SPlacementCursors& cursors, SLocation& location, float t, float amplitude,
                       const CSplineProperty* spread);
