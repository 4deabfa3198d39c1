#include "ziz/gl/ZizOpenGL.h"

#include "tests/ziz/gl/GeometryBufferTestScene.h"

#include <algorithm>
#include <cstdlib>

namespace
{

const char* c_pVertexShader = R"(#version 120
attribute vec4 aPosition;
attribute vec4 aColor;
varying vec4 vColor;
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * aPosition;
    vColor = aColor;
}
)";

const char* c_pFragmentShader = R"(#version 120
varying vec4 vColor;
void main()
{
    gl_FragColor = vColor;
}
)";

GLuint Compile(GLenum eKind, const char* pSource)
{
    const GLuint uiShader = glCreateShader(eKind);
    glShaderSource(uiShader, 1, &pSource, nullptr);
    glCompileShader(uiShader);
    GLint nOk = 0;
    glGetShaderiv(uiShader, GL_COMPILE_STATUS, &nOk);
    return nOk ? uiShader : 0;
}

} // namespace

GeometryBufferTestScene::GeometryBufferTestScene() : m_cContext(64, 64)
{
    if (!m_cContext.IsValid())
        return;
    const GLuint uiVertex = Compile(GL_VERTEX_SHADER, c_pVertexShader);
    const GLuint uiFragment = Compile(GL_FRAGMENT_SHADER, c_pFragmentShader);
    if (uiVertex == 0 || uiFragment == 0)
        return;
    const GLuint uiProgram = glCreateProgram();
    glAttachShader(uiProgram, uiVertex);
    glAttachShader(uiProgram, uiFragment);
    glBindAttribLocation(uiProgram, 0, "aPosition");
    glBindAttribLocation(uiProgram, 3, "aColor");
    glLinkProgram(uiProgram);
    GLint nOk = 0;
    glGetProgramiv(uiProgram, GL_LINK_STATUS, &nOk);
    if (nOk)
        m_uiProgram = uiProgram;
}

GeometryBufferTestScene::~GeometryBufferTestScene()
{
    if (m_uiProgram != 0)
    {
        m_cContext.MakeCurrent();
        glUseProgram(0);
        glDeleteProgram(m_uiProgram);
    }
}

void GeometryBufferTestScene::Begin(bool bShader)
{
    m_cContext.MakeCurrent();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glUseProgram(bShader ? m_uiProgram : 0);
}

QImage GeometryBufferTestScene::End()
{
    glUseProgram(0);
    return m_cContext.Grab();
}

int GeometryBufferTestScene::MaxDifference(const QImage& cA, const QImage& cB)
{
    if (cA.size() != cB.size())
        return 255;
    int nMax = 0;
    for (int y = 0; y < cA.height(); ++y)
        for (int x = 0; x < cA.width(); ++x)
        {
            const QRgb a = cA.pixel(x, y);
            const QRgb b = cB.pixel(x, y);
            nMax = std::max(
                {nMax, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    return nMax;
}

int GeometryBufferTestScene::CoveredPixels(const QImage& cImage)
{
    int nCount = 0;
    for (int y = 0; y < cImage.height(); ++y)
        for (int x = 0; x < cImage.width(); ++x)
            if ((cImage.pixel(x, y) & 0xFFFFFF) != 0)
                ++nCount;
    return nCount;
}
