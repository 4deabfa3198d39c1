// The label and letter-box overlay of a projection and the fields every projection saves.
#include "view/CProjection.h"

#include "scene/ZizCameraDescription.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/gl/ZizTextureText.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <cfloat>
#include <strings.h>

namespace
{

void FillBox(const ZizBox2& cBox)
{
    glBegin(GL_QUADS);
    glVertex2f(cBox.m_vecMin.x, cBox.m_vecMin.y);
    glVertex2f(cBox.m_vecMax.x, cBox.m_vecMin.y);
    glVertex2f(cBox.m_vecMax.x, cBox.m_vecMax.y);
    glVertex2f(cBox.m_vecMin.x, cBox.m_vecMax.y);
    glEnd();
}

const char* const c_aszExtents[6] = {"m_boxExtents_m_vecMin_0", "m_boxExtents_m_vecMin_1", "m_boxExtents_m_vecMin_2",
                                     "m_boxExtents_m_vecMax_0", "m_boxExtents_m_vecMax_1", "m_boxExtents_m_vecMax_2"};

} // namespace

void CProjection::DrawOverlay(bool bActive, const ZizVec4&, bool bDrawLabel)
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    if (bDrawLabel && !pApp->IsTakingScreenShot() && !pApp->IsBeautyRender())
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluOrtho2D(0.0, m_uiWidth, 0.0, m_uiHeight);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPushAttrib(GL_ENABLE_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT | GL_LINE_BIT | GL_CURRENT_BIT |
                     GL_COLOR_BUFFER_BIT);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_SAMPLE_ALPHA_TO_COVERAGE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glLineWidth(1.0f);
        glUseProgram(0);
        if (m_aLetterBox[0].IsValid() && m_aLetterBox[1].IsValid())
        {
            glDisable(GL_TEXTURE_2D);
            glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
            FillBox(m_aLetterBox[0]);
            FillBox(m_aLetterBox[1]);
        }
        const float s = pApp->GetDisplayScaling(true);
        ZizTextureText cText;
        cText.SetSize(14.0f * s);
        cText.SetAlignment(TEXT_ALIGN_TOP_LEFT);
        const ZizVec4 vecColor = m_bLocked ? ZizVec4(0.75f, 0.0f, 0.0f, 1.0f)
                                           : (bActive ? m_vecActiveOverlayColor : m_vecOverlayColor);
        glColor4f(vecColor.x, vecColor.y, vecColor.z, vecColor.w);
        std::string strText = GetName();
        if (m_bLocked)
            strText += "-LOCKED!";
        if (!ZizTextureText::IsInitialized())
            pApp->PrintToConsole(std::string("<error> ZizTextureText is not initialized.\n"));
        else
        {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
            cText.PrepareForDrawing(true);
        }
        glTranslatef(4.0f * s, static_cast<float>(m_uiHeight) - 2.0f * s, 0.0f);
        cText.Draw(strText);
        m_nLabelWidth = static_cast<int>(4.0f * s + cText.GetStringWidth(strText));
        glPopAttrib();
    }
    glGetIntegerv(GL_VIEWPORT, m_pCameraDescription->m_anLabelViewport);
}

bool CProjection::Save(ZizXMLInterface* pXml)
{
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszExtents[i], m_boxExtents.m_vecMin[i]);
    for (int i = 0; i < 3; ++i)
        pXml->WriteFloat(c_aszExtents[3 + i], m_boxExtents.m_vecMax[i]);
    pXml->WriteInt("m_uiWidth", static_cast<int>(m_uiWidth));
    pXml->WriteInt("m_uiHeight", static_cast<int>(m_uiHeight));
    pXml->WriteFloat("m_fAspectRatio", m_fAspectRatio);
    pXml->WriteString("m_bShowBackground", m_bShowBackground ? "true" : "false");
    return true;
}

bool CProjection::Load(ZizXMLInterface* pXml)
{
    for (int i = 0; i < 3; ++i)
        m_boxExtents.m_vecMin[i] = pXml->ReadFloat(c_aszExtents[i], FLT_MAX);
    for (int i = 0; i < 3; ++i)
        m_boxExtents.m_vecMax[i] = pXml->ReadFloat(c_aszExtents[3 + i], -FLT_MAX);
    m_uiWidth = static_cast<unsigned int>(pXml->ReadInt("m_uiWidth", 0));
    m_uiHeight = static_cast<unsigned int>(pXml->ReadInt("m_uiHeight", 0));
    m_fAspectRatio = pXml->ReadFloat("m_fAspectRatio", 1.0f);
    m_bShowBackground = strcasecmp(pXml->ReadString("m_bShowBackground", "true").c_str(), "true") == 0;
    return true;
}
