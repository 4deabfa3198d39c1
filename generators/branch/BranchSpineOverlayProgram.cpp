#include "generators/branch/BranchSpineOverlayProgram.h"

#include "ziz/gl/ZizOpenGL.h"

namespace
{

const char* const c_szVertex = R"(#version 120
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_FrontColor = gl_Color;
}
)";

const char* const c_szFragment = R"(#version 120
void main()
{
    gl_FragColor = gl_Color;
}
)";

GLuint Compile(GLenum eKind, const char* szSource)
{
    const GLuint uiShader = glCreateShader(eKind);
    glShaderSource(uiShader, 1, &szSource, nullptr);
    glCompileShader(uiShader);
    GLint nOk = GL_FALSE;
    glGetShaderiv(uiShader, GL_COMPILE_STATUS, &nOk);
    if (nOk == GL_TRUE)
        return uiShader;
    glDeleteShader(uiShader);
    return 0;
}

GLuint Link()
{
    const GLuint uiVertex = Compile(GL_VERTEX_SHADER, c_szVertex);
    const GLuint uiFragment = Compile(GL_FRAGMENT_SHADER, c_szFragment);
    GLuint uiProgram = 0;
    if (uiVertex && uiFragment)
    {
        uiProgram = glCreateProgram();
        glAttachShader(uiProgram, uiVertex);
        glAttachShader(uiProgram, uiFragment);
        glLinkProgram(uiProgram);
        GLint nOk = GL_FALSE;
        glGetProgramiv(uiProgram, GL_LINK_STATUS, &nOk);
        if (nOk != GL_TRUE)
        {
            glDeleteProgram(uiProgram);
            uiProgram = 0;
        }
    }
    glDeleteShader(uiVertex);
    glDeleteShader(uiFragment);
    return uiProgram;
}

} // namespace

bool BindBranchSpineOverlayProgram()
{
    // Built on first use; again only when the context that held it is gone (the views share one).
    static GLuint s_uiProgram = 0;
    if (s_uiProgram == 0 || glIsProgram(s_uiProgram) != GL_TRUE)
        s_uiProgram = Link();
    if (s_uiProgram == 0)
        return false;
    glUseProgram(s_uiProgram);
    return true;
}
