#pragma once

#include "platform/fbx/FbxObject.h"

#include <memory>
#include <vector>

class FbxIOSettings;
class FbxIOPluginRegistry;

// Owns every object made through it; destroying the manager releases them all. Each manager is
// independent, so managers on different threads do not interfere.
class FbxManager
{
public:
    static FbxManager* Create();
    void Destroy();

    void SetIOSettings(FbxIOSettings* pSettings) { m_pIOSettings = pSettings; }
    FbxIOSettings* GetIOSettings() const { return m_pIOSettings; }
    FbxIOPluginRegistry* GetIOPluginRegistry() const { return m_pRegistry.get(); }

    // Gives every skinned mesh of the scene a bind pose holding the mesh node and its bones.
    bool CreateMissingBindPoses(FbxScene* pScene);

    template <class T> T* CreateObject(const char* pName)
    {
        T* pObject = new T(*this, pName ? pName : "");
        m_vObjects.emplace_back(pObject);
        return pObject;
    }
    void DestroyObject(FbxObject* pObject);
    int GetObjectCount() const { return static_cast<int>(m_vObjects.size()); }
    FbxLongLong NextUniqueId() { return ++m_nLastId; }
    bool IsTearingDown() const { return m_bTearingDown; }

private:
    FbxManager();
    ~FbxManager();

    std::vector<std::unique_ptr<FbxObject>> m_vObjects;
    std::unique_ptr<FbxIOPluginRegistry> m_pRegistry;
    FbxIOSettings* m_pIOSettings = nullptr;
    FbxLongLong m_nLastId = 0;
    bool m_bTearingDown = false;
};
