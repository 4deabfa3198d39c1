#pragma once

#include <string>

class CFan;

// One line per property of the wind object, in list order: name, display name, kind with its
// facets or enumeration, stored/button, range, value and profile points.
std::string DumpFan(CFan& cFan);
