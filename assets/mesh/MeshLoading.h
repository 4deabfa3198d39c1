#pragma once

#include "assets/SMeshInfo.h"

// The settings of a mesh asset that loading uses beyond its geometry record.
struct SMeshLoadSettings
{
    bool m_bEmbedded = false;    // the geometry is kept in the model file; no file is read
    bool m_bFixWinding = false;  // turn faces whose corner normals point the other way
    bool m_bFlipNormals = false; // reverse normals and winding
    int m_nCutoutMaterialId = -1;
};

// Reads the levels of detail of a mesh from their files and prepares them for the generators:
// oriented, cleaned of degenerate faces, with tangent frames, scaled to unit size, with both face
// lists and distance scales.
namespace MeshLoading
{
// nLod -1 loads all three levels; the result is that of the last level processed.
bool LoadMesh(SMeshInfo* pMesh, const SMeshLoadSettings& cSettings, int nLod);
// Reads one file into the level with no preparation; true when it then has triangles.
bool LoadMeshSingle(SMeshInfo::SLod* pLod);
// Appends what the level's file holds, by extension (OBJ, VQM, raw XML, else the FBX reader).
void ReadLevelFile(SMeshInfo::SLod* pLod);

bool CorrectBinormalTangentProblems(SMeshAssetVertex* pVertex);
void ComputeMeshDistanceScales(SMeshInfo::SLod* pLod);

void ReturnLodMeshToOriginalSize(SMeshInfo* pMesh, SMeshInfo::SLod* pLod);
void ScaleLodMeshFromOriginalLikeTheFirstOne(SMeshInfo* pMesh, SMeshInfo::SLod* pLod);
void ScaleLodMeshLikeTheFirstOne(SMeshInfo* pMesh, SMeshInfo::SLod* pLod);
void UnitizeLodMesh(SMeshInfo* pMesh, SMeshInfo::SLod* pLod);
void UnitizeLodMeshes(SMeshInfo* pMesh, bool bUnitized);
} // namespace MeshLoading
