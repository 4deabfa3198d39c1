#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/image/ZizImage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{

std::string Fixture(const std::string& strName)
{
    return std::string(VERDELUNE_TEST_DATA_DIR) + "/images/" + strName;
}

// An 8 x 8 DXT1 file with one level.
QByteArray SmallDDS()
{
    QByteArray a(128 + 32, '\x11');
    std::memset(a.data(), 0, 128);
    std::memcpy(a.data(), "DDS ", 4);
    const uint32_t aFields[][2] = {{4, 124}, {12, 8}, {16, 8}, {28, 1}, {76, 32}, {80, 0x4}};
    for (const auto& f : aFields)
        std::memcpy(a.data() + f[0], &f[1], 4);
    std::memcpy(a.data() + 84, "DXT1", 4);
    return a;
}

class ZizTextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        ZizTexture::FlushCache(true);
        TestSysApp::Get().TakeConsole();
    }
    void TearDown() override { ZizTexture::FlushCache(true); }

    static unsigned Count(const std::string& strPath)
    {
        auto it = ZizTextureDef::m_mapFileTextureCache.find(strPath);
        return it == ZizTextureDef::m_mapFileTextureCache.end() ? 0 : it->second.m_uiReferenceCount;
    }

    std::string WriteFile(const std::string& strName, const QByteArray& aData)
    {
        const QString strPath = m_cDir.filePath(QString::fromStdString(strName));
        QFile cFile(strPath);
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(aData);
        return strPath.toStdString();
    }

    static GLint Level(GLuint uiName, int nLevel, GLenum eParameter)
    {
        glBindTexture(GL_TEXTURE_2D, uiName);
        GLint n = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, nLevel, eParameter, &n);
        return n;
    }

    GLTestContext m_cContext;
    QTemporaryDir m_cDir;
};

} // namespace

TEST_F(ZizTextureTest, OnePathLoadedTwiceSharesOneTextureWithTwoReferences)
{
    const std::string strPath = Fixture("rgba.png");
    ZizTexture cFirst;
    ASSERT_TRUE(cFirst.LoadFromFile(strPath, true));
    {
        ZizTexture cSecond;
        ASSERT_TRUE(cSecond.LoadFromFile(strPath, true));
        EXPECT_EQ(cSecond.GetGlTexture(), cFirst.GetGlTexture());
        EXPECT_TRUE(cSecond == cFirst);
        EXPECT_EQ(Count(strPath), 2u);
        EXPECT_EQ(cSecond.GetWidth(), 3);
        EXPECT_EQ(cSecond.GetHeight(), 2);
        EXPECT_TRUE(cSecond.HasAlpha());
        EXPECT_FALSE(cSecond.IsCompressed());
    }
    EXPECT_EQ(Count(strPath), 1u);
    EXPECT_TRUE(glIsTexture(cFirst.GetGlTexture()));

    // Copies and assignments take references; assigning the same texture changes nothing.
    ZizTexture cCopy(cFirst);
    EXPECT_EQ(Count(strPath), 2u);
    cCopy = cFirst;
    EXPECT_EQ(Count(strPath), 2u);
    ZizTexture cOther;
    ASSERT_TRUE(cOther.LoadFromFile(Fixture("opaque.png"), true));
    EXPECT_FALSE(cOther == cFirst);
    cCopy = cOther;
    EXPECT_EQ(Count(strPath), 1u);
    EXPECT_EQ(Count(Fixture("opaque.png")), 2u);

    // Releasing twice drops one reference; an empty handle has nothing to drop.
    cCopy.Release();
    cCopy.Release();
    EXPECT_EQ(Count(Fixture("opaque.png")), 1u);
    EXPECT_FALSE(cCopy.IsValid());
    unsigned nEntries = 0, nReferences = 0;
    ZizTexture::GetCacheUsage(nEntries, nReferences);
    EXPECT_EQ(nEntries, 2u);
    EXPECT_EQ(nReferences, 2u);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
}

TEST_F(ZizTextureTest, FailedLoadsWarnOnlyWhenAsked)
{
    ZizTexture cTexture;
    EXPECT_FALSE(cTexture.LoadFromFile("", true));
    EXPECT_FALSE(cTexture.LoadFromFile(Fixture("missing.png"), false));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    EXPECT_FALSE(cTexture.LoadFromFile(Fixture("missing.png"), true));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<warning> Texture [" + Fixture("missing.png") + "] failed to load\n");
    EXPECT_FALSE(cTexture.IsValid());
    EXPECT_TRUE(ZizTextureDef::m_mapFileTextureCache.empty());
}

