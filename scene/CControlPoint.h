#pragma once

#include "scene/CSceneObjectFlags.h"

class CNode;

// A handle on the curve of a hand-drawn node. Only what the model's visibility commands use
// exists so far: its node and its selection and hide state.
class CControlPoint : public CSceneObjectFlags
{
public:
    explicit CControlPoint(CNode* pNode) : m_pNode(pNode) {}

    CNode* m_pNode;
};
