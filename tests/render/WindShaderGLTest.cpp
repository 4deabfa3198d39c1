#include "ziz/gl/ZizOpenGL.h"

#include "export/geometry/CTreeGeometryBake.h"
#include "export/geometry/STreeGeometryBatch.h"
#include "model/skin/CSkinVertex.h"
#include "model/skin/WindPacking.h"
#include "render/CShader.h"
#include "render/CShaderConstants.h"
#include "render/CTreeBuffer.h"
#include "scene/wind/WindConfig.h"
#include "scene/wind/WindModeTable.h"
#include "tests/render/ShaderTestFolders.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/core/ZizString.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace Verdelune;

namespace
{

// Render modes that write what the vertex program made of each vertex: its world position or
// its normal, unclamped into a float target.
const char* const c_szPositionMode = "vec4 RenderMode(SSurface s) { return vec4(v_vWorldPos, 1.0); }\n";
const char* const c_szNormalMode = "vec4 RenderMode(SSurface s) { return vec4(v_vNormal, 1.0); }\n";

// The wind families by the two wind-object settings that select them ("Settings:Mode",
// "Presets:Style").
struct SWindSettings
{
    int m_nMode;
    int m_nStyle;
};
constexpr SWindSettings c_sVfx{0, 1};
constexpr SWindSettings c_sSdk{1, 1};
constexpr SWindSettings c_sLegacyBest{2, 256};
constexpr SWindSettings c_sLumberyard{3, 1};
constexpr SWindSettings c_sOff{2, 1};

// The define text the model gives a render-mode program of one geometry kind.
std::string Defines(SWindSettings sWind, const char* pszGeometry, const bool* pLegacyOptions = nullptr)
{
    std::string strText = "#define VQ_OPENGL 1\n#define VQ_WIND_DAVIDOR 1\n";
    if (pLegacyOptions)
        for (int i = 0; i < NUM_LEGACY_WIND_OPTIONS; ++i)
            strText += ZizFormatString("#define VQ_WIND_LEGACY_%s %s\n", LegacyWindOptionName(i),
                                       pLegacyOptions[i] ? "1" : "0");
    strText += WindModeDefineBlock(sWind.m_nMode, sWind.m_nStyle) + "\n#define TONEMAP_ACES\n";
    return strText + "#define " + pszGeometry + "\n#define SHADER_RENDER_MODE\n";
}

glm::vec3 Glm(const ZizVec3& v)
{
    return glm::vec3(v.x, v.y, v.z);
}

ZizVec3 Ziz(const glm::vec3& v)
{
    return ZizVec3(v.x, v.y, v.z);
}

// A skin vertex at rest: position, anchor, normal and the twelve branch wind floats.
CSkinVertex Vertex(const glm::vec3& vecPosition, const glm::vec3& vecAnchor, const std::vector<float>& vWind)
{
    CSkinVertex v;
    CSkinVertex::SetDefaultValues(&v);
    v.m_vecPosition = Ziz(vecPosition);
    v.m_vecAnchor = Ziz(vecAnchor);
    v.m_vecNormal = ZizVec3(0.36f, -0.48f, 0.8f);
    v.m_vecTangent = ZizVec3(0.8f, 0.6f, 0.0f);
    for (size_t i = 0; i < 12; ++i)
        v.m_sBranchWindData.m_afData[i] = i < vWind.size() ? vWind[i] : 0.0f;
    return v;
}

float Packed(const glm::vec3& v)
{
    return PackArbitraryVector(Ziz(v));
}

float PackedUnit(const glm::vec3& v)
{
    return PackNormalizedFloat(Ziz(glm::normalize(v)));
}

// Draws every vertex as one point into its own pixel of a float target, through a program built
// from the shipped shaders with the given define text, and reads back what the render mode wrote.
class WindShaderGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_bVBOsActive = false;
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cFolders.Use();
        m_cFolders.Write("render_modes/WindPosition.fx", c_szPositionMode);
        m_cFolders.Write("render_modes/WindNormal.fx", c_szNormalMode);
        g_cShaderConstants = CShaderConstants();
        // Every vertex lands on the centre of the one-pixel viewport it is drawn into.
        g_cShaderConstants.m_matModelViewProj.m_fData[15] = 1.0f;
    }
    void TearDown() override
    {
        CShader::UnBind();
        g_mapShaderCache.clear();
        g_cShaderConstants = CShaderConstants();
        TestSysApp::Get().m_strExePath.clear();
    }

    std::vector<glm::vec3> Draw(const char* pszMode, const std::string& strDefines,
                                const std::vector<CSkinVertex>& vVertices)
    {
        CShader cShader;
        EXPECT_EQ(0, cShader.Load(pszMode, strDefines, false)) << strDefines;
        const GLsizei nCount = GLsizei(vVertices.size());
        GLint nOldFramebuffer = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &nOldFramebuffer);
        GLuint uiTexture = 0;
        GLuint uiFramebuffer = 0;
        glGenTextures(1, &uiTexture);
        glBindTexture(GL_TEXTURE_2D, uiTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, nCount, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
        glGenFramebuffers(1, &uiFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, uiFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uiTexture, 0);
        EXPECT_EQ(GLenum(GL_FRAMEBUFFER_COMPLETE), glCheckFramebufferStatus(GL_FRAMEBUFFER));
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glPointSize(1.0f);
        glViewport(0, 0, nCount, 1);
        glClearColor(-99.0f, -99.0f, -99.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);

        CTreeBuffer cBuffer(1024, 1024);
        cBuffer.m_vVertices = vVertices;
        EXPECT_TRUE(cShader.Bind());
        cBuffer.BindVertexBuffer();
        for (GLsizei i = 0; i < nCount; ++i)
        {
            glViewport(i, 0, 1, 1);
            glDrawArrays(GL_POINTS, i, 1);
        }
        cBuffer.UnBindVertexBuffer();
        CShader::UnBind();

        std::vector<float> vPixels(size_t(nCount) * 4);
        glReadPixels(0, 0, nCount, 1, GL_RGBA, GL_FLOAT, vPixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(nOldFramebuffer));
        glDeleteFramebuffers(1, &uiFramebuffer);
        glDeleteTextures(1, &uiTexture);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
        std::vector<glm::vec3> vOut;
        for (GLsizei i = 0; i < nCount; ++i)
            vOut.emplace_back(vPixels[4 * i], vPixels[4 * i + 1], vPixels[4 * i + 2]);
        return vOut;
    }

    void SetWindBlock(const void* pBlock, size_t nBytes) { std::memcpy(g_cShaderConstants.m_afWind, pBlock, nBytes); }

    GLTestContext m_cContext;
    CShaderFolders m_cFolders;
};

