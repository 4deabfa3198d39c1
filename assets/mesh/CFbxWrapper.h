#pragma once

#include "assets/SMeshInfo.h"

#include <memory>
#include <string>

// One imported scene of a file the FBX library reads: LoadFile imports it, FillMeshData appends its
// meshes to a level of detail.
class SceneContext
{
public:
    explicit SceneContext(std::string strPath) : m_strPath(std::move(strPath)) {}

    // False, and not loaded, when the file cannot be imported.
    bool LoadFile();
    // Does nothing unless the file was loaded.
    void FillMeshData(SMeshInfo::SLod* pLod);
    bool IsLoaded() const { return m_bLoaded; }

private:
    std::string m_strPath;
    bool m_bLoaded = false;
};

// Opens a file with the FBX library; holds no scene context when the library is not available.
class CFbxWrapper
{
public:
    CFbxWrapper(const std::string& strPath, bool bForExport);

    SceneContext* GetSceneContext() { return m_pSceneContext.get(); }

private:
    std::unique_ptr<SceneContext> m_pSceneContext;
};
