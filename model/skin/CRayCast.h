#pragma once

#include "ziz/math/ZizVec3.h"

#include <embree3/rtcore.h>

#include <cstdint>
#include <string>
#include <vector>

class CSkin;
class CSkinVertex;
class CSkinVertexExtra;

// Ray and nearest-point queries against one skin through an Embree scene whose triangle geometry
// shares the skin's own arrays. Scenes are built and released inside the OpenMP critical section
// "raycast" because the Embree device is shared; queries on a started scene take no lock.
class CRayCast
{
public:
    // One ray from the origin along the direction (unnormalised) up to the distance, with no hit yet.
    static RTCRayHit MakeRay(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, float fMaxDistance);
    enum EPointQuery
    {
        PQ_None = 0,
        PQ_ClosestPoint = 1,
        PQ_AllWithinRadius = 2
    };

    struct SHit
    {
        ZizVec3 m_vecPosition;
        ZizVec3 m_vecNormal; // geometric normal as reported, not normalised
        uint32_t m_uiIndex;  // position of the triangle's first index (triangle number x 3)
        float m_fU;
        float m_fV;
    };

    CRayCast() = default;
    CRayCast(const CRayCast&) = delete;
    CRayCast& operator=(const CRayCast&) = delete;
    virtual ~CRayCast();

    // Builds the scene for the skin; false (and not started) without an Embree device. A started
    // scene is kept when the mode, the skin and its arrays are unchanged, and rebuilt otherwise.
    bool Start(CSkin* pSkin, EPointQuery eQuery, std::string strName);
    void Update(CSkin* pSkin, EPointQuery eQuery);
    void End();
    bool IsStarted() const { return m_bStarted; }
    bool HasGeometry() const { return m_bHasGeometry; }

    bool Cast(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, SHit& hit, float fMaxDistance) const;
    bool CastForWeld(const ZizVec3& vecOrigin, const ZizVec3& vecDirection, SHit& hit, CSkinVertex* pVertex,
                     CSkinVertexExtra* pExtra, float fMaxDistance) const;
    // Sixteen rays at once; each valid ray's id names the vertex (and extra) it fills. False when
    // any valid ray missed.
    bool CastWeldBatch16(int* pValid, RTCRayHit16* pRays, std::vector<CSkinVertex>* pVertices,
                         std::vector<CSkinVertexExtra>* pExtras) const;
    bool ClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, int& nIndex, float fRadius) const;
    bool GetAllTrianglesWithinRadiusOfPoint(const ZizVec3& vecPoint, float fRadius,
                                            std::vector<uint32_t>& vTriangles) const;

    // Whether rtcIntersect16 gives the single-ray results on this processor; checked once.
    static bool IsBatch16Usable(RTCDevice pDevice);

private:
    void Release();
    void InterpolateWeld(RTCGeometry pGeometry, unsigned uiPrim, float fU, float fV, CSkinVertex* pVertex,
                         CSkinVertexExtra* pExtra) const;
    bool MatchesSkin(const CSkin* pSkin) const;
    void RememberSkin(const CSkin* pSkin);

    RTCScene m_pScene = nullptr;
    RTCGeometry m_pGeometry = nullptr;
    CSkin* m_pSkin = nullptr;
    EPointQuery m_eQuery = PQ_None;
    uint8_t m_bStarted : 1 = 0;
    uint8_t m_bHasGeometry : 1 = 0; // the scene holds our geometry under id 0
    uint8_t m_bWide16 : 1 = 0;      // packets go to rtcIntersect16 (see IsBatch16Usable)
    // What the scene was built from, to notice a skin that was rebuilt or reallocated; also the
    // arrays the geometry shares, which the weld interpolation reads.
    const CSkinVertex* m_pSeenVertices = nullptr;
    const CSkinVertexExtra* m_pSeenExtras = nullptr;
    const uint32_t* m_pSeenIndices = nullptr;
    uint32_t m_uiSeenVertices = 0;
    uint32_t m_uiSeenIndices = 0;
};

// Runs the scene's point-query callbacks over every primitive within fRadius of the point,
// handing them pUserData.
void RunEmbreePointQuery(RTCScene pScene, const ZizVec3& vecPoint, float fRadius, void* pUserData);
