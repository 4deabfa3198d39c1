#pragma once

#include "assets/SMeshInfo.h"

// The raw XML mesh format of exported tree geometry ("VerdeluneRaw"): objects with points,
// vertices, triangles, quads and leaf references, read into one level of detail. The text after
// the last '#' of the level's file name selects the objects of that name and their descendants.
class CRawMeshFile
{
public:
    // Appends the file's geometry and anchors; reports nothing. A file whose faces name points or
    // vertices it does not hold leaves the level as it was.
    static void Load(SMeshInfo::SLod* pLod);
};
