#pragma once

#include "assets/SMeshInfo.h"

#include <QTemporaryDir>

#include <string>

// A scratch folder for mesh files written by a test.
class CMeshTestFolder
{
public:
    // Writes the text to a file of that name in the folder and returns its path.
    std::string Write(const std::string& strName, const std::string& strText) const;
    std::string Path(const std::string& strName) const;

private:
    QTemporaryDir m_cDir;
};

// Reads a file through the loader's extension dispatch into a fresh level of detail.
SMeshInfo::SLod ReadMeshFile(const std::string& strFilename);
