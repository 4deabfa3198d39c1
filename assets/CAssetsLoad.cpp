// Reading the library's section of the model file: current elements, older geometry blocks and
// the legacy material and colour-set elements.
#include "assets/CAssets.h"

#include "assets/SAssetImportRemap.h"
#include "model/document/SImportOptions.h"
#include "model/tree/CTreeModel.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizXMLInterface.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

const char* const c_pAbsent = "\x01";

bool HasAttribute(const ZizXMLInterface* pXml, const char* pName)
{
    return pXml->ReadStringAttribute(pName, c_pAbsent) != c_pAbsent;
}

std::string AbsolutePath(const std::string& strPath)
{
    if (strPath.empty() || !ZizSysApp::m_pZizSysApp)
        return strPath;
    return ZizSysApp::m_pZizSysApp->ConvertPathToAbsolute(strPath);
}

bool ReadTrueChild(const ZizXMLInterface* pXml, const char* pName, bool bDefault)
{
    const std::string strText = pXml->ReadString(pName, c_pAbsent);
    return strText == c_pAbsent ? bDefault : strText == "true";
}

// How many whole records of nRecordSize bytes the Base64 text of child pName can hold, so that a
// count in the file never makes a buffer larger than the data behind it.
size_t RecordsPresent(const ZizXMLInterface* pXml, const std::string& strName, size_t nRecordSize)
{
    return pXml->ReadString(strName.c_str(), "").size() / 4 * 3 / nRecordSize;
}

size_t CappedCount(int nCount, const ZizXMLInterface* pXml, const std::string& strName, size_t nRecordSize)
{
    return nCount <= 0 ? 0 : std::min(static_cast<size_t>(nCount), RecordsPresent(pXml, strName, nRecordSize));
}

template <class T> bool ReadBlock(const ZizXMLInterface* pXml, const std::string& strName, std::vector<T>& vData)
{
    return pXml->ReadData(strName.c_str(), reinterpret_cast<char*>(vData.data()),
                          static_cast<unsigned int>(vData.size() * sizeof(T)));
}

bool ReadBox(const ZizXMLInterface* pXml, const char* pName, ZizBox3& box)
{
    float afBox[6] = {FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    pXml->ReadData(pName, reinterpret_cast<char*>(afBox), sizeof(afBox));
    ZizBox3 cRead(ZizVec3(afBox[0], afBox[1], afBox[2]), ZizVec3(afBox[3], afBox[4], afBox[5]));
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(afBox[i]) || !std::isfinite(afBox[i + 3]) || afBox[i] == FLT_MAX ||
            afBox[i + 3] == -FLT_MAX || afBox[i + 3] < afBox[i])
            return false;
    box = cRead;
    return true;
}

void ClearGeometry(SMeshInfo::SLod& sLod)
{
    sLod.m_vVertices.clear();
    sLod.m_vIndices.clear();
    sLod.m_vQuadIndices.clear();
    sLod.m_vDistanceScales.clear();
    sLod.m_vAnchors.clear();
    sLod.m_vLayers.clear();
}

// A triangle or quad index that names no vertex would make every reader of the level read
// past its vertices, so such a level is dropped whole.
bool IndicesInRange(const SMeshInfo::SLod& sLod)
{
    const size_t nVertices = sLod.m_vVertices.size();
    auto inRange = [&](uint32_t ui) { return ui < nVertices; };
    return std::all_of(sLod.m_vIndices.begin(), sLod.m_vIndices.end(), inRange) &&
           std::all_of(sLod.m_vQuadIndices.begin(), sLod.m_vQuadIndices.end(), inRange) &&
           sLod.m_vIndices.size() % 3 == 0 && sLod.m_vQuadIndices.size() % 4 == 0 &&
           std::all_of(sLod.m_vAnchors.begin(), sLod.m_vAnchors.end(),
                       [&](const SMeshAnchor& a) {
                           return a.m_nIndexPos < 0 || static_cast<size_t>(a.m_nIndexPos) + 2 < sLod.m_vIndices.size();
                       });
}

void ReadExtents(const ZizXMLInterface* pXml, SMeshInfo::SLod& sLod)
{
    sLod.m_boxExtents.Reset();
    for (const SMeshAssetVertex& v : sLod.m_vVertices)
        sLod.m_boxExtents.ExpandAround(v.m_vecPosition);
    sLod.m_boxOrigExtents = sLod.m_boxExtents;
    ReadBox(pXml, "Extents", sLod.m_boxExtents);
    ReadBox(pXml, "OrigExtents", sLod.m_boxOrigExtents);
    sLod.m_fOrigScale = pXml->ReadFloat("OrigScale", 1.0f);
}

// The current block: vertices with triangles and/or quads, anchors and layers. False when the
// level holds no usable geometry.
bool ReadBlockV7(const ZizXMLInterface* pXml, SMeshInfo::SLod& sLod)
{
    const size_t nV = CappedCount(pXml->ReadIntAttribute("NumVertices", 0), pXml, "Vertices", sizeof(SMeshAssetVertex));
    const size_t nI = CappedCount(pXml->ReadIntAttribute("NumIndices", 0), pXml, "Indices", 4);
    const size_t nQ = CappedCount(pXml->ReadIntAttribute("NumQuadIndices", 0), pXml, "QuadIndices", 4);
    const size_t nA = CappedCount(pXml->ReadIntAttribute("NumAnchors", 0), pXml, "Anchors", sizeof(SMeshAnchor));
    const int nL = std::clamp(pXml->ReadIntAttribute("NumLayers", 0), 0, 64);
    // A level written with quads only is as complete as one with triangles.
    if (nV == 0 || (nI == 0 && nQ == 0))
        return false;
    sLod.m_vVertices.resize(nV);
    sLod.m_vIndices.resize(nI);
    if (!ReadBlock(pXml, "Vertices", sLod.m_vVertices) || (nI > 0 && !ReadBlock(pXml, "Indices", sLod.m_vIndices)))
        return false;
    sLod.m_vAnchors.resize(nA);
    if (nA > 0)
        ReadBlock(pXml, "Anchors", sLod.m_vAnchors);
    sLod.m_vLayers.assign(static_cast<size_t>(nL), std::vector<float>(nV, 0.0f));
    for (int i = 0; i < nL; ++i)
        ReadBlock(pXml, "Layer" + std::to_string(i), sLod.m_vLayers[i]);
    sLod.m_vQuadIndices.resize(nQ);
    if (nQ > 0 && !ReadBlock(pXml, "QuadIndices", sLod.m_vQuadIndices))
        return false;
    return true;
}

