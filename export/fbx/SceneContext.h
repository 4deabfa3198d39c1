#pragma once

#include "assets/SMeshInfo.h"
#include "platform/fbx/fbxsdk.h"

#include <map>
#include <string>

// One FBX file opened for reading: the library's manager, the scene, the importer, and the lists
// and time state that readers of the scene need. On load the scene is converted to Z up and to
// triangles. A context keeps no global state, so contexts on different threads do not interfere.
class SceneContext
{
public:
    enum EStatus : int
    {
        Unloaded = 0,
        MustBeLoaded = 1,
        MustBeRefreshed = 2,
        Refreshed = 3
    };

    SceneContext(const char* pFileName, int nWindowWidth, int nWindowHeight, bool bFlag);
    ~SceneContext();
    SceneContext(const SceneContext&) = delete;
    SceneContext& operator=(const SceneContext&) = delete;

    // Imports the file once; false when it was not ready to load or the import failed.
    bool LoadFile();
    bool SetCurrentAnimStack(int nIndex);
    // Appends the loaded scene's meshes (deformed, in world space, welded) and anchors to a level.
    void FillMeshData(SMeshInfo::SLod* pLod);
    bool IsLoaded() const { return m_eStatus >= MustBeRefreshed; }

    std::string m_strFileName;
    EStatus m_eStatus = Unloaded;
    FbxManager* m_pSdkManager = nullptr;
    FbxScene* m_pScene = nullptr;
    FbxImporter* m_pImporter = nullptr;
    FbxAnimLayer* m_pCurrentAnimLayer = nullptr;
    int m_nPoseIndex = -1;
    FbxArray<FbxString*> m_vAnimStackNames;
    FbxArray<FbxNode*> m_vCameras;
    FbxArray<FbxPose*> m_vPoses;
    FbxTime m_tFrameTime;
    FbxTime m_tStart, m_tStop, m_tCurrentTime;
    // The union of the scene's vertex-cache ranges; empty (start after stop) widens nothing.
    FbxTime m_tCacheStart{0x7FFFFFFFFFFFFFFFLL};
    FbxTime m_tCacheStop{static_cast<FbxLongLong>(0x8000000000000001ULL)};
    // Why the file did not open or import (the importer's message); empty otherwise.
    std::string m_strError;
    int m_nWindowWidth;
    int m_nWindowHeight;
    bool m_bFlag;

private:
    void FillMeshDataRecursive(FbxNode* pNode, FbxTime& tTime, FbxAnimLayer* pLayer, FbxAMatrix& rParentGlobal,
                               FbxPose* pPose, SMeshInfo::SLod* pLod, std::string strFilter);
    void FillMeshAnchorPointsRecursive(FbxNode* pNode, FbxTime& tTime, FbxAMatrix& rParentGlobal, FbxPose* pPose,
                                       SMeshInfo::SLod* pLod, std::map<std::string, int>& mapGroups);
};
