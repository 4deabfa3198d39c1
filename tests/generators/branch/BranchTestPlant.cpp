#include "tests/generators/branch/BranchTestPlant.h"

#include "tests/support/GeneratorSlices.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

VERDELUNE_NODE_CLASS_TABLES_DEFINE(CBranchTestRoot)

namespace
{

// A new generator draws its seeds from the clock; fixed ones make every plant of one shape the
// same plant, whenever it is built.
void PinSeeds(CGenerator& cGenerator, int nLevel)
{
    int nNext = 1000 * nLevel + 100;
    for (SSeedEntry& sSeed : cGenerator.m_vSeeds)
        if (sSeed.m_pProperty)
            sSeed.m_pProperty->SetAsInt(nNext++);
    if (cGenerator.m_pGenerationSeed)
        cGenerator.m_pGenerationSeed->SetAsInt(1000 * nLevel + 17);
    if (cGenerator.m_pForcesSeed)
        cGenerator.m_pForcesSeed->SetAsInt(1000 * nLevel + 44);
}

} // namespace

std::vector<CNode*> CBranchTestRoot::CloneMultiple(unsigned int uiCount)
{
    std::vector<CNode*> vNodes;
    for (unsigned int i = 0; i < uiCount; ++i)
        vNodes.push_back(Clone());
    return vNodes;
}

CBranchTestPlant::CBranchTestPlant(int nLevels) : CBranchTestPlant(std::vector<std::string>(nLevels, "Branch")) {}

CBranchTestPlant::CBranchTestPlant(const std::vector<std::string>& vKinds)
{
    TestSysApp::Get();
    m_cModel.Clear(true, false);
    m_vGenerators.push_back(new CGenerator(&m_cModel, &m_cRootTemplate));
    PinSeeds(*m_vGenerators[0], 0);
    m_pRoot = m_cRootTemplate.Clone();
    m_pRoot->SetGenerator(m_vGenerators[0]);
    m_vGenerators[0]->AddNode(m_pRoot);
    m_vGenerators[0]->ComputeNodeValues(m_pRoot, false, true);
    for (int nLevel = 1; nLevel <= static_cast<int>(vKinds.size()); ++nLevel)
    {
        auto* pGenerator = new CGenerator(&m_cModel, m_cModel.GetNodeTemplate(vKinds[nLevel - 1]));
        pGenerator->SetLevel(nLevel);
        PinSeeds(*pGenerator, nLevel);
        m_vLinks.push_back(std::make_unique<CLink>(&m_cModel));
        m_vLinks.back()->SetSourceGenerator(m_vGenerators.back());
        m_vLinks.back()->SetTargetGenerator(pGenerator);
        m_cModel.m_vLinks.push_back(m_vLinks.back().get());
        m_vGenerators.push_back(pGenerator);
    }
    m_cModel.m_vGenerators = m_vGenerators;
    m_cModel.m_vActiveGenerators = m_vGenerators;
    m_cModel.m_pStartNode = m_pRoot;
}

CBranchTestPlant::~CBranchTestPlant()
{
    m_cModel.m_vLinks.clear();
    m_cModel.m_vGenerators.clear();
    m_cModel.m_vActiveGenerators.clear();
    m_cModel.m_pStartNode = nullptr;
    for (CGenerator* pGenerator : m_vGenerators)
    {
        pGenerator->DeleteGeneratedNodesFast();
        delete pGenerator;
    }
}

void CBranchTestPlant::Set(int nLevel, const std::string& strName, float fValue)
{
    ZizProperty* pProperty = Generator(nLevel)->GetProperty(strName);
    if (pProperty->IsSplineProperty())
    {
        auto* pCurve = static_cast<CSplineProperty*>(pProperty);
        pCurve->m_fValue = fValue;
        pCurve->m_fVariance = 0.0f;
    }
    else if (pProperty->GetType() == ZIZ_BOOL)
        pProperty->SetAsBool(fValue != 0.0f);
    else
        pProperty->SetAsInt(static_cast<int>(fValue));
}

void CBranchTestPlant::StraightTrunk(float fLength, int nAccuracy)
{
    Set(1, "Spine:Length:Absolute", fLength);
    Set(1, "Spine:Length:+ % of parent", 0.0f);
    Set(1, "Segments:Accuracy", static_cast<float>(nAccuracy));
    Set(1, "Spine:Orientation:Start angle", 0.0f);
}

void CBranchTestPlant::Compute()
{
    for (size_t nLevel = 1; nLevel < m_vGenerators.size(); ++nLevel)
        ComputeLevel(static_cast<int>(nLevel));
}

void CBranchTestPlant::ComputeLevel(int nLevel)
{
    for (CGenerator* pGenerator : m_vGenerators)
        pGenerator->PrepareForParallelWork();
    for (CNode* pParent : m_vGenerators[static_cast<size_t>(nLevel) - 1]->GetGeneratedNodes())
        if (pParent)
            pParent->ComputeChildren(0);
    ComputeAllSlices(m_vGenerators[static_cast<size_t>(nLevel)]);
}

std::vector<CBranchNode*> CBranchTestPlant::Nodes(int nLevel) const
{
    std::vector<CBranchNode*> vNodes;
    for (CNode* pNode : Generator(nLevel)->GetGeneratedNodes())
        if (pNode)
            vNodes.push_back(static_cast<CBranchNode*>(pNode));
    return vNodes;
}
