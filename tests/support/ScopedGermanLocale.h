#pragma once

#include <string>

// Switches the C locale to German (decimal comma) for one scope, as Qt does at start-up from the
// environment, and restores the locale and LOCPATH before it ends. The machines carry only the C
// locales, so the German one is compiled once per test program with localedef into a temporary
// folder that LOCPATH names.
class ScopedGermanLocale
{
public:
    ScopedGermanLocale();
    ~ScopedGermanLocale();
    ScopedGermanLocale(const ScopedGermanLocale&) = delete;
    ScopedGermanLocale& operator=(const ScopedGermanLocale&) = delete;

    // False when the locale could not be made or set; Reason() says why.
    bool IsActive() const { return m_bActive; }
    const std::string& Reason() const { return m_strReason; }

private:
    bool m_bActive = false;
    std::string m_strReason;
    std::string m_strOldLocale;
    bool m_bHadLocPath = false;
    std::string m_strOldLocPath;
};
