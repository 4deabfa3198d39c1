#include "render/CShaderConstants.h"

#include "ziz/gl/ZizOpenGL.h"

CShaderConstants g_cShaderConstants;

void CShaderConstants::Commit() const
{
    GLint nProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &nProgram);
    if (nProgram == 0)
        return;
    const GLint nLocation = glGetUniformLocation(static_cast<GLuint>(nProgram), "CB");
    if (nLocation >= 0)
        glUniform4fv(nLocation, c_nRegisters, m_afData);
}

void CShaderConstants::BindTexture(unsigned int uiTexture, unsigned int uiUnit, bool bSetFilters, bool bNoMipmaps)
{
    glActiveTexture(GL_TEXTURE0 + uiUnit);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    if (bSetFilters)
    {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, bNoMipmaps ? GL_LINEAR : GL_LINEAR_MIPMAP_LINEAR);
    }
    glActiveTexture(GL_TEXTURE0);
}
