#pragma once

#include "ziz/gl/ZizOpenGL.h"

#include <QOpenGLWidget>

// The OpenGL view of the main window: a compatibility-profile context with GLEW loaded,
// drawn with fixed-function GL.
class CGLView : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit CGLView(QWidget* pParent = nullptr);

    // The format every view of the program asks for: compatibility profile, depth and stencil.
    static QSurfaceFormat DefaultFormat();

    bool IsGlewReady() const { return m_bGlewReady; }

protected:
    void initializeGL() override;
    void resizeGL(int nWidth, int nHeight) override;
    void paintGL() override;

private:
    bool m_bGlewReady = false;
};