// The shader's position agrees with the processor's within fRelative of its distance from the
// origin (at least of one unit).
void ExpectClose(const glm::vec3& vecShader, const glm::vec3& vecProcessor, float fRelative, const std::string& strWhat)
{
    const float fTolerance = fRelative * std::max(1.0f, glm::length(vecProcessor));
    EXPECT_LT(glm::length(vecShader - vecProcessor), fTolerance)
        << strWhat << ": shader (" << vecShader.x << ", " << vecShader.y << ", " << vecShader.z << "), processor ("
        << vecProcessor.x << ", " << vecProcessor.y << ", " << vecProcessor.z << ")";
}

// --- Visual-effects wind ---------------------------------------------------------------------

SWindStateVfx VfxBlock()
{
    SWindStateVfx s = {};
    s.m_vDirection = glm::normalize(glm::vec3(0.8f, 0.55f, 0.08f));
    s.m_fStrength = 0.6f;
    s.m_fInvGlobalHeight = 1.0f / 12.0f;
    const float afLengths[4] = {6.0f, 3.0f, 1.5f, 0.8f};
    std::copy(afLengths, afLengths + 4, s.m_afMaxBranchLength);
    for (int r = 0; r < 5; ++r)
    {
        SWindBranchStateVfx& b = s.m_asBranches[r];
        b.m_vOffset = glm::vec3(1.7f * float(r) + 0.3f, float(r) - 2.1f, 0.9f * float(r));
        b.m_fIndependence = r == 0 ? 0.1f : 0.35f / 12.0f + 0.05f * float(r);
        b.m_fBend = 0.45f - 0.05f * float(r);
        b.m_fTurbulence = 0.3f + 0.1f * float(r);
        b.m_fFlexibility = 0.5f;
        b.m_fChaos = 0.6f;
    }
    s.m_sFrond = {glm::vec3(1.1f, 2.2f, -0.5f), 0.2f, 0.5f, 0.4f, 0.3f, 0.0f};
    for (int g = 0; g < 2; ++g)
    {
        SWindLeafStateVfx& l = s.m_asLeaves[g];
        l.m_vTurbulenceOffset = glm::vec3(0.4f, -1.3f + float(g), 2.5f);
        l.m_fIndependence = 0.3f;
        l.m_vFlutterOffset = glm::vec3(-0.7f, 0.9f, 1.6f + float(g));
        l.m_fBend = 0.4f + 0.2f * float(g);
        l.m_fTurbulenceAmount = 0.5f;
        l.m_fFlutterAmount = 0.3f;
    }
    return s;
}

