#pragma once

#include "scene/CSceneObjectFlags.h"

#include <string>

class CTreeModel;

// A sphere or capsule that growing nodes avoid. Only its place in the model exists so far.
class CCollisionObject : public CSceneObjectFlags
{
public:
    explicit CCollisionObject(CTreeModel* model) : m_pTreeModel(model) {}
    ~CCollisionObject() override = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
};
