#include "view/CNodeManipulator.h"

void CNodeManipulator::BeginPaint(EPaintTarget eTarget)
{
    m_ePaintTarget = eTarget;
    m_bPainting = true;
}

void CNodeManipulator::EndPaint()
{
    m_bPainting = false;
}
