// The binary record encoding: exact layout, round trips of every value type, and a table of
// corrupted files that must fail with a message and never read outside the buffer.
#include "FbxSampleScene.h"

#include "platform/fbx/FbxBinary.h"
#include "platform/fbx/FbxSceneIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

using namespace fbxio;

namespace
{
template <class T> T At(const std::vector<uint8_t>& v, size_t n)
{
    T value;
    std::memcpy(&value, &v[n], sizeof(T));
    return value;
}

template <class T> void Put(std::vector<uint8_t>& v, size_t n, T value) { std::memcpy(&v[n], &value, sizeof(T)); }

bool Decode(const std::vector<uint8_t>& v, std::vector<SFbxRecord>& vRecords, std::string& strError)
{
    uint32_t nVersion = 0;
    return DecodeFbxBinary(v.data(), v.size(), vRecords, nVersion, strError);
}

// One top-level record "A" holding a compressed array of 100 doubles: its type byte is at 41, the
// array's count at 42, encoding at 46, stored length at 50 and the zlib data from 54.
std::vector<uint8_t> CompressedArrayFile()
{
    std::vector<double> v(100);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = double(i) * 0.5;
    return EncodeFbxBinary({SFbxRecord("A", {SFbxValue::Doubles(v)})});
}

std::vector<uint8_t> SampleFile()
{
    SFbxTempDir cDir;
    SFbxSampleScene cScene;
    EXPECT_TRUE(cScene.Save(cDir.File("s.fbx")));
    std::vector<uint8_t> v;
    EXPECT_TRUE(ReadFileBytes(cDir.File("s.fbx"), v));
    return v;
}
} // namespace

TEST(FbxBinary, LeafRecordLayoutMatchesTheFormat)
{
    const std::vector<uint8_t> v = EncodeFbxBinary({SFbxRecord("Version", {SFbxValue::Int(232)})});
    ASSERT_GE(v.size(), 27u + 25u + 13u);
    EXPECT_EQ(std::memcmp(v.data(), "Kaydara FBX Binary  \0\x1a\0", 23), 0);
    EXPECT_EQ(At<uint32_t>(v, 23), 7400u);
    EXPECT_EQ(At<uint32_t>(v, 27), 27u + 25u) << "end offset: 20 header bytes and 5 property bytes";
    EXPECT_EQ(At<uint32_t>(v, 31), 1u);
    EXPECT_EQ(At<uint32_t>(v, 35), 5u);
    EXPECT_EQ(v[39], 7);
    EXPECT_EQ(v[47], 'I');
    EXPECT_EQ(At<int32_t>(v, 48), 232);
    for (size_t i = 52; i < 65; ++i)
        EXPECT_EQ(v[i], 0) << "top-level null record byte " << i;
    EXPECT_EQ(v.size() % 16, 0u) << "the footer pads the file to 16 bytes";
    const uint8_t aTrailer[4] = {0xf8, 0x5a, 0x8c, 0x6a};
    EXPECT_EQ(std::memcmp(&v[v.size() - 16], aTrailer, 4), 0);
}

