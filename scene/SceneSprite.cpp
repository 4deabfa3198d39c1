#include "ziz/gl/ZizOpenGL.h"

#include "scene/SceneSprite.h"

#include "scene/ZizCameraDescription.h"

#include <cmath>

namespace
{

void Vertex(const ZizVec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

} // namespace

float SceneSprite::WorldPerPixel(const ZizVec3& P, const ZizCameraDescription* pCamera)
{
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    const ZizVec3 Q = P + pCamera->m_vecRight;
    gluProject(P.x, P.y, P.z, pCamera->m_adModelview, pCamera->m_adProjection, pCamera->m_anViewport, &ax, &ay, &az);
    gluProject(Q.x, Q.y, Q.z, pCamera->m_adModelview, pCamera->m_adProjection, pCamera->m_anViewport, &bx, &by, &bz);
    const double d = std::hypot(bx - ax, by - ay);
    return d != 0.0 ? float(1.0 / d) : pCamera->m_fPixelSize;
}

void SceneSprite::Quad(const ZizVec3& c, const ZizVec3& R, const ZizVec3& U, float h)
{
    const ZizVec3 r = R * h, u = U * h;
    glBegin(GL_QUADS);
    glTexCoord2f(1.0f, 1.0f);
    Vertex(c + r + u);
    glTexCoord2f(0.0f, 1.0f);
    Vertex(c - r + u);
    glTexCoord2f(0.0f, 0.0f);
    Vertex(c - r - u);
    glTexCoord2f(1.0f, 0.0f);
    Vertex(c + r - u);
    glEnd();
}

void SceneSprite::BeginWorldState(const ZizCameraDescription* pCamera)
{
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    glEnable(GL_POINT_SMOOTH);
    glEnable(GL_BLEND);
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(pCamera->m_matModelview.Data());
}