struct SVfxCase
{
    const char* m_pszName;
    const char* m_pszGeometry;
    float m_fGeometryType;
    CSkinVertex m_cVertex;
};

// The processor wind of one vertex, with the vertex's values where the shader reads them.
SWindInputVfx VfxInput(const SWindStateVfx& sBlock, const SVfxCase& c)
{
    SWindInputVfx s;
    const CSkinVertex& v = c.m_cVertex;
    s.m_vecPosition = Glm(v.m_vecPosition);
    s.m_fGeometryType = c.m_fGeometryType;
    s.m_vecAnchor = Glm(v.m_vecAnchor);
    s.m_vecNormal = Glm(v.m_vecNormal);
    const float* w = v.m_sBranchWindData.m_afData;
    for (int k = 0; k < 4; ++k)
    {
        s.m_afLevelAnchor[k] = w[3 * k];
        s.m_afLevelDirection[k] = w[3 * k + 1];
        s.m_afLevelDistance[k] = w[3 * k + 2];
    }
    s.m_afDetail[0] = v.m_vecWindExtraXY.x;
    s.m_afDetail[1] = v.m_vecWindExtraXY.y;
    s.m_fLeafGroup = std::string(c.m_pszGeometry).back() == '2' ? 1.0f : 0.0f;
    s.m_fLeafRandom = v.m_fBinormalW;
    s.m_sWindState = sBlock;
    return s;
}

