// A material made from an image file and the sibling files that carry a map suffix.
#include "assets/CAssets.h"

#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"

#include <QFile>

namespace
{

std::string Stem(const std::string& strFilename)
{
    const size_t nDot = strFilename.rfind('.');
    return nDot == std::string::npos ? strFilename : strFilename.substr(0, nDot);
}

} // namespace

bool FindMap(const std::string& strFilename, const std::string& strSuffix, CAssets::SMaterial* pMaterial,
             EMapLayer eLayer)
{
    const size_t nDot = strFilename.rfind('.');
    const std::string strExtension = nDot == std::string::npos ? "" : strFilename.substr(nDot + 1);
    const std::string strCandidate = Stem(strFilename) + strSuffix + "." + strExtension;
    if (!QFile::exists(QString::fromStdString(strCandidate)))
        return false;
    pMaterial->m_aMaps[eLayer].m_strFilename = strCandidate;
    pMaterial->m_aMaps[eLayer].m_bNeedsReload = true;
    return true;
}

unsigned int CAssets::MakeMaterialFromFilename(std::string& strFilename, bool bVertexDisplacement)
{
    const std::string strStem = Stem(strFilename);
    const size_t nSlash = strStem.find_last_of("/\\");
    const std::string strName = nSlash == std::string::npos ? strStem : strStem.substr(nSlash + 1);
    SMaterial& sMaterial = m_vMaterials[MakeNewMaterial(strName, -1)];
    FindMap(strFilename, "", &sMaterial, MAP_LAYER_COLOR);
    FindMap(strFilename, "_Opacity", &sMaterial, MAP_LAYER_OPACITY);
    FindMap(strFilename, "_NRM", &sMaterial, MAP_LAYER_NORMAL);
    FindMap(strFilename, "_Normal", &sMaterial, MAP_LAYER_NORMAL);
    FindMap(strFilename, "_AO", &sMaterial, MAP_LAYER_AO);
    FindMap(strFilename, "_AmbientOcclusion", &sMaterial, MAP_LAYER_AO);
    FindMap(strFilename, "_Subsurface", &sMaterial, MAP_LAYER_SUBSURFACE_COLOR);
    FindMap(strFilename, "_SubsurfaceColor", &sMaterial, MAP_LAYER_SUBSURFACE_COLOR);
    FindMap(strFilename, "_SubsurfaceAmount", &sMaterial, MAP_LAYER_SUBSURFACE_AMOUNT);
    if (FindMap(strFilename, bVertexDisplacement ? "_VertexDisplacement" : "_Height", &sMaterial, MAP_LAYER_HEIGHT))
        sMaterial.m_aMaps[MAP_LAYER_HEIGHT].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    // A roughness image serves as an inverted gloss map; a gloss image wins over it.
    if (FindMap(strFilename, "_Roughness", &sMaterial, MAP_LAYER_GLOSS))
        sMaterial.m_aMaps[MAP_LAYER_GLOSS].m_bInvert = true;
    if (FindMap(strFilename, "_Gloss", &sMaterial, MAP_LAYER_GLOSS))
        sMaterial.m_aMaps[MAP_LAYER_GLOSS].m_bInvert = false;
    for (EMapLayer eLayer : {MAP_LAYER_GLOSS, MAP_LAYER_SUBSURFACE_AMOUNT})
        if (!sMaterial.m_aMaps[eLayer].m_strFilename.empty())
            sMaterial.m_aMaps[eLayer].m_vecColor = ZizVec3(1.0f, 0.0f, 0.0f);
    if (sMaterial.m_nID == -1)
        return static_cast<unsigned int>(sMaterial.m_nID);
    m_bChanged = true;
    ComputeMapping();
    if (m_pModel)
        m_pModel->MaterialAssetsChanged(true, true, false);
    if (ZizSysApp::m_pZizSysApp)
        ZizSysApp::m_pZizSysApp->RepopulateAssetBars();
    return static_cast<unsigned int>(sMaterial.m_nID);
}

std::string SAssetMaterial::GetVqeMapFilename(EMapLayer eLayer, const std::string& strExtension) const
{
    std::string strName = m_strName.size() < 4 ? m_strName : m_strName.substr(0, m_strName.size() - 4);
    if (eLayer != MAP_LAYER_COLOR)
        strName += "_" + GetMapName(eLayer);
    if (!strExtension.empty())
        strName += "." + strExtension;
    std::string strResult;
    for (char ch : strName)
    {
        const char chOut = ch == '\\' ? '/' : ch == ' ' ? '_' : ch;
        if (chOut == '/' && !strResult.empty() && strResult.back() == '/')
            continue;
        strResult += chOut;
    }
    return strResult;
}
