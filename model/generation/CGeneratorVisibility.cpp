#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/ZizProperty.h"

#include <cstdlib>

namespace
{

// What a change of the generator's hidden state costs: its geometry is taken again at the next
// buffer build and its visible nodes recompute.
void ReactToHiding(CGenerator& generator)
{
    generator.m_bBuffersChanged = true;
    generator.MarkNodeGeometryAsUnreported();
    generator.m_cReporter.Clear();
    for (CNode* pNode : generator.GetVisibleNodes())
    {
        if (pNode != nullptr)
            pNode->MarkFrameAsDirty();
    }
}

} // namespace

void CGenerator::Hide(bool hidden)
{
    if (hidden == IsHidden())
        return;
    ZizInput::Hide(hidden);
    ReactToHiding(*this);
}

void CGenerator::ToggleHidden()
{
    ZizInput::ToggleHidden();
    ReactToHiding(*this);
}

void CGenerator::UpdateVisibleNodes()
{
    m_vVisibleNodes.clear();
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode != nullptr && !pNode->IsHidden())
            m_vVisibleNodes.push_back(pNode);
    }
    m_uiNumVisibleNodes = static_cast<unsigned int>(m_vVisibleNodes.size());
}

// Serial: hiding a stitch node also marks its parent node, so nodes of one generator can share
// a parent's flag word.
void CGenerator::HideAllNodes()
{
    if (m_bStartGenerator)
        return;
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode != nullptr)
            pNode->Hide(true);
    }
    m_bBuffersChanged = true;
}

void CGenerator::ShowAllNodes()
{
    if (m_bStartGenerator)
        return;
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode != nullptr)
        {
            pNode->Hide(false);
            pNode->IsolateHide(false);
        }
    }
}

void CGenerator::Randomize(CRandom* random, bool)
{
    if (m_pTemplateNode != nullptr && m_pTemplateNode->IsStitchNode())
        return;
    ZizSysApp::m_pZizSysApp->AddToUndoBuffer(this, "randomize", false);
    auto draw = [random]()
    {
        const float fUniform = random != nullptr ? random->GetUniform()
                                                 : static_cast<float>(std::rand()) / (static_cast<float>(RAND_MAX) + 1.0f);
        return static_cast<int>(fUniform * 2147483647.0f);
    };
    for (SSeedEntry& seed : m_vSeeds)
    {
        if (seed.m_pProperty != nullptr)
            seed.m_pProperty->SetAsInt(draw());
    }
    if (m_pGenerationSeed != nullptr)
        m_pGenerationSeed->SetAsInt(draw());
    if (m_pForcesSeed != nullptr)
        m_pForcesSeed->SetAsInt(draw());
}
