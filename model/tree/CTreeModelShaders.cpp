// The model's shader variant set: every program its stages and helpers draw with, built from
// the current render mode and one define text per program.
#include "model/tree/CTreeModel.h"

#include "scene/CFan.h"
#include "scene/ZizLight.h"
#include "scene/wind/WindConfig.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/CheckForOpenGLErrors.h"

#include <QDir>

#include <cstdlib>

namespace
{

const std::string c_strBranch = "#define TREE_GEOM_BRANCH\n";
const std::string c_strRenderMode = "#define SHADER_RENDER_MODE\n";
const std::string c_strDepth = "#define SHADER_DEPTH\n";
const std::string c_strSolid = "#define SHADER_SOLID\n";
const std::string c_strZone = "#define TREE_GEOM_ZONE\n";

// One build attempt: loads in order until the first failure, after which loads are skipped.
class CVariantBuild
{
public:
    CVariantBuild(const std::string& strRenderMode, const std::string& strBase)
        : m_strRenderMode(strRenderMode), m_strBase(strBase)
    {
    }
    void Load(CShader& cShader, const std::string& strOwn)
    {
        if (m_nResult == 0)
            m_nResult = cShader.Load(m_strRenderMode, m_strBase + strOwn, true);
    }
    // The three programs of a stage: render-mode slot, depth, solid.
    void LoadStage(CTreeModel::SRenderStage& sStage, const std::string& strRenderSlot, const std::string& strDepth,
                   const std::string& strSolid)
    {
        Load(sStage.m_cRenderModeShader, strRenderSlot);
        Load(sStage.m_cDepthShader, strDepth);
        Load(sStage.m_cSolidShader, strSolid);
    }
    int m_nResult = 0;

private:
    std::string m_strRenderMode;
    std::string m_strBase;
};

void CopyStage(CTreeModel::SRenderStage& sTo, const CTreeModel::SRenderStage& sFrom)
{
    sTo.m_cRenderModeShader = sFrom.m_cRenderModeShader;
    sTo.m_cDepthShader = sFrom.m_cDepthShader;
    sTo.m_cSolidShader = sFrom.m_cSolidShader;
}

} // namespace

std::string CTreeModel::MakeBaseShaderDefines(bool)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    std::string strDefines =
        ZizFormatString("#define NUM_SHADOW_SAMPLES %d\n", pHost ? pHost->GetNumShadowSamples() : 1);
    strDefines += "#define VQ_OPENGL 1\n#define VQ_WIND_DAVIDOR 1\n";
    if (Verdelune::IsLegacyWindMode(m_cWindStateMgr.m_eMode))
        for (int i = 0; i < Verdelune::NUM_LEGACY_WIND_OPTIONS; ++i)
            strDefines += ZizFormatString("#define VQ_WIND_LEGACY_%s %s\n", Verdelune::LegacyWindOptionName(i),
                                          m_cWindStateMgr.m_sConfigLegacy.m_abOptions[i] ? "1" : "0");
    if (m_avecScreenshotAssist[0].x > 0.0f)
        strDefines += "#define SCREENSHOT_ASSIST true\n";
    return strDefines;
}

