#include "assets/mesh/MeshTextFiles.h"

#include "assets/mesh/CObjMeshFile.h"
#include "assets/mesh/CVqmMeshFile.h"

#include "ziz/core/ZizSysApp.h"
#include "ziz/core/ZizTextScanner.h"

#include <strings.h>

bool MeshTextFiles::OpenScanner(ZizTextScanner& cScanner, const std::string& strPath)
{
    if (strPath.empty() || !cScanner.Open(strPath.c_str()))
        return false;
    cScanner.SetCommaDelimiter(true);
    cScanner.SetSpaceDelimiter(true);
    cScanner.SetQuotesDelimitStrings(true);
    cScanner.SetReadIntsAsFloats(true);
    return true;
}

FILE* MeshTextFiles::OpenForWriting(const std::string& strPath)
{
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    if (pFile == nullptr)
        ZizPrintToConsole("<error> Could not save file [%s]\n", strPath.c_str());
    return pFile;
}

float MeshTextFiles::SizeFactor(const SMeshInfo& cMesh, int nLod)
{
    return (cMesh.m_bUnitized && nLod != 0) ? cMesh.m_vLods[nLod].m_fOrigScale : cMesh.m_vLods[0].m_fOrigScale;
}

bool MeshTextFiles::Close(FILE* pFile)
{
    const bool bWritten = std::ferror(pFile) == 0;
    return std::fclose(pFile) == 0 && bWritten;
}

bool MeshTextFiles::SaveMesh(const SMeshInfo& cMesh, int nLod, const std::string& strPath, bool bQuads)
{
    if (strPath.empty())
        return true;
    const size_t uiDot = strPath.rfind('.');
    if (uiDot != std::string::npos && strcasecmp(strPath.c_str() + uiDot + 1, "vqm") == 0)
        return CVqmMeshFile::Save(cMesh, nLod, strPath);
    return CObjMeshFile::Save(cMesh, nLod, strPath, bQuads);
}
