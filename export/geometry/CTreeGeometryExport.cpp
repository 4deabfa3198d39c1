#include "export/geometry/CTreeGeometry.h"

#include "export/geometry/CTreeGeometryExporter.h"
#include "export/geometry/EngineStubLayer.h"
#include "model/tree/CTreeModel.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cctype>

namespace
{

// The parts of an export's target name that the export uses.
struct SExportFileNames
{
    explicit SExportFileNames(const std::string& strFilename)
    {
        const size_t nSlash = strFilename.find_last_of("/\\");
        const std::string strNamePart = nSlash == std::string::npos ? strFilename : strFilename.substr(nSlash + 1);
        m_strBase = strNamePart.substr(0, strNamePart.rfind('.'));
        // The extension is searched over the whole path, as the registry lookup does.
        const size_t nDot = strFilename.rfind('.');
        m_strStemPath = strFilename.substr(0, nDot);
        if (nDot != std::string::npos)
            m_strExtension = strFilename.substr(nDot + 1);
        for (char& c : m_strExtension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t nStemSlash = m_strStemPath.find_last_of("/\\");
        m_strStem = nStemSlash == std::string::npos ? m_strStemPath : m_strStemPath.substr(nStemSlash + 1);
    }

    std::string m_strBase;
    std::string m_strExtension;
    std::string m_strStemPath;
    std::string m_strStem;
};

} // namespace

bool CTreeGeometry::Export(const std::string& strFilename, bool bPrepareOnly)
{
    m_vTextureSummaries.clear();
    const SExportFileNames sNames(strFilename);
    m_sRootBatch.m_strName = sNames.m_strBase;
    std::replace(m_sRootBatch.m_strName.begin(), m_sRootBatch.m_strName.end(), ' ', '_');
    const bool bEngineStub = sNames.m_strExtension == "vqe";

    if (bPrepareOnly)
    {
        if (m_pModel)
            m_pModel->GatherExportData(*this);
        PreProcessMaterials(nullptr);
        if (bEngineStub)
            ExportMaterials(sNames.m_strStemPath + ".vqmat", strFilename, false, nullptr, true);
    }
    else if (bEngineStub)
        return WriteEngineStub(sNames.m_strStemPath, sNames.m_strStem, strFilename);

    BatchAndPreProcess();
    if (m_sOptions.m_bGameExport || IsHostIntegration())
        PackGameVertexColors(&m_sRootBatch);
    TransformBonesAndCollisionObjects();
    m_nExportState = FramesToExport();
    if (bPrepareOnly)
        return false;

    CTreeGeometryExporter* pExporter = m_sOptions.m_bGameExport
                                           ? CTreeGeometryExporter::GetGameExporterForFilename(strFilename)
                                           : CTreeGeometryExporter::GetExporterForFilename(strFilename);
    return pExporter != nullptr && pExporter->Export(this, strFilename);
}

void CTreeGeometry::BatchAndPreProcess()
{
    const bool bAnything = m_sOptions.m_bInclude3dGeometry || m_sOptions.m_bIncludeBones ||
                           m_sOptions.m_bIncludeLeafReferences || m_sOptions.m_bIncludeBranchSpines;
    if (bAnything)
        Batch();
    m_nBatchCount = 0;
    m_nPolygonCount = 0;
    if (!bAnything)
        return;
    if (m_pModel && m_pModel->m_pLight)
    {
        const ZizVec4 vecAo = m_pModel->m_pLight->GetAoValues();
        const ZizVec4 vecGround = m_pModel->m_pLight->GetGroundEffectValues();
        for (int i = 0; i < 4; ++i)
        {
            m_afAoValues[i] = vecAo[i];
            m_afGroundEffectValues[i] = vecGround[i];
        }
    }
    PreProcessBatchGeometryRecursive(&m_sRootBatch, ZizVec3::kZero);
}

void CTreeGeometry::TransformBonesAndCollisionObjects()
{
    const float fScale = m_sOptions.m_fTransformScale;
    for (auto& [uiID, sBone] : m_mapBones)
    {
        sBone.m_vecStart = m_matTransform * sBone.m_vecStart;
        sBone.m_vecEnd = m_matTransform * sBone.m_vecEnd;
        sBone.m_fRadius *= fScale;
        const auto itParent = m_mapBones.find(static_cast<unsigned>(sBone.m_nParentID));
        if (sBone.m_nParentID >= 0 && itParent != m_mapBones.end())
            itParent->second.m_vVertices.push_back(uiID);
        else
            sBone.m_nParentID = 0;
    }
    for (STreeGeometryCollision& sCollision : m_vCollisionObjects)
    {
        sCollision.m_vecPosition = m_matTransform * sCollision.m_vecPosition;
        sCollision.m_vecPosition2 = m_matTransform * sCollision.m_vecPosition2;
        sCollision.m_fRadius *= fScale;
    }
}

int CTreeGeometry::FramesToExport() const
{
    if (m_sOptions.m_bAnimationGrowth)
        return m_pModel ? static_cast<int>(m_pModel->m_sTimelineData.m_uiEndFrame) : 1;
    if (m_sOptions.m_bAnimationWind)
        return static_cast<int>(m_sOptions.m_fAnimationLength * m_sOptions.m_fAnimationFPS);
    return 1;
}
