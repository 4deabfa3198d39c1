#include "model/tree/CTreeModel.h"

#include "generators/batched/CBatchedLeafNode.h"
#include "generators/branch/CBranchNode.h"
#include "generators/converter/CConversionToolsNode.h"
#include "generators/fronds/CFrondNode.h"
#include "generators/knots/CCapNode.h"
#include "generators/knots/CDecalNode.h"
#include "generators/knots/CKnotNode.h"
#include "generators/leaves/CCardNode.h"
#include "generators/leaves/CFinNode.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "generators/legacy/CLeafNode.h"
#include "generators/legacy/CSpineNode.h"
#include "generators/legacy/CSubDivNode.h"
#include "generators/meshes/CBaseNode.h"
#include "generators/meshes/CBaseRefNode.h"
#include "generators/meshes/CBlankNode.h"
#include "generators/meshes/CBranchMeshNode.h"
#include "generators/meshes/CMeshDetailNode.h"
#include "generators/root/CCageNode.h"
#include "generators/root/CProxyNode.h"
#include "generators/root/CStartNode.h"
#include "generators/root/CTargetNode.h"
#include "generators/root/CZoneNode.h"
#include "generators/stitch/CStitchNode.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <memory>

namespace
{

// One template of a kind: built, its shared tables filled once per process, its record map
// built, and named after its class.
template <class T> CNode* NewTemplate(const char* szClass)
{
    CNode* pNode = new T;
    pNode->BuildPropertyRecs();
    pNode->BuildPropertyRecMap();
    // The node kinds show a computed name; the template keeps its own in the base.
    pNode->ZizBase::SetName(std::string(szClass) + " Template");
    return pNode;
}

} // namespace

void CTreeModel::BuildNodeTemplateVector()
{
    // The order is the index GetNodeTemplate(unsigned) takes; index 0 is the start node's.
    m_vNodeTemplates = {
        NewTemplate<CStartNode>("CStartNode"),
        NewTemplate<CSpineNode>("CSpineNode"),
        NewTemplate<CLeafNode>("CLeafNode"),
        NewTemplate<CProxyNode>("CProxyNode"),
        NewTemplate<CSubDivNode>("CSubDivNode"),
        NewTemplate<CBranchNode>("CBranchNode"),
        NewTemplate<CLeafMeshNode>("CLeafMeshNode"),
        NewTemplate<CBatchedLeafNode>("CBatchedLeafNode"),
        NewTemplate<CFrondNode>("CFrondNode"),
        NewTemplate<CCapNode>("CCapNode"),
        NewTemplate<CFinNode>("CFinNode"),
        NewTemplate<CKnotNode>("CKnotNode"),
        NewTemplate<CBranchMeshNode>("CBranchMeshNode"),
        NewTemplate<CConversionToolsNode>("CConversionToolsNode"),
        NewTemplate<CStitchNode>("CStitchNode"),
        NewTemplate<CTargetNode>("CTargetNode"),
        NewTemplate<CZoneNode>("CZoneNode"),
        NewTemplate<CCardNode>("CCardNode"),
        NewTemplate<CCageNode>("CCageNode"),
        NewTemplate<CMeshDetailNode>("CMeshDetailNode"),
        NewTemplate<CDecalNode>("CDecalNode"),
        NewTemplate<CBaseNode>("CBaseNode"),
        NewTemplate<CBaseRefNode>("CBaseRefNode"),
        NewTemplate<CBlankNode>("CBlankNode"),
    };
    CTargetNode::LoadMeshes(this);
}

CNode* CTreeModel::GetNodeTemplate(unsigned int uiIndex) const
{
    if (uiIndex >= m_vNodeTemplates.size())
    {
        ZizPrintToConsole(
            "<error>[INTERNAL ERROR - CTreeModel::GetNodeTemplate( )]Node template index out of range (%d not int "
            "[0, %d))",
            static_cast<int>(uiIndex), static_cast<int>(m_vNodeTemplates.size()));
        return nullptr;
    }
    return m_vNodeTemplates[uiIndex];
}

CNode* CTreeModel::GetNodeTemplate(const std::string& strType) const
{
    for (CNode* pTemplate : m_vNodeTemplates)
    {
        if (pTemplate && pTemplate->GetType() == strType)
            return pTemplate;
    }
    return nullptr;
}

void CTreeModel::AddStartNodeAndGenerator()
{
    CGenerator* pGenerator = CObjectManager::NewGenerator(this, m_vNodeTemplates[0]);
    pGenerator->SetLevel(0);
    m_pStartNode = new CStartNode;
    AddChild(m_pStartNode, true);
    m_pStartNode->SetGenerator(pGenerator);
    pGenerator->AddNode(m_pStartNode);
    if (!m_pStartNode->IsHidden() && !m_bComputePaused)
        pGenerator->ComputeNodeValues(m_pStartNode, false, true);
    m_pStartNode->m_uiFlags.m_bFrameDirty = true;
    m_bNeedsCompute = true;
}

CGenerator* CTreeModel::GetStartGenerator() const
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (pGenerator->GetTemplateNode() && pGenerator->GetTemplateNode()->IsStartNode())
            return pGenerator;
    }
    return nullptr;
}

CGenerator* CTreeModel::FindTopGenerator(const std::vector<CGenerator*>& vAdded)
{
    int nLowest = 0;
    for (CGenerator* pGenerator : vAdded)
    {
        if (nLowest == 0 || pGenerator->GetLevel() < nLowest)
            nLowest = pGenerator->GetLevel();
    }
    CGenerator* pTop = nullptr;
    for (CGenerator* pGenerator : vAdded)
    {
        if (pGenerator->GetLevel() == nLowest)
            pTop = pGenerator;
    }
    return pTop;
}

CGenerator* CTreeModel::AddInternalTemplate(const std::string& strName, bool bLinkToStart)
{
    // Template files are read by the document, which does not exist yet: with no document there
    // is nothing to load into, and the answer is null.
    (void)strName;
    (void)bLinkToStart;
    return nullptr;
}

void CTreeModel::ProcessForTreeTemplates()
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        ZizProperty* pProperty = pGenerator->GetProperty("Segments:Features:Mesh:Enabled");
        if (pProperty && pProperty->GetAsBool())
        {
            pProperty->SetAsBool(false);
            pProperty->ValueChanged();
        }
    }
}
