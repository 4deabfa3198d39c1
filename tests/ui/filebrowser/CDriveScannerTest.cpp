#include "ui/filebrowser/CDriveScanner.h"
#include "tests/support/ExternalTools.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

namespace
{
// The scan order as Python's os.walk sees the tree: hidden entries, links and thumbnail files
// left out, folders first, then by the mode's key with descending base names breaking ties.
const char* const c_pWalkScript = R"(
import fnmatch, functools, os, sys
root, mode, recursive = sys.argv[1], int(sys.argv[2]), sys.argv[3] == '1'
patterns = [p for p in sys.argv[4].split(',') if p]
found = []
for folder, dirs, files in os.walk(root):
    dirs[:] = [d for d in dirs if not d.startswith('.') and not os.path.islink(os.path.join(folder, d))]
    names = [f for f in files if not f.startswith('.') and not os.path.islink(os.path.join(folder, f))
             and (not patterns or any(fnmatch.fnmatch(f.lower(), p.lower()) for p in patterns))]
    if not recursive:
        names += dirs
    for n in names:
        if n.rsplit('.', 1)[0].lower().startswith('thumb_'):
            continue
        found.append(os.path.join(folder, n))
    if not recursive:
        break
def key(p):
    st = os.stat(p)
    return (os.path.isdir(p), os.path.basename(p).split('.', 1)[0].lower(), st.st_size, st.st_mtime_ns // 1000000)
def name_desc(a, b):
    return -1 if a[1] > b[1] else (1 if a[1] < b[1] else 0)
def compare(pa, pb):
    a, b = key(pa), key(pb)
    if a[0] != b[0]:
        return -1 if a[0] else 1
    if mode == 1:
        return -1 if a[1] < b[1] else (1 if a[1] > b[1] else 0)
    if mode in (2, 3, 4, 5):
        i = 2 if mode in (2, 3) else 3
        if a[i] != b[i]:
            first = a[i] > b[i] if mode in (2, 4) else a[i] < b[i]
            return -1 if first else 1
    return name_desc(a, b)
for p in sorted(found, key=functools.cmp_to_key(compare)):
    print(p)
)";

class CDriveScannerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cDir.isValid());
        m_strRoot = m_cDir.path();
        // Unique base names keep the expected order free of ties the sort may break either way.
        MakeFile("Birch.vlm", 300, 50);
        MakeFile("alder.vlm", 100, 10);
        MakeFile("Cedar.VLM", 100, 30);
        MakeFile("dogwood.png", 700, 30);
        MakeFile("elm.txt", 50, 20);
        MakeFile("Thumb_Birch.jpg", 10, 5);
        MakeFile("thumb_alder.JPG", 10, 5);
        MakeFile(".hidden.vlm", 10, 5);
        MakeFile("conifers/fir.vlm", 900, 40);
        MakeFile("conifers/Yew.jpg", 200, 60);
        MakeFile("conifers/deep/larch.vlm", 100, 70);
        MakeFile("Thumb_x/hemlock.vlm", 400, 15);
        MakeFile(".cache/maple.vlm", 10, 5);
        QDir(m_strRoot).mkpath("palms");
        QFile::link(m_strRoot + "/Birch.vlm", m_strRoot + "/link.vlm");
    }

    void MakeFile(const QString& strName, int nSize, int nMinutes)
    {
        const QString strPath = m_strRoot + '/' + strName;
        QDir().mkpath(QFileInfo(strPath).absolutePath());
        QFile cFile(strPath);
        ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(QByteArray(nSize, 'x'));
        cFile.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)).addSecs(nMinutes * 60),
                          QFileDevice::FileModificationTime);
    }

    QStringList Scan(const QString& strFilter, bool bRecursive, int nSort, const QString& strExclude = {})
    {
        CDriveScanner cScanner;
        std::atomic<int> nReports{0};
        QObject::connect(&cScanner, &CDriveScanner::FilesReady, [&] { ++nReports; });
        cScanner.Scan(m_strRoot, strFilter, bRecursive, nSort, strExclude);
        cScanner.wait();
        m_nReports = nReports;
        return cScanner.TakeCopy();
    }

    QStringList Expected(int nSort, bool bRecursive, const QString& strPatterns, const QString& strFolder = {})
    {
        const std::string strOut =
            PythonOutput(c_pWalkScript, {strFolder.isEmpty() ? m_strRoot : strFolder, QString::number(nSort),
                                         bRecursive ? "1" : "0", strPatterns});
        return QString::fromStdString(strOut).split('\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir m_cDir;
    QString m_strRoot;
    int m_nReports = 0;
};
} // namespace

