#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/GLTestContext.h"

#include "ziz/gl/ZizOpenGLContext.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

GLTestContext::GLTestContext(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    m_pContext = std::make_unique<QOpenGLContext>();
    m_pContext->setFormat(ZizCompatibilitySurfaceFormat());
    if (!m_pContext->create())
        return;
    m_pSurface = std::make_unique<QOffscreenSurface>();
    m_pSurface->setFormat(m_pContext->format());
    m_pSurface->create();
    if (!m_pContext->makeCurrent(m_pSurface.get()))
        return;

    if (ZizLoadGLExtensions() != GLEW_OK)
        return;

    QOpenGLFramebufferObjectFormat cFboFormat;
    cFboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    m_pFramebuffer = std::make_unique<QOpenGLFramebufferObject>(nWidth, nHeight, cFboFormat);
    if (!m_pFramebuffer->isValid())
        return;
    m_pFramebuffer->bind();
    glViewport(0, 0, nWidth, nHeight);
    m_bValid = true;
}

GLTestContext::~GLTestContext()
{
    if (m_pContext && m_pSurface)
        m_pContext->makeCurrent(m_pSurface.get());
    m_pFramebuffer.reset();
    if (m_pContext)
        m_pContext->doneCurrent();
}

void GLTestContext::MakeCurrent()
{
    m_pContext->makeCurrent(m_pSurface.get());
    m_pFramebuffer->bind();
}

void GLTestContext::DoneCurrent()
{
    m_pContext->doneCurrent();
}

QImage GLTestContext::Grab()
{
    MakeCurrent();
    glFinish();
    return m_pFramebuffer->toImage(true); // flipped from OpenGL rows to top row first
}

QString GLTestContext::SavePng(const QString& strName)
{
    const QString strPath = TestOutputDir() + "/" + strName + ".png";
    Grab().save(strPath);
    return strPath;
}

QString TestOutputDir()
{
    const QString strDir = QString(VERDELUNE_BUILD_DIR) + "/test-output";
    QDir().mkpath(strDir);
    return strDir;
}

void ClearToTopView(float fHalfExtent)
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-fHalfExtent, fHalfExtent, -fHalfExtent, fHalfExtent, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
