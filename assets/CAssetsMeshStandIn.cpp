// Mesh and displacement loading as far as the library itself needs it: embedded levels are
// readied for the generators, and reading files is left to the mesh readers.
#include "assets/CAssets.h"

#include "ziz/core/ZizSysApp.h"

#include <algorithm>
#include <cmath>

bool CAssets::LoadMesh(SMesh& sMesh, int nLod)
{
    bool bAll = true;
    for (int i = 0; i < 3; ++i)
    {
        if (nLod != -1 && nLod != i)
            continue;
        SMeshInfo::SLod& sLod = sMesh.m_vLods[i];
        sLod.ReleaseRayCast();
        if (sLod.m_vVertices.empty() && !sLod.m_strFilename.empty())
        {
            ZizPrintToConsole("<warning>Mesh file reading is not available yet: %s\n", sLod.m_strFilename.c_str());
            sLod.m_bLoaded = false;
            bAll = false;
            continue;
        }
        ComputeMeshDistanceScales(sLod);
        sLod.m_bLoaded = true;
    }
    return bAll;
}

void CAssets::ComputeMeshDistanceScales(SMeshInfo::SLod& sLod)
{
    sLod.m_vDistanceScales.assign(sLod.m_vVertices.size(), 0.0f);
    sLod.m_nNearestVertex = -1;
    float fLargest = 0.0f;
    float fNearest = 0.0f;
    for (size_t i = 0; i < sLod.m_vVertices.size(); ++i)
    {
        const ZizVec3& v = sLod.m_vVertices[i].m_vecPosition;
        float fLength = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (!std::isfinite(fLength))
            fLength = 0.0f;
        sLod.m_vDistanceScales[i] = fLength;
        fLargest = std::max(fLargest, fLength);
        if (sLod.m_nNearestVertex < 0 || fLength < fNearest)
        {
            sLod.m_nNearestVertex = static_cast<int>(i);
            fNearest = fLength;
        }
    }
    if (fLargest > 0.0f)
        for (float& fScale : sLod.m_vDistanceScales)
            fScale /= fLargest;
}

bool CAssets::LoadRoughness(SRoughness&)
{
    return false;
}

void CAssets::LoadMaskImage(SMask&) {}