TEST(FbxBinary, EveryValueTypeRoundTripsInBothRecordWidths)
{
    std::vector<double> vBig(1000);
    for (size_t i = 0; i < vBig.size(); ++i)
        vBig[i] = double(i % 10);
    SFbxRecord cRecord("Values", {SFbxValue::Short(-3), SFbxValue::Bool(true), SFbxValue::Int(-70000),
                                  SFbxValue::Long(int64_t(1) << 50), SFbxValue::Float(1.5f), SFbxValue::Double(-2.25),
                                  SFbxValue::String(std::string("a\0\1b", 4)), SFbxValue::Raw("raw"),
                                  SFbxValue::Floats({1, 2}), SFbxValue::Doubles(vBig), SFbxValue::Longs({-1, 2}),
                                  SFbxValue::Ints({5, -6, 7}), SFbxValue::Bytes({1, 255})});
    cRecord.Add("Child", {SFbxValue::Int(1)});
    cRecord.AddScope("Empty");
    for (uint32_t nVersion : {c_nFbxVersion74, c_nFbxVersion75})
    {
        std::vector<SFbxRecord> vRecords;
        std::string strError;
        uint32_t nRead = 0;
        const std::vector<uint8_t> v = EncodeFbxBinary({cRecord}, nVersion);
        ASSERT_TRUE(DecodeFbxBinary(v.data(), v.size(), vRecords, nRead, strError)) << strError;
        EXPECT_EQ(nRead, nVersion);
        ASSERT_EQ(vRecords.size(), 1u);
        const SFbxRecord& r = vRecords[0];
        ASSERT_EQ(r.m_vValues.size(), cRecord.m_vValues.size());
        for (size_t i = 0; i < r.m_vValues.size(); ++i)
        {
            EXPECT_EQ(r.m_vValues[i].m_cType, cRecord.m_vValues[i].m_cType) << i;
            EXPECT_TRUE(r.m_vValues[i].m_value == cRecord.m_vValues[i].m_value) << "value " << i;
        }
        ASSERT_EQ(r.m_vChildren.size(), 2u);
        EXPECT_EQ(r.m_vChildren[0].ChildLong("x", 9), 9);
        EXPECT_EQ(r.m_vChildren[0].m_vValues[0].AsLong(), 1);
        EXPECT_TRUE(r.m_vChildren[1].m_bScope);
        EXPECT_TRUE(r.m_vChildren[1].m_vChildren.empty());
    }
    // The large array was stored compressed, far smaller than its 8000 bytes.
    EXPECT_LT(EncodeFbxBinary({cRecord}).size(), 8000u);
}

TEST(FbxBinary, CorruptedFilesFailWithAMessage)
{
    const std::vector<uint8_t> cSample = SampleFile();
    const std::vector<uint8_t> cArray = CompressedArrayFile();
    ASSERT_EQ(cArray[41], 'd');
    ASSERT_EQ(At<uint32_t>(cArray, 46), 1u) << "the test array must be stored compressed";
    std::vector<uint8_t> cDeep;
    {
        SFbxRecord cRoot("N");
        SFbxRecord* p = &cRoot;
        for (int i = 0; i < 200; ++i)
            p = &p->Add("N");
        cDeep = EncodeFbxBinary({cRoot});
    }
    struct SCase
    {
        const char* m_pName;
        const std::vector<uint8_t>* m_pBase;
        std::function<void(std::vector<uint8_t>&)> m_fnCorrupt;
        const char* m_pMessage;
    };
    const size_t n = cSample.size();
    const std::vector<SCase> vCases = {
        {"empty", &cSample, [](auto& v) { v.clear(); }, "too short"},
        {"header only", &cSample, [](auto& v) { v.resize(26); }, "too short"},
        {"truncated after the header", &cSample, [](auto& v) { v.resize(27); }, "end of file"},
        {"truncated at a quarter", &cSample, [n](auto& v) { v.resize(n / 4); }, ""},
        {"truncated at half", &cSample, [n](auto& v) { v.resize(n / 2); }, ""},
        {"truncated at three quarters", &cSample, [n](auto& v) { v.resize(3 * n / 4); }, ""},
        {"bad magic", &cSample, [](auto& v) { v[0] = 'k'; }, "magic"},
        {"bad magic terminator", &cSample, [](auto& v) { v[21] = 0; }, "magic"},
        {"ancient version", &cSample, [](auto& v) { Put<uint32_t>(v, 23, 6100); }, "version"},
        {"end offset past the end", &cSample, [](auto& v) { Put<uint32_t>(v, 27, uint32_t(v.size() + 100)); },
         "outside the file"},
        {"end offset behind the cursor", &cSample, [](auto& v) { Put<uint32_t>(v, 27, 30); }, "outside the file"},
        {"property list too long", &cArray, [](auto& v) { Put<uint32_t>(v, 35, At<uint32_t>(v, 35) + 1); },
         "property list"},
        {"property list too short", &cArray, [](auto& v) { Put<uint32_t>(v, 35, At<uint32_t>(v, 35) - 1); },
         "length does not match"},
        {"unknown property type", &cArray, [](auto& v) { v[41] = 'Z'; }, "unknown property type"},
        {"corrupt zlib data", &cArray, [](auto& v) { v[56] ^= 0xff, v[60] ^= 0xff; }, "compressed array"},
        {"array count one too many", &cArray, [](auto& v) { Put<uint32_t>(v, 42, 101); }, "compressed array"},
        {"array count far too large", &cArray, [](auto& v) { Put<uint32_t>(v, 42, 0x7fffffff); }, "claims more"},
        {"unknown array encoding", &cArray, [](auto& v) { Put<uint32_t>(v, 46, 7); }, "encoding"},
        {"compressed data cut short", &cArray,
         [](auto& v)
         {
             const uint32_t nStored = At<uint32_t>(v, 50);
             Put<uint32_t>(v, 50, nStored - 8);
             v.erase(v.begin() + 54 + nStored - 8, v.begin() + 54 + nStored);
             Put<uint32_t>(v, 27, At<uint32_t>(v, 27) - 8);
             Put<uint32_t>(v, 35, At<uint32_t>(v, 35) - 8);
         },
         "compressed array"},
        {"array data past the end", &cArray, [](auto& v) { Put<uint32_t>(v, 50, 0x7fffffff); }, "past the end"},
        {"raw array length mismatch", &cArray, [](auto& v) { Put<uint32_t>(v, 46, 0); }, ""},
        {"no closing null record", &cArray,
         [](auto& v) { v.resize(At<uint32_t>(v, 27)); }, "end of file"},
        {"nested two hundred deep", &cDeep, [](auto&) {}, "nested too deeply"},
    };
    for (const SCase& rCase : vCases)
    {
        std::vector<uint8_t> v = *rCase.m_pBase;
        rCase.m_fnCorrupt(v);
        std::vector<SFbxRecord> vRecords;
        std::string strError;
        EXPECT_FALSE(Decode(v, vRecords, strError)) << rCase.m_pName;
        EXPECT_FALSE(strError.empty()) << rCase.m_pName;
        EXPECT_NE(strError.find(rCase.m_pMessage), std::string::npos) << rCase.m_pName << ": " << strError;
        EXPECT_TRUE(vRecords.empty()) << rCase.m_pName;
    }
}

