#pragma once

#include "model/skin/CRayCast.h"

#include <memory>

class CSkin;
class CSkinVertex;
class CSkinVertexExtra;
struct SMeshAssetVertex;
class ZizBox3;

// The ray-cast state of one mesh level of detail: a skin built from the level at its file size and
// an Embree ray caster over it. Building, starting and ending happen inside the critical section
// "PrepareForOctree", around the ray caster's own "raycast"; queries take no lock. A copy starts
// idle, so two levels never share a scene.
class CMeshLodRayCast
{
public:
    CMeshLodRayCast();
    CMeshLodRayCast(const CMeshLodRayCast& cOther);
    // The target keeps no skin of its own: the one it had described other geometry.
    CMeshLodRayCast& operator=(const CMeshLodRayCast& cOther);
    ~CMeshLodRayCast();

    // Builds the skin once (positions times fOrigScale) and starts the ray caster on it.
    void Prepare(const std::vector<SMeshAssetVertex>& vVertices, const std::vector<uint32_t>& vIndices,
                 float fOrigScale, const ZizBox3& boxExtents);
    // Releases the ray caster's scene; the skin stays for a later start.
    void End();
    // Ends and drops the skin, before the level is read again.
    void Reset();

    bool IsReady() const { return m_pSkin != nullptr && m_cRayCast.IsStarted() && m_cRayCast.HasGeometry(); }
    CSkin* GetSkin() const { return m_pSkin.get(); }
    const CRayCast& GetRayCast() const { return m_cRayCast; }

    // The nearest hit along the ray, its vertex and extra interpolated from the hit triangle; false
    // when the state is not ready or nothing is hit.
    bool Intersect(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, CSkinVertex& hit,
                   CSkinVertexExtra& hitExtra) const;

private:
    std::unique_ptr<CSkin> m_pSkin;
    CRayCast m_cRayCast;
};
