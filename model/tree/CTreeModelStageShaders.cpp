// Putting the model's programs to work: a render stage's program for a draw type, the mesh,
// material-preview and texture-preview programs, the blend masks, and the model's GL set-up.
#include "model/tree/CTreeModel.h"

#include "render/CShaderConstants.h"
#include "scene/ZizLight.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/gl/ZizOpenGL.h"
#include "ziz/gl/ZizTexture.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace
{

ZizMatrix4 CurrentMatrix(GLenum eWhich)
{
    ZizMatrix4 m;
    glGetFloatv(eWhich, m.m_fData);
    return m;
}

} // namespace

void CTreeModel::StartShader(ERenderStage eStage, bool bDepth, bool bSolidA, bool bSolidB)
{
    const SRenderStage& sStage = m_asRenderStages[eStage];
    if (bDepth)
        sStage.m_cDepthShader.Bind();
    else if (bSolidA || bSolidB)
        sStage.m_cSolidShader.Bind();
    else
        sStage.m_cRenderModeShader.Bind();
}

void CTreeModel::StopShader(ERenderStage, bool)
{
    CShader::UnBind();
}

void CTreeModel::StopMeshShader()
{
    CShader::UnBind();
}

void CTreeModel::StopMaterialAssetShader()
{
    CShader::UnBind();
}

void CTreeModel::StopTexturePreviewShader()
{
    CShader::UnBind();
}

void CTreeModel::SetSolidColor(const ZizVec4& vColor)
{
    glColor4f(vColor.x, vColor.y, vColor.z, vColor.w);
    g_cShaderConstants.m_vecSolidColor = vColor;
}

void CTreeModel::StartMeshShader(int nMaterial, const ZizCameraDescription*, const ZizMatrix4& matModel, bool,
                                 bool bUseColor, const ZizVec4& vColor)
{
    m_cAssets.ApplyMaterial(unsigned(nMaterial));
    SetSolidColor(bUseColor ? vColor : ZizVec4(1.0f, 1.0f, 1.0f, 1.0f));
    const ZizMatrix4 matProjection = CurrentMatrix(GL_PROJECTION_MATRIX);
    const ZizMatrix4 matView = CurrentMatrix(GL_MODELVIEW_MATRIX);
    g_cShaderConstants.m_matModelViewProj =
        m_bRenderingShadowMap ? m_matShadowViewProj * matModel : matProjection * matView;
    g_cShaderConstants.m_matModel = matModel;
    ZizMatrix4 matInverseModel = matModel;
    matInverseModel.Invert();
    ZizMatrix4 matCamera = matView * matInverseModel;
    matCamera.OrthoNormalize();
    matCamera.Invert();
    g_cShaderConstants.m_matInvModelView = matCamera;
    (bUseColor ? m_cMeshSolidShader : m_cMeshShader).Bind();
}

void CTreeModel::StartMaterialAssetShader(int nMaterial, bool, bool, const ZizVec3& vZiz)
{
    m_cAssets.ApplyMaterial(unsigned(nMaterial));
    CShaderConstants::BindTexture(m_cAssets.m_uiWhiteTexture, 6, false, false);
    g_cShaderConstants.m_matModelViewProj = CurrentMatrix(GL_PROJECTION_MATRIX) * CurrentMatrix(GL_MODELVIEW_MATRIX);
    g_cShaderConstants.m_matModel = ZizMatrix4();
    g_cShaderConstants.m_vecCameraPos = ZizVec4(vZiz, 1.0f);
    const float fLength = std::sqrt(vZiz.x * vZiz.x + vZiz.y * vZiz.y + vZiz.z * vZiz.z);
    const ZizVec3 vDirection = fLength > 0.0f ? vZiz * (-1.0f / fLength) : vZiz * -1.0f;
    g_cShaderConstants.m_vecCameraDir = ZizVec4(vDirection, 1.0f);
    g_cShaderConstants.m_vecLightDir = ZizVec4(0.57735f, -0.57735f, -0.57735f, 1.0f);
    g_cShaderConstants.m_vecLod = ZizVec4(1.0f, 0.0f, 0.0f, 0.0f);
    SetMaterialAspect(unsigned(nMaterial));
    m_pLight->BindHDRI();
    m_cMaterialAssetShader.Bind();
}

