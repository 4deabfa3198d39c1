#include "assets/mesh/CVqmMeshFile.h"

#include "assets/mesh/MeshTextFiles.h"
#include "assets/mesh/MeshVertexWeldOrder.h"
#include "assets/mesh/ZizAtof.h"
#include "ziz/core/ZizSysApp.h"
#include "ziz/core/ZizTextScanner.h"

#include <cstdio>
#include <map>

namespace
{

// The corner's numbers, missing ones at their defaults (0, colour 1).
SMeshAssetVertex ReadCorner(ZizTextScanner* pScanner, long long nLine)
{
    float afValues[13] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
    int nRead = 0;
    for (; nRead < 13; ++nRead)
    {
        const char* pWord = pScanner->NextWord(false);
        if (pWord == nullptr)
            break;
        afValues[nRead] = ZizAtof<float>(pWord);
    }
    if (nRead < 8)
        ZizPrintToConsole("<error> Invalid mesh vertex data on line %lld\n", nLine);
    SMeshAssetVertex cVertex;
    cVertex.m_vecPosition = ZizVec3(afValues[0], afValues[1], afValues[2]);
    cVertex.m_vecNormal = ZizVec3(afValues[3], afValues[4], afValues[5]).Normalized();
    cVertex.m_vecTexCoords = ZizVec2(afValues[6], afValues[7]);
    cVertex.m_vecTexCoords2 = ZizVec2(afValues[8], afValues[9]);
    cVertex.m_vecColor = ZizVec3(afValues[10], afValues[11], afValues[12]);
    CleanMeshVertex(cVertex);
    return cVertex;
}

} // namespace

void CVqmMeshFile::Load(ZizTextScanner* pScanner, SMeshInfo::SLod* pLod)
{
    if (pScanner->NextLine() == nullptr)
        return;
    const char* pCount = pScanner->NextWord(false);
    const float fCount = pCount != nullptr ? ZizAtof<float>(pCount) : 0.0f;
    // The count only bounds the reading: a file that ends early gives the triangles it holds.
    const long long nCorners = fCount > 0.0f && fCount < 1e9f ? 3LL * (long long)fCount : 0;
    std::map<SMeshAssetVertex, uint32_t, SMeshVertexWeldLess> mapWeld;
    std::vector<uint32_t> vCorners;
    for (long long i = 0; i < nCorners && pScanner->NextLine() != nullptr; ++i)
    {
        const SMeshAssetVertex cVertex = ReadCorner(pScanner, i + 2);
        pLod->m_boxOrigExtents.ExpandAround(cVertex.m_vecPosition);
        const auto [it, bNew] = mapWeld.try_emplace(cVertex, uint32_t(pLod->m_vVertices.size()));
        if (bNew)
            pLod->m_vVertices.push_back(cVertex);
        vCorners.push_back(it->second);
    }
    // A file that ends inside a triangle keeps only its whole triangles, so index triples stay aligned.
    vCorners.resize(vCorners.size() / 3 * 3);
    pLod->m_vIndices.insert(pLod->m_vIndices.end(), vCorners.begin(), vCorners.end());
}

bool CVqmMeshFile::LoadForGenericUse(const std::string& strPath, SMeshInfo& cInfo)
{
    ZizTextScanner cScanner;
    if (!MeshTextFiles::OpenScanner(cScanner, strPath))
        return false;
    Load(&cScanner, &cInfo.m_vLods[0]);
    cScanner.Close();
    return true;
}

bool CVqmMeshFile::Save(const SMeshInfo& cMesh, int nLod, const std::string& strPath)
{
    FILE* pFile = MeshTextFiles::OpenForWriting(strPath);
    if (pFile == nullptr)
        return false;
    const SMeshInfo::SLod& cLod = cMesh.m_vLods[nLod];
    const float fSize = MeshTextFiles::SizeFactor(cMesh, nLod);
    std::fprintf(pFile, "%zu\n", cLod.m_vIndices.size() / 3);
    for (uint32_t uiIndex : cLod.m_vIndices)
    {
        const SMeshAssetVertex& v = cLod.m_vVertices[uiIndex];
        const ZizVec3 p = v.m_vecPosition * fSize;
        std::fprintf(pFile, "%g %g %g %g %g %g %g %g %g %g %g %g %g\n", p.x, p.y, p.z, v.m_vecNormal.x, v.m_vecNormal.y,
                     v.m_vecNormal.z, v.m_vecTexCoords.x, v.m_vecTexCoords.y, v.m_vecTexCoords2.x, v.m_vecTexCoords2.y,
                     v.m_vecColor.x, v.m_vecColor.y, v.m_vecColor.z);
    }
    return MeshTextFiles::Close(pFile);
}
