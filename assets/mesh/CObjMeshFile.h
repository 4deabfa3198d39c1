#pragma once

#include "assets/SMeshInfo.h"

#include <string>

class ZizTextScanner;

// Wavefront OBJ mesh files: positions, texture coordinates, normals, faces and groups are read into
// one level of detail (four-cornered faces as quads, other polygons fanned into triangles), and a
// level of detail is written back at its unscaled size.
class CObjMeshFile
{
public:
    // Appends the file's geometry to the level; reports nothing and leaves the level empty when the
    // file cannot be used. The text after the last '#' of the level's file name selects one group.
    static void Load(ZizTextScanner* pScanner, SMeshInfo::SLod* pLod);
    // Writes level nLod of the mesh; with bQuads the faces come from the quad list. False (after a
    // console message) when the file cannot be written.
    static bool Save(const SMeshInfo& cMesh, int nLod, const std::string& strPath, bool bQuads);
};
