#pragma once

#include "platform/fbx/FbxRecord.h"

#include <cstdint>
#include <string>
#include <vector>

class FbxScene;
class FbxObject;
class FbxGeometryBase;
class FbxMesh;
class FbxNurbsCurve;
class FbxShape;

// The mapping between scene objects and the records of a file.
namespace fbxio
{

// The whole file's top-level records for a scene.
std::vector<SFbxRecord> WriteSceneRecords(FbxScene& rScene, uint32_t nVersion);
// Fills an empty scene from a file's records; false with a message when the records cannot form a
// scene.
bool ReadSceneRecords(const std::vector<SFbxRecord>& vRecords, FbxScene& rScene, std::string& strError);

// Shared by the writer and the reader.
SFbxRecord& WriteProperties70(SFbxRecord& rParent, const FbxObject& rObject,
                              const std::vector<std::string>& vSkip = {});
void ReadProperties70(const SFbxRecord& rRecord, FbxObject& rObject);
std::string ObjectName(const FbxObject& rObject, const char* pClass);

void WriteMeshGeometry(SFbxRecord& rRecord, FbxMesh& rMesh);
void WriteNurbsCurveGeometry(SFbxRecord& rRecord, FbxNurbsCurve& rCurve);
void WriteShapeGeometry(SFbxRecord& rRecord, FbxShape& rShape, const FbxGeometryBase* pBase);
bool ReadMeshGeometry(const SFbxRecord& rRecord, FbxMesh& rMesh, std::string& strError);
void ReadNurbsCurveGeometry(const SFbxRecord& rRecord, FbxNurbsCurve& rCurve);

} // namespace fbxio
