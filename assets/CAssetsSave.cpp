// Writing the library's section of the model file.
#include "assets/CAssets.h"

#include "assets/SAssetPackageOptions.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>

namespace
{

template <class T> void WriteBlock(ZizXMLInterface* pXml, const char* pName, const std::vector<T>& vData)
{
    pXml->WriteData(pName, reinterpret_cast<const char*>(vData.data()),
                    static_cast<unsigned int>(vData.size() * sizeof(T)));
}

void WriteVec3(ZizXMLInterface* pXml, const char* pX, const char* pY, const char* pZ, const ZizVec3& v)
{
    pXml->WriteFloat(pX, v.x);
    pXml->WriteFloat(pY, v.y);
    pXml->WriteFloat(pZ, v.z);
}

void WriteCurveChild(ZizXMLInterface* pXml, const char* pName, ZizBezierSpline& cCurve)
{
    if (pXml->AddAndMoveToChildNode(pName))
    {
        CSplineProperty::SaveSpline(pXml, &cCurve);
        pXml->MoveToParent();
    }
}

void WriteMaterialGroup(ZizXMLInterface* pXml, const CAssets::SMaterial& sMaterial)
{
    pXml->WriteBool("IsGroup", true);
    pXml->WriteBool("OverrideSeason", sMaterial.m_bOverrideSeason);
    if (!pXml->AddAndMoveToChildNode("Members"))
        return;
    for (const CAssets::SMaterial::SChild& sChild : sMaterial.m_vMembers)
    {
        if (!pXml->AddAndMoveToChildNode("Member"))
            continue;
        pXml->WriteInt("ID", sChild.m_nId);
        pXml->WriteFloat("Weight", sChild.m_fWeight);
        pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

void WriteLists(ZizXMLInterface* pXml, const CAssets::SMaterial& sMaterial)
{
    if (pXml->AddAndMoveToChildNode("SupplementalCutoutMeshIDs"))
    {
        pXml->WriteIntAttribute("Count", static_cast<int>(sMaterial.m_vSupplementalCutoutMeshIDs.size()));
        for (int32_t nId : sMaterial.m_vSupplementalCutoutMeshIDs)
            if (pXml->AddAndMoveToChildNode("CutoutMesh"))
            {
                pXml->WriteIntAttribute("ID", nId);
                pXml->MoveToParent();
            }
        pXml->MoveToParent();
    }
    if (pXml->AddAndMoveToChildNode("UVAreas"))
    {
        pXml->WriteIntAttribute("Count", static_cast<int>(sMaterial.m_vUVAreas.size()));
        for (const SUVArea& sArea : sMaterial.m_vUVAreas)
        {
            if (!pXml->AddAndMoveToChildNode("UVArea"))
                continue;
            pXml->WriteStringAttribute("Name", sArea.m_strName);
            const ZizVec2* apCorners[4] = {&sArea.m_vecCorner0, &sArea.m_vecCorner1, &sArea.m_vecCorner2,
                                           &sArea.m_vecCorner3};
            for (int i = 0; i < 4; ++i)
            {
                pXml->WriteFloatAttribute(("Corner" + std::to_string(i) + "X").c_str(), apCorners[i]->x);
                pXml->WriteFloatAttribute(("Corner" + std::to_string(i) + "Y").c_str(), apCorners[i]->y);
            }
            pXml->MoveToParent();
        }
        pXml->MoveToParent();
    }
}

// Previews and placeholders only go into model files; undo records stay small without them.
void WriteStreamingData(ZizXMLInterface* pXml, const CAssets::SMaterial& sMaterial)
{
    if (!ZizSysApp::m_pZizSysApp || !ZizSysApp::m_pZizSysApp->IsSaving())
        return;
    if (!sMaterial.m_vPreview.empty() && pXml->AddAndMoveToChildNode("Preview"))
    {
        pXml->WriteIntAttribute("Size", static_cast<int>(sMaterial.m_vPreview.size()));
        WriteBlock(pXml, "Data", sMaterial.m_vPreview);
        pXml->MoveToParent();
    }
    if (!sMaterial.m_vPlaceholderData.empty() && pXml->AddAndMoveToChildNode("StreamPlaceholder"))
    {
        pXml->WriteIntAttribute("SizeX", static_cast<int>(sMaterial.m_vecPlaceholderSize.x));
        pXml->WriteIntAttribute("SizeY", static_cast<int>(sMaterial.m_vecPlaceholderSize.y));
        pXml->WriteIntAttribute("NormalGloss", static_cast<int32_t>(sMaterial.m_uiPlaceholderNormalGloss));
        pXml->WriteIntAttribute("SpecularMetal", static_cast<int32_t>(sMaterial.m_uiPlaceholderSpecularMetal));
        pXml->WriteIntAttribute("Subsurface", static_cast<int32_t>(sMaterial.m_uiPlaceholderSubsurface));
        WriteBlock(pXml, "Data", sMaterial.m_vPlaceholderData);
        pXml->MoveToParent();
    }
}

void WriteAtlasMaker(ZizXMLInterface* pXml, const CAssets::SMaterial& sMaterial)
{
    if (!pXml->AddAndMoveToChildNode("AtlasMaker"))
        return;
    pXml->WriteFloatAttribute("Weight", sMaterial.m_fAtlasWeight);
    pXml->WriteBoolAttribute("FullHeight", sMaterial.m_bAtlasFullHeight);
    pXml->WriteBoolAttribute("UpdateMeshes", sMaterial.m_bAtlasUpdateMeshes);
    pXml->WriteBoolAttribute("MakeUvArea", sMaterial.m_bAtlasMakeUvArea);
    pXml->WriteFloatAttribute("TranslationX", sMaterial.m_vecAtlasTranslation.x);
    pXml->WriteFloatAttribute("TranslationY", sMaterial.m_vecAtlasTranslation.y);
    pXml->WriteFloatAttribute("ScaleX", sMaterial.m_vecAtlasScale.x);
    pXml->WriteFloatAttribute("ScaleY", sMaterial.m_vecAtlasScale.y);
    pXml->WriteFloatAttribute("Rotation", sMaterial.m_fAtlasRotation);
    pXml->MoveToParent();
}

void WriteLodBlock(ZizXMLInterface* pXml, const SMeshInfo::SLod& sLod)
{
    if (!pXml->AddAndMoveToChildNode("EmbeddedData_v7"))
        return;
    pXml->WriteIntAttribute("NumVertices", static_cast<int>(sLod.m_vVertices.size()));
    pXml->WriteIntAttribute("NumIndices", static_cast<int>(sLod.m_vIndices.size()));
    pXml->WriteIntAttribute("NumQuadIndices", static_cast<int>(sLod.m_vQuadIndices.size()));
    pXml->WriteIntAttribute("NumAnchors", static_cast<int>(sLod.m_vAnchors.size()));
    pXml->WriteIntAttribute("NumLayers", static_cast<int>(sLod.m_vLayers.size()));
    WriteBlock(pXml, "Vertices", sLod.m_vVertices);
    WriteBlock(pXml, "Indices", sLod.m_vIndices);
    WriteBlock(pXml, "QuadIndices", sLod.m_vQuadIndices);
    pXml->WriteData("Extents", reinterpret_cast<const char*>(&sLod.m_boxExtents), sizeof(ZizBox3));
    pXml->WriteData("OrigExtents", reinterpret_cast<const char*>(&sLod.m_boxOrigExtents), sizeof(ZizBox3));
    pXml->WriteFloat("OrigScale", sLod.m_fOrigScale);
    if (!sLod.m_vAnchors.empty())
        WriteBlock(pXml, "Anchors", sLod.m_vAnchors);
    for (size_t i = 0; i < sLod.m_vLayers.size(); ++i)
        WriteBlock(pXml, ("Layer" + std::to_string(i)).c_str(), sLod.m_vLayers[i]);
    pXml->MoveToParent();
}

bool ShouldEmbed(const SMeshInfo::SLod& sLod)
{
    return !sLod.m_vVertices.empty() && (!sLod.m_vIndices.empty() || !sLod.m_vQuadIndices.empty());
}

// Four cells a letter, "A" to "P"; cells past the end of the mask count as cleared.
std::string MaskLetters(const std::vector<bool>& vMask)
{
    std::string strLetters((vMask.size() + 3) / 4, 'A');
    for (size_t i = 0; i < vMask.size(); ++i)
        if (vMask[i])
            strLetters[i / 4] = static_cast<char>(strLetters[i / 4] + (1 << (i % 4)));
    return strLetters;
}

void WriteCutoutLod(ZizXMLInterface* pXml, const SMeshInfo::SLod& sLod)
{
    pXml->WriteBoolAttribute("TwoSided", sLod.m_bTwoSided);
    pXml->WriteBoolAttribute("ImproveFolding", sLod.m_bImproveFolding);
    pXml->WriteFloatAttribute("Tessellation", sLod.m_fTessellation);
    pXml->WriteFloatAttribute("EdgeTessellation", sLod.m_fEdgeTessellation);
    pXml->WriteIntAttribute("CutoutStyle", sLod.m_nCutoutStyle);
    pXml->WriteFloatAttribute("SnapTolerance", sLod.m_fSnapTolerance);
    pXml->WriteFloatAttribute("PivotX", sLod.m_vecPivot.x);
    pXml->WriteFloatAttribute("PivotY", sLod.m_vecPivot.y);
    pXml->WriteIntAttribute("Points", static_cast<int>(sLod.m_vPoints.size()));
    WriteBlock(pXml, "Points", sLod.m_vPoints);
    pXml->WriteFloatAttribute("Angle", sLod.m_fAngle);
    pXml->WriteIntAttribute("Anchors", static_cast<int>(sLod.m_vAnchorPoints.size()));
    if (!sLod.m_vAnchorPoints.empty())
        WriteBlock(pXml, "Anchors", sLod.m_vAnchorPoints);
    pXml->WriteIntAttribute("AnchorIds", static_cast<int>(sLod.m_vAnchorIds.size()));
    if (!sLod.m_vAnchorIds.empty())
        WriteBlock(pXml, "AnchorIds", sLod.m_vAnchorIds);
    pXml->WriteIntAttribute("AnchorSides", static_cast<int>(sLod.m_vAnchorSides.size()));
    if (!sLod.m_vAnchorSides.empty())
        WriteBlock(pXml, "AnchorSides", sLod.m_vAnchorSides);
    pXml->WriteData("Straighten", reinterpret_cast<const char*>(sLod.m_afStraighten), sizeof(sLod.m_afStraighten));
    const bool bSolidMask = std::all_of(sLod.m_vMask.begin(), sLod.m_vMask.end(), [](bool b) { return b; });
    pXml->WriteBoolAttribute("SolidMask", bSolidMask);
    if (!bSolidMask)
        pXml->WriteString("Mask", MaskLetters(sLod.m_vMask));
    const bool bSolidColor = std::all_of(sLod.m_vColors.begin(), sLod.m_vColors.end(),
                                         [&](const ZizVecColor& c) { return c == sLod.m_vColors[0]; });
    pXml->WriteBoolAttribute("SolidColor", bSolidColor);
    if (bSolidColor)
    {
        const ZizVecColor sColor = sLod.m_vColors.empty() ? ZizVecColor{} : sLod.m_vColors[0];
        pXml->WriteFloatAttribute("SolidColorR", sColor.m_uiRed / 255.0f);
        pXml->WriteFloatAttribute("SolidColorG", sColor.m_uiGreen / 255.0f);
        pXml->WriteFloatAttribute("SolidColorB", sColor.m_uiBlue / 255.0f);
    }
    else
        WriteBlock(pXml, "Color", sLod.m_vColors);
    pXml->WriteIntAttribute("Layers", static_cast<int>(sLod.m_vCutoutLayers.size()));
    for (size_t i = 0; i < sLod.m_vCutoutLayers.size(); ++i)
        WriteBlock(pXml, ("Layer" + std::to_string(i)).c_str(), sLod.m_vCutoutLayers[i]);
}

void WriteCutout(ZizXMLInterface* pXml, const CAssets::SMesh& sMesh)
{
    if (!pXml->AddAndMoveToChildNode("Cutout"))
        return;
    pXml->WriteIntAttribute("MaterialID", sMesh.m_nCutoutMaterialId);
    for (int i = 0; i < 3; ++i)
        if (pXml->AddAndMoveToChildNode(("LOD" + std::to_string(i)).c_str()))
        {
            WriteCutoutLod(pXml, sMesh.m_vLods[i]);
            pXml->MoveToParent();
        }
    pXml->MoveToParent();
}

} // namespace

void CAssets::SaveSpecial(ZizXMLInterface* pXml, const SAssetPackageOptions& sOptions)
{
    if (!pXml || !pXml->IsValid())
        return;
    std::map<std::string, std::string> mapCopied;
    DecidePackageCopies(sOptions);
    for (SMaterial& sMaterial : m_vMaterials)
        SaveMaterial(pXml, sMaterial, sOptions, mapCopied);
    for (SMesh& sMesh : m_vMeshes)
        SaveMesh(pXml, sMesh, sOptions, mapCopied);
    const bool bCopyImages = sOptions.m_bCopyAssets || sOptions.m_bEmbedMeshes;
    for (SRoughness& sRoughness : m_vRoughness)
    {
        if (!pXml->AddAndMoveToChildNode("Roughness"))
            continue;
        pXml->WriteIntAttribute("ID", sRoughness.m_nId);
        pXml->WriteStringAttribute("Name", sRoughness.m_strName);
        pXml->WriteString("Filename", ConvertSaveFilename(sRoughness.m_strFilename, bCopyImages, mapCopied, sOptions));
        pXml->WriteInt("Channel", sRoughness.m_nChannel);
        pXml->WriteFloat("Smooth", sRoughness.m_fSmooth);
        pXml->WriteFloat("Brightness", sRoughness.m_fBrightness);
        pXml->WriteFloat("Contrast", sRoughness.m_fContrast);
        pXml->WriteBool("Normalize", sRoughness.m_bNormalize);
        pXml->MoveToParent();
    }
    for (SMask& sMask : m_vMasks)
        SaveMask(pXml, sMask, bCopyImages, sOptions, mapCopied);
    m_setRefusedCopies.clear();
}

void CAssets::SaveMaterial(ZizXMLInterface* pXml, SMaterial& sMaterial, const SAssetPackageOptions& sOptions,
                           std::map<std::string, std::string>& mapCopied)
{
    if (!pXml->AddAndMoveToChildNode("Material_v8"))
        return;
    pXml->WriteIntAttribute("ID", sMaterial.m_nID);
    pXml->WriteStringAttribute("Name", sMaterial.m_strName);
    WriteCurveChild(pXml, "SeasonCurve", sMaterial.m_cSeasonCurve);
    if (sMaterial.m_bIsGroup)
    {
        WriteMaterialGroup(pXml, sMaterial);
        pXml->MoveToParent();
        return;
    }
    pXml->WriteBool("TwoSided", sMaterial.m_bTwoSided);
    pXml->WriteFloat("VariationAmount", sMaterial.m_fVariationAmount);
    if (pXml->AddAndMoveToChildNode("Variations"))
    {
        const ZizVec3* apColors[3] = {&sMaterial.m_vecVariationColor1, &sMaterial.m_vecVariationColor2,
                                      &sMaterial.m_vecVariationColor3};
        for (int i = 0; i < 3; ++i)
        {
            const std::string strDigit = std::to_string(i + 1);
            pXml->WriteFloatAttribute(("R" + strDigit).c_str(), apColors[i]->x);
            pXml->WriteFloatAttribute(("G" + strDigit).c_str(), apColors[i]->y);
            pXml->WriteFloatAttribute(("B" + strDigit).c_str(), apColors[i]->z);
        }
        pXml->MoveToParent();
    }
    pXml->WriteFloat("UnwrapScale", sMaterial.m_fUnwrapScale);
    pXml->WriteString("UserData", sMaterial.m_strUserData);
    pXml->WriteInt("Resolution", sMaterial.m_nResolution);
    pXml->WriteInt("CutoutMeshID", sMaterial.m_nCutoutMeshID);
    pXml->WriteFloat("Width", sMaterial.m_avecGlTextureSizes[0].x);
    pXml->WriteFloat("Height", sMaterial.m_avecGlTextureSizes[0].y);
    pXml->WriteInt("UnwrapAction", sMaterial.m_nUnwrapAction);
    pXml->WriteInt("Atlas", sMaterial.m_nAtlas);
    pXml->WriteString("AtlasName", sMaterial.m_strAtlasName);
    pXml->WriteInt("BackMaterialID", sMaterial.m_nBackMaterialID);
    pXml->WriteFloat("BackSpacing", sMaterial.m_fBackSpacing);
    WriteLists(pXml, sMaterial);
    WriteStreamingData(pXml, sMaterial);
    WriteAtlasMaker(pXml, sMaterial);
    for (int i = 0; i < MAP_LAYER_COUNT; ++i)
        SaveMap(pXml, sMaterial.m_aMaps[i], static_cast<EMapLayer>(i), sOptions, mapCopied);
    pXml->MoveToParent();
}

void CAssets::SaveMap(ZizXMLInterface* pXml, SMaterial::SMap& sMap, EMapLayer eLayer,
                      const SAssetPackageOptions& sOptions, std::map<std::string, std::string>& mapCopied)
{
    if (!pXml->AddAndMoveToChildNode("Map"))
        return;
    pXml->WriteStringAttribute("Name", SMaterial::GetMapName(eLayer));
    WriteVec3(pXml, "ColorX", "ColorY", "ColorZ", sMap.m_vecColor);
    pXml->WriteString("TexFilename",
                      ConvertSaveFilename(sMap.m_strFilename, sOptions.m_bCopyAssets, mapCopied, sOptions));
    pXml->WriteInt("TexSource", sMap.m_eChannel);
    pXml->WriteFloat("TexBrightness", sMap.m_fBrightness);
    pXml->WriteFloat("TexContrast", sMap.m_fContrast);
    pXml->WriteFloat("TexSaturation", sMap.m_fSaturation);
    pXml->WriteFloat("TexRed", sMap.m_fRed);
    pXml->WriteFloat("TexGreen", sMap.m_fGreen);
    pXml->WriteFloat("TexBlue", sMap.m_fBlue);
    pXml->WriteFloat("TexMin", sMap.m_fMinimum);
    pXml->WriteFloat("TexMax", sMap.m_fMaximum);
    pXml->WriteBool("TexEnabled", sMap.m_bEnabled);
    pXml->WriteBool("TexToLinear", sMap.m_bToLinear);
    pXml->WriteBool("TexInvert", sMap.m_bInvert);
    pXml->WriteBool("TexInvertRed", sMap.m_bInvertRed);
    pXml->WriteBool("TexInvertGreen", sMap.m_bInvertGreen);
    pXml->WriteBool("TexInvertBlue", sMap.m_bInvertBlue);
    pXml->WriteBool("Normalize", sMap.m_bNormalize);
    pXml->WriteFloat("TexSizeX", sMap.m_vecTextureSize.x);
    pXml->WriteFloat("TexSizeY", sMap.m_vecTextureSize.y);
    sMap.m_cGenerate.Save(pXml);
    pXml->MoveToParent();
}

void CAssets::SaveMesh(ZizXMLInterface* pXml, SMesh& sMesh, const SAssetPackageOptions& sOptions,
                       std::map<std::string, std::string>& mapCopied)
{
    if (!pXml->AddAndMoveToChildNode("Mesh"))
        return;
    const bool bEmbedded = sMesh.m_bEmbedded || sOptions.m_bEmbedMeshes;
    const bool bCopy = sOptions.m_bCopyAssets && !sMesh.m_bEmbedded && !sOptions.m_bEmbedMeshes;
    pXml->WriteIntAttribute("ID", sMesh.m_nId);
    pXml->WriteStringAttribute("Name", sMesh.m_strName);
    pXml->WriteString("Filename", ConvertSaveFilename(sMesh.m_vLods[0].m_strFilename, bCopy, mapCopied, sOptions));
    pXml->WriteBool("FixWinding", sMesh.m_bFixWinding);
    pXml->WriteBool("FlipNormals", sMesh.m_bFlipNormals);
    pXml->WriteBool("Embedded", bEmbedded);
    pXml->WriteFloat("CollisionScale", sMesh.m_fCollisionScale);
    pXml->WriteFloat("Weight", sMesh.m_fWeight);
    WriteVec3(pXml, "WindX", "WindY", "WindZ", sMesh.m_vecWind);
    pXml->WriteInt("Flip", sMesh.m_nFlip);
    pXml->WriteInt("Orient", sMesh.m_nOrient);
    pXml->WriteInt("SpineStyle", sMesh.m_nSpineStyle);
    pXml->WriteInt("PivotStyle", sMesh.m_nPivotStyle);
    pXml->WriteBool("RippleDirectionIsNormal", sMesh.m_bRippleDirectionIsNormal);
    WriteVec3(pXml, "RippleDirX", "RippleDirY", "RippleDirZ", sMesh.m_vecRippleDir);
    pXml->WriteBool("Unitized", sMesh.m_bUnitized);
    pXml->WriteBool("Collection", sMesh.m_bCollection);
    pXml->WriteInt("MoreLodsMeshID", sMesh.m_nMoreLodsMeshId);
    pXml->WriteFloat("Scale", sMesh.m_fScale);
    if (bEmbedded && ShouldEmbed(sMesh.m_vLods[0]))
        WriteLodBlock(pXml, sMesh.m_vLods[0]);
    for (int i = 1; i < 3; ++i)
    {
        if (!pXml->AddAndMoveToChildNode(("Lod_" + std::to_string(i)).c_str()))
            continue;
        pXml->WriteString("Filename", ConvertSaveFilename(sMesh.m_vLods[i].m_strFilename, bCopy, mapCopied, sOptions));
        if (bEmbedded && ShouldEmbed(sMesh.m_vLods[i]))
            WriteLodBlock(pXml, sMesh.m_vLods[i]);
        pXml->MoveToParent();
    }
    if (sMesh.m_vLods[0].m_bCutout)
        WriteCutout(pXml, sMesh);
    pXml->MoveToParent();
}

void CAssets::SaveMask(ZizXMLInterface* pXml, SMask& sMask, bool bCopy, const SAssetPackageOptions& sOptions,
                       std::map<std::string, std::string>& mapCopied)
{
    if (!pXml->AddAndMoveToChildNode("Mask"))
        return;
    pXml->WriteIntAttribute("ID", sMask.m_nId);
    pXml->WriteStringAttribute("Name", sMask.m_strName);
    pXml->WriteBool("Exclusive", sMask.m_bExclusive);
    pXml->WriteFloat("Fuzziness", sMask.m_fFuzziness);
    pXml->WriteInt("Type", sMask.m_nType);
    pXml->WriteFloat("MinElevation", sMask.m_fMinElevation);
    pXml->WriteFloat("MaxElevation", sMask.m_fMaxElevation);
    pXml->WriteFloat("MinSlope", sMask.m_fMinSlope);
    pXml->WriteFloat("MaxSlope", sMask.m_fMaxSlope);
    pXml->WriteFloat("MinU", sMask.m_fMinU);
    pXml->WriteFloat("MaxU", sMask.m_fMaxU);
    pXml->WriteFloat("MinV", sMask.m_fMinV);
    pXml->WriteFloat("MaxV", sMask.m_fMaxV);
    pXml->WriteString("Filename", ConvertSaveFilename(sMask.m_strFilename, bCopy, mapCopied, sOptions));
    pXml->WriteInt("Channel", sMask.m_nChannel);
    pXml->WriteFloat("AbsMinElevation", sMask.m_fAbsMinElevation);
    pXml->WriteFloat("AbsMaxElevation", sMask.m_fAbsMaxElevation);
    pXml->WriteBool("UseRelative", sMask.m_bUseRelative);
    pXml->WriteInt("Layer", sMask.m_nLayer);
    pXml->MoveToParent();
}
