// The marks force debugging draws along a branch while its spine is computed.
#include "generators/branch/BranchForceDebug.h"
#include "generators/branch/CBranchNode.h"
#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"

#include <cstdio>

namespace
{

constexpr ZizVec4 c_vecWhite(1.0f, 1.0f, 1.0f, 1.0f);
constexpr ZizVec4 c_vecSpine(1.0f, 0.5f, 0.0f, 0.8f);
constexpr float c_fMarkPointSize = 10.0f;
constexpr float c_fSpinePointSize = 4.0f;

CTreeModel::SDebugMark MakeMark(const std::string& strLabel, const ZizVec3& vecPosition, const ZizVec3& vecArrow,
                                const ZizVec4& vecColor, const ZizVec4& vecLabelColor, float fPointSize)
{
    CTreeModel::SDebugMark sMark;
    sMark.m_vecPosition = vecPosition;
    sMark.m_vecDirection = vecArrow;
    sMark.m_strLabel = strLabel;
    sMark.m_vecColor = vecColor;
    sMark.m_afValues[0] = vecLabelColor.x;
    sMark.m_afValues[1] = vecLabelColor.y;
    sMark.m_afValues[2] = vecLabelColor.z;
    sMark.m_afValues[3] = vecLabelColor.w;
    sMark.m_afSizes[0] = fPointSize;
    sMark.m_afSizes[1] = 1.0f;
    return sMark;
}

} // namespace

void SBranchForceDebug::Prepare(CBranchNode& cNode)
{
    m_pModel = cNode.GetTreeModel();
    m_bOn = false;
    m_nStep = -1;
    if (!m_pModel || !m_pModel->m_bForceDebug)
        return;
    const bool bHelper = m_pModel->GetHelperNode() == &cNode;
    m_bOn = cNode.IsSelected() || (cNode.GetGenerator() && cNode.GetGenerator()->IsSelected()) || bHelper;
    if (bHelper)
        m_nStep = m_pModel->m_nForceDebugIndex;
}

void SBranchForceDebug::AddForceMark(const std::string& strForce, float fStrength, const ZizVec3& vecArrow) const
{
    char szStrength[64];
    std::snprintf(szStrength, sizeof(szStrength), " [%g] ", static_cast<double>(fStrength));
    CTreeModel::SDebugMark sMark =
        MakeMark(" " + strForce + szStrength, ZizVec3(), vecArrow, c_vecWhite, c_vecWhite, c_fMarkPointSize);
    sMark.m_bFlag = true;
    m_pModel->AddForceDebugMark(std::move(sMark));
}

void SBranchForceDebug::AddMark(const std::string& strLabel, const ZizVec3& vecPosition, const ZizVec3& vecArrow,
                                const ZizVec4& vecColor, const ZizVec4& vecLabelColor) const
{
    m_pModel->AddForceDebugMark(MakeMark(strLabel, vecPosition, vecArrow, vecColor, vecLabelColor, c_fMarkPointSize));
}

void SBranchForceDebug::AddRemoval(CBranchNode& cNode, const std::string& strLabel, const ZizVec3& vecArrow,
                                   int nLastStep) const
{
    if (!m_bOn)
        return;
    const ZizVec4 vecOrange(1.0f, 0.5f, 0.0f, 1.0f);
    AddMark(strLabel, cNode.m_vecStartPos, vecArrow, vecOrange, vecOrange);
    cNode.AddAccurateSpineAsDebugMarks(nLastStep);
}

void SBranchForceDebug::Reanchor(const std::vector<CSpineVertex>& vSpine) const
{
    if (m_bOn && m_nStep >= 0 && static_cast<size_t>(m_nStep) < vSpine.size())
        m_pModel->MoveFollowingDebugMarks(vSpine[static_cast<size_t>(m_nStep)].m_vecPosition);
}

void CBranchNode::AddAccurateSpineAsDebugMarks(int nLastStep)
{
    CTreeModel* pModel = GetTreeModel();
    // Compared unsigned, so -1 marks the whole spine.
    const auto uiLast = static_cast<unsigned int>(nLastStep);
    if (!pModel || m_vSpine.size() < 2 || uiLast == 0 || uiLast == 1)
        return;
    for (size_t i = 1; i < m_vSpine.size() && i != uiLast; ++i)
    {
        const ZizVec3& a = m_vSpine[i - 1].m_vecPosition;
        pModel->AddForceDebugMark(
            MakeMark(std::string(), a, m_vSpine[i].m_vecPosition - a, c_vecSpine, c_vecWhite, c_fSpinePointSize));
    }
}
