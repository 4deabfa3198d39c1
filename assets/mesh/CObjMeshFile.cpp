#include "assets/mesh/CObjMeshFile.h"

#include "assets/mesh/MeshTextFiles.h"
#include "assets/mesh/MeshVertexWeldOrder.h"
#include "assets/mesh/ZizAtof.h"
#include "ziz/core/ZizTextScanner.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <strings.h>

namespace
{

struct SObjCorner
{
    int m_nPosition;
    int m_nNormal;
    int m_nTexCoord;
};

struct SObjData
{
    std::vector<ZizVec3> m_vPositions;
    std::vector<ZizVec2> m_vTexCoords;
    std::vector<ZizVec3> m_vNormals;
    std::vector<std::vector<SObjCorner>> m_vFaces;
};

// A missing number (a short line) reads as 0.
float NextNumber(ZizTextScanner* pScanner)
{
    const char* pWord = pScanner->NextWord(false);
    return pWord != nullptr ? ZizAtof<float>(pWord) : 0.0f;
}

bool IsPrintableWord(const char* pWord)
{
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(pWord); *p != 0; ++p)
        if (!((*p >= 9 && *p <= 13) || (*p >= 32 && *p <= 126)))
            return false;
    return true;
}

// One OBJ index: 1-based, or relative to the end of the list read so far when negative.
int ResolveIndex(const char* pText, size_t uiCount)
{
    const float fNumber = ZizAtof<float>(pText);
    // A number no list can reach names no corner; the face checks drop it.
    if (!(std::fabs(fNumber) < 2.0e9f))
        return fNumber < 0.0f ? 0 : INT_MAX;
    int nIndex = int(fNumber) - 1;
    if (nIndex < -1)
    {
        nIndex = nIndex + 1 + int(uiCount);
        if (nIndex < 0)
            nIndex = 0;
    }
    return nIndex;
}

SObjCorner ReadCorner(const char* pWord, const SObjData& cData)
{
    SObjCorner cCorner{ResolveIndex(pWord, cData.m_vPositions.size()), -1, -1};
    const char* pSlash = std::strchr(pWord, '/');
    if (pSlash == nullptr)
        return cCorner;
    if (pSlash[1] != '/' && pSlash[1] != '\0')
        cCorner.m_nTexCoord = ResolveIndex(pSlash + 1, cData.m_vTexCoords.size());
    const char* pSecond = std::strchr(pSlash + 1, '/');
    if (pSecond != nullptr && pSecond[1] != '\0')
        cCorner.m_nNormal = ResolveIndex(pSecond + 1, cData.m_vNormals.size());
    if (cCorner.m_nTexCoord >= int(cData.m_vTexCoords.size()))
        cCorner.m_nTexCoord = -1;
    if (cCorner.m_nNormal >= int(cData.m_vNormals.size()))
        cCorner.m_nNormal = -1;
    return cCorner;
}

// Smooth normals from the faces, each face weighted equally, for files without "vn" lines.
void ComputeFaceNormals(SObjData& cData)
{
    cData.m_vNormals.assign(cData.m_vPositions.size(), ZizVec3(0.0f, 0.0f, 0.0f));
    for (std::vector<SObjCorner>& vFace : cData.m_vFaces)
    {
        if (vFace.size() < 3)
            continue;
        ZizVec3 vecNormal(0.0f, 0.0f, 0.0f);
        for (size_t k = 0; k + 2 < vFace.size(); ++k)
        {
            const ZizVec3& p0 = cData.m_vPositions[vFace[k].m_nPosition];
            const ZizVec3& p1 = cData.m_vPositions[vFace[k + 1].m_nPosition];
            const ZizVec3& p2 = cData.m_vPositions[vFace[k + 2].m_nPosition];
            vecNormal += (p0 - p1).Cross(p1 - p2);
        }
        vecNormal.Normalize();
        for (SObjCorner& cCorner : vFace)
        {
            cCorner.m_nNormal = cCorner.m_nPosition;
            cData.m_vNormals[cCorner.m_nPosition] += vecNormal;
        }
    }
    for (ZizVec3& vecNormal : cData.m_vNormals)
        vecNormal.Normalize();
}

void BuildGeometry(const SObjData& cData, SMeshInfo::SLod* pLod)
{
    std::map<SMeshAssetVertex, uint32_t, SMeshVertexWeldLess> mapWeld;
    std::vector<uint32_t> vFaceIndices;
    for (const std::vector<SObjCorner>& vFace : cData.m_vFaces)
    {
        vFaceIndices.clear();
        for (const SObjCorner& cCorner : vFace)
        {
            SMeshAssetVertex cVertex;
            cVertex.m_vecPosition = cData.m_vPositions[cCorner.m_nPosition];
            cVertex.m_vecNormal = cCorner.m_nNormal >= 0 ? cData.m_vNormals[cCorner.m_nNormal] : ZizVec3(0, 0, 1);
            if (cCorner.m_nTexCoord >= 0)
                cVertex.m_vecTexCoords = cData.m_vTexCoords[cCorner.m_nTexCoord];
            CleanMeshVertex(cVertex);
            const auto [it, bNew] = mapWeld.try_emplace(cVertex, uint32_t(pLod->m_vVertices.size()));
            if (bNew)
                pLod->m_vVertices.push_back(cVertex);
            vFaceIndices.push_back(it->second);
        }
        if (vFaceIndices.size() == 4)
            pLod->m_vQuadIndices.insert(pLod->m_vQuadIndices.end(), vFaceIndices.begin(), vFaceIndices.end());
        else
            for (size_t k = 2; k < vFaceIndices.size(); ++k)
                pLod->m_vIndices.insert(pLod->m_vIndices.end(),
                                        {vFaceIndices[0], vFaceIndices[k - 1], vFaceIndices[k]});
    }
}

