#include "ziz/xml/ZizXMLInterface.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

struct SVector
{
    const char* m_szPlain;
    const char* m_szEncoded;
};

// The test vectors of RFC 4648, section 10.
const SVector c_asRfcVectors[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
};

} // namespace

TEST(ZizXMLBase64, EncodesAndDecodesTheRfcVectors)
{
    for (const SVector& vector : c_asRfcVectors)
    {
        unsigned int size = static_cast<unsigned int>(std::strlen(vector.m_szPlain));
        std::string encoded = "stale";
        EXPECT_TRUE(ZizXMLInterface::Base64Encode(vector.m_szPlain, size, encoded));
        EXPECT_EQ(encoded, vector.m_szEncoded);

        char buffer[8] = {};
        EXPECT_TRUE(ZizXMLInterface::Base64Decode(vector.m_szEncoded, buffer, size)) << vector.m_szEncoded;
        EXPECT_EQ(std::string(buffer, size), vector.m_szPlain);
    }
}

TEST(ZizXMLBase64, RoundTripsEveryByteValue)
{
    char bytes[256];
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    std::string encoded;
    ZizXMLInterface::Base64Encode(bytes, 256, encoded);
    EXPECT_EQ(encoded.size(), 344u);
    char decoded[256];
    ASSERT_TRUE(ZizXMLInterface::Base64Decode(encoded, decoded, 256));
    EXPECT_EQ(std::memcmp(bytes, decoded, 256), 0);
}

TEST(ZizXMLBase64, GuidNeedsTwentyTwoCharacters)
{
    const char guid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, char(0xFF)};
    std::string encoded;
    ZizXMLInterface::Base64Encode(guid, 16, encoded);
    ASSERT_EQ(encoded.size(), 24u);
    EXPECT_EQ(encoded.substr(22), "==");

    char buffer[16];
    std::memset(buffer, 0x5A, sizeof buffer);
    EXPECT_FALSE(ZizXMLInterface::Base64Decode(encoded.substr(0, 21), buffer, 16));
    for (char c : buffer)
        EXPECT_EQ(c, 0x5A) << "a short text leaves the buffer untouched";
    EXPECT_TRUE(ZizXMLInterface::Base64Decode(encoded.substr(0, 22), buffer, 16));
    EXPECT_EQ(std::memcmp(buffer, guid, 16), 0);
}

TEST(ZizXMLBase64, DecodesOnlyTheRequestedBytes)
{
    char buffer[3] = {};
    EXPECT_TRUE(ZizXMLInterface::Base64Decode("Zm9vYmFy!!! trailing junk", buffer, 3));
    EXPECT_EQ(std::string(buffer, 3), "foo");
    // Padding reads as zero bits wherever it stands.
    char padded[3] = {1, 1, 1};
    EXPECT_TRUE(ZizXMLInterface::Base64Decode("Zg==", padded, 3));
    EXPECT_EQ(padded[0], 'f');
    EXPECT_EQ(padded[1], 0);
    EXPECT_EQ(padded[2], 0);
}

TEST(ZizXMLBase64, RefusesInvalidCharactersAmongTheNeededOnes)
{
    const char* invalid[] = {"Zm9 v", "Zm9\nv", "Zm9-v", "Zm9\x80v"};
    for (const char* text : invalid)
    {
        char buffer[3];
        EXPECT_FALSE(ZizXMLInterface::Base64Decode(text, buffer, 3)) << text;
    }
}
