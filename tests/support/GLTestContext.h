#pragma once

#include <QImage>

#include <memory>

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

// A hidden OpenGL context (compatibility profile, GLEW initialised) with a colour and
// depth framebuffer to draw into and read back. Needs a display: run under xvfb-run.
class GLTestContext
{
public:
    GLTestContext(int nWidth = 128, int nHeight = 128);
    ~GLTestContext();

    bool IsValid() const { return m_bValid; }
    void MakeCurrent();
    void DoneCurrent();

    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }

    // The framebuffer as an image, top row first (as QImage stores it).
    QImage Grab();
    // Saves the framebuffer as a PNG under build/test-output/ and returns its path.
    QString SavePng(const QString& strName);

private:
    int m_nWidth;
    int m_nHeight;
    bool m_bValid = false;
    std::unique_ptr<QOffscreenSurface> m_pSurface;
    std::unique_ptr<QOpenGLContext> m_pContext;
    std::unique_ptr<QOpenGLFramebufferObject> m_pFramebuffer;
};

// The folder where tests leave images and files for a person to look at.
QString TestOutputDir();

// Clears to black and looks straight down the z axis onto the square of half-size fHalfExtent
// around the origin (fixed-function matrices, depth from -10 to 10).
void ClearToTopView(float fHalfExtent);
