// Writes a starting corpus for every harness, made by the program's own writers, into
// <folder>/<harness>/. Seeds are generated at each run rather than kept in the source tree.
#include "assets/CAssets.h"
#include "assets/SAssetPackageOptions.h"
#include "model/skin/CSkin.h"
#include "tests/model/EditsTestKinds.h"
#include "tests/model/GraphBench.h"
#include "tests/model/SkinTestMeshes.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/DDSFile.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<char>;
namespace fs = std::filesystem;

fs::path g_cFolder;

bool WriteSeed(const char* pHarness, const char* pName, const void* pData, size_t nSize)
{
    const fs::path cDir = g_cFolder / pHarness;
    fs::create_directories(cDir);
    std::ofstream cFile(cDir / pName, std::ios::binary);
    cFile.write(static_cast<const char*>(pData), std::streamsize(nSize));
    return bool(cFile);
}

bool WriteSeed(const char* pHarness, const char* pName, const std::string& strText)
{
    return WriteSeed(pHarness, pName, strText.data(), strText.size());
}

Bytes ReadFile(const fs::path& cPath)
{
    std::ifstream cFile(cPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(cFile), std::istreambuf_iterator<char>());
}

void Put32(Bytes& v, size_t nOffset, uint32_t u)
{
    std::memcpy(v.data() + nOffset, &u, 4);
}

// A small document with values, attributes, Base64 data and a nested element.
void MakeDocument(ZizMasterXMLInterface& cXml)
{
    cXml.NewData("Model", "seed");
    cXml.WriteInt("Version", 6);
    cXml.WriteString("Name", "tree & \"leaf\"");
    cXml.WriteFloatAttribute("Scale", 1.5f);
    const float afData[4] = {1.0f, -2.0f, 0.5f, 1e30f};
    cXml.WriteData("Data", reinterpret_cast<const char*>(afData), sizeof(afData));
    cXml.AddAndMoveToChildNode("Generator");
    cXml.WriteBool("Enabled", true);
    cXml.WriteDouble("Seed", 12345.0);
    cXml.MoveToParent();
}

bool ModelSeeds()
{
    ZizMasterXMLInterface cXml;
    MakeDocument(cXml);
    const std::string strText = cXml.SaveDataToString();
    bool bOk = WriteSeed("model_gzip", "document.xml", strText);
    bOk = bOk && WriteSeed("model_file", "document.xml", strText);
    bOk = bOk && WriteSeed("model_file", "trailer.vlm", strText + "VRT 06.0.0\x01\x02 binary tail");
    const fs::path cGzip = g_cFolder / "document.vlm.gz";
    bOk = bOk && cXml.SaveDataToFile(cGzip.string(), true);
    const Bytes vGzip = ReadFile(cGzip);
    fs::remove(cGzip);
    bOk = bOk && WriteSeed("model_file", "document.gz", vGzip.data(), vGzip.size());
    unsigned int uSize = 0;
    char* pMemory = cXml.SaveDataToMemory(uSize);
    bOk = bOk && pMemory && WriteSeed("model_memory", "document.bin", pMemory, uSize);
    delete[] pMemory;
    return bOk;
}

// A small model saved by a tree document, gzip and plain, with every node stored and a thumbnail.
bool DocumentSeeds()
{
    TestTreeDocument cDocument;
    if (!BuildSmallModel(cDocument))
        return false;
    cDocument.m_cModel.m_bLeafCollisionEnabled = true;
    cDocument.m_vThumbnail = {'\xff', '\xd8', '\xff', '\xd9'};
    cDocument.m_mapTreeInfo = {{"Author", "seed"}};
    const fs::path cModel = g_cFolder / "model.vlm";
    ZizMasterXMLInterface cXml;
    bool bOk = cDocument.SaveFile(cModel.string(), nullptr) && cXml.LoadDataFromFile(cModel.string());
    const Bytes vGzip = ReadFile(cModel);
    fs::remove(cModel);
    return bOk && WriteSeed("tree_document", "model.vlm", vGzip.data(), vGzip.size()) &&
           WriteSeed("tree_document", "plain.vlm", cXml.SaveDataToString());
}

