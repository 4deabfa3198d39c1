#pragma once

#include "export/textures/SArea.h"

#include <vector>

// Lays the billboard views out in one square atlas at their true relative sizes, on the smallest
// side the search finds; results are fractions of the atlas. The vector keeps its order.
void PackBillboards(std::vector<SArea>& vAreas);
