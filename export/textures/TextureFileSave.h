#pragma once

#include "export/geometry/CTreeGeometry.h"

#include <FreeImage.h>

#include <string>

// Saves an image already in its final pixel format; "gnf" targets are written as DDS. The
// summary names the file, format and size written.
bool DoActualImageSave(FIBITMAP* pImage, const std::string& strPath, CTreeGeometry::EMipHandling eMips,
                       STextureSummary* pSummary);

// Compresses the image into a DDS file (DXT5 from 32 bits, DXT1 otherwise) with every mip level.
bool WriteDDS(FIBITMAP* pImage, const std::string& strPath, CTreeGeometry::EMipHandling eMips,
              STextureSummary* pSummary);

// The next smaller level of a 32-bit image, each pixel filtered from a 2 x 2 block.
FIBITMAP* BuildMipLevel(FIBITMAP* pLevel, CTreeGeometry::EMipHandling eMips);

// The path with its extension (from the last '.') replaced, or the extension appended.
std::string ReplaceExtension(const std::string& strPath, const std::string& strExtension);
