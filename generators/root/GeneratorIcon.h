#pragma once

#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/gl/ZizTexture.h"

// Binds a node kind's generator icon, loading it from the application data folder while the
// texture has no name yet (a missing file is tried again on the next call). Each kind keeps its
// own texture for the whole program.
inline void BindGeneratorIcon(ZizTexture& texIcon, const char* szFile)
{
    if (texIcon.GetGlTexture() == 0 && ZizSysApp::m_pZizSysApp)
        texIcon.LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() + "/../app_data/" + szFile, false);
    glBindTexture(texIcon.IsCubeMap() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, texIcon.GetGlTexture());
}
