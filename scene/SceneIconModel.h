#pragma once

#include <string>

// The lit, textured icon models of scene objects (cameras, projectors): an OBJ mesh compiled into a
// display list scaled to a bounding-box diagonal of 1, and the two materials an icon is drawn with.
namespace SceneIconModel
{

// The path of a file in the application's scene-object data folder.
std::string Path(const char* szFile);
// Compiles the OBJ file into uiList (made even when the file cannot be read); false when the file
// could not be opened.
bool Load(unsigned& uiList, const std::string& strPath);
// The unselected (grey) and selected (yellow) icon materials; fEmissionAlpha is the alpha of the
// black emission colour.
void CompileMaterials(unsigned& uiNormal, unsigned& uiSelected, float fEmissionAlpha);

} // namespace SceneIconModel
