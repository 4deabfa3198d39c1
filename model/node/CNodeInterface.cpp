// Base answers of the node interface that are more than a constant.
#include "ziz/gl/ZizOpenGL.h"

#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/node/CNodeRecords.h"
#include "ziz/core/ZizSysApp.h"

namespace
{
template <class TFunction> void ForEachChild(const CNode* pNode, TFunction fnVisit)
{
    for (CNode* pChild : pNode->GetNodeChildren())
        fnVisit(pChild);
}
} // namespace

void CNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>&)
{
    // One opaque white 4 x 4 texture shared by every kind without an icon of its own.
    static GLuint s_uiTexture = 0;
    if (s_uiTexture == 0)
    {
        unsigned char aTexels[4 * 4 * 4];
        std::fill(std::begin(aTexels), std::end(aTexels), static_cast<unsigned char>(255));
        glGenTextures(1, &s_uiTexture);
        glBindTexture(GL_TEXTURE_2D, s_uiTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, aTexels);
        return;
    }
    glBindTexture(GL_TEXTURE_2D, s_uiTexture);
}

void CNode::SetOffsetPropertyValue(unsigned int uiIndex, const ZizVariant& cValue)
{
    if (m_pOffsetProperties && uiIndex < GetPropertyRecs().size())
        m_pOffsetProperties[uiIndex].SetValue(cValue);
}

void CNode::SetOffsetPropertyValueAsFloat(unsigned int uiIndex, float fValue)
{
    ZizVariant cValue;
    cValue = fValue;
    SetOffsetPropertyValue(uiIndex, cValue);
}

float CNode::GetRadiusLimitFromPosition(float, unsigned int, float& fLimit)
{
    fLimit = -1.0f;
    return -1.0f;
}

void CNode::GetSplitAdjustments(int& nCount, float& fScale)
{
    nCount = 1;
    fScale = 1.0f;
}

void CNode::ComputeExtra(CBone* pBone, float fTime, bool bFlag)
{
    if (m_pGenerator && m_pGenerator->m_bExcludedFromHierarchy)
        return;
    ForEachChild(this, [&](CNode* pChild) { pChild->ComputeExtra(pBone, fTime, bFlag); });
}

void CNode::ResetWindWeightOffsetsForNode()
{
    ForEachChild(this, [](CNode* pChild) { pChild->ResetWindWeightOffsetsForNode(); });
}

void CNode::ReportCollectionsContributedTo(std::set<int>& setIds)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->ReportCollectionsContributedTo(setIds); });
}

void CNode::BuildCollisionChunks(std::vector<SSkinChunk>& vChunks)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->BuildCollisionChunks(vChunks); });
}

void CNode::CollisionKill()
{
    ForEachChild(this, [](CNode* pChild) { pChild->CollisionKill(); });
}

void CNode::ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                       float& fValue)
{
    ForEachChild(this, [&](CNode* pChild)
                 { pChild->ComputeSecondaryWindAnchor(vecSum, uiCount, vecLevelLengths, fValue); });
}

void CNode::ReportJunctions(std::vector<ZizVec3>& vPoints)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->ReportJunctions(vPoints); });
}

void CNode::RespondToJunctions(const std::vector<ZizVec3>& vPoints)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->RespondToJunctions(vPoints); });
}

void CNode::CollectWorldBuildingData(std::vector<ZizVec4>& vData)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->CollectWorldBuildingData(vData); });
}

void CNode::CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData,
                                     EVQFNameSource eSource, ZizBox3& cBox, const std::string& strFolder)
{
    ForEachChild(this, [&](CNode* pChild) { pChild->CollectWorldBuildingData(mapData, eSource, cBox, strFolder); });
}

void CNode::ResetLightmapScalars()
{
    ForEachChild(this, [](CNode* pChild) { pChild->ResetLightmapScalars(); });
}

void CNode::Embarquerate()
{
    ForEachChild(this, [](CNode* pChild) { pChild->Embarquerate(); });
}

SBranchWindData CNode::GetBranchWindData(float, int, unsigned int uiSeed, int& nLevel, bool bFlag)
{
    CNode* pParent = GetNodeParent();
    if (!pParent)
    {
        nLevel = 0;
        return SBranchWindData();
    }
    return pParent->GetBranchWindData(GetAdjustedPosition(), m_nAnchorIndex, uiSeed, nLevel, bFlag);
}

void CNode::GetWindOrigin(ZizVec3& vecPosition, ZizVec3& vecDirection) const
{
    if (CNode* pParent = GetNodeParent())
        pParent->GetWindOrigin(vecPosition, vecDirection);
}

CNode* CNode::GetCage() const
{
    for (CNode* pAncestor = GetNodeParent(); pAncestor; pAncestor = pAncestor->GetNodeParent())
    {
        if (pAncestor->IsSubDivCage())
            return pAncestor->GetReturnCageNode();
    }
    return nullptr;
}

void CNode::GetAlignVectors(ZizVec3& vecFirst, ZizVec3& vecSecond, int& nStyle) const
{
    vecFirst = ZizVec3::kUnitZ;
    vecSecond = ZizVec3::kUnitY;
    nStyle = 2;
}

bool CNode::GetNearestHandDrawnOriginationPercents(const ZizVec3&, float& fFirst, float& fSecond, int& nSeedRequirement)
{
    fFirst = -1.0f;
    fSecond = -1.0f;
    nSeedRequirement = 0;
    return false;
}

void CNode::AllowPaintWrapping(bool& bU, bool& bV)
{
    bU = false;
    bV = false;
}

void CNode::AnalyzeShapeControls(bool&, bool& bSecond, bool& bThird, const std::vector<ZizProperty*>&, bool bLast)
{
    bThird = false;
    if (!bLast)
        bSecond = true;
}

void CNode::GetErrorHints(ZizVec3& vecPosition, ZizVec3& vecDirection) const
{
    vecPosition = m_vecStartPos;
    vecDirection = ZizVec3(m_matStart.m_fData[6], m_matStart.m_fData[7], m_matStart.m_fData[8]);
}

void CNode::AppendManipulatorHandles(std::vector<CManipulatorHandle*>& vHandles)
{
    m_nFirstManipulatorHandle = static_cast<int32_t>(vHandles.size());
}

CPointSpline::EPointStyle CNode::GetPointStyleForNewHandDrawnObjects() const
{
    return CPointSpline::POINT_STYLE_LINEAR;
}

CPointSpline::EPointStyle CNode::GetResamplePointStyle() const
{
    return CPointSpline::POINT_STYLE_LINEAR;
}

