#include "scene/ZizCameraDescription.h"

#include "ziz/gl/ZizOpenGL.h"

#include <GL/glu.h>

#include <cmath>

void ZizCameraDescription::CollectFromOpenGL(int nProjectionWidth, int nProjectionHeight)
{
    m_bSceneCameraView = false;
    m_pSceneCamera = nullptr;
    glGetFloatv(GL_MODELVIEW_MATRIX, m_matModelview.m_fData);
    glGetDoublev(GL_MODELVIEW_MATRIX, m_adModelview);
    m_matInvModelview = m_matModelview;
    m_matInvModelview.Invert();
    glGetFloatv(GL_PROJECTION_MATRIX, m_matProjection.m_fData);
    glGetDoublev(GL_PROJECTION_MATRIX, m_adProjection);
    if (!m_bPicking)
        for (int i = 0; i < 16; ++i)
            m_adPickProjection[i] = m_adProjection[i];
    if (!m_bShadowPass)
        glGetIntegerv(GL_VIEWPORT, m_anViewport);
    m_nProjectionWidth = nProjectionWidth;
    m_nProjectionHeight = nProjectionHeight;
    m_vecCameraPos = m_matInvModelview.GetAxis(3);
    m_vecRight = m_matInvModelview.GetAxis(0);
    m_vecUp = m_matInvModelview.GetAxis(1);
    m_vecLookDir = m_matInvModelview.GetAxis(2) * -1.0f;
    UpdatePixelSize();
}

void ZizCameraDescription::UpdatePixelSize()
{
    const ZizVec3 vecNear = m_vecCameraPos + m_vecLookDir * (0.1f * m_fFarClip);
    const ZizVec3 vecSide = vecNear + m_vecRight;
    double adA[3] = {};
    double adB[3] = {};
    gluProject(vecNear.x, vecNear.y, vecNear.z, m_adModelview, m_adProjection, m_anViewport, &adA[0], &adA[1], &adA[2]);
    gluProject(vecSide.x, vecSide.y, vecSide.z, m_adModelview, m_adProjection, m_anViewport, &adB[0], &adB[1], &adB[2]);
    const double dPixels = std::hypot(adB[0] - adA[0], adB[1] - adA[1]);
    if (dPixels != 0.0)
        m_fPixelSize = float(1.0 / dPixels);
}