std::vector<SVfxCase> VfxCases()
{
    const float fUp = PackedUnit(glm::vec3(0, 0, 1));
    const float fNone = 0.0001f;
    const glm::vec3 A1(0.0f, 0.0f, 3.5f);
    const glm::vec3 D1 = glm::normalize(glm::vec3(1.0f, 0.3f, 0.4f));
    const glm::vec3 A2 = A1 + 1.2f * D1;
    const glm::vec3 D2 = glm::normalize(glm::vec3(0.2f, -1.0f, 0.3f));
    const glm::vec3 A3 = A2 + 0.8f * D2;
    const glm::vec3 D3 = glm::normalize(glm::vec3(-0.5f, 0.1f, 1.0f));
    const std::vector<float> vTrunk = {fNone, fUp, 4.0f};
    const std::vector<float> vLevel2 = {fNone, fUp, 3.5f, Packed(A1), PackedUnit(D1), 1.0f};
    const std::vector<float> vLevel4 = {fNone,          fUp,        3.5f,           Packed(A1),
                                        PackedUnit(D1), 1.2f,       Packed(A2),     PackedUnit(D2),
                                        0.8f,           Packed(A3), PackedUnit(D3), 0.4f};
    // Level 2 starts where level 1 does: its step is skipped, and level 3 bends about level 1.
    const std::vector<float> vSkipped = {fNone, fUp,        3.5f,           fNone, PackedUnit(D1),
                                         1.2f,  Packed(A2), PackedUnit(D2), 0.5f};

    std::vector<SVfxCase> v;
    v.push_back({"trunk", "TREE_GEOM_BRANCH", 0.0f, Vertex({0.3f, -0.2f, 4.0f}, {}, vTrunk)});
    v.push_back({"base", "TREE_GEOM_BRANCH", 0.0f, Vertex({0.0f, 0.0f, 0.0f}, {}, vTrunk)});
    v.push_back({"level 2", "TREE_GEOM_BRANCH", 0.0f, Vertex(A1 + D1 + glm::vec3(0, 0.05f, 0), {}, vLevel2)});
    v.push_back({"level 4", "TREE_GEOM_BRANCH", 0.0f, Vertex(A3 + 0.4f * D3, {}, vLevel4)});
    v.push_back({"skipped level", "TREE_GEOM_BRANCH", 0.0f, Vertex(A2 + 0.5f * D2, {}, vSkipped)});

    CSkinVertex cFrond = Vertex(A2 + glm::vec3(0.3f, 0.4f, -0.1f), A2, vLevel4);
    cFrond.m_vecWindExtraXY = ZizVec2(PackedUnit(glm::vec3(0.3f, -0.2f, 0.9f)), 0.8f);
    v.push_back({"frond", "TREE_GEOM_FROND", 3.0f, cFrond});
    CSkinVertex cNearFrond = cFrond;
    cNearFrond.m_vecPosition = cNearFrond.m_vecAnchor + ZizVec3(0.0005f, 0.0f, 0.0f);
    v.push_back({"frond at its anchor", "TREE_GEOM_FROND", 3.0f, cNearFrond});

    for (const char* pszLeaf : {"TREE_GEOM_LEAF1", "TREE_GEOM_LEAF2"})
    {
        CSkinVertex cLeaf = Vertex(A3 + glm::vec3(0.12f, -0.05f, 0.2f), A3, vLevel4);
        cLeaf.m_vecWindExtraXY = ZizVec2(0.7f, PackedUnit(glm::vec3(-0.3f, 0.5f, 0.8f)));
        cLeaf.m_fBinormalW = 0.37f;
        v.push_back({pszLeaf, pszLeaf, 4.0f, cLeaf});
        // A leaf facing away from the wind bends as one at right angles to it.
        cLeaf.m_vecWindExtraXY.y = PackedUnit(glm::vec3(-0.8f, -0.55f, 0.1f));
        cLeaf.m_fBinormalW = 0.81f;
        v.push_back({pszLeaf, pszLeaf, 4.0f, cLeaf});
    }
    CSkinVertex cCard = Vertex(A2 + glm::vec3(0.1f, 0.1f, 0.0f), A2, vLevel2);
    cCard.m_vecWindExtraXY = ZizVec2(0.5f, PackedUnit(glm::vec3(0.0f, -1.0f, 0.1f)));
    cCard.m_fBinormalW = 0.2f;
    v.push_back({"facing leaf", "TREE_GEOM_FACINGLEAF1", 5.0f, cCard});
    return v;
}

// The same vertices through the VFX wind block of the shaders and through the processor's
// WindVfx: the moved positions and turned normals agree.
TEST_F(WindShaderGLTest, TheVfxWindMovesVerticesAsTheProcessorWindDoes)
{
    const SWindStateVfx sBlock = VfxBlock();
    SetWindBlock(&sBlock, sizeof(sBlock));
    // The facing matrix stays the identity, so that camera-facing leaves keep their offsets.
    g_cShaderConstants.m_matInvTurntable = ZizMatrix4();
    for (const SVfxCase& c : VfxCases())
    {
        const std::string strDefines = Defines(c_sVfx, c.m_pszGeometry);
        const glm::vec3 vecPosition = Draw("WindPosition.fx", strDefines, {c.m_cVertex})[0];
        const glm::vec3 vecNormal = Draw("WindNormal.fx", strDefines, {c.m_cVertex})[0];
        SWindInputVfx sInput = VfxInput(sBlock, c);
        WindVfx(sInput);
        ExpectClose(vecPosition, sInput.m_vecPosition, 1e-4f, c.m_pszName);
        ExpectClose(vecNormal, sInput.m_vecNormal, 1e-4f, std::string(c.m_pszName) + " normal");
        // Only the vertex at the model origin stays: it has no offset to bend or sway.
        const bool bAtOrigin = c.m_cVertex.m_vecPosition.Length() == 0.0f;
        EXPECT_EQ(bAtOrigin, glm::length(sInput.m_vecPosition - Glm(c.m_cVertex.m_vecPosition)) < 1e-3f) << c.m_pszName;
    }
}