bool Base64Seeds()
{
    const char acBytes[] = "\x00\x01\x02\xfe\xff seed bytes";
    std::string strText;
    ZizXMLInterface::Base64Encode(acBytes, sizeof(acBytes), strText);
    const std::string strSize{char(sizeof(acBytes) & 0xff), char(sizeof(acBytes) >> 8)};
    return WriteSeed("base64", "bytes.txt", strSize + strText) &&
           WriteSeed("base64", "short.txt", std::string("\x04\x00", 2) + strText);
}

bool CurveSeeds()
{
    CSplineProperty cProperty("Seed:Curve", nullptr);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Property", "");
    cProperty.Save(&cXml);
    ZizMasterXMLInterface cSpline;
    cSpline.NewData("Spline", "");
    ZizBezierSpline cCurve;
    cCurve.AddControlPoint(ZizVec2(0.0f, 0.25f), ZizVec2(1.0f, 0.0f), 0.1f);
    cCurve.AddControlPoint(ZizVec2(0.5f, 0.75f), ZizVec2(0.6f, 0.8f), 0.2f);
    cCurve.AddControlPoint(ZizVec2(1.0f, 0.5f), ZizVec2(1.0f, 0.0f), 0.1f);
    CSplineProperty::SaveSpline(&cSpline, &cCurve);
    return WriteSeed("curve_property", "property.xml", cXml.SaveDataToString()) &&
           WriteSeed("curve_property", "spline.xml", cSpline.SaveDataToString());
}

bool SkinSeeds()
{
    CSkin cSkin;
    MakeClosedSphere(cSkin, 0, 0.1f, 2);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cSkin.Save(true, &cXml, "Frond", 0, true, false);
    ZizMasterXMLInterface cOcclusion;
    cOcclusion.NewData("Node", "");
    cSkin.Save(false, &cOcclusion, "ZoneMesh", 0, false, false);
    const fs::path cBinary = g_cFolder / "skin.bin";
    bool bOk = cSkin.SaveBinarySkin(cBinary.string());
    const Bytes vBinary = ReadFile(cBinary);
    fs::remove(cBinary);
    return bOk && WriteSeed("skin_xml", "full.xml", cXml.SaveDataToString()) &&
           WriteSeed("skin_xml", "occlusion.xml", cOcclusion.SaveDataToString()) &&
           WriteSeed("skin_binary", "sphere.skin", vBinary.data(), vBinary.size());
}

bool NodeSeeds()
{
    SEditsFixture cFixture;
    CEditsNode& n = *cFixture.m_pNode;
    bool bOk = WriteSeed("node_section", "bare.xml", SaveSection(n));
    SEdit sLength;
    sLength.m_Value = 0.5f;
    SEdit sProfile;
    sProfile.m_Value = 0.125f;
    sProfile.m_pSpline = new ZizBezierSpline;
    sProfile.m_pSpline->AddControlPoint(ZizVec2(0.0f, 0.25f), ZizVec2(1.0f, 0.0f), 0.1f);
    sProfile.m_pSpline->AddControlPoint(ZizVec2(1.0f, 0.5f), ZizVec2(1.0f, 0.0f), 0.1f);
    n.m_vNodeEdits = {sLength, sProfile};
    n.m_aOffsets[CEditsNode::REC_LENGTH].m_nEditIndex = 0;
    n.m_aOffsets[CEditsNode::REC_PROFILE].m_nEditIndex = 1;
    n.m_anCommonEditIndex[CNode::COMMON_X] = 0;
    n.m_pHandDrawn = new CNode::SHandDrawnData;
    n.m_pHandDrawn->m_vHandDrawnPoints = {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}};
    n.m_pHandDrawn->m_cControlSpline.m_vPoints = {{0, 0, 0}, {0, 1, 2}};
    n.m_pHandDrawn->m_vControlPointOffsets = {{0, 0, 0}, {0.1f, 0, 0}};
    n.m_pHandDrawn->m_vControlPointStyles = {CPointSpline::POINT_STYLE_CORNER, CPointSpline::POINT_STYLE_SMOOTH};
    n.m_pFreeHand = new CNode::SFreeHandData;
    n.m_pFreeHand->m_vBends.resize(1);
    n.m_pFreeHand->m_vClicks.resize(1);
    return bOk && WriteSeed("node_section", "edits.xml", SaveSection(n));
}

