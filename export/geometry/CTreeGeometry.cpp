#include "export/geometry/CTreeGeometry.h"

#include "model/tree/CBone.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace
{
// The height of a human figure in each convertible unit: kilometre, metre, centimetre, mile,
// yard, foot, inch.
constexpr float c_afManHeights[7] = {0.0018288f, 1.8288f, 182.88f, 0.00113636f, 2.0f, 6.0f, 72.0f};

// The unit whose human figure is closest to the scene's; the earlier unit wins a tie.
int SceneUnit(float fManHeight)
{
    int nBest = 0;
    for (int i = 1; i < 7; ++i)
        if (std::fabs(c_afManHeights[i] - fManHeight) < std::fabs(c_afManHeights[nBest] - fManHeight))
            nBest = i;
    return nBest;
}

Verdelune::EWindMode ModelWindMode(const CTreeModel* pModel)
{
    return pModel ? pModel->m_cWindStateMgr.m_eMode : Verdelune::LUMBERYARD;
}
} // namespace

bool CTreeGeometry::IsHostIntegration()
{
    return ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsBrenvo();
}

CTreeGeometry::CTreeGeometry(CTreeModel* pModel, const SExportOptions& sOptions)
    : m_sOptions(sOptions), m_pModel(pModel), m_cWindStateMgr(ModelWindMode(pModel)),
      m_cLoopWindStateMgr(Verdelune::SDK), m_cExportWindStateMgr(ModelWindMode(pModel))
{
    BuildTransform();
}

CTreeGeometry::~CTreeGeometry()
{
    Clear(true);
}

void CTreeGeometry::BuildTransform()
{
    m_matTransform.SetIdentity();
    if (m_sOptions.m_bTransformSwapYZ)
        m_matTransform.RotateX(-90.0f);
    const bool abFlip[3] = {m_sOptions.m_bTransformFlipX, m_sOptions.m_bTransformFlipY, m_sOptions.m_bTransformFlipZ};
    for (int nColumn = 0; nColumn < 3; ++nColumn)
        if (abFlip[nColumn])
            for (int nRow = 0; nRow < 3; ++nRow)
                m_matTransform[nRow * 3 + nColumn] = -m_matTransform[nRow * 3 + nColumn];
    const int nUnit = m_sOptions.m_nTransformConvertUnit;
    if (nUnit >= 1 && nUnit <= 7 && !IsHostIntegration())
    {
        const float fManHeight = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetManHeight() : 6.0f;
        m_sOptions.m_fTransformScale *= c_afManHeights[nUnit - 1] / c_afManHeights[SceneUnit(fManHeight)];
    }
    for (int i = 0; i < 9; ++i)
        m_matTransform[i] *= m_sOptions.m_fTransformScale;
}

void CTreeGeometry::Clear(bool bMaterials)
{
    if (bMaterials)
    {
        m_mapMaterialsByName.clear();
        m_mapMaterials.clear();
        m_mapMovedMaterials.clear();
    }
    m_sRootBatch.Clear();
    m_mapBones.clear();
    m_vCollisionObjects.clear();
    m_vChunks.clear();
    m_mapUnwrapGroups.clear();
    m_mapCaptureSettings.clear();
    m_mapCombinedNames.clear();
    m_mapUnwrapIds.clear();
    for (const std::string& strFile : m_vTemporaryFiles)
        std::remove(strFile.c_str());
    m_vTemporaryFiles.clear();
    m_strUnwrapBasePath.clear();
}

std::string CTreeGeometry::TemporaryFolder()
{
    // A folder of this export's own: two exports never meet in fixed names of the temporary folder.
    if (!m_pTemporaryDir)
        m_pTemporaryDir = std::make_unique<QTemporaryDir>();
    return m_pTemporaryDir->isValid() ? m_pTemporaryDir->path().toStdString() : std::string();
}

void CTreeGeometry::RecomputeBatchCount()
{
    m_nBatchCount = 0;
    std::vector<const STreeGeometryBatch*> vStack{&m_sRootBatch};
    while (!vStack.empty())
    {
        const STreeGeometryBatch* pBatch = vStack.back();
        vStack.pop_back();
        ++m_nBatchCount;
        for (const STreeGeometryBatch* pChild : pBatch->m_vChildren)
            vStack.push_back(pChild);
    }
}

void CTreeGeometry::AddChunk(const STreeGeometryChunk& sChunk)
{
    m_vChunks.push_back(sChunk);
    m_vChunks.back().m_nLod = m_sOptions.m_nCurrentLod;
}

void CTreeGeometry::AddBone(CBone* pBone, CNode* pNode)
{
    if (!pBone)
        return;
    STreeGeometryBone& sBone = m_mapBones[pBone->m_uiID];
    sBone.m_uiID = pBone->m_uiID;
    sBone.m_nParentID = static_cast<int>(pBone->m_uiParentID);
    sBone.m_pNode = pNode;
    sBone.m_vecStart = pBone->m_vecStart;
    sBone.m_vecEnd = pBone->m_vecEnd;
    sBone.m_fRadius = pBone->m_fRadius;
    sBone.m_fMass = pBone->m_fMass;
    sBone.m_vVertices.clear();
}

void CTreeGeometry::AddCollisionObject(STreeGeometryCollision& sCollision)
{
    m_vCollisionObjects.push_back(sCollision);
}
