#pragma once

#include "platform/usd/SdfPath.h"

#include <set>
#include <string>

// A prim name every USD reader accepts: whitespace becomes "_" (a run of it one "_"), "-" becomes
// "_", every other character outside [A-Za-z0-9_] (a non-ASCII character counts once) becomes "_",
// and a name that starts with a digit or is empty gets a leading "_". A valid name comes back as it is.
std::string SanitizeUSDName(const std::string& strName);

// The file-name form of a name: only whitespace and "-" are replaced as above, so dots and the
// rest of the name stay.
std::string SanitizeUSDFileName(const std::string& strName);

// The name made safe and then unique within the set (a taken name gets "_2", "_3", ...); the
// result is added to the set.
std::string UniqueUSDName(const std::string& strName, std::set<std::string>& setUsed);

// A valid prim path as it is; otherwise every part between "/" or "\" made safe with SanitizeUSDName.
pxr::SdfPath SanitizeUSDPath(std::string strPath);
