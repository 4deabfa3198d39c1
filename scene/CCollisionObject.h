#pragma once

#include <string>

class CTreeModel;

// A sphere or capsule that growing nodes avoid. Only its place in the model exists so far.
class CCollisionObject
{
public:
    explicit CCollisionObject(CTreeModel* model) : m_pTreeModel(model) {}
    virtual ~CCollisionObject() = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    bool m_bSelected = false;
};
