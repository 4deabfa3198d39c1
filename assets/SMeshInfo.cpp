#include "assets/SMeshInfo.h"

#include "model/skin/CSkin.h"

bool operator<(const SMeshAssetVertex& a, const SMeshAssetVertex& b)
{
    const float afA[13] = {a.m_vecPosition.x,   a.m_vecPosition.y,   a.m_vecPosition.z,  a.m_vecNormal.x,
                           a.m_vecNormal.y,     a.m_vecNormal.z,     a.m_vecTexCoords.x, a.m_vecTexCoords.y,
                           a.m_vecTexCoords2.x, a.m_vecTexCoords2.y, a.m_vecColor.x,     a.m_vecColor.y,
                           a.m_vecColor.z};
    const float afB[13] = {b.m_vecPosition.x,   b.m_vecPosition.y,   b.m_vecPosition.z,  b.m_vecNormal.x,
                           b.m_vecNormal.y,     b.m_vecNormal.z,     b.m_vecTexCoords.x, b.m_vecTexCoords.y,
                           b.m_vecTexCoords2.x, b.m_vecTexCoords2.y, b.m_vecColor.x,     b.m_vecColor.y,
                           b.m_vecColor.z};
    for (int i = 0; i < 12; ++i)
    {
        if (afA[i] < afB[i])
            return true;
        if (!(afA[i] == afB[i]))
            return false;
    }
    return afA[12] < afB[12];
}

SMeshInfo::SLod::SLod(const SLod& other)
{
    CopyData(other);
}

SMeshInfo::SLod& SMeshInfo::SLod::operator=(const SLod& other)
{
    if (this == &other)
        return *this;
    CopyData(other);
    // The caster may still point into the old skin, so it goes with it.
    ReleaseRayCast();
    return *this;
}

SMeshInfo::SLod::~SLod() = default;

void SMeshInfo::SLod::EndRayCast()
{
    m_cRayCastState.End();
}

void SMeshInfo::SLod::ReleaseRayCast()
{
    m_cRayCastState.Reset();
}

void SMeshInfo::SLod::CopyData(const SLod& other)
{
    m_vVertices = other.m_vVertices;
    m_vIndices = other.m_vIndices;
    m_vDistanceScales = other.m_vDistanceScales;
    m_vQuadIndices = other.m_vQuadIndices;
    m_vLayers = other.m_vLayers;
    m_strFilename = other.m_strFilename;
    m_boxExtents = other.m_boxExtents;
    m_boxOrigExtents = other.m_boxOrigExtents;
    m_fOrigScale = other.m_fOrigScale;
    m_bLoaded = other.m_bLoaded;
    m_nNearestVertex = other.m_nNearestVertex;
    m_vAnchors = other.m_vAnchors;
    m_v3dAnchors = other.m_v3dAnchors;
    m_bCutout = other.m_bCutout;
    m_bTwoSided = other.m_bTwoSided;
    m_bImproveFolding = other.m_bImproveFolding;
    m_fTessellation = other.m_fTessellation;
    m_fEdgeTessellation = other.m_fEdgeTessellation;
    m_nCutoutStyle = other.m_nCutoutStyle;
    m_fAngle = other.m_fAngle;
    m_vecPivot = other.m_vecPivot;
    m_vPoints = other.m_vPoints;
    m_vMask = other.m_vMask;
    m_vAnchorPoints = other.m_vAnchorPoints;
    m_vAnchorIds = other.m_vAnchorIds;
    m_vAnchorSides = other.m_vAnchorSides;
    m_vColors = other.m_vColors;
    m_vCutoutLayers = other.m_vCutoutLayers;
    for (int i = 0; i < 10; ++i)
        m_afStraighten[i] = other.m_afStraighten[i];
    m_fSnapTolerance = other.m_fSnapTolerance;
}
