#include "export/databuffer/GameEngine8.h"
#include "export/databuffer/GameEngine9.h"
#include "export/databuffer/VerdeluneSDK.h"
#include "tests/export/exporters/ExporterTestGeometry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <sstream>

using namespace VerdeluneDataBuffer;

namespace
{

// A writer whose table is whatever the test adds, behind a 12-character token.
class CTestWriter : public CWriter
{
public:
    const char* FileToken() const override { return "TestToken123"; }
    void Write() override
    {
        if (m_fnWrite)
            m_fnWrite(*this);
    }
    std::function<void(CTableWriter&)> m_fnWrite;
};

class COneValue : public CTableWriter
{
public:
    explicit COneValue(uint32_t uiValue = 0) : m_uiValue(uiValue) {}
    void Write() override { AddValue(m_uiValue); }
    uint32_t m_uiValue;
};

std::string Hex(const std::string& strBytes)
{
    std::ostringstream s;
    for (size_t i = 0; i < strBytes.size(); ++i)
        s << (i ? " " : "") << std::hex << std::uppercase
          << (static_cast<unsigned>(static_cast<uint8_t>(strBytes[i])) >> 4)
          << (static_cast<unsigned>(static_cast<uint8_t>(strBytes[i])) & 15u);
    return s.str();
}

// The saved file after its token, in hex.
std::string SavedBody(CWriter& cWriter, const CExportFolder& cFolder)
{
    const std::string strPath = cFolder.Path("table.bin");
    EXPECT_TRUE(cWriter.SaveFile(strPath.c_str()));
    const std::string strFile = ReadTextFile(strPath);
    EXPECT_EQ(strFile.substr(0, std::strlen(cWriter.FileToken())), cWriter.FileToken());
    return Hex(strFile.substr(std::strlen(cWriter.FileToken())));
}

} // namespace

TEST(DataBuffer, TablesSaveToTheirDocumentedBytes)
{
    struct SCase
    {
        const char* m_pszName;
        std::function<void(CTableWriter&)> m_fnWrite;
        const char* m_pszBody;
    };
    const std::vector<float> vFloats = {1.0f, 2.0f};
    std::vector<COneValue> vChildren = {COneValue(5), COneValue(6)};
    const SCase aCases[] = {
        {"u32, string and float array",
         [&](CTableWriter& w)
         {
             w.AddValue(7u);
             w.AddValue(std::string("ab"));
             w.AddArray(vFloats);
         },
         "03 00 00 00 10 00 00 00 14 00 00 00 1C 00 00 00 07 00 00 00 03 00 00 00 61 62 00 00 02 00 00 00 00 00 80 3F "
         "00 00 00 40"},
        {"table array of two one-value tables", [&](CTableWriter& w) { w.AddTableArray(vChildren); },
         "01 00 00 00 08 00 00 00 02 00 00 00 0C 00 00 00 18 00 00 00 01 00 00 00 08 00 00 00 05 00 00 00 01 00 00 00 "
         "08 00 00 00 06 00 00 00"},
        {"nothing", nullptr, "00 00 00 00"},
        {"empty string", [](CTableWriter& w) { w.AddValue(std::string()); },
         "01 00 00 00 08 00 00 00 01 00 00 00 00 00 00 00"},
        {"empty array", [](CTableWriter& w) { w.AddArray(std::vector<uint32_t>()); },
         "01 00 00 00 08 00 00 00 00 00 00 00"},
        {"empty table array",
         [](CTableWriter& w)
         {
             std::vector<COneValue> vNone;
             w.AddTableArray(vNone);
         },
         "01 00 00 00 08 00 00 00 00 00 00 00"},
        {"bool and pad",
         [](CTableWriter& w)
         {
             w.AddValue(true);
             w.Pad();
         },
         "02 00 00 00 0C 00 00 00 10 00 00 00 01 00 00 00 00 00 00 00"},
        {"three 16-bit indices as a sized block",
         [](CTableWriter& w) {
             w.AddSizedBlock({0, 0, 1, 0, 2, 0}, 2);
         },
         "01 00 00 00 08 00 00 00 03 00 00 00 02 00 00 00 00 00 01 00 02 00 00 00"},
        {"a sized block keeps whole elements only",
         [](CTableWriter& w) {
             w.AddSizedBlock({1, 2, 3, 4, 5, 6, 7}, 3);
         },
         "01 00 00 00 08 00 00 00 02 00 00 00 03 00 00 00 01 02 03 04 05 06 00 00"},
        {"a sized block of element size 0 counts bytes and holds none",
         [](CTableWriter& w) {
             w.AddSizedBlock({1, 2, 3}, 0);
         },
         "01 00 00 00 08 00 00 00 03 00 00 00 00 00 00 00"},
    };
    CExportFolder cFolder;
    for (const SCase& s : aCases)
    {
        SCOPED_TRACE(s.m_pszName);
        CTestWriter cWriter;
        cWriter.m_fnWrite = s.m_fnWrite;
        EXPECT_EQ(SavedBody(cWriter, cFolder), s.m_pszBody);
        // The writer is reset after saving, and its children after being added.
        EXPECT_EQ(cWriter.m_vOffsets, std::vector<uint32_t>{0});
        EXPECT_TRUE(cWriter.m_vData.empty());
        for (const COneValue& c : vChildren)
            EXPECT_EQ(c.m_vOffsets, std::vector<uint32_t>{0});
    }
}