// Older blocks hold only the first nRecordSize bytes of each vertex, and triangles.
bool ReadOlderBlock(const ZizXMLInterface* pXml, SMeshInfo::SLod& sLod, size_t nRecordSize)
{
    const size_t nV = CappedCount(pXml->ReadIntAttribute("NumVertices", 0), pXml, "Vertices", nRecordSize);
    const size_t nI = CappedCount(pXml->ReadIntAttribute("NumIndices", 0), pXml, "Indices", 4);
    if (nV == 0 || nI == 0)
        return false;
    std::vector<char> vRaw(nV * nRecordSize);
    sLod.m_vIndices.resize(nI);
    if (!pXml->ReadData("Vertices", vRaw.data(), static_cast<unsigned int>(vRaw.size())) ||
        !ReadBlock(pXml, "Indices", sLod.m_vIndices))
        return false;
    sLod.m_vVertices.resize(nV);
    for (size_t i = 0; i < nV; ++i)
        std::memcpy(&sLod.m_vVertices[i], vRaw.data() + i * nRecordSize, nRecordSize);
    return true;
}

// Reads the first embedded block present into the level; a damaged block leaves it empty.
void ReadEmbedded(ZizXMLInterface* pXml, SMeshInfo::SLod& sLod)
{
    static const char* const c_apBlocks[3] = {"EmbeddedData_v7", "EmbeddedData_v6", "EmbeddedData"};
    for (int nBlock = 0; nBlock < 3; ++nBlock)
    {
        if (!pXml->MoveToChildNode(c_apBlocks[nBlock]))
            continue;
        const bool bRead = nBlock == 0 ? ReadBlockV7(pXml, sLod) : ReadOlderBlock(pXml, sLod, nBlock == 1 ? 76 : 56);
        if (bRead && IndicesInRange(sLod))
            ReadExtents(pXml, sLod);
        else
        {
            ClearGeometry(sLod);
            if (nBlock > 0 || !bRead)
                ZizPrintToConsole("<warning>Embedded mesh data is damaged and was dropped\n");
        }
        pXml->MoveToParent();
        return;
    }
}

EAnchorSide SideFrom(int32_t n)
{
    return n == ANCHOR_SIDE_LEFT || n == ANCHOR_SIDE_RIGHT ? static_cast<EAnchorSide>(n) : ANCHOR_SIDE_AUTOMATIC;
}

template <class T>
void ReadCountedBlock(const ZizXMLInterface* pXml, const char* pName, size_t nRecordSize, std::vector<T>& vData)
{
    const size_t nCount = CappedCount(pXml->ReadIntAttribute(pName, 0), pXml, pName, nRecordSize);
    if (nCount == 0)
        return;
    std::vector<T> vRead(nCount);
    if (ReadBlock(pXml, pName, vRead))
        vData = std::move(vRead);
}

void ReadCutoutMask(const ZizXMLInterface* pXml, SMeshInfo::SLod& sLod)
{
    const size_t nCells = sLod.m_vMask.size();
    const std::string strSolid = pXml->ReadStringAttribute("SolidMask", c_pAbsent);
    const std::string strLetters = pXml->ReadString("Mask", "");
    // A text of the wrong length cannot be placed on the grid, so it counts as a solid mask.
    if (strSolid == c_pAbsent || strSolid == "true" || strLetters.empty() || strLetters.size() * 4 != nCells)
    {
        sLod.m_vMask.assign(nCells, true);
        return;
    }
    sLod.m_vMask.assign(strLetters.size() * 4, false);
    for (size_t k = 0; k < strLetters.size(); ++k)
    {
        const int nBits = strLetters[k] - 'A';
        for (int j = 0; j < 4; ++j)
            sLod.m_vMask[4 * k + j] = nBits >= 0 && nBits < 16 && (nBits & (1 << j)) != 0;
    }
}

