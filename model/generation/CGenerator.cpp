#include "model/generation/CGenerator.h"
#include "model/generation/CForceGroup.h"

#include "model/generation/algorithms/CGenerationAlgorithm.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"
#include "model/generation/CObjectManager.h"
#include "model/tree/CTreeModel.h"
#include "ziz/curves/CRandom.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{

// The index of the last successful removal, shared by all generators: nodes are usually removed
// in creation order, so the next one sits beside it. Removals run on the GUI thread or inside
// the "computechildren" critical section, never concurrently.
unsigned int g_uiLastRemovedIndex = 0;

// Removals that pass more holes than this ask for compaction.
constexpr unsigned int c_uiCompactionHoles = 100;

} // namespace

int CGenerator::SeedFromTable(unsigned int entry)
{
    return static_cast<int>(CRandom::m_pTable[entry] * 2147483648.0f);
}

CGenerator::CGenerator(CTreeModel* model, CNode* templateNode)
    : m_pTreeModel(model), m_pTemplateNode(templateNode), m_cNoise(1, 0.8f)
{
    m_bStartGenerator = templateNode != nullptr && templateNode->IsStartNode();
    if (templateNode != nullptr)
    {
        SetName(templateNode->GetGeneratorName());
    }
    const std::time_t now = std::time(nullptr);
    std::srand(static_cast<unsigned int>(now));
    CreateGenerationAlgorithms();
    CreateGenerationProperties();
    BuildDerivedProperties();
    SetGenerationAlgorithmsDefaults();
    if (m_pForcesSeed != nullptr)
    {
        const unsigned int t = static_cast<unsigned int>(now) + 300u;
        m_pForcesSeed->SetAsInt(SeedFromTable(t % 9999u + 1u));
    }
    SetGenerationDefaults();
    SetDerivedDefaults();
    m_cNoise.SetSeed(777);
}

CGenerator::~CGenerator()
{
    for (int i = 0; i < c_nNumAlgorithms; ++i)
    {
        delete m_apAlgorithms[i];
        m_apAlgorithms[i] = nullptr;
    }
    delete[] m_apAlgorithms;
    delete m_pBatchNode;
    delete[] m_pSavedForm;
    for (CForceGroup* pGroup : m_vForceGroups)
        delete pGroup;
}

void CGenerator::OnDelete()
{
    DeleteGeneratedNodes();
    ZizInput::OnDelete();
}

ZIZ_GUID CGenerator::GetClassID() const
{
    return m_pTemplateNode != nullptr ? m_pTemplateNode->GetGeneratorGuid() : ZIZ_GUID{};
}

std::string CGenerator::GetType() const
{
    return m_pTemplateNode != nullptr ? m_pTemplateNode->GetType() : std::string();
}

std::string CGenerator::GetSelectionString() const
{
    return m_pTemplateNode != nullptr ? m_pTemplateNode->GetSelectionString(m_vDerivedProperties) : std::string();
}

void CGenerator::AddNode(CNode* node)
{
    m_vGeneratedNodes.push_back(node);
    m_uiNumGeneratedNodes = static_cast<unsigned int>(m_vGeneratedNodes.size());
    m_vVisibleNodes.push_back(node);
    m_uiNumVisibleNodes = static_cast<unsigned int>(m_vVisibleNodes.size());
    AddForceProperties(node);
}

void CGenerator::TrimNodeList(std::vector<CNode*>& list) const
{
    while (!list.empty() && list.back() == nullptr)
    {
        list.pop_back();
    }
    // A list never starts with a hole: the first node moves to the front (the only move apart
    // from compaction).
    if (!list.empty() && list.front() == nullptr)
    {
        auto it = std::find_if(list.begin(), list.end(), [](CNode* n) { return n != nullptr; });
        list.front() = *it;
        *it = nullptr;
    }
}

