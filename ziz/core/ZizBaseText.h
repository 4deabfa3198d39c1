#pragma once

#include "ziz/math/ZizBox3.h"

#include <string>

// Anchor of a text relative to the current modelview position.
enum ETextAlign
{
    TEXT_ALIGN_TOP_LEFT = 0,
    TEXT_ALIGN_TOP_CENTER = 1,
    TEXT_ALIGN_TOP_RIGHT = 2,
    TEXT_ALIGN_MIDDLE_LEFT = 3,
    TEXT_ALIGN_MIDDLE_CENTER = 4,
    TEXT_ALIGN_MIDDLE_RIGHT = 5,
    TEXT_ALIGN_BASELINE_LEFT = 6,
    TEXT_ALIGN_BASELINE_CENTER = 7,
    TEXT_ALIGN_BASELINE_RIGHT = 8,
    TEXT_ALIGN_BOTTOM_LEFT = 9,
    TEXT_ALIGN_BOTTOM_CENTER = 10,
    TEXT_ALIGN_BOTTOM_RIGHT = 11,
};

// The interface of single-line text drawn in an OpenGL view.
class ZizBaseText
{
public:
    virtual ~ZizBaseText() = default;

    virtual void SetAlignment(ETextAlign eAlignment) = 0;
    virtual ETextAlign GetAlignment() const = 0;
    virtual void SetStyle(bool bBold, bool bItalic, bool bUnderline) = 0;
    virtual void GetStyle(bool& bBold, bool& bItalic, bool& bUnderline) const = 0;
    // Hooks for text that draws from a system font; a bitmap font ignores them.
    virtual void SetFontName(const std::string& strName) = 0;
    virtual int GetFontHandle() const = 0;
    virtual void SetSize(float fSize) = 0;
    virtual float GetSize() const = 0;
    virtual ZizBox3 GetExtents(const std::string& strText) = 0;
    virtual void Draw(const std::string& strText, float fLimit) = 0;
    virtual void ReleaseFont() = 0;
};
