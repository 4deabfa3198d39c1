#pragma once

#include "assets/mesh/CMeshLodRayCast.h"
#include "ziz/math/ZizBox3.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVecColor.h"

#include <cstdint>
#include <string>
#include <vector>

class CSkin;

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

// The welding order: exact comparison of position, normal, both texture pairs and colour, so two
// corners merge only when those 13 values are equal numbers; a NaN never welds.
bool operator<(const SMeshAssetVertex& a, const SMeshAssetVertex& b);

// Which side of a cut-out a cut-out anchor sits on; automatic picks by texture u.
enum EAnchorSide : int32_t
{
    ANCHOR_SIDE_AUTOMATIC = 0,
    ANCHOR_SIDE_LEFT = 1,
    ANCHOR_SIDE_RIGHT = 2
};

// A surface anchor on one triangle of a level of detail, stored raw in model files.
struct SMeshAnchor
{
    int32_t m_nIndexPos = -1;
    float m_fDistance = 0.0f;
    float m_afWeights[3] = {};
    float m_afDirWeights[3] = {};
    int32_t m_nId = 1;
    uint8_t m_bSide = 1;
    uint8_t m_auiPadding[3] = {};
};

static_assert(sizeof(SMeshAnchor) == 40, "surface anchors are stored raw in model files");

// The geometry record of one mesh: mesh-wide settings and exactly three levels of detail.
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
        SLod() = default;
        // Copies every data field; the copy gets no ray-cast skin and an idle ray caster.
        SLod(const SLod& other);
        // Copies the data fields and drops this level's own ray-cast skin.
        SLod& operator=(const SLod& other);
        ~SLod();

        // Releases the Embree scene of the ray caster, if started.
        void EndRayCast();
        // Ends the ray caster and deletes the skin it was built from.
        void ReleaseRayCast();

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
        std::vector<SMeshAnchor> m_vAnchors;
        std::vector<S3dAnchor> m_v3dAnchors;
        CMeshLodRayCast m_cRayCastState; // skin and ray caster for anchors and ray queries

        // The cut-out description edited by the cut-out mesh editor.
        bool m_bCutout = false;
        bool m_bTwoSided = false;
        bool m_bImproveFolding = false;
        float m_fTessellation = 0.0f;
        float m_fEdgeTessellation = 0.0f;
        int m_nCutoutStyle = 0;
        float m_fAngle = 0.0f;
        ZizVec2 m_vecPivot{0.0f, 0.0f};
        std::vector<ZizVec2> m_vPoints;
        std::vector<bool> m_vMask;
        std::vector<ZizVec2> m_vAnchorPoints;
        std::vector<int> m_vAnchorIds;
        std::vector<EAnchorSide> m_vAnchorSides;
        std::vector<ZizVecColor> m_vColors;
        std::vector<std::vector<unsigned char>> m_vCutoutLayers;
        float m_afStraighten[10] = {0.5f, 0.0f, 0.5f, 0.25f, 0.5f, 0.75f, 0.5f, 1.0f, 1.0f, 0.0f};
        float m_fSnapTolerance = 0.0f;

    private:
        void CopyData(const SLod& other);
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