void ReadCutoutLod(const ZizXMLInterface* pXml, SMeshInfo::SLod& sLod)
{
    sLod.m_bTwoSided = pXml->ReadBoolAttribute("TwoSided", sLod.m_bTwoSided);
    sLod.m_bImproveFolding = pXml->ReadBoolAttribute("ImproveFolding", sLod.m_bImproveFolding);
    sLod.m_fTessellation = pXml->ReadFloatAttribute("Tessellation", sLod.m_fTessellation);
    sLod.m_fEdgeTessellation = pXml->ReadFloatAttribute("EdgeTessellation", sLod.m_fEdgeTessellation);
    sLod.m_nCutoutStyle = pXml->ReadIntAttribute("CutoutStyle", sLod.m_nCutoutStyle);
    sLod.m_vecPivot.x = pXml->ReadFloatAttribute("PivotX", sLod.m_vecPivot.x);
    sLod.m_vecPivot.y = pXml->ReadFloatAttribute("PivotY", sLod.m_vecPivot.y);
    sLod.m_fAngle = pXml->ReadFloatAttribute("Angle", sLod.m_fAngle);
    if (std::isnan(sLod.m_fAngle))
        sLod.m_fAngle = 0.0f;
    sLod.m_fSnapTolerance = pXml->ReadFloatAttribute("SnapTolerance", sLod.m_fSnapTolerance);
    ReadCountedBlock(pXml, "Points", sizeof(ZizVec2), sLod.m_vPoints);
    ReadCountedBlock(pXml, "Anchors", sizeof(ZizVec2), sLod.m_vAnchorPoints);
    ReadCountedBlock(pXml, "AnchorIds", sizeof(int32_t), sLod.m_vAnchorIds);
    std::vector<int32_t> vSides;
    ReadCountedBlock(pXml, "AnchorSides", sizeof(int32_t), vSides);
    if (!vSides.empty())
    {
        sLod.m_vAnchorSides.clear();
        for (int32_t n : vSides)
            sLod.m_vAnchorSides.push_back(SideFrom(n));
    }
    pXml->ReadData("Straighten", reinterpret_cast<char*>(sLod.m_afStraighten), sizeof(sLod.m_afStraighten));
    ReadCutoutMask(pXml, sLod);
    const std::string strSolidColor = pXml->ReadStringAttribute("SolidColor", c_pAbsent);
    if (strSolidColor != c_pAbsent && strSolidColor != "true")
        ReadBlock(pXml, "Color", sLod.m_vColors);
    else
    {
        auto byte = [&](const char* pName)
        {
            const float f = std::clamp(pXml->ReadFloatAttribute(pName, 1.0f), 0.0f, 1.0f);
            return static_cast<uint8_t>(255.0f * f + 0.5f);
        };
        const ZizVecColor sColor{byte("SolidColorR"), byte("SolidColorG"), byte("SolidColorB"), 255};
        std::fill(sLod.m_vColors.begin(), sLod.m_vColors.end(), sColor);
    }
    const int nLayers = std::clamp(pXml->ReadIntAttribute("Layers", 0), 0, 64);
    sLod.m_vCutoutLayers.resize(static_cast<size_t>(nLayers));
    for (int i = 0; i < nLayers; ++i)
    {
        sLod.m_vCutoutLayers[i].resize(65536, 0);
        ReadBlock(pXml, "Layer" + std::to_string(i), sLod.m_vCutoutLayers[i]);
    }
}

void ReadCutout(ZizXMLInterface* pXml, CAssets::SMesh& sMesh)
{
    if (!pXml->MoveToChildNode("Cutout"))
        return;
    sMesh.InitializeCutout();
    sMesh.m_nCutoutMaterialId = pXml->ReadIntAttribute("MaterialID", sMesh.m_nCutoutMaterialId);
    for (int i = 0; i < 3; ++i)
    {
        const bool bEntered = pXml->MoveToChildNode("LOD" + std::to_string(i));
        ReadCutoutLod(pXml, sMesh.m_vLods[i]);
        if (bEntered)
            pXml->MoveToParent();
    }
    pXml->MoveToParent();
}

// Calls fnEach with the cursor on every child named (in any letter case) pName.
template <class F> void ForEachChild(ZizXMLInterface* pXml, const char* pName, F fnEach)
{
    if (!pXml->MoveToFirstChildNode())
        return;
    do
    {
        if (pXml->IsNodeNamed(pName))
            fnEach();
    } while (pXml->MoveToNextSibling());
    pXml->MoveToParent();
}

void ReadMap(ZizXMLInterface* pXml, CAssets::SMaterial::SMap& sMap)
{
    const std::string strFile = AbsolutePath(pXml->ReadString("TexFilename", sMap.m_strFilename));
    const EMapChannel eChannel = static_cast<EMapChannel>(pXml->ReadInt("TexSource", sMap.m_eChannel));
    if (strFile != sMap.m_strFilename || eChannel != sMap.m_eChannel)
        sMap.m_bNeedsReload = true;
    sMap.m_strFilename = strFile;
    sMap.m_eChannel = eChannel;
    sMap.m_vecColor.x = pXml->ReadFloat("ColorX", sMap.m_vecColor.x);
    sMap.m_vecColor.y = pXml->ReadFloat("ColorY", sMap.m_vecColor.y);
    sMap.m_vecColor.z = pXml->ReadFloat("ColorZ", sMap.m_vecColor.z);
    sMap.m_fBrightness = pXml->ReadFloat("TexBrightness", sMap.m_fBrightness);
    sMap.m_fContrast = pXml->ReadFloat("TexContrast", sMap.m_fContrast);
    sMap.m_fSaturation = pXml->ReadFloat("TexSaturation", sMap.m_fSaturation);
    sMap.m_fRed = pXml->ReadFloat("TexRed", sMap.m_fRed);
    sMap.m_fGreen = pXml->ReadFloat("TexGreen", sMap.m_fGreen);
    sMap.m_fBlue = pXml->ReadFloat("TexBlue", sMap.m_fBlue);
    sMap.m_fMinimum = pXml->ReadFloat("TexMin", sMap.m_fMinimum);
    sMap.m_fMaximum = pXml->ReadFloat("TexMax", sMap.m_fMaximum);
    sMap.m_bEnabled = pXml->ReadBool("TexEnabled", sMap.m_bEnabled);
    sMap.m_bToLinear = pXml->ReadBool("TexToLinear", sMap.m_bToLinear);
    sMap.m_bInvert = pXml->ReadBool("TexInvert", sMap.m_bInvert);
    sMap.m_bInvertRed = pXml->ReadBool("TexInvertRed", sMap.m_bInvertRed);
    sMap.m_bInvertGreen = pXml->ReadBool("TexInvertGreen", sMap.m_bInvertGreen);
    sMap.m_bInvertBlue = pXml->ReadBool("TexInvertBlue", sMap.m_bInvertBlue);
    sMap.m_bNormalize = pXml->ReadBool("Normalize", sMap.m_bNormalize);
    sMap.m_vecTextureSize.x = pXml->ReadFloat("TexSizeX", sMap.m_vecTextureSize.x);
    sMap.m_vecTextureSize.y = pXml->ReadFloat("TexSizeY", sMap.m_vecTextureSize.y);
    sMap.m_cGenerate.Load(pXml);
    if (sMap.m_cGenerate.m_eType != GENERATE_MAP_FILE)
        sMap.m_bNeedsReload = true;
}

