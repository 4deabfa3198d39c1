#include "model/node/NodeXMLData.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

namespace
{

// A document whose root holds the given children.
std::unique_ptr<ZizMasterXMLInterface> Document(const std::string& strChildren)
{
    auto pXml = std::make_unique<ZizMasterXMLInterface>();
    EXPECT_TRUE(pXml->LoadDataFromString("<Extra>" + strChildren + "</Extra>"));
    return pXml;
}

} // namespace

TEST(NodeXMLData, CountedListsTrustOnlyWhatTheDataHolds)
{
    // Three little-endian floats 1, 2, 3 as Base64.
    const std::string strData = "<Data>AACAPwAAAEAAAEBA</Data>";
    struct SCase
    {
        std::string m_strXml;
        bool m_bResult;
        size_t m_uiSize;
    };
    const SCase aCases[] = {
        {"<Count>3</Count>" + strData, true, 3},
        {"<Count>2</Count>" + strData, true, 2}, // longer data is fine
        {strData, true, 0},                      // no count: empty
        {"<Count>0</Count>", true, 0},
        {"<Count>-4</Count>" + strData, false, 0},                   // negative
        {"<Count>4</Count>" + strData, false, 0},                    // more than the data holds
        {"<Count>2000000000</Count>" + strData, false, 0},           // absurd, never allocated
        {"<Count>3</Count>", false, 0},                              // data missing
        {"<Count>3</Count><Data>AACAPwAA!!AAAEBA</Data>", false, 0}, // not Base64
    };
    for (const SCase& c : aCases)
    {
        auto pXml = Document(c.m_strXml);
        std::vector<float> v = {9.0f};
        EXPECT_EQ(ReadCountedData(pXml.get(), "Count", "Data", v), c.m_bResult) << c.m_strXml;
        ASSERT_EQ(v.size(), c.m_uiSize) << c.m_strXml;
        for (size_t i = 0; i < v.size(); ++i)
            EXPECT_EQ(v[i], float(i + 1));
    }
}

TEST(NodeXMLData, ExactReadsLeaveTheTargetAloneOnFailure)
{
    auto pXml = Document("<Short>AACAPw==</Short><Bad>AAC*PwAAAEAA</Bad><Good>AACAPwAAAEA=</Good>");
    float af[2] = {7.0f, 7.0f};
    EXPECT_FALSE(ReadDataExactly(pXml.get(), "Short", reinterpret_cast<char*>(af), sizeof(af)));
    EXPECT_FALSE(ReadDataExactly(pXml.get(), "Bad", reinterpret_cast<char*>(af), sizeof(af)));
    EXPECT_FALSE(ReadDataExactly(pXml.get(), "Missing", reinterpret_cast<char*>(af), sizeof(af)));
    EXPECT_EQ(af[0], 7.0f);
    EXPECT_EQ(af[1], 7.0f);
    EXPECT_TRUE(ReadDataExactly(pXml.get(), "Good", reinterpret_cast<char*>(af), sizeof(af)));
    EXPECT_EQ(af[0], 1.0f);
    EXPECT_EQ(af[1], 2.0f);
}