bool GeneratorSeeds()
{
    SGraphBench cBench;
    CGenerator* pGenerator = cBench.AddGenerator("Trunk");
    pGenerator->m_bCollapsed = true;
    pGenerator->m_nOrderValue = -4;
    pGenerator->m_bSetForegroundIconColor = true;
    pGenerator->m_vecForegroundIconColor = ZizVec4(0.25f, 0.5f, 0.75f, 1.0f);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Generator", "");
    cXml.AddAndMoveToChildNode("Extra");
    pGenerator->Save(&cXml);
    return WriteSeed("generator_section", "extra.xml", cXml.SaveDataToString());
}

// A library with every kind of asset, an embedded mesh with triangles, quads, an anchor and a
// layer, and a cut-out with a painted mask.
bool AssetSeeds()
{
    CAssets cAssets(nullptr);
    CAssets::SMaterial& sMaterial = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Bark", 3)];
    sMaterial.m_vUVAreas.push_back({"all", {0, 0}, {1, 0}, {1, 1}, {0, 1}});
    sMaterial.m_nCutoutMeshID = 4;
    CAssets::SMaterial& sGroup = cAssets.m_vMaterials[cAssets.MakeNewMaterial("Set", 5)];
    sGroup.m_bIsGroup = true;
    sGroup.m_vMembers = {{3, 1.0f}};
    CAssets::SMesh& sMesh = cAssets.m_vMeshes[cAssets.MakeNewMesh("Leaf", 4)];
    sMesh.m_bEmbedded = true;
    SMeshInfo::SLod& sLod = sMesh.m_vLods[0];
    sLod.m_vVertices.resize(4);
    for (int i = 0; i < 4; ++i)
        sLod.m_vVertices[i].m_vecPosition = ZizVec3(float(i & 1), float(i >> 1), 0.0f);
    sLod.m_vIndices = {0, 1, 3, 0, 3, 2};
    sLod.m_vQuadIndices = {0, 1, 3, 2};
    sLod.m_vAnchors.resize(1);
    sLod.m_vLayers = {{0.0f, 0.5f, 1.0f, 0.25f}};
    sMesh.m_vLods[1] = sLod;
    sMesh.InitializeCutout();
    sLod.m_vMask[7] = false;
    cAssets.MakeNewRoughness("Bumps", 6);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Assets", "");
    cAssets.SaveSpecial(&cXml, SAssetPackageOptions());
    return WriteSeed("asset_section", "library.xml", cXml.SaveDataToString()) &&
           WriteSeed("asset_section", "legacy.xml",
                     "<Assets><ColorSet ID=\"2\" Name=\"c\"><Diffuse>-1</Diffuse></ColorSet><Material ID=\"1\" "
                     "Name=\"m\"><ColorID>2</ColorID></Material><Mesh ID=\"1\" Name=\"old\"><Embedded>true</Embedded>"
                     "<EmbeddedData_v6 NumVertices=\"1\" NumIndices=\"3\"/></Mesh></Assets>");
}

// A DDS header with no level data yet.
Bytes DDSHeader(uint32_t uWidth, uint32_t uHeight, uint32_t uMipMaps, uint32_t uPixelFlags, const char* pFourCC)
{
    const std::vector<unsigned char> v = MakeDDS(uWidth, uHeight, uMipMaps, uPixelFlags, pFourCC);
    return Bytes(v.begin(), v.end());
}

