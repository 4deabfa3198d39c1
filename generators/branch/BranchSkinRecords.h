#pragma once

#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CBone.h"
#include "scene/SBranchWindData.h"
#include "generators/root/SCageFace.h"
#include "ziz/math/CQuad.h"
#include "ziz/math/CSubDivVertex.h"
#include "ziz/math/ZizVec3.h"

#include <mutex>
#include <vector>

// The records the skin stage of a branch shares between its steps. Each is owned by exactly one
// branch node and never copied.

// The resampled spine, meshes and bones of one level of detail.
struct SBranchGeometry
{
    SBranchGeometry() = default;
    SBranchGeometry(const SBranchGeometry&) = delete;
    SBranchGeometry& operator=(const SBranchGeometry&) = delete;

    std::vector<CSpineVertex> m_vSpineSamples;
    float m_fSampledLength = 0.0f;
    CSkin m_cSkin;
    std::vector<CBone> m_vBones;
    CSkin m_cBlendSkin;
};

// One level of detail: its geometry plus the spines of the extension spots and the bottom spine.
struct SBranchLod : SBranchGeometry
{
    SBranchLod() = default;
    ~SBranchLod()
    {
        delete[] m_pExtensionSpines;
        delete m_pBottomSpine;
    }

    std::vector<CSpineVertex>* m_pExtensionSpines = nullptr; // one per extension spot, array new
    std::vector<CSpineVertex>* m_pBottomSpine = nullptr;
    bool m_bHidden : 1 = false;
    bool m_bHasFeatures : 1 = false;
};

// The skins of one level of detail cut at its UV tiles; the cut owns its pieces.
struct SBranchUvCut
{
    SBranchUvCut() = default;
    SBranchUvCut(const SBranchUvCut&) = delete;
    SBranchUvCut& operator=(const SBranchUvCut&) = delete;
    SBranchUvCut(SBranchUvCut&& other) noexcept
        : m_vSkins(std::move(other.m_vSkins)), m_vBlendSkins(std::move(other.m_vBlendSkins)),
          m_vMaterials(std::move(other.m_vMaterials))
    {
        other.m_vSkins.clear();
        other.m_vBlendSkins.clear();
    }
    SBranchUvCut& operator=(SBranchUvCut&&) = delete;
    ~SBranchUvCut() { FreePieces(); }
    // Deletes every piece and empties the three lists.
    void FreePieces()
    {
        for (std::vector<CSkin*>* pList : {&m_vSkins, &m_vBlendSkins})
        {
            for (CSkin* p : *pList)
                delete p;
            pList->clear();
        }
        m_vMaterials.clear();
    }

    std::vector<CSkin*> m_vSkins;
    std::vector<CSkin*> m_vBlendSkins;
    std::vector<CNode::SUvAwareMaterial> m_vMaterials;
};

// A node's UV tiles: their cut skins, the material chosen per tile and the materials dropped on tiles.
struct SUvTiles
{
    std::vector<SBranchUvCut> m_vCuts;
    bool m_bUseAllMaterials = true;
    CNode::SUvAwareMaterial m_sChosenMaterial;
    bool m_bMaterialChosen = false;
    int m_nFirstUTile = 0;
    int m_nLastUTile = 0;
    int m_nUnusedTile = -1;
    std::vector<CNode::SUvAwareMaterial> m_vTileMaterials;
    std::vector<float> m_vRingAspectRatios;
    int m_nNextRingAspectRatio = 0;
    // Drops come in pairs: entry i of both lists belongs to one drop.
    std::vector<CNode::SUvAwareMaterial> m_vDroppedMaterials;
    std::vector<int> m_vDroppedTiles;
    int m_nMarkedTile = -1;
    int m_nMarkedUvArea = -10;
    float m_fLastUvSectionLength = 1.0f;
    int m_nSeed = 0;
    std::vector<CNode::SUvAwareMaterial> m_vAssignedMaterials;
    std::vector<CNode::SUvAwareMaterial> m_vInheritedMaterials;
    float m_fInheritedWeight = 0.0f;
    float m_fAssignedWeight = 0.0f;
    float m_fChosenAspectRatio = 1.0f;
    bool m_bDropFirstTileMaterial = false;
};

// The texture-coordinate settings of one branch, gathered once per skin compute.
struct STexCoordValues
{
    float m_fURelative = 0.0f;
    bool m_bUFixed = false;
    float m_fUOffset = 0.0f;
    float m_fVScale = 0.0f;
    bool m_bVAbsolute = false;
    float m_fVOffset = 0.0f;
    float m_fUTwist = 0.0f;
    bool m_bFilled = true;
    float m_fRadius = 1.0f;
    float m_fUTiles = 1.0f;
    int m_nUAbsolute = 1;
    bool m_bVRelativeKeepAspect = false;
    bool m_bVAnchorStart = true;
    int m_eExtensionVStyle = 0;
};

// The rings where a branch welds into its parent's surface.
struct SBranchWeldData
{
    std::vector<CSkinVertex> m_vRing;
    std::vector<CSkinVertexExtra> m_vRingExtras;
    std::vector<CSkinVertex> m_vInnerRing;
    std::vector<CSkinVertex> m_vBlendRing;
    ZizVec3 m_vecHit;
    ZizVec3 m_vecUnweldedStart;
    int m_nNumWeldSamples = 0;
    float m_fOutness = 0.0f;
    bool m_bParentHasRadius = false;
    bool m_bValid = false;
    ZizVec3 m_vecFailedRayStart;
    ZizVec3 m_vecFailedRayDir;
};

// The weld ring as offsets from the start position, kept while growth moves the start.
struct SWeldRingCache
{
    std::vector<ZizVec3> m_vRingOffsets;
    std::vector<ZizVec3> m_vInnerRingOffsets;
    std::vector<ZizVec3> m_vBlendRingOffsets;
    ZizVec3 m_vecHitOffset;
};

// The subdivision data of a branch whose skin is a subdivision surface.
struct SBranchSubDData
{
    // Empties the per-compute data; the subdivided skin stays for drawing until the cage replaces it.
    void Reset();

    CSkin m_cSubDivSkin;
    std::vector<SFace> m_vFaces;
    std::vector<CQuad> m_vQuads;
    std::vector<CSubDivVertex> m_vTakenVertices;
    std::vector<int> m_vTakenQuads;
    std::vector<CSubDivVertex> m_vVertices;
    std::vector<ZizVec3> m_vDisplacements;
    std::vector<ZizVec3> m_vTakenDisplacements;
    std::vector<float> m_vTakenV;
    std::vector<unsigned int> m_vQuadCorners;
    std::vector<CSpineVertex> m_vCubicSpine;
    SBranchWindData m_sWindData;
    ZizVec3 m_vecStart;
    float m_fUTiles = 0.0f;
    bool m_bLoser = false;
    // Sibling children take and give back quads of this record from parallel computes.
    std::mutex m_mtxQuads;
};