void ReadMaterialLists(ZizXMLInterface* pXml, CAssets::SMaterial& sMaterial)
{
    sMaterial.m_vSupplementalCutoutMeshIDs.clear();
    if (pXml->MoveToChildNode("SupplementalCutoutMeshIDs"))
    {
        ForEachChild(pXml, "CutoutMesh",
                     [&] { sMaterial.m_vSupplementalCutoutMeshIDs.push_back(pXml->ReadIntAttribute("ID", -1)); });
        pXml->MoveToParent();
    }
    sMaterial.m_vUVAreas.clear();
    if (pXml->MoveToChildNode("UVAreas"))
    {
        ForEachChild(pXml, "UVArea",
                     [&]
                     {
                         SUVArea sArea;
                         sArea.m_strName = pXml->ReadStringAttribute("Name", "");
                         ZizVec2* apCorners[4] = {&sArea.m_vecCorner0, &sArea.m_vecCorner1, &sArea.m_vecCorner2,
                                                  &sArea.m_vecCorner3};
                         for (int i = 0; i < 4; ++i)
                         {
                             apCorners[i]->x =
                                 pXml->ReadFloatAttribute(("Corner" + std::to_string(i) + "X").c_str(), 0.0f);
                             apCorners[i]->y =
                                 pXml->ReadFloatAttribute(("Corner" + std::to_string(i) + "Y").c_str(), 0.0f);
                         }
                         sMaterial.m_vUVAreas.push_back(sArea);
                     });
        pXml->MoveToParent();
    }
}

void ReadStreamingData(ZizXMLInterface* pXml, CAssets::SMaterial& sMaterial)
{
    if (pXml->MoveToChildNode("Preview"))
    {
        const size_t nSize = CappedCount(pXml->ReadIntAttribute("Size", 0), pXml, "Data", 1);
        if (nSize > 0)
        {
            sMaterial.m_vPreview.resize(nSize);
            ReadBlock(pXml, "Data", sMaterial.m_vPreview);
        }
        pXml->MoveToParent();
    }
    if (pXml->MoveToChildNode("StreamPlaceholder"))
    {
        const int nWidth = pXml->ReadIntAttribute("SizeX", static_cast<int>(sMaterial.m_vecPlaceholderSize.x));
        const int nHeight = pXml->ReadIntAttribute("SizeY", static_cast<int>(sMaterial.m_vecPlaceholderSize.y));
        // A placeholder whose size does not match its pixels would be uploaded from too few bytes.
        const int64_t nBytes = static_cast<int64_t>(nWidth) * nHeight * 4;
        if (nWidth > 0 && nHeight > 0 && nBytes <= static_cast<int64_t>(RecordsPresent(pXml, "Data", 1)))
        {
            std::vector<unsigned char> vData(static_cast<size_t>(nBytes));
            if (ReadBlock(pXml, "Data", vData))
            {
                sMaterial.m_vecPlaceholderSize = ZizVec2(static_cast<float>(nWidth), static_cast<float>(nHeight));
                sMaterial.m_vPlaceholderData = std::move(vData);
            }
        }
        else if (nWidth != 0 || nHeight != 0)
            ZizPrintToConsole(
                "<warning>Material \"%s\": its texture placeholder does not fit its data and was ignored\n",
                sMaterial.m_strName.c_str());
        auto texel = [&](const char* pName, uint32_t uiValue)
        { return static_cast<uint32_t>(pXml->ReadIntAttribute(pName, static_cast<int32_t>(uiValue))); };
        sMaterial.m_uiPlaceholderNormalGloss = texel("NormalGloss", sMaterial.m_uiPlaceholderNormalGloss);
        sMaterial.m_uiPlaceholderSpecularMetal = texel("SpecularMetal", sMaterial.m_uiPlaceholderSpecularMetal);
        sMaterial.m_uiPlaceholderSubsurface = texel("Subsurface", sMaterial.m_uiPlaceholderSubsurface);
        pXml->MoveToParent();
    }
}

void ReadAtlasMaker(ZizXMLInterface* pXml, CAssets::SMaterial& sMaterial)
{
    if (!pXml->MoveToChildNode("AtlasMaker"))
        return;
    auto flag = [&](const char* pName, bool bValue)
    {
        const std::string strText = pXml->ReadStringAttribute(pName, c_pAbsent);
        return strText == c_pAbsent ? bValue : strText == "true";
    };
    sMaterial.m_fAtlasWeight = pXml->ReadFloatAttribute("Weight", sMaterial.m_fAtlasWeight);
    sMaterial.m_bAtlasFullHeight = flag("FullHeight", sMaterial.m_bAtlasFullHeight);
    sMaterial.m_bAtlasUpdateMeshes = flag("UpdateMeshes", sMaterial.m_bAtlasUpdateMeshes);
    sMaterial.m_bAtlasMakeUvArea = flag("MakeUvArea", sMaterial.m_bAtlasMakeUvArea);
    sMaterial.m_vecAtlasTranslation.x = pXml->ReadFloatAttribute("TranslationX", sMaterial.m_vecAtlasTranslation.x);
    sMaterial.m_vecAtlasTranslation.y = pXml->ReadFloatAttribute("TranslationY", sMaterial.m_vecAtlasTranslation.y);
    sMaterial.m_vecAtlasScale.x = pXml->ReadFloatAttribute("ScaleX", sMaterial.m_vecAtlasScale.x);
    sMaterial.m_vecAtlasScale.y = pXml->ReadFloatAttribute("ScaleY", sMaterial.m_vecAtlasScale.y);
    sMaterial.m_fAtlasRotation = pXml->ReadFloatAttribute("Rotation", sMaterial.m_fAtlasRotation);
    pXml->MoveToParent();
}

