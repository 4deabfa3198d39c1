#pragma once

#include "model/node/CNode.h"
#include "model/node/SNodePaintMap.h"
#include "model/skin/CRayCast.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/curves/CPointSpline.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <string>

#include <cstdint>
#include <vector>

// Trim styles, as the trim pane labels them ("Cut" ... "Untrim"); 5 also means not trimmed.
enum ETrimStyle : int32_t
{
    TRIM_CUT = 0,
    TRIM_STOP = 1,
    TRIM_SHRINK = 2,
    TRIM_PRUNE = 3,
    TRIM_EXPAND = 4,
    TRIM_UNTRIM = 5
};

// The record of a node that follows a drawn curve; exists exactly while the node is hand-drawn.
struct CNode::SHandDrawnData
{
    std::vector<ZizVec3> m_vHandDrawnPoints;
    ZizVec3 m_vecStartPos;
    ZizMatrix3 m_matStart = ZizMatrix3(true);
    ZizMatrix3 m_matStartInverse = ZizMatrix3(true);
    float m_fStartSizeScalar = 1.0f;
    float m_fControlPointScalar = 1.0f;
    CPointSpline m_cControlSpline;
    std::vector<ZizVec3> m_vControlPointOffsets;
    std::vector<CPointSpline::EPointStyle> m_vControlPointStyles;
    std::vector<bool> m_vbMarkedForDeletion;
    bool m_bForceNewPoints = false;
    ZizVec3 m_vecWrapAroundPoint;
    ZizVec3 m_vecWrapAroundDirection = ZizVec3(1.0f, 0.0f, 0.0f);
    float m_fWrapAroundValue = 0.0f;
    bool m_bWrapAroundPending = false;
    // Degrees every walked spine frame is rolled about its Z axis; set while converting.
    float m_fRollCorrection = 0.0f;
    // The next skin compute of LOD 0 drops the node's bends: they belong to the spine it had before.
    bool m_bResetBendsPending = false;
    bool m_bSpineComputed = false;
    bool m_bAllowFirstControlPointToMove = false;
    ZizVec3 m_vecOffset;
    // The last spine frame of the weld region of a welded drawn branch (0 unwelded): the branch's
    // skin samples start at this frame.
    int m_nWeldEndIndex = 0;

    // Keeps the inverse in step with the start frame.
    void SetStartFrame(const ZizMatrix3& matStart);
};

// Bends, click places, trim, vertex editors and paint maps of one node; made on first use.
struct CNode::SFreeHandData
{
    struct SBend
    {
        float m_fPivot = 0.0f;
        float m_fGrab = 0.0f;
        ZizMatrix3 m_matStartWhenApplied;
        ZizMatrix3 m_matInverseWhenApplied;
        ZizVec3 m_vecStartPos;
        ZizVec3 m_vecGrabAtBend;
        ZizVec3 m_vecBendPos;
        float m_fCurvature = 0.0f;
        ZizMatrix3 m_matPivotWhenApplied;
        ZizMatrix3 m_matPivotInverseWhenApplied;
        ZizVec3 m_vecPivotPosWhenApplied;
        float m_fTwist = 0.0f;
        bool m_bTwist = false;
        bool m_bShift = false;
    };

    struct SClick
    {
        float m_fFirstPercent = 0.0f;
        float m_fSecondPercent = 0.0f;
        int32_t m_nClickPlaceId = 0;
        uint32_t m_uiHitTriangle = 0xFFFFFFFFu;
        float m_fHitU = 0.0f;
        float m_fHitV = 0.0f;
        bool m_bPlacedByHit = false;
    };

    // One 1024 x 1024 paint map.
    using SPaint = SNodePaintMap;

    SFreeHandData() = default;
    SFreeHandData(const SFreeHandData& other);
    SFreeHandData& operator=(const SFreeHandData&) = delete;
    ~SFreeHandData();

    std::vector<SBend> m_vBends;
    std::vector<CSpineVertex> m_vBentSpine;
    int32_t m_nCurrentBendIndex = 0;
    SPaint m_sPaintDisplacement;
    SPaint m_sPaintVertices;
    SPaint m_sPaintRed;
    SPaint m_sPaintGreen;
    SPaint m_sPaintBlue;
    SPaint m_sPaintRedPaint;
    SPaint m_sPaintGreenPaint;
    SPaint m_sPaintBluePaint;
    SPaint m_sPaintAlpha;
    // Per edit skin, per level of detail; the record owns the editors.
    std::vector<std::vector<CVertexEditor*>> m_vVertexEditors;
    std::vector<SClick> m_vClicks;
    float m_fDistanceAlongSampledSpine = -1.0f;
    float m_fLengthScale = 1.0f;
    float m_fPendingLengthScale = -1.0f;
    ETrimStyle m_eTrimStyle = TRIM_UNTRIM;
    CRayCast m_cPaintRayCast;
    std::vector<uint32_t> m_vPaintTriangles;

    // The current bend (1-based m_nCurrentBendIndex), or null when it names none.
    SBend* GetCurrentBend();
    // Makes the editor grid uiSkins rows of uiLods cells; editors that fall outside are destroyed
    // and new cells are empty.
    void ResizeVertexEditorGrid(size_t uiSkins, size_t uiLods);

    // Painting (CNodePaint.cpp): the vertex colour the maps give at (u, v); transposing all maps.
    void PaintVertexColor(ZizVec4& vecColor, float u, float v) const;
    void TransposePaint();
    // Debug views of the maps: an immediate-mode grid, and the colour offsets as an image file
    // written only when asked for, to the given path.
    static void DrawPaint(const SPaint& sPaint, ZizVec3 vecColor);
    bool ExportVertexColorMap(const std::string& strPath) const;
};
