#include "view/CNodeManipulator.h"

#include <algorithm>

void CNodeManipulator::BeginPaint(EPaintTarget eTarget)
{
    m_ePaintTarget = eTarget;
    m_bPainting = true;
}

void CNodeManipulator::EndPaint()
{
    m_bPainting = false;
}

namespace
{

float Clamped01(float f)
{
    return std::clamp(f, 0.0f, 1.0f);
}

} // namespace

void CNodeManipulator::AdjustVertexFalloff(float fDelta, bool)
{
    m_fVertexFalloff = Clamped01(m_fVertexFalloff + fDelta / 2000.0f);
}

void CNodeManipulator::AdjustVertexBrushStrength(float fDelta)
{
    m_fVertexBrushStrength = Clamped01(m_fVertexBrushStrength + fDelta);
}

void CNodeManipulator::AdjustBrushRadius(float fDelta)
{
    m_fBrushRadius = Clamped01(m_fBrushRadius + fDelta);
}

void CNodeManipulator::AdjustBendBrushSize(float fDelta)
{
    m_fBendBrushSize = Clamped01(m_fBendBrushSize + fDelta / 100.0f);
}