TEST_F(ZizTextureTest, OnlyADotDDSExtensionGoesToTheCompressedLoader)
{
    const QByteArray aDDS = SmallDDS();
    struct SCase
    {
        const char* m_pName;
        bool m_bCompressed;
    };
    for (const SCase& cCase : {SCase{"leaf.DDS", true}, SCase{"leaf.dds2", false}, SCase{"leaf", false}})
    {
        ZizTexture cTexture;
        // The image library reads DDS files by their content, so every name loads.
        ASSERT_TRUE(cTexture.LoadFromFile(WriteFile(cCase.m_pName, aDDS), true)) << cCase.m_pName;
        EXPECT_EQ(cTexture.IsCompressed(), cCase.m_bCompressed) << cCase.m_pName;
        EXPECT_EQ(cTexture.HasAlpha(), cCase.m_bCompressed || cTexture.HasAlpha());
        EXPECT_EQ(cTexture.GetWidth(), 8);
    }
    GLint nRowLength = -1;
    glGetIntegerv(GL_PACK_ROW_LENGTH, &nRowLength);
    EXPECT_EQ(nRowLength, 0) << "uploads leave the read-back state alone";
}

TEST_F(ZizTextureTest, MipmapsStopBeforeTheFirstLevelWithASideOfOne)
{
    struct SCase
    {
        int m_nWidth, m_nHeight, m_nMaxLevel;
    };
    for (const SCase& cCase :
         {SCase{4, 4, 1}, SCase{256, 64, 5}, SCase{1, 1, 0}, SCase{1, 8, 0}, SCase{6, 5, 1}, SCase{3, 5, 0}})
    {
        ZizImage cImage;
        std::memset(cImage.NewImage(cCase.m_nWidth, cCase.m_nHeight, 3), 200,
                    size_t(cCase.m_nWidth * cCase.m_nHeight * 3));
        ZizTextureDef cDef;
        ASSERT_TRUE(cDef.CreateTexture(cImage));
        const GLuint uiName = cDef.m_sInfo.m_uiName;
        GLint nMaxLevel = -1;
        glBindTexture(GL_TEXTURE_2D, uiName);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &nMaxLevel);
        EXPECT_EQ(nMaxLevel, cCase.m_nMaxLevel) << cCase.m_nWidth << "x" << cCase.m_nHeight;
        const int nLast = cCase.m_nMaxLevel;
        EXPECT_EQ(Level(uiName, nLast, GL_TEXTURE_WIDTH), std::max(cCase.m_nWidth >> nLast, 1));
        EXPECT_EQ(Level(uiName, nLast + 1, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(Level(uiName, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
        EXPECT_FALSE(cDef.m_sInfo.m_uiFlags & ZizTextureDef::FLAG_ALPHA);
        cDef.Release(); // not cached: queued and deleted at the next flush
        ZizTexture::FlushCache(false);
        EXPECT_FALSE(glIsTexture(uiName));
    }
}

TEST_F(ZizTextureTest, MipmapLevelsAverageTwoByTwoBlocksWithTruncation)
{
    // 4 x 4 BGRA: the lower left 2 x 2 block holds 0, 0, 255, 255 in every channel.
    ZizImage cImage;
    unsigned char* p = cImage.NewImage(4, 4, 4);
    std::memset(p, 255, 64);
    std::memset(p, 0, 8); // row 0, pixels 0 and 1
    ZizTextureDef cDef;
    ASSERT_TRUE(cDef.CreateTexture(cImage));
    EXPECT_TRUE(cDef.m_sInfo.m_uiFlags & ZizTextureDef::FLAG_ALPHA);
    glBindTexture(GL_TEXTURE_2D, cDef.m_sInfo.m_uiName);
    unsigned char aLevel[2 * 2 * 4];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 1, GL_BGRA, GL_UNSIGNED_BYTE, aLevel);
    const unsigned char aExpected[16] = {127, 127, 127, 127, 255, 255, 255, 255,
                                         255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(0, std::memcmp(aLevel, aExpected, 16));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(ZizTextureTest, FlushesRemoveUnusedEntriesOrEverything)
{
    ZizTexture cKept, cDropped;
    ASSERT_TRUE(cKept.LoadFromFile(Fixture("rgba.png"), true));
    ASSERT_TRUE(cDropped.LoadFromFile(Fixture("opaque.png"), true));
    const GLuint uiKept = cKept.GetGlTexture(), uiDropped = cDropped.GetGlTexture();
    cDropped.Release();
    EXPECT_EQ(Count(Fixture("opaque.png")), 0u);
    EXPECT_TRUE(glIsTexture(uiDropped)); // a count of 0 keeps the texture until a flush

    ZizTexture::FlushCache(false);
    EXPECT_EQ(ZizTextureDef::m_mapFileTextureCache.size(), 1u);
    EXPECT_FALSE(glIsTexture(uiDropped));
    EXPECT_TRUE(glIsTexture(uiKept));

    ZizTexture::FlushCache(true);
    EXPECT_TRUE(ZizTextureDef::m_mapFileTextureCache.empty());
    EXPECT_FALSE(glIsTexture(uiKept));
    EXPECT_TRUE(cKept.IsValid());
}

TEST_F(ZizTextureTest, AHandleOutlivingAForcedFlushNeverTouchesAReusedName)
{
    auto* pOld = new ZizTexture;
    ASSERT_TRUE(pOld->LoadFromFile(Fixture("rgba.png"), true));
    const GLuint uiOld = pOld->GetGlTexture();
    ZizTexture cOldCopy(*pOld);
    ZizTexture::FlushCache(true); // deletes the texture under both handles

    // A new texture, which OpenGL may give the freed name; the test forces that case when it
    // does not happen by itself, by making the cache entry carry the old name.
    ZizTexture cNew;
    ASSERT_TRUE(cNew.LoadFromFile(Fixture("opaque.png"), true));
    const GLuint uiNew = cNew.GetGlTexture();
    if (uiNew != uiOld)
    {
        glDeleteTextures(1, &uiNew);
        glBindTexture(GL_TEXTURE_2D, uiOld); // brings the old name back to life
        glBindTexture(GL_TEXTURE_2D, 0);
        ZizTextureDef::m_mapFileTextureCache[Fixture("opaque.png")].m_uiName = uiOld;
        cNew.m_pDef->m_sInfo.m_uiName = uiOld;
    }
    ASSERT_EQ(Count(Fixture("opaque.png")), 1u);

    delete pOld;                // drops a name the flush deleted: no entry count falls, nothing is queued
    ZizTexture cLate(cOldCopy); // copying it takes no reference from the new entry
    cOldCopy.Release();
    cLate = cNew;
    EXPECT_EQ(Count(Fixture("opaque.png")), 2u);
    cLate.Release();
    EXPECT_EQ(Count(Fixture("opaque.png")), 1u);
    EXPECT_TRUE(ZizTextureDef::m_vMemoryTexturesToDelete.empty());
    ZizTexture::FlushCache(false);
    EXPECT_TRUE(glIsTexture(cNew.GetGlTexture()));
    EXPECT_EQ(Count(Fixture("opaque.png")), 1u);
}

TEST_F(ZizTextureTest, BindAndUnbindSelectTheTarget)
{
    ZizTexture cEmpty;
    EXPECT_FALSE(cEmpty.Bind());
    ZizTexture cTexture;
    ASSERT_TRUE(cTexture.LoadFromFile(Fixture("rgba.png"), true));
    glEnable(GL_TEXTURE_2D);
    EXPECT_TRUE(cTexture.Bind());
    GLint nBound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    EXPECT_EQ(GLuint(nBound), cTexture.GetGlTexture());
    cTexture.Unbind();
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &nBound);
    EXPECT_EQ(nBound, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(ZizTextureFilters, DialogFilterTexts)
{
    EXPECT_EQ(ZizTexture::GetQtFilenameFilters(),
              "Images (*.bmp *.dds *.gif *.jpg *.jpeg *.png *.tga *.tif *.tiff);;Bitmap (*.bmp);;Direct Draw Surface "
              "(*.dds);;Compuserve GIF (*.gif);;JPEG (*.jpg *.jpeg);;PNG (*.png);;Targa (*.tga);;TIFF (*.tif "
              "*.tiff);;All (*.*);;");
    EXPECT_EQ(ZizTexture::GetFilenameFilters().substr(0, 60),
              "Images|*.bmp;*.dds;*.gif;*.jpg;*.jpeg;*.png;*.tga;*.tif;*.ti");
    EXPECT_EQ(ZizImage::GetFilenameFilters().substr(0, 40), "Images|*.bmp;*.exr;*.gif;*.hdr;*.jpg;*.j");
}