void ReadMaterialSettings(ZizXMLInterface* pXml, CAssets::SMaterial& sMaterial)
{
    sMaterial.m_bTwoSided = pXml->ReadBool("TwoSided", sMaterial.m_bTwoSided);
    sMaterial.m_fVariationAmount = pXml->ReadFloat("VariationAmount", sMaterial.m_fVariationAmount);
    if (pXml->MoveToChildNode("Variations"))
    {
        ZizVec3* apColors[3] = {&sMaterial.m_vecVariationColor1, &sMaterial.m_vecVariationColor2,
                                &sMaterial.m_vecVariationColor3};
        for (int i = 0; i < 3; ++i)
        {
            const std::string strDigit = std::to_string(i + 1);
            apColors[i]->x = pXml->ReadFloatAttribute(("R" + strDigit).c_str(), apColors[i]->x);
            apColors[i]->y = pXml->ReadFloatAttribute(("G" + strDigit).c_str(), apColors[i]->y);
            apColors[i]->z = pXml->ReadFloatAttribute(("B" + strDigit).c_str(), apColors[i]->z);
        }
        pXml->MoveToParent();
    }
    sMaterial.m_fUnwrapScale = pXml->ReadFloat("UnwrapScale", sMaterial.m_fUnwrapScale);
    sMaterial.m_strUserData = pXml->ReadString("UserData", sMaterial.m_strUserData);
    sMaterial.m_nResolution = pXml->ReadInt("Resolution", sMaterial.m_nResolution);
    sMaterial.m_nUnwrapAction = pXml->ReadInt("UnwrapAction", sMaterial.m_nUnwrapAction);
    sMaterial.m_nAtlas = pXml->ReadInt("Atlas", sMaterial.m_nAtlas);
    sMaterial.m_strAtlasName = pXml->ReadString("AtlasName", "");
    sMaterial.m_nCutoutMeshID = pXml->ReadInt("CutoutMeshID", sMaterial.m_nCutoutMeshID);
    sMaterial.m_nBackMaterialID = pXml->ReadInt("BackMaterialID", sMaterial.m_nBackMaterialID);
    sMaterial.m_fBackSpacing = pXml->ReadFloat("BackSpacing", sMaterial.m_fBackSpacing);
    sMaterial.m_bHeightDirty = true;
}

} // namespace

void CAssets::LoadSpecial(ZizXMLInterface* pXml, SAssetImportRemap* pRemap, const SImportOptions* pOptions)
{
    if (!pXml || !pXml->IsValid())
        return;
    const bool bUndoRedo = ZizSysApp::m_pZizSysApp && ZizSysApp::m_pZizSysApp->IsInUndoRedo();
    if (!bUndoRedo && !pRemap)
        Clear();
    if (!pOptions || pOptions->m_bMeshes)
        m_vMeshes.reserve(m_vMeshes.size() + pXml->CountChildrenNamed("Mesh"));

    SLoadState sState;
    sState.m_pRemap = pRemap;
    if (pXml->MoveToFirstChildNode())
    {
        do
            LoadSectionChild(pXml, pOptions, sState);
        while (pXml->MoveToNextSibling());
        pXml->MoveToParent();
    }
    FinishLoad(sState);
}

void CAssets::LoadSectionChild(ZizXMLInterface* pXml, const SImportOptions* pOptions, SLoadState& sState)
{
    const bool bMaterials = !pOptions || pOptions->m_bMaterials;
    if (pXml->IsNodeNamed("Material_v8") && bMaterials)
        LoadMaterial(pXml, sState);
    else if (pXml->IsNodeNamed("Mesh") && (!pOptions || pOptions->m_bMeshes))
        LoadMeshElement(pXml, sState);
    else if (pXml->IsNodeNamed("Roughness") && (!pOptions || pOptions->m_bDisplacements))
        LoadRoughnessElement(pXml, sState);
    else if (pXml->IsNodeNamed("Mask") && (!pOptions || pOptions->m_bMasks))
        LoadMaskElement(pXml, sState);
    else if (pXml->IsNodeNamed("Material") && bMaterials)
        LoadLegacyMaterial(pXml, sState);
    else if (pXml->IsNodeNamed("ColorSet") && bMaterials)
        LoadLegacyColorSet(pXml, sState);
}

bool CAssets::ReadIdentity(ZizXMLInterface* pXml, int nLeastId, std::string& strName, int& nId)
{
    strName = pXml->ReadStringAttribute("Name", "&&Unknown&&");
    if (!HasAttribute(pXml, "ID") || strName == "&&Unknown&&")
        return false;
    nId = pXml->ReadIntAttribute("ID", 0);
    return nId >= nLeastId;
}

void CAssets::Remember(std::map<unsigned int, unsigned int>* pRemap, std::set<int>& setIds, int nFileId, int nId)
{
    setIds.insert(nId);
    if (pRemap)
        (*pRemap)[static_cast<unsigned int>(nFileId)] = static_cast<unsigned int>(nId);
}

