#include "ziz/gl/ZizTextureText.h"

#include "ziz/core/ZizSysApp.h"

ZizTextureTextDef::SFontAttributes ZizTextureTextDef::m_sFontAttributes;

namespace
{

bool IsMeasured(char c)
{
    // Bytes count as signed, so only 32 to 127 have a width: 128 to 255 are negative.
    return static_cast<signed char>(c) >= 32;
}

} // namespace

ZizTextureText::ZizTextureText() : m_pDef(new ZizTextureTextDef(this)) {}

ZizTextureText::ZizTextureText(const ZizTextureText&) : ZizBaseText(), m_pDef(new ZizTextureTextDef(this)) {}

ZizTextureText& ZizTextureText::operator=(const ZizTextureText&)
{
    return *this;
}

ZizTextureText::~ZizTextureText()
{
    delete m_pDef;
}

bool ZizTextureText::Initialize(char* pBytes, unsigned uLength)
{
    return m_pDef->Initialize(pBytes, uLength);
}

bool ZizTextureText::IsInitialized()
{
    return ZizTextureTextDef::m_sFontAttributes.m_bInitialized;
}

void ZizTextureText::SetAlignment(ETextAlign eAlignment)
{
    m_pDef->m_eAlignment = eAlignment;
}

ETextAlign ZizTextureText::GetAlignment() const
{
    return m_pDef->m_eAlignment;
}

void ZizTextureText::SetSize(float fSize)
{
    m_pDef->m_fSize = fSize;
}

float ZizTextureText::GetSize() const
{
    return m_pDef->m_fSize;
}

void ZizTextureText::SetUseTranslation(bool bUseTranslation)
{
    m_pDef->m_bUseTranslation = bUseTranslation;
}

float ZizTextureText::GetStringWidth(const std::string& strText) const
{
    return m_pDef->GetStringWidth(strText);
}

ZizBox3 ZizTextureText::GetExtents(const std::string& strText)
{
    return m_pDef->GetExtents(strText);
}

bool ZizTextureText::WouldBeLimited(float fLimit, const std::string& strText) const
{
    return m_pDef->WouldBeLimited(fLimit, strText);
}

void ZizTextureText::PrepareForDrawing(bool bEnableTexturing) const
{
    m_pDef->PrepareForDrawing(bEnableTexturing);
}

void ZizTextureText::Draw(const std::string& strText, float fLimit)
{
    m_pDef->Draw(strText, fLimit);
}

void ZizTextureText::DrawCentered(const std::string& strText)
{
    m_pDef->DrawCentered(strText);
}

void ZizTextureText::DrawLimited(float fLimit, const std::string& strText)
{
    m_pDef->DrawLimited(fLimit, strText);
}

void ZizTextureText::FlushCache(bool bDeleteLists)
{
    m_pDef->FlushCache(bDeleteLists);
}

ZizTextureTextDef::ZizTextureTextDef(ZizTextureText* pText) : m_pText(pText) {}

void ZizTextureTextDef::ReportNotInitialized()
{
    ZizPrintToConsole("%s", "<error> ZizTextureText is not initialized.\n");
}

float ZizTextureTextDef::GetStringWidth(const std::string& strText) const
{
    const SFontAttributes& cFont = m_sFontAttributes;
    if (!cFont.m_bInitialized)
    {
        ReportNotInitialized();
        return 0.0f;
    }
    float fAdvance = 0.0f;
    for (char c : strText)
        if (IsMeasured(c))
            fAdvance += cFont.m_aGlyphs[static_cast<unsigned char>(c)].m_fAdvance;
    return fAdvance * m_fSize / float(cFont.m_nFontHeight);
}

void ZizTextureTextDef::GetAlignBounds(const std::string& strText, float& fX, float& fY, float& fWidth,
                                       float& fHeight) const
{
    fWidth = GetStringWidth(strText);
    fHeight = m_fSize;
    // Offsets of the lower left corner from the anchor, by alignment: rows top, middle,
    // baseline, bottom; columns left, centre, right.
    static const float c_aY[4] = {-1.0f, -0.5f, -0.19f, 0.0f};
    static const float c_aX[3] = {0.0f, -0.5f, -1.0f};
    const int nAlign = int(m_eAlignment);
    if (nAlign < 0 || nAlign > TEXT_ALIGN_BOTTOM_RIGHT)
    {
        fX = fY = 0.0f;
        return;
    }
    fX = c_aX[nAlign % 3] * fWidth;
    fY = c_aY[nAlign / 3] * fHeight;
}

ZizBox3 ZizTextureTextDef::GetExtents(const std::string& strText) const
{
    float fX, fY, fWidth, fHeight;
    GetAlignBounds(strText, fX, fY, fWidth, fHeight);
    return ZizBox3(ZizVec3(fX, fY, -0.01f), ZizVec3(fX + fWidth, fY + fHeight, 0.01f));
}

int ZizTextureTextDef::LimitWalk(float fLimit, const std::string& strText, bool& bReached) const
{
    const SFontAttributes& cFont = m_sFontAttributes;
    const float fScale = m_fSize / float(cFont.m_nFontHeight);
    float fWidth = 0.0f;
    int nWalked = 0;
    bReached = false;
    for (char c : strText)
    {
        ++nWalked;
        if (IsMeasured(c))
            fWidth += cFont.m_aGlyphs[static_cast<unsigned char>(c)].m_fAdvance * fScale;
        if (fWidth >= fLimit)
        {
            bReached = true;
            break;
        }
    }
    return nWalked;
}

bool ZizTextureTextDef::WouldBeLimited(float fLimit, const std::string& strText) const
{
    if (!m_sFontAttributes.m_bInitialized || strText.empty() || !(fLimit > 0.0f))
        return false;
    bool bReached = false;
    LimitWalk(fLimit, strText, bReached);
    return bReached;
}
