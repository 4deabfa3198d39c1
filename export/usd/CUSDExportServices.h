#pragma once

#include "assets/CAssets.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <map>
#include <string>
#include <vector>

class CTreeGeometry;
class ZizFastXMLWriter;
struct STreeGeometryBatch;

// What the USD exporters ask of an export beyond the snapshot's data: the material description
// file, the animation bake, the Lua mesh packer and texture packing. Each call names the
// snapshot it works on. The base class answers with the least honest behaviour (static poses,
// a default packing of positions, normals and texture coordinates, fixed packed-texture lists);
// the material description and game material files are the export snapshot's own, and tests
// put fixtures in its place.
class CUSDExportServices
{
public:
    // What ComputeAnimation delivers: one position per vertex record, per entry of the batch's
    // point list, or per spine point.
    enum EAnimationType
    {
        ANIMATION_VERTICES = 0,
        ANIMATION_POINTS = 1,
        ANIMATION_SPINE = 2
    };

    // One output of the texture packer.
    struct SPackedTexture
    {
        bool m_bInUse = false;
        std::string m_strFilename; // empty for a solid colour
        float m_afColor[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    };

    // The packed vertex data of one batch: four floats per vertex record for each kind the packer
    // set (a kind never set stays empty), named texture-coordinate and colour streams in the order
    // the packer first used them.
    struct SPackedData
    {
        struct SColor
        {
            std::vector<ZizVec4> m_vValues;
            bool m_bOutOfRange = false; // a value outside 0 to 1
            bool m_bAlpha = false;      // an alpha other than 1
        };
        std::vector<ZizVec4> m_vPositions;
        std::vector<ZizVec4> m_vNormals;
        std::vector<std::string> m_vTexCoordNames;
        std::map<std::string, std::vector<ZizVec2>> m_mapTexCoords;
        std::vector<std::string> m_vColorNames;
        std::map<std::string, SColor> m_mapColors;
    };

    virtual ~CUSDExportServices() = default;
    // The shared object the exporters use unless given another.
    static CUSDExportServices& Default();

    // Writes the material description file; false when it cannot be written.
    virtual bool ExportMaterials(CTreeGeometry& cGeometry, const std::string& strMaterialFile,
                                 const std::string& strExportPath);

    // 1 without animation, else the animation's frames.
    virtual unsigned GetAnimationFrameCount(const CTreeGeometry& cGeometry);
    virtual void StartAnimation(CTreeGeometry& cGeometry);
    // Moves the bake on by one frame; false when the animation has no further frame.
    virtual bool StepAnimation(CTreeGeometry& cGeometry);
    // The positions of the current frame and, when asked, of the previous one.
    virtual void ComputeAnimation(CTreeGeometry& cGeometry, EAnimationType eType, const STreeGeometryBatch* pBatch,
                                  std::vector<ZizVec3>& vOut, std::vector<ZizVec3>* pPrevious);

    // Loads the packer named by the export's mesh-packing option; false (after a console error)
    // when it cannot be used.
    virtual bool LoadMeshPacker(CTreeGeometry& cGeometry);
    virtual void PackBatch(CTreeGeometry& cGeometry, STreeGeometryBatch* pBatch, SPackedData& sData);

    // Appends a billboard level, named after the root batch, as the root batch's last child and
    // enters its material.
    virtual void GenerateBillboardLOD(CTreeGeometry& cGeometry, const std::string& strBaseName,
                                      const std::vector<EMapLayer>& vLayers);
    // Opens the game material file and starts its root element.
    virtual bool BeginGameVqmat(CTreeGeometry& cGeometry, ZizFastXMLWriter& cWriter, const std::string& strPath);
    // Packs a material's maps; one record and one name per packer output.
    virtual bool PackTextures(CTreeGeometry& cGeometry, CAssets::SMaterial* pMaterial, const std::string& strExportPath,
                              std::vector<SPackedTexture>& vPacked, std::vector<std::string>* pNames);
    virtual void WriteGamePack(CTreeGeometry& cGeometry, ZizFastXMLWriter& cWriter, CAssets::SMaterial* pMaterial,
                               const std::vector<SPackedTexture>& vPacked, bool bBillboard);
};
