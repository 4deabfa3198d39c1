#pragma once

// The mouse gestures of the three control schemes (0 "Default", 1 "Autodesk Maya", 2 "Autodesk
// 3ds Max"): which held buttons and modifiers rotate, pan or zoom a view. The buttons are the
// host's answers, so under the Default scheme a left button held with Alt already reads as the
// middle button (and as the left one as well only while Shift is held).
struct SControlSchemeInput
{
    int m_nScheme = 0;
    bool m_bLeft = false;
    bool m_bMiddle = false;
    bool m_bRight = false;
    bool m_bAlt = false;
    bool m_bCtrl = false;
};

enum class EControlGesture : int
{
    NONE = 0,
    ROTATE = 1,
    PAN = 2,
    ZOOM = 3
};

namespace ZizControlScheme
{
bool IsRotating(const SControlSchemeInput& sInput);
bool IsPanning(const SControlSchemeInput& sInput);
bool IsZooming(const SControlSchemeInput& sInput);
// The first of rotate, pan and zoom that holds.
EControlGesture Gesture(const SControlSchemeInput& sInput);
// Whether a drag zoom and a wheel zoom run the other way under the scheme.
bool ReversesDragZoom(int nScheme);
bool ReversesWheelZoom(int nScheme);
// The host's button answer under the Default scheme: with Alt, left reads as middle, and as left
// only while Shift is also held.
void ApplyDefaultAltRemap(bool bAlt, bool bShift, bool& bLeft, bool& bMiddle);
} // namespace ZizControlScheme
