#include "export/textures/TexturePacker.h"
#include "tests/export/textures/TextureTestImages.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizFastXMLWriter.h"

#include <gtest/gtest.h>

#include <QFile>

namespace
{
std::string WriteText(const QTemporaryDir& cDir, const char* szName, const char* szText)
{
    QFile cFile(cDir.filePath(szName));
    EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
    cFile.write(szText);
    return cFile.fileName().toStdString();
}

// A covered 4 x 4 colour-and-opacity input.
STextureData Opaque()
{
    STextureData s;
    s.Resize(4, 4, 4);
    for (size_t i = 3; i < s.m_vPixels.size(); i += 4)
        s.m_vPixels[i] = 1.0f;
    return s;
}

// A 4 x 4 slot image of one colour, with the pixel (1, 2) changed when asked.
FIBITMAP* SlotImage(int r, int g, int b, int a, int nChannel = -1, int nOther = 0)
{
    FIBITMAP* p = MakeSolidImage(4, 4, r, g, b, a);
    if (nChannel >= 0)
        FreeImage_GetScanLine(p, 2)[4 + nChannel] = static_cast<BYTE>(nOther);
    return p;
}

SPackedSlotDecision Decide(FIBITMAP* p, STexturePackerSlot::EType eType = STexturePackerSlot::TYPE_AUTO,
                           bool bForce = false)
{
    const SPackedSlotDecision d = DecideSlot(ExamineSlotImage(p, Opaque()), eType, bForce);
    FreeImage_Unload(p);
    return d;
}
} // namespace

TEST(TexturePacking, PackerFilesNameTheirSlotsAndOnlyPlainNamesAreLookedUp)
{
    QTemporaryDir cDir;
    const std::string strPath = WriteText(cDir, "P.xml",
                                          "<VerdeluneTexturePacker Shader=\"P.fx\" ForceTextures=\"TRUE\">"
                                          "<Texture0 Suffix=\"_Albedo\" MipGenerationFlag=\"alphaisopacity\"/>"
                                          "<Texture3 Skip=\"true\" Type=\"color\"/></VerdeluneTexturePacker>");
    STexturePacker sPacker;
    ASSERT_TRUE(ReadTexturePacker(strPath, sPacker));
    EXPECT_EQ(sPacker.m_strShader, "P.fx");
    EXPECT_TRUE(sPacker.m_bForceTextures);
    ASSERT_EQ(sPacker.m_vSlots.size(), 4u);
    EXPECT_TRUE(sPacker.m_vSlots[0].m_bPresent);
    EXPECT_EQ(sPacker.m_vSlots[0].m_strSuffix, "_Albedo");
    EXPECT_EQ(sPacker.m_vSlots[0].m_eMips, CTreeGeometry::MIP_ALPHA_COVERAGE);
    EXPECT_FALSE(sPacker.m_vSlots[1].m_bPresent);
    EXPECT_FALSE(sPacker.m_vSlots[2].m_bPresent);
    EXPECT_TRUE(sPacker.m_vSlots[3].m_bSkip);
    EXPECT_EQ(sPacker.m_vSlots[3].m_eType, STexturePackerSlot::TYPE_COLOR);

    EXPECT_FALSE(ReadTexturePacker(WriteText(cDir, "Q.xml", "<Other/>"), sPacker));
    for (const char* szBad : {"../P", "a/b", "a\\b", "", ".hidden", "C:x"})
        EXPECT_FALSE(IsPlainPackerName(szBad)) << szBad;
    EXPECT_TRUE(IsPlainPackerName("Unreal_Standard"));
}

