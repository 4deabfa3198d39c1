#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizGridDef.h"

#include "ziz/display/ZizDisplaySystemDef.h"

#include <cmath>

namespace
{

constexpr float c_fAxisWidth = 3.0f;
constexpr float c_fMajorLineFactor = 10.0f;
constexpr int c_nSnapIndexColor = 4;

// Shared by every grid: each reticle drawn turns the figure 3 degrees further.
float g_fReticleAngle = 0.0f;

void EnableGridBlending()
{
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
}

} // namespace

int ZizGridDef::GridPositions(float fMin, float fMax, float fStep, float& fFirst)
{
    if (!(fStep > 0.0f) || !std::isfinite(fMin) || !std::isfinite(fMax))
        return 0;
    const float fRemainder = std::fmod(std::fabs(fMin), fStep);
    fFirst = fMin < 0.0f ? fMin + fRemainder : fMin - fRemainder + fStep;
    if (fFirst > fMax)
        return 0;
    // Counted in double rather than stepped, so neither a step too small to move a large
    // coordinate nor a count beyond int can hang or overflow.
    const double dCount = std::floor((double(fMax) - double(fFirst)) / double(fStep)) + 1.0;
    return dCount <= double(c_nMaxGridPositions) ? static_cast<int>(dCount) : c_nMaxGridPositions + 1;
}

bool ZizGridDef::GridLayout(float fStep, SGridLayout& sLayout) const
{
    sLayout.m_fStep = fStep;
    sLayout.m_nColumns = GridPositions(m_cView.m_vecMin.x, m_cView.m_vecMax.x, fStep, sLayout.m_fFirstX);
    sLayout.m_nRows = GridPositions(m_cView.m_vecMin.y, m_cView.m_vecMax.y, fStep, sLayout.m_fFirstY);
    return sLayout.m_nColumns <= c_nMaxGridPositions && sLayout.m_nRows <= c_nMaxGridPositions;
}

void ZizGridDef::Setup() const
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(m_cView.m_vecMin.x, m_cView.m_vecMax.x, m_cView.m_vecMin.y, m_cView.m_vecMax.y, m_fNearClip, m_fFarClip);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ZizGridDef::SetViewport() const
{
    if (!ZizDisplaySystemDef::HasWindow())
        return;
    glViewport(ZizDisplaySystemDef::m_nCurrentViewportX, ZizDisplaySystemDef::m_nCurrentViewportY, m_nMapWidth,
               m_nMapHeight);
    glScissor(ZizDisplaySystemDef::m_nCurrentViewportX, ZizDisplaySystemDef::m_nCurrentViewportY, m_nMapWidth,
              m_nMapHeight);
}

void ZizGridDef::DrawAxes() const
{
    glBegin(GL_LINES);
    if (m_cView.m_vecMin.y <= 0.0f && m_cView.m_vecMax.y >= 0.0f)
    {
        glVertex2f(m_cView.m_vecMin.x, 0.0f);
        glVertex2f(m_cView.m_vecMax.x, 0.0f);
    }
    if (m_cView.m_vecMin.x <= 0.0f && m_cView.m_vecMax.x >= 0.0f)
    {
        glVertex2f(0.0f, m_cView.m_vecMin.y);
        glVertex2f(0.0f, m_cView.m_vecMax.y);
    }
    glEnd();
}

void ZizGridDef::Draw() const
{
    glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_ALPHA_TEST);
    EnableGridBlending();
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    Setup();
    if (m_bEnableRendering)
    {
        glColor4f(m_vecGridColor.x, m_vecGridColor.y, m_vecGridColor.z, m_vecGridColor.w);
        glLineWidth(c_fAxisWidth);
        DrawAxes();
        if (0.5f * m_fGridDensity > GetSinglePixelScale(m_cView))
        {
            if (m_eGridType == ZizGrid::GRID_LINES)
            {
                glLineWidth(1.0f);
                DrawLineSet(m_fGridDensity);
                glLineWidth(c_fAxisWidth);
                DrawLineSet(m_fGridDensity * c_fMajorLineFactor);
            }
            else if (m_eGridType == ZizGrid::GRID_POINTS)
                DrawPoints();
            else if (m_eGridType == ZizGrid::GRID_CROSSES)
                DrawCrossHairs();
        }
    }
    glPopAttrib();
}

void ZizGridDef::Draw3D() const
{
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    EnableGridBlending();
    if (!m_bEnableRendering)
        return;
    glColor4f(m_vecGridColor.x, m_vecGridColor.y, m_vecGridColor.z, m_vecGridColor.w);
    const bool bOriginInside = m_cView.m_vecMin.x <= 0.0f && m_cView.m_vecMax.x >= 0.0f && m_cView.m_vecMin.y <= 0.0f &&
                               m_cView.m_vecMax.y >= 0.0f;
    if (bOriginInside)
        DrawAxes();
    if (m_eGridType == ZizGrid::GRID_LINES)
        DrawLines();
    else if (m_eGridType == ZizGrid::GRID_POINTS)
        DrawPoints();
    else if (m_eGridType == ZizGrid::GRID_CROSSES)
        DrawCrossHairs();
}

