#pragma once

#include "model/skin/CSkin.h"

#include <string>

// Writes the skin's positions, texture coordinates, normals and triangles as an OBJ file.
bool WriteSkinAsObj(const CSkin& cSkin, const std::string& strPath);
