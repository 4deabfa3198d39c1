#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizTextureText.h"

#include <algorithm>

void ZizTextureTextDef::PrepareForDrawing(bool bEnableTexturing) const
{
    if (!m_sFontAttributes.m_bInitialized)
    {
        ReportNotInitialized();
        return;
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    if (bEnableTexturing)
        glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_sFontAttributes.m_nTexture);
    glListBase(m_sFontAttributes.m_nListBase);
}

void ZizTextureTextDef::Draw(const std::string& strText, float fLimit)
{
    if (!m_sFontAttributes.m_bInitialized)
    {
        ReportNotInitialized();
        return;
    }
    if (strText.empty())
        return;
    const float fScale = m_fSize / float(m_sFontAttributes.m_nFontHeight);
    std::string strDrawn = strText;
    if (fLimit > 0.0f)
    {
        // A string that reaches the limit is cut there and ends in up to three periods.
        bool bReached = false;
        const int nWalked = LimitWalk(fLimit, strText, bReached);
        if (bReached)
        {
            strDrawn.resize(size_t(nWalked));
            std::fill(strDrawn.end() - std::min(nWalked, 3), strDrawn.end(), '.');
        }
    }

    float fX, fY, fWidth, fHeight;
    GetAlignBounds(strDrawn, fX, fY, fWidth, fHeight);
    if (!m_bUseTranslation)
        glPushMatrix();
    glTranslatef(fX, fY, 0.0f);
    glScalef(fScale, fScale, 1.0f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glCallLists(GLsizei(strDrawn.size()), GL_UNSIGNED_BYTE, strDrawn.data());
    if (!m_bUseTranslation)
        glPopMatrix();
}

void ZizTextureTextDef::DrawCentered(const std::string& strText)
{
    const ETextAlign eOld = m_eAlignment;
    m_eAlignment = TEXT_ALIGN_MIDDLE_CENTER;
    Draw(strText, 0.0f);
    m_eAlignment = eOld;
}

void ZizTextureTextDef::DrawLimited(float fLimit, const std::string& strText)
{
    Draw(strText, fLimit);
}

void ZizTextureText::StartFlatProjection(unsigned uWidth, unsigned uHeight)
{
    glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0.0, double(uWidth), 0.0, double(uHeight));
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void ZizTextureText::EndFlatProjection()
{
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}
