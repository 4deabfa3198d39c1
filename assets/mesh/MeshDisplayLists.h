#pragma once

#include "assets/SMeshInfo.h"

#include <string>

// OpenGL display lists of meshes, for the icons of forces, lights and the wind fan and for mesh
// previews. They need a current (compatibility) context.
namespace MeshDisplayLists
{
// The triangles of the first level: normal, texture coordinates and stored position per corner.
unsigned FromMesh(const SMeshInfo& cMesh);
// A built-in text mesh file as a list; a file that cannot be read gives an empty list and a message.
unsigned FromVqmFile(const std::string& strPath);
} // namespace MeshDisplayLists
