#pragma once

#include "export/geometry/STreeGeometryChunk.h"
#include "export/textures/STextureData.h"
#include "export/textures/STextureOptions.h"
#include "export/textures/STextureSummary.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CBone;
class CNode;
struct SAssetMaterial;
struct SAssetPackageOptions;
enum EMapLayer : int32_t;

// The snapshot one export takes of a computed model. So far it holds what the nodes hand over:
// the chunks and bones, with the two export options nodes read (the selected-only switch and the level of
// detail being exported).
class CTreeGeometry
{
public:
    void AddChunk(const STreeGeometryChunk& sChunk) { m_vChunks.push_back(sChunk); }
    const std::vector<STreeGeometryChunk>& GetChunks() const { return m_vChunks; }
    // Records a bone of a node; the bone stays the node's.
    void AddBone(CBone* pBone, CNode* pNode) { m_vBones.emplace_back(pBone, pNode); }
    const std::vector<std::pair<CBone*, CNode*>>& GetBones() const { return m_vBones; }

    // How the mip levels of a DDS file are filtered (and whether an alpha-tested TIFF gets its side file).
    enum EMipHandling
    {
        MIP_PLAIN = 0,
        MIP_ALPHA_COVERAGE = 1,
        MIP_NORMAL_MAP = 2
    };

    // Loads the maps of a material as adjusted three-channel float images of one common size.
    // False when a map had no image and fFill was not given; that output is left untouched.
    bool LoadTexturesToSameSize(SAssetMaterial* pMaterial, std::vector<EMapLayer> vLayers, bool bFill,
                                const std::vector<STextureData*>& vOutputs);
    bool LoadTexture(SAssetMaterial* pMaterial, EMapLayer eLayer, bool bFill, STextureData& sOut);
    // Loads two maps to one size and merges them into one four-channel image: colour plus alpha.
    bool LoadMergedTexture(SAssetMaterial* pMaterial, EMapLayer eColorLayer, EMapLayer eAlphaLayer, bool bFill,
                           STextureData& sOut);
    // Writes a float image in the format the path's extension names; DDS files get their mip levels.
    bool SaveTexture(std::string strPath, bool bGrey, const STextureData& sData, bool bToSrgb,
                     STextureSummary* pSummary, EMipHandling eMips, SAssetPackageOptions* pPackage);

    bool m_bSelectedOnly = false;
    int m_nLod = 0;
    // The export options texture work reads.
    STextureOptions m_sTextureOptions;
    // Material keys whose maps were rendered into an atlas, with the material's two-sided flag.
    std::map<unsigned int, bool> m_mapAtlasMaterials;
    // Raised while the game texture packer loads its inputs.
    bool m_bPackingTextures = false;

private:
    std::vector<STreeGeometryChunk> m_vChunks;
    std::vector<std::pair<CBone*, CNode*>> m_vBones;
};
