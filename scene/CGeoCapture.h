#pragma once

#include "scene/CSceneObjectFlags.h"
#include <string>

class CTreeModel;

// A mesh helper that captures geometry for generators. Only its place in the model exists so far.
class CGeoCapture : public CSceneObjectFlags
{
public:
    explicit CGeoCapture(CTreeModel* model) : m_pTreeModel(model) {}
    ~CGeoCapture() override = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
};
