#pragma once

#include "assets/SMeshInfo.h"

#include <cstdio>
#include <string>

class ZizTextScanner;

// What the text mesh formats (OBJ and the built-in format) share when opened and written.
namespace MeshTextFiles
{
// Opens the scanner on the file, splitting words at spaces, tabs and commas.
bool OpenScanner(ZizTextScanner& cScanner, const std::string& strPath);
// The file opened for writing text, or null after the console message.
FILE* OpenForWriting(const std::string& strPath);
// What stored positions of level nLod are multiplied by to give the file's unscaled size.
float SizeFactor(const SMeshInfo& cMesh, int nLod);
// Closes the file; true when every write succeeded.
bool Close(FILE* pFile);
// Writes level nLod as the built-in format when the path ends in ".vqm" (any case), else as OBJ
// (faces from the quad list with bQuads). An empty path writes nothing; false on a failed write.
bool SaveMesh(const SMeshInfo& cMesh, int nLod, const std::string& strPath, bool bQuads);
} // namespace MeshTextFiles
