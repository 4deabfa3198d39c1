#include "ziz/core/ZizString.h"

#include <climits>
#include <gtest/gtest.h>

TEST(ZizString, ExtensionsSplitAtTheLastSeparator)
{
    const struct
    {
        const char* m_pPath;
        const char* m_pNoExtension;
        const char* m_pExtension;
    } cases[] = {
        {"bark.diffuse.png", "bark.diffuse", "png"},
        {"models/oak", "models/oak", ""},
        {"my.folder/file", "my", "folder/file"}, // a dot in a folder name counts too
        {"file.", "file", ""},
        {"", "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZizNoExtension(c.m_pPath, '.'), c.m_pNoExtension) << c.m_pPath;
        EXPECT_EQ(ZizExtension(c.m_pPath, '.'), c.m_pExtension) << c.m_pPath;
    }
}

TEST(ZizString, PathsSplitAtTheLastOfAnySeparator)
{
    const struct
    {
        const char* m_pPath;
        const char* m_pNoPath;
        const char* m_pPathPart;
    } cases[] = {
        {"C:\\trees\\oak.vlm", "oak.vlm", "C:\\trees\\"},
        {"/home/u/trees/oak.vlm", "oak.vlm", "/home/u/trees/"},
        {"mixed/dir\\file.txt", "file.txt", "mixed/dir\\"},
        {"oak.vlm", "oak.vlm", ""},
        {"folder/", "", "folder/"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ZizNoPath(c.m_pPath, "/\\"), c.m_pNoPath) << c.m_pPath;
        EXPECT_EQ(ZizPath(c.m_pPath, "/\\"), c.m_pPathPart) << c.m_pPath;
    }
    EXPECT_EQ(ZizNoPath("a/b\\c", "/"), "b\\c") << "only the named separators split";
}

TEST(ZizString, FormatIntGroupsThousands)
{
    const struct
    {
        int m_nValue;
        const char* m_pText;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {1001, "1,001"},
        {-1234, "-1,234"},
        {1234567, "1,234,567"},
        {2000000, "2,000,000"},
        {-999, "-999"},
        {1000000000, "1,000,000,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZizFormatInt(c.m_nValue), c.m_pText) << c.m_nValue;
}

TEST(ZizString, FormatStringHasNoLengthLimit)
{
    EXPECT_EQ(ZizFormatString("%s-%d-%.2f", "oak", 12, 0.5), "oak-12-0.50");
    std::string longText(100000, 'x');
    EXPECT_EQ(ZizFormatString("[%s]", longText.c_str()), "[" + longText + "]");
    EXPECT_EQ(ZizFormatString("ab%cde", 0), "ab") << "the text ends at its first NUL";
}

TEST(ZizString, ReplaceAndLower)
{
    EXPECT_EQ(ZizReplaceChars("a\\b\\c", '\\', '/'), "a/b/c");
    EXPECT_EQ(ZizReplaceChars("same", 'a', 'a'), "same");

    std::string text = "Oak TREE 42 _-!? \xC3\x84pfel \xC3\xA9";
    ZizConvertToLower(text);
    EXPECT_EQ(text, "oak tree 42 _-!? \xC3\x84pfel \xC3\xA9") << "bytes above 127 stay as they are";
}

TEST(ZizString, MissingStringMarker)
{
    EXPECT_STREQ(UNKNOWN_STRING, "&$UNKNOWN&$");
}
