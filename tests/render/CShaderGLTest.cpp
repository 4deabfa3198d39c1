#include "ziz/gl/ZizOpenGL.h"

#include "render/CShader.h"
#include "render/CShaderConstants.h"
#include "scene/wind/WindConfig.h"
#include "scene/wind/WindModeTable.h"
#include "tests/render/ShaderTestFolders.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/core/ZizString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

const std::string c_strBranchDefines = "#define TREE_GEOM_BRANCH\n#define SHADER_SOLID\n#define TONEMAP_ACES\n";

class CShaderGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        m_cFolders.Use();
    }
    void TearDown() override
    {
        CShader::UnBind();
        g_mapShaderCache.clear();
        TestSysApp::Get().m_strExePath.clear();
        TestSysApp::Get().m_bGuiSuppressed = false;
    }
    GLint CurrentProgram()
    {
        GLint nProgram = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &nProgram);
        return nProgram;
    }

    GLTestContext m_cContext;
    CShaderFolders m_cFolders;
};

// What the reference GLSL compiler says against a shader text; empty when it accepts it.
std::string ValidatorComplaints(const QTemporaryDir& cFolder, int nIndex, const std::string& strText,
                                const char* pszStage)
{
    const QString strPath = cFolder.path() + QString("/%1.%2").arg(nIndex).arg(pszStage);
    QFile cFile(strPath);
    if (!cFile.open(QIODevice::WriteOnly))
        return "cannot write " + strPath.toStdString();
    cFile.write(strText.data(), qint64(strText.size()));
    cFile.close();
    QProcess cValidator;
    cValidator.start("glslangValidator", {strPath});
    if (!cValidator.waitForFinished(30000))
        return "glslangValidator did not finish";
    return cValidator.exitCode() == 0 ? std::string() : cValidator.readAllStandardOutput().toStdString();
}

// A wind mode by the wind object's two settings; legacy modes also write their option lines.
struct SWindSettingsCase
{
    int m_nMode;
    int m_nStyle;
    bool m_bAlternateOptions;

    std::string LegacyLines() const
    {
        if (m_nMode != 2)
            return std::string();
        std::string strLines;
        for (int i = 0; i < Verdelune::NUM_LEGACY_WIND_OPTIONS; ++i)
            strLines += ZizFormatString("#define VQ_WIND_LEGACY_%s %d\n", Verdelune::LegacyWindOptionName(i),
                                        m_bAlternateOptions ? i % 2 : 1);
        return strLines;
    }
};

} // namespace

TEST_F(CShaderGLTest, ARenderModeProgramLinksBindsAndIsSharedByItsDefineText)
{
    CShader cShader;
    ASSERT_EQ(0, cShader.Load("Standard.fx", c_strBranchDefines, false));
    ASSERT_TRUE(cShader.IsValid());
    EXPECT_GE(cShader.m_iUniformRegister, 0);
    const SCachedShader& sEntry = g_mapShaderCache.at("Standard.fx" + c_strBranchDefines);
    EXPECT_EQ(sEntry.m_uiProgram, cShader.m_uiProgram);
    EXPECT_TRUE(sEntry.m_dtTimestamp.isValid());

    // Every attribute and sampler sits where the buffers and textures put them.
    EXPECT_EQ(0, glGetAttribLocation(cShader.m_uiProgram, "in_vPosition"));
    EXPECT_TRUE(cShader.Bind());
    EXPECT_EQ(GLint(cShader.m_uiProgram), CurrentProgram());
    EXPECT_EQ(cShader.m_iUniformRegister, CShaderConstants::m_iCurrentShaderUniformRegister);

    CShader cSame;
    ASSERT_EQ(0, cSame.Load("Standard.fx", c_strBranchDefines, false));
    EXPECT_EQ(cShader.m_uiProgram, cSame.m_uiProgram);
    EXPECT_EQ(cShader.m_iUniformRegister, cSame.m_iUniformRegister);
    CShader cOther;
    ASSERT_EQ(0, cOther.Load("Standard.fx", c_strBranchDefines + "#define SHADER_DEPTH\n", false));
    EXPECT_NE(cShader.m_uiProgram, cOther.m_uiProgram);

    EXPECT_TRUE(CShader::UnBind());
    EXPECT_EQ(0, CurrentProgram());
    EXPECT_EQ(0, CShaderConstants::m_iCurrentShaderUniformRegister);
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CShaderGLTest, AMissingRenderModeIsLookedForInTheUserFolderAndReported)
{
    CShader cShader;
    EXPECT_EQ(1, cShader.Load("Missing.fx", c_strBranchDefines, false));
    EXPECT_FALSE(cShader.IsValid());
    GLint nBefore = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &nBefore);
    EXPECT_FALSE(cShader.Bind());
    EXPECT_EQ(nBefore, CurrentProgram());

    TestSysApp::Get().m_bGuiSuppressed = true;
    ::testing::internal::CaptureStdout();
    const int nResult = cShader.Load("Missing.fx", c_strBranchDefines, true);
    const std::string strPrinted = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(0, nResult);
    const std::string strUserPath =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString() + "/render_modes/Missing.fx";
    EXPECT_NE(std::string::npos, strPrinted.find("Failed to read [" + strUserPath + "]")) << strPrinted;
}

