// The anchor's axes and centre dot in a view, and its identity in the model file.
#include "ziz/gl/ZizOpenGL.h"

#include "scene/CAnchor.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/xml/ZizXMLInterface.h"

namespace
{

// The three axes from just behind the origin, red, green and blue, at the given opacity.
void DrawAxes(float fAlpha)
{
    glBegin(GL_LINES);
    glColor4f(1.0f, 0.0f, 0.0f, fAlpha);
    glVertex3f(-0.1f, 0.0f, 0.0f);
    glVertex3f(0.5f, 0.0f, 0.0f);
    glColor4f(0.0f, 1.0f, 0.0f, fAlpha);
    glVertex3f(0.0f, -0.1f, 0.0f);
    glVertex3f(0.0f, 0.5f, 0.0f);
    glColor4f(0.0f, 0.0f, 1.0f, fAlpha);
    glVertex3f(0.0f, 0.0f, -0.1f);
    glVertex3f(0.0f, 0.0f, 0.5f);
    glEnd();
}

} // namespace

void CAnchor::Draw3D(unsigned int, bool, const ZizCameraDescription* pCamera, bool bDraw)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (!m_bDraw || !bDraw || pCamera->m_bShadowPass || pHost->IsTakingScreenShot() || pHost->IsBeautyRender())
        return;
    if (glUseProgram != nullptr)
        glUseProgram(0);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_ALPHA_TEST);
    if (GLEW_VERSION_1_3)
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);

    // The parts behind other geometry show faintly, dashed.
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0xF0F0);
    glLineWidth(2.0f);
    glEnable(GL_BLEND);
    DrawAxes(0.2f);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_LINE_STIPPLE);
    glDepthMask(GL_TRUE);
    DrawAxes(1.0f);

    const bool bSelected =
        IsSelected() ||
        (m_pNode && (m_pNode->IsSelected() || (m_pNode->GetGenerator() && m_pNode->GetGenerator()->IsSelected())));
    if (bSelected)
        glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    else
        glColor4f(0.0f, 0.0f, 0.0f, 0.5f);
    glDepthRange(0.0, 0.01);
    glPointSize(20.0f);
    glBegin(GL_POINTS);
    glVertex3f(0.0f, 0.0f, 0.0f);
    glEnd();
    glDepthRange(0.0, 1.0);
    glPopAttrib();
}

bool CAnchor::Save(ZizXMLInterface* pXml)
{
    if (pXml && pXml->IsValid())
        pXml->WriteData("guidID", reinterpret_cast<const char*>(m_cAnchorGuid.m_auiWords), 16);
    return true;
}

bool CAnchor::Load(ZizXMLInterface* pXml)
{
    const std::string strText = pXml && pXml->IsValid() ? pXml->ReadString("guidID", "") : std::string();
    if (!strText.empty())
        ZizXMLInterface::Base64Decode(strText, reinterpret_cast<char*>(m_cAnchorGuid.m_auiWords), 16);
    return true;
}
