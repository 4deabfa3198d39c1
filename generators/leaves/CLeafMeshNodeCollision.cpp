// A leaf's part in the model's collision pass and shade pruning, and its death under geometry
// forces that kill accurately.
#include "generators/leaves/CLeafMeshNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>
#include <cmath>

namespace
{

// Record indices of the collision settings.
enum ECollisionRecord
{
    REC_COLLISION_STYLE = 50,
    REC_TAKE_PARENT = 51,
    REC_COLLISION_WEIGHT = 52,
    REC_PIVOT_THRESHOLD = 53,
    REC_SPHERE_THRESHOLD = 67,
    REC_FORCES_TOLERANCE = 93,
    REC_REMOVE_DESCENDANTS = 84,
    REC_IGNORE_PARENT = 85,
    REC_SHADE_STYLE = 122,
    REC_SHADE_THRESHOLD = 123
};

enum EShadeStyle
{
    SHADE_NONE = 0,
    SHADE_INTERIOR = 1,
    SHADE_EXTERIOR = 2
};

// The bucket key: the start of the node the leaf's parent grows from.
ZizVec3 BucketKey(const CNode* pLeaf)
{
    const CNode* pParent = pLeaf->GetNodeParent();
    const CNode* pGrandParent = pParent ? pParent->GetNodeParent() : nullptr;
    return pGrandParent ? pGrandParent->GetStartPosition() : ZizVec3();
}

// A fixed table entry chosen by the leaf's place, so the factor repeats across computes.
float CollisionRandomFactor(const ZizVec3& p, float fAngle)
{
    const unsigned int uiSum =
        static_cast<unsigned int>(static_cast<int>(100.0f * p.x) + static_cast<int>(100.0f * p.y) +
                                  static_cast<int>(100.0f * p.z) + static_cast<int>(500.0f * fAngle));
    return g_afRandomTable[uiSum % 9999u + 1u];
}

} // namespace

float CLeafMeshNode::CollisionValue(int nRecord) const
{
    return m_aOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits);
}

int CLeafMeshNode::CollisionStyle() const
{
    return m_aOffsetProperties[REC_COLLISION_STYLE].GetAsEnumeration(m_vNodeEdits, false);
}

void CLeafMeshNode::PrepareForCollisions(CCollisionBucketMap& mapBuckets, bool bRestore)
{
    CSkin& cSkin = m_sFirstLod.m_cSkin;
    if (IsHidden() || (m_pGenerator && m_pGenerator->IsHidden()) || m_uiFlags.m_bCulled || m_uiFlags.m_bPruned ||
        m_uiFlags.m_bDeleted || m_sFirstLod.m_bComputed || cSkin.m_pVertices == nullptr)
        return;
    SDrop sDrop;
    if (!FillCollisionDrop(sDrop))
        return;
    if (bRestore)
        cSkin.RestorePositions();
    for (uint32_t i = 0; i < cSkin.m_uiNumIndices; ++i)
        sDrop.m_cExtents.ExpandAround(cSkin.m_pVertices[cSkin.m_pIndices[i]].m_vecPosition);
    const ZizVec3 vecSides = sDrop.m_cExtents.IsValid() ? sDrop.m_cExtents.Dimensions() : ZizVec3();
    sDrop.m_fTolerance = CollisionValue(REC_PIVOT_THRESHOLD) * std::max({vecSides.x, vecSides.y, vecSides.z});
    sDrop.m_pVertices = cSkin.m_pVertices;
    sDrop.m_pIndices = cSkin.m_pIndices;
    sDrop.m_uiNumIndices = cSkin.m_uiNumIndices;
    mapBuckets[BucketKey(this)].AddDrop(sDrop, static_cast<ECollisionStyle>(CollisionStyle()), 0);
}

