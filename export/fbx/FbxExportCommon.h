#pragma once

#include "export/geometry/SExportOptions.h"
#include "platform/fbx/fbxsdk.h"
#include "ziz/math/ZizMatrix3.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CTreeGeometry;
struct STreeGeometryBatch;
struct STreeGeometryChunk;
struct SExportSpinePoint;

// Scene set-up and pieces of the FBX scene that both FBX exporters write the same way.
namespace FbxExportCommon
{
// Frames of the export: 1 without animation.
unsigned FrameCount(const SExportOptions& sOptions);
// The global time mode for the frame rate (the 30-frames mode at 30, else a custom rate), which
// the scene's settings declare too so that the file carries it.
void SetTimeMode(float fFps, FbxScene* pScene);
// The system unit for "Transform:Convert to unit" (0 keeps the scene's unit).
FbxSystemUnit SystemUnit(int nConvertUnit, float fManHeight);
// Creates the manager and its scene, runs the writer and releases both (and every object made
// through them); false when either cannot be made.
bool WithScene(FbxManager*& rManager, FbxScene*& rScene, const std::function<bool()>& fnWrite);
// Builds the scene in Max axes, declares the unit of "Transform:Convert to unit" and attaches the
// scene information.
void SetUpScene(FbxManager* pManager, FbxScene* pScene, CTreeGeometry& cGeometry);
// Converts the scene to the axes of "Format-specific:Axis"; false when it stays in Max axes.
bool ConvertAxes(FbxScene* pScene, int nAxis);
// The "SceneInfo" document information of the model.
FbxDocumentInfo* MakeSceneInfo(FbxManager* pManager, CTreeGeometry& cGeometry);
// Creates the file exporter and opens the path; null (and nothing left behind) when it fails.
FbxExporter* OpenExporter(FbxManager* pManager, const std::string& strPath, bool bCompatible);
// The euler angles (degrees) of a leaf reference's rotation followed by the export transform.
FbxVector4 LeafRotation(const STreeGeometryChunk& sChunk, const ZizMatrix3& matTransform);
// A spine's cubic control points: every point with two between each pair, at 1/4 and 3/4.
void SpineControlPoints(const std::vector<FbxVector4>& vPoints, FbxVector4* pOut);
// Sets the clamped uniform knot vector 0,0,0,0,1,2,...,K-7 x4.
void SetSpineKnots(FbxNurbsCurve* pCurve);
// A file texture of the exporters' settings reading the "uv0" set, connected to the material's property.
void ConnectFileTexture(FbxManager* pManager, FbxSurfacePhong* pPhong, const std::string& strName,
                        const std::string& strFile, const char* szProperty);
// The batch's polygons over all materials.
int PolygonCount(const STreeGeometryBatch* pBatch);
// Adds one polygon of the batch: a triangle's three corners, or a quad's four less any corner that
// repeats the point of the corner before it. Each corner's vertex slot goes to every index array.
void AddPolygon(FbxMesh* pMesh, const STreeGeometryBatch* pBatch, size_t nPolygon, unsigned uiMaterialGroup,
                int nMaterial, const std::vector<FbxLayerElementArrayTemplate<int>*>& vIndexArrays);
// Adds every polygon group of the batch in ascending material id, each with its material from the
// table added to the node (none when the table lacks the id).
void AddPolygonGroups(FbxMesh* pMesh, FbxNode* pNode, const STreeGeometryBatch* pBatch,
                      const std::map<uint32_t, FbxSurfacePhong*>& mapMaterials,
                      const std::vector<FbxLayerElementArrayTemplate<int>*>& vIndexArrays);
// A batch name fit for a file name: only letters, digits, "_" and "-" stay.
std::string CacheFileName(const std::string& strBatchName);
} // namespace FbxExportCommon
