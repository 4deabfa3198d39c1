#pragma once

#include "scene/CSceneObjectFlags.h"

class CNode;

// A handle on the curve of a hand-drawn node: its node, its index on the node's curve, its kind
// (c_nCenter for a centre point) and its neighbours along the curve, null at the ends.
class CControlPoint : public CSceneObjectFlags
{
public:
    static constexpr int c_nCenter = 1;

    explicit CControlPoint(CNode* pNode, int nIndex = 0, int nKind = 0)
        : m_pNode(pNode), m_nIndex(nIndex), m_nKind(nKind)
    {
    }

    void Select(bool bSelected) { m_bSelected = bSelected; }

    CNode* m_pNode;
    int m_nIndex;
    int m_nKind;
    CControlPoint* m_pPrevious = nullptr;
    CControlPoint* m_pNext = nullptr;
    // Set on registration, so the first move notice after it is not taken for an edit.
    bool m_bNewlyRegistered = false;
};
