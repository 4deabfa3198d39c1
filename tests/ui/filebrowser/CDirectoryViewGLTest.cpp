#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ui/filebrowser/CDirectoryView.h"
#include "ui/filebrowser/CIconLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <FreeImage.h>

#include <cstdlib>

namespace
{
bool IsBackground(const BYTE* pPixel)
{
    return std::abs(pPixel[FI_RGBA_RED] - 51) <= 1 && std::abs(pPixel[FI_RGBA_GREEN] - 77) <= 1 &&
           std::abs(pPixel[FI_RGBA_BLUE] - 102) <= 1;
}

int ShapeWidth(FIBITMAP* pImage, int nRow)
{
    const BYTE* pLine = FreeImage_GetScanLine(pImage, nRow);
    int nCount = 0;
    for (unsigned x = 0; x < FreeImage_GetWidth(pImage); ++x)
        nCount += IsBackground(pLine + x * 4) ? 0 : 1;
    return nCount;
}
} // namespace

TEST(CDirectoryViewGLTest, MeshThumbnailShowsPlusZUpOnTheBackground)
{
    TestSysApp::Get();
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    QTemporaryDir cDir;
    // A triangle in the XZ plane with its apex at +Z and its base at -Z.
    QFile cObj(cDir.filePath("arrow.obj"));
    ASSERT_TRUE(cObj.open(QIODevice::WriteOnly));
    cObj.write("v -1 0 -1\nv 1 0 -1\nv 0 0 1\nvn 0 1 0\nf 1//1 2//1 3//1\n");
    cObj.close();

    CDirectoryView cView(nullptr);
    cView.SetFilenames({cObj.fileName()});
    cView.RecomputeLayout();
    SIconLoad sLoad;
    sLoad.m_strPath = cObj.fileName();
    cView.m_pIconLoader->Load(sLoad);
    cView.m_pIconLoader->wait();
    cView.IconLoaded();
    cContext.MakeCurrent();

    FIBITMAP* pThumbnail = cView.m_mapCache.value(cObj.fileName()).m_pThumbnail;
    ASSERT_NE(pThumbnail, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(pThumbnail), 512u);
    ASSERT_EQ(FreeImage_GetHeight(pThumbnail), 512u);
    EXPECT_EQ(cView.m_vItems[0].m_nIcon, CDirectoryView::c_nIconThumbnail);
    EXPECT_TRUE(IsBackground(FreeImage_GetScanLine(pThumbnail, 0)));
    EXPECT_TRUE(IsBackground(FreeImage_GetScanLine(pThumbnail, 511) + 511 * 4));
    // The first row in memory is drawn on top, where the apex must be: narrow there, wide below.
    const int nUpper = ShapeWidth(pThumbnail, 160), nLower = ShapeWidth(pThumbnail, 352);
    EXPECT_GT(nUpper, 0);
    EXPECT_GT(nLower, nUpper * 2) << "upper " << nUpper << ", lower " << nLower;

    QImage cShot(FreeImage_GetBits(pThumbnail), 512, 512, QImage::Format_RGB32);
    cShot.save(TestOutputDir() + "/directory_view_mesh_thumbnail.png");
}
