#include "ziz/gl/ZizOpenGL.h"

#include "ziz/gl/ZizOpenGLContext.h"

QSurfaceFormat ZizCompatibilitySurfaceFormat()
{
    QSurfaceFormat cFormat;
    cFormat.setRenderableType(QSurfaceFormat::OpenGL);
    cFormat.setProfile(QSurfaceFormat::CompatibilityProfile);
    cFormat.setDepthBufferSize(24);
    cFormat.setStencilBufferSize(8);
    return cFormat;
}

unsigned int ZizLoadGLExtensions()
{
    glewExperimental = GL_TRUE;
    const GLenum eResult = glewInit();
    glGetError(); // glewInit can leave GL_INVALID_ENUM behind; it is not the caller's
    return eResult;
}