bool CTreeModel::LoadShaders()
{
    CheckForOpenGLErrors("CTreeModel::LoadShaders1");
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (m_strRenderMode.empty() && pHost)
    {
        const QStringList vEntries =
            QDir(QString::fromStdString(pHost->GetRenderModesPath()))
                .entryList(QDir::Files | QDir::Dirs | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
        if (!vEntries.isEmpty())
            m_strRenderMode = vEntries.front().toStdString();
    }
    int nResult = 0;
    do
    {
        std::string strBase = MakeBaseShaderDefines(true);
        CShader cProbe;
        if (cProbe.Load(m_strRenderMode, strBase + "#define SHADER_VTF_CHECK\n", false) != 0)
        {
            m_pFan->DisableRolling();
            strBase = MakeBaseShaderDefines(false);
        }
        strBase += m_pFan->GetAlgorithmDefine() + "\n";
        strBase += "#define " + m_pLight->GetTonemapDefine() + "\n";

        CVariantBuild cBuild(m_strRenderMode, strBase);
        SRenderStage* s = m_asRenderStages;
        cBuild.LoadStage(s[RENDER_STAGE_BRANCH], c_strBranch + c_strRenderMode, c_strBranch + c_strDepth,
                         c_strBranch + c_strSolid);
        cBuild.LoadStage(s[RENDER_STAGE_BRANCH_BLEND],
                         "#define TREE_GEOM_BRANCH_BLEND\n" + c_strBranch + c_strRenderMode, c_strBranch + c_strDepth,
                         c_strBranch + c_strSolid);
        cBuild.LoadStage(s[RENDER_STAGE_SUBD], c_strBranch + c_strRenderMode, c_strBranch + c_strDepth,
                         c_strBranch + c_strSolid);
        const std::string strFrond = "#define TREE_GEOM_FROND\n";
        cBuild.LoadStage(s[RENDER_STAGE_FROND], strFrond + c_strRenderMode, strFrond + c_strDepth,
                         strFrond + c_strSolid);
        for (ERenderStage eStage : {RENDER_STAGE_CAP, RENDER_STAGE_SUBD_BLEND})
            cBuild.LoadStage(s[eStage], c_strBranch + c_strRenderMode, c_strBranch + c_strDepth,
                             c_strBranch + c_strSolid);
        const std::pair<ERenderStage, const char*> aLeaves[] = {
            {RENDER_STAGE_LEAF_MESH_1, "#define TREE_GEOM_LEAF1\n"},
            {RENDER_STAGE_LEAF_MESH_2, "#define TREE_GEOM_LEAF2\n"},
            {RENDER_STAGE_FACING_LEAF_1, "#define TREE_GEOM_FACINGLEAF1\n"},
            {RENDER_STAGE_FACING_LEAF_2, "#define TREE_GEOM_FACINGLEAF2\n"}};
        for (const auto& [eStage, pszGeometry] : aLeaves)
            cBuild.LoadStage(s[eStage], pszGeometry + c_strRenderMode, pszGeometry + c_strDepth,
                             pszGeometry + c_strSolid);
        cBuild.LoadStage(s[RENDER_STAGE_STATIC], c_strZone + c_strRenderMode, c_strZone + c_strDepth,
                         c_strZone + c_strSolid);
        for (ERenderStage eStage : {RENDER_STAGE_ZONE, RENDER_STAGE_ZONE_OVERLAY})
            cBuild.LoadStage(s[eStage], c_strZone + c_strSolid, c_strZone + c_strDepth, c_strZone + c_strSolid);
        CopyStage(s[RENDER_STAGE_PROXY], s[RENDER_STAGE_STATIC]);
        cBuild.LoadStage(s[RENDER_STAGE_PASS_THROUGH], c_strBranch + c_strSolid, c_strBranch + c_strDepth,
                         c_strBranch + c_strSolid);
        CopyStage(s[RENDER_STAGE_TARGET], s[RENDER_STAGE_BRANCH]);
        cBuild.LoadStage(s[RENDER_STAGE_STITCH_BLEND],
                         "#define TREE_GEOM_STITCH_BLEND\n" + c_strBranch + c_strRenderMode, c_strBranch + c_strDepth,
                         c_strBranch + c_strSolid);
        cBuild.Load(m_cMeshShader, "#define MESH_GEOM\n" + c_strRenderMode);
        cBuild.Load(m_cMeshSolidShader, "#define MESH_GEOM\n" + c_strSolid);
        cBuild.Load(m_cGroundShader, "#define MESH_GEOM\n#define SHADER_GROUND\n");
        cBuild.Load(m_cTexturePreviewShader, "#define MESH_GEOM\n#define SHADER_TEXTURE_PREVIEW\n");
        cBuild.Load(m_cEnvironmentShader, "#define SHADER_ENVIRONMENT\n");
        if (!m_cMaterialAssetShader.IsValid())
            cBuild.Load(m_cMaterialAssetShader, "#define MESH_GEOM\n #define SHADER_RENDER_MODE\n");
        nResult = cBuild.m_nResult;
        if (nResult == 2)
            std::_Exit(-1);
        // A batch run has no one to press Retry: its failure is printed once and the set is
        // given up instead of being built again without end.
    } while (nResult == 1 && !(pHost && pHost->IsGuiSuppressed()));
    if (nResult != 0)
        return false;
    CheckForOpenGLErrors("CTreeModel::LoadShaders2");
    m_bReloadShaders = false;
    if (pHost)
    {
        pHost->RedrawPropertyBars(true, false);
        pHost->RedrawMaterialPreview();
        pHost->RedrawActiveDisplaySystem();
    }
    return true;
}
