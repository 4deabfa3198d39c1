#include "tests/render/ShaderTestFolders.h"

#include "tests/support/TestSysApp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

std::string ShippedExePath()
{
    return std::string(VERDELUNE_BUILD_DIR) + "/bin";
}

CShaderFolders::CShaderFolders()
{
    QDir cRoot(m_cDir.path());
    for (const char* pszFolder : {"bin", "standard_shaders", "render_modes", "texture_packing"})
        cRoot.mkpath(pszFolder);
    for (const char* pszFolder : {"standard_shaders", "render_modes"})
    {
        const QString strSource = QString(VERDELUNE_BUILD_DIR) + "/" + pszFolder;
        for (const QString& strFile : QDir(strSource).entryList(QDir::Files))
            QFile::copy(strSource + "/" + strFile, m_cDir.path() + "/" + pszFolder + "/" + strFile);
    }
}

void CShaderFolders::Use() const
{
    TestSysApp::Get().m_strExePath = ExePath();
}

std::string CShaderFolders::ExePath() const
{
    return m_cDir.path().toStdString() + "/bin";
}

std::string CShaderFolders::ShadersPath() const
{
    return ExePath() + "/../standard_shaders/";
}

std::string CShaderFolders::ModesPath() const
{
    return ExePath() + "/../render_modes/";
}

void CShaderFolders::Write(const std::string& strRelative, const std::string& strText) const
{
    QFile cFile(m_cDir.path() + "/" + QString::fromStdString(strRelative));
    cFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    cFile.write(strText.data(), qint64(strText.size()));
}

void CShaderFolders::Touch(const std::string& strRelative, int nSecondsFromNow) const
{
    QFile cFile(m_cDir.path() + "/" + QString::fromStdString(strRelative));
    cFile.open(QIODevice::ReadWrite);
    cFile.setFileTime(QDateTime::currentDateTime().addSecs(nSecondsFromNow), QFileDevice::FileModificationTime);
}