TEST(FbxBinary, RandomByteDamageNeverCrashesTheDecoderOrTheSceneReader)
{
    const std::vector<uint8_t> cSample = SampleFile();
    std::mt19937 cRandom(1234);
    int nFailures = 0;
    for (int nTrial = 0; nTrial < 400; ++nTrial)
    {
        std::vector<uint8_t> v = cSample;
        const int nFlips = 1 + int(cRandom() % 4);
        for (int k = 0; k < nFlips; ++k)
            v[cRandom() % v.size()] = uint8_t(cRandom());
        if (cRandom() % 5 == 0)
            v.resize(cRandom() % v.size());
        std::vector<SFbxRecord> vRecords;
        std::string strError;
        if (!Decode(v, vRecords, strError))
        {
            EXPECT_FALSE(strError.empty());
            ++nFailures;
            continue;
        }
        // Damage the decoder accepts (a changed value) must still load or fail cleanly.
        FbxManager* pManager = FbxManager::Create();
        FbxScene* pScene = FbxScene::Create(pManager, "");
        if (!ReadSceneRecords(vRecords, *pScene, strError))
        {
            EXPECT_FALSE(strError.empty());
        }
        pManager->Destroy();
    }
    EXPECT_GT(nFailures, 0);
}

TEST(FbxBinary, RealsReadAsIntegersClampToTheIntegerRange)
{
    // Found by fuzzing: a damaged real read where an integer is wanted must not overflow the cast.
    EXPECT_EQ(SFbxValue::Double(4.2e299).AsLong(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(SFbxValue::Double(-4.8e232).AsLong(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(SFbxValue::Double(std::nan("")).AsLong(), 0);
    EXPECT_EQ(SFbxValue::Double(-7.9).AsLong(), -7);
    const std::vector<int32_t> vInts = SFbxValue::Doubles({1e300, -1e300, 3.5}).AsInts();
    EXPECT_EQ(vInts, (std::vector<int32_t>{std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 3}));
    FbxManager* pManager = FbxManager::Create();
    FbxNode* pNode = FbxNode::Create(pManager, "n");
    pNode->Visibility.Set(1e300);
    EXPECT_EQ(static_cast<FbxProperty&>(pNode->Visibility).Get<FbxLongLong>(), std::numeric_limits<FbxLongLong>::max());
    pManager->Destroy();
}
