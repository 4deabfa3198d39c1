#include "ziz/gl/ZizOpenGL.h"

#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"
#include "ziz/gl/ZizTextureText.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::vector<char> FontFile()
{
    std::ifstream cFile(std::string(VERDELUNE_BUILD_DIR) + "/app_data/verdana_large.fnt", std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(cFile), std::istreambuf_iterator<char>());
}

uint32_t Read32(const std::vector<char>& v, size_t nOffset)
{
    uint32_t u;
    std::memcpy(&u, v.data() + nOffset, 4);
    return u;
}

// The font's own numbers, read here from the file independently of the class under test.
struct SFontFacts
{
    explicit SFontFacts(const std::vector<char>& v) : m_nHeight(v.size() > 16 ? Read32(v, 12) : 0)
    {
        for (int c = 0; c < 256 && v.size() >= 6160; ++c)
        {
            float fFraction;
            std::memcpy(&fFraction, v.data() + 16 + 24 * c + 20, 4);
            m_aAdvance[c] = fFraction * float(m_nHeight);
        }
    }
    // Width in texels of the bytes 32 to 127 of a string.
    float Width(const std::string& str) const
    {
        float f = 0.0f;
        for (unsigned char c : str)
            if (c >= 32 && c <= 127)
                f += m_aAdvance[c];
        return f;
    }
    uint32_t m_nHeight;
    float m_aAdvance[256] = {};
};

class ZizTextureTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_cContext.IsValid());
        m_cContext.MakeCurrent();
        ASSERT_GT(m_vFont.size(), 6160u) << "the build renders app_data/verdana_large.fnt";
        TestSysApp::Get().TakeConsole();
    }

    void InitializeFont()
    {
        std::vector<char> vBytes = m_vFont;
        ASSERT_TRUE(m_cText.Initialize(vBytes.data(), unsigned(vBytes.size())));
    }

    // The x translation a Draw leaves on the modelview matrix, in font texels.
    float DrawnAdvance(const std::string& str, float fLimit)
    {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        m_cText.PrepareForDrawing(true);
        m_cText.Draw(str, fLimit);
        float aMatrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, aMatrix);
        return aMatrix[12] / aMatrix[0];
    }

    // The font is built once per process in the context current at the time, so the tests of
    // the text share one context. It goes before the application object does: a context left
    // alive when the display closes can hang the driver at exit.
    static void SetUpTestSuite() { s_pContext = new GLTestContext(480, 96); }
    static void TearDownTestSuite()
    {
        delete s_pContext;
        s_pContext = nullptr;
    }

    static inline GLTestContext* s_pContext = nullptr;
    GLTestContext& m_cContext = *s_pContext;
    std::vector<char> m_vFont = FontFile();
    SFontFacts m_cFacts{m_vFont};
    ZizTextureText m_cText;
};

} // namespace