TEST_F(CShaderGLTest, ANewerIncludedFileRebuildsTheProgram)
{
    CShader cShader;
    ASSERT_EQ(0, cShader.Load("Standard.fx", c_strBranchDefines, false));
    const QDateTime dtFirst = g_mapShaderCache.at("Standard.fx" + c_strBranchDefines).m_dtTimestamp;
    for (const char* pszFile :
         {"standard_shaders/math.h", "standard_shaders/variables.h", "standard_shaders/wind_vfx.h"})
    {
        m_cFolders.Touch(pszFile, 3600);
        CShader cAgain;
        ASSERT_EQ(0, cAgain.Load("Standard.fx", c_strBranchDefines, false)) << pszFile;
        const QDateTime dtNow = g_mapShaderCache.at("Standard.fx" + c_strBranchDefines).m_dtTimestamp;
        EXPECT_GT(dtNow, dtFirst) << pszFile;
        EXPECT_EQ(QFileInfo(QString::fromStdString(m_cFolders.ExePath() + "/../" + pszFile)).lastModified(), dtNow);
    }
}

TEST_F(CShaderGLTest, AFragmentFileWithoutMarkerLeavesTheRenderModeOut)
{
    m_cFolders.Write("standard_shaders/fs.fx", "#include \"variables.h\"\nvoid main() { gl_FragColor = CB[0]; }\n");
    m_cFolders.Write("render_modes/Broken.fx", "this is not GLSL\n");
    CShader cShader;
    EXPECT_EQ(0, cShader.Load("Broken.fx", c_strBranchDefines, false));
    EXPECT_TRUE(cShader.IsValid());
}

TEST_F(CShaderGLTest, AProgramWithoutConstantsIsUsableButNotCached)
{
    m_cFolders.Write("standard_shaders/vs.fx",
                     "attribute vec4 in_vPosition;\nvoid main() { gl_Position = in_vPosition; }\n");
    m_cFolders.Write("standard_shaders/fs.fx", "void main() { gl_FragColor = vec4(1.0); }\n");
    CShader cShader;
    EXPECT_EQ(1, cShader.Load("Standard.fx", "", false));
    ASSERT_TRUE(cShader.IsValid());
    EXPECT_EQ(-1, cShader.m_iUniformRegister);
    EXPECT_EQ(0u, g_mapShaderCache.at("Standard.fx").m_uiProgram);
    EXPECT_TRUE(cShader.Bind()) << "the commit goes to location -1, which GL ignores";
    EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
}

TEST_F(CShaderGLTest, ACompileErrorIsReportedWithTheShaderKindAndLog)
{
    m_cFolders.Write("render_modes/Bad.fx", "vec4 RenderMode(SSurface s) { return undefinedThing; }\n");
    TestSysApp::Get().m_bGuiSuppressed = true;
    ::testing::internal::CaptureStdout();
    CShader cShader;
    const int nResult = cShader.Load("Bad.fx", "#define TREE_GEOM_BRANCH\n#define SHADER_RENDER_MODE\n", true);
    const std::string strPrinted = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(0, nResult);
    EXPECT_FALSE(cShader.IsValid());
    EXPECT_EQ(0u, strPrinted.find("Failed to compile fragment shader: ")) << strPrinted;
}