TEST(DataBuffer, AStreamOfTwoEightByteVerticesIsCountSizeAndTheBytes)
{
    VerdeluneSDK::CVertexStreamDataWriter cStream;
    cStream.m_strName = "s";
    cStream.m_uiVertexSize = 8;
    for (uint8_t i = 0; i < 16; ++i)
        cStream.m_vVertexBytes.push_back(i);
    CTestWriter cWriter;
    cWriter.m_fnWrite = [&](CTableWriter& w) { w.AddTable(cStream); };
    CExportFolder cFolder;
    const std::string strBody = SavedBody(cWriter, cFolder);
    // Parent: one offset; stream table: two offsets, "s" (8 bytes), then the block.
    EXPECT_NE(strBody.find("02 00 00 00 08 00 00 00 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F"),
              std::string::npos)
        << strBody;
}

TEST(DataBuffer, SavingTwiceGivesTheSameFileAndAMissingFolderFails)
{
    CTestWriter cWriter;
    VerdeluneSDK::CLodDataWriter cLod;
    cLod.m_vStreams.resize(2);
    cLod.m_vIndexBytes = {1, 0, 0, 0};
    cLod.m_uiIndexSize = 4;
    cWriter.m_fnWrite = [&](CTableWriter& w)
    {
        w.AddTable(cLod);
        w.AddTable(cLod);
        w.AddValue(std::string("x"));
    };
    CExportFolder cFolder;
    EXPECT_EQ(SavedBody(cWriter, cFolder), SavedBody(cWriter, cFolder));
    EXPECT_FALSE(cWriter.SaveFile(cFolder.Path("missing/table.bin").c_str()));
}

