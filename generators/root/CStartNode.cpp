#include "generators/root/CStartNode.h"

#include "generators/NodeKindGuid.h"
#include "generators/root/CCageNode.h"
#include "model/generation/CGenerator.h"
#include "model/node/COffsetProperty.h"
#include "ziz/properties/ZizProperty.h"

CStartNode::CStartNode() : m_vRandom(1)
{
    // The base owns the per-node values and releases them with the node.
    m_pOffsetProperties = new COffsetProperty[c_nNumPropertyRecs];
    m_pCageNode = new CCageNode;
    // The cage reads its level and relax amount from the root generator's records.
    m_pCageNode->m_nLevelPropertyIndex = REC_SUBD_LEVEL;
    m_pCageNode->m_nRelaxPropertyIndex = REC_SUBD_RELAX;
}

CStartNode::~CStartNode()
{
    delete m_pCageNode;
    m_pCageNode = nullptr;
}

ZIZ_GUID CStartNode::GetClassID() const
{
    return MakeNodeKindGuid(0x48a7bdc01d80ed0cull, 0xb2d625f36d1d8d82ull);
}

ZIZ_GUID CStartNode::GetGeneratorGuid() const
{
    return MakeNodeKindGuid(0x46969775c61b68c2ull, 0x80ab75ed2a203bb7ull);
}

std::vector<CNode*> CStartNode::CloneMultiple(unsigned int uiCount)
{
    return NewNodes<CStartNode>(uiCount);
}

void CStartNode::SetGenerator(CGenerator* pGenerator)
{
    CNode::SetGenerator(pGenerator);
    m_pCageNode->SetGenerator(pGenerator);
}

SBranchWindData CStartNode::GetBranchWindData(float, int, unsigned int, int& nLevel, bool)
{
    nLevel = 0;
    return SBranchWindData();
}

float CStartNode::GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>&) const
{
    if (pGenerator == nullptr || pGenerator->GetDerivedProperties().empty() ||
        pGenerator->GetDerivedProperties()[REC_RADIUS] == nullptr)
        return 0.0f;
    return static_cast<float>(pGenerator->GetDerivedProperties()[REC_RADIUS]->GetAsDouble());
}

CNode* CStartNode::GetReturnCageNode() const
{
    return m_pCageNode;
}

int CStartNode::GetNumCageQuads() const
{
    return m_pCageNode->GetNumCageQuads();
}

void CStartNode::AppendContributingNode(CNode* pNode)
{
    m_pCageNode->AppendContributingNode(pNode);
}

float CStartNode::RecordFloat(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsFloat(m_vNodeEdits);
}

int CStartNode::RecordInt(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsInt(m_vNodeEdits);
}

bool CStartNode::RecordBool(int nRecord) const
{
    return m_pOffsetProperties[nRecord].GetAsBool(m_vNodeEdits);
}

ZizProperty* CStartNode::GeneratorProperty(int nRecord) const
{
    if (m_pGenerator == nullptr || nRecord < 0)
        return nullptr;
    // Looked up by name, as a generator loaded from an older file may lack a record.
    return m_pGenerator->GetProperty(m_vPropertyRecs.size() > static_cast<size_t>(nRecord)
                                         ? m_vPropertyRecs[static_cast<size_t>(nRecord)].m_strName
                                         : std::string());
}
