#pragma once

#include "export/databuffer/SharedWriters.h"
#include "export/geometry/SExportOptions.h"
#include "ziz/math/ZizBox3.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class CTreeGeometry;
namespace Verdelune
{
class CWindStateMgr;
}
struct SAssetMaterial;
struct STreeGeometryBatch;

// What the three runtime-file exporters do alike: units, tree information, LOD selection,
// material selection, packed texture slots, collision objects and extents.

// Metres per exported unit: the unit the option names (1 Kilometer to 7 Inch), or with option 0
// the unit whose six-foot man is nearest the scene's man height; any other option: feet.
float RuntimeMetersPerUnit(float fManHeight, int nConvertUnit);
// The swap flag, the metres per unit and the model's information entries in key order.
void FillRuntimeTreeInfo(VerdeluneDataBuffer::Shared::CTreeInfoWriter& cTreeInfo, const CTreeGeometry& cGeometry);
// The file name of the path without folders and without its last extension.
std::string RuntimeBaseName(const std::string& strPath);
// Generates the billboard LOD when the "Grouping:LOD" option asks for it and keeps only the LOD
// batches the option exports; true when a billboard LOD was generated.
bool PrepareRuntimeLods(CTreeGeometry& cGeometry, const std::string& strBaseName);
// Whether a material of that name is exported at that "Grouping:LOD" option.
bool IsRuntimeBillboardMaterial(const std::string& strName);
bool ExportsRuntimeMaterial(const std::string& strName, int nGroupingLod);
// One map record per packed texture slot, used or not; none when the material cannot be packed.
void FillRuntimeMaterialMaps(std::vector<VerdeluneDataBuffer::Shared::CMaterialMapWriter>& vMaps,
                             CTreeGeometry& cGeometry, SAssetMaterial& sMaterial, const std::string& strPath);
void FillRuntimeCollisionObjects(std::vector<VerdeluneDataBuffer::Shared::CCollisionObjectWriter>& vObjects,
                                 const CTreeGeometry& cGeometry);
// The text after its leading "_" characters.
std::string WithoutLeadingUnderscores(const std::string& strName);
// Grows the box by the valid boxes of the batch (when it has vertices) and of its children,
// stopping when the export is cancelled.
void GrowRuntimeExtents(ZizBox3& cBox, const STreeGeometryBatch* pBatch);
// The vector divided by its length, unless that is 0.
ZizVec3 NormalisedOrZero(const ZizVec3& vec);
// The export dialog options every runtime file offers.
void InsertRuntimeExportOptions(std::set<SExportOptions::EExportProperties>& setProperties);
// The model's wind state (the snapshot's own without a model), which the wind records copy.
Verdelune::CWindStateMgr& RuntimeWindState(CTreeGeometry& cGeometry);
// Calls fnMaterial for every material the "Grouping:LOD" option exports, in id order, reporting
// "Packing textures" progress over all of them.
void VisitRuntimeMaterials(CTreeGeometry& cGeometry, const std::function<void(int, SAssetMaterial&)>& fnMaterial);
