#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

class ZizProperty;

// The ids the assets of an imported model file had, mapped to the ids they received, and the
// force names the import had to change.
struct SAssetImportRemap
{
    std::map<unsigned int, unsigned int> m_mapMaterials;
    std::map<unsigned int, unsigned int> m_mapMeshes;
    // Displacement images.
    std::map<unsigned int, unsigned int> m_mapRoughness;
    std::map<unsigned int, unsigned int> m_mapMasks;
    // Force name in the file to the name the force received, and the same with the "Forces:"
    // prefix of the per-force curve properties.
    std::map<std::string, std::string> m_mapForceNames;
    std::map<std::string, std::string> m_mapForcePropertyNames;
    // Properties holding space-separated force names, with the text the file gave them; they are
    // set once the forces have their final names.
    std::vector<std::pair<ZizProperty*, std::string>> m_vForceListProperties;
};