TEST_F(CDriveScannerTest, EverySortModeMatchesAnIndependentWalk)
{
    for (int nSort = 0; nSort <= 5; ++nSort)
        for (const bool bRecursive : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "sort " << nSort << (bRecursive ? " recursive" : " flat"));
            EXPECT_EQ(Scan("Models (*.vlm);;Images (*.png *.jpg)", bRecursive, nSort),
                      Expected(nSort, bRecursive, "*.vlm,*.png,*.jpg"));
            EXPECT_EQ(Scan("All Files (*.*)", bRecursive, nSort), Expected(nSort, bRecursive, ""));
        }
}

TEST_F(CDriveScannerTest, FilterTextGivesItsPatterns)
{
    struct SCase
    {
        const char* m_pFilter;
        QStringList m_vPatterns;
    };
    const SCase aCases[] = {
        {"", {}},
        {"All Files (*.*)", {}},
        {"Models (*.vlm", {}},
        {"Models (*.vlm);;Images (*.png  *.jpg);;Again (*.vlm)", {"*.jpg", "*.png", "*.vlm"}},
        {"*.obj *.fbx", {"*.fbx", "*.obj"}},
    };
    for (const SCase& c : aCases)
    {
        QStringList vPatterns = CDriveScanner::NameFilters(c.m_pFilter);
        vPatterns.sort();
        EXPECT_EQ(vPatterns, c.m_vPatterns) << c.m_pFilter;
    }
}

TEST_F(CDriveScannerTest, ExcludedTextAndThumbnailFoldersApplyOnlyToWhatIsListed)
{
    const QStringList vRecursive = Scan("", true, 1, "CONIFERS/deep");
    EXPECT_TRUE(vRecursive.contains(m_strRoot + "/Thumb_x/hemlock.vlm"));
    EXPECT_TRUE(vRecursive.contains(m_strRoot + "/conifers/fir.vlm"));
    EXPECT_FALSE(vRecursive.contains(m_strRoot + "/conifers/deep/larch.vlm"));
    for (const QString& strPath : vRecursive)
        EXPECT_FALSE(QFileInfo(strPath).isDir()) << strPath.toStdString();

    const QStringList vFlat = Scan("", false, 1);
    EXPECT_TRUE(vFlat.contains(m_strRoot + "/palms"));
    EXPECT_FALSE(vFlat.contains(m_strRoot + "/Thumb_x"));
    EXPECT_EQ(vFlat.first(), m_strRoot + "/conifers");
}

TEST_F(CDriveScannerTest, EmptyFolderReportsNothingAndNoFolderListsTheRoot)
{
    QDir(m_strRoot).mkpath("empty");
    CDriveScanner cScanner;
    std::atomic<int> nReports{0};
    QObject::connect(&cScanner, &CDriveScanner::FilesReady, [&] { ++nReports; });
    cScanner.Scan(m_strRoot + "/empty", "", true, 0, "");
    cScanner.wait();
    EXPECT_EQ(nReports, 0);
    EXPECT_TRUE(cScanner.TakeCopy().isEmpty());

    cScanner.Scan("", "*.nothing", false, 0, "");
    cScanner.wait();
    EXPECT_EQ(nReports, 1);
    EXPECT_EQ(cScanner.TakeCopy(), QStringList{"/"});
}

TEST_F(CDriveScannerTest, ANewScanStopsTheOldOneAndStartsFromAnEmptyList)
{
    for (int i = 0; i < 2000; ++i)
        MakeFile(QString("many/m%1.vlm").arg(i), 1, i % 50);
    CDriveScanner cScanner;
    cScanner.Scan(m_strRoot, "", true, 0, "");
    cScanner.Scan(m_strRoot + "/conifers", "", false, 1, "");
    cScanner.wait();
    EXPECT_EQ(cScanner.TakeCopy(), Expected(1, false, "", m_strRoot + "/conifers"));
}
