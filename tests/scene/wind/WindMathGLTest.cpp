#include "ziz/gl/ZizOpenGL.h"

#include "scene/wind/WindMath.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Verdelune;

namespace
{
// The shipped shaders' wind math, run on the graphics driver in a compute program to check the
// processor versions against. The value noise of the fast VFX option is not used by the shaders,
// so its transcription lives here.
const char* const c_szComputeHead = R"(#version 430
layout(local_size_x = 64) in;
layout(std430, binding = 0) readonly buffer Inputs { vec4 aIn[]; };
layout(std430, binding = 1) writeonly buffer Outputs { float aOut[]; };
)";

const char* const c_szComputeMain = R"(
float Hash1(float n) { return fract(sin(n) * 43758.546875); }
float FastNoise(vec3 v)
{
    vec3 p = v * 2.4, i = floor(p), f = fract(p), u = f * f * (3.0 - 2.0 * f);
    float n = i.x + 57.0 * i.y + 113.0 * i.z;
    return mix(mix(mix(Hash1(n), Hash1(n + 1.0), u.x), mix(Hash1(n + 57.0), Hash1(n + 58.0), u.x), u.y),
               mix(mix(Hash1(n + 113.0), Hash1(n + 114.0), u.x), mix(Hash1(n + 170.0), Hash1(n + 171.0), u.x), u.y), u.z);
}

void main()
{
    uint n = gl_GlobalInvocationID.x;
    if (n >= uint(aIn.length()))
        return;
    vec4 v = aIn[n];
    uint o = n * 32u;
    vec4 tw = WindUtil_TriangleWave(v), ta = WindUtil_TrigApproximate(v);
    mat3 r = WindUtil_RotationMatrix(v.xyz * 0.05, v.x * 0.3);
    vec4 pe = VfxUtil_Permute(floor(v));
    vec3 un = VfxUtil_UnpackNormalizedFloat(v.w), uv = VfxUtil_UnpackVector(v.w);
    for (int k = 0; k < 4; ++k) { aOut[o + k] = tw[k]; aOut[o + 4 + k] = ta[k]; aOut[o + 18 + k] = pe[k]; }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            aOut[o + 8 + row * 3 + col] = r[col][row];
    aOut[o + 17] = QNoise(v.xy);
    aOut[o + 22] = VfxUtil_SimplexNoise(v.xyz);
    aOut[o + 23] = FastNoise(v.xyz);
    for (int k = 0; k < 3; ++k) { aOut[o + 24 + k] = un[k]; aOut[o + 27 + k] = uv[k]; }
}
)";

std::string ComputeShaderText()
{
    std::ifstream cFile(std::string(VERDELUNE_BUILD_DIR) + "/standard_shaders/wind_math.h");
    std::stringstream cText;
    cText << cFile.rdbuf();
    return c_szComputeHead + cText.str() + c_szComputeMain;
}

constexpr int c_nStride = 32;

// Inputs spread over the ranges the bake sees; w alternates between packings of both kinds. The
// shaders permute whole lattice indices only, so permute gets whole numbers here too.
std::vector<glm::vec4> Inputs(int n)
{
    std::mt19937 cRandom(11);
    std::uniform_real_distribution<float> cPosition(-20.0f, 20.0f), cUnit(-1.0f, 1.0f), cLength(0.0f, 99.0f);
    std::vector<glm::vec4> v;
    for (int i = 0; i < n; ++i)
    {
        const float fX = cUnit(cRandom), fY = cUnit(cRandom), fZ = cUnit(cRandom);
        const float fPacked = i % 2
                                  ? std::floor(50.0f * (fX + 1.0f)) + std::floor(50.0f * (0.99f * fY + 1.0f)) / 100.0f +
                                        std::floor(50.0f * (0.99f * fZ + 1.0f)) / 10000.0f
                                  : cLength(cRandom);
        v.emplace_back(cPosition(cRandom), cPosition(cRandom), cPosition(cRandom), fPacked);
    }
    return v;
}

