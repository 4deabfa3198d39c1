#include "export/fbx/CTreeGeometryFBXExporter.h"

#include "export/fbx/FbxExportCommon.h"
#include "export/geometry/CTreeGeometry.h"
#include "export/geometry/ExporterHost.h"
#include "ziz/core/ZizString.h"

#include <QDir>

#include <cstdio>
#include <cstring>

// The cache of a batch or its spine, the positions of one frame and the file they go to.
struct SCacheTarget
{
    FbxCache* m_pCache = nullptr;
    unsigned m_uiPoints = 0;
    std::vector<ZizVec3> m_vPositions;
    std::vector<float> m_vFloats;
    FILE* m_pFile = nullptr;
    int m_nChannel = -1;
};

namespace
{

FbxCache* MakeCache(FbxScene* pScene, const std::string& strName, FbxGeometry* pGeometry)
{
    FbxCache* pCache = FbxCache::Create(pScene, strName.c_str());
    FbxVertexCacheDeformer* pDeformer = FbxVertexCacheDeformer::Create(pScene, strName.c_str());
    pDeformer->SetCache(pCache);
    pDeformer->ChannelName.Set(FbxString(strName.c_str()));
    pDeformer->ChannelType.Set(FbxVertexCacheDeformer::ePositions);
    pDeformer->Active.Set(true);
    if (pGeometry)
        pGeometry->AddDeformer(pDeformer);
    return pCache;
}

void SetFiles(FbxCache* pCache, const std::string& strRel, const std::string& strAbs, const std::string& strFile,
              FbxCache::EFileFormat eFormat)
{
    pCache->SetCacheFileName((strRel + strFile).c_str(), (strAbs + strFile).c_str());
    pCache->SetCacheFileFormat(eFormat);
}

FILE* OpenPointCache(const char* szPath, unsigned uiPoints, unsigned uiSamples)
{
    FILE* pFile = std::fopen(szPath, "wb");
    if (!pFile)
        return nullptr;
    char acHeader[32] = "POINTCACHE2";
    const int32_t aiInts[2] = {1, static_cast<int32_t>(uiPoints)};
    const float afFloats[2] = {0.0f, 1.0f};
    const int32_t iSamples = static_cast<int32_t>(uiSamples);
    std::memcpy(acHeader + 12, aiInts, 8);
    std::memcpy(acHeader + 20, afFloats, 8);
    std::memcpy(acHeader + 28, &iSamples, 4);
    std::fwrite(acHeader, 1, sizeof(acHeader), pFile);
    return pFile;
}

// Closes a point cache whose header counted more (or fewer) samples than were written.
void ClosePointCache(FILE* pFile, unsigned uiWritten)
{
    if (!pFile)
        return;
    const int32_t iSamples = static_cast<int32_t>(uiWritten);
    std::fseek(pFile, 28, SEEK_SET);
    std::fwrite(&iSamples, 4, 1, pFile);
    std::fclose(pFile);
}

void SpinePoints(const std::vector<ZizVec3>& vSpine, SCacheTarget& rTarget)
{
    std::vector<FbxVector4> vPoints;
    for (const ZizVec3& p : vSpine)
        vPoints.emplace_back(p.x, p.y, p.z, 1.0);
    std::vector<FbxVector4> vControl(rTarget.m_uiPoints);
    if (!vPoints.empty())
        FbxExportCommon::SpineControlPoints(vPoints, vControl.data());
    rTarget.m_vFloats.resize(3 * static_cast<size_t>(rTarget.m_uiPoints));
    for (unsigned i = 0; i < rTarget.m_uiPoints; ++i)
        for (int k = 0; k < 3; ++k)
            rTarget.m_vFloats[3 * i + k] = static_cast<float>(vControl[i][k]);
}
// This frame's positions of the batch or its spine, placed and transformed in place.
void ComputeFrame(CTreeGeometry& cGeometry, CTreeGeometry::EAnimationType eType, const STreeGeometryBatch* pBatch,
                  std::vector<ZizVec3>& vPositions)
{
    int nBuffers = 0;
    cGeometry.ComputeAnimation(eType, pBatch, -1, nBuffers, Verdelune::SWindInstance(), vPositions, nullptr, nullptr);
    const ZizMatrix3& M = cGeometry.m_matTransform;
    const ZizVec3 vecOrigin = cGeometry.m_sOptions.m_bIncludeBones ? ZizVec3(0.0f, 0.0f, 0.0f) : pBatch->m_vecAnchor;
    const int n = static_cast<int>(vPositions.size());
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i)
        vPositions[i] = M * (vPositions[i] - vecOrigin);
}

// Copies positions as floats, padded with zeros (or cut) to the cache's point count.
void ToFloats(const std::vector<ZizVec3>& vPositions, SCacheTarget& rTarget)
{
    rTarget.m_vFloats.assign(3 * static_cast<size_t>(rTarget.m_uiPoints), 0.0f);
    const size_t n = std::min<size_t>(vPositions.size(), rTarget.m_uiPoints);
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k)
            rTarget.m_vFloats[3 * i + k] = vPositions[i][k];
}

