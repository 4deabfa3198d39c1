#pragma once

#include "assets/mesh/CMeshLodRayCast.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"

#include <cstdint>
#include <string>
#include <vector>

// One corner of a mesh asset. Vertex lists are stored in model files as raw arrays of this
// record, so its layout (37 little-endian words, no padding) is a file format.
struct SMeshAssetVertex
{
    ZizVec3 m_vecPosition{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecNormal{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecBinormal{0.0f, 0.0f, 0.0f};
    ZizVec3 m_vecTangent{0.0f, 0.0f, 0.0f};
    ZizVec2 m_vecTexCoords{0.0f, 0.0f};
    ZizVec2 m_vecTexCoords2{0.0f, 0.0f};
    ZizVec3 m_vecColor{1.0f, 1.0f, 1.0f};
    ZizVec2 m_vecUnwrapTexCoords{0.0f, 0.0f};
    float m_afExtra[15] = {};
    uint32_t m_uiExtra = 0;
};

static_assert(sizeof(SMeshAssetVertex) == 148, "mesh vertices are stored raw in model files");

// The geometry record of one mesh: mesh-wide settings and three levels of detail. So far only the
// geometry fields exist; anchors, ray casting and the cut-out description come with the library.
struct SMeshInfo
{
    // An anchor point read from a mesh file; loading attaches it to the triangle it lies on.
    struct S3dAnchor
    {
        int m_nIndexPos = -1; // position in m_vIndices of the first index of its triangle
        float m_fDistance = 0.0f;
        ZizVec3 m_vecPoint{0.0f, 0.0f, 0.0f}; // as read; the triangle's barycentric weights once attached
        ZizMatrix3 m_matOrientation;
        int m_nGroup = 0;
        ZizVec3 m_vecTriangleNormal{0.0f, 0.0f, 0.0f};
        ZizVec3 m_vecTriangleTangent{0.0f, 0.0f, 0.0f};
    };

    struct SLod
    {
        std::vector<SMeshAssetVertex> m_vVertices;
        std::vector<uint32_t> m_vIndices;
        std::vector<float> m_vDistanceScales;
        std::vector<uint32_t> m_vQuadIndices;
        std::vector<std::vector<float>> m_vLayers;
        std::string m_strFilename;
        ZizBox3 m_boxExtents;
        ZizBox3 m_boxOrigExtents;
        float m_fOrigScale = 1.0f;
        bool m_bLoaded = true;
        int m_nNearestVertex = -1;
        std::vector<S3dAnchor> m_v3dAnchors;
        CMeshLodRayCast m_cRayCastState; // skin and ray caster for anchors and ray queries
    };

    ZizVec3 m_vecWind{0.0f, 0.0f, 0.0f};
    bool m_bRippleDirectionIsNormal = false;
    ZizVec3 m_vecRippleDir{0.0f, 0.0f, 0.0f};
    int m_nFlip = 0;
    int m_nOrient = 6;
    int m_nSpineStyle = 0;
    int m_nPivotStyle = 0;
    std::string m_strName;
    float m_fWeight = 1.0f;
    float m_fCollisionScale = 1.0f;
    bool m_bUnitized = false;
    bool m_bUnwrappedUvs = true;
    bool m_bAllowNoLod = true;
    float m_fScale = 1.0f;
    std::vector<SLod> m_vLods = std::vector<SLod>(3);
};
