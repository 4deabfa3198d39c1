#pragma once

#include "platform/fbx/fbxsdk.h"

#include <string>

// A small scene that uses every part of the layer the exporters use: a two-material quad mesh with
// normals, two UV sets and colours, a child triangle mesh, a camera, a two-bone skeleton with a skin,
// a level-of-detail group, a NURBS curve and a translation animation.
struct SFbxSampleScene
{
    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    FbxNode* m_pTrunk = nullptr;
    FbxMesh* m_pTrunkMesh = nullptr;
    FbxNode* m_pLeaf = nullptr;
    FbxNode* m_pCamera = nullptr;
    FbxNode* m_pBoneStart = nullptr;
    FbxNode* m_pBoneEnd = nullptr;
    FbxNode* m_pLod = nullptr;
    FbxNode* m_pSpine = nullptr;
    FbxSurfacePhong* m_pBark = nullptr;
    FbxSurfacePhong* m_pLeafMaterial = nullptr;

    SFbxSampleScene();
    ~SFbxSampleScene();
    SFbxSampleScene(const SFbxSampleScene&) = delete;
    SFbxSampleScene& operator=(const SFbxSampleScene&) = delete;

    // Writes the scene; false when the exporter fails.
    bool Save(const std::string& strPath, const char* pVersion = nullptr);
};

// A scene loaded from a file through the importer, with its own manager.
struct SFbxLoadedScene
{
    FbxManager* m_pManager = nullptr;
    FbxScene* m_pScene = nullptr;
    bool m_bLoaded = false;
    std::string m_strError;

    explicit SFbxLoadedScene(const std::string& strPath);
    ~SFbxLoadedScene();
    SFbxLoadedScene(const SFbxLoadedScene&) = delete;
    SFbxLoadedScene& operator=(const SFbxLoadedScene&) = delete;
};

// A fresh folder under the system's temporary folder, removed with its contents at destruction.
struct SFbxTempDir
{
    std::string m_strPath;
    SFbxTempDir();
    ~SFbxTempDir();
    std::string File(const std::string& strName) const { return m_strPath + "/" + strName; }
};
