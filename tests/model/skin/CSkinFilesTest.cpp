#include "tests/model/SkinTestHelpers.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/skin/CSkin.h"
#include "tests/support/MemoryCeiling.h"
#include "tests/support/ThreadCpuTime.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

namespace
{
// Decodes the named element of a saved file with the independent Python reader.
QJsonObject DecodeWithPython(const QString& strPath, const QString& strElement)
{
    QProcess cProcess;
    cProcess.start("python3", {QString(VERDELUNE_TEST_DATA_DIR) + "/model/decode_skin.py", strPath, strElement});
    if (!cProcess.waitForFinished(30000) || cProcess.exitCode() != 0)
    {
        ADD_FAILURE() << cProcess.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(cProcess.readAllStandardOutput()).object();
}

QStringList Children(const QJsonObject& cObject)
{
    QStringList vNames;
    for (const QJsonValue& cValue : cObject["children"].toArray())
        vNames << cValue.toString();
    return vNames;
}

float Component(const QJsonObject& cObject, const char* pName, int nVertex, int nComponent)
{
    return float(cObject[pName].toArray()[nVertex].toArray()[nComponent].toDouble());
}

// A skin whose every saved field differs from vertex to vertex.
void MakeSavedSkin(CSkin& cSkin)
{
    MakeClosedSphere(cSkin, 1, 0.1f, 2);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        v.m_vecNormal = ZizVec3(0.1f * i, 0.2f, 0.3f);
        v.m_vecBinormal = ZizVec3(0.4f, 0.5f * i, 0.6f);
        v.m_vecTangent = ZizVec3(0.7f, 0.8f, 0.9f * i);
        v.m_vecLodPosition = v.m_vecPosition * 2.0f;
        v.m_sBranchWindData[0] = 1234.56f + float(i);
        v.m_sBranchWindData[1] = 50.5099f;
        v.m_sBranchWindData[2] = -2500.75f;
        v.m_sBranchWindData[3] = 0.25f * i;
        v.m_vecWindExtraXY = ZizVec2(1.5f, float(i));
        v.m_fWindExtraZ = 3.0f;
        cSkin.m_pVertexExtras[i].m_vecAmbientOcclusion = ZizVec4(0.1f, 0.2f, 0.3f, 0.05f * i);
        cSkin.m_pVertexExtras[i].m_uiBoneId = 100 + i;
    }
    cSkin.SetPositionOffset({1, 2, 3}, true);
}

class CSkinFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cDir.isValid());
        TestSysApp::Get().TakeConsole();
    }
    std::string Path(const char* pName) const { return m_cDir.filePath(pName).toStdString(); }

    QTemporaryDir m_cDir;
};
} // namespace

TEST_F(CSkinFilesTest, FullFormIsReadBackByAnIndependentReader)
{
    CSkin cSkin;
    MakeSavedSkin(cSkin);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cSkin.Save(true, &cXml, "Branch", 42, true, false);
    ASSERT_TRUE(cXml.SaveDataToFile(Path("skin.xml"), false));

    const QJsonObject cDecoded = DecodeWithPython(QString::fromStdString(Path("skin.xml")), "BranchSkin");
    EXPECT_EQ(Children(cDecoded),
              (QStringList{"Material", "AnchorX", "AnchorY", "AnchorZ", "m_uiNumVertices", "Positions", "Normals",
                           "Binormals", "Tangents", "BaseTexCoords", "LodPositions", "AmbientOcclusion", "BoneIDs",
                           "WindData", "WindExtra", "m_uiNumIndices", "m_pIndices"}));
    EXPECT_EQ(cDecoded["Material"].toInt(), 42);
    EXPECT_EQ(cDecoded["AnchorZ"].toDouble(), 3.0);
    ASSERT_EQ(uint32_t(cDecoded["m_uiNumVertices"].toInt()), cSkin.m_uiNumVertices);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        const CSkinVertex& v = cSkin.m_pVertices[i];
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(Component(cDecoded, "Positions", i, k), v.m_vecPosition[k] + ZizVec3(1, 2, 3)[k]);
            EXPECT_EQ(Component(cDecoded, "LodPositions", i, k), v.m_vecLodPosition[k] + ZizVec3(1, 2, 3)[k]);
            EXPECT_EQ(Component(cDecoded, "Normals", i, k), v.m_vecNormal[k]);
            EXPECT_EQ(Component(cDecoded, "Binormals", i, k), v.m_vecBinormal[k]);
            EXPECT_EQ(Component(cDecoded, "Tangents", i, k), v.m_vecTangent[k]);
        }
        EXPECT_EQ(Component(cDecoded, "BaseTexCoords", i, 1), v.m_vecTexCoord.y);
        EXPECT_EQ(Component(cDecoded, "AmbientOcclusion", i, 3), cSkin.m_pVertexExtras[i].m_vecAmbientOcclusion.w);
        EXPECT_EQ(uint32_t(cDecoded["BoneIDs"].toArray()[i].toInteger()), 100 + i);
        EXPECT_EQ(Component(cDecoded, "WindData", i, 0), std::trunc(1234.56f + float(i)) / 1000.0f);
        EXPECT_EQ(Component(cDecoded, "WindData", i, 1), 50.5099f);
        EXPECT_EQ(Component(cDecoded, "WindData", i, 2), -2.5f);
        EXPECT_EQ(Component(cDecoded, "WindData", i, 3), 0.25f * i);
        EXPECT_EQ(Component(cDecoded, "WindExtra", i, 1), float(i));
    }
    const QJsonArray cIndices = cDecoded["m_pIndices"].toArray();
    ASSERT_EQ(uint32_t(cIndices.size()), cSkin.m_uiNumIndices);
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
        EXPECT_EQ(uint32_t(cIndices[i].toInteger()), cSkin.m_pIndices[i]);
}

