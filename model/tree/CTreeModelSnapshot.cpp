#include "model/tree/CTreeModel.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CLink.h"
#include "model/node/CNode.h"

#include <cstdio>

namespace
{

constexpr const char* c_szRule = "-----------------------------\n";

std::string SnapshotName(const CGenerator* pGenerator)
{
    return pGenerator && !pGenerator->GetName().empty() ? pGenerator->GetName() : "undefined";
}

} // namespace

void CTreeModel::Snapshot(const std::string& strPath, const std::string& strLabel, bool bHeaderOnly)
{
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    if (pFile == nullptr)
        return;
    std::fprintf(pFile, "COMPUTE %d: %s\n", m_nComputeCount, strLabel.c_str());
    if (!bHeaderOnly)
    {
        std::fprintf(pFile, "##################################################\n");
        std::fprintf(pFile, "\n\nGenerators\n%sTotal: %d\nActive: %d\n\n", c_szRule,
                     static_cast<int>(m_vGenerators.size()), static_cast<int>(m_vActiveGenerators.size()));
        int nIndent = 1;
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->Snapshot(pFile, nIndent);
        std::fprintf(pFile, "\n\nLinks\n%sTotal: %d\n\n", c_szRule, static_cast<int>(m_vLinks.size()));
        for (const CLink* pLink : m_vLinks)
            std::fprintf(pFile, "%*s'%s' -> '%s'\n", 2 * nIndent, "", SnapshotName(pLink->GetSourceGenerator()).c_str(),
                         SnapshotName(pLink->GetTargetGenerator()).c_str());
        std::fprintf(pFile, "\n\nNodes\n%s\n", c_szRule);
        int nNodeIndent = 1;
        if (m_pStartNode != nullptr)
            m_pStartNode->Snapshot(pFile, nNodeIndent, 0, 0, 100);
    }
    std::fclose(pFile);
}

CNode* CTreeModel::RetrieveNode(ZIZ_GUID cGeneratorGuid, ZIZ_GUID cNodeGuid)
{
    for (CGenerator* pGenerator : m_vGenerators)
    {
        if (!(pGenerator->GetGuid() == cGeneratorGuid))
            continue;
        for (CNode* pNode : pGenerator->GetGeneratedNodes())
        {
            if (pNode != nullptr && pNode->GetGuid() == cNodeGuid)
                return pNode;
        }
    }
    return nullptr;
}