void CAssets::LoadMaterial(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nFileId = 0;
    if (!ReadIdentity(pXml, 0, strName, nFileId))
        return;
    SMaterial& sMaterial = m_vMaterials[MakeNewMaterial(strName, sState.m_pRemap ? -1 : nFileId)];
    Remember(sState.m_pRemap ? &sState.m_pRemap->m_mapMaterials : nullptr, sState.m_setMaterials, nFileId,
             sMaterial.m_nID);
    if (pXml->MoveToChildNode("SeasonCurve"))
    {
        // A material without a season curve stays without one; the curve reader would make one.
        if (pXml->CountChildrenNamed("ControlPoint") == 0)
            sMaterial.m_cSeasonCurve.Reset();
        else
            CSplineProperty::LoadSpline(pXml, &sMaterial.m_cSeasonCurve);
        pXml->MoveToParent();
    }
    if (pXml->ReadString("IsGroup", "") == "true")
    {
        sMaterial.m_bIsGroup = true;
        sMaterial.m_bOverrideSeason = pXml->ReadBool("OverrideSeason", sMaterial.m_bOverrideSeason);
        sMaterial.m_vMembers.clear();
        if (pXml->MoveToChildNode("Members"))
        {
            ForEachChild(pXml, "Member",
                         [&] {
                             sMaterial.m_vMembers.push_back({pXml->ReadInt("ID", -1), pXml->ReadFloat("Weight", 1.0f)});
                         });
            pXml->MoveToParent();
        }
        return;
    }
    ReadMaterialSettings(pXml, sMaterial);
    ReadMaterialLists(pXml, sMaterial);
    sMaterial.m_avecGlTextureSizes[0].x = pXml->ReadFloat("Width", sMaterial.m_avecGlTextureSizes[0].x);
    sMaterial.m_avecGlTextureSizes[0].y = pXml->ReadFloat("Height", sMaterial.m_avecGlTextureSizes[0].y);
    for (SMaterial::SMap& sMap : sMaterial.m_aMaps)
        sMap.m_bLoadImmediately = false;
    ReadStreamingData(pXml, sMaterial);
    ReadAtlasMaker(pXml, sMaterial);
    ForEachChild(pXml, "Map",
                 [&]
                 {
                     const std::string strLayer = pXml->ReadStringAttribute("Name", "");
                     for (int i = 0; i < MAP_LAYER_COUNT; ++i)
                         if (SMaterial::GetMapName(static_cast<EMapLayer>(i)) == strLayer)
                             ReadMap(pXml, sMaterial.m_aMaps[i]);
                 });
}

void CAssets::LoadMeshElement(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nFileId = 0;
    if (!ReadIdentity(pXml, 0, strName, nFileId))
        return;
    SMesh& sMesh = m_vMeshes[MakeNewMesh(strName, sState.m_pRemap ? -1 : nFileId)];
    Remember(sState.m_pRemap ? &sState.m_pRemap->m_mapMeshes : nullptr, sState.m_setMeshes, nFileId, sMesh.m_nId);
    sMesh.m_fWeight = pXml->ReadFloat("Weight", 1.0f);
    sMesh.m_fCollisionScale = pXml->ReadFloat("CollisionScale", 1.0f);
    sMesh.m_vecWind =
        ZizVec3(pXml->ReadFloat("WindX", 0.0f), pXml->ReadFloat("WindY", 1.0f), pXml->ReadFloat("WindZ", 0.0f));
    sMesh.m_bRippleDirectionIsNormal = ReadTrueChild(pXml, "RippleDirectionIsNormal", true);
    sMesh.m_vecRippleDir = ZizVec3(pXml->ReadFloat("RippleDirX", 0.0f), pXml->ReadFloat("RippleDirY", 0.0f),
                                   pXml->ReadFloat("RippleDirZ", 1.0f));
    sMesh.m_nMoreLodsMeshId = pXml->ReadInt("MoreLodsMeshID", -1);
    sMesh.m_fScale = pXml->ReadFloat("Scale", 1.0f);
    sMesh.m_bFixWinding = ReadTrueChild(pXml, "FixWinding", true);
    sMesh.m_bFlipNormals = ReadTrueChild(pXml, "FlipNormals", false);
    sMesh.m_bEmbedded = ReadTrueChild(pXml, "Embedded", false);
    sMesh.m_nFlip = pXml->ReadInt("Flip", 0);
    sMesh.m_nOrient = pXml->ReadInt("Orient", 6);
    sMesh.m_nSpineStyle = pXml->ReadInt("SpineStyle", 0);
    sMesh.m_nPivotStyle = pXml->ReadInt("PivotStyle", 0);
    sMesh.m_bUnitized = ReadTrueChild(pXml, "Unitized", false);
    sMesh.m_bCollection = ReadTrueChild(pXml, "Collection", false);
    sMesh.m_vLods[0].m_strFilename = AbsolutePath(pXml->ReadString("Filename", ""));
    ClearGeometry(sMesh.m_vLods[0]);
    if (sMesh.m_bEmbedded)
        ReadEmbedded(pXml, sMesh.m_vLods[0]);
    LoadMesh(sMesh, 0);
    for (int i = 1; i < 3; ++i)
    {
        if (!pXml->MoveToChildNode("Lod_" + std::to_string(i)))
            continue;
        sMesh.m_vLods[i].m_strFilename = AbsolutePath(pXml->ReadString("Filename", ""));
        ClearGeometry(sMesh.m_vLods[i]);
        if (sMesh.m_bEmbedded)
            ReadEmbedded(pXml, sMesh.m_vLods[i]);
        LoadMesh(sMesh, i);
        pXml->MoveToParent();
    }
    ReadCutout(pXml, sMesh);
}

void CAssets::LoadRoughnessElement(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nFileId = 0;
    if (!ReadIdentity(pXml, 0, strName, nFileId))
        return;
    SRoughness& sRoughness = m_vRoughness[MakeNewRoughness(strName, sState.m_pRemap ? -1 : nFileId)];
    Remember(sState.m_pRemap ? &sState.m_pRemap->m_mapRoughness : nullptr, sState.m_setRoughness, nFileId,
             sRoughness.m_nId);
    SRoughness sRead;
    sRead.m_nChannel = pXml->ReadInt("Channel", 0);
    sRead.m_strFilename = AbsolutePath(pXml->ReadString("Filename", ""));
    sRead.m_fSmooth = pXml->ReadFloat("Smooth", 0.0f);
    sRead.m_fBrightness = pXml->ReadFloat("Brightness", 0.0f);
    sRead.m_fContrast = pXml->ReadFloat("Contrast", 0.0f);
    sRead.m_bNormalize = pXml->ReadBool("Normalize", !sState.m_bLegacyMaterial);
    if (sRead.m_nChannel == sRoughness.m_nChannel && sRead.m_strFilename == sRoughness.m_strFilename &&
        sRead.m_fSmooth == sRoughness.m_fSmooth && sRead.m_fBrightness == sRoughness.m_fBrightness &&
        sRead.m_fContrast == sRoughness.m_fContrast && sRead.m_bNormalize == sRoughness.m_bNormalize)
        return;
    sRoughness.m_nChannel = sRead.m_nChannel;
    sRoughness.m_strFilename = sRead.m_strFilename;
    sRoughness.m_fSmooth = sRead.m_fSmooth;
    sRoughness.m_fBrightness = sRead.m_fBrightness;
    sRoughness.m_fContrast = sRead.m_fContrast;
    sRoughness.m_bNormalize = sRead.m_bNormalize;
    LoadRoughness(sRoughness);
}