TEST_F(CSkinFilesTest, FullFormLoadsBackAndWindWordsAreSavedInThousandths)
{
    CSkin cSkin;
    MakeSavedSkin(cSkin);
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cSkin.Save(true, &cXml, "Frond", 0, true, false);
    CSkin cLoaded;
    ASSERT_TRUE(cLoaded.Load(&cXml, "Frond", "", true));
    ASSERT_EQ(cLoaded.m_uiNumVertices, cSkin.m_uiNumVertices);
    EXPECT_TRUE(cLoaded.m_bHasWindExtra);
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        EXPECT_EQ(cLoaded.m_pVertices[i].m_vecPosition, cSkin.m_pVertices[i].m_vecPosition + ZizVec3(1, 2, 3));
        EXPECT_EQ(cLoaded.m_pVertices[i].m_vecTangent, cSkin.m_pVertices[i].m_vecTangent);
        EXPECT_EQ(cLoaded.m_pVertices[i].m_sBranchWindData[0], std::trunc(1234.56f + float(i)) / 1000.0f);
        EXPECT_EQ(cLoaded.m_pVertexExtras[i].m_uiBoneId, 100 + i);
        EXPECT_EQ(cLoaded.m_pVertexExtras[i].m_vecAmbientOcclusion, cSkin.m_pVertexExtras[i].m_vecAmbientOcclusion);
        EXPECT_EQ(cLoaded.m_pVertices[i].m_fWindExtraZ, 3.0f);
    }
    EXPECT_EQ(std::memcmp(cLoaded.m_pIndices, cSkin.m_pIndices, cSkin.m_uiNumIndices * 4), 0);
    EXPECT_EQ(cLoaded.m_vAmbientOcclusion.size(), cSkin.m_uiNumVertices);
}

TEST_F(CSkinFilesTest, EmptySkinsSaveCountsOnly)
{
    CSkin cEmpty;
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cEmpty.Save(true, &cXml, "Cap", 0, false, false);
    cEmpty.Save(false, &cXml, "Leaf", 0, false, false);
    ASSERT_TRUE(cXml.SaveDataToFile(Path("empty.xml"), false));
    const QString strPath = QString::fromStdString(Path("empty.xml"));
    EXPECT_EQ(Children(DecodeWithPython(strPath, "CapSkin")),
              (QStringList{"Material", "AnchorX", "AnchorY", "AnchorZ", "m_uiNumVertices", "m_uiNumIndices"}));
    EXPECT_EQ(Children(DecodeWithPython(strPath, "LeafSkin")), QStringList{"m_uiNumVertices"});
}

TEST_F(CSkinFilesTest, CompressedOcclusionBytes)
{
    CSkin cSkin;
    cSkin.SetNumVertices(4);
    const float afOcclusion[4] = {0.5f, 1.2f, -0.1f, 1.0f};
    for (int i = 0; i < 4; ++i)
        cSkin.m_pVertexExtras[i].m_vecAmbientOcclusion.w = afOcclusion[i];
    ZizMasterXMLInterface cXml;
    cXml.NewData("Node", "");
    cSkin.Save(false, &cXml, "ZoneMesh", 0, true, false);
    ASSERT_TRUE(cXml.SaveDataToFile(Path("ao.xml"), false));
    const QJsonObject cDecoded = DecodeWithPython(QString::fromStdString(Path("ao.xml")), "ZoneMeshSkin");
    EXPECT_EQ(cDecoded["CompressedAO"].toArray(), (QJsonArray{127, 255, 0, 255}));

    CSkin cLoaded;
    ASSERT_TRUE(cLoaded.Load(&cXml, "Other", "ZoneMesh", false)); // found under the alternative prefix
    ASSERT_EQ(cLoaded.m_vAmbientOcclusion.size(), 4u);
    EXPECT_EQ(cLoaded.m_vAmbientOcclusion[1], ZizVec4(0, 0, 0, 1));
    EXPECT_EQ(cLoaded.m_uiNumVertices, 0u); // geometry is recomputed, not loaded
    CSkin cUntouched;
    cUntouched.m_vAmbientOcclusion.assign(2, ZizVec4::kOne);
    ASSERT_TRUE(cUntouched.Load(&cXml, "Missing", "", false));
    EXPECT_EQ(cUntouched.m_vAmbientOcclusion.size(), 2u);
}

