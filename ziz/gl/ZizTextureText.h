#pragma once

#include "ziz/core/ZizBaseText.h"

#include <string>

class ZizTextureTextDef;

// Single-line text drawn from one process-wide bitmap font: a mipmapped texture and one display
// list per byte value, built once by Initialize from the bytes of the font file. Each text object
// holds only its size, alignment and whether drawing keeps the modelview matrix moved.
class ZizTextureText : public ZizBaseText
{
public:
    ZizTextureText();
    // A copy starts with the initial settings; assignment changes nothing.
    ZizTextureText(const ZizTextureText&);
    ZizTextureText& operator=(const ZizTextureText&);
    ~ZizTextureText() override;

    bool Initialize(char* pBytes, unsigned uLength);
    static bool IsInitialized();

    void SetAlignment(ETextAlign eAlignment) override;
    ETextAlign GetAlignment() const override;
    void SetStyle(bool, bool, bool) override {}
    void GetStyle(bool&, bool&, bool&) const override {}
    void SetFontName(const std::string&) override {}
    int GetFontHandle() const override { return 0; }
    void SetSize(float fSize) override;
    float GetSize() const override;
    void SetUseTranslation(bool bUseTranslation);

    float GetStringWidth(const std::string& strText) const;
    ZizBox3 GetExtents(const std::string& strText) override;
    bool WouldBeLimited(float fLimit, const std::string& strText) const;

    void PrepareForDrawing(bool bEnableTexturing) const;
    void Draw(const std::string& strText, float fLimit = 0.0f) override;
    void DrawCentered(const std::string& strText);
    void DrawLimited(float fLimit, const std::string& strText);
    void FlushCache(bool bDeleteLists);
    void ReleaseFont() override {}

    // A pixel-unit 2D projection for overlay text, and its undoing.
    static void StartFlatProjection(unsigned uWidth, unsigned uHeight);
    static void EndFlatProjection();

    ZizTextureTextDef* m_pDef;
};

class ZizTextureTextDef
{
public:
    struct SGlyph
    {
        float m_fU0 = 0.0f;
        float m_fU1 = 0.0f;
        float m_fV0 = 0.0f;
        float m_fV1 = 0.0f;
        bool m_bPresent = false;
        float m_fAdvance = 0.0f; // in texels
    };

    struct SFontAttributes
    {
        bool m_bInitialized = false;
        unsigned m_nTextureWidth = 0;
        unsigned m_nTextureHeight = 0;
        unsigned m_nTexture = 0;
        unsigned m_nFontHeight = 0;
        unsigned m_nListBase = 0;
        SGlyph m_aGlyphs[256];
    };

    explicit ZizTextureTextDef(ZizTextureText* pText);
    virtual ~ZizTextureTextDef() = default;

    bool Initialize(char* pBytes, unsigned uLength);
    float GetStringWidth(const std::string& strText) const;
    void GetAlignBounds(const std::string& strText, float& fX, float& fY, float& fWidth, float& fHeight) const;
    ZizBox3 GetExtents(const std::string& strText) const;
    bool WouldBeLimited(float fLimit, const std::string& strText) const;
    void PrepareForDrawing(bool bEnableTexturing) const;
    void Draw(const std::string& strText, float fLimit);
    void DrawCentered(const std::string& strText);
    void DrawLimited(float fLimit, const std::string& strText);
    void FlushCache(bool bDeleteLists);

    float m_fSize = 1.0f;
    bool m_bUseTranslation = true;
    ETextAlign m_eAlignment = TEXT_ALIGN_BOTTOM_LEFT;
    ZizTextureText* m_pText;

    static SFontAttributes m_sFontAttributes;

private:
    static void ReportNotInitialized();
    // Bytes kept by a limit walk: the number walked and whether the limit was reached.
    int LimitWalk(float fLimit, const std::string& strText, bool& bReached) const;
};
