#pragma once

// Our own USD layer: a stage of prims and properties that is saved as a text layer (.usda syntax).
// It lives in the pxr namespace so that code reads as it would against the real library.
#define PXR_NAMESPACE_OPEN_SCOPE                                                                                       \
    namespace pxr                                                                                                      \
    {
#define PXR_NAMESPACE_CLOSE_SCOPE }
#define PXR_NAMESPACE_USING_DIRECTIVE using namespace pxr;

#include <string>

namespace pxr
{

// An interned-looking name; here simply a string with value semantics.
class TfToken
{
public:
    TfToken() = default;
    TfToken(const char* pText) : m_strText(pText ? pText : "") {}
    TfToken(std::string strText) : m_strText(std::move(strText)) {}
    const std::string& GetString() const { return m_strText; }
    const char* GetText() const { return m_strText.c_str(); }
    bool IsEmpty() const { return m_strText.empty(); }
    bool operator==(const TfToken& o) const { return m_strText == o.m_strText; }
    bool operator!=(const TfToken& o) const { return m_strText != o.m_strText; }
    bool operator<(const TfToken& o) const { return m_strText < o.m_strText; }

private:
    std::string m_strText;
};

// Tokens tables are reached as Table->member; the table is built on first use so that
// static objects may use it during static initialisation.
template <class T> struct TfStaticTokens
{
    const T* operator->() const
    {
        static const T c_Table;
        return &c_Table;
    }
};

} // namespace pxr
