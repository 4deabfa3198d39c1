#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "scene/forces/CForceObject.h"
#include "ziz/core/ZizSysApp.h"

namespace
{

// A model also loads in tools that install no host; then there is nothing to redraw.
void RequestRedraws()
{
    if (ZizSysApp* pHost = ZizSysApp::m_pZizSysApp)
    {
        pHost->RedrawPropertyBars(false, false);
        pHost->RedrawActiveDisplaySystem();
    }
}

} // namespace

void CTreeModel::MaterialAssetsChanged(bool bToGenerators, bool bToStartNode, bool)
{
    m_bClearDisplayListsPending = true;
    std::vector<SAssetInfo> vAssets;
    m_cAssets.GetMaterialAssets(vAssets);
    if (bToGenerators)
    {
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->MaterialAssetsChanged(vAssets);
    }
    for (CForceObject* pForce : m_vForces)
        pForce->MaterialAssetsChanged(vAssets);
    if (bToStartNode && m_pStartNode)
        m_pStartNode->MaterialAssetsChanged(vAssets, true);
    RequestRedraws();
}

void CTreeModel::MeshAssetsChanged(bool bToGenerators, bool bToStartNode, bool)
{
    m_bClearDisplayListsPending = true;
    m_cAssets.UpdateMeshCombinedLODs();
    std::vector<SAssetInfo> vAssets;
    m_cAssets.GetMeshAssets(vAssets);
    if (bToGenerators)
    {
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->MeshAssetsChanged(vAssets);
    }
    if (bToStartNode && m_pStartNode)
        m_pStartNode->MeshAssetsChanged(vAssets, true);
    for (CForceObject* pForce : m_vForces)
        pForce->MeshAssetsChanged(vAssets);
    m_bNeedsCompleteInvalidation = true;
    RequestRedraws();
}

void CTreeModel::RoughnessAssetsChanged(bool bToGenerators, bool bToStartNode, bool)
{
    m_bClearDisplayListsPending = true;
    std::vector<SAssetInfo> vAssets;
    m_cAssets.GetRoughnessAssets(vAssets);
    if (bToGenerators)
    {
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->RoughnessAssetsChanged(vAssets);
    }
    if (bToStartNode && m_pStartNode)
        m_pStartNode->RoughnessAssetsChanged(vAssets, true);
    m_bNeedsCompleteInvalidation = true;
    RequestRedraws();
}

void CTreeModel::MaskAssetsChanged(bool bToGenerators, bool, bool)
{
    m_bClearDisplayListsPending = true;
    std::vector<SAssetInfo> vAssets;
    m_cAssets.GetMaskAssets(vAssets);
    if (bToGenerators)
    {
        for (CGenerator* pGenerator : m_vGenerators)
            pGenerator->MaskAssetsChanged(vAssets);
    }
    if (m_pStartNode)
    {
        m_pStartNode->MaskAssetsChanged();
        m_bNeedsCompleteInvalidation = true;
    }
    RequestRedraws();
}