void CGenerator::RemoveNode(CNode* node)
{
    m_bNeedsCompaction = true;
    const unsigned int uiSize = static_cast<unsigned int>(m_vGeneratedNodes.size());
    bool bFound = false;
    bool bCompact = false;
    const unsigned int uiLast = g_uiLastRemovedIndex;
    const long long anNear[] = {uiLast, static_cast<long long>(uiLast) - 1, static_cast<long long>(uiLast) + 1};
    for (long long nIndex : anNear)
    {
        if (nIndex >= 0 && nIndex < uiSize && m_vGeneratedNodes[nIndex] == node)
        {
            m_vGeneratedNodes[nIndex] = nullptr;
            m_bBuffersChanged = true;
            g_uiLastRemovedIndex = static_cast<unsigned int>(nIndex);
            bFound = true;
            break;
        }
    }
    if (!bFound)
    {
        unsigned int uiHoles = 0;
        for (unsigned int i = 0; i < m_uiNumGeneratedNodes && i < uiSize; ++i)
        {
            if (m_vGeneratedNodes[i] == node)
            {
                g_uiLastRemovedIndex = i;
                m_vGeneratedNodes[i] = nullptr;
                m_bBuffersChanged = true;
                bFound = true;
                break;
            }
            if (m_vGeneratedNodes[i] == nullptr)
            {
                ++uiHoles;
            }
        }
        bCompact = uiHoles > c_uiCompactionHoles;
    }
    TrimNodeList(m_vGeneratedNodes);
    m_uiNumGeneratedNodes = static_cast<unsigned int>(m_vGeneratedNodes.size());

    const unsigned int uiIndex = g_uiLastRemovedIndex;
    bool bCleared = false;
    if (uiIndex < m_vVisibleNodes.size() && m_vVisibleNodes[uiIndex] == node)
    {
        m_vVisibleNodes[uiIndex] = nullptr;
        bCleared = true;
    }
    else
    {
        for (unsigned int i = 0; i < m_uiNumVisibleNodes && i < m_vVisibleNodes.size(); ++i)
        {
            if (m_vVisibleNodes[i] == node)
            {
                m_vVisibleNodes[i] = nullptr;
                bCleared = true;
                break;
            }
        }
    }
    if (bCleared)
    {
        m_bBuffersChanged = true;
    }
    TrimNodeList(m_vVisibleNodes);
    m_uiNumVisibleNodes = static_cast<unsigned int>(m_vVisibleNodes.size());
    if (bCompact)
    {
        CompactNodesArray();
    }
}

void CGenerator::CompactNodesArray()
{
    if (!m_bNeedsCompaction)
    {
        return;
    }
    std::erase(m_vGeneratedNodes, nullptr);
    std::erase(m_vVisibleNodes, nullptr);
    m_uiNumGeneratedNodes = static_cast<unsigned int>(m_vGeneratedNodes.size());
    m_uiNumVisibleNodes = static_cast<unsigned int>(m_vVisibleNodes.size());
    m_bNeedsCompaction = false;
}

CNode* CGenerator::CreateNodeFromTemplate()
{
    if (m_pTemplateNode == nullptr)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>Attempting to create nodes from an invalid generator %s\n",
                                                GetName().c_str());
        return nullptr;
    }
    return m_pTemplateNode->Clone();
}

std::vector<CNode*> CGenerator::CreateNodesFromTemplate(unsigned int count)
{
    if (m_pTemplateNode == nullptr)
    {
        ZizSysApp::m_pZizSysApp->PrintToConsole("<error>Attempting to create nodes from an invalid generator %s\n",
                                                GetName().c_str());
        return {};
    }
    return m_pTemplateNode->CloneMultiple(count);
}

void CGenerator::AppendGeneratedNodes(std::vector<CNode*>& out) const
{
    for (CNode* pNode : m_vGeneratedNodes)
    {
        if (pNode != nullptr)
        {
            out.push_back(pNode);
        }
    }
}

void CGenerator::CollectNodes(unsigned int& index, std::vector<CNode*>& out) const
{
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes; ++i)
    {
        if (m_vGeneratedNodes[i] != nullptr)
        {
            out[index++] = m_vGeneratedNodes[i];
        }
    }
}

unsigned int CGenerator::NumGeneratedNodesWithEdits() const
{
    unsigned int uiCount = 0;
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes; ++i)
    {
        const CNode* pNode = m_vGeneratedNodes[i];
        if (pNode != nullptr && !pNode->IsDeleted() &&
            (!pNode->m_vNodeEdits.empty() || pNode->m_pFreeHand != nullptr))
        {
            ++uiCount;
        }
    }
    return uiCount;
}

void CGenerator::UpdateNodeCache()
{
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes; ++i)
    {
        if (m_vGeneratedNodes[i] != nullptr && m_vGeneratedNodes[i]->IsSelected())
        {
            m_vSelectedNodeIndices.push_back(i);
        }
    }
}

