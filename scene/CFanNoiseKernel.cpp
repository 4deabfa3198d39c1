#include "scene/CFan.h"

#include "scene/CLibcRandom.h"
#include "ziz/gl/ZizOpenGL.h"

namespace
{

constexpr int c_nDefaultKernelSize = 256;
constexpr unsigned int c_uiKernelSeed = 444u;

GLuint MakeNoiseTexture(int n)
{
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const std::vector<unsigned char> vBytes = CFan::NoiseKernelBytes(n);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA8, n, n, 0, GL_ALPHA, GL_UNSIGNED_BYTE, vBytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return uiTexture;
}

} // namespace

std::vector<unsigned char> CFan::NoiseKernelBytes(int n)
{
    CLibcRandom cRandom(c_uiKernelSeed);
    std::vector<unsigned char> vBytes(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (unsigned char& ucByte : vBytes)
        ucByte = static_cast<unsigned char>(cRandom.Next() % 255);
    return vBytes;
}

void CFan::GenerateNoiseKernel(int n)
{
    if (n < 5 || n > 4096)
        return;
    // The kernel replaced is no longer reachable from anywhere, so it is freed here.
    if (m_uiNoiseKernelTexture != 0)
        glDeleteTextures(1, &m_uiNoiseKernelTexture);
    m_uiNoiseKernelTexture = MakeNoiseTexture(n);
}

unsigned int CFan::GetNoiseKernel()
{
    if (m_uiNoiseKernelTexture == 0)
        m_uiNoiseKernelTexture = MakeNoiseTexture(c_nDefaultKernelSize);
    return m_uiNoiseKernelTexture;
}
