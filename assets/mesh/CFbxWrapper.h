#pragma once

#include "assets/SMeshInfo.h"
#include "platform/fbx/fbxsdk.h"

#include <memory>
#include <string>

// One FBX file opened for reading: the library's manager, the scene, the importer, and the camera
// list and time state that readers of the scene need. The scene is converted to Z up on load.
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
    // Meant to append the loaded scene's meshes to a level of detail; mesh reading is not built
    // here, so it only says so.
    void FillMeshData(SMeshInfo::SLod* pLod);
    bool IsLoaded() const { return m_eStatus >= MustBeRefreshed; }

    std::string m_strFileName;
    EStatus m_eStatus = Unloaded;
    FbxManager* m_pSdkManager = nullptr;
    FbxScene* m_pScene = nullptr;
    FbxImporter* m_pImporter = nullptr;
    FbxAnimLayer* m_pCurrentAnimLayer = nullptr;
    FbxArray<FbxString*> m_vAnimStackNames;
    FbxArray<FbxNode*> m_vCameras;
    FbxTime m_tStart, m_tStop, m_tCurrentTime;
    int m_nWindowWidth;
    int m_nWindowHeight;
    bool m_bFlag;
};

// Owns the scene context of one FBX file.
class CFbxWrapper
{
public:
    CFbxWrapper(const std::string& strPath, bool bFlag);

    SceneContext* GetSceneContext() { return m_pSceneContext.get(); }
    // Moves the scene's current time to a frame, clamped into the animation span.
    void GoToTimelineFrame(long nFrame);

private:
    std::unique_ptr<SceneContext> m_pSceneContext;
};
