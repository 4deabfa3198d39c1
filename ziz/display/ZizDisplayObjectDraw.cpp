#include "ziz/gl/ZizOpenGL.h"

#include "ziz/display/ZizDisplayObject.h"

#include "ziz/display/ZizDisplaySystemDef.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"

#include <cmath>

int ZizDisplayObject::m_nMouseX = 0;
int ZizDisplayObject::m_nMouseY = 0;
ZizDisplayObject* ZizDisplayObject::m_pPickedObject = nullptr;
float ZizDisplayObject::m_fLastDepth = 1.0f;

namespace
{

float DepthAt(int nX, int nY)
{
    float fDepth = 1.0f;
    glReadPixels(nX, nY, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &fDepth);
    return fDepth;
}

} // namespace

void ZizDisplayObject::Draw3D(unsigned int, bool bSkip, const ZizCameraDescription*, bool)
{
    if (bSkip)
        return;
    // A placeholder cube from -1 to 1: six quads, each listed by the axis it faces.
    static const float c_aafCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                             {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    static const int c_aanFaces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                         {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
    static const float c_aafNormals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
    glColor4f(0.2f, 1.0f, 0.5f, 1.0f);
    glBegin(GL_QUADS);
    for (int nFace = 0; nFace < 6; ++nFace)
    {
        glNormal3fv(c_aafNormals[nFace]);
        for (int nCorner : c_aanFaces[nFace])
            glVertex3fv(c_aafCorners[nCorner]);
    }
    glEnd();
}

void ZizDisplayObject::Draw3DSelected(unsigned int, bool bSkip, const ZizCameraDescription*)
{
    const ZizBox3 cBox = GetExtents();
    if (bSkip || !cBox.IsValid())
        return;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    if (GLEW_ARB_vertex_program)
        glDisable(GL_VERTEX_PROGRAM_ARB);
    if (GLEW_ARB_fragment_program)
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glLineWidth(2.0f);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    const ZizVec3 vecTick = (cBox.m_vecMax - cBox.m_vecMin) * 0.1f;
    glBegin(GL_LINES);
    for (int nCorner = 0; nCorner < 8; ++nCorner)
    {
        // From each corner, a tenth of the box along each of its three edges, inwards.
        const ZizVec3 vecCorner((nCorner & 1) ? cBox.m_vecMax.x : cBox.m_vecMin.x,
                                (nCorner & 2) ? cBox.m_vecMax.y : cBox.m_vecMin.y,
                                (nCorner & 4) ? cBox.m_vecMax.z : cBox.m_vecMin.z);
        for (int nAxis = 0; nAxis < 3; ++nAxis)
        {
            ZizVec3 vecEnd = vecCorner;
            vecEnd[nAxis] += (nCorner & (1 << nAxis)) ? -vecTick[nAxis] : vecTick[nAxis];
            glVertex3f(vecCorner.x, vecCorner.y, vecCorner.z);
            glVertex3f(vecEnd.x, vecEnd.y, vecEnd.z);
        }
    }
    glEnd();
    glPopAttrib();
}

void ZizDisplayObject::Draw2D()
{
    glBegin(GL_TRIANGLE_STRIP);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glVertex2f(0.0f, 0.0f);
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glVertex2f(1.0f, 0.0f);
    glColor4f(0.0f, 1.0f, 1.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glEnd();
}

void ZizDisplayObject::PrimePicking(int nX, int nY)
{
    m_nMouseX = nX + ZizDisplaySystemDef::m_nCurrentViewportX;
    m_nMouseY = nY + ZizDisplaySystemDef::m_nCurrentViewportY;
    m_pPickedObject = nullptr;
    m_fLastDepth = DepthAt(m_nMouseX, m_nMouseY);
}

bool ZizDisplayObject::PickTest(const ZizDisplayObject* pObject)
{
    const float fDepth = DepthAt(m_nMouseX, m_nMouseY);
    // Depth testing lets only nearer surfaces through, so any change means this object is the nearest so far.
    if (fDepth == m_fLastDepth && !std::isnan(fDepth))
        return false;
    m_fLastDepth = fDepth;
    m_pPickedObject = const_cast<ZizDisplayObject*>(pObject);
    return true;
}