TEST_F(ZizTextureTextTest, WithoutAFontNothingIsMeasuredOrDrawnAndBadFontsAreRefused)
{
    if (ZizTextureText::IsInitialized())
        GTEST_SKIP() << "the font of this process is already built";

    m_cText.SetSize(10.0f);
    m_cText.SetAlignment(TEXT_ALIGN_MIDDLE_CENTER);
    EXPECT_EQ(m_cText.GetStringWidth("abc"), 0.0f);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "<error> ZizTextureText is not initialized.\n");
    float fX, fY, fWidth, fHeight;
    m_cText.m_pDef->GetAlignBounds("abc", fX, fY, fWidth, fHeight);
    EXPECT_EQ(fWidth, 0.0f);
    EXPECT_EQ(fHeight, 10.0f);
    EXPECT_EQ(fY, -5.0f);
    EXPECT_FALSE(m_cText.WouldBeLimited(5.0f, "abc"));
    m_cText.Draw("abc");
    m_cText.PrepareForDrawing(true);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error> ZizTextureText is not initialized.\n<error> ZizTextureText is not initialized.\n"
              "<error> ZizTextureText is not initialized.\n");

    auto Refused = [&](std::vector<char> v, const char* pReason)
    {
        EXPECT_FALSE(m_cText.Initialize(v.data(), unsigned(v.size()))) << pReason;
        EXPECT_FALSE(ZizTextureText::IsInitialized()) << pReason;
        const std::string strConsole = TestSysApp::Get().TakeConsole();
        EXPECT_NE(strConsole.find(std::string("The bitmap font was refused: ") + pReason), std::string::npos)
            << strConsole;
    };
    auto Patched = [&](size_t nOffset, uint32_t u)
    {
        std::vector<char> v = m_vFont;
        std::memcpy(v.data() + nOffset, &u, 4);
        return v;
    };
    Refused(Patched(0, 6667), "it is not a font file");
    Refused(std::vector<char>(m_vFont.begin(), m_vFont.begin() + 12), "the data ends within the header");
    Refused(std::vector<char>(m_vFont.begin(), m_vFont.begin() + 6000), "the data ends within the glyph records");
    Refused(std::vector<char>(m_vFont.begin(), m_vFont.end() - 1), "the data ends within the texels");
    Refused(Patched(4, 0xffffffffu), "the texture size is empty or larger than the card allows");
    Refused(Patched(8, 0), "the texture size is empty or larger than the card allows");
    Refused(Patched(12, 0), "the glyph height is not within the texture");
    // Sides within the card's limit whose texels the data does not hold.
    Refused(Patched(4, 8192), "the data ends within the texels");

    InitializeFont();
    EXPECT_TRUE(ZizTextureText::IsInitialized());
    std::vector<char> vGarbage(4, 0);
    EXPECT_TRUE(m_cText.Initialize(vGarbage.data(), 4)); // built once, never again
}

TEST_F(ZizTextureTextTest, MeasuresAndAlignsWithTheFontsAdvances)
{
    InitializeFont();
    const float fHeight = float(m_cFacts.m_nHeight);
    m_cText.SetSize(fHeight / 2.0f);
    EXPECT_FLOAT_EQ(m_cText.GetStringWidth("Hello, World"), m_cFacts.Width("Hello, World") / 2.0f);
    EXPECT_EQ(m_cText.GetStringWidth(std::string("\x01\x1f\x80\xff\xe9", 5)), 0.0f);
    EXPECT_EQ(m_cText.GetStringWidth(""), 0.0f);

    m_cText.SetSize(10.0f);
    const float w = m_cText.GetStringWidth("Tree");
    const float aExpected[13][2] = {{0, -10},    {-w / 2, -10}, {-w, -10},       {0, -5},     {-w / 2, -5},
                                    {-w, -5},    {0, -1.9f},    {-w / 2, -1.9f}, {-w, -1.9f}, {0, 0},
                                    {-w / 2, 0}, {-w, 0},       {0, 0}};
    for (int nAlign = 0; nAlign <= 12; ++nAlign)
    {
        m_cText.SetAlignment(ETextAlign(nAlign));
        float fX, fY, fWidth, fBoxHeight;
        m_cText.m_pDef->GetAlignBounds("Tree", fX, fY, fWidth, fBoxHeight);
        EXPECT_FLOAT_EQ(fX, aExpected[nAlign][0]) << nAlign;
        EXPECT_FLOAT_EQ(fY, aExpected[nAlign][1]) << nAlign;
        EXPECT_FLOAT_EQ(fWidth, w);
        EXPECT_FLOAT_EQ(fBoxHeight, 10.0f);
    }
    m_cText.SetAlignment(TEXT_ALIGN_MIDDLE_CENTER);
    const ZizBox3 cBox = m_cText.GetExtents("Tree");
    EXPECT_EQ(cBox.m_vecMin, ZizVec3(-w / 2, -5.0f, -0.01f));
    EXPECT_EQ(cBox.m_vecMax, ZizVec3(w / 2, 5.0f, 0.01f));
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
}

