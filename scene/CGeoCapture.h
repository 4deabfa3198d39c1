#pragma once

#include "scene/CSceneObjectFlags.h"
#include "ziz/core/ZizGuid.h"

#include <string>

class CTreeModel;

// A mesh helper that captures geometry for generators. Only its place in the model exists so far.
class CGeoCapture : public CSceneObjectFlags
{
public:
    explicit CGeoCapture(CTreeModel* model) : m_pTreeModel(model) {}
    ~CGeoCapture() override = default;

    // Pairs the helper with other, remembering other's identity for saving.
    void SetBuddy(CGeoCapture* pOther)
    {
        m_pBuddy = pOther;
        m_guidBuddyID = pOther ? pOther->m_guidID : ZIZ_GUID();
    }

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    // 0 for the main helper of a pair; any other value marks the second helper.
    int m_eType = 0;
    CGeoCapture* m_pBuddy = nullptr;
    ZIZ_GUID m_guidID;
    ZIZ_GUID m_guidBuddyID;
};
