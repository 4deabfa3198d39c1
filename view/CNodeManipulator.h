#pragma once

#include "model/node/NodePaintTypes.h"

// The node gizmo of a 3D view. Only its paint state exists so far: whether a paint stroke is
// under way, what it paints and, for vertex colours, with which operation. Node saving reads it
// to know which paint maps an undo record must hold.
class CNodeManipulator
{
public:
    // Starts a stroke on the given target (the first dab follows).
    void BeginPaint(EPaintTarget eTarget);
    // Ends the stroke; nothing is being painted afterwards.
    void EndPaint();
    void SetPaintOp(EPaintOps eOp) { m_ePaintOp = eOp; }
    // Lets go of whatever the gizmo was working on; it shows no node handles yet, so only a
    // stroke under way ends.
    void Clear()
    {
        EndPaint();
        ++m_nClears;
    }
    int GetClearCount() const { return m_nClears; }

    bool IsPainting() const { return m_bPainting; }
    EPaintTarget GetPaintTarget() const { return m_ePaintTarget; }
    EPaintOps GetPaintOp() const { return m_ePaintOp; }

private:
    bool m_bPainting = false;
    EPaintTarget m_ePaintTarget = PAINT_TARGET_DISPLACEMENT;
    EPaintOps m_ePaintOp = PAINT_OP_ADD;
    int m_nClears = 0;
};