// --- Legacy wind -----------------------------------------------------------------------------

SWindStateLegacy LegacyBlock()
{
    SWindStateLegacy s = {};
    s.m_vDirection = glm::normalize(glm::vec3(0.7f, -0.7f, 0.0f));
    s.m_fStrength = 0.45f;
    s.m_vAnchor = glm::vec3(3.0f, -2.5f, 6.0f);
    s.m_fTime = 13.25f;
    s.m_fGlobalPhase = 2.3f;
    s.m_fGlobalDistance = 0.35f;
    s.m_fGlobalHeight = 8.0f;
    s.m_fGlobalHeightExponent = 1.5f;
    s.m_fGlobalDirectionAdherence = 0.04f;
    for (int b = 0; b < 2; ++b)
    {
        SWindBranchStateLegacy& l = s.m_asBranch[b];
        l = {3.7f + float(b), 0.3f - 0.1f * float(b), 0.75f, 0.3f, 0.6f, 0.2f + 0.1f * float(b), 0.3f, 0.0f};
    }
    for (int g = 0; g < 2; ++g)
    {
        SWindLeafStateLegacy& l = s.m_asLeaf[g];
        l = {1.9f + float(g), 0.05f, 0.4f, 7.1f - float(g), 0.6f, 0.35f, 0.3f, 0.25f, 3.0f, 5.3f, {}};
    }
    s.m_fFrondRipplePhase = 4.4f;
    s.m_fFrondRippleDistance = 0.08f;
    s.m_fFrondRippleTile = 10.0f;
    s.m_fFrondRippleLightingScalar = 1.0f;
    return s;
}

// The export vertex the bake makes of a skin vertex in a legacy mode: the twelve wind floats,
// then the three wind extras unpacked where they are directions.
SExportVertex LegacyExportVertex(const CSkinVertex& v, uint8_t eType, bool bGroup2)
{
    SExportVertex s;
    s.m_vecAnchor = v.m_vecAnchor;
    s.m_vecOffset = v.m_vecPosition - v.m_vecAnchor;
    s.m_vecNormal = v.m_vecNormal;
    s.m_vecTangent = v.m_vecTangent;
    s.m_vecTexCoords = v.m_vecTexCoord;
    const float* w = v.m_sBranchWindData.m_afData;
    const float p0 = v.m_vecWindExtraXY.x, p1 = v.m_vecWindExtraXY.y, p2 = v.m_fWindExtraZ;
    const ZizVec3 u0 = UnpackNormalizedFloat(p0), u1 = UnpackNormalizedFloat(p1), u2 = UnpackNormalizedFloat(p2);
    const float afSlots[16] = {w[0], w[1], w[2], w[3], u0.x, u0.y, u0.z, p1,
                               p2,   p0,   u1.x, u1.y, u1.z, u2.x, u2.y, u2.z};
    std::copy(afSlots, afSlots + 16, s.m_afWindData);
    s.m_eGeometryType = eType;
    s.m_bChunkFlag = bGroup2;
    return s;
}

struct SLegacyCase
{
    const char* m_pszGeometry;
    uint8_t m_eType;
    bool m_bGroup2;
    CSkinVertex m_cVertex;
};

