#include "tests/model/SkinTestMeshes.h"

#include <algorithm>
#include <random>

CSkinVertex MakeVertex(const ZizVec3& vecPosition, const ZizVec2& vecUv)
{
    CSkinVertex v;
    v.m_vecPosition = vecPosition;
    v.m_vecTexCoord = vecUv;
    v.m_fBlendValue = 1.0f;
    return v;
}

void FillSkin(CSkin& cSkin, const std::vector<ZizVec3>& vPositions, const std::vector<uint32_t>& vIndices,
              const std::vector<ZizVec2>& vUvs)
{
    cSkin.SetNumVertices(uint32_t(vPositions.size()));
    for (size_t i = 0; i < vPositions.size(); ++i)
    {
        cSkin.m_pVertices[i] = MakeVertex(vPositions[i], i < vUvs.size() ? vUvs[i] : ZizVec2(0, 0));
        cSkin.m_pVertexExtras[i] = CSkinVertexExtra();
    }
    cSkin.CopyIndices(vIndices);
}

void MakeClosedSphere(CSkin& cSkin, int nSubdivisions, float fJitter, uint32_t uiSeed)
{
    std::vector<ZizVec3> vPositions = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<uint32_t> vIndices = {0, 2, 4, 2, 1, 4, 1, 3, 4, 3, 0, 4, 2, 0, 5, 1, 2, 5, 3, 1, 5, 0, 3, 5};
    for (int s = 0; s < nSubdivisions; ++s)
    {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mapMid;
        auto fnMid = [&](uint32_t a, uint32_t b)
        {
            const auto key = std::minmax(a, b);
            auto it = mapMid.find(key);
            if (it != mapMid.end())
                return it->second;
            vPositions.push_back(((vPositions[a] + vPositions[b]) * 0.5f).Normalized());
            return mapMid[key] = uint32_t(vPositions.size() - 1);
        };
        std::vector<uint32_t> vNext;
        for (size_t i = 0; i < vIndices.size(); i += 3)
        {
            const uint32_t a = vIndices[i], b = vIndices[i + 1], c = vIndices[i + 2];
            const uint32_t ab = fnMid(a, b), bc = fnMid(b, c), ca = fnMid(c, a);
            vNext.insert(vNext.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
        }
        vIndices.swap(vNext);
    }
    std::mt19937 cRandom(uiSeed);
    std::uniform_real_distribution<float> cRange(1.0f - fJitter, 1.0f + fJitter);
    std::vector<ZizVec2> vUvs;
    for (ZizVec3& p : vPositions)
    {
        p = p * cRange(cRandom);
        vUvs.emplace_back(p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f);
    }
    FillSkin(cSkin, vPositions, vIndices, vUvs);
}

void MakeRandomTriangles(CSkin& cSkin, int nTriangles, float fHalfSize, uint32_t uiSeed)
{
    std::mt19937 cRandom(uiSeed);
    std::uniform_real_distribution<float> cRange(-fHalfSize, fHalfSize);
    std::uniform_real_distribution<float> cSmall(-0.3f * fHalfSize, 0.3f * fHalfSize);
    std::vector<ZizVec3> vPositions;
    std::vector<uint32_t> vIndices;
    for (int t = 0; t < nTriangles; ++t)
    {
        const ZizVec3 vecCentre(cRange(cRandom), cRange(cRandom), cRange(cRandom));
        for (int c = 0; c < 3; ++c)
        {
            vPositions.push_back(vecCentre + ZizVec3(cSmall(cRandom), cSmall(cRandom), cSmall(cRandom)));
            vIndices.push_back(uint32_t(vPositions.size() - 1));
        }
    }
    FillSkin(cSkin, vPositions, vIndices);
}

void MakeGrid(CSkin& cSkin, int nCells, float fSize, float fUvScale)
{
    std::vector<ZizVec3> vPositions;
    std::vector<ZizVec2> vUvs;
    std::vector<uint32_t> vIndices;
    for (int y = 0; y <= nCells; ++y)
        for (int x = 0; x <= nCells; ++x)
        {
            const float u = float(x) / float(nCells), v = float(y) / float(nCells);
            vPositions.emplace_back(u * fSize, v * fSize, 0.0f);
            vUvs.emplace_back(u * fUvScale, v * fUvScale);
        }
    const uint32_t uiRow = uint32_t(nCells + 1);
    for (int y = 0; y < nCells; ++y)
        for (int x = 0; x < nCells; ++x)
        {
            const uint32_t a = uint32_t(y) * uiRow + uint32_t(x);
            vIndices.insert(vIndices.end(), {a, a + 1, a + uiRow + 1, a, a + uiRow + 1, a + uiRow});
        }
    FillSkin(cSkin, vPositions, vIndices, vUvs);
}

std::map<std::pair<uint32_t, uint32_t>, int> EdgeUses(const CSkin& cSkin)
{
    std::map<std::pair<uint32_t, uint32_t>, int> mapUses;
    for (uint32_t i = 0; i + 2 < cSkin.m_uiNumIndices; i += 3)
        for (int c = 0; c < 3; ++c)
            ++mapUses[std::minmax(cSkin.m_pIndices[i + c], cSkin.m_pIndices[i + (c + 1) % 3])];
    return mapUses;
}