TEST_F(CShaderGLTest, CommitUploadsRowsOfTheTransposedMatricesAndRestoresTheBlock)
{
    CShader cShader;
    ASSERT_EQ(0, cShader.Load("Standard.fx", c_strBranchDefines, false));
    CShaderConstants& c = g_cShaderConstants;
    for (int i = 0; i < 16; ++i)
    {
        c.m_matModelViewProj.m_fData[i] = float(i + 1);
        c.m_matInvModelView.m_fData[i] = float(100 + i);
    }
    c.m_vecSolidColor = ZizVec4(0.25f, 0.5f, 0.75f, 1.0f);
    std::vector<float> vBefore(c.Floats(), c.Floats() + CShaderConstants::c_nFloats);
    ASSERT_TRUE(cShader.Bind());
    EXPECT_EQ(0, std::memcmp(vBefore.data(), c.Floats(), vBefore.size() * sizeof(float)));

    GLfloat afRegister[4] = {};
    glGetUniformfv(cShader.m_uiProgram, cShader.m_iUniformRegister, afRegister);
    // Register 0 holds the first row: elements 0, 4, 8 and 12 of the stored matrix.
    EXPECT_EQ(1.0f, afRegister[0]);
    EXPECT_EQ(5.0f, afRegister[1]);
    EXPECT_EQ(9.0f, afRegister[2]);
    EXPECT_EQ(13.0f, afRegister[3]);
    // The inverse model-view goes up as stored.
    glGetUniformfv(cShader.m_uiProgram, cShader.m_iUniformRegister + 4, afRegister);
    EXPECT_EQ(100.0f, afRegister[0]);
    EXPECT_EQ(101.0f, afRegister[1]);
    // The solid colour straddles registers 106 and 107.
    glGetUniformfv(cShader.m_uiProgram, cShader.m_iUniformRegister + 106, afRegister);
    EXPECT_EQ(0.25f, afRegister[2]);
    EXPECT_EQ(0.5f, afRegister[3]);
    c = CShaderConstants();
}

TEST_F(CShaderGLTest, BindTextureSetsFiltersOnlyWhenAskedAndLeavesUnitZeroActive)
{
    GLuint uiTexture = 0;
    glGenTextures(1, &uiTexture);
    glBindTexture(GL_TEXTURE_2D, uiTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    struct SCase
    {
        bool bFilters;
        bool bNoMipmaps;
        GLint nMin;
        GLint nMag;
    };
    const SCase aCases[] = {{false, false, GL_NEAREST, GL_NEAREST},
                            {true, false, GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR},
                            {true, true, GL_LINEAR, GL_LINEAR}};
    for (const SCase& s : aCases)
    {
        CShaderConstants::BindTexture(uiTexture, 8, s.bFilters, s.bNoMipmaps);
        GLint nActive = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE, &nActive);
        EXPECT_EQ(GL_TEXTURE0, nActive);
        glActiveTexture(GL_TEXTURE8);
        GLint nBound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
        EXPECT_EQ(GLint(uiTexture), nBound);
        GLint nMin = 0;
        GLint nMag = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &nMin);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &nMag);
        EXPECT_EQ(s.nMin, nMin);
        EXPECT_EQ(s.nMag, nMag);
        glActiveTexture(GL_TEXTURE0);
    }
    glDeleteTextures(1, &uiTexture);
}

// Every program the model builds, checked by the reference GLSL compiler as well as by the
// driver: the shader text must be valid GLSL 1.20 on any implementation.
TEST_F(CShaderGLTest, EveryVariantPassesTheReferenceCompiler)
{
    TestSysApp::Get().m_strExePath = ShippedExePath();
    const std::string strShaders = ShippedExePath() + "/../standard_shaders/";
    std::string strMode;
    ASSERT_EQ(0, PreprocessShader(ShippedExePath() + "/../render_modes/Standard.fx", strMode, false));
    const char* const apszGeometry[] = {"TREE_GEOM_BRANCH",      "TREE_GEOM_FROND", "TREE_GEOM_LEAF1",
                                        "TREE_GEOM_FACINGLEAF2", "TREE_GEOM_ZONE",  "MESH_GEOM"};
    const char* const apszJobs[] = {"SHADER_RENDER_MODE",     "SHADER_DEPTH",       "SHADER_SOLID",    "SHADER_GROUND",
                                    "SHADER_TEXTURE_PREVIEW", "SHADER_ENVIRONMENT", "SHADER_VTF_CHECK"};
    const char* const apszTonemaps[] = {"TONEMAP_ACES",      "TONEMAP_ACES_LUMINANCE", "TONEMAP_UNREAL",
                                        "TONEMAP_UNCHARTED", "TONEMAP_REINHARD",       "TONEMAP_REINHARD_LUMINANCE",
                                        "TONEMAP_NONE"};
    QTemporaryDir cOut;
    int nChecked = 0;
    for (const char* pszGeometry : apszGeometry)
        for (const char* pszJob : apszJobs)
            for (const char* pszTonemap : apszTonemaps)
            {
                const std::string strDefines = "#version 120\n#define VQ_OPENGL 1\n#define " +
                                               std::string(pszGeometry) + "\n#define " + pszJob + "\n#define " +
                                               pszTonemap + "\n";
                std::string strVertex;
                std::string strFragment;
                ASSERT_EQ(0, PreprocessShader(strShaders + "vs.fx", strVertex, false));
                ASSERT_EQ(0, PreprocessShader(strShaders + "fs.fx", strFragment, false));
                strFragment.replace(strFragment.find("[[RENDER_MODE]]"), 15, strMode);
                for (const auto& [strText, pszStage] :
                     {std::pair(strDefines + strVertex, "vert"), std::pair(strDefines + strFragment, "frag")})
                    EXPECT_EQ("", ValidatorComplaints(cOut, nChecked, strText, pszStage))
                        << pszGeometry << " " << pszJob << " " << pszTonemap << " " << pszStage;
                CShader cShader;
                EXPECT_EQ(0, cShader.Load("Standard.fx", strDefines.substr(13), false))
                    << pszGeometry << " " << pszJob << " " << pszTonemap;
                ++nChecked;
            }
    EXPECT_EQ(6 * 7 * 7, nChecked);
}

