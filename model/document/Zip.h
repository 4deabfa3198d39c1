#pragma once

#include <string>

namespace Zip
{

// Packs every file below sourceFolder into a new zip archive at archivePath, each under its path
// relative to sourceFolder with "/" separators; folders themselves get no entries. True when
// every file was stored. The archive is written beside its target and renamed over it only on
// success, so a failed packing leaves an earlier archive of that name as it was.
bool ZipDirectory(const std::string& sourceFolder, const std::string& archivePath);

} // namespace Zip
