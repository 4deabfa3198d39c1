#include "tests/model/NodeTestKinds.h"

#include "model/generation/CObjectManager.h"

#include <omp.h>

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CBareNode)

std::vector<CNode*> CBareNode::CloneMultiple(unsigned int uiCount)
{
    std::vector<CNode*> vNodes;
    for (unsigned int i = 0; i < uiCount; ++i)
        vNodes.push_back(Clone());
    return vNodes;
}

bool CTestNode::ValidToRender() const
{
    if (omp_in_parallel())
        m_bAskedInParallel.m_bValue = true;
    return CNode::ValidToRender();
}

SLocation MakeSpot(float fPercent, float fSize)
{
    SLocation sSpot;
    sSpot.m_fAbsoluteStartPercent = fPercent;
    sSpot.m_fRelativeStartPercent = fPercent;
    sSpot.m_fAngleStartPercent = fPercent * 0.5f;
    sSpot.m_fLocalSizeScalar = fSize;
    return sSpot;
}

void SetChildCountEdit(CNode& node, int count)
{
    int16_t& nSlot = node.m_anCommonEditIndex[CNode::COMMON_NUMBER_OF_CHILDREN];
    if (count == 0)
    {
        nSlot = -1;
        return;
    }
    if (nSlot < 0)
    {
        node.m_vNodeEdits.emplace_back();
        nSlot = static_cast<int16_t>(node.m_vNodeEdits.size() - 1);
    }
    node.m_vNodeEdits[static_cast<size_t>(nSlot)].m_Value = count;
}

CFakeGenerator::CFakeGenerator(const std::string& strName, CTreeModel* pModel, CNode* pTemplate)
    : CGenerator(pModel, pTemplate)
{
    SetName(strName);
}

CFakeGenerator::~CFakeGenerator()
{
    delete m_pTemplateNode;
}

bool CFakeGenerator::FillLocationVector(unsigned int uiSeed, SLocations& vSpots, float fParentSize, CNode* pParent,
                                        bool)
{
    ++m_nFillCalls;
    m_vSeeds.push_back(uiSeed);
    m_vParentSizes.push_back(fParentSize);
    auto itScript = m_mapSpotsForParent.find(pParent);
    const std::vector<SLocation>& vScript = itScript != m_mapSpotsForParent.end() ? itScript->second : m_vSpots;
    for (SLocation sSpot : vScript)
    {
        if (!sSpot.m_pGenerator)
            sSpot.m_pGenerator = this;
        vSpots.push_back(sSpot);
    }
    return false;
}

void CFakeGenerator::ComputeNodeValues(CNode*, bool, bool)
{
    ++m_nNodeValueCalls;
}

void CFakeGenerator::SetSpotCount(int nCount)
{
    m_vSpots.clear();
    for (int i = 0; i < nCount; ++i)
        m_vSpots.push_back(MakeSpot((static_cast<float>(i) + 0.5f) / static_cast<float>(nCount)));
}

SFakePlant::SFakePlant()
{
    // The plant owns its generators and links; the model only lists them.
    m_cModel.Clear(true, false);
    auto pRootGenerator = std::make_unique<CFakeGenerator>("Tree", &m_cModel, new CTestNode);
    m_pRoot = new CTestNode;
    m_pRoot->SetGenerator(pRootGenerator.get());
    pRootGenerator->AddNode(m_pRoot);
    m_vGenerators.push_back(std::move(pRootGenerator));
}

SFakePlant::~SFakePlant()
{
    CObjectManager::DeleteNode(m_pRoot, true, true);
    m_cModel.m_vLinks.clear();
    m_cModel.m_vGenerators.clear();
    m_cModel.m_vActiveGenerators.clear();
}

CFakeGenerator* SFakePlant::AddGenerator(const std::string& strName, CFakeGenerator* pParent, int nSpots)
{
    auto pGenerator = std::make_unique<CFakeGenerator>(strName, &m_cModel, new CTestNode);
    pGenerator->m_nLevel = pParent->GetLevel() + 1;
    pGenerator->SetSpotCount(nSpots);
    auto pLink = std::make_unique<CLink>(&m_cModel);
    pLink->SetSourceGenerator(pParent);
    pLink->SetTargetGenerator(pGenerator.get());
    m_cModel.m_vLinks.push_back(pLink.get());
    m_vLinks.push_back(std::move(pLink));
    m_vGenerators.push_back(std::move(pGenerator));
    return m_vGenerators.back().get();
}

void SFakePlant::RunPasses(int nFirstPass, int nLastPass)
{
    for (int nPass = nFirstPass; nPass <= nLastPass; ++nPass)
    {
        for (auto& pGenerator : m_vGenerators)
        {
            const std::vector<CNode*> vNodes = pGenerator->GetNodes();
#pragma omp parallel for
            for (int i = 0; i < static_cast<int>(vNodes.size()); ++i)
                vNodes[static_cast<size_t>(i)]->Compute(nPass);
            for (CNode* pNode : pGenerator->GetNodes())
                pNode->ComputeChildren(nPass);
        }
    }
}

size_t SFakePlant::CountNodes() const
{
    unsigned int uiCount = 0;
    m_pRoot->Count(uiCount);
    return uiCount;
}
