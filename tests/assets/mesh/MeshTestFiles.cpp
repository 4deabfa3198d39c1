#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/MeshLoading.h"

#include <fstream>

std::string CMeshTestFolder::Write(const std::string& strName, const std::string& strText) const
{
    const std::string strPath = Path(strName);
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
}

std::string CMeshTestFolder::Path(const std::string& strName) const
{
    return m_cDir.filePath(QString::fromStdString(strName)).toStdString();
}

SMeshInfo::SLod ReadMeshFile(const std::string& strFilename)
{
    SMeshInfo::SLod cLod;
    cLod.m_strFilename = strFilename;
    MeshLoading::ReadLevelFile(&cLod);
    return cLod;
}
