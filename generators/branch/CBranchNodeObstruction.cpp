#include "generators/branch/BranchRecordIndex.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "scene/CForceObject.h"
#include "ziz/curves/CRandom.h"

#include <algorithm>

using namespace BranchRec;

namespace
{

// Whether a force of the node's list acts on it at all: enabled, not a knock-out force, and
// switched on for this node.
bool ForceApplies(const CNode* pNode, const CNode::SForceOffsetProperty& r)
{
    return r.m_pForce && r.m_pForce->m_bEnabled && r.m_pForce->m_eType != CForceObject::Knockout &&
           r.IsEnabled(pNode, false);
}

} // namespace

void CBranchNode::BreakSpine(int nVertexIndex)
{
    m_bBroken = false;
    m_fBreakPercent = -1.0f;
    if (nVertexIndex != -1)
    {
        // A geometry force cut the branch at that vertex, whatever the break settings say.
        const size_t n = m_vSpine.size();
        m_bBroken = true;
        m_fBreakPercent = n > 1 ? static_cast<float>(nVertexIndex) / static_cast<float>(n - 1) : 0.0f;
        return;
    }
    const int nEdit = m_pOffsetProperties[c_nRecSpineBreakBroken].GetNodeEditIndex();
    const int nStored = nEdit >= 0 && static_cast<size_t>(nEdit) < m_vNodeEdits.size()
                            ? m_vNodeEdits[static_cast<size_t>(nEdit)].m_Value.AsInt()
                            : 0;
    if (nStored == 0)
    {
        const unsigned int uiSeed = static_cast<unsigned int>(IntValue(c_nRecSpineBreakSeed));
        const float r = CRandom::m_pTable[(uiSeed % 9999u) + 1u];
        if (!(r < Value(c_nRecSpineBreakChance)))
            return;
    }
    else if (nStored != 1)
        return;
    float fSpot = Value(c_nRecSpineBreakSpot);
    // A break never falls inside the parent.
    if (m_fRadiusLimit > 0.0f && m_fSpineLength > 0.0f)
        fSpot = std::max(m_fRadiusLimit / m_fSpineLength, fSpot);
    if (fSpot > 0.0f)
    {
        m_bBroken = true;
        m_fBreakPercent = fSpot;
    }
}

void CBranchNode::CollisionKill()
{
    m_bKnockedOut = true;
    m_sLod.m_cSkin.ZeroForCollision();
    m_sLod.m_cBlendSkin.ZeroForCollision();
    for (CNode* pChild : GetNodeChildren())
        pChild->CollisionKill();
}

bool CBranchNode::MaSelfCollides() const
{
    for (const SForceOffsetProperty& r : m_vForceProperties)
    {
        if (!ForceApplies(this, r))
            continue;
        const std::vector<CGenerator*>& vSources = r.m_pForce->m_vGenerators;
        if (std::find(vSources.begin(), vSources.end(), m_pGenerator) != vSources.end())
            return true;
    }
    return false;
}
