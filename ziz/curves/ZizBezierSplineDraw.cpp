#include "ziz/gl/ZizOpenGL.h"

#include "ziz/curves/ZizBezierSpline.h"

#include <algorithm>

void ZizBezierSpline::Draw(float fLeft, float fRight, float fBottom, float fTop) const
{
    // The frame always shows the range [0, 1], widened to the curve's own values.
    const float fLow = std::min(m_fMinValue, 0.0f);
    const float fHigh = std::max(m_fMaxValue, 1.0f);
    glBegin(GL_LINE_STRIP);
    for (const ZizVec2& vecEntry : m_vEvenlySpacedPoints)
        glVertex2f(fLeft + vecEntry.x * (fRight - fLeft),
                   fBottom + (vecEntry.y - fLow) / (fHigh - fLow) * (fTop - fBottom));
    glEnd();
}