TEST_F(CSkinFilesTest, LyingOrShortElementsFailToLoadAndLeaveTheSkinAlone)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
    const float afPositions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const uint32_t auiBadIndices[3] = {0, 1, 9};
    const struct
    {
        const char* m_pCase;
        int m_nVertices;
        int m_nIndices;
        const uint32_t* m_pIndices;
    } asCases[] = {{"huge vertex count", 2000000000, 0, nullptr},
                   {"index beyond the vertices", 3, 3, auiBadIndices},
                   {"index count beyond the data", 3, 300000000, auiBadIndices},
                   {"negative count", -5, 0, nullptr}};
    for (const auto& sCase : asCases)
    {
        ZizMasterXMLInterface cXml;
        cXml.NewData("Node", "");
        cXml.AddAndMoveToChildNode("BadSkin");
        cXml.WriteInt("m_uiNumVertices", sCase.m_nVertices);
        cXml.WriteData("AmbientOcclusion", reinterpret_cast<const char*>(afPositions), 36);
        cXml.WriteData("Positions", reinterpret_cast<const char*>(afPositions), 36);
        cXml.WriteInt("m_uiNumIndices", sCase.m_nIndices);
        if (sCase.m_pIndices)
            cXml.WriteData("m_pIndices", reinterpret_cast<const char*>(sCase.m_pIndices), 12);
        cXml.MoveToParent();
        CSkin cTarget(cSkin);
        TestSysApp::Get().TakeConsole();
        EXPECT_FALSE(cTarget.Load(&cXml, "Bad", "", true)) << sCase.m_pCase;
        EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>"), std::string::npos) << sCase.m_pCase;
        EXPECT_EQ(cTarget.m_uiNumVertices, 3u) << sCase.m_pCase;
        EXPECT_EQ(cTarget.m_uiNumIndices, 3u) << sCase.m_pCase;
        EXPECT_TRUE(cXml.IsNodeNamed("Node")) << sCase.m_pCase; // the cursor is back at the parent
    }
}

// A stored vertex count sizes nothing by itself: only arrays that are present take memory, so a
// short section claiming two billion vertices loads (empty or refused) at once in little memory.
TEST_F(CSkinFilesTest, AHugeStoredVertexCountAllocatesOnlyFromThePresentData)
{
    const float afPositions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const struct
    {
        const char* m_pCase;
        int m_nVertices;
        int m_nPositionBytes;
        bool m_bLoads;
        const char* m_pMessage;
    } asCases[] = {
        {"count alone", 2147483647, 0, true, "claims 2147483647 vertices but carries none of their data"},
        {"count with short positions", 2147483647, 36, false, "holds fewer values than its 2147483647 vertices"},
        {"positions only", 3, 36, true, ""},
    };
    for (const auto& sCase : asCases)
    {
        ZizMasterXMLInterface cXml;
        cXml.NewData("Node", "");
        cXml.AddAndMoveToChildNode("BombSkin");
        cXml.WriteInt("m_uiNumVertices", sCase.m_nVertices);
        if (sCase.m_nPositionBytes > 0)
            cXml.WriteData("Positions", reinterpret_cast<const char*>(afPositions), unsigned(sCase.m_nPositionBytes));
        cXml.MoveToParent();
        CSkin cTarget;
        TestSysApp::Get().TakeConsole();
        const auto tStart = ThreadCpuTime();
        bool bLoaded = false;
        {
            SMemoryCeiling cCeiling(size_t(512) << 20);
            bLoaded = cTarget.Load(&cXml, "Bomb", "", true);
        }
        EXPECT_LT(ThreadCpuTime() - tStart, c_tRefusalBound) << sCase.m_pCase;
        EXPECT_EQ(bLoaded, sCase.m_bLoads) << sCase.m_pCase;
        EXPECT_NE(TestSysApp::Get().TakeConsole().find(sCase.m_pMessage), std::string::npos) << sCase.m_pCase;
        if (sCase.m_nVertices == 3)
        {
            ASSERT_EQ(cTarget.m_uiNumVertices, 3u);
            EXPECT_EQ(cTarget.m_pVertices[1].m_vecPosition, ZizVec3(1, 0, 0));
            EXPECT_EQ(cTarget.m_pVertices[1].m_vecNormal, ZizVec3::kZero) << "a missing array leaves zeros";
            EXPECT_EQ(cTarget.m_pVertexExtras[2].m_uiBoneId, 0u);
        }
        else
            EXPECT_EQ(cTarget.m_uiNumVertices, 0u) << sCase.m_pCase;
    }
}

