#pragma once

#include <string>

class CTreeModel;

// A camera placed in the scene. Only its place in the model exists so far.
class CSceneCamera
{
public:
    explicit CSceneCamera(CTreeModel* model) : m_pTreeModel(model) {}
    virtual ~CSceneCamera() = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    bool m_bSelected = false;
};
