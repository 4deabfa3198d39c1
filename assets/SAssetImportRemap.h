#pragma once

#include <map>

// The ids the assets of an imported model file had, mapped to the ids they received.
struct SAssetImportRemap
{
    std::map<unsigned int, unsigned int> m_mapMaterials;
    std::map<unsigned int, unsigned int> m_mapMeshes;
    std::map<unsigned int, unsigned int> m_mapRoughness;
    std::map<unsigned int, unsigned int> m_mapMasks;
};
