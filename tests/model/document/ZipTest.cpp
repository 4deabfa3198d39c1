#include "model/document/Zip.h"
#include "tests/support/ExternalTools.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{

// Python's zipfile lists the archive as "name size" lines in archive order, sorted here so the
// file system's listing order does not matter; testzip() reports any entry whose CRC is wrong.
const char* const c_pszListArchive = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    if bad is not None:
        print('BAD ' + bad)
    for line in sorted('%s %d' % (i.filename, i.file_size) for i in z.infolist()):
        print(line)
)";

void WriteFile(const fs::path& path, const std::string& strContent)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << strContent;
}

std::string ListArchive(const fs::path& archive)
{
    return PythonOutput(c_pszListArchive, {QString::fromStdString(archive.string())});
}

class ZipTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_cDir.isValid()); }
    fs::path Root() const { return fs::path(m_cDir.path().toStdString()); }
    fs::path Source() const { return Root() / "package"; }
    fs::path Archive() const { return Root() / "package.zip"; }

    QTemporaryDir m_cDir;
};

} // namespace

TEST_F(ZipTest, StoresEveryFileUnderItsRelativePathAndNoFolderEntries)
{
    WriteFile(Source() / "a.txt", "alpha");
    WriteFile(Source() / "sub" / "b.txt", "bravo bravo");
    WriteFile(Source() / "sub" / "deeper" / "c.txt", std::string(20000, 'c'));
    WriteFile(Source() / "sub" / "empty.bin", "");
    fs::create_directories(Source() / "nothing" / "here");

    ASSERT_TRUE(Zip::ZipDirectory(Source().string(), Archive().string()));
    EXPECT_EQ(ListArchive(Archive()), "a.txt 5\nsub/b.txt 11\nsub/deeper/c.txt 20000\nsub/empty.bin 0");
    // Nothing but the archive itself is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 2);
}

TEST_F(ZipTest, AnEmptyFolderGivesAValidEmptyArchive)
{
    fs::create_directories(Source());
    ASSERT_TRUE(Zip::ZipDirectory(Source().string(), Archive().string()));
    EXPECT_EQ(ListArchive(Archive()), "");
}

TEST_F(ZipTest, FollowsFolderLinksUnderTheLinkNameAndEndsALinkLoop)
{
    WriteFile(Root() / "shared" / "bark.png", "png");
    WriteFile(Source() / "a.txt", "a");
    fs::create_directory_symlink(Root() / "shared", Source() / "textures");
    // A link back to the package folder itself would otherwise be walked for ever.
    fs::create_directory_symlink(Source(), Source() / "textures_loop");

    ASSERT_TRUE(Zip::ZipDirectory(Source().string(), Archive().string()));
    EXPECT_EQ(ListArchive(Archive()), "a.txt 1\ntextures/bark.png 3");
}

TEST_F(ZipTest, AFailureLeavesAnEarlierArchiveAlone)
{
    WriteFile(Archive(), "an earlier archive");
    // A missing source folder, and a file that cannot be read, each fail.
    EXPECT_FALSE(Zip::ZipDirectory((Root() / "missing").string(), Archive().string()));
    WriteFile(Source() / "a.txt", "a");
    fs::create_symlink(Root() / "nowhere.txt", Source() / "dangling.txt");
    EXPECT_FALSE(Zip::ZipDirectory(Source().string(), Archive().string()));

    std::ifstream cArchive(Archive(), std::ios::binary);
    std::string strContent((std::istreambuf_iterator<char>(cArchive)), std::istreambuf_iterator<char>());
    EXPECT_EQ(strContent, "an earlier archive");
    EXPECT_EQ(std::distance(fs::directory_iterator(Root()), fs::directory_iterator()), 2);
    // An archive that cannot be created at all fails too.
    EXPECT_FALSE(Zip::ZipDirectory(Source().string(), (Root() / "no" / "such" / "x.zip").string()));
}
