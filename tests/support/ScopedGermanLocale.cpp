#include "tests/support/ScopedGermanLocale.h"

#include "tests/support/ExternalTools.h"

#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <memory>

namespace
{

// The folder holding de_DE.UTF-8, made on first use and kept until the program ends; empty with
// the reason set when localedef is missing or fails.
const QString& LocaleFolder(std::string& strReason)
{
    static std::unique_ptr<QTemporaryDir> s_pDir;
    static QString s_qstrFolder;
    static std::string s_strReason;
    if (!s_pDir)
    {
        s_pDir = std::make_unique<QTemporaryDir>();
        const QString qstrTarget = s_pDir->filePath("de_DE.UTF-8");
        const SToolResult sResult = RunTool("localedef", {"-i", "de_DE", "-f", "UTF-8", qstrTarget});
        // localedef exits with 1 for warnings it still wrote the locale after.
        if (!sResult.m_bFound)
            s_strReason = "localedef is not installed";
        else if (sResult.m_nExitCode < 0 || sResult.m_nExitCode > 1)
            s_strReason = "localedef failed: " + sResult.m_aErrors.toStdString();
        else
            s_qstrFolder = s_pDir->path();
    }
    strReason = s_strReason;
    return s_qstrFolder;
}

} // namespace

ScopedGermanLocale::ScopedGermanLocale()
{
    m_strOldLocale = std::setlocale(LC_ALL, nullptr);
    const QString& qstrFolder = LocaleFolder(m_strReason);
    if (qstrFolder.isEmpty())
        return;
    if (const char* szOld = std::getenv("LOCPATH"))
    {
        m_bHadLocPath = true;
        m_strOldLocPath = szOld;
    }
    setenv("LOCPATH", qstrFolder.toLocal8Bit().constData(), 1);
    m_bActive = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!m_bActive)
        m_strReason = "de_DE.UTF-8 does not load from " + qstrFolder.toStdString();
}

ScopedGermanLocale::~ScopedGermanLocale()
{
    std::setlocale(LC_ALL, m_strOldLocale.c_str());
    if (m_bHadLocPath)
        setenv("LOCPATH", m_strOldLocPath.c_str(), 1);
    else
        unsetenv("LOCPATH");
}
