#pragma once

#include "assets/SMeshInfo.h"

#include <QString>

#include <map>
#include <string>

struct FIBITMAP;

// A thumbnail request and its result. Copies share the image and the mesh; whoever holds the
// result last (the loader until it hands the result over, then the caller) releases them.
struct SIconLoad
{
    QString m_strPath;
    std::map<std::string, std::string> m_mapTreeInfo;
    FIBITMAP* m_pImage = nullptr;          // 32 bits, longer side 512, first row in memory on top
    SMeshInfo::SLod* m_pMeshLod = nullptr; // a mesh file's geometry, its file name set to the path
};