void WriteFrame(SCacheTarget& rTarget, FbxTime& t)
{
    if (rTarget.m_pFile)
        std::fwrite(rTarget.m_vFloats.data(), sizeof(float), rTarget.m_vFloats.size(), rTarget.m_pFile);
    else if (rTarget.m_nChannel >= 0)
    {
        rTarget.m_pCache->BeginWriteAt(t);
        rTarget.m_pCache->Write(rTarget.m_nChannel, t, rTarget.m_vFloats.data(), rTarget.m_uiPoints);
        rTarget.m_pCache->EndWriteAt();
    }
}

bool IsOpen(const SCacheTarget& r)
{
    return r.m_pFile || r.m_nChannel >= 0;
}

void Close(SCacheTarget& r, unsigned uiFrames)
{
    ClosePointCache(r.m_pFile, uiFrames);
    if (r.m_nChannel >= 0)
        r.m_pCache->CloseFile();
}
} // namespace

void CTreeGeometryFBXExporter::WriteCacheFrames(STreeGeometryBatch* pBatch, SCacheTarget& rBatch, SCacheTarget& rSpine)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    cGeometry.StartAnimation(0.0f, 10.0f, nullptr, nullptr, nullptr, nullptr);
    FbxTime t, tStep;
    t.SetTime(0, 0, 0, 0, 0);
    tStep.SetTime(0, 0, 0, 1, 0);
    unsigned uiFrames = 0;
    while (cGeometry.StepAnimation())
    {
        if (ExporterCancelled())
            break;
        ReportProgress();
        ComputeFrame(cGeometry, CTreeGeometry::ANIMATION_POINTS, pBatch, rBatch.m_vPositions);
        ToFloats(rBatch.m_vPositions, rBatch);
        WriteFrame(rBatch, t);
        if (IsOpen(rSpine))
        {
            ComputeFrame(cGeometry, CTreeGeometry::ANIMATION_SPINE, pBatch, rSpine.m_vPositions);
            SpinePoints(rSpine.m_vPositions, rSpine);
            WriteFrame(rSpine, t);
        }
        ++uiFrames;
        t += tStep;
    }
    Close(rBatch, uiFrames);
    Close(rSpine, uiFrames);
}

void CTreeGeometryFBXExporter::ExportPointCaches(STreeGeometryBatch* pBatch, FbxMesh* pMesh, FbxNurbsCurve* pSpine)
{
    CTreeGeometry& cGeometry = *m_pGeometry;
    const SExportOptions& s = cGeometry.m_sOptions;
    // Batch names become file names: only safe characters, so every cache stays in its folder.
    const std::string strFile = FbxExportCommon::CacheFileName(pBatch->m_strName);
    const std::string strRel = ZizNoExtension(ZizNoPath(m_strFilename, "/\\"), '.') + "_fpc/" + strFile + "/";
    const std::string strFolder = ZizPath(m_strFilename, "/\\");
    const std::string strAbs = strFolder + strRel;
    QDir().mkpath(QString::fromStdString(strAbs));

    const bool bPC2 = s.m_nFBXCacheFormat == 2;
    const FbxCache::EFileFormat eFormat = bPC2 ? FbxCache::eMaxPointCacheV2 : FbxCache::eMayaCache;
    const std::string strExtension = bPC2 ? ".pc2" : ".xml";
    SCacheTarget sBatch, sSpine;
    sBatch.m_pCache = MakeCache(m_pScene, pBatch->m_strName, pMesh);
    sBatch.m_uiPoints = static_cast<unsigned>(pBatch->m_vPoints.size());
    SetFiles(sBatch.m_pCache, strRel, strAbs, strFile + strExtension, eFormat);
    if (pSpine)
    {
        sSpine.m_pCache = MakeCache(m_pScene, pBatch->m_strName + "_Spine", pSpine);
        sSpine.m_uiPoints = static_cast<unsigned>(3 * pBatch->m_vSpine.size() - 2);
        SetFiles(sSpine.m_pCache, strRel, strAbs, strFile + "_Spine" + strExtension, eFormat);
    }

    const unsigned uiSamples = static_cast<unsigned>(s.m_fAnimationFPS * s.m_fAnimationLength);
    if (bPC2)
    {
        sBatch.m_pFile = OpenPointCache((strAbs + strFile + ".pc2").c_str(), sBatch.m_uiPoints, uiSamples);
        if (!sBatch.m_pFile)
            return;
        if (sSpine.m_pCache)
        {
            FbxString strSpineRel, strSpineAbs;
            sSpine.m_pCache->GetCacheFileName(strSpineRel, strSpineAbs);
            sSpine.m_pFile = OpenPointCache(strSpineAbs.Buffer(), sSpine.m_uiPoints, uiSamples);
        }
    }
    else
    {
        const auto eCount = s.m_bFBXCacheFilePerFrame ? FbxCache::eMCOneFilePerFrame : FbxCache::eMCOneFile;
        const auto eBinary = s.m_nFBXCacheFormat == 1 ? FbxCache::eMCC : FbxCache::eMCX;
        const auto Open = [&](SCacheTarget& r)
        {
            const char* szName = r.m_pCache->GetName();
            if (r.m_pCache->OpenFileForWrite(eCount, s.m_fAnimationFPS, szName, eBinary, FbxCache::eFloatVectorArray))
                r.m_nChannel = r.m_pCache->GetChannelIndex(szName);
            return r.m_nChannel >= 0;
        };
        if (!Open(sBatch))
            return;
        if (sSpine.m_pCache)
            Open(sSpine);
    }
    WriteCacheFrames(pBatch, sBatch, sSpine);
}