TEST_F(ZizTextureTextTest, LimitsShortenTheStringAndEndItInPeriods)
{
    InitializeFont();
    // At the font's own height one unit is one texel and the advances are whole numbers.
    m_cText.SetSize(float(m_cFacts.m_nHeight));
    auto Width = [&](const std::string& str) { return m_cFacts.Width(str); };
    const float fBetween = (Width("a") + Width("ab")) / 2.0f;

    struct SCase
    {
        std::string m_strText;
        float m_fLimit;
        std::string m_strDrawn;
    };
    const SCase aCases[] = {
        {"abcdef", fBetween, ".."},                                  // reached by the second letter
        {"abcdefgh", (Width("abcd") + Width("abcde")) / 2, "ab..."}, // by the fifth
        {"abcdef", Width("a") / 2, "."},                             // by the first
        {"abcdef", Width("abcdef"), "abc..."},                       // exactly the whole width
        {"abcdef", Width("abcdef") + 1.0f, "abcdef"},                // never reached
        {"abcdef", 0.0f, "abcdef"},                                  // no limit
    };
    for (const SCase& cCase : aCases)
    {
        EXPECT_FLOAT_EQ(DrawnAdvance(cCase.m_strText, cCase.m_fLimit), Width(cCase.m_strDrawn)) << cCase.m_strDrawn;
        EXPECT_EQ(m_cText.WouldBeLimited(cCase.m_fLimit, cCase.m_strText), cCase.m_strDrawn != cCase.m_strText)
            << cCase.m_strDrawn;
    }
    EXPECT_FALSE(m_cText.WouldBeLimited(1.0f, ""));
    EXPECT_FALSE(m_cText.WouldBeLimited(-1.0f, "abc"));

    // Without translation the matrix is restored; DrawCentered restores the alignment.
    m_cText.SetUseTranslation(false);
    EXPECT_EQ(DrawnAdvance("abc", 0.0f), 0.0f);
    m_cText.SetAlignment(TEXT_ALIGN_TOP_RIGHT);
    m_cText.DrawCentered("abc");
    EXPECT_EQ(m_cText.GetAlignment(), TEXT_ALIGN_TOP_RIGHT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // A copy starts from the initial settings.
    ZizTextureText cCopy(m_cText);
    EXPECT_EQ(cCopy.GetAlignment(), TEXT_ALIGN_BOTTOM_LEFT);
    EXPECT_EQ(cCopy.GetSize(), 1.0f);
}

TEST_F(ZizTextureTextTest, DrawsReadableTextInAFlatProjection)
{
    InitializeFont();
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    const std::string strText = "Verdelune 0.1 (jagged quips)";
    ZizTextureText::StartFlatProjection(unsigned(m_cContext.Width()), unsigned(m_cContext.Height()));
    m_cText.SetSize(28.0f);
    m_cText.SetUseTranslation(false);
    m_cText.PrepareForDrawing(true);
    glTranslatef(10.0f, 50.0f, 0.0f);
    m_cText.Draw(strText, 0.0f);
    glTranslatef(0.0f, -40.0f, 0.0f);
    m_cText.Draw("An overlong label that is cut", 250.0f);
    ZizTextureText::EndFlatProjection();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Read back in OpenGL's row order (row 0 at the bottom) and saved upright for a person.
    const int nW = m_cContext.Width(), nH = m_cContext.Height();
    std::vector<unsigned char> vGrey(size_t(nW * nH));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glReadPixels(0, 0, nW, nH, GL_GREEN, GL_UNSIGNED_BYTE, vGrey.data());
    QImage(vGrey.data(), nW, nH, nW, QImage::Format_Grayscale8).mirrored().save(TestOutputDir() + "/texture_text.png");

    // Ink of the first line lies within its measured box (bottom at row 50, 28 rows high).
    const float fWidth = m_cText.GetStringWidth(strText);
    int nMinX = nW, nMaxX = -1, nLit = 0;
    for (int y = 45; y < nH; ++y)
        for (int x = 0; x < nW; ++x)
        {
            if (vGrey[size_t(y * nW + x)] < 128)
                continue;
            ++nLit;
            nMinX = std::min(nMinX, x);
            nMaxX = std::max(nMaxX, x);
            EXPECT_LE(y, 50 + 28) << x << "," << y;
        }
    EXPECT_GT(nLit, 400);
    EXPECT_NEAR(nMinX, 10, 4);
    EXPECT_NEAR(nMaxX, 10 + fWidth, 6);
}
