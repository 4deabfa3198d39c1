// A control point in the view: a screen-sized sprite, with a line from a centre to its out-handle
// and from an in-handle to its centre.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/CControlPoint.h"

#include "model/node/CNode.h"
#include "scene/SceneSprite.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/display/ZizDisplaySystem.h"
#include "ziz/gl/ZizTexture.h"

namespace
{

void Vertex(const ZizVec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// Shared by every control point; loaded on first use.
ZizTexture& Sprite(bool bHandDraw)
{
    static ZizTexture s_cPlain, s_cHandDraw;
    ZizTexture& rTexture = bHandDraw ? s_cHandDraw : s_cPlain;
    if (!rTexture.IsValid())
        rTexture.LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() + (bHandDraw
                                                                           ? "/../app_data/ControlPointHandDraw.png"
                                                                           : "/../app_data/ControlPoint.png"),
                              false);
    return rTexture;
}

} // namespace

void CControlPoint::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bDraw)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!bDraw || pCamera->m_bShadowPass || IsHidden() || pHost->IsBeautyRender())
        return;
    ZizDisplaySystem* pView = pHost->GetActiveDisplaySystem();
    const bool bHandDraw = pView && pView->IsHandDrawKeyPressed();
    const ZizVec3 P = GetCompositeTransform().GetTranslation();
    const float s = SceneSprite::WorldPerPixel(P, pCamera);

    if (glUseProgram != nullptr)
        glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    SceneSprite::BeginWorldState(pCamera);
    const bool bOnTop = !pCamera->m_bPicking || !pHost->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
    if (bOnTop)
        glDepthRange(0.0, 0.0);

    if (pCamera->m_bPicking)
    {
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_TEXTURE_2D);
    }
    else if (bHandDraw)
        glEnable(GL_TEXTURE_2D);
    else
    {
        glDepthMask(GL_FALSE);
        if (m_pAfter)
        {
            glDisable(GL_TEXTURE_2D);
            glLineWidth(2.0f);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            glBegin(GL_LINES);
            Vertex(P + m_vecDrawOffset);
            Vertex(m_pAfter->GetCompositeTransform().GetTranslation() + m_vecDrawOffset);
            glEnd();
        }
        glEnable(GL_TEXTURE_2D);
    }
    if (pCamera->m_bPickingObjects)
    {
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
    }

    const bool bLastEntry = m_pNode && m_nIndex == m_pNode->GetHighestControlPointRank();
    if (!bHandDraw || bLastEntry)
    {
        float fSize = 10.0f * s;
        Sprite(bHandDraw).Bind();
        if (bHandDraw)
            fSize *= 2.0f;
        if (m_eRole == ROLE_CENTER)
        {
            const float h = bHandDraw ? 1.0f : 0.0f;
            IsSelected() ? glColor4f(1.0f, 1.0f, 0.0f, 1.0f) : glColor4f(h, 1.0f, h, 1.0f);
        }
        else
        {
            IsSelected() ? glColor4f(1.0f, 1.0f, 0.0f, 1.0f) : glColor4f(0.75f, 1.0f, 0.75f, 1.0f);
            fSize *= 0.75f;
        }
        SceneSprite::Quad(P + m_vecDrawOffset, pCamera->m_vecRight, pCamera->m_vecUp, fSize);
    }

    if (bOnTop)
        glDepthRange(0.0, 1.0);
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glPopAttrib();
}
