#pragma once

#include "ziz/core/ZizMouseState.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/gl/ZizOpenGL.h"

#include <cstdint>

// A scene object for the view tests: a box of the given local extents that draws itself as a
// flat-coloured box (every view sees it), and whose class
// identifier is the kind number.
class CBoxObject : public ZizDisplayObject
{
public:
    CBoxObject(const ZizBox3& cBox, int nKind = 1) : m_nKind(nKind)
    {
        AddTransformProperties(true, true, false);
        SetExtents(cBox);
    }
    ZIZ_GUID GetClassID() const override
    {
        ZIZ_GUID cId;
        cId.m_auiWords[0] = static_cast<std::uint32_t>(m_nKind);
        return cId;
    }
    std::string GetType() const override { return "TestBox"; }
    bool CanDraw3D() const override { return true; }
    void Draw3D(unsigned int, bool, const ZizCameraDescription*, bool bSecondPass) override
    {
        if (bSecondPass)
            return;
        ++m_nDraws;
        glGetIntegerv(GL_CURRENT_PROGRAM, &m_nProgram);
        const ZizBox3 b = GetExtents();
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glColor4f(m_afColor[0], m_afColor[1], m_afColor[2], 1.0f);
        const ZizVec3 n = b.m_vecMin, x = b.m_vecMax;
        const float afCorners[6][4][3] = {
            {{n.x, n.y, x.z}, {x.x, n.y, x.z}, {x.x, x.y, x.z}, {n.x, x.y, x.z}},
            {{n.x, n.y, n.z}, {n.x, x.y, n.z}, {x.x, x.y, n.z}, {x.x, n.y, n.z}},
            {{n.x, n.y, n.z}, {x.x, n.y, n.z}, {x.x, n.y, x.z}, {n.x, n.y, x.z}},
            {{n.x, x.y, n.z}, {n.x, x.y, x.z}, {x.x, x.y, x.z}, {x.x, x.y, n.z}},
            {{n.x, n.y, n.z}, {n.x, n.y, x.z}, {n.x, x.y, x.z}, {n.x, x.y, n.z}},
            {{x.x, n.y, n.z}, {x.x, x.y, n.z}, {x.x, x.y, x.z}, {x.x, n.y, x.z}}};
        glBegin(GL_QUADS);
        for (const auto& aFace : afCorners)
            for (const auto& afCorner : aFace)
                glVertex3fv(afCorner);
        glEnd();
        glPopAttrib();
    }

    int m_nKind;
    int m_nDraws = 0;
    GLint m_nProgram = 0;
    float m_afColor[3] = {1.0f, 0.2f, 0.1f};
};

// A mouse record at window pixel (x, y), y from the bottom, for the given event button.
inline ZizMouseState At(int x, int y, ZizMouseState::EMouseButtonType eButton = ZizMouseState::NO_BUTTON)
{
    ZizMouseState cState;
    ZizVec2 vecPosition(static_cast<float>(x), static_cast<float>(y));
    cState.SetCoords(vecPosition);
    cState.SetEventButton(eButton);
    return cState;
}
