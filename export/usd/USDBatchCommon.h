#pragma once

#include "platform/usd/Usd.h"
#include "ziz/math/ZizVec3.h"

#include <initializer_list>
#include <map>
#include <string>

class CTreeGeometry;
class CUSDHierarchy;
class CUSDLeafPrototypes;
struct STreeGeometryBatch;

// The face arrays of one batch: polygon groups by ascending material id, polygons in order.
struct SUSDFaces
{
    pxr::VtIntArray m_vCounts;
    pxr::VtIntArray m_vPointIndices;  // into the batch's point list
    pxr::VtIntArray m_vVertexIndices; // into the batch's vertex records
    pxr::VtIntArray m_vGeometryTypes; // per face, with a hierarchy only
    pxr::VtIntArray m_vHierarchy;     // per face, with a hierarchy only
    pxr::VtIntArray m_vLevels;        // per face, with a hierarchy only
};

inline pxr::GfVec3f USDVec3(const ZizVec3& v)
{
    return pxr::GfVec3f(v.x, v.y, v.z);
}

// Gives the batch's children prim names that are valid and unique among their siblings and the
// batch's other child prims (the reserved names); names already so stay, so every frame gives the same names.
void NameUSDChildren(STreeGeometryBatch& sBatch, std::initializer_list<const char*> reserved);

// Walks the polygons; with a hierarchy, the per-face geometry type, hierarchy index and level of
// each face's first vertex record.
SUSDFaces BuildUSDFaces(const STreeGeometryBatch& sBatch, CUSDHierarchy* pHierarchy);

// Whether any material of the batch's polygon groups is two-sided.
bool IsUSDBatchDoubleSided(const STreeGeometryBatch& sBatch, CTreeGeometry& cGeometry);

// Creates the extra-attribute primvars ("geom_type", "hierarchy", "hierarchy_level", "anchor",
// "spine") and sets their values.
void CreateUSDExtraPrimvars(const pxr::UsdGeomMesh& mesh, const CUSDHierarchy& cHierarchy);
// Sets their per-face indices and levels.
void SetUSDExtraIndices(const pxr::UsdGeomMesh& mesh, const SUSDFaces& sFaces, pxr::UsdTimeCode time);

// One face subset per polygon group at the mesh path + "/" + material name + "SG", bound to the
// group's material; the mesh is bound to the first group's material. A mesh export gives a new
// subset the "materialBind" family and empty indices before the current frame.
void WriteUSDMaterialSubsets(const pxr::UsdStagePtr& pStage, const std::string& strPath, const pxr::UsdGeomMesh& mesh,
                             const STreeGeometryBatch& sBatch, CTreeGeometry& cGeometry,
                             std::map<int, pxr::UsdShadeMaterial>& mapMaterials, int nFrame,
                             pxr::UsdTimeCode topologyTime, bool bGame);

// The point instancer of the batch's leaf references at the batch path + "/LeafReferences".
// Orientations are the rotations of the export transform times each reference's rotation; a
// mirroring export transform moves its mirror into the scales. A mesh export writes prototype
// indices only when prototypes exist, a game export always.
void WriteUSDLeafInstancer(const pxr::UsdStagePtr& pStage, const std::string& strPath, const STreeGeometryBatch& sBatch,
                           const CTreeGeometry& cGeometry, CUSDLeafPrototypes& cPrototypes, bool bGame);

// A material with its texture-coordinate reader (reading the named primvar) and its preview surface shader.
struct SUSDMaterialShell
{
    pxr::UsdShadeMaterial m_material;
    pxr::UsdShadeShader m_surface;
    pxr::UsdShadeShader m_reader;
};
SUSDMaterialShell DefineUSDMaterialShell(const pxr::UsdStagePtr& pStage, const std::string& strPath,
                                         const std::string& strName, bool bTwoSided, const std::string& strVarname);