void ZizGridDef::DrawLines() const
{
    DrawLineSet(m_fGridDensity);
}

void ZizGridDef::DrawLineSet(float fStep) const
{
    SGridLayout s;
    if (!GridLayout(fStep, s))
        return;
    glBegin(GL_LINES);
    for (int i = 0; i < s.m_nColumns; ++i)
    {
        const float fX = s.X(i);
        glVertex2f(fX, m_cView.m_vecMax.y);
        glVertex2f(fX, m_cView.m_vecMin.y);
    }
    for (int j = 0; j < s.m_nRows; ++j)
    {
        const float fY = s.Y(j);
        glVertex2f(m_cView.m_vecMax.x, fY);
        glVertex2f(m_cView.m_vecMin.x, fY);
    }
    glEnd();
}

void ZizGridDef::DrawPoints() const
{
    SGridLayout s;
    if (!GridLayout(m_fGridDensity, s))
        return;
    glPointSize(3.0f);
    glBegin(GL_POINTS);
    for (int i = 0; i < s.m_nColumns; ++i)
        for (int j = 0; j < s.m_nRows; ++j)
            glVertex2f(s.X(i), s.Y(j));
    glEnd();
}

void ZizGridDef::DrawCrossHairs() const
{
    SGridLayout s;
    if (!GridLayout(m_fGridDensity, s))
        return;
    const float fArm = 0.1f * s.m_fStep;
    glBegin(GL_LINES);
    for (int i = 0; i < s.m_nColumns; ++i)
        for (int j = 0; j < s.m_nRows; ++j)
        {
            const float fX = s.X(i);
            const float fY = s.Y(j);
            glVertex2f(fX - fArm, fY);
            glVertex2f(fX + fArm, fY);
            glVertex2f(fX, fY - fArm);
            glVertex2f(fX, fY + fArm);
        }
    glEnd();
}

void ZizGridDef::DrawOverlay(bool bIndexOnly) const
{
    if (m_eDragType == ZizGrid::DRAG_NONE)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, m_nMapWidth, 0.0, m_nMapHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (bIndexOnly)
    {
        glIndexi(static_cast<int>(m_eDragType));
        return;
    }
    const ZizVec2 vecStart = m_cZoom.m_vecMin;
    const ZizVec2 vecCurrent = m_cZoom.m_vecMax;
    auto Loop = [&]
    {
        glBegin(GL_LINE_LOOP);
        glVertex2f(vecStart.x, vecStart.y);
        glVertex2f(vecCurrent.x, vecStart.y);
        glVertex2f(vecCurrent.x, vecCurrent.y);
        glVertex2f(vecStart.x, vecCurrent.y);
        glEnd();
    };
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    if (m_eDragType == ZizGrid::DRAG_BOX_SELECT)
    {
        glLineWidth(2.0f);
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
        Loop();
        const bool bCrossing = vecStart.x > vecCurrent.x || vecCurrent.y > vecStart.y;
        if (bCrossing && m_bCuttingAllowed)
        {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0xFF00);
        }
        glLineWidth(1.0f);
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    }
    else if (m_eDragType == ZizGrid::DRAG_ZOOM)
        glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    else
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Loop();
    glPopAttrib();
}

void ZizGridDef::DrawSnapCrossHairs(bool bIndex) const
{
    ZizVec2 vecPoint;
    GetSnapPoint(vecPoint, false);
    if (bIndex)
        glIndexi(c_nSnapIndexColor);
    else
        glColor3f(0.091f, 0.16f, 0.236f);
    glBegin(GL_LINES);
    glVertex2f(m_cView.m_vecMin.x, vecPoint.y);
    glVertex2f(m_cView.m_vecMax.x, vecPoint.y);
    glVertex2f(vecPoint.x, m_cView.m_vecMin.y);
    glVertex2f(vecPoint.x, m_cView.m_vecMax.y);
    glEnd();
}

void ZizGridDef::DrawReticle(float fX, float fY, float fScaleX, float fScaleY, bool bIndex) const
{
    g_fReticleAngle -= 3.0f;
    glPushMatrix();
    glTranslatef(fX, fY, 0.0f);
    glRotatef(g_fReticleAngle, 0.0f, 0.0f, 1.0f);
    glScalef(fScaleX, fScaleY, 1.0f);
    // An arrowhead per corner of the unit square, its tip on the corner.
    auto Arrowheads = [](GLenum eMode)
    {
        for (int nCorner = 0; nCorner < 4; ++nCorner)
        {
            const float fSx = (nCorner & 1) ? 0.5f : -0.5f;
            const float fSy = (nCorner & 2) ? 0.5f : -0.5f;
            glBegin(eMode);
            glVertex2f(fSx, fSy);
            glVertex2f(fSx * 0.6f, fSy * 0.9f);
            glVertex2f(fSx * 0.9f, fSy * 0.6f);
            glEnd();
        }
    };
    Arrowheads(GL_TRIANGLES);
    glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT);
    glLineWidth(2.0f);
    if (bIndex)
        glIndexi(c_nSnapIndexColor);
    else
        glColor3f(1.0f, 1.0f, 1.0f);
    Arrowheads(GL_LINE_LOOP);
    glPopAttrib();
    glPopMatrix();
}