// A face naming a position the file does not hold is dropped rather than read out of bounds.
bool FaceIsValid(const std::vector<SObjCorner>& vFace, size_t uiPositions)
{
    for (const SObjCorner& cCorner : vFace)
        if (cCorner.m_nPosition < 0 || size_t(cCorner.m_nPosition) >= uiPositions)
            return false;
    return true;
}

std::string GroupFilter(const std::string& strFilename)
{
    const size_t uiHash = strFilename.rfind('#');
    return uiHash == std::string::npos ? std::string() : strFilename.substr(uiHash + 1);
}

} // namespace

void CObjMeshFile::Load(ZizTextScanner* pScanner, SMeshInfo::SLod* pLod)
{
    const std::string strFilter = GroupFilter(pLod->m_strFilename);
    bool bAccepting = strFilter.empty();
    SObjData cData;
    while (pScanner->NextLine() != nullptr)
    {
        const char* pFirst = pScanner->NextWord(false);
        if (pFirst == nullptr)
            continue;
        if (!IsPrintableWord(pFirst))
            return;
        if (strcasecmp(pFirst, "v") == 0)
        {
            ZizVec3 vecPosition;
            for (int i = 0; i < 3; ++i)
                vecPosition[i] = NextNumber(pScanner);
            cData.m_vPositions.push_back(vecPosition);
            if (std::isfinite(vecPosition.LengthSquared()))
                pLod->m_boxOrigExtents.ExpandAround(vecPosition);
        }
        else if (strcasecmp(pFirst, "vt") == 0)
        {
            const float fU = NextNumber(pScanner);
            cData.m_vTexCoords.emplace_back(fU, NextNumber(pScanner));
        }
        else if (strcasecmp(pFirst, "vn") == 0)
        {
            ZizVec3 vecNormal;
            for (int i = 0; i < 3; ++i)
                vecNormal[i] = NextNumber(pScanner);
            cData.m_vNormals.push_back(vecNormal.Normalized());
        }
        else if (strcasecmp(pFirst, "f") == 0)
        {
            std::vector<SObjCorner> vFace;
            for (const char* pWord = pScanner->NextWord(false); pWord != nullptr && *pWord != '\0';
                 pWord = pScanner->NextWord(false))
                vFace.push_back(ReadCorner(pWord, cData));
            if (bAccepting && !vFace.empty())
                cData.m_vFaces.push_back(std::move(vFace));
        }
        else if (strcasecmp(pFirst, "g") == 0 && !strFilter.empty())
        {
            const char* pName = pScanner->NextWord(false);
            bAccepting = pName != nullptr && strcasecmp(pName, strFilter.c_str()) == 0;
        }
    }
    std::erase_if(cData.m_vFaces,
                  [&](const std::vector<SObjCorner>& vFace) { return !FaceIsValid(vFace, cData.m_vPositions.size()); });
    if (cData.m_vPositions.empty() || cData.m_vFaces.empty())
        return;
    if (cData.m_vNormals.empty())
        ComputeFaceNormals(cData);
    BuildGeometry(cData, pLod);
}

bool CObjMeshFile::Save(const SMeshInfo& cMesh, int nLod, const std::string& strPath, bool bQuads)
{
    FILE* pFile = MeshTextFiles::OpenForWriting(strPath);
    if (pFile == nullptr)
        return false;
    const SMeshInfo::SLod& cLod = cMesh.m_vLods[nLod];
    const float fSize = MeshTextFiles::SizeFactor(cMesh, nLod);
    for (const SMeshAssetVertex& v : cLod.m_vVertices)
    {
        const ZizVec3 p = v.m_vecPosition * fSize;
        std::fprintf(pFile, "v %g %g %g\n", p.x, p.y, p.z);
        std::fprintf(pFile, "vn %g %g %g\n", v.m_vecNormal.x, v.m_vecNormal.y, v.m_vecNormal.z);
        std::fprintf(pFile, "vt %g %g\n", v.m_vecTexCoords.x, v.m_vecTexCoords.y);
    }
    if (bQuads)
    {
        const std::vector<uint32_t>& q = cLod.m_vQuadIndices;
        for (size_t k = 0; k + 3 < q.size(); k += 4)
        {
            std::fprintf(pFile, "f %u/%u/%u %u/%u/%u %u/%u/%u", q[k] + 1, q[k] + 1, q[k] + 1, q[k + 1] + 1,
                         q[k + 1] + 1, q[k + 1] + 1, q[k + 2] + 1, q[k + 2] + 1, q[k + 2] + 1);
            if (q[k + 3] != q[k + 2])
                std::fprintf(pFile, " %u/%u/%u", q[k + 3] + 1, q[k + 3] + 1, q[k + 3] + 1);
            std::fprintf(pFile, "\n");
        }
    }
    else
    {
        const std::vector<uint32_t>& t = cLod.m_vIndices;
        for (size_t k = 0; k + 2 < t.size(); k += 3)
            std::fprintf(pFile, "f %u/%u/%u %u/%u/%u %u/%u/%u\n", t[k] + 1, t[k] + 1, t[k] + 1, t[k + 1] + 1,
                         t[k + 1] + 1, t[k + 1] + 1, t[k + 2] + 1, t[k + 2] + 1, t[k + 2] + 1);
    }
    return MeshTextFiles::Close(pFile);
}
