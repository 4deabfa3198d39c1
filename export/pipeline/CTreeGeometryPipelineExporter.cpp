#include "export/pipeline/CTreeGeometryPipelineExporter.h"

CTreeGeometryPipelineExporter STATIC_CTreeGeometryPipelineExporter;

CTreeGeometryPipelineExporter::CTreeGeometryPipelineExporter()
{
    Register(GetExtension(), this);
}

CTreeGeometryPipelineExporter::~CTreeGeometryPipelineExporter()
{
    Unregister(GetExtension(), this);
}

bool CTreeGeometryPipelineExporter::Export(CTreeGeometry* pGeometry, const std::string& strFilename)
{
    m_strFilename = strFilename;
    m_pGeometry = pGeometry;
    return true;
}