TEST(TexturePacking, SlotsBecomeFilesColoursOrNothing)
{
    using D = SPackedSlotDecision;
    // One colour everywhere: a constant; the same with "Texture" or the force flag: a 4 x 4 file.
    EXPECT_EQ(Decide(SlotImage(10, 20, 30, 255)).m_eKind, D::SLOT_COLOR);
    EXPECT_EQ(Decide(SlotImage(10, 20, 30, 255), STexturePackerSlot::TYPE_TEXTURE).m_eKind, D::SLOT_FILE_4X4);
    EXPECT_EQ(Decide(SlotImage(10, 20, 30, 255), STexturePackerSlot::TYPE_AUTO, true).m_eKind, D::SLOT_FILE_4X4);
    EXPECT_EQ(Decide(SlotImage(0, 0, 0, 0)).m_eKind, D::SLOT_UNUSED);
    // Red varying over zero green, blue and alpha: a greyscale file.
    const D sGrey = Decide(SlotImage(10, 0, 0, 0, FI_RGBA_RED, 99));
    EXPECT_EQ(sGrey.m_eKind, D::SLOT_FILE);
    EXPECT_TRUE(sGrey.m_bGrey);
    const D sColour = Decide(SlotImage(10, 0, 0, 255, FI_RGBA_GREEN, 99));
    EXPECT_EQ(sColour.m_eKind, D::SLOT_FILE);
    EXPECT_FALSE(sColour.m_bAlphaZero);
    EXPECT_EQ(Decide(SlotImage(10, 0, 0, 255, FI_RGBA_ALPHA, 3)).m_eKind, D::SLOT_FILE);
    EXPECT_EQ(Decide(SlotImage(10, 0, 0, 255, FI_RGBA_GREEN, 99), STexturePackerSlot::TYPE_COLOR).m_eKind,
              D::SLOT_COLOR);

    FIBITMAP* p = SlotImage(10, 0, 0, 0, FI_RGBA_RED, 99);
    FIBITMAP* q = ConvertSlotImage(p, sGrey, false);
    EXPECT_EQ(FreeImage_GetBPP(q), 8u);
    FreeImage_Unload(q);
    q = ConvertSlotImage(p, {D::SLOT_FILE_4X4, false, false}, true);
    EXPECT_EQ(FreeImage_GetImageType(q), FIT_RGBAF);
    EXPECT_EQ(FreeImage_GetWidth(q), 4u);
    FreeImage_Unload(q);
    FreeImage_Unload(p);
}

TEST(TexturePacking, GameMaterialFilesCountWhatTheLevelsExport)
{
    TestSysApp::Get();
    QTemporaryDir cDir;
    for (int nLod : {0, 1, 3})
    {
        CTreeGeometry cGeometry;
        cGeometry.m_sOptions.m_nGroupingLod = nLod;
        cGeometry.m_sOptions.m_strTexturePacking = "Unreal";
        cGeometry.m_mapMaterials[1].m_strName = "Bark_Mat";
        cGeometry.m_mapMaterials[2].m_strName = "Leaf_Mat";
        cGeometry.m_mapMaterials[9999].m_strName = "Tree_Billboard_Mat";
        cGeometry.m_mapMaterials[9999].m_nID = -9;
        const std::string strFile = cDir.filePath("t.vqgmat").toStdString();
        ZizFastXMLWriter cWriter;
        ASSERT_TRUE(cGeometry.BeginGameVqmat(cWriter, strFile));
        std::vector<SPackedTexture> vPacked(4);
        vPacked[0] = {true, "Tree_Albedo.png", {1, 1, 1, 1}};
        vPacked[3] = {true, "", {0.5f, 0.25f, 0.0f, 1.0f}};
        cGeometry.WriteGamePack(cWriter, &cGeometry.m_mapMaterials[9999], vPacked, true);
        cWriter.EndTag();
        cWriter.Close();
        const std::string strList = PythonOutput(R"(
import sys, xml.etree.ElementTree as ET
r = ET.parse(sys.argv[1]).getroot()
m = r.find('Material')
print(r.get('Count'), r.get('Packer'), m.get('ID'), m.get('Billboard'), [sorted(e.attrib.items()) for e in m])
)",
                                                 {QString::fromStdString(strFile)});
        EXPECT_EQ(strList, std::string(nLod == 3 ? "1" : "2") +
                               " Unreal 0 1 [[('File', 'Tree_Albedo.png'), ('Index', '0')], [('ColorA', '1'), "
                               "('ColorB', '0'), ('ColorG', '0.25'), ('ColorR', '0.5'), ('Index', '3')]]");
    }
}