// The wind blocks of the vertex program, for every wind mode and every geometry kind: the
// reference compiler and the driver accept them. Legacy modes come with their option lines,
// once all on and once alternating, as the model writes them.
TEST_F(CShaderGLTest, EveryWindModeCompilesForEveryGeometry)
{
    TestSysApp::Get().m_strExePath = ShippedExePath();
    std::string strVertex;
    ASSERT_EQ(0, PreprocessShader(ShippedExePath() + "/../standard_shaders/vs.fx", strVertex, false));
    const SWindSettingsCase aWinds[] = {{0, 1, false}, {1, 1, false}, {2, 256, false}, {2, 128, true}, {2, 64, false},
                                        {2, 32, true}, {2, 8, false}, {2, 1, false},   {3, 1, false}};
    const char* const apszGeometry[] = {
        "TREE_GEOM_BRANCH",      "TREE_GEOM_FROND",       "TREE_GEOM_LEAF1", "TREE_GEOM_LEAF2",
        "TREE_GEOM_FACINGLEAF1", "TREE_GEOM_FACINGLEAF2", "TREE_GEOM_ZONE",  "MESH_GEOM"};
    QTemporaryDir cOut;
    int nChecked = 0;
    for (const SWindSettingsCase& w : aWinds)
        for (const char* pszGeometry : apszGeometry)
            for (const char* pszJob : {"SHADER_RENDER_MODE", "SHADER_DEPTH"})
            {
                const std::string strDefines = "#define VQ_OPENGL 1\n" + w.LegacyLines() +
                                               Verdelune::WindModeDefineBlock(w.m_nMode, w.m_nStyle) + "\n#define " +
                                               pszGeometry + "\n#define " + pszJob + "\n#define TONEMAP_ACES\n";
                EXPECT_EQ("", ValidatorComplaints(cOut, nChecked++, "#version 120\n" + strDefines + strVertex, "vert"))
                    << w.m_nMode << "/" << w.m_nStyle << " " << pszGeometry << " " << pszJob;
                CShader cShader;
                EXPECT_EQ(0, cShader.Load("Standard.fx", strDefines, false))
                    << w.m_nMode << "/" << w.m_nStyle << " " << pszGeometry << " " << pszJob;
            }
}

TEST_F(CShaderGLTest, TexturePackersAreCachedUnlessTheUserFolderHoldsOneOfTheName)
{
    const std::string strPacker = "vec4 Pack(vec2 vecUv) { return texture2D(g_samColorOpacity, vecUv); }\n";
    m_cFolders.Write("texture_packing/Pack.fx", strPacker);
    CShader cFirst;
    ASSERT_EQ(0, cFirst.LoadTexturePacker("Pack.fx", false));
    EXPECT_TRUE(cFirst.IsValid());
    EXPECT_GE(cFirst.m_iUniformRegister, 0);
    EXPECT_EQ(cFirst.m_uiProgram, g_mapShaderCache.at("Pack.fx").m_uiProgram);
    CShader cSecond;
    ASSERT_EQ(0, cSecond.LoadTexturePacker("Pack.fx", false));
    EXPECT_EQ(cFirst.m_uiProgram, cSecond.m_uiProgram);

    // A packer of the same name in the user's folder: built afresh on every call.
    const QString strUserFolder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/texture_packing";
    QDir().mkpath(strUserFolder);
    QFile cUser(strUserFolder + "/Pack.fx");
    ASSERT_TRUE(cUser.open(QIODevice::WriteOnly));
    cUser.write(strPacker.data(), qint64(strPacker.size()));
    cUser.close();
    CShader cThird;
    CShader cFourth;
    ASSERT_EQ(0, cThird.LoadTexturePacker("Pack.fx", false));
    ASSERT_EQ(0, cFourth.LoadTexturePacker("Pack.fx", false));
    EXPECT_NE(cThird.m_uiProgram, cFourth.m_uiProgram);
    EXPECT_NE(cFirst.m_uiProgram, cThird.m_uiProgram);
    QFile::remove(strUserFolder + "/Pack.fx");
    CShader cMissing;
    EXPECT_EQ(1, cMissing.LoadTexturePacker("Absent.fx", false));
}
