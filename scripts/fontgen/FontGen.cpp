// Renders the program's bitmap font file from a TrueType font. Runs at build time under Qt's
// offscreen platform, so it needs no display and no OpenGL.
//
//   verdelune_fontgen <font.ttf> <output.fnt> [cell height in texels]
//
// Output layout (little-endian): magic 6666, texture width, texture height, cell height,
// 256 glyph records (top row, left column, bottom row, right column, present flag, advance
// as a fraction of the cell height), then one coverage byte per texel, top row first.

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{

constexpr int32_t c_nMagic = 6666;
constexpr int c_nTextureWidth = 1024;
constexpr int c_nTextureHeight = 512;
constexpr int c_nPadding = 2; // empty texels between cells, so filtering never reaches a neighbour
constexpr int c_nFirstGlyph = 32;
constexpr int c_nLastGlyph = 126;

struct SGlyph
{
    uint32_t m_uTop = 0, m_uLeft = 0, m_uBottom = 0, m_uRight = 0, m_uPresent = 0;
    float m_fAdvance = 0.0f;
};

void Append32(QByteArray& a, uint32_t u)
{
    for (int i = 0; i < 4; ++i)
        a.append(char((u >> (8 * i)) & 0xff));
}

void AppendFloat(QByteArray& a, float f)
{
    uint32_t u = 0;
    std::memcpy(&u, &f, 4);
    Append32(a, u);
}

// Picks the largest pixel size whose line height fits the cell.
QFont FitFont(const QString& strFamily, int nCellHeight)
{
    QFont cFont(strFamily);
    cFont.setHintingPreference(QFont::PreferNoHinting);
    for (int nPixels = nCellHeight; nPixels > 4; --nPixels)
    {
        cFont.setPixelSize(nPixels);
        if (QFontMetricsF(cFont).height() <= nCellHeight)
            break;
    }
    return cFont;
}

// Draws every printable ASCII glyph into its own cell, advancing left to right, row by row.
bool RenderGlyphs(const QFont& cFont, int nCellHeight, QImage& cImage, std::vector<SGlyph>& vGlyphs)
{
    const QFontMetricsF cMetrics(cFont);
    QPainter cPainter(&cImage);
    cPainter.setRenderHint(QPainter::TextAntialiasing);
    cPainter.setFont(cFont);
    cPainter.setPen(Qt::white);

    int nX = c_nPadding, nY = c_nPadding;
    for (int c = c_nFirstGlyph; c <= c_nLastGlyph; ++c)
    {
        const QString strChar(QChar::fromLatin1(char(c)));
        const int nAdvance = int(std::lround(cMetrics.horizontalAdvance(strChar)));
        if (nX + nAdvance + c_nPadding > cImage.width())
        {
            nX = c_nPadding;
            nY += nCellHeight + c_nPadding;
        }
        if (nY + nCellHeight + c_nPadding > cImage.height())
            return false;
        cPainter.drawText(QPointF(nX, nY + cMetrics.ascent()), strChar);
        SGlyph& cGlyph = vGlyphs[size_t(c)];
        cGlyph = {uint32_t(nY),
                  uint32_t(nX),
                  uint32_t(nY + nCellHeight),
                  uint32_t(nX + nAdvance),
                  1,
                  float(nAdvance) / float(nCellHeight)};
        nX += nAdvance + c_nPadding;
    }
    return true;
}

QByteArray FontFile(const QImage& cImage, int nCellHeight, const std::vector<SGlyph>& vGlyphs)
{
    QByteArray a;
    Append32(a, uint32_t(c_nMagic));
    Append32(a, uint32_t(cImage.width()));
    Append32(a, uint32_t(cImage.height()));
    Append32(a, uint32_t(nCellHeight));
    for (const SGlyph& g : vGlyphs)
    {
        Append32(a, g.m_uTop);
        Append32(a, g.m_uLeft);
        Append32(a, g.m_uBottom);
        Append32(a, g.m_uRight);
        Append32(a, g.m_uPresent);
        AppendFloat(a, g.m_fAdvance);
    }
    for (int y = 0; y < cImage.height(); ++y)
        a.append(reinterpret_cast<const char*>(cImage.constScanLine(y)), cImage.width());
    return a;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication cApp(argc, argv);
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s <font.ttf> <output.fnt> [cell height]\n", argv[0]);
        return 2;
    }
    const int nCellHeight = argc > 3 ? std::atoi(argv[3]) : 64;
    if (nCellHeight < 8 || nCellHeight > 128)
    {
        std::fprintf(stderr, "fontgen: the cell height must be 8 to 128 texels\n");
        return 2;
    }

    const int nFontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    const QStringList lFamilies = QFontDatabase::applicationFontFamilies(nFontId);
    if (nFontId < 0 || lFamilies.isEmpty())
    {
        std::fprintf(stderr, "fontgen: cannot read the font '%s'\n", argv[1]);
        return 1;
    }

    QImage cImage(c_nTextureWidth, c_nTextureHeight, QImage::Format_Grayscale8);
    cImage.fill(0);
    std::vector<SGlyph> vGlyphs(256);
    if (!RenderGlyphs(FitFont(lFamilies.first(), nCellHeight), nCellHeight, cImage, vGlyphs))
    {
        std::fprintf(stderr, "fontgen: the glyphs do not fit a %dx%d texture\n", c_nTextureWidth, c_nTextureHeight);
        return 1;
    }

    // Written beside the target and renamed over it, so a failed run leaves no half file.
    QSaveFile cFile(QString::fromLocal8Bit(argv[2]));
    if (!cFile.open(QIODevice::WriteOnly) || cFile.write(FontFile(cImage, nCellHeight, vGlyphs)) < 0 || !cFile.commit())
    {
        std::fprintf(stderr, "fontgen: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
