// The generator's season material pair for one node.
#include "model/generation/CGenerator.h"

void CGenerator::GetSeasonMaterialForNode(CNode*, int, int& material, int& alternate, bool, int*)
{
    material = 0;
    alternate = 0;
}
