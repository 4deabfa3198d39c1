#include "render/CShader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

class CShaderSourceTest : public ::testing::Test
{
protected:
    void Write(const QString& strName, const std::string& strText)
    {
        QDir(m_cDir.path()).mkpath(QFileInfo(m_cDir.path() + "/" + strName).path());
        QFile cFile(m_cDir.path() + "/" + strName);
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(strText.data(), qint64(strText.size()));
    }
    std::string Read(const QString& strName, int* pResult = nullptr)
    {
        std::string strOut;
        const int nResult = PreprocessShader((m_cDir.path() + "/" + strName).toStdString(), strOut, false);
        if (pResult)
            *pResult = nResult;
        return strOut;
    }
    QTemporaryDir m_cDir;
};

} // namespace

TEST_F(CShaderSourceTest, CommentLinesGoLinesAreTrimmedAndTrailingCommentsStay)
{
    Write("a.fx", "  // a comment\n\tfloat a = 1.0; // kept\n   \n//x\nvec3 b;  \n");
    EXPECT_EQ("float a = 1.0; // kept\n\nvec3 b;\n", Read("a.fx"));
}

TEST_F(CShaderSourceTest, IncludesResolveBesideTheIncludingFileAndIgnoreBlocksStayInTheirFile)
{
    Write("main.fx", "first\n#include \"sub/inc.h\"\n// <IGNORE_GPU>\n#include \"never.h\"\nhidden\n"
                     "// <END_IGNORE>\nlast\n#include \"sub/open.h\n");
    // The included file starts an ignore block it never ends: only its own rest is dropped.
    Write("sub/inc.h", "from include\n#include \"deeper.h\"\n// <IGNORE_GPU> tools only\ndropped\n");
    Write("sub/deeper.h", "deepest\n");
    int nResult = -1;
    EXPECT_EQ("first\nfrom include\ndeepest\nlast\n", Read("main.fx", &nResult));
    EXPECT_EQ(0, nResult);
}

TEST_F(CShaderSourceTest, MissingFilesAndIncludeCyclesFailInsteadOfHanging)
{
    int nResult = 0;
    Read("absent.fx", &nResult);
    EXPECT_EQ(1, nResult);
    Write("loop.fx", "#include \"loop.fx\"\n");
    Read("loop.fx", &nResult);
    EXPECT_EQ(1, nResult);
    Write("broken.fx", "a\n#include \"absent.h\"\nb\n");
    Read("broken.fx", &nResult);
    EXPECT_EQ(1, nResult) << "a failing include ends the whole read";
}
