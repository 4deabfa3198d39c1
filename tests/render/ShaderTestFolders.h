#pragma once

#include <QTemporaryDir>

#include <string>

// The shipped data folders (beside build/bin) as the host reports them.
std::string ShippedExePath();

// A copy of the shipped shader folders in a temporary directory, laid out as beside an
// executable, so that tests may change and touch the files.
class CShaderFolders
{
public:
    CShaderFolders();
    // Points the test host's executable folder here.
    void Use() const;
    std::string ExePath() const;
    std::string ShadersPath() const;
    std::string ModesPath() const;
    // Writes a file under the temporary directory (relative path).
    void Write(const std::string& strRelative, const std::string& strText) const;
    // Sets a file's modification time seconds from now (negative: in the past).
    void Touch(const std::string& strRelative, int nSecondsFromNow) const;

    QTemporaryDir m_cDir;
};
