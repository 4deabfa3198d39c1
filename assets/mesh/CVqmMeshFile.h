#pragma once

#include "assets/SMeshInfo.h"

#include <string>

class ZizTextScanner;

// The program's own text mesh format: a triangle count, then one line per corner with position,
// normal, texture coordinates and optionally a second texture pair and a colour.
class CVqmMeshFile
{
public:
    // Appends the file's triangles to the level, merging identical corners.
    static void Load(ZizTextScanner* pScanner, SMeshInfo::SLod* pLod);
    // Reads a file into level 0 of the record; false only when the file cannot be opened.
    static bool LoadForGenericUse(const std::string& strPath, SMeshInfo& cInfo);
    // Writes level nLod at its unscaled size; false (after a console message) on failure.
    static bool Save(const SMeshInfo& cMesh, int nLod, const std::string& strPath);
};
