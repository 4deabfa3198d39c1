#include "model/tree/DrawBox.h"

#include "ziz/gl/ZizOpenGL.h"

namespace
{

void DrawRectangleAt(const ZizVec3& vecMin, const ZizVec3& vecMax, float fZ)
{
    glBegin(GL_LINE_LOOP);
    glVertex3f(vecMin.x, vecMin.y, fZ);
    glVertex3f(vecMax.x, vecMin.y, fZ);
    glVertex3f(vecMax.x, vecMax.y, fZ);
    glVertex3f(vecMin.x, vecMax.y, fZ);
    glEnd();
}

} // namespace

void DrawBox(ZizVec3& vecMin, ZizVec3& vecMax)
{
    DrawRectangleAt(vecMin, vecMax, vecMin.z);
    DrawRectangleAt(vecMin, vecMax, vecMax.z);
    glBegin(GL_LINES);
    for (const float fX : {vecMin.x, vecMax.x})
        for (const float fY : {vecMin.y, vecMax.y})
        {
            glVertex3f(fX, fY, vecMin.z);
            glVertex3f(fX, fY, vecMax.z);
        }
    glEnd();
}
