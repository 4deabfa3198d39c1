#include "export/geometry/CTreeGeometry.h"
#include "render/CShader.h"
#include "tests/export/textures/TextureTestImages.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

namespace
{
void WriteUserPackerFile(const QString& strName, const char* szText)
{
    const QString strFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/texture_packing";
    QDir().mkpath(strFolder);
    QFile cFile(strFolder + "/" + strName);
    ASSERT_TRUE(cFile.open(QIODevice::WriteOnly));
    cFile.write(szText);
}
} // namespace

// A packer with outputs 0 and 3 only: output 0 is the colour map, output 3 a constant.
TEST(TexturePackingGL, OutputsBecomeFilesOrConstantsAndAConstantWritesNoFile)
{
    GLTestContext cContext;
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
    WriteUserPackerFile("TwoSlots.fx", "vec4 Pack(vec2 vecUv)\n{\n"
                                       "    if (g_vTexturePacking.x < 0.5)\n"
                                       "        return texture2D(g_samColorOpacity, vecUv);\n"
                                       "    return vec4(0.5, 0.25, 0.0, 1.0);\n}\n");
    WriteUserPackerFile("TwoSlots.xml", "<VerdeluneTexturePacker Shader=\"TwoSlots.fx\">"
                                        "<Texture0 Suffix=\"_Albedo\"/><Texture3 Suffix=\"_Extra\"/>"
                                        "</VerdeluneTexturePacker>");
    QTemporaryDir cDir;
    // A colour map whose left half is red and right half blue.
    FIBITMAP* pSource = MakeSolidImage(8, 8, 255, 0, 0, 255, false);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x)
        {
            BYTE* p = FreeImage_GetScanLine(pSource, y) + 4 * x;
            p[FI_RGBA_RED] = 0;
            p[FI_RGBA_BLUE] = 255;
        }
    const std::string strSource = cDir.filePath("leaf.png").toStdString();
    ASSERT_TRUE(FreeImage_Save(FIF_PNG, pSource, strSource.c_str(), 0));
    FreeImage_Unload(pSource);

    CTreeGeometry cGeometry;
    cGeometry.m_sOptions.m_strTexturePacking = "TwoSlots";
    cGeometry.m_sOptions.m_strTextureSaveFormat = "PNG";
    CAssets::SMaterial sLeaf;
    sLeaf.m_nID = 4;
    sLeaf.m_strName = "Leaf_Mat";
    sLeaf.m_aMaps[MAP_LAYER_COLOR].m_strFilename = strSource;
    std::vector<SPackedTexture> vPacked;
    std::vector<std::string> vSuffixes;
    ASSERT_TRUE(cGeometry.PackTextures(&sLeaf, cDir.filePath("tree.fbx").toStdString(), vPacked, false, &vSuffixes));
    ASSERT_EQ(vPacked.size(), 4u);
    EXPECT_EQ(vSuffixes.size(), 16u);
    EXPECT_EQ(vSuffixes[3], "_Extra");
    EXPECT_TRUE(vPacked[0].m_bUsed);
    EXPECT_EQ(vPacked[0].m_strFilename, "Leaf_Albedo.png");
    EXPECT_FALSE(vPacked[1].m_bUsed);
    EXPECT_FALSE(vPacked[2].m_bUsed);
    EXPECT_TRUE(vPacked[3].m_bUsed);
    EXPECT_TRUE(vPacked[3].m_strFilename.empty());
    EXPECT_NEAR(vPacked[3].m_afColor[0], 128.0f / 255.0f, 1.5f / 255.0f);
    EXPECT_NEAR(vPacked[3].m_afColor[1], 64.0f / 255.0f, 1.5f / 255.0f);
    EXPECT_FALSE(QFile::exists(cDir.filePath("Leaf_Extra.png")));

    const QImage cWritten(cDir.filePath("Leaf_Albedo.png"));
    ASSERT_FALSE(cWritten.isNull());
    EXPECT_EQ(cWritten.size(), QSize(8, 8));
    EXPECT_EQ(qRed(cWritten.pixel(1, 3)), 255);
    EXPECT_EQ(qBlue(cWritten.pixel(6, 3)), 255);
    ASSERT_EQ(cGeometry.m_vTextureSummaries.size(), 1u);
    EXPECT_EQ(cGeometry.m_vTextureSummaries[0].m_nMaterialId, 4);

    // No packer of that name: nothing rendered.
    cGeometry.m_sOptions.m_strTexturePacking = "../TwoSlots";
    EXPECT_FALSE(cGeometry.PackTextures(&sLeaf, cDir.filePath("tree.fbx").toStdString(), vPacked, false, nullptr));
    CShader::UnBind();
    g_mapShaderCache.clear();
    TestSysApp::Get().m_strExePath.clear();
}