void CTreeModel::SetMaterialAspect(unsigned int uiMaterial)
{
    const CAssets::SMaterial* pMaterial =
        uiMaterial == 0 ? m_cAssets.GetDefaultMaterial() : m_cAssets.GetMaterial(int(uiMaterial));
    if (!pMaterial)
        return;
    const ZizVec2 vecSize = CAssets::MaterialTextureSize(*pMaterial);
    if (vecSize.x <= 0.0f || vecSize.y <= 0.0f)
        return;
    ZizVec4& vecAspect = g_cShaderConstants.m_vecMaterialSize;
    if (vecSize.x > vecSize.y)
    {
        vecAspect.x = 1.0f;
        vecAspect.y = vecSize.x / vecSize.y;
    }
    else
    {
        vecAspect.x = vecSize.y / vecSize.x;
        vecAspect.y = 1.0f;
    }
}

void CTreeModel::StartTexturePreviewShader()
{
    g_cShaderConstants.m_matModelViewProj = CurrentMatrix(GL_PROJECTION_MATRIX) * CurrentMatrix(GL_MODELVIEW_MATRIX);
    g_cShaderConstants.m_matModel = ZizMatrix4();
    if (m_cTexturePreviewShader.IsValid())
        m_cTexturePreviewShader.Bind();
}

void CTreeModel::ApplyMaterialAsset(unsigned int nMaterial, bool, bool, bool, bool)
{
    m_cAssets.ApplyMaterial(nMaterial);
    m_nLastAppliedMaterial = int(nMaterial);
}

void CTreeModel::InitBlendMasks()
{
    if (!m_vBlendMaskNames.empty() || !ZizSysApp::m_pZizSysApp)
        return;
    const std::string strExe = ZizSysApp::m_pZizSysApp->GetExePath();
    for (const char* pszSub : {"/../blend_masks/standard/", "/../blend_masks/custom/"})
    {
        const std::string strFolder = strExe + pszSub;
        const QStringList vEntries =
            QDir(QString::fromStdString(strFolder))
                .entryList(QDir::Files | QDir::Dirs | QDir::Readable | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                           QDir::Unsorted);
        for (const QString& strEntry : vEntries)
        {
            std::string strName = strEntry.toStdString();
            const size_t nDot = strName.rfind('.');
            if (nDot != std::string::npos)
                strName.erase(nDot);
            const size_t nSlash = strName.find_last_of("/\\");
            if (nSlash != std::string::npos)
                strName.erase(0, nSlash + 1);
            m_vBlendMaskNames.push_back(strName);
            m_vBlendMaskFilenames.push_back(strFolder + strEntry.toStdString());
        }
    }
}

void CTreeModel::BindBlendMask(int nIndex, bool bTop)
{
    if (nIndex < 0 || nIndex >= int(m_vBlendMaskFilenames.size()))
        return;
    ZizTexture cTexture;
    cTexture.LoadFromFile(m_vBlendMaskFilenames[size_t(nIndex)], false);
    CShaderConstants::BindTexture(cTexture.GetGlTexture(), bTop ? 10 : 9, false, false);
    cTexture.Release();
}

void CTreeModel::InitOpenGL()
{
    m_cAssets.InitOpenGL();
    m_bReloadShaders = true;
    const float fNow = ZizSysApp::m_pZizSysApp ? float(ZizSysApp::m_pZizSysApp->GetTime()) : 0.0f;
    m_cWindStateMgr.m_fLastTime = -1.0f;
    for (float& fPhase : m_cWindStateMgr.m_afLegacyPhases)
        fPhase = 0.0f;
    // The wind of a window opened late is the wind it would have had from the start.
    for (float fTime = 0.0f; fTime <= fNow; fTime += 0.2f)
        m_cWindStateMgr.Tick(fTime, true);
}

void CTreeModel::DisableVertexBufferFormats()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (glClientActiveTexture)
    {
        for (GLenum i = 0; i < 8; ++i)
        {
            glClientActiveTexture(GL_TEXTURE0 + i);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
        glClientActiveTexture(GL_TEXTURE0);
    }
    else
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    for (GLuint i : {0u, 3u, 2u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u})
        glDisableVertexAttribArray(i);
}
