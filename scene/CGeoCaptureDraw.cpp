// A mesh helper in the view: a screen-sized sprite for each dot and the line through the point
// sequence between them.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/CGeoCapture.h"

#include "scene/SceneSprite.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizMouseState.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"

namespace
{

void Vertex(const ZizVec3& v)
{
    glVertex3f(v.x, v.y, v.z);
}

// The start dot's, the end dot's and any other helper's sprite, shared by every helper.
ZizTexture& Sprite(int eType)
{
    static ZizTexture s_acTextures[3];
    static const char* const c_apszFiles[3] = {"/../app_data/HelperStart.png", "/../app_data/HelperEnd.png",
                                               "/../app_data/ControlPoint.png"};
    const int n = eType == 0 || eType == 1 ? eType : 2;
    if (!s_acTextures[n].IsValid())
        s_acTextures[n].LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() + c_apszFiles[n], false);
    return s_acTextures[n];
}

} // namespace

void CGeoCapture::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bSecondPass)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (pCamera->m_bShadowPass || IsHidden() || pHost->IsBeautyRender())
        return;
    if (!pCamera->m_bPicking)
        m_bDrawn = true;
    else if (!m_bDrawn)
        return;

    const ZizVec3 c = GetCompositeTransform().GetTranslation();
    const float s = SceneSprite::WorldPerPixel(c, pCamera);

    if (glUseProgram != nullptr)
        glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_POINT_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    const bool bSqueezed = pCamera->m_bPicking && !pHost->IsMouseButtonDown(ZizMouseState::LEFT_BUTTON);
    if (bSqueezed)
        glDepthRange(0.001, 0.001);
    else if (bSecondPass)
        glDisable(GL_DEPTH_TEST);
    SceneSprite::BeginWorldState(pCamera);
    if (pCamera->m_bPicking)
        glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    Sprite(m_eType).Bind();

    if (IsSelected())
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    else if (m_pBuddy && m_pBuddy->IsSelected())
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    else
        glColor4f(m_afColor[0], m_afColor[1], m_afColor[2], bSecondPass ? 0.25f : 1.0f);
    const float h = s * 30.0f * m_fSpriteScale;
    SceneSprite::Quad(c, pCamera->m_vecRight, pCamera->m_vecUp, h);
    glDisable(GL_TEXTURE_2D);
    if (m_eType == 0 && m_pBuddy)
        DrawLinkLine(bSecondPass);

    glPopMatrix();
    if (bSqueezed)
        glDepthRange(0.0, 1.0);
    glDepthMask(GL_TRUE);
    glPopAttrib();
}

void CGeoCapture::DrawLinkLine(bool bSecondPass)
{
    glDepthMask(GL_FALSE);
    const bool bSelected = IsSelected() || (m_pBuddy && m_pBuddy->IsSelected());
    float afColor[4] = {1.0f, 1.0f, bSelected ? 0.0f : 1.0f, bSelected ? 1.0f : 0.25f};
    if (bSecondPass)
    {
        afColor[3] *= 0.5f;
        glDisable(GL_DEPTH_TEST);
    }
    glLineWidth(7.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor4fv(afColor);
    if (m_vPointSequence.size() < 2)
    {
        glBegin(GL_LINES);
        Vertex(GetCompositeTransform().GetTranslation());
        Vertex(m_pBuddy->GetCompositeTransform().GetTranslation());
        glEnd();
    }
    else
    {
        glBegin(GL_LINE_STRIP);
        for (const ZizVec3& v : m_vPointSequence)
            Vertex(v);
        glEnd();
        if (bSelected && m_vPointSequence.size() > 2)
        {
            for (const auto& [fSize, bBlack] : {std::pair{16.0f, true}, std::pair{8.0f, false}})
            {
                glPointSize(fSize);
                if (bBlack)
                    glColor4f(0.0f, 0.0f, 0.0f, afColor[3]);
                else
                    glColor4fv(afColor);
                glBegin(GL_POINTS);
                for (size_t i = 1; i + 1 < m_vPointSequence.size(); ++i)
                    Vertex(m_vPointSequence[i]);
                glEnd();
            }
        }
    }
    glDepthMask(GL_TRUE);
}
