#include "scripts/samplegen/SamplePlant.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/tree/CTreeModel.h"
#include "view/CTreeWindow.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/properties/ZizProperty.h"

namespace
{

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

CGenerator* AddGenerator(CTreeModel& cModel, CGenerator* pParent, const char* szKind, int nLevel)
{
    auto* pGenerator = new CGenerator(&cModel, cModel.GetNodeTemplate(szKind));
    pGenerator->SetLevel(nLevel);
    PinSeeds(*pGenerator, nLevel);
    auto* pLink = new CLink(&cModel);
    pLink->SetSourceGenerator(pParent);
    pLink->SetTargetGenerator(pGenerator);
    cModel.m_vLinks.push_back(pLink);
    cModel.m_vGenerators.push_back(pGenerator);
    cModel.m_vActiveGenerators.push_back(pGenerator);
    return pGenerator;
}

// Sets a generator's value (a curve's base value, without variance).
void SetValue(CGenerator& cGenerator, const char* szName, float fValue)
{
    ZizProperty* pProperty = cGenerator.GetProperty(szName);
    if (pProperty == nullptr)
        return;
    if (pProperty->IsSplineProperty())
    {
        auto* pCurve = static_cast<CSplineProperty*>(pProperty);
        pCurve->m_fValue = fValue;
        pCurve->m_fVariance = 0.0f;
        pCurve->MarkAsDirty();
    }
    else
        pProperty->SetAsDouble(fValue);
}

} // namespace

void BuildSamplePlant(CTreeWindow& cWindow)
{
    CTreeModel& cModel = *cWindow.GetModel();
    CGenerator* pRoot = cModel.GetStartGenerator();
    PinSeeds(*pRoot, 0);
    CGenerator* pTrunk = AddGenerator(cModel, pRoot, "Branch", 1);
    CGenerator* pBranches = AddGenerator(cModel, pTrunk, "Branch", 2);
    CGenerator* pLeaves = AddGenerator(cModel, pBranches, "Leaf Mesh", 3);
    SetValue(*pBranches, "Generation:Frequency", 9.0f);
    SetValue(*pLeaves, "Generation:Frequency", 14.0f);
    cModel.Invalidate();
}
