#include "export/usd/CTreeGeometryUSDExporter.h"

#include "export/geometry/CTreeGeometry.h"
#include "export/usd/SanitizeUSD.h"
#include "export/usd/USDBatchCommon.h"

#include <set>

using namespace pxr;

void CTreeGeometryUSDExporter::ExportMaterials(const std::string& strRootPath)
{
    UsdGeomScope::Define(m_pStage, SanitizeUSDPath(strRootPath + "/Materials"));
    std::set<std::string> setNames;
    for (auto& [nId, sMaterial] : m_pGeometry->m_mapMaterials)
    {
        // Names already valid and unique stay, so every frame writes the same prims.
        sMaterial.m_strName = UniqueUSDName(sMaterial.m_strName, setNames);
        const std::string strPath = strRootPath + "/Materials/" + sMaterial.m_strName;
        const SUSDMaterialShell s =
            DefineUSDMaterialShell(m_pStage, strPath, sMaterial.m_strName, sMaterial.m_bTwoSided, "st");
        MakeTexture(&sMaterial, MAP_LAYER_COLOR, strPath, "diffuseColor", s.m_surface, s.m_reader);
        MakeTexture(&sMaterial, MAP_LAYER_OPACITY, strPath, "opacity", s.m_surface, s.m_reader);
        MakeTexture(&sMaterial, MAP_LAYER_NORMAL, strPath, "normal", s.m_surface, s.m_reader);
        MakeTexture(&sMaterial, MAP_LAYER_GLOSS, strPath, "roughness", s.m_surface, s.m_reader);
        s.m_material.CreateSurfaceOutput().ConnectToSource(s.m_surface.ConnectableAPI(), UsdShadeTokens->surface);
        m_mapMaterials[nId] = s.m_material;
    }
}

// The colour and normal layers feed three-channel inputs, the others one channel. A normal map is
// decoded from 0..1 to -1..1, a gloss map turned into roughness (1 - gloss).
void CTreeGeometryUSDExporter::MakeTexture(CAssets::SMaterial* pMaterial, EMapLayer eLayer,
                                           const std::string& strMaterialPath, const std::string& strInputName,
                                           UsdShadeShader surface, UsdShadeShader stReader)
{
    const CAssets::SMaterial::SMap& sMap = pMaterial->m_aMaps[eLayer];
    const bool bThree = eLayer == MAP_LAYER_COLOR || eLayer == MAP_LAYER_NORMAL;
    // The preview surface's normal input is a normal, not a colour.
    const SdfValueTypeName threeType =
        eLayer == MAP_LAYER_NORMAL ? SdfValueTypeNames->Normal3f : SdfValueTypeNames->Color3f;
    const TfToken input(strInputName);
    if (!sMap.m_bEnabled || sMap.m_strFilename.empty())
    {
        if (bThree)
            surface.CreateInput(input, threeType).Set(GfVec3f(sMap.m_vecColor.x, sMap.m_vecColor.y, sMap.m_vecColor.z));
        else
            surface.CreateInput(input, SdfValueTypeNames->Float).Set(sMap.m_vecColor.x);
        return;
    }
    const UsdShadeShader texture =
        UsdShadeShader::Define(m_pStage, SanitizeUSDPath(strMaterialPath + "/" + strInputName + "Texture"));
    texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
    texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset).Set(SdfAssetPath(sMap.m_strFilename));
    texture.CreateInput(TfToken("st"), SdfValueTypeNames->Float2)
        .ConnectToSource(stReader.ConnectableAPI(), TfToken("result"));
    if (eLayer == MAP_LAYER_NORMAL || eLayer == MAP_LAYER_GLOSS)
    {
        const bool bNormal = eLayer == MAP_LAYER_NORMAL;
        texture.CreateInput(TfToken("scale"), SdfValueTypeNames->Float4)
            .Set(bNormal ? GfVec4f(2.0f, 2.0f, 2.0f, 1.0f) : GfVec4f(-1.0f, -1.0f, -1.0f, 1.0f));
        texture.CreateInput(TfToken("bias"), SdfValueTypeNames->Float4)
            .Set(bNormal ? GfVec4f(-1.0f, -1.0f, -1.0f, 0.0f) : GfVec4f(1.0f, 1.0f, 1.0f, 0.0f));
    }
    const TfToken output(bThree ? "rgb" : "r");
    texture.CreateOutput(output, bThree ? SdfValueTypeNames->Float3 : SdfValueTypeNames->Float);
    surface.CreateInput(input, bThree ? threeType : SdfValueTypeNames->Float)
        .ConnectToSource(texture.ConnectableAPI(), output);
}