TEST_F(CSkinFilesTest, BinarySkinHasTheStatedSizeAndRoundTrips)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 2, 3}}, {0, 1, 1});
    cSkin.m_pVertices[1].m_fAmbientOcclusion = 0.25f;
    cSkin.m_pVertices[1].m_uiColor = 0x11223344u;
    ASSERT_TRUE(cSkin.SaveBinarySkin(Path("skin.vkd")));
    EXPECT_EQ(QFile(QString::fromStdString(Path("skin.vkd"))).size(), 4 + 328 + 4 + 12);

    CSkin cLoaded;
    ASSERT_TRUE(cLoaded.LoadBinarySkin(Path("skin.vkd")));
    ASSERT_EQ(cLoaded.m_uiNumVertices, 2u);
    EXPECT_EQ(std::memcmp(cLoaded.m_pVertices, cSkin.m_pVertices, 2 * sizeof(CSkinVertex)), 0);
    EXPECT_EQ(std::memcmp(cLoaded.m_pIndices, cSkin.m_pIndices, 12), 0);
    EXPECT_EQ(cLoaded.m_pVertexExtras[1].m_vecAmbientOcclusion, ZizVec4(0, 0, 0, 0.25f));
    EXPECT_EQ(cLoaded.m_boxExtents.m_vecMax, ZizVec3(1, 2, 3));

    EXPECT_FALSE(cLoaded.LoadBinarySkin(Path("missing.vkd")));
    EXPECT_FALSE(cLoaded.SaveBinarySkin(Path("no/such/folder/skin.vkd")));
}

// A skin with nothing in it saves as two zero counts and loads back as empty, into a new skin
// and over a full one.
TEST_F(CSkinFilesTest, EmptyBinarySkinLoadsBackEmpty)
{
    CSkin cEmpty;
    ASSERT_TRUE(cEmpty.SaveBinarySkin(Path("empty.vkd")));
    EXPECT_EQ(QFile(QString::fromStdString(Path("empty.vkd"))).size(), 8);
    CSkin cNew;
    EXPECT_TRUE(cNew.LoadBinarySkin(Path("empty.vkd")));
    EXPECT_EQ(cNew.m_uiNumVertices, 0u);
    CSkin cFull;
    FillSkin(cFull, {{0, 0, 0}, {1, 2, 3}}, {0, 1, 1});
    ASSERT_TRUE(cFull.LoadBinarySkin(Path("empty.vkd")));
    EXPECT_EQ(cFull.m_uiNumVertices, 0u);
    EXPECT_EQ(cFull.m_uiNumIndices, 0u);
}

TEST_F(CSkinFilesTest, ShortOrLyingBinarySkinsAreRefused)
{
    CSkin cSkin;
    FillSkin(cSkin, {{0, 0, 0}, {1, 2, 3}}, {0, 1, 1});
    ASSERT_TRUE(cSkin.SaveBinarySkin(Path("good.vkd")));
    std::ifstream cIn(Path("good.vkd"), std::ios::binary);
    std::string strBytes((std::istreambuf_iterator<char>(cIn)), std::istreambuf_iterator<char>());
    auto fnWrite = [&](const char* pName, const std::string& strData)
    {
        std::ofstream(Path(pName), std::ios::binary) << strData;
        return Path(pName);
    };
    std::string strLying = strBytes;
    const uint32_t uiHuge = 0x7FFFFFFFu;
    std::memcpy(strLying.data(), &uiHuge, 4);
    std::string strBadIndex = strBytes;
    const uint32_t uiBeyond = 5;
    std::memcpy(strBadIndex.data() + strBadIndex.size() - 4, &uiBeyond, 4);
    for (const std::string& strPath :
         {fnWrite("short.vkd", strBytes.substr(0, strBytes.size() - 2)), fnWrite("lying.vkd", strLying),
          fnWrite("index.vkd", strBadIndex), fnWrite("empty.vkd", "")})
    {
        CSkin cTarget(cSkin);
        TestSysApp::Get().TakeConsole();
        EXPECT_FALSE(cTarget.LoadBinarySkin(strPath)) << strPath;
        EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>"), std::string::npos);
        EXPECT_EQ(cTarget.m_uiNumVertices, 2u);
    }
}