std::vector<float> RunOnDriver(const std::vector<glm::vec4>& vInputs, std::string& strLog)
{
    const GLuint uiShader = glCreateShader(GL_COMPUTE_SHADER);
    const std::string strSource = ComputeShaderText();
    const char* pszSource = strSource.c_str();
    glShaderSource(uiShader, 1, &pszSource, nullptr);
    glCompileShader(uiShader);
    GLint nOk = 0;
    glGetShaderiv(uiShader, GL_COMPILE_STATUS, &nOk);
    char szLog[4096] = {};
    glGetShaderInfoLog(uiShader, sizeof(szLog), nullptr, szLog);
    strLog = szLog;
    if (!nOk)
        return {};
    const GLuint uiProgram = glCreateProgram();
    glAttachShader(uiProgram, uiShader);
    glLinkProgram(uiProgram);
    GLuint auiBuffers[2];
    glGenBuffers(2, auiBuffers);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, auiBuffers[0]);
    glBufferData(GL_SHADER_STORAGE_BUFFER, vInputs.size() * sizeof(glm::vec4), vInputs.data(), GL_STATIC_DRAW);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 0, auiBuffers[0]);
    std::vector<float> vOut(vInputs.size() * c_nStride, -99.0f);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, auiBuffers[1]);
    glBufferData(GL_SHADER_STORAGE_BUFFER, vOut.size() * sizeof(float), vOut.data(), GL_DYNAMIC_READ);
    glBindBufferBase(GL_SHADER_STORAGE_BUFFER, 1, auiBuffers[1]);
    glUseProgram(uiProgram);
    glDispatchCompute(static_cast<GLuint>((vInputs.size() + 63) / 64), 1, 1);
    glMemoryBarrier(GL_BUFFER_UPDATE_BARRIER_BIT);
    glGetBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, vOut.size() * sizeof(float), vOut.data());
    glUseProgram(0);
    glDeleteBuffers(2, auiBuffers);
    glDeleteProgram(uiProgram);
    glDeleteShader(uiShader);
    return vOut;
}

// Largest difference per function between the driver and the processor.
struct SDifferences
{
    std::map<std::string, float> m_mapLargest;
    std::map<std::string, int> m_mapAbove;

    void Add(const std::string& strWhat, const float* pDriver, const float* pProcessor, int n)
    {
        for (int k = 0; k < n; ++k)
        {
            const float fDifference = std::fabs(pDriver[k] - pProcessor[k]);
            m_mapLargest[strWhat] = std::max(m_mapLargest[strWhat], fDifference);
            m_mapAbove[strWhat] += fDifference > 1e-5f ? 1 : 0;
        }
    }
};
} // namespace

TEST(WindMathGL, ProcessorFunctionsAgreeWithTheShippedShaderMath)
{
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    const std::vector<glm::vec4> vInputs = Inputs(512);
    std::string strLog;
    const std::vector<float> vDriver = RunOnDriver(vInputs, strLog);
    ASSERT_FALSE(vDriver.empty()) << strLog;
    SDifferences cDifferences;
    for (int i = 0; i < static_cast<int>(vInputs.size()); ++i)
    {
        const glm::vec4& v = vInputs[i];
        const float* p = vDriver.data() + i * c_nStride;
        const glm::vec4 tw = WindUtil_TriangleWave(v), ta = WindUtil_TrigApproximate(v),
                        pe = VfxUtil_Permute(glm::floor(v));
        cDifferences.Add("triangle", p, &tw.x, 4);
        cDifferences.Add("trig", p + 4, &ta.x, 4);
        const glm::mat3 R = WindUtil_RotationMatrix(glm::vec3(v) * 0.05f, v.x * 0.3f);
        float afRows[9];
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                afRows[row * 3 + col] = R[col][row];
        cDifferences.Add("rotation", p + 8, afRows, 9);
        const float fQ = QNoise(glm::vec2(v)), fS = VfxUtil_SimplexNoise(glm::vec3(v)),
                    fF = VfxUtil_FastNoise(glm::vec3(v));
        cDifferences.Add("qnoise", p + 17, &fQ, 1);
        cDifferences.Add("permute", p + 18, &pe.x, 4);
        cDifferences.Add("simplex", p + 22, &fS, 1);
        cDifferences.Add("fastnoise", p + 23, &fF, 1);
        const glm::vec3 un = VfxUtil_UnpackNormalizedFloat(v.w), uv = VfxUtil_UnpackVector(v.w);
        if (i % 2)
            cDifferences.Add("unpack normal", p + 24, &un.x, 3);
        cDifferences.Add("unpack vector", p + 27, &uv.x, 3);
    }
    for (const auto& [strWhat, fLargest] : cDifferences.m_mapLargest)
    {
        // The two sine hashes multiply sine's last bits by 10000 and 43758, and GLSL leaves sine's
        // precision to the driver: llvmpipe's sine and the C library's differ there by up to about
        // 4e-3 in the noise, so those two only have to agree as closely as the sines allow.
        const bool bSineHash = strWhat == "qnoise" || strWhat == "fastnoise";
        EXPECT_LT(fLargest, bSineHash ? 1e-2f : 1e-5f)
            << strWhat << ", " << cDifferences.m_mapAbove[strWhat] << " values above 1e-5";
    }
}
