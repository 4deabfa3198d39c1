#include "ziz/gl/ZizOpenGL.h"

#include "scene/wind/WindMath.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace Verdelune;

namespace
{
// The wind math as the shaders write it, run on the graphics driver to check the processor
// versions against.
const char* const c_szComputeShader = R"(#version 430
layout(local_size_x = 64) in;
layout(std430, binding = 0) readonly buffer Inputs { vec4 aIn[]; };
layout(std430, binding = 1) writeonly buffer Outputs { float aOut[]; };

vec4 TriangleWave(vec4 x) { return abs(2.0 * fract(x + 0.5) - 1.0); }
vec4 TrigApproximate(vec4 x) { vec4 t = TriangleWave(x); return 2.0 * ((3.0 - 2.0 * t) * t * t - 0.5); }
mat3 RotationMatrix(vec3 a, float angle)
{
    float c = cos(angle), s = sin(angle), t = 1.0 - c;
    return transpose(mat3(t * a.x * a.x + c, t * a.x * a.y - s * a.z, t * a.x * a.z + s * a.y,
                          t * a.x * a.y + s * a.z, t * a.y * a.y + c, t * a.y * a.z - s * a.x,
                          t * a.x * a.z - s * a.y, t * a.y * a.z + s * a.x, t * a.z * a.z + c));
}
float Hash2(vec2 q) { return fract((sin(17.0 * q.x + 0.1 * q.y) * 10000.0) * (abs(sin(13.0 * q.y + q.x)) + 0.1)); }
float QNoise(vec2 p)
{
    vec2 i = floor(p), f = fract(p), u = f * f * (3.0 - 2.0 * f);
    float a = Hash2(i), b = Hash2(i + vec2(1, 0)), c = Hash2(i + vec2(0, 1)), d = Hash2(i + vec2(1, 1));
    return mix(a, b, u.x) + (c - a) * u.y * (1.0 - u.x) + (d - b) * u.x * u.y;
}
vec3 mod289(vec3 x) { return x - floor(x * 0.0034602077) * 289.0; }
vec4 mod289(vec4 x) { return x - floor(x * 0.0034602077) * 289.0; }
vec4 permute(vec4 x) { return mod289((x * 34.0 + 1.0) * x); }
float snoise(vec3 v)
{
    const vec2 C = vec2(1.0 / 6.0, 1.0 / 3.0);
    const vec4 D = vec4(0.0, 0.5, 1.0, 2.0);
    vec3 i = floor(v + dot(v, C.yyy));
    vec3 x0 = v - i + dot(i, C.xxx);
    vec3 g = step(x0.yzx, x0.xyz);
    vec3 l = 1.0 - g;
    vec3 i1 = min(g.xyz, l.zxy);
    vec3 i2 = max(g.xyz, l.zxy);
    vec3 x1 = x0 - i1 + C.xxx;
    vec3 x2 = x0 - i2 + C.yyy;
    vec3 x3 = x0 - D.yyy;
    i = mod289(i);
    vec4 p = permute(permute(permute(i.z + vec4(0.0, i1.z, i2.z, 1.0)) + i.y + vec4(0.0, i1.y, i2.y, 1.0)) + i.x +
                     vec4(0.0, i1.x, i2.x, 1.0));
    float n_ = 0.142857142857;
    vec3 ns = n_ * D.wyz - D.xzx;
    vec4 j = p - 49.0 * floor(p * ns.z * ns.z);
    vec4 x_ = floor(j * ns.z);
    vec4 y_ = floor(j - 7.0 * x_);
    vec4 x = x_ * ns.x + ns.yyyy;
    vec4 y = y_ * ns.x + ns.yyyy;
    vec4 h = 1.0 - abs(x) - abs(y);
    vec4 b0 = vec4(x.xy, y.xy);
    vec4 b1 = vec4(x.zw, y.zw);
    vec4 s0 = floor(b0) * 2.0 + 1.0;
    vec4 s1 = floor(b1) * 2.0 + 1.0;
    vec4 sh = -step(h, vec4(0.0));
    vec4 a0 = b0.xzyw + s0.xzyw * sh.xxyy;
    vec4 a1 = b1.xzyw + s1.xzyw * sh.zzww;
    vec3 p0 = vec3(a0.xy, h.x), p1 = vec3(a0.zw, h.y), p2 = vec3(a1.xy, h.z), p3 = vec3(a1.zw, h.w);
    vec4 norm = 1.7928429 - 0.85373473 * vec4(dot(p0, p0), dot(p1, p1), dot(p2, p2), dot(p3, p3));
    p0 *= norm.x; p1 *= norm.y; p2 *= norm.z; p3 *= norm.w;
    vec4 m = max(0.6 - vec4(dot(x0, x0), dot(x1, x1), dot(x2, x2), dot(x3, x3)), 0.0);
    m = m * m;
    return 0.5 + 21.0 * dot(m * m, vec4(dot(p0, x0), dot(p1, x1), dot(p2, x2), dot(p3, x3)));
}
float Hash1(float n) { return fract(sin(n) * 43758.546875); }
float FastNoise(vec3 v)
{
    vec3 p = v * 2.4, i = floor(p), f = fract(p), u = f * f * (3.0 - 2.0 * f);
    float n = i.x + 57.0 * i.y + 113.0 * i.z;
    return mix(mix(mix(Hash1(n), Hash1(n + 1.0), u.x), mix(Hash1(n + 57.0), Hash1(n + 58.0), u.x), u.y),
               mix(mix(Hash1(n + 113.0), Hash1(n + 114.0), u.x), mix(Hash1(n + 170.0), Hash1(n + 171.0), u.x), u.y), u.z);
}
vec3 UnpackNormalizedFloat(float f)
{
    float lo = float(double(f) * 0.01lf), hi = float(double(f) * 100.0lf);
    vec3 v = vec3(2.0 * fract(lo) - 1.0, 2.0 * fract(f) - 1.0, 2.0 * fract(hi) - 1.0);
    return v * inversesqrt(dot(v, v));
}
vec3 UnpackVector(float f)
{
    float m = floor(f) / 10.0, g = f - floor(f);
    float theta = 6.2831855 * fract(g) - 3.1415927, phi = 6.2831855 * fract(100.0 * g) - 3.1415927;
    vec3 u = vec3(cos(theta) * cos(phi), sin(theta) * cos(phi), sin(phi));
    return normalize(u) * m;
}

void main()
{
    uint n = gl_GlobalInvocationID.x;
    if (n >= uint(aIn.length()))
        return;
    vec4 v = aIn[n];
    uint o = n * 32u;
    vec4 tw = TriangleWave(v), ta = TrigApproximate(v);
    mat3 r = RotationMatrix(v.xyz * 0.05, v.x * 0.3);
    vec4 pe = permute(floor(v));
    vec3 un = UnpackNormalizedFloat(v.w), uv = UnpackVector(v.w);
    for (int k = 0; k < 4; ++k) { aOut[o + k] = tw[k]; aOut[o + 4 + k] = ta[k]; aOut[o + 18 + k] = pe[k]; }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            aOut[o + 8 + row * 3 + col] = r[col][row];
    aOut[o + 17] = QNoise(v.xy);
    aOut[o + 22] = snoise(v.xyz);
    aOut[o + 23] = FastNoise(v.xyz);
    for (int k = 0; k < 3; ++k) { aOut[o + 24 + k] = un[k]; aOut[o + 27 + k] = uv[k]; }
}
)";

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
    glShaderSource(uiShader, 1, &c_szComputeShader, nullptr);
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

TEST(WindMathGL, ProcessorFunctionsAgreeWithTheShaderTranscription)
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
