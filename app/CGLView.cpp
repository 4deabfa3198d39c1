#include "app/CGLView.h"

#include "ziz/gl/ZizOpenGLContext.h"

#include <cstdio>

CGLView::CGLView(QWidget* pParent) : QOpenGLWidget(pParent)
{
    setFormat(DefaultFormat());
}

QSurfaceFormat CGLView::DefaultFormat()
{
    return ZizCompatibilitySurfaceFormat();
}

void CGLView::initializeGL()
{
    const GLenum eResult = ZizLoadGLExtensions();
    m_bGlewReady = (eResult == GLEW_OK);
    if (!m_bGlewReady)
        std::fprintf(stderr, "OpenGL extensions could not be loaded: %s\n",
                     reinterpret_cast<const char*>(glewGetErrorString(eResult)));
}

void CGLView::resizeGL(int nWidth, int nHeight)
{
    glViewport(0, 0, nWidth, nHeight);
}

void CGLView::paintGL()
{
    glClearColor(0.18f, 0.22f, 0.28f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.0, 1.0, -1.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glShadeModel(GL_SMOOTH);
    glBegin(GL_TRIANGLES);
    glColor3f(0.9f, 0.2f, 0.1f);
    glVertex2f(-0.6f, -0.5f);
    glColor3f(0.1f, 0.8f, 0.2f);
    glVertex2f(0.6f, -0.5f);
    glColor3f(0.2f, 0.3f, 0.9f);
    glVertex2f(0.0f, 0.6f);
    glEnd();
}
