// The bend brush: an immediate-mode preview of the span a freehand bend would move.
#include "ziz/gl/ZizOpenGL.h"

#include "generators/branch/BranchSpineIndex.h"
#include "generators/branch/CBranchNode.h"

#include <algorithm>

#include <cmath>

namespace
{

void DrawPoint(const ZizVec3& p, float fSize)
{
    glPointSize(fSize);
    glBegin(GL_POINTS);
    glVertex3f(p.x, p.y, p.z);
    glEnd();
}

} // namespace

void CBranchNode::DrawBendBrush(float fPivot, float fGrab, float fPower, float fMinSize, float fMaxSize, bool bDrawLine)
{
    const int n = static_cast<int>(m_vSpine.size());
    const int p = SpineIndexOfFraction(fPivot, n);
    const int g = SpineIndexOfFraction(fGrab, n);
    const bool bValid = p < n && g >= p;
    if (bDrawLine)
    {
        glBegin(GL_LINE_STRIP);
        for (int j = std::max(p, 0); bValid && j <= g && j < n; ++j)
        {
            const ZizVec3& v = m_vSpine[static_cast<size_t>(j)].m_vecPosition;
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
    if (!bValid)
        return;
    if (p == g && p >= 0)
    {
        DrawPoint(m_vSpine[static_cast<size_t>(p)].m_vecPosition, fMaxSize);
        return;
    }
    // Points swell toward the grab, where the bend moves the branch most.
    for (int j = std::max(p, 0); j <= g && j < n; ++j)
    {
        const float w = std::pow(static_cast<float>(j - p) / static_cast<float>(g - p), 10.0f * fPower);
        DrawPoint(m_vSpine[static_cast<size_t>(j)].m_vecPosition, w * (fMaxSize - fMinSize) + fMinSize);
    }
}