void CGenerator::GetNodeCache(std::vector<CNode*>& out) const
{
    if (m_vGeneratedNodes.empty())
    {
        return;
    }
    for (unsigned int uiIndex : m_vSelectedNodeIndices)
    {
        CNode* pNode = m_vGeneratedNodes[uiIndex % m_vGeneratedNodes.size()];
        if (pNode != nullptr)
        {
            out.push_back(pNode);
        }
    }
}

void CGenerator::DeleteGeneratedNodes()
{
    if (m_bReleaseReferencesOnDelete && m_pTemplateNode != nullptr && m_pTemplateNode->IsBaseRefNode())
    {
        RemoveReferencesFromGenerators();
    }
    m_bBuffersChanged = true;
    m_uiNumGeneratedNodes = 0;
    const size_t nSize = m_vGeneratedNodes.size();
    for (size_t i = 0; i < nSize; ++i)
    {
        if (m_vGeneratedNodes[i] != nullptr)
        {
            CObjectManager::DeleteNode(m_vGeneratedNodes[i], false, true);
        }
    }
    m_vGeneratedNodes.clear();
    m_vVisibleNodes.clear();
    m_uiNumVisibleNodes = 0;
}

void CGenerator::DestroyGeneratedNodes()
{
    m_bBuffersChanged = true;
    MarkParentGeneratorNodeChildrenAsDirty();
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes; ++i)
    {
        CNode* pNode = m_vGeneratedNodes[i];
        if (pNode == nullptr)
        {
            continue;
        }
        ZizDisplayObject* pParent = pNode->GetParent();
        if (pParent != nullptr && pParent->IsTreeNode())
        {
            pNode->SetParent(nullptr, false);
            pParent->GetChildren().remove(pNode);
            pParent->HierarchyChanged();
        }
        CObjectManager::DeleteNode(pNode, false, true);
    }
    m_vGeneratedNodes.clear();
    m_vVisibleNodes.clear();
    m_uiNumGeneratedNodes = 0;
    m_uiNumVisibleNodes = 0;
}

void CGenerator::DeleteGeneratedNodesFast()
{
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes && i < m_vGeneratedNodes.size(); ++i)
    {
        delete m_vGeneratedNodes[i];
    }
    m_vGeneratedNodes.clear();
    m_vVisibleNodes.clear();
    m_uiNumGeneratedNodes = 0;
    m_uiNumVisibleNodes = 0;
}

void CGenerator::RemoveReferences(CGenerator*)
{
    if (!m_vRayHits.empty())
    {
        m_vRayHits.clear();
        MarkAsDirty();
        MarkParentGeneratorNodeChildrenAsDirty();
    }
}

void CGenerator::RemoveReferencesFromGenerators()
{
    if (!m_bReleaseReferencesOnDelete || m_pTemplateNode == nullptr || !m_pTemplateNode->IsBaseRefNode() ||
        m_pTreeModel == nullptr)
    {
        return;
    }
    for (CGenerator* pGenerator : m_pTreeModel->m_vActiveGenerators)
    {
        pGenerator->RemoveReferences(this);
    }
}

void CGenerator::Reset()
{
    if (m_nLevel != 0)
    {
        ResetOffsetsOfGeneratedNodes();
    }
}

void CGenerator::ResetOffsetsOfGeneratedNodes()
{
    MarkParentGeneratorNodeChildrenAsDirty();
    for (unsigned int i = 0; i < m_uiNumGeneratedNodes; ++i)
    {
        if (CNode* pNode = m_vGeneratedNodes[i])
        {
            pNode->ResetOffsets();
            pNode->CeaseBeingHandDrawn();
        }
    }
}

CNode* CGenerator::GetParentTemplateNode() const
{
    if (m_pTreeModel == nullptr)
    {
        return nullptr;
    }
    for (CLink* pLink : m_pTreeModel->m_vLinks)
    {
        if (pLink->GetTargetGenerator() == this)
        {
            CGenerator* pSource = pLink->GetSourceGenerator();
            return pSource != nullptr ? pSource->m_pTemplateNode : nullptr;
        }
    }
    return nullptr;
}

bool CGenerator::IsAncestorOf(CGenerator* generator) const
{
    if (m_pTreeModel == nullptr)
    {
        return false;
    }
    std::vector<CGenerator*> vDescendants;
    m_pTreeModel->GetAllDescendantsOf(this, vDescendants);
    return std::find(vDescendants.begin(), vDescendants.end(), generator) != vDescendants.end();
}
