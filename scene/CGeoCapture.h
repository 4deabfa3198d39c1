#pragma once

#include <string>

class CTreeModel;

// A mesh helper that captures geometry for generators. Only its place in the model exists so far.
class CGeoCapture
{
public:
    explicit CGeoCapture(CTreeModel* model) : m_pTreeModel(model) {}
    virtual ~CGeoCapture() = default;

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    bool m_bSelected = false;
};