void CAssets::LoadMaskElement(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nFileId = 0;
    if (!ReadIdentity(pXml, 1, strName, nFileId))
        return;
    SMask& sMask = m_vMasks[MakeNewMask(strName, sState.m_pRemap ? -1 : nFileId)];
    Remember(sState.m_pRemap ? &sState.m_pRemap->m_mapMasks : nullptr, sState.m_setMasks, nFileId, sMask.m_nId);
    sMask.m_bExclusive = ReadTrueChild(pXml, "Exclusive", false);
    sMask.m_fFuzziness = pXml->ReadFloat("Fuzziness", 0.0f);
    sMask.m_nType = pXml->ReadInt("Type", 0);
    sMask.m_fMinElevation = pXml->ReadFloat("MinElevation", 0.0f);
    sMask.m_fMaxElevation = pXml->ReadFloat("MaxElevation", 1.0f);
    sMask.m_fMinSlope = pXml->ReadFloat("MinSlope", 0.0f);
    sMask.m_fMaxSlope = pXml->ReadFloat("MaxSlope", 1.0f);
    sMask.m_fMinU = pXml->ReadFloat("MinU", 0.0f);
    sMask.m_fMaxU = pXml->ReadFloat("MaxU", 1.0f);
    sMask.m_fMinV = pXml->ReadFloat("MinV", 0.0f);
    sMask.m_fMaxV = pXml->ReadFloat("MaxV", 1.0f);
    sMask.m_fAbsMinElevation = pXml->ReadFloat("AbsMinElevation", 0.0f);
    sMask.m_fAbsMaxElevation = pXml->ReadFloat("AbsMaxElevation", 1.0f);
    sMask.m_bUseRelative = ReadTrueChild(pXml, "UseRelative", true);
    sMask.m_nLayer = pXml->ReadInt("Layer", 0);
    const int nChannel = pXml->ReadInt("Channel", 0);
    const std::string strFile = AbsolutePath(pXml->ReadString("Filename", ""));
    if (nChannel != sMask.m_nChannel || strFile != sMask.m_strFilename)
    {
        sMask.m_nChannel = nChannel;
        sMask.m_strFilename = strFile;
        LoadMask(sMask);
    }
}

void CAssets::LoadLegacyColorSet(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nId = 0;
    if (!ReadIdentity(pXml, 1, strName, nId))
        return;
    SLegacyColorSet sSet;
    sSet.m_nId = nId;
    sSet.m_uiDiffuse = static_cast<uint32_t>(pXml->ReadInt("Diffuse", -1));
    sSet.m_uiSpecular = static_cast<uint32_t>(pXml->ReadInt("Specular", static_cast<int32_t>(0xff191919u)));
    sSet.m_fShininess = pXml->ReadFloat("Shininess", 13.7f);
    sSet.m_nCulling = pXml->ReadInt("Culling", 0);
    sSet.m_bUseSpecular = ReadTrueChild(pXml, "UseSpecular", true);
    sSet.m_bUseTransmission = ReadTrueChild(pXml, "UseTransmission", true);
    sSet.m_uiTransmission = static_cast<uint32_t>(pXml->ReadInt("Transmission", static_cast<int32_t>(0xff545454u)));
    if (pXml->ReadString("Transmission_v6.0", "") != "true")
        sSet.m_uiTransmission = ConvertLegacyTransmission(sSet.m_uiTransmission);
    sState.m_vColorSets.push_back(sSet);
}

uint32_t CAssets::ConvertLegacyTransmission(uint32_t uiColor)
{
    int anScaled[3];
    for (int i = 0; i < 3; ++i)
    {
        const int c = static_cast<int>((uiColor >> (8 * i)) & 0xff);
        anScaled[i] = c > 179 ? 255 : (10 * c) / 7;
    }
    const int a = (anScaled[0] + anScaled[1] + anScaled[2]) / 3;
    uint32_t uiResult = uiColor & 0xff000000u;
    for (int i = 0; i < 3; ++i)
        uiResult |= static_cast<uint32_t>(std::min(255, (2 * anScaled[i] + a) / 3)) << (8 * i);
    return uiResult;
}