bool CLeafMeshNode::FillCollisionDrop(SDrop& sDrop) const
{
    const int nStyle = CollisionStyle();
    const int nShade = m_aOffsetProperties[REC_SHADE_STYLE].GetAsEnumeration(m_vNodeEdits, false);
    float fShadeThreshold = 0.0f;
    if (nShade != SHADE_NONE)
    {
        const float t = CollisionValue(REC_SHADE_THRESHOLD);
        const CTreeModel* pModel = GetTreeModel();
        const bool bModelShades = pModel && pModel->m_bShadePruning && nShade > 0 && t > 0.0f;
        if (!bModelShades && nStyle == COLLISION_NOTHING)
            return false;
        fShadeThreshold = nShade == SHADE_EXTERIOR ? -t : t;
    }
    else if (nStyle == COLLISION_NOTHING)
        return false;
    sDrop = SDrop();
    sDrop.m_cExtents = ZizBox3();
    sDrop.m_fWeight =
        CollisionValue(REC_COLLISION_WEIGHT) * CollisionRandomFactor(GetStartPosition(), GetAngleStartPercent());
    sDrop.m_pParent = GetNodeParent();
    sDrop.m_pNode = const_cast<CLeafMeshNode*>(this);
    sDrop.m_bIgnoreSiblings = nStyle == COLLISION_IGNORE_SIBLINGS;
    sDrop.m_bKnockOutOthersOnly = nStyle == COLLISION_KNOCK_OUT_OTHERS_ONLY;
    sDrop.m_bTakeParent = m_aOffsetProperties[REC_TAKE_PARENT].GetAsBool(m_vNodeEdits);
    sDrop.m_fSphereScale = std::pow(CollisionValue(REC_SPHERE_THRESHOLD), 4.0f);
    sDrop.m_bIgnoreParent = m_aOffsetProperties[REC_IGNORE_PARENT].GetAsBool(m_vNodeEdits);
    sDrop.m_fShadeThreshold = fShadeThreshold;
    return true;
}

bool CLeafMeshNode::CanBeKnockedOutByCollision() const
{
    const int nStyle = CollisionStyle();
    return nStyle == COLLISION_EVERYTHING || nStyle == COLLISION_IGNORE_SIBLINGS;
}

void CLeafMeshNode::CollisionKill()
{
    m_sFirstLod.m_cSkin.ZeroForCollision();
    m_sFirstLod.m_cBackSkin.ZeroForCollision();
    if (m_aOffsetProperties[REC_REMOVE_DESCENDANTS].GetAsBool(m_vNodeEdits))
        for (ZizDisplayObject* pChild : GetChildren())
            if (CNode* pNode = dynamic_cast<CNode*>(pChild))
                pNode->CollisionKill();
}

bool CLeafMeshNode::AccurateKill()
{
    std::vector<CForceObject*> vForces;
    for (const SForceOffsetProperty& s : m_vForceProperties)
        if (s.m_pForce && s.m_pForce->m_eType == CForceObject::Geometry && s.IsEnabled(this, false))
            vForces.push_back(s.m_pForce);
    if (vForces.empty())
        return false;
    const float fLimit = 1.01f * m_fSize * CollisionValue(REC_FORCES_TOLERANCE);
    const CSkin& cSkin = m_sFirstLod.m_cSkin;
    for (uint32_t t = 0; t + 2 < cSkin.m_uiNumIndices; t += 3)
    {
        const ZizVec3& a = cSkin.m_pVertices[cSkin.m_pIndices[t]].m_vecPosition;
        const ZizVec3& b = cSkin.m_pVertices[cSkin.m_pIndices[t + 1]].m_vecPosition;
        const ZizVec3& c = cSkin.m_pVertices[cSkin.m_pIndices[t + 2]].m_vecPosition;
        const std::pair<ZizVec3, ZizVec3> aEdges[3] = {{b, a}, {c, a}, {c, b}};
        for (CForceObject* pForce : vForces)
            for (const auto& [vecStart, vecEnd] : aEdges)
            {
                const ZizVec3 vecSpan = vecEnd - vecStart;
                const float fLength = vecSpan.Length();
                if (fLength <= 0.0f)
                    continue;
                ZizVec3 vecCut;
                if (pForce->NipIt(vecStart, vecSpan / fLength, fLength, 0.0f, true, nullptr, &vecCut) &&
                    (vecCut - m_vecPosition).Length() > fLimit)
                    return true;
            }
    }
    return false;
}

void CLeafMeshNode::EditLeafCollision()
{
    ZizSysApp* pApp = ZizSysApp::m_pZizSysApp;
    CTreeModel* pModel = GetTreeModel();
    if (pApp == nullptr || pModel == nullptr)
        return;
    pApp->SelectAll(false, false);
    CGenerator* pRoot = pModel->GetStartGenerator();
    if (pRoot == nullptr)
        return;
    pRoot->Select(true);
    CNode* pTemplate = pRoot->GetTemplateNode();
    if (pTemplate && pTemplate->ReactsToSelection())
        for (CNode* pNode : pRoot->GetGeneratedNodes())
            pNode->ReactToSelection();
}
