#pragma once

#include "ziz/math/ZizVec3.h"

#include <vector>

// Fits a dense, noisy polyline (a drawn stroke, a spine, the table of a hand-drawn curve) with a
// piecewise cubic Bezier curve through the key points where it really bends, evaluates that
// curve, and resamples polylines evenly by arc length. A working object of one thread.
class CPointSpline
{
public:
    // Handle style of the key points, shown as "Corner", "Linear" and "Smooth".
    enum EPointStyle
    {
        POINT_STYLE_CORNER = 0,
        POINT_STYLE_LINEAR = 1,
        POINT_STYLE_SMOOTH = 2,
    };

    // The control polygon: point, handle, handle, point, ... (3k - 2 entries for k key points).
    std::vector<ZizVec3> m_vPoints;

    // Fits the polyline and returns the key points' indices in its even resampling, the first 0
    // and the last that of the final point. Fewer than two points, or a polyline of no length,
    // give an empty fit; a negative tolerance counts as 0.
    std::vector<unsigned int> Fit(const std::vector<ZizVec3>& vPoints, float fTolerance, EPointStyle eStyle,
                                  bool bFirstUp);
    // The fitted curve at nCount parameters evenly spaced over [0, 1], each segment an equal share.
    void ComputeCurve(int nCount, std::vector<ZizVec3>& vOut) const;
    // Resamples vIn into nCount points evenly spaced by arc length (-1: as many as vIn has) and
    // returns the length of vIn.
    static float ComputeEvenlySpacedPoints(const std::vector<ZizVec3>& vIn, std::vector<ZizVec3>& vOut, int nCount);
};
