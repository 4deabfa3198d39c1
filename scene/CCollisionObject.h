#pragma once

#include "scene/CSceneObjectFlags.h"
#include "ziz/math/ZizVec3.h"

#include <string>

class CTreeModel;

// A sphere or capsule that growing nodes avoid. Only its place in the model and its shape exist
// so far.
class CCollisionObject : public CSceneObjectFlags
{
public:
    explicit CCollisionObject(CTreeModel* model) : m_pTreeModel(model) {}
    ~CCollisionObject() override = default;

    // The centre (a capsule's start), the radius, whether it is a capsule, and a capsule's end.
    void SetInfo(ZizVec3 vecStart, float fRadius, bool bCapsule, ZizVec3 vecEnd)
    {
        m_vecStart = vecStart;
        m_fRadius = fRadius;
        m_bCapsule = bCapsule;
        m_vecEnd = vecEnd;
    }

    // The shape grows by the factor about the model's origin.
    void GlobalScale(float fFactor)
    {
        m_vecStart = m_vecStart * fFactor;
        m_vecEnd = m_vecEnd * fFactor;
        m_fRadius *= fFactor;
    }

    CTreeModel* m_pTreeModel;
    std::string m_strName;
    ZizVec3 m_vecStart;
    ZizVec3 m_vecEnd;
    float m_fRadius = 0.0f;
    bool m_bCapsule = false;
};