bool ImageSeeds()
{
    bool bOk = true;
    // 8 x 8 with every level down to 1 x 1: 4 + 1 + 1 + 1 blocks.
    const char* apCodes[] = {"DXT1", "DXT3", "DXT5"};
    for (int i = 0; i < 3; ++i)
    {
        Bytes v = DDSHeader(8, 8, 4, 0x4, apCodes[i]);
        v.resize(v.size() + 7 * (i == 0 ? 8 : 16), char(0x5a + i));
        bOk = bOk && WriteSeed("dds", (std::string(apCodes[i]) + ".dds").c_str(), v.data(), v.size());
    }
    Bytes vBgra = DDSHeader(4, 2, 1, 0x1, nullptr);
    vBgra.resize(vBgra.size() + 4 * 2 * 4, char(0x33));
    Bytes vLuminance = DDSHeader(3, 3, 2, 0x20000, nullptr);
    vLuminance.resize(vLuminance.size() + 9 + 1, char(0x77));
    bOk = bOk && WriteSeed("dds", "bgra.dds", vBgra.data(), vBgra.size());
    bOk = bOk && WriteSeed("dds", "luminance.dds", vLuminance.data(), vLuminance.size());

    // A font of an 8 x 8 texture, glyph height 8, with glyphs for 'A' and 'B'.
    Bytes vFont(16 + 256 * 24 + 64, 0);
    Put32(vFont, 0, 6666);
    Put32(vFont, 4, 8);
    Put32(vFont, 8, 8);
    Put32(vFont, 12, 8);
    for (int c : {'A', 'B'})
    {
        const size_t nRecord = 16 + size_t(c) * 24;
        Put32(vFont, nRecord + 4, uint32_t(c - 'A') * 4);
        Put32(vFont, nRecord + 8, 8);
        Put32(vFont, nRecord + 12, uint32_t(c - 'A') * 4 + 4);
        Put32(vFont, nRecord + 16, 1);
        const float fAdvance = 0.5f;
        std::memcpy(vFont.data() + nRecord + 20, &fAdvance, 4);
    }
    return bOk && WriteSeed("font", "tiny.fnt", vFont.data(), vFont.size());
}

bool TextSeeds()
{
    const std::string strObj = "# a mesh\nv 1.0 -2.5e3 0x1F\nvt 0.5,0.25\nf 1/1 2/2 3/3\n"
                               "name \"two words\" #ff8000 12 -7\r\n\n";
    return WriteSeed("text_scanner", "lines.txt", std::string(1, char(0x05)) + strObj) &&
           WriteSeed("text_scanner", "words.txt", std::string(1, char(0x3b)) + strObj);
}

// One seed per mesh format; the leading byte selects the format as the harness reads it.
bool MeshSeeds()
{
    const std::string strObj = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\n"
                               "g leaves\nf 1/1/1 2/2/1 3/2/1 4/1/1\nf -4 -2 -1\nf 1 2 3 4 1\n";
    const std::string strVqm = "1\n0 0 0 0 0 1 0 0\n1 0 0 0 0 1 1 0 0 0 0.5 0.5 0.5\n0 1 0 0 0 1 0 1\n";
    const std::string strXml =
        "<VerdeluneRaw><Objects><Object ID=\"1\" Name=\"leaves\" AbsX=\"1\">"
        "<Points Count=\"4\"><X>0 1 1 0 </X><Y>0 0 1 1 </Y><Z>0 0 0 1e+07 </Z></Points>"
        "<Vertices Count=\"4\"><NormalZ>1 1 1 1 </NormalZ><TexcoordU>0 1 1 0 </TexcoordU></Vertices>"
        "<Triangles Count=\"1\"><PointIndices>0 1 2 </PointIndices><VertexIndices>0 1 2 </VertexIndices></Triangles>"
        "<Quads Count=\"1\"><PointIndices>0 1 2 3</PointIndices><VertexIndices>0 1 2 3</VertexIndices></Quads>"
        "<LeafReferences Count=\"1\" Material=\"2\"><X>0.5 </X><RotAxisZ>1 </RotAxisZ><RotAngle>45 </RotAngle>"
        "</LeafReferences></Object></Objects></VerdeluneRaw>";
    return WriteSeed("mesh_file", "quads.obj", std::string(1, char(0x40)) + strObj) &&
           WriteSeed("mesh_file", "group.obj", std::string(1, char(0x9c)) + strObj) &&
           WriteSeed("mesh_file", "corners.vqm", std::string(1, char(0x01)) + strVqm) &&
           WriteSeed("mesh_file", "raw.xml", std::string(1, char(0x82)) + strXml);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_cFolder = argv[1];
    const bool bOk = ModelSeeds() && DocumentSeeds() && Base64Seeds() && CurveSeeds() && SkinSeeds() && AssetSeeds() &&
                     NodeSeeds() && GeneratorSeeds() && ImageSeeds() && TextSeeds() && MeshSeeds();
    if (!bOk)
        std::fprintf(stderr, "fuzz_seeds: a seed could not be written to %s\n", argv[1]);
    return bOk ? 0 : 1;
}
