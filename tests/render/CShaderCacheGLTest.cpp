#include "ziz/gl/ZizOpenGL.h"

#include "render/CShader.h"
#include "tests/render/ShaderTestFolders.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace
{

const std::string c_strDefines = "#define TREE_GEOM_BRANCH\n#define SHADER_SOLID\n";

// The driver hands out program binaries only with its own shader cache on, which the test
// environment switches off; these tests turn it on, in a folder of their own, before the first
// context of the process exists.
class CShaderCacheGLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("MESA_SHADER_CACHE_DISABLE", "false");
        qputenv("MESA_SHADER_CACHE_DIR", m_cMesaCache.path().toUtf8());
        TestSysApp::Get().Reset();
        m_pContext = std::make_unique<GLTestContext>();
        ASSERT_TRUE(m_pContext->IsValid());
        m_pContext->MakeCurrent();
        m_cFolders.Use();
        QFile::remove(ShaderCachePath());
    }
    void TearDown() override
    {
        CShader::FlushCache(false);
        TestSysApp::Get().m_strExePath.clear();
    }
    bool DriverGivesBinaries()
    {
        GLint nFormats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &nFormats);
        return ProgramBinariesAvailable() && nFormats > 0;
    }
    QByteArray ReadCacheFile()
    {
        QFile cFile(ShaderCachePath());
        return cFile.open(QIODevice::ReadOnly) ? cFile.readAll() : QByteArray();
    }
    void WriteCacheFile(const QByteArray& aData)
    {
        QFile cFile(ShaderCachePath());
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        cFile.write(aData);
    }

    QTemporaryDir m_cMesaCache;
    std::unique_ptr<GLTestContext> m_pContext;
    CShaderFolders m_cFolders;
};

uint32_t U32At(const QByteArray& a, int nAt)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(a[nAt + i])) << (8 * i);
    return u;
}

} // namespace

TEST_F(CShaderCacheGLTest, ASecondRunUploadsTheStoredBinaryInsteadOfCompiling)
{
    if (!DriverGivesBinaries())
        GTEST_SKIP() << "the OpenGL driver offers no program binary format";
    CShader cFirst;
    ASSERT_EQ(0, cFirst.Load("Standard.fx", c_strDefines, false));
    const std::vector<char> vBinary = g_mapShaderCache.at("Standard.fx" + c_strDefines).m_vBinary;
    ASSERT_FALSE(vBinary.empty());
    CShader::FlushCache(true);
    EXPECT_TRUE(g_mapShaderCache.empty());

    // The file as laid out: token, one top-level item at offset 8, the record list.
    const QByteArray aFile = ReadCacheFile();
    ASSERT_GT(aFile.size(), 28);
    EXPECT_EQ(QByteArray("VerdeluneShaderCache"), aFile.left(20));
    EXPECT_EQ(1u, U32At(aFile, 20));
    EXPECT_EQ(8u, U32At(aFile, 24));
    EXPECT_EQ(1u, U32At(aFile, 28));
    const int nRecord = 28 + int(U32At(aFile, 32));
    EXPECT_EQ(4u, U32At(aFile, nRecord));
    EXPECT_EQ(20u, U32At(aFile, nRecord + 4));
    const std::string strKey = "Standard.fx" + c_strDefines;
    EXPECT_EQ(uint32_t(strKey.size() + 1), U32At(aFile, nRecord + 20));
    EXPECT_EQ(strKey, std::string(aFile.constData() + nRecord + 24));

    // The sources now fail to compile, but are no newer than the binary: only the cache can build it.
    m_cFolders.Write("standard_shaders/fs.fx", "this does not compile\n");
    m_cFolders.Touch("standard_shaders/fs.fx", -3600);
    LoadShaderCache();
    ASSERT_EQ(1u, g_mapShaderCache.size());
    EXPECT_EQ(0u, g_mapShaderCache.begin()->second.m_uiProgram);
    EXPECT_EQ(vBinary, g_mapShaderCache.begin()->second.m_vBinary);
    CShader cSecond;
    ASSERT_EQ(0, cSecond.Load("Standard.fx", c_strDefines, false));
    EXPECT_TRUE(cSecond.IsValid());
    EXPECT_GE(cSecond.m_iUniformRegister, 0);

    // A newer source makes the binary stale: the broken text is compiled and fails.
    m_cFolders.Touch("standard_shaders/fs.fx", 3600);
    CShader cThird;
    EXPECT_NE(0, cThird.Load("Standard.fx", c_strDefines, false));
}

TEST_F(CShaderCacheGLTest, ForeignShortAndBinaryLessFilesLoadNothing)
{
    if (!DriverGivesBinaries())
        GTEST_SKIP() << "the OpenGL driver offers no program binary format";
    WriteCacheFile("VerdeluneShaderCache");
    LoadShaderCache();
    EXPECT_TRUE(g_mapShaderCache.empty()) << "exactly 20 bytes";
    WriteCacheFile(QByteArray("NotTheShaderCacheTok") + QByteArray(64, '\0'));
    LoadShaderCache();
    EXPECT_TRUE(g_mapShaderCache.empty()) << "another token";

    // A looked-up entry without a binary is written with length 0 and skipped on reading.
    g_mapShaderCache["empty"];
    CShader::FlushCache(true);
    const QByteArray aFile = ReadCacheFile();
    EXPECT_EQ(1u, U32At(aFile, 28));
    LoadShaderCache();
    EXPECT_TRUE(g_mapShaderCache.empty());

    // A damaged file whose offsets point past its end loads nothing and does not crash.
    QByteArray aDamaged = aFile;
    aDamaged[32] = char(0xF0);
    aDamaged[33] = char(0xFF);
    WriteCacheFile(aDamaged);
    LoadShaderCache();
    EXPECT_TRUE(g_mapShaderCache.empty());
}

TEST_F(CShaderCacheGLTest, FlushingWithoutWritingDeletesTheFileAndEveryProgram)
{
    CShader cShader;
    ASSERT_EQ(0, cShader.Load("Standard.fx", c_strDefines, false));
    const GLuint uiProgram = cShader.m_uiProgram;
    WriteCacheFile("old contents");
    CShader::FlushCache(false);
    EXPECT_FALSE(QFile::exists(ShaderCachePath()));
    EXPECT_TRUE(g_mapShaderCache.empty());
    EXPECT_EQ(GL_FALSE, glIsProgram(uiProgram));
    CShader::FlushCache(false);
    EXPECT_FALSE(QFile::exists(ShaderCachePath())) << "a missing file is no error";
}