std::vector<SLegacyCase> LegacyCases()
{
    // Level weights in thousandths with the oscillation offset in hundredths behind the point.
    const std::vector<float> vWind = {640.37f, PackedUnit(glm::vec3(0.2f, 0.9f, 0.1f)), 310.52f,
                                      PackedUnit(glm::vec3(-0.6f, 0.3f, 0.5f))};
    std::vector<SLegacyCase> v;
    v.push_back({"TREE_GEOM_BRANCH", EXPORT_GEOMETRY_BRANCHES, false, Vertex({0.4f, 1.1f, 5.5f}, {}, vWind)});
    CSkinVertex cFrond = Vertex({1.2f, -0.4f, 4.1f}, {1.0f, -0.5f, 4.0f}, vWind);
    cFrond.m_vecTexCoord = ZizVec2(0.3f, 0.7f);
    cFrond.m_vecWindExtraXY = ZizVec2(PackedUnit(glm::vec3(0.1f, 0.2f, 0.95f)), 0.6f);
    cFrond.m_fWindExtraZ = 0.45f;
    v.push_back({"TREE_GEOM_FROND", EXPORT_GEOMETRY_FRONDS, false, cFrond});
    for (const char* pszLeaf : {"TREE_GEOM_LEAF1", "TREE_GEOM_LEAF2"})
    {
        CSkinVertex cLeaf = Vertex({-0.9f, 1.6f, 6.2f}, {-1.0f, 1.5f, 6.0f}, vWind);
        cLeaf.m_vecWindExtraXY = ZizVec2(0.8f, PackedUnit(glm::vec3(0.3f, 0.9f, -0.2f)));
        cLeaf.m_fWindExtraZ = PackedUnit(glm::vec3(0.0f, 0.6f, 0.8f));
        v.push_back({pszLeaf, EXPORT_GEOMETRY_LEAVES, pszLeaf[14] == '2', cLeaf});
    }
    return v;
}

// The legacy option sets a wind object can compile: each switches a different style on for
// each level, leaf group and frond side.
std::vector<std::vector<int>> LegacyOptionSets()
{
    return {{GLOBAL_WIND, GLOBAL_PRESERVE_SHAPE, BRANCH_1_SIMPLE, BRANCH_2_DIRECTIONAL, BRANCH_2_TURBULENCE,
             BRANCH_2_WHIP, BRANCH_2_OSC_COMPLEX, LEAF_RIPPLE_VERTEX_NORMAL_1, LEAF_TUMBLE_1, LEAF_TWITCH_1,
             LEAF_OCCLUSION_1, LEAF_RIPPLE_COMPUTED_2, LEAF_TUMBLE_2, FROND_RIPPLE_ONE_SIDED},
            {GLOBAL_WIND, BRANCH_1_DIRECTIONAL_FROND, BRANCH_1_TURBULENCE, BRANCH_1_WHIP, BRANCH_2_SIMPLE,
             BRANCH_2_OSC_COMPLEX, LEAF_RIPPLE_COMPUTED_1, LEAF_OCCLUSION_1, LEAF_RIPPLE_VERTEX_NORMAL_2, LEAF_TUMBLE_2,
             LEAF_TWITCH_2, LEAF_OCCLUSION_2, FROND_RIPPLE_TWO_SIDED},
            {BRANCH_1_DIRECTIONAL, BRANCH_1_OSC_COMPLEX, BRANCH_2_DIRECTIONAL_FROND, BRANCH_2_WHIP, LEAF_TUMBLE_1}};
}

TEST_F(WindShaderGLTest, TheLegacyWindMovesVerticesAsTheProcessorWindDoes)
{
    const SWindStateLegacy sBlock = LegacyBlock();
    SetWindBlock(&sBlock, sizeof(sBlock));
    for (const std::vector<int>& vOn : LegacyOptionSets())
    {
        CWindStateMgr cState(LEGACY_BEST);
        for (int nOption : vOn)
            cState.m_sConfigLegacy.m_abOptions[nOption] = true;
        const TreeGeometryBake::SLegacyOptions sOptions = TreeGeometryBake::LegacyOptions(cState);
        for (const SLegacyCase& c : LegacyCases())
        {
            const std::string strDefines = Defines(c_sLegacyBest, c.m_pszGeometry, cState.m_sConfigLegacy.m_abOptions);
            const glm::vec3 vecShader = Draw("WindPosition.fx", strDefines, {c.m_cVertex})[0];
            const ZizVec3 vecProcessor = TreeGeometryBake::WindLegacyVertex(
                sBlock, sOptions, SWindInstance(), LegacyExportVertex(c.m_cVertex, c.m_eType, c.m_bGroup2));
            ExpectClose(vecShader, Glm(vecProcessor), 1e-4f,
                        std::string(c.m_pszGeometry) + " with option " + LegacyWindOptionName(vOn[0]) + "...");
        }
    }
}

