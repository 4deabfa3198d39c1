#include "ziz/math/ZizGeometrySmooth.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{

// (position, group) compared as 16 raw bytes: positions match only with identical bits.
struct SGroupKey
{
    ZizVec3 m_vecPosition;
    int m_nGroup;
};
static_assert(sizeof(SGroupKey) == 16);

template <class T> struct SBytewiseLess
{
    bool operator()(const T& a, const T& b) const { return std::memcmp(&a, &b, sizeof(T)) < 0; }
};

using TGroupMap = std::map<SGroupKey, ZizGeometrySmooth::SNormalVert, SBytewiseLess<SGroupKey>>;
using TVertexMap =
    std::map<ZizGeometrySmooth::SSmoothedVert, unsigned int, SBytewiseLess<ZizGeometrySmooth::SSmoothedVert>>;

std::vector<ZizVec3> FaceNormals(const std::vector<ZizGeometrySmooth::STriangle>& vTriangles)
{
    std::vector<ZizVec3> vNormals;
    vNormals.reserve(vTriangles.size());
    for (const ZizGeometrySmooth::STriangle& sTriangle : vTriangles)
    {
        const ZizVec3& c0 = sTriangle.m_asCorners[0].m_vecPosition;
        const ZizVec3& c1 = sTriangle.m_asCorners[1].m_vecPosition;
        const ZizVec3& c2 = sTriangle.m_asCorners[2].m_vecPosition;
        vNormals.push_back((c0 - c1).Cross(c1 - c2).Normalized());
    }
    return vNormals;
}

// Whether every member's face lies within the crease angle of this face (zero normals always do).
bool FitsGroup(const ZizGeometrySmooth::SNormalVert& sGroup, const ZizVec3& vecFace,
               const std::vector<ZizVec3>& vFaceNormals, float fCreaseAngle)
{
    return std::none_of(sGroup.m_vMembers.begin(), sGroup.m_vMembers.end(),
                        [&](const ZizGeometrySmooth::SMember& sMember)
                        { return vFaceNormals[sMember.m_uiTriangle].AngleTo(vecFace) > fCreaseAngle; });
}

// Puts one corner in the lowest group at its position that accepts its face; returns the group.
int JoinGroup(TGroupMap& mapGroups, const ZizVec3& vecPosition, ZizGeometrySmooth::SMember sMember,
              const std::vector<ZizVec3>& vFaceNormals, float fCreaseAngle)
{
    const ZizVec3& vecFace = vFaceNormals[sMember.m_uiTriangle];
    for (int nGroup = 0;; ++nGroup)
    {
        SGroupKey sKey{};
        sKey.m_vecPosition = vecPosition;
        sKey.m_nGroup = nGroup;
        auto itGroup = mapGroups.find(sKey);
        if (itGroup == mapGroups.end())
        {
            ZizGeometrySmooth::SNormalVert sNew;
            sNew.m_vecPosition = vecPosition;
            sNew.m_nGroup = nGroup;
            itGroup = mapGroups.emplace(sKey, std::move(sNew)).first;
        }
        else if (fCreaseAngle != 180.0f && !FitsGroup(itGroup->second, vecFace, vFaceNormals, fCreaseAngle))
            continue;
        itGroup->second.m_vMembers.push_back(sMember);
        return nGroup;
    }
}

} // namespace

bool ZizGeometrySmooth::Smooth(const std::vector<STriangle>& vTriangles, float fCreaseAngle,
                               std::vector<SSmoothedVert>& vVertices, std::vector<unsigned int>& vIndices)
{
    fCreaseAngle = std::clamp(fCreaseAngle, 0.0f, 180.0f);
    const std::vector<ZizVec3> vFaceNormals = FaceNormals(vTriangles);

    TGroupMap mapGroups;
    std::vector<int> vCornerGroups(vTriangles.size() * 3);
    for (uint32_t t = 0; t < vTriangles.size(); ++t)
        for (uint8_t c = 0; c < 3; ++c)
            vCornerGroups[3 * t + c] = JoinGroup(mapGroups, vTriangles[t].m_asCorners[c].m_vecPosition, SMember{t, c},
                                                 vFaceNormals, fCreaseAngle);

    for (auto& [sKey, sGroup] : mapGroups)
    {
        ZizVec3 vecSum;
        for (const SMember& sMember : sGroup.m_vMembers)
            vecSum += vFaceNormals[sMember.m_uiTriangle];
        sGroup.m_vecNormal = vecSum.Normalized();
    }

    TVertexMap mapVertices;
    std::vector<TVertexMap::iterator> vCornerVertices;
    vCornerVertices.reserve(vCornerGroups.size());
    vVertices.clear();
    vIndices.clear();
    for (size_t t = 0; t < vTriangles.size(); ++t)
        for (int c = 0; c < 3; ++c)
        {
            const SCorner& sCorner = vTriangles[t].m_asCorners[c];
            SGroupKey sKey{};
            sKey.m_vecPosition = sCorner.m_vecPosition;
            sKey.m_nGroup = vCornerGroups[3 * t + c];
            const auto itGroup = mapGroups.find(sKey);
            if (itGroup == mapGroups.end())
                return false;
            SSmoothedVert sVertex;
            sVertex.m_vecPosition = sCorner.m_vecPosition;
            sVertex.m_vecNormal = itGroup->second.m_vecNormal;
            sVertex.m_fAttribute0 = sCorner.m_fAttribute0;
            sVertex.m_fAttribute1 = sCorner.m_fAttribute1;
            vCornerVertices.push_back(mapVertices.emplace(sVertex, 0u).first);
        }

    vVertices.reserve(mapVertices.size());
    for (auto& [sVertex, uiIndex] : mapVertices)
    {
        uiIndex = static_cast<unsigned int>(vVertices.size());
        vVertices.push_back(sVertex);
    }
    vIndices.reserve(vCornerVertices.size());
    for (const TVertexMap::iterator& itVertex : vCornerVertices)
        vIndices.push_back(itVertex->second);
    return true;
}
