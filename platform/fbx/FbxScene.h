#pragma once

#include "platform/fbx/FbxAnimation.h"
#include "platform/fbx/FbxCamera.h"
#include "platform/fbx/FbxGlobalSettings.h"
#include "platform/fbx/FbxNode.h"
#include "platform/fbx/FbxPose.h"

#include <memory>
#include <vector>

// A container of objects with document information and takes.
class FbxDocument : public FbxObject
{
    FBXSDK_OBJECT_DECLARE(FbxDocument, FbxObject)
public:
    ~FbxDocument() override;
    void SetDocumentInfo(FbxDocumentInfo* pInfo);
    FbxDocumentInfo* GetDocumentInfo() const { return m_pInfo; }
    // Appends a newly allocated name per animation stack; the caller frees them.
    void FillAnimStackNameArray(FbxArray<FbxString*>& rNames) const;
    bool SetTakeInfo(const FbxTakeInfo& rInfo);
    FbxTakeInfo* GetTakeInfo(const FbxString& rName) const;
    int GetTakeInfoCount() const { return static_cast<int>(m_vTakes.size()); }
    FbxTakeInfo* GetTakeInfoAt(int n) const { return m_vTakes[n].get(); }

private:
    FbxDocumentInfo* m_pInfo = nullptr;
    std::vector<std::unique_ptr<FbxTakeInfo>> m_vTakes;
};

class FbxScene : public FbxDocument
{
    FBXSDK_OBJECT_DECLARE(FbxScene, FbxDocument)
public:
    FbxNode* GetRootNode() const { return m_pRootNode; }
    FbxGlobalSettings& GetGlobalSettings() const { return *m_pGlobalSettings; }
    FbxGlobalCameraSettings& GetGlobalCameraSettings() const { return *m_pCameraSettings; }

    bool AddPose(FbxPose* pPose) { return ConnectSrcObject(pPose); }
    int GetPoseCount() const { return GetSrcObjectCount<FbxPose>(); }
    FbxPose* GetPose(int nIndex) const { return GetSrcObject<FbxPose>(nIndex); }

    void SetCurrentAnimationStack(FbxAnimStack* pStack) { m_pCurrentStack = pStack; }
    FbxAnimStack* GetCurrentAnimationStack() const;

    // Every node below the root (the root first), depth first.
    int GetNodeCount() const;
    FbxNode* GetNode(int nIndex) const;
    FbxNode* FindNodeByName(const FbxString& rName) const;
    // Materials and textures reachable from the nodes.
    int GetMaterialCount() const;
    FbxSurfaceMaterial* GetMaterial(int nIndex) const;

    // Connects every object reachable from the root node to the scene, as a loaded scene has them.
    void ConnectAllToScene();

private:
    std::vector<FbxNode*> AllNodes() const;

    FbxNode* m_pRootNode = nullptr;
    FbxGlobalSettings* m_pGlobalSettings = nullptr;
    std::unique_ptr<FbxGlobalCameraSettings> m_pCameraSettings;
    FbxAnimStack* m_pCurrentStack = nullptr;
};