// --- Runtime-SDK and Lumberyard wind ---------------------------------------------------------

TEST_F(WindShaderGLTest, TheSdkAndLumberyardWindMoveVerticesAsTheProcessorWindDoes)
{
    SWindStateSdk sSdk = {};
    sSdk.m_vDirection = glm::normalize(glm::vec3(0.6f, 0.8f, 0.0f));
    sSdk.m_fStrength = 0.5f;
    sSdk.m_vTreeMin = glm::vec3(-3.0f, -3.0f, 0.0f);
    sSdk.m_fHeightStart = 0.1f;
    sSdk.m_vTreeMax = glm::vec3(3.0f, 3.0f, 9.0f);
    sSdk.m_fBranch1StretchLimit = 0.9f;
    sSdk.m_sShared = {glm::vec3(0.3f, -0.2f, 0.0f), 1.0f, 0.4f, 0.3f, 0.2f, 0.5f};
    sSdk.m_sBranch1 = {glm::vec3(1.3f, 0.2f, 0.0f), 0.8f, 0.3f, 0.25f, 0.4f, 0.6f};
    sSdk.m_sBranch2 = {glm::vec3(-0.7f, 2.2f, 0.0f), 0.6f, 0.2f, 0.35f, 0.3f, 0.7f};
    sSdk.m_sRipple = {glm::vec3(0.5f, 0.5f, 0.0f), 1.2f, 0.05f, 0.04f, 0.3f, 1.0f};
    sSdk.m_fBranch2StretchLimit = 0.8f;

    SWindStateLumberyard sLumberyard = {};
    sLumberyard.m_vDirection = glm::normalize(glm::vec3(1.0f, 0.4f, 0.0f));
    sLumberyard.m_fBaseStrength = 0.7f;
    sLumberyard.m_fTime = 8.5f;
    sLumberyard.m_fBend = 5.0f;
    sLumberyard.m_fBranchAmplitude = -0.1f;
    sLumberyard.m_fLeafAmplitude = 0.1f;
    sLumberyard.m_fDetailFrequency = 5.0f;
    sLumberyard.m_fInvGlobalHeight = 1.0f / 9.0f;

    // Wind floats: noise coordinates, position along and packed direction to the base of each
    // level; the first wind extra is the shimmer weight.
    CSkinVertex cVertex = Vertex({1.4f, 0.9f, 6.3f}, {},
                                 {0.31f, 0.77f, 0.0f, 0.65f, 1.9f, 0.42f, 0.0f, 0.35f, PackedUnit({0.4f, 0.2f, 0.9f}),
                                  PackedUnit({-0.3f, 0.5f, 0.8f})});
    cVertex.m_vecWindExtraXY = ZizVec2(0.6f, 0.0f);
    cVertex.m_uiColor = 0xFF4080C0u;

    SExportVertex sExport;
    sExport.m_vecOffset = cVertex.m_vecPosition;
    sExport.m_vecNormal = cVertex.m_vecNormal;
    const float* w = cVertex.m_sBranchWindData.m_afData;
    const ZizVec3 u8 = UnpackNormalizedFloat(w[8]), u9 = UnpackNormalizedFloat(w[9]);
    const float afSlots[16] = {
        w[0], w[1], w[2], u8.x, u8.y, u8.z, w[3], w[4], w[5], w[6], u9.x, u9.y, u9.z, w[7], cVertex.m_vecWindExtraXY.x,
        0.0f};
    std::copy(afSlots, afSlots + 16, sExport.m_afWindData);
    sExport.m_vecColor = ZizVec4(float(0xC0) / 255.0f, float(0x80) / 255.0f, float(0x40) / 255.0f, 1.0f);

    for (const char* pszGeometry : {"TREE_GEOM_BRANCH", "TREE_GEOM_LEAF1"})
    {
        SetWindBlock(&sSdk, sizeof(sSdk));
        const glm::vec3 vecSdk = Draw("WindPosition.fx", Defines(c_sSdk, pszGeometry), {cVertex})[0];
        // The SDK wind reads value noise whose lattice hash multiplies a sine by 10000, and GLSL
        // leaves the last bits of sine to the driver: the two agree as closely as the sines allow.
        ExpectClose(vecSdk, Glm(TreeGeometryBake::WindSdkVertex(sSdk, glm::vec3(0.0f), sExport)), 1e-3f,
                    std::string("SDK ") + pszGeometry);
        EXPECT_GT(glm::length(vecSdk - Glm(cVertex.m_vecPosition)), 1e-2f);

        SetWindBlock(&sLumberyard, sizeof(sLumberyard));
        const glm::vec3 vecLumberyard = Draw("WindPosition.fx", Defines(c_sLumberyard, pszGeometry), {cVertex})[0];
        ExpectClose(vecLumberyard, Glm(TreeGeometryBake::WindLumberyardVertex(sLumberyard, glm::vec3(0.0f), sExport)),
                    1e-4f, std::string("Lumberyard ") + pszGeometry);
        EXPECT_GT(glm::length(vecLumberyard - Glm(cVertex.m_vecPosition)), 1e-3f);
    }
}

