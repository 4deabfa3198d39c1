#pragma once

#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/GLTestContext.h"

#include <QImage>

// Shared by the geometry-buffer GL tests: a shader program that reads the generic attributes
// at the locations the buffers bind (position 0, normal 2, colour 3, texture layer 0 at 8),
// and helpers to clear, grab and compare frames.
class GeometryBufferTestScene
{
public:
    GeometryBufferTestScene();
    ~GeometryBufferTestScene();

    bool IsValid() const { return m_cContext.IsValid() && m_uiProgram != 0; }
    GLTestContext& Context() { return m_cContext; }

    // Clears to black with identity matrices; with bShader the program is in use, else fixed function.
    void Begin(bool bShader);
    QImage End();

    // The largest per-channel difference between two frames of the same size.
    static int MaxDifference(const QImage& cA, const QImage& cB);
    // The number of pixels that are not black.
    static int CoveredPixels(const QImage& cImage);

private:
    GLTestContext m_cContext;
    GLuint m_uiProgram = 0;
};
