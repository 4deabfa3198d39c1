#pragma once

#include "scene/CSceneObjectFlags.h"

#include <string>

class CTreeModel;

// A camera placed in the scene. Only its place in the model exists so far.
class CSceneCamera : public CSceneObjectFlags
{
public:
    explicit CSceneCamera(CTreeModel* model) : m_pTreeModel(model) {}
    ~CSceneCamera() override = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
};
