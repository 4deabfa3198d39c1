#include "export/usd/CUSDExporterBase.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/USDStageCommon.h"
#include "model/tree/CTreeModel.h"

bool CUSDExporterBase::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return Export();
}

void CUSDExporterBase::SetServices(CUSDExportServices* pServices)
{
    m_pServices = pServices ? pServices : &CUSDExportServices::Default();
}

void CUSDExporterBase::CalculateHierarchy(CNode* pNode, STreeGeometryChunk* pChunk,
                                          std::map<std::string, int>* pNameCounts)
{
    const CNode* pStart = m_pGeometry && m_pGeometry->m_pModel ? m_pGeometry->m_pModel->m_pStartNode : nullptr;
    m_cHierarchy.Calculate(pNode, pChunk, *pNameCounts, pStart);
}

void CUSDExporterBase::BeginExport(bool& bFirst)
{
    m_strFilename = USDOutputPath(m_strFilename);
    if (bFirst)
    {
        PrepareUSDLibrary();
        bFirst = false;
    }
    m_cHierarchy.m_vGeometryTypeNames = {"Branch", "SubDBranch", "Cap", "Frond", "Leaf", "FacingLeaf", "Mesh"};
}