TEST(DataBuffer, RecordsHaveTheirFileLayouts)
{
    using GameEngine8::SWindConfig;
    struct SField
    {
        size_t m_nOffset;
        size_t m_nExpected;
        const char* m_pszName;
    };
#define FIELD(member, expected)                                                                                        \
    {                                                                                                                  \
        offsetof(SWindConfig, member), expected, #member                                                               \
    }
    const SField aFields[] = {
        FIELD(m_eQuality, 0),
        FIELD(m_fStrengthResponse, 4),
        FIELD(m_fDirectionResponse, 8),
        FIELD(m_fAnchorOffset, 12),
        FIELD(m_fAnchorDistanceScale, 16),
        FIELD(m_fGustFrequency, 20),
        FIELD(m_fGustStrengthMin, 24),
        FIELD(m_fGustStrengthMax, 28),
        FIELD(m_fGustDurationMin, 32),
        FIELD(m_fGustDurationMax, 36),
        FIELD(m_fGustRiseScalar, 40),
        FIELD(m_fGustFallScalar, 44),
        FIELD(m_afGlobalFrequency, 48),
        FIELD(m_afBranch1Frequency, 88),
        FIELD(m_afBranch2Frequency, 128),
        FIELD(m_afLeaf1RippleFrequency, 168),
        FIELD(m_afLeaf1TumbleFrequency, 208),
        FIELD(m_afLeaf1TwitchFrequency, 248),
        FIELD(m_afLeaf2RippleFrequency, 288),
        FIELD(m_afLeaf2TumbleFrequency, 328),
        FIELD(m_afLeaf2TwitchFrequency, 368),
        FIELD(m_afFrondRippleFrequency, 408),
        FIELD(m_fTreeHeight, 448),
        FIELD(m_fGlobalHeightExponent, 452),
        FIELD(m_afGlobalDistance, 456),
        FIELD(m_afGlobalDirectionAdherence, 496),
        FIELD(m_asBranch, 536),
        FIELD(m_asBranch[1], 668),
        FIELD(m_vecWindAnchor, 800),
        FIELD(m_fBranchLength, 812),
        FIELD(m_asLeaf, 816),
        FIELD(m_asLeaf[1], 1024),
        FIELD(m_afFrondRippleDistance, 1232),
        FIELD(m_fFrondRippleTile, 1272),
        FIELD(m_fFrondRippleLightingScalar, 1276),
        FIELD(m_abOptions, 1280),
        {offsetof(SWindConfig::SBranchMotion, m_fSwayFrequency), 128, "branch sway frequency"},
        {offsetof(SWindConfig::SLeafMotion, m_afTwitchThrow), 160, "leaf twitch throw"},
        {offsetof(SWindConfig::SLeafMotion, m_fLeewardScalar), 204, "leaf leeward scalar"},
        {sizeof(SWindConfig), 1308, "record size"},
        {sizeof(GameEngine8::SVertex), 140, "older vertex"},
        {offsetof(GameEngine8::SVertex, m_uiReserved), 120, "older reserved word"},
        {offsetof(GameEngine8::SVertex, m_uiBoneId), 132, "older bone id"},
        {sizeof(GameEngine9::SVertex), 144, "newer vertex"},
        {offsetof(GameEngine9::SVertex, m_fWindBranch1Position), 108, "newer branch 1 position"},
        {offsetof(GameEngine9::SVertex, m_uiBoneId), 140, "newer bone id"},
        {offsetof(GameEngine9::SDrawCall, m_bCameraFacing), 4, "newer draw call flag"},
        {sizeof(VerdeluneSDK::SBone), 40, "runtime-SDK bone"},
        {offsetof(VerdeluneSDK::SBone, m_fMass), 36, "runtime-SDK bone mass"},
    };
#undef FIELD
    for (const SField& s : aFields)
        EXPECT_EQ(s.m_nOffset, s.m_nExpected) << s.m_pszName;
}

TEST(DataBuffer, DialectTablesHaveTheirItemCountsAndFixedOffsets)
{
    // Default writers: every table is present with all its items, empty or not.
    const auto Counts = [](CWriter& cWriter, size_t nToken)
    {
        CExportFolder cFolder;
        const std::string strPath = cFolder.Path("t.bin");
        EXPECT_TRUE(cWriter.SaveFile(strPath.c_str()));
        const std::string strFile = ReadTextFile(strPath);
        std::vector<uint32_t> vWords(5);
        std::memcpy(vWords.data(), strFile.data() + nToken, 20);
        return vWords;
    };
    GameEngine8::CTreeWriter cOlder;
    EXPECT_EQ(Counts(cOlder, 12), (std::vector<uint32_t>{10, 44, 48, 52, 56}));
    GameEngine9::CTreeWriter cNewer;
    EXPECT_EQ(Counts(cNewer, 16), (std::vector<uint32_t>{21, 88, 92, 96, 120}));
    VerdeluneSDK::CTreeWriter cSdk;
    EXPECT_EQ(Counts(cSdk, 16)[0], 41u);
}
