#include "ziz/core/ZizControlScheme.h"

namespace
{

bool Alone(bool bButton, bool bOtherA, bool bOtherB)
{
    return bButton && !bOtherA && !bOtherB;
}

} // namespace

namespace ZizControlScheme
{

bool IsRotating(const SControlSchemeInput& s)
{
    switch (s.m_nScheme)
    {
    case 1:
        return s.m_bAlt && Alone(s.m_bLeft, s.m_bMiddle, s.m_bRight);
    case 2:
        return s.m_bAlt && !s.m_bCtrl && Alone(s.m_bMiddle, s.m_bLeft, s.m_bRight);
    default:
        return Alone(s.m_bLeft, s.m_bMiddle, s.m_bRight);
    }
}

bool IsPanning(const SControlSchemeInput& s)
{
    switch (s.m_nScheme)
    {
    case 1:
        return s.m_bAlt && Alone(s.m_bMiddle, s.m_bLeft, s.m_bRight);
    case 2:
        return !s.m_bAlt && Alone(s.m_bMiddle, s.m_bLeft, s.m_bRight);
    default:
        return Alone(s.m_bMiddle, s.m_bLeft, s.m_bRight);
    }
}

bool IsZooming(const SControlSchemeInput& s)
{
    switch (s.m_nScheme)
    {
    case 1:
        return s.m_bAlt && (Alone(s.m_bRight, s.m_bLeft, s.m_bMiddle) || (s.m_bLeft && s.m_bMiddle && !s.m_bRight));
    case 2:
        return s.m_bAlt && s.m_bCtrl && Alone(s.m_bMiddle, s.m_bLeft, s.m_bRight);
    default:
        return s.m_bLeft && s.m_bMiddle && !s.m_bRight;
    }
}

EControlGesture Gesture(const SControlSchemeInput& s)
{
    if (IsRotating(s))
        return EControlGesture::ROTATE;
    if (IsPanning(s))
        return EControlGesture::PAN;
    if (IsZooming(s))
        return EControlGesture::ZOOM;
    return EControlGesture::NONE;
}

bool ReversesDragZoom(int nScheme)
{
    return nScheme == 2;
}

bool ReversesWheelZoom(int nScheme)
{
    return nScheme == 1 || nScheme == 2;
}

void ApplyDefaultAltRemap(bool bAlt, bool bShift, bool& bLeft, bool& bMiddle)
{
    if (!bAlt || !bLeft)
        return;
    bMiddle = true;
    bLeft = bShift;
}

} // namespace ZizControlScheme
