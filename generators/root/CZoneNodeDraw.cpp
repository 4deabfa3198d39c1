#include "ziz/gl/ZizOpenGL.h"

#include "generators/root/CZoneNode.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizTexture.h"
#include "ziz/properties/ZizProperty.h"

namespace
{
constexpr unsigned int c_uiDrawNormals = 0x100;
} // namespace

void CZoneNode::DrawImmediateModeExtras(bool bSelected, int nLod, EHintFlags eHints,
                                        const ZizCameraDescription* pCamera)
{
    if (m_uiFlags.m_bPruned || m_uiFlags.m_bDeleted)
        return;
    const bool bGeneratorHidden = m_pGenerator && m_pGenerator->IsHidden();
    const bool bGeneratorSelected = m_pGenerator && m_pGenerator->IsSelected();
    const CTreeModel* pModel = GetTreeModel();
    if (!IsHidden() && !bGeneratorHidden && (IsSelected() || bGeneratorSelected) && nLod >= 0 &&
        nLod < static_cast<int>(m_vMeshSkins.size()) && pModel && (pModel->m_uiDrawFlags & c_uiDrawNormals) != 0)
        m_vMeshSkins[static_cast<size_t>(nLod)].DrawExtras(1.0f, true, nullptr, false, 1.0f);
    if (bSelected)
        CNode::DrawImmediateModeExtras(true, nLod, eHints, pCamera);
}

void CZoneNode::BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties)
{
    static ZizTexture texIcon;
    static ZizTexture texMeshIcon;
    ZizProperty* pEnable = vProperties.size() > REC_MESH_ENABLE ? vProperties[REC_MESH_ENABLE] : nullptr;
    bool bMesh = false;
    if (pEnable)
    {
        pEnable->PullData();
        bMesh = pEnable->GetAsBool();
    }
    ZizTexture& cTexture = bMesh ? texMeshIcon : texIcon;
    if (cTexture.GetGlTexture() == 0 && ZizSysApp::m_pZizSysApp)
        cTexture.LoadFromFile(ZizSysApp::m_pZizSysApp->GetExePath() +
                                  (bMesh ? "/../app_data/generator_zone_mesh.tga" : "/../app_data/generator_zone.tga"),
                              false);
    glBindTexture(cTexture.IsCubeMap() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, cTexture.GetGlTexture());
}