void CAssets::LoadLegacyMaterial(ZizXMLInterface* pXml, SLoadState& sState)
{
    std::string strName;
    int nFileId = 0;
    const bool bRead = ReadIdentity(pXml, 0, strName, nFileId);
    sState.m_bLegacyMaterial = true;
    if (!bRead)
        return;
    SMaterial& sMaterial = m_vMaterials[MakeNewMaterial(strName, sState.m_pRemap ? -1 : nFileId)];
    Remember(sState.m_pRemap ? &sState.m_pRemap->m_mapMaterials : nullptr, sState.m_setMaterials, nFileId,
             sMaterial.m_nID);
    sMaterial.m_strUserData = pXml->ReadString("UserData", "");
    sMaterial.m_fUnwrapScale = pXml->ReadFloat("UnwrapScale", 1.0f);
    const int nColorId = pXml->ReadInt("ColorID", 0);
    std::string strDiffuse, strNormal;
    if (pXml->MoveToChildNode("Textures"))
    {
        strDiffuse = AbsolutePath(pXml->ReadString("Diffuse", ""));
        strNormal = AbsolutePath(pXml->ReadString("Normal", ""));
        pXml->MoveToParent();
    }
    sMaterial.m_aMaps[MAP_LAYER_COLOR].m_strFilename = strDiffuse;
    sMaterial.m_aMaps[MAP_LAYER_OPACITY].m_strFilename = strDiffuse;
    sMaterial.m_aMaps[MAP_LAYER_OPACITY].m_eChannel = MAP_CHANNEL_ALPHA;
    sMaterial.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = strNormal;
    const auto itSet = std::find_if(sState.m_vColorSets.begin(), sState.m_vColorSets.end(),
                                    [&](const SLegacyColorSet& s) { return s.m_nId == nColorId; });
    if (itSet == sState.m_vColorSets.end())
    {
        sMaterial.m_bTwoSided = true;
        return;
    }
    ApplyLegacyColorSet(sMaterial, *itSet);
}

void CAssets::ApplyLegacyColorSet(SMaterial& sMaterial, const SLegacyColorSet& sSet)
{
    auto channel = [](uint32_t ui, int i) { return static_cast<float>((ui >> (8 * i)) & 0xff) / 255.0f; };
    sMaterial.m_bTwoSided = sSet.m_nCulling == 0;
    sMaterial.m_aMaps[MAP_LAYER_COLOR].m_vecColor =
        ZizVec3(channel(sSet.m_uiDiffuse, 0), channel(sSet.m_uiDiffuse, 1), channel(sSet.m_uiDiffuse, 2));
    if (sSet.m_bUseSpecular)
    {
        sMaterial.m_aMaps[MAP_LAYER_GLOSS].m_vecColor.x = std::max(0.1f, (std::log2(sSet.m_fShininess) - 2.0f) * 0.1f);
        ZizVec3& vecSpecular = sMaterial.m_aMaps[MAP_LAYER_SPECULAR].m_vecColor;
        for (int i = 0; i < 3; ++i)
            vecSpecular[i] = (channel(sSet.m_uiSpecular, i) - 0.5f) * 0.1f + 0.75f;
    }
    if (!sSet.m_bUseTransmission)
        return;
    const float r = channel(sSet.m_uiTransmission, 0), g = channel(sSet.m_uiTransmission, 1),
                b = channel(sSet.m_uiTransmission, 2);
    const float m = std::max({r, g, b});
    if (m <= 0.001f)
        return;
    sMaterial.m_aMaps[MAP_LAYER_SUBSURFACE_AMOUNT].m_vecColor.x = 0.5f * m;
    sMaterial.m_aMaps[MAP_LAYER_SUBSURFACE_COLOR].m_vecColor =
        ZizVec3((r / m + 0.75f) * 0.5f, (g / m + 1.0f) * 0.5f, (b / m + 0.25f) * 0.5f);
}

void CAssets::FinishLoad(SLoadState& sState)
{
    if (!sState.m_pRemap)
    {
        for (unsigned int i = 0; i < m_vMaterials.size();)
            sState.m_setMaterials.count(m_vMaterials[i].m_nID) ? void(++i) : DeleteMaterial(i);
        for (unsigned int i = 0; i < m_vMeshes.size();)
            sState.m_setMeshes.count(m_vMeshes[i].m_nId) ? void(++i) : DeleteMesh(i);
        for (unsigned int i = 0; i < m_vRoughness.size();)
            sState.m_setRoughness.count(m_vRoughness[i].m_nId) ? void(++i) : DeleteRoughness(i);
        for (unsigned int i = 0; i < m_vMasks.size();)
            sState.m_setMasks.count(m_vMasks[i].m_nId) ? void(++i) : DeleteMask(i);
    }
    else
        RemapImportedIds(sState);
    ComputeMapping();
    ForgetMissingCutoutMeshes();
    for (SMaterial& sMaterial : m_vMaterials)
    {
        if (sMaterial.m_bIsGroup)
            continue;
        // The height texture is built at draw time; until then the heights are read again.
        sMaterial.m_aMaps[MAP_LAYER_HEIGHT].m_bLoadImmediately = true;
        sMaterial.m_bHeightDirty = true;
    }
    PrepareMeshesForReading();
    m_vMaterials.reserve(m_vMaterials.size() + 32);
    m_bChanged = true;
    if (m_pModel)
    {
        m_pModel->MaterialAssetsChanged(true, true, false);
        m_pModel->MeshAssetsChanged(true, true, false);
        m_pModel->RoughnessAssetsChanged(true, true, false);
        m_pModel->MaskAssetsChanged(true);
    }
}

void CAssets::RemapImportedIds(SLoadState& sState)
{
    // An id the import did not bring names nothing here: it becomes "none", never id 0.
    auto remap = [](const std::map<unsigned int, unsigned int>& mapIds, int32_t& nId)
    {
        const auto it = mapIds.find(static_cast<unsigned int>(nId));
        nId = it == mapIds.end() ? -1 : static_cast<int32_t>(it->second);
    };
    for (SMaterial& sMaterial : m_vMaterials)
    {
        if (sState.m_setMaterials.count(sMaterial.m_nID) == 0)
            continue;
        if (sMaterial.m_nCutoutMeshID >= 0)
            remap(sState.m_pRemap->m_mapMeshes, sMaterial.m_nCutoutMeshID);
        for (int32_t& nId : sMaterial.m_vSupplementalCutoutMeshIDs)
            if (nId >= 0)
                remap(sState.m_pRemap->m_mapMeshes, nId);
        if (sMaterial.m_bIsGroup)
            for (SMaterial::SChild& sChild : sMaterial.m_vMembers)
                remap(sState.m_pRemap->m_mapMaterials, sChild.m_nId);
    }
}
