#include "export/fbx/FbxExportCommon.h"

#include "data/VersionDetails.h"
#include "export/geometry/CTreeGeometry.h"
#include "generators/root/CStartNode.h"
#include "model/tree/CTreeModel.h"
#include "ui/preferences/CAppPreferences.h"
#include "ziz/core/ZizSysApp.h"

#include <cctype>
#include <cmath>

namespace FbxExportCommon
{

unsigned FrameCount(const SExportOptions& s)
{
    if (!s.m_bAnimationGrowth && !s.m_bAnimationWind)
        return 1;
    const float fFrames = s.m_fAnimationFPS * s.m_fAnimationLength;
    return fFrames >= 1.0f ? static_cast<unsigned>(fFrames) : 1u;
}

void SetTimeMode(float fFps, FbxScene* pScene)
{
    FbxGlobalSettings& rSettings = pScene->GetGlobalSettings();
    if (std::fabs(fFps - 30.0f) < 0.001f)
    {
        FbxTime::SetGlobalTimeMode(FbxTime::eFrames30);
        rSettings.SetTimeMode(FbxTime::eFrames30);
        return;
    }
    FbxTime::SetGlobalTimeMode(FbxTime::eCustom, fFps);
    rSettings.SetTimeMode(FbxTime::eCustom);
    rSettings.SetCustomFrameRate(fFps);
}

FbxSystemUnit SystemUnit(int nConvertUnit, float fManHeight)
{
    const int nUnit = nConvertUnit != 0 ? nConvertUnit - 1 : CAppPreferences::HeightFtoE(fManHeight);
    static const FbxSystemUnit* const c_apUnits[] = {&FbxSystemUnit::km,   &FbxSystemUnit::m,    &FbxSystemUnit::cm,
                                                     &FbxSystemUnit::Mile, &FbxSystemUnit::Yard, &FbxSystemUnit::Foot,
                                                     &FbxSystemUnit::Inch};
    return nUnit >= 0 && nUnit < 7 ? *c_apUnits[nUnit] : FbxSystemUnit::Foot;
}

bool WithScene(FbxManager*& rManager, FbxScene*& rScene, const std::function<bool()>& fnWrite)
{
    bool bResult = false;
    rManager = FbxManager::Create();
    if (rManager)
    {
        rScene = FbxScene::Create(rManager, "");
        if (rScene)
            bResult = fnWrite();
        rManager->Destroy();
    }
    rManager = nullptr;
    rScene = nullptr;
    return bResult;
}

void SetUpScene(FbxManager* pManager, FbxScene* pScene, CTreeGeometry& cGeometry)
{
    FbxGlobalSettings& rSettings = pScene->GetGlobalSettings();
    rSettings.SetAxisSystem(FbxAxisSystem(FbxAxisSystem::eMax));
    const float fManHeight = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetManHeight() : 6.0f;
    rSettings.SetSystemUnit(SystemUnit(cGeometry.m_sOptions.m_nTransformConvertUnit, fManHeight));
    pScene->SetDocumentInfo(MakeSceneInfo(pManager, cGeometry));
}

bool ConvertAxes(FbxScene* pScene, int nAxis)
{
    static const FbxAxisSystem* const c_apAxes[] = {
        &FbxAxisSystem::MayaYUp,   &FbxAxisSystem::MayaZUp,       nullptr,
        &FbxAxisSystem::Lightwave, &FbxAxisSystem::Motionbuilder, &FbxAxisSystem::OpenGL,
        &FbxAxisSystem::DirectX};
    if (nAxis < 0 || nAxis > 6 || !c_apAxes[nAxis])
        return false;
    c_apAxes[nAxis]->DeepConvertScene(pScene);
    return true;
}

FbxDocumentInfo* MakeSceneInfo(FbxManager* pManager, CTreeGeometry& cGeometry)
{
    FbxDocumentInfo* pInfo = FbxDocumentInfo::Create(pManager, "SceneInfo");
    std::string strVersion, strFull, strTag;
    GetVersionDetails(strVersion, strFull, strTag);
    pInfo->Original_ApplicationName.Set(FbxString("Verdelune Varirev"));
    pInfo->Original_ApplicationVersion.Set(FbxString(strVersion.c_str()));
    if (ZizSysApp::m_pZizSysApp && cGeometry.m_pModel)
    {
        const std::string strFile = ZizSysApp::m_pZizSysApp->GetOriginalFilename(cGeometry.m_pModel);
        if (!strFile.empty())
            pInfo->Original_FileName.Set(FbxString(strFile.c_str()));
    }
    pInfo->mAuthor = "verdelune";
    std::string strRevision;
    const auto* pStart =
        cGeometry.m_pModel ? dynamic_cast<const CStartNode*>(cGeometry.m_pModel->m_pStartNode) : nullptr;
    if (pStart)
    {
        const std::map<std::string, std::string>& mapInfo = pStart->m_mapTreeInfo;
        for (const char* szKey : {"Names", "ScientificNames", "SpeciesCategories", "FileCategories", "Biome", "Size",
                                  "Tags", "Description"})
            if (auto it = mapInfo.find(szKey); it != mapInfo.end())
                strRevision += std::string(szKey) + ": " + it->second + "\n";
    }
    pInfo->mRevision = strRevision.c_str();
    return pInfo;
}

FbxExporter* OpenExporter(FbxManager* pManager, const std::string& strPath, bool bCompatible)
{
    FbxExporter* pExporter = FbxExporter::Create(pManager, "");
    if (!pExporter)
        return nullptr;
    if (bCompatible)
        pExporter->SetFileExportVersion("FBX201300", FbxSceneRenamer::eNone);
    if (!pExporter->Initialize(strPath.c_str(), -1, nullptr))
    {
        pExporter->Destroy();
        return nullptr;
    }
    return pExporter;
}

FbxVector4 LeafRotation(const STreeGeometryChunk& sChunk, const ZizMatrix3& M)
{
    const float fAngle = sChunk.m_fRotationAngle * (3.14159265f / 180.0f);
    const float c = std::cos(fAngle), s = std::sin(fAngle), q = 1.0f - c;
    const float x = sChunk.m_vecRotationAxis.x, y = sChunk.m_vecRotationAxis.y, z = sChunk.m_vecRotationAxis.z;
    // The rotation for row vectors; the export transform as a row-vector matrix is its storage order.
    const float R[3][3] = {{q * x * x + c, q * x * y + s * z, q * x * z - s * y},
                           {q * x * y - s * z, q * y * y + c, q * y * z + s * x},
                           {q * x * z + s * y, q * y * z - s * x, q * z * z + c}};
    FbxMatrix cMatrix;
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
        {
            float f = 0.0f;
            for (int j = 0; j < 3; ++j)
                f += R[r][j] * M[3 * j + k];
            cMatrix.Set(r, k, f);
        }
    FbxVector4 t, rotation, shearing, scale;
    double dSign = 1.0;
    cMatrix.GetElements(t, rotation, shearing, scale, dSign);
    return rotation;
}

void SpineControlPoints(const std::vector<FbxVector4>& vPoints, FbxVector4* pOut)
{
    const size_t n = vPoints.size();
    for (size_t i = 0; i < n; ++i)
        pOut[3 * i] = vPoints[i];
    for (size_t i = 1; i < n; ++i)
    {
        const FbxVector4& a = pOut[3 * i - 3];
        const FbxVector4& b = pOut[3 * i];
        pOut[3 * i - 2] = (a * 3.0 + b) * 0.25;
        pOut[3 * i - 1] = (a + b * 3.0) * 0.25;
    }
}

void SetSpineKnots(FbxNurbsCurve* pCurve)
{
    const int K = pCurve->GetKnotCount();
    double* pKnots = pCurve->GetKnotVector();
    for (int j = 0; j < K; ++j)
        pKnots[j] = j < 4 ? 0.0 : (j <= K - 4 ? double(j - 3) : double(K - 7));
}

void ConnectFileTexture(FbxManager* pManager, FbxSurfacePhong* pPhong, const std::string& strName,
                        const std::string& strFile, const char* szProperty)
{
    FbxFileTexture* pTexture = FbxFileTexture::Create(pManager, strName.c_str());
    pTexture->SetFileName(strFile.c_str());
    pTexture->SetRelativeFileName(strFile.c_str());
    pTexture->SetTextureUse(FbxTexture::eStandard);
    pTexture->SetMappingType(FbxTexture::eUV);
    pTexture->SetMaterialUse(FbxFileTexture::eModelMaterial);
    pTexture->SetSwapUV(false);
    pTexture->SetPremultiplyAlpha(false);
    pTexture->SetBlendMode(FbxTexture::eOver);
    pTexture->UVSet.Set(FbxString("uv0"));
    FbxProperty cProperty = pPhong->FindProperty(szProperty);
    if (cProperty.IsValid())
        cProperty.ConnectSrcObject(pTexture);
}

int PolygonCount(const STreeGeometryBatch* pBatch)
{
    int n = 0;
    for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
        n += static_cast<int>(vPolygons.size());
    return n;
}

void AddPolygon(FbxMesh* pMesh, const STreeGeometryBatch* pBatch, size_t nPolygon, unsigned uiMaterialGroup,
                int nMaterial, const std::vector<FbxLayerElementArrayTemplate<int>*>& vIndexArrays)
{
    const STreeGeometryBatch::SPolygon& s = pBatch->m_mapPolygons.at(uiMaterialGroup)[nPolygon];
    pMesh->BeginPolygon(nMaterial, -1, -1, false);
    for (int k = 0; k < (s.IsQuad() ? 4 : 3); ++k)
    {
        // A quad folded to a triangle repeats a point in consecutive corners; the repeat is dropped.
        if (k > 0 && s.IsQuad() && s.m_auiPoints[k] == s.m_auiPoints[k - 1])
            continue;
        const int nVertex = static_cast<int>(s.m_auiVertices[k]);
        pMesh->AddPolygon(static_cast<int>(s.m_auiPoints[k]), nVertex);
        for (FbxLayerElementArrayTemplate<int>* pArray : vIndexArrays)
            pArray->Add(nVertex);
    }
    pMesh->EndPolygon();
}

void AddPolygonGroups(FbxMesh* pMesh, FbxNode* pNode, const STreeGeometryBatch* pBatch,
                      const std::map<uint32_t, FbxSurfacePhong*>& mapMaterials,
                      const std::vector<FbxLayerElementArrayTemplate<int>*>& vIndexArrays)
{
    for (const auto& [uiMaterial, vPolygons] : pBatch->m_mapPolygons)
    {
        auto it = mapMaterials.find(uiMaterial);
        const int nMaterial = it != mapMaterials.end() ? pNode->AddMaterial(it->second) : -1;
        for (size_t n = 0; n < vPolygons.size(); ++n)
            AddPolygon(pMesh, pBatch, n, uiMaterial, nMaterial, vIndexArrays);
    }
}

std::string CacheFileName(const std::string& strBatchName)
{
    std::string strName = strBatchName;
    for (char& c : strName)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    return strName.empty() ? "_" : strName;
}

} // namespace FbxExportCommon