// --- No wind, facing leaves, meshes ----------------------------------------------------------

TEST_F(WindShaderGLTest, WithoutWindOrBeforeTheFirstTickVerticesStayAndFacingCardsTurnByTheFacingMatrix)
{
    const SWindStateVfx sBlock = VfxBlock();
    SetWindBlock(&sBlock, sizeof(sBlock));
    const glm::vec3 vecAnchor(1.0f, 2.0f, 3.0f);
    const glm::vec3 vecOffset(0.5f, -0.25f, 0.75f);
    CSkinVertex cVertex = Vertex(vecAnchor + vecOffset, vecAnchor, {0.0001f, PackedUnit({0, 0, 1}), 4.0f});
    ZizMatrix4 matFacing;
    matFacing.Rotate(ZizVec3(0.0f, 0.0f, 1.0f), 90.0f);
    matFacing.Rotate(ZizVec3(1.0f, 0.0f, 0.0f), 30.0f);
    g_cShaderConstants.m_matInvTurntable = matFacing;

    // The off mode, meshes and zones never move; a camera-facing card is turned about its anchor
    // the way the matrix turns a point.
    EXPECT_EQ(Glm(cVertex.m_vecPosition), Draw("WindPosition.fx", Defines(c_sOff, "TREE_GEOM_BRANCH"), {cVertex})[0]);
    EXPECT_EQ(Glm(cVertex.m_vecPosition), Draw("WindPosition.fx", Defines(c_sVfx, "TREE_GEOM_ZONE"), {cVertex})[0]);
    // A wind block that was never ticked (all zero) leaves the geometry where it is rather than
    // losing it to a division by its unset lengths and height.
    g_cShaderConstants = CShaderConstants();
    g_cShaderConstants.m_matModelViewProj.m_fData[15] = 1.0f;
    for (const SWindSettings& sWind : {c_sVfx, c_sLegacyBest})
        for (const char* pszGeometry : {"TREE_GEOM_BRANCH", "TREE_GEOM_LEAF1"})
            ExpectClose(Draw("WindPosition.fx", Defines(sWind, pszGeometry), {cVertex})[0], Glm(cVertex.m_vecPosition),
                        1e-6f, std::to_string(sWind.m_nMode) + " " + pszGeometry);
    g_cShaderConstants.m_matInvTurntable = matFacing;
    const glm::vec3 vecFaced = Draw("WindPosition.fx", Defines(c_sOff, "TREE_GEOM_FACINGLEAF2"), {cVertex})[0];
    ExpectClose(vecFaced, vecAnchor + Glm(matFacing * Ziz(vecOffset)), 1e-6f, "facing card");
    EXPECT_GT(glm::length(vecFaced - (vecAnchor + vecOffset)), 0.1f);
}

} // namespace
