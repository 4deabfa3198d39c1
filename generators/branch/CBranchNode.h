#pragma once

#include "assets/CAssets.h"
#include "generators/NodeKindCommon.h"
#include "generators/branch/BranchSkinRecords.h"
#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"
#include "scene/forces/CForceObject.h"
#include "ziz/curves/CNoise.h"
#include "ziz/curves/CPointSpline.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class CControlPoint;
struct STimelineData;
struct SBranchSpineCollision;

// A trunk or branch: a spine with a skin of rings around it. Its 280 per-node settings are the
// property records built by the Build*PropertyRecs group builders; each node keeps its value of
// every record and five random streams from which its generated values are drawn.
class CBranchNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static constexpr int c_nNumPropertyRecs = 280;
    static constexpr int c_nNumSeeds = 5;

    // The random streams, in the order of m_vSeedNames.
    enum ESeed
    {
        SEED_SPINE = 0,
        SEED_BRANCH,
        SEED_LOD,
        SEED_VERTEX_COLORS,
        SEED_WELDING
    };

    using SGeometry = SBranchGeometry;
    using SLod = SBranchLod;
    using SUvCut = SBranchUvCut;
    using SWeldData = SBranchWeldData;
    using SSubDData = SBranchSubDData;

    // The copy of the level-0 spine that growth animates from, and its weld ring made on demand.
    struct SGrowthCache
    {
        SGrowthCache() = default;
        SGrowthCache(const SGrowthCache&) = delete;
        SGrowthCache& operator=(const SGrowthCache&) = delete;
        ~SGrowthCache() { delete m_pWeldRingCache; }

        std::vector<CSpineVertex> m_vSpine;
        SWeldRingCache* m_pWeldRingCache = nullptr;
        bool m_bFullSpineValid = false;
        float m_fAnchorFraction = 0.0f;
        float m_fAnchorAngle = 0.0f;
        // The full spine's initial orientation, the anchor frame it was computed at and the
        // rotation the frame stage applies to a fetched anchor frame before comparing directions.
        ZizMatrix3 m_matInitial;
        ZizMatrix3 m_matStoredAnchor;
        ZizMatrix3 m_matCorrection;
        ZizVec3 m_vecStoredBase;
        ZizVec3 m_vecCurrentBase;
        // An extension's parent end as the full spine saw it, and the roll it was oriented with.
        ZizMatrix3 m_matExtensionEnd;
        float m_fExtensionEndRadius = 0.0f;
        float m_fExtensionRoll = 0.0f;
        float m_fGrowthStartFrame = 0.0f;
        float m_fExtensionRadiusScale = 1.0f;
        float m_fGrownFraction = 0.0f;
        // The last sample's V of the full branch, which growth frames slide the texture by.
        float m_fVLength = 0.0f;
        float m_fVelocity = 0.0f;
        SGrowthWind m_sGrowthWind;
        // The start position before the weld moved it, the direction the branch leaves its weld
        // in (from the full compute) and the unwelded start of the current growth frame.
        ZizVec3 m_vecFrameStart;
        ZizVec3 m_vecWeldAxis;
        ZizVec3 m_vecGrowthStart;
    };

    CBranchNode();
    CBranchNode(const CBranchNode&) = delete;
    CBranchNode& operator=(const CBranchNode&) = delete;
    ~CBranchNode() override;

    // Identity.
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Branch"; }
    std::string GetGeneratorName() const override { return "Branch"; }
    // Generators may be linked under a branch generator.
    bool CanHaveChildren() const override { return true; }
    ZIZ_GUID GetGeneratorGuid() const override;
    int GetVersion() const override { return 8; }
    bool IsBranchNode() const override { return true; }

    // Copies: a generator supplies every value of a new node, so a clone copies nothing.
    CNode* Clone() const override { return new CBranchNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CBranchNode); }

    // Property records (CBranchNodeRecords.cpp).
    void BuildPropertyRecs() override;
    int GetSeedIndex(ZizProperty*) const override { return 2; }
    CRandom* GetRandom() override { return m_aRandom; }
    // Stream i of this node; the generator checks i against the seed names before asking.
    CRandom* GetRandom(int i) { return &m_aRandom[i]; }
    // Returns the tables to their empty state; a later BuildPropertyRecs builds them again.
    static void ClearStaticMembers();

    // Persistence, reports and edits (CBranchNodeXML.cpp, CBranchNodeReport.cpp).
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void Report() override;
    void ReportExtraAssets(std::set<unsigned int>& setMaterials, std::set<unsigned int>&, std::set<unsigned int>&,
                           std::set<unsigned int>&) override;
    void ReportCollectionsContributedTo(std::set<int>& setIds) override;
    void ClearNodeEditsExtra() override;
    int RecoverCorruptedNodeEditIndex(int nIndex) override;

    // ---- FRAME-STAGE block: the spine of the branch, its shaping, forces and queries.

    // The frame stage (CBranchNodeFrame.cpp) and the procedural spine (CBranchNodeSpine.cpp).
    void ComputeFrame() override;
    void ComputeSpine();
    // "Skin:Type" is one of the two subdivision-surface types.
    bool IsSubDivNode() const override;
    // The "Match parent" spine: a resampled stretch of the parent's spine.
    bool MatchParentSpine(int nCount);
    // The zero-length and kill-ratio gates; false when the branch was removed.
    bool PassesLengthGates(float fLength, bool bExtension);
    // Lengths and percents of the accurate spine's vertices.
    void FinishSpine();
    // Adds the accurate spine up to a step (-1 all of it) to the model's force-debug marks.
    void AddAccurateSpineAsDebugMarks(int nLastStep);
    // The skin stage (CBranchNodeSkin.cpp): resamples LOD 0 and builds its skin.
    void ComputeSkin() override;
    // Builds the skin of one LOD from its resampled spine, stage by stage (CBranchNodeAssembly.cpp);
    // a weld record given stands in for the node's own during the call.
    void ComputeBranch(SLod& sLod, float fLodValue, int nLod, SWeldData* pWeld = nullptr);
    // The skin stage's steps (CBranchNodeSkin.cpp, CBranchNodeAssembly.cpp, CBranchNodeUvCuts.cpp).
    void InheritBranchMaterial();
    void UpdateUvTileRecord();
    void ApplyVertexEdits(SLod& sLod, int nLod, bool bQuads);
    void MatchExtensionSeamRing(SLod& sLod, int nLod);
    void ComputeLodBlendSkin(SLod& sLod, int nLod);
    void SinkIntoParent(SLod& sLod, float fLodValue);
    void CutUvTiles(SLod& sLod, int nLod);
    // Lower levels of detail (CBranchNodeLods.cpp).
    void PrepareForLods(int nCount) override;
    void ComputeLodSkin(int nLod, float fDetail, bool bCulled, const ZizVec3& vecCentre, float fScale, float fNextScale,
                        bool bMorph) override;
    bool IsLodDead(int nLod) const override;
    float GetLodWeight() const override;
    void GetLodSkins(std::vector<CSkin*>& vSkins) override;
    // Releases the lower LODs and empties LOD 0, keeping its buffers; Destroy also empties the
    // frame spine and leaves the node invalid.
    void ClearBranchData();
    void Destroy();
    // A welded branch's blend skin is made from its parent's skin.
    bool RecomputeSkinIfParentSkinChanged() const override { return m_bWelded; }
    // Edits of the node's own properties (CBranchNodeCalculate.cpp).
    void Calculate() override;

    // Relief of the skin (CBranchNodeDisplacement.cpp).
    struct SDisplacementRec
    {
        SDisplacementRec() : m_cNoise(2, 0.8f), m_cLengthNoise(2, 0.8f) {}
        float m_fAmount = 0.0f;
        float m_fLengthAmount = 0.0f;
        float m_fFineAmount = 0.0f;
        float m_fFineScale = 0.0f;
        float m_fUScale = 0.0f;
        float m_fVScale = 0.0f;
        float m_fLengthRatio = 0.0f;
        int m_nMapping = 0;
        int m_nSource = -2;
        bool m_bAnimate = false;
        CNoise m_cNoise;
        float m_fUOffset = 0.0f;
        float m_fVOffset = 0.0f;
        float m_fBaseBlendLength = 0.0f;
        CNoise m_cLengthNoise;
    };
    // What one ring tells the displacement of its vertices.
    struct SDisplacementLocalRec
    {
        ZizVec3 m_vecCentre;
        float m_fPercent = 0.0f;
        float m_fDistance = 0.0f;
        float m_fRingFraction = 0.0f;
        float m_fWeight = 1.0f;
        bool m_bWelded = false;
        float m_fWeldFactor = 1.0f;
        ZizVec3 m_vecDirection;
    };
    void PrepareForDisplacement(SDisplacementRec& sRec, bool bExtension, bool);
    void DisplaceVertex(CSkinVertex& sVertex, SDisplacementRec& sRec, SDisplacementLocalRec& sLocal,
                        SFreeHandData* pHand, std::vector<CSpineVertex>* pParentSpine, CSkin* pParentSkin,
                        bool bExtension, int nSubDIndex);
    void DisplaceVertexForUvArea(unsigned int uiMaterial, CSkinVertex& sVertex, SDisplacementRec& sRec,
                                 SDisplacementLocalRec& sLocal, SFreeHandData* pHand,
                                 std::vector<CSpineVertex>* pParentSpine, CSkin* pParentSkin, bool bExtension,
                                 int nSubDIndex);

    // UV-tile drops, painting and vertex editing (CBranchNodeUvDrops.cpp, CBranchNodePaint.cpp).
    SUvAwareMaterial GetUvTileMaterial(const ZizIVec2& vecTile) const override;
    void MarkUvTileForDrop(ZizRay& ray, int nUvArea) override;
    bool DropMaterialOnUvTile(int nMaterial) override;
    bool CanBePaintedDisplacement() const override { return !IsDecorator(); }
    bool CanBePaintedVertexColors() const override { return !IsDecorator(); }
    bool CanBePaintedFeatureVertices() const override { return !IsDecorator(); }
    bool CanBeVertexEdited() const override { return !IsDecorator(); }
    CSkin* GetPaintSkin(int nWhich) override { return nWhich == 0 ? &m_sLod.m_cSkin : nullptr; }
    bool ConvertRayHitToNormalizedUV(unsigned int uiFirstIndex, float b1, float b2, ZizVec2& vecUV, float& fAspect,
                                     ZizVec3&) override;
    float ConvertPositionToPaintRadius(float fFraction, const ZizVec3& vecPosition, ZizVec3& vecDirection) override;
    void AllowPaintWrapping(bool& bU, bool& bV) override;
    void AllowSculptWrapping(bool& bU, bool& bV) { AllowPaintWrapping(bU, bV); }
    int GetNumEditSkins() const override { return 2; }
    CSkin* GetEditSkin(int nSkin, int nLod) override;
    std::string GetEditSkinName(int nSkin) const override;
    ZizMatrix3 GetBaseTransformForVertex(int) const override;
    // "Decorator:Enabled" for this node: its edit of the property, else the generator's value.
    bool IsDecorator() const;

    // ---- Editing side: what the property pane lists and greys out (CBranchNodeVisibility.cpp),
    // its filter groups (CBranchNodeFilterGroups.cpp), the generator's own answers
    // (CBranchNodeGeneratorQueries.cpp), buttons and resets (CBranchNodeButtons.cpp,
    // CBranchNodeWindResets.cpp), material copy, the growth wizard (CBranchNodeGrowthWizard.cpp),
    // gizmo handles (CBranchNodeGizmos.cpp) and the view's overlays (CBranchNodeDrawExtras.cpp).
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties, bool,
                                    bool bVertexColors) const override;
    using CNode::IsSeedPropertyVisible;
    bool IsSeedPropertyVisible(unsigned int, const std::vector<ZizProperty*>&) const override { return true; }
    bool IsPropertyRandom(ZizProperty* pProperty) const override;
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyButton(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyButton(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties) const override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pProperties) override;

    void UpdateGui() override;
    void UpdateGeneratorGui(std::vector<ZizProperty*>& vProperties) override;
    using CNode::GetDefaultBackgroundIconColor;
    ZizVec4 GetDefaultBackgroundIconColor(const std::vector<ZizProperty*>& vProperties) const override;
    void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties) override;
    using CNode::DoesGeneratorMakeGeometry;
    bool DoesGeneratorMakeGeometry(const std::vector<ZizProperty*>& vProperties) const override;
    using CNode::IsAffectingSubDiv;
    bool IsAffectingSubDiv(const std::vector<ZizProperty*>& vProperties) const override;
    using CNode::IsShell;
    bool IsShell(const std::vector<ZizProperty*>& vProperties) const override;
    bool ShapingUsedAllDescendants(const std::vector<ZizProperty*>& vProperties) const override;
    std::string GetSelectionString(const std::vector<ZizProperty*>& vProperties) const override;
    void MatchStyles(std::vector<ZizProperty*>& vTarget, const std::vector<ZizProperty*>& vSource) override;
    using CNode::TreeLibraryCheck;
    void TreeLibraryCheck(std::string& strReport, const std::vector<ZizProperty*>& vProperties) override;
    void HandleGeneratorHandDrawEnable(const std::vector<ZizProperty*>& vProperties) override;

    void ButtonPressed(ZizProperty* pProperty) override;
    void GeneratorButtonPressed(ZizProperty* pProperty) override;
    void GeneratorButtonPressed(ZizProperty* pProperty, const std::vector<ZizProperty*>& vProperties) override;
    void ResetWindWeightsForGenerator(const std::vector<ZizProperty*>& vProperties) override;
    void ResetWindWeightOffsetsForNode() override;
    void ResetLightmapScalars() override;
    void ResetGeneratorLightmapScalars(std::vector<ZizProperty*>& vProperties) override;
    using CNode::SetBranchWindEnabledOnGenerator;
    void SetBranchWindEnabledOnGenerator(bool bOn, std::vector<ZizProperty*>& vProperties) override;
    using CNode::BranchWindEnabledOnGenerator;
    bool BranchWindEnabledOnGenerator(const std::vector<ZizProperty*>& vProperties) const override;
    int GetWindWeightPropertyIndex() const override;
    int GetWindWeightStyleIndex() const override;
    int GetAutoWindWeightPropertyIndex() const override;
    void RecoverWindDataFromV8(CGenerator* pGenerator) override;
    using CNode::CopyGeneratorMaterials;
    static void CopyGeneratorMaterials(CGenerator* pSource, CGenerator* pTarget, bool bCopyTexCoords);
    void GrowthWizard(const std::vector<ZizProperty*>& vProperties, bool bReveal, int nLevel) override;

    using CNode::AppendManipulatorHandles;
    using CNode::UpdateManipulatorHandles;
    void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                  const ZizCameraDescription* pCamera) override;
    void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles,
                                  const ZizCameraDescription* pCamera) override;
    void FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void BuildGeneralGizmo(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera, float,
                           int& nIndex);
    void BuildDisplacementGizmo(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera,
                                float, int& nIndex);

    void DrawImmediateModeExtras(bool bCallBase, int nLod, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;
    void DrawAccurateSpine();
    using CNode::DrawHelperHints;
    void DrawHelperHints(int nLod, bool bDraw, float fRangeStart, float fRangeEnd, float fCentre, float fWidth,
                         float fHardness, CNode* pOther, unsigned int uiDisplayList, bool bHighlight) override;
    void DrawPickExtras(const ZizCameraDescription*) override;
    using CNode::DrawImmediateModeIndicator;
    void DrawImmediateModeIndicator(int nLod) override;
    using CNode::GetIndexForDebug;
    int GetIndexForDebug(const ZizVec3& vecPosition) override;
    void GetErrorHints(ZizVec3& vecPosition, ZizVec3& vecDirection) const override;
    using CNode::GetCameraFocusInfo;
    void GetCameraFocusInfo(ZizVec3& vecPosition, ZizMatrix3& matFrame) override;
    // ---- end of the editing side.

    // Measured values and the initial orientation (CBranchNodeOrientation.cpp).
    float GetRealLength() const;
    float GetRealRadius();
    float GetRealStartAngle() const;
    float ComputeInitialOrientation(ZizMatrix3& matFrame, float& fAlignmentAngle);
    // An extension's frame and roll (in half turns) from its extension parent's end: the roll
    // that turns the end frame's X axis onto the ring's first skin vertex.
    float ExtensionRoll(CNode* pExtensionParent, ZizMatrix3& F);
    // "Spine:Length:Match one v tile": the length of one texture tile around the branch.
    float OneVTileLength(const CNode* pParent);
    // Shape controls (CBranchNodeShaping.cpp): the sphere or the enabled geometry forces up to
    // which this branch's descendants grow.
    void ComputeShaping();
    void AnalyzeShapeControls(bool& bIsControl, bool& bStops, bool& bIsControl2,
                              const std::vector<ZizProperty*>& vProperties, bool bLast) override;
    // The length a shaped branch gets from its nearest shape-control ancestor; -1 without one.
    float ComputeShapeOrientation(const ZizVec3& vecDirection);
    float GetShapedLength(const ZizVec3& vecPosition, const ZizVec3& vecChainStart, const ZizVec3& vecDirection,
                          float fScale, int nLevel) override;
    ZizVec3 m_vecShapeCenter;
    ZizVec3 m_vecShapeAxis;
    float m_fShapeSize = 0.0f;
    bool IsUnderShapeInfluence() const override { return m_uiFlags.m_bShapeSource || m_uiFlags.m_bUnderShapeInfluence; }

    // Spine queries (CBranchNodeQueries.cpp). The search takes the first vertex whose percent
    // reaches p - 1e-7 and its predecessor; it fails only past the last vertex.
    static bool SearchSpine(const std::vector<CSpineVertex>& vSpine, float fPercent, int& nLower, int& nUpper,
                            float& t);
    static bool QuickFindSpinePoint(const std::vector<CSpineVertex>& vSpine, ZizVec3& vecPosition, float fPercent);
    static void FindClosestPointOnSpine(const ZizVec3& vecPoint, const std::vector<CSpineVertex>& vSpine,
                                        ZizVec3& vecClosest, float& fPercent);
    bool ComputeAnchorPoint(float fPercent, float fRoll, int nAnchorIndex, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                            ZizMatrix3& matSecond, float& fLength, float& fRadiusLimit, SWeldHints* pHints,
                            unsigned int uiSeed, CGenerator* pGenerator, bool bFlag) override;
    bool ComputeAccurateAnchorPoint(float fPercent, float fOffset, ZizVec3& vecPosition, ZizMatrix3&) override;
    float GetAnchorPercentFromPosition(const ZizVec3& vecPoint) override;
    // The spine point of a level nearest a point, as an interpolated vertex, and its distance.
    bool GetSpineVertexForPosition(int nLevel, const ZizVec3& vecPoint, CSpineVertex& cVertex, float& fDistance);
    // The anchor on the smoothed spine of a branch that is part of a subdivision surface.
    bool ComputeApproximateSubDAnchorPoint(float fPercent, float fRoll, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                           float& fLength, unsigned int uiSeed, CGenerator* pGenerator) override;
    // Empties the accurate spine and keeps its storage for the next compute.
    void CleanUpFrameMemory() override;
    // Where the radius-profile handle sits at a fraction: on the spine, half the real radius out.
    bool ComputeProfileHandleForPosition(float fPercent, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                                         unsigned int uiArmSide, int& nHandleStyle, float& fRadius) override;
    float GetRadiusLimitFromPosition(float fPercent, unsigned int, float& fLimit) override;
    void GetSpineInfo(int nSpine, int nLevel, std::vector<CSpineVertex>*& pSpine, CSkin*& pSkin, CSkin*& pSecond,
                      bool& bPrimary, bool& bCut, bool bFollowExtension) override;
    const std::vector<CSpineVertex>* GetSampledSpine() const override { return &m_sLod.m_vSpineSamples; }
    float RadiusProfile(float t);
    // The first spine length: the length as first computed, before a stop shortens the spine.
    float GetSize() const override { return m_fFirstSpineLength; }
    float GetRadialSize() const override { return m_fRadius; }

    // Measures (CBranchNodeMeasures.cpp).
    float GetArea() const override;
    float GetVolume() const override;
    float GetMeasuredSize() const override;
    float GetSizeHint() const override;
    float GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) const override;
    void GetAccurateLines(float fFrom, float fTo, std::vector<ZizVec3>& vPoints) override;
    // The capsule standing for the branch up to a fraction: base, tip and twice its largest radius.
    bool GetCollisionInfo(ZizVec3& vecBase, float& fRadius, bool& bFlag, ZizVec3& vecTip, float fLimit) override;
    void AddExactExtents(ZizBox3& cBox) override;
    float GetForceAlignValue() const override;
    int GetAlignStyle() const override;
    void GetAlignVectors(ZizVec3& vecFirst, ZizVec3& vecSecond, int& nStyle) const override;
    CNode* GetWeldParent() override;
    // The largest sample radius and the skew correction at the tip; an extension answers its parent's.
    void GetSkewInfo(float& fSkew, float& fCorrection) override;
    CNode* GetDeformParent() override { return this; }
    float InheritRandom() const override;
    void MarkFrameAsDirty() override;

    // Property values of this node: the generator's value with the node's edit.
    float Value(int nRecord) const;
    int IntValue(int nRecord) const;
    bool BoolValue(int nRecord) const;
    int EnumValue(int nRecord) const;
    float Profile(float t, int nRecord);
    float ProfileTiled(float t, int nRecord);

    float m_fFirstSpineLength = 0.0f;
    float m_fStopFraction = -1.0f;
    // An extension that found no shaped length takes its full radius from the first step on.
    bool m_bFullRadiusAtStepStart = false;
    float m_fLengthCompensation = 0.0f;
    float m_fGrowthRadiusScale = 1.0f;
    bool m_bHitGround = false;
    bool m_bCollidedWithForce = false;
    // ---- end of FRAME-STAGE block

    // The UV-tile record, made on demand.
    SUvTiles& UvTiles();

    // ---- Spine finishing, drawn spines, rings and spine answers (CBranchNodeDroop.cpp,
    // CBranchNodeBifurcation.cpp, ...).
    // Lets the finished spine sag under its own weight as a Verlet chain.
    void Droop();
    void GetSplitCurve(std::vector<ZizVec3>& vCurve) override;
    void GetBifurcationSpots(float fMinimum, float fAngleFraction, float fScale, float fBlend,
                             std::vector<ZizVec2>& vSpots, bool bUseFreeHandSpine) override;
    void GetSplitAdjustments(int& nCount, float& fScale) override;
    using CNode::GetNumRelativeSegments;
    // Segments a length (kind 0) or a circumference at a radius (kind 1) would take on this branch.
    unsigned int GetNumRelativeSegments(int nKind, float fAmount) const;
    // ---- end of the spine-finishing block.

    // ---- Rings, drawn spines, freehand bends and late shaping (CBranchNodeRings.cpp,
    // CBranchNodeHandDrawn.cpp, CBranchNodeFreehand.cpp, CBranchNodeNoise.cpp).

    // Flares: lobes that widen the base of a branch, read once per skin compute.
    struct SFlareRec
    {
        float m_fRadius = 0.0f;
        float m_fAngle = 0.0f; // in turns
        float m_fNoiseScale = 0.0f;
        float m_fHeight = 0.0f; // spine percent at which the flares end
        float m_fPinch = 0.0f;
        CNoise m_cNoise{1, 0.8f};
    };
    // Smooth noise on the ring radius, read once per skin compute.
    struct SShapeNoiseRec
    {
        float m_fAmount = 0.0f;
        float m_fTwist = 0.0f;
        float m_fScale = 0.0f;
        CNoise m_cNoise{1, 0.8f};
    };
    // The working state of a drawn spine: control points placed in the world and their curve
    // sampled evenly; rebuilt on every compute.
    struct SHandDrawnSpine
    {
        std::vector<ZizVec3> m_vWorldControlPoints;
        std::vector<ZizVec3> m_vEvenPoints;
        ZizMatrix3 m_matFirstFrame;
        ZizMatrix3 m_matPlacement;
        ZizVec3 m_vecStartPos;
        // The handles on the control points while the node is edited, owned here.
        std::vector<CControlPoint*> m_vHandles;
        bool m_bHandlesKilled = false;
    };

    // Radius of every sample and the node's largest radius.
    void ComputeRadiusForSpine(SLod& sLod);
    void PrepareForFlares(SFlareRec& sFlares);
    void PrepareForShapeNoise(SShapeNoiseRec& sNoise);
    // Vertices per ring of a level (CBranchNodeSampling.cpp); never below 4.
    int ComputeMasterSegments(float fLodValue, int nLodIndex);
    // Ring counts and starts, then one ring of skin vertices around every sample.
    void ComputeBranchRings(SLod& sLod, float fLodValue, int nLodIndex, const STexCoordValues& sTexCoords);
    // Cuts the samples at the freehand trim length (cut and stop trims only).
    void Trim(std::vector<CSpineVertex>& vSamples, float& fLength, SLod* pLod, int& nCount);
    // Lays ring 0 onto the parent stitch's snap loop for the level.
    void Snap(SLod& sLod, int nLodIndex);
    // The colour between two samples at t, with the painted colour at (u, v) added.
    void ColorVertex(CSkinVertex& cVertex, CSpineVertex* a, CSpineVertex* b, float t, float u, float v);
    // The start-angle search's cost: distances of a test ring to the taken ring points, in x.
    ZizVec4 ComputeTestRingDistances(float fAngle, float fOffset, CSpineVertex* pSample, int nCount);
    void FindSpotOnRingForCoverage(float fFraction, float fBlend, CSpineVertex* a, CSpineVertex* b,
                                   SGeometry* pGeometry, ZizVec3& vecPoint, float& fGap);
    // The master count after splits, subdivision and tile rounding; nEndCount is the split's
    // count at the tip, or -1.
    int AdjustMasterSegments(int g, const STexCoordValues& sValues, int& nEndCount);

    // Drawn spines (CBranchNodeHandDrawn.cpp).
    void ComputeHandDrawnSpine();
    void ComputeSpineFromCurve(const std::vector<ZizMatrix3>& vRelativeFrames);
    ZizMatrix3 ComputeHandDrawnStartOrientation() override;
    float GetCurveFitForNewHandDrawnObjects() const override;
    CPointSpline::EPointStyle GetPointStyleForNewHandDrawnObjects() const override;
    void GetHandDrawnPointsInCurrentSpace(std::vector<ZizVec3>& vPoints) const override;
    float GetResampleCurveFitScalar() const override;
    CPointSpline::EPointStyle GetResamplePointStyle() const override;
    void ResetHandDrawn() override;
    // Fits the generator's "Spine:Length:Absolute" to the drawn length.
    void AccountForHandDrawnSize() override;
    // Switching between drawn and procedural, and converting a procedural branch into a drawn
    // one that keeps its look (CBranchNodeConversion.cpp).
    void SetHandDrawn(bool bOn, const ZizVec3& vecStart, const ZizMatrix3& matFrame, float fCurveFit,
                      bool bKeepForces) override;
    bool CeaseBeingHandDrawn() override;
    void GetConvertToHandDrawnPoints(std::vector<ZizVec3>& vPoints) override;
    void GetAnchorDataForConversion(ZizVec3& vecPoint, float& fValue, ZizVec3& vecDirection) override;
    // While a conversion is pending: the roll, in degrees, that lines the drawn spine's first X
    // axis up with the one the procedural spine had.
    void ComputeConversionRollCorrection();
    // Ends a pending conversion: the bends are already part of the converted points.
    void CompleteConversionToHandDrawn();
    // The fraction along the spine nearest to a line of the view; 1 on the last segment.
    float ConvertLineToPosition(const ZizLine& cLine) override;
    void ReportJunctions(std::vector<ZizVec3>& vPoints) override;
    // Where a stroke drawn from a point near this branch leaves it: the fraction along the spine
    // and the turn about it (CBranchNodeOrigination.cpp).
    bool GetNearestHandDrawnOriginationPercents(const ZizVec3& vecPoint, float& fStartPercent, float& fAnglePercent,
                                                int& nRequirements) override;
    // The handles on the drawn curve's control points (CBranchNodeControlPoints.cpp).
    void UpdateControlPoints() override;
    void KillControlPoints() override;
    // The growth record's start data of a drawn branch: its placement frame, the anchor frame and
    // the rotation between their directions.
    void StoreDrawnGrowthStart(const ZizMatrix3& M);
    // The keep action after a drawn walk that met an obstructing mesh; false when removed.
    bool KeepDrawnSpine(const SBranchSpineCollision& sCollision);

    // Freehand bends and twists (CBranchNodeFreehand.cpp).
    using CNode::FreeHandBend;
    using CNode::FreeHandTwist;
    void FreeHandBend(float fPivot, float fGrab, const ZizVec3& vecGrabPoint, const ZizVec3& vecDragPoint,
                      bool bNewBend, float fCurvature, bool bShift);
    void FreeHandTwist(float fPivot, float fGrab, float fTwist, bool bNewTwist, float fCurvature);
    void FreeHandBendSpine();
    // Previews the span between pivot and grab: the spine as a line, points growing toward the grab.
    void DrawBendBrush(float fPivot, float fGrab, float fPower, float fMinSize, float fMaxSize,
                       bool bDrawLine) override;

    // Late shaping of the walked spine (CBranchNodeNoise.cpp).
    void LateNoise(float fScale);
    void LateNoiseOnMesh(float fScale, int nLookAhead);
    void Jink();
    void Linearity();

    float m_fLargestRadius = 0.0f;
    SHandDrawnSpine* m_pHandDrawnSpine = nullptr;
    // ---- end of the rings, drawn-spine, freehand and late-shaping block.

    // ---- Skin stage of one level of detail: resampling, secondary wind, colours, extensions,
    // rings, texture coordinates, normals and faces.

    // Spine resampling (CBranchNodeSampling.cpp, CBranchNodeSamplingPercents.cpp).
    void SampleSpine(SLod& sLod, float t);
    void SampleSpineOnly(std::vector<CSpineVertex>& vOut, SLod* pLod, float t);
    void ApplyAdaptiveAngleToSpines(std::vector<CSpineVertex>& vSpine, float t);
    void ComputeBottomSpine(SLod& sLod);
    void ComputeBottomV();
    // Inserts fPercent before the first larger percent and drops what follows it; returns its index.
    static size_t InsertLastPercent(std::vector<float>& vPercents, float fPercent);
    // Removes the percent before index k when 2 < k and it lies closer than 0.5 / nCount.
    static void DropCloseBefore(std::vector<float>& vPercents, size_t k, size_t nCount);
    // Weld-region samples of a weld ring of nRingVertices: LOD 0 first, then the coarser LODs.
    static int WeldSampleCount(int nRingVertices, float fWeldScalar, float fWeldOffset);

    // Secondary wind data (CBranchNodeSecondaryWind.cpp).
    void ComputeSecondaryWindData(SLod& sLod);
    void ComputeSecondaryWindDataLegacy(SLod& sLod);
    void ComputeSecondaryWindDataSdk(SLod& sLod);
    void ComputeSecondaryWindDataVfx(SLod& sLod);
    void ComputeSecondaryWindDataVertexColor(SLod& sLod);

    // Vertex colours and materials (CBranchNodeColors.cpp).
    void ComputeSpineVertexColors(SLod& sLod);
    ZizVec3 GetVertexColorFromPosition(float fPercent, int nLod, bool bExtension, const ZizVec3& vecPosition) override;
    int GetBranchMaterialIndex() const override;
    int GetBranchMaterialID() const { return m_nMaterialId; }
    using CNode::InheritMaterialId;
    int InheritMaterialId(int nRecord, int& nTile) const;

    // Extensions and splits (CBranchNodeExtensions.cpp).
    void ComputeNumExtensionSpots(const STexCoordValues& sValues);
    int GetNumExtensionSpots() const override;
    void ComputeTwoExtensionSpots(SLod& sLod, const STexCoordValues& sValues);
    void ShapeExtension(SLod& sLod);
    void SmoothExtensionNormals(SLod& sLod);
    bool ExtensionsRequireSeams() const override { return m_pUvTiles != nullptr; }
    // Samples ring nRing of pSkin (or of the LOD's skin) at a fraction around it; false when the
    // ring or the fraction lies outside the skin.
    bool FindVertexByPercent(const SLod& sLod, float fPercent, int nRing, CSkinVertex& sVertex,
                             CSkinVertexExtra& sExtra, const CSkin* pSkin) const;
    // The U tiles of side 1 of a split of T tiles at balance b; b is pulled inside the tiles kept.
    static int SplitSideTiles(int T, float& b);

    // Texture coordinates and UV tiles (CBranchNodeTexCoords.cpp, CBranchNodeUvTiles.cpp).
    using CNode::FillBaseTexCoordValues;
    void FillBaseTexCoordValues(STexCoordValues& sValues);
    void ComputeBranchTexCoords(SLod& sLod, const STexCoordValues& sValues, bool bCoordinatesOnly, bool bVOnly);
    float GetLastUvSectionLength() const override;
    void GetFractionalUData(float fUnused, float& fRadius, float& fUSpan) override;
    float GetUVAspectRatio() const override { return m_fUvAspectRatio; }
    bool HasUvTiles() const override { return m_pUvTiles != nullptr; }
    void UvAdjustLengthSamples(STexCoordValues& sValues, SLod& sLod, int nLod);
    void ComputeBranchVCoords(SLod& sLod, const STexCoordValues& sValues);
    // Patches of one whole texture each: V from the patch breakpoints, a sample on every one.
    void ComputeBranchVCoordsForPatchwork(SLod& sLod, int nLod, const STexCoordValues& sValues);
    // Gathers the materials the patches choose from (main LOD only).
    void UvPrepareMaterials();
    // Chooses the material of the next patch ring and returns its aspect ratio; lower LODs replay
    // the main LOD's rings.
    float UvAppendMaterialRing(int nLod, int nColumns);
    // Adds every tile skin of a LOD to the generator's render buffers.
    void UvCutsFillTreeBuffers(int a, int nLod, int nColumn, int);
    // During growth frames V slides by the part of the branch not yet grown; outside them the
    // growth record keeps the full branch's last V.
    void AnimateVForGrowth(SLod& sLod, bool bExempt);
    void UvApplyVTolerance(SLod& sLod);
    int UvAdjustSegments(int nRadial, const STexCoordValues& sValues);
    // Inserts a sample wherever V crosses a whole number between two samples.
    static void InsertWholeVSamples(std::vector<CSpineVertex>& vSamples, Verdelune::EWindMode eMode);
    // Removes samples whose V lies within fTolerance of a neighbour on a whole V, in one sweep.
    static void RemoveSamplesNearWholeV(std::vector<CSpineVertex>& vSamples, float fTolerance, int nKeepBelow);

    // Normals and faces (CBranchNodeNormals.cpp, CBranchNodeFaces.cpp).
    void ComputeBranchNormals(SLod& sLod);
    static void AverageNormals(CSkinVertex& a, CSkinVertex& b);
    static void ComputeBranchTriangles(SLod& sLod);
    void ComputeBranchQuads(SLod& sLod);
    // Whether the generator asks for quad faces.
    bool MakesQuads() const;

    // The LOD record of level i (0 is m_sLod), or null when there is none.
    SLod* GetLod(int i);

    // Subdivision surfaces (CBranchNodeSubDiv.cpp, CBranchNodeQuadTaking.cpp,
    // CBranchNodeCubicSpine.cpp). BuildSubDFaces turns LOD 0 into cage faces and hands the node to
    // the tree's cage; the cubic spine is the smoothed spine children anchor on.
    bool IsSubDivLoser() const override;
    CSkin* GetSubDivSkin(int nLod = 0) override;
    std::vector<SFace>* GetFaces() override;
    void BuildSubDFaces();
    void RelaxLengthSegments();
    void ComputeCubicSpine();
    // Called on the parent by a subdivision child: cuts the patch under the child's base out of
    // this node's faces. 0 taken, 1 conflict or no usable boundary, 3 nothing hit, 4 no cage.
    int TakeQuads(ZizVec3& vecPosition, float& fAngle, float& fParentUTiles, const ZizMatrix3& matFrame, float fRadius,
                  float fUpperSpread, float fLowerSpread, float fRelaxScale, std::vector<CSubDivVertex>& vBoundary,
                  std::vector<int>& vTaken, bool bRectangular) override;
    void GiveBackQuads(std::vector<int>& vTaken) override;

    // Blend skins (CBranchNodeBlendSkin.cpp): the thin skin over a welded base that carries the
    // parent's texture up the branch; the feature variant works from triangles.
    void ComputeBlendSkin(SLod& sLod);
    void ComputeFeaturesBlendSkin(SLod& sLod);
    // The stitch backup of the main LOD's skin, and the skin of a LOD a stitch changes.
    using CNode::GetStitchSkin;
    void GetStitchSkin(int nLod, CSkin*& pBackup, CSkin*& pSkin);
    void PrepareToBeStitched() override;
    void RecoverFromBadStitch() override;
    // 6 for spine-only branches, 1 for decorators, else 0.
    int GetLodGroup() const override;

    // Decorator mode (CBranchNodeDecorator.cpp): a scaled copy of the parent's skin up to a position.
    void ComputeAsDecorator(SLod& sLod, int nLod);

    // Feature skins (CBranchNodeFeatures.cpp, CBranchNodeFeatureVertices.cpp): a LOD with feature
    // vertices is rebuilt as a Delaunay triangulation of its unrolled ring and feature points.
    void CheckForFeatures(SLod& sLod, int nLod);
    void GetAllCutouts(std::vector<int>& vIds);
    int GetMeshIndex(const SMeshInfo* pMesh, int nLod, int nLodOffset) const;
    void ComputeFeatureTriangles(SLod& sLod, int nLod, float fLodValue);
    // The Delaunay triangles of points of the unrolled plane (x and y in turn), every one
    // counter-clockwise; points within 0.00001 of each other count as one. False when there are none.
    static bool TriangulateFeaturePoints(const std::vector<double>& vPoints, std::vector<uint32_t>& vIndices);
    // Turns points of the unrolled plane (x = aspect × fraction round, y = spine percent) into the
    // vertices of the LOD's skin, then sets their normals.
    void ComputeFeatureVertices(SLod& sLod, int nLod, const CSkin& cRingSkin, const std::vector<double>& vPoints,
                                float fAspect);
    // ---- end of the skin-stage block.

    // ---- Weld rings: where the branch skin meets its parent's surface (CBranchNodeWeld.cpp,
    // CBranchNodeWeldMesh.cpp, CBranchNodeWeldHandDrawn.cpp, CBranchNodeWeldCache.cpp).
    // The frame stage's weld of a procedural branch: the start moved onto the parent, then the rings.
    void WeldToParent(CNode* pParent);
    // The frame stage's weld of a drawn branch, once its spine is fitted.
    void WeldDrawnSpine();
    // Builds the three weld rings on a branch parent, or hands over to the mesh and ground welds.
    void ComputeWeldRing(bool bUseRayCaster);
    // One weld ray into the weld parent: through the caster when given, else the parent's own query.
    bool WeldHit(CRayCast* pCaster, const ZizVec3& vecOrigin, const ZizVec3& vecDirection, CSkinVertex* pVertex,
                 CSkinVertexExtra* pExtra, ZizVec3& vecHit);
    // Moves the start from the parent's spine onto its surface ("Spine:Orientation:Weld start").
    void WeldStart();
    // The stretch of the ring in direction fTheta (radians) for a start angle a (degrees).
    float ComputeWeldOutness(float fTheta, float a, float fSpreadFactor, float fLowerScale, float fUpperScale,
                             float fAngleAdjust);
    void ComputeMeshWeldRing();
    void ComputeStartNodeWeldRing();
    void ComputeHandDrawnWeldRing();
    void ComputeHandDrawnMeshWeldRing();
    void ComputeHandDrawnStartNodeWeldRing() { m_bWelded = false; }
    // Whether a branch whose weld failed stays in the model.
    bool ShouldKeepWeld() const;
    // The weld data resampled by arc length to the ring count of a level of detail.
    void FakeAWeldRing(SWeldData& sOut, int nLod, float fScale);
    // The ring's vertex at the fraction t of the way round.
    static void FindSpotOnWeldRing(CSkinVertex& sOut, float t, const std::vector<CSkinVertex>& vRing,
                                   Verdelune::EWindMode eMode);
    // Growth frames: the last good weld as offsets from the start, and the rings rebuilt from them.
    void CacheWeldRing();
    bool ComputeGrowthWeldRingFromCache(const ZizMatrix3& M, CNode* pParent);
    // The skin stage's share of the growth cache: the direction the level-0 spine leaves the weld in.
    void StoreWeldAxis();
    // Drawn branches inside a mesh parent (CBranchNodeMeshFit.cpp): a point moved to the middle of
    // the mesh section round it (false, unmoved, without hits all round), and every control point so.
    bool FitPointToMesh(ZizVec3& vecPoint, const ZizMatrix3& matFrame, float fRadius);
    void FitHandDrawnToMesh() override;
    // ---- end of the weld block.

    // ---- Rendering, export, collision and ray access (CBranchNodeAccess.cpp).
    void FillTreeBuffers(int nNodeIndex, int nLod, int nSlice, int nSliceCount, bool bForce) override;
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { GetRenderedSkins(0, vSkins, false); }
    void GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bIncludeHidden);
    void GatherExportData(CTreeGeometry* pGeometry) override;
    void BuildCollisionChunks(std::vector<SSkinChunk>& vChunks) override;
    void InsertBranchSkins(std::vector<CSkin*>& vSkins) override;
    using CNode::RayIntersects;
    using CNode::RayIntersectsReverse;
    bool RayIntersects(const ZizRay& cRay, float, CSkinVertex& sHit, CSkinVertexExtra& sHitExtra, unsigned int,
                       float fSearchDistance, SWeldHints* pHints, int& nOut) override;
    bool RayIntersectsReverse(const ZizRay& cRay, CSkinVertex& sHit, CSkinVertexExtra& sHitExtra) override;
    // ---- end of the access block.

    // ---- Bones, wind answers, growth and obstruction block (CBranchNodeBones.cpp,
    // CBranchNodeWind.cpp, CBranchNodeGrowth.cpp, CBranchNodeObstruction.cpp).
    // Cuts the branch into physics bones, then hands each child the bone it starts on.
    void ComputeExtra(CBone* pParent, float fTime, bool bFlag) override;
    int GetNumBones() const override;
    // Appends copies of the level's bones; copies link to their children by id, never by pointer.
    void GetBones(int nLevel, std::vector<CBone>& vBones);
    int GetBoneIDForPercent(float fPercent, int nSeed) override;
    void AssignBoneID(const SGeometry& sGeometry, CSkin* pSkin, CSkin* pSecond);
    // The word of a skin vertex's extra record that holds its fraction along the branch.
    static float BranchFractionOf(const CSkinVertexExtra& sExtra);

    SBranchWindData GetBranchWindData(float fPercent, int nAnchor, unsigned int uiSeed, int& nLevel,
                                      bool bAtTip) override;
    int GetBranchWindLevel() const override { return m_nBranchWindLevel; }
    int GetWindOriginationLevel() const override;
    void GetWindOrigin(ZizVec3& vecLevel1, ZizVec3& vecLevel2) const override;
    SWindPropagationData GetWindPropagationData(int nLevel) const override;
    void AdjustWindWeight(float& fWeight) override;
    void ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                    float& fValue) override;
    SBranchWindData GetWindConstructionData() const override;
    bool m_bSecondaryWindAnchor = false;

    // Growth and seasons (CBranchNodeGrowth.cpp). The growth percent at the timeline's frame; the
    // flags tell which timing style ran and whether the velocity was taken from the parent.
    float ComputeGrowthPercent(const STimelineData& sTimeline, const SGrowthProgress& sParent, bool& bInPlace,
                               bool& bParentStyle, float& fVelocity, bool& bSynced);
    float GetFrameForLength(float fLength) override;
    // The growth step: cuts the full spine at this frame's percent and moves it to where the
    // grown parent now holds it (CBranchNodeGrowthStep.cpp).
    void ComputeForGrowth() override;
    // The point, frame and growth velocity at a fraction of the full length on the grown spine.
    bool FetchGrowthStartData(float fFraction, float fAngle, int nPlacement, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                              ZizVec3& vecVelocity) override;
    SGrowthProgress GetGrowthProgress() const override;
    SGrowthWind GetGrowthWind() const override;
    float GetSeasonPercent() const override { return GetSeasonPercentLocal(true); }
    float GetSeasonPercentLocal(bool bIncludeOwnOffset) const;
    float GetSeasonOffset() const override;

    // Breaking and collision (CBranchNodeObstruction.cpp). BreakSpine takes -1, or the vertex at
    // which a geometry force cut the branch.
    void BreakSpine(int nVertexIndex);
    void CollisionKill() override;
    bool CanBeKnockedOutByCollision() const override { return m_bKnockedOut; }
    // Whether a force acting on the branch takes its geometry from the branch's own generator.
    bool MaSelfCollides() const override;

    // Obstruction and placement masks (CBranchNodeObstruction.cpp). FillObstruct fills the
    // record and returns its first obstructing force; the caller ends the record's scene.
    CForceObject* FillObstruct(CForceObject::SObstruct* pRecord, bool bForAlign, bool& bNotReady);
    void CollideForAlign(const ZizVec3& vecStart, const ZizVec3& vecUnused, ZizVec3& vecDirection) override;
    // True keeps the branch: it starts outside the crown or points away from its centre.
    bool ComputePruneInterior(float fThreshold, const ZizVec3& vecDirection);
    bool SpotPassesMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask);
    // Every placement mask of the generator lets the spot through.
    bool SpotPassesGeneratorMasks(const CGenerator& cGenerator, const ZizVec3& vecPosition, const ZizMatrix3& matFrame);
    bool SpotPassesTerrainMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask);
    bool SpotPassesUVMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask);
    bool SpotPassesImageMask(ZizVec3 vecPosition, const ZizMatrix3& matFrame, const CAssets::SMask* pMask);
    // The parent's radius where the branch starts; 0 or less when there is none.
    float m_fRadiusLimit = 0.0f;
    // ---- end of the bones, wind, growth and obstruction block.

    CRandom m_aRandom[c_nNumSeeds];
    SLod m_sLod;
    SLod* m_pLods = nullptr;
    // LOD 0 and the records of m_pLods.
    int m_nNumLods = 1;
    std::vector<CSpineVertex> m_vSpine;
    // A percent the spine must end on (from a drawn curve), or -1 for none.
    float m_fExtraSamplePercent = -1.0f;
    float m_fSpineLength = 0.0f;
    float m_fLength = 0.0f;
    float m_fRadius = 0.0f;
    float m_fUvAspectRatio = 1.0f;
    bool m_bBroken = false;
    bool m_bTrimmed = false;
    float m_fBreakPercent = -1.0f;
    SWeldHints* m_pWeldHints = nullptr;
    int m_nMaterialId = 0;
    int m_nBranchWindLevel = 0;
    SWeldData* m_pWeldData = nullptr;
    SSubDData* m_pSubDData = nullptr;
    int16_t m_nNumExtensionSpots = 1;
    float m_aShapingInfo[7] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float m_fRadiusProfileFloor = 0.0f;
    CSkin m_cStitchSkin;
    SGrowthCache* m_pGrowthCache = nullptr;
    float m_fGrowthProgress = 1.0f;
    SUvTiles* m_pUvTiles = nullptr;
    int m_nInheritedTile = -10;
    bool m_bWelded : 1 = false;
    bool m_bSpineComputed : 1 = false;
    bool m_bFlipped : 1 = false;
    bool m_bSubDiv : 1 = false;
    bool m_bSplitSide1Smaller : 1 = false;
    bool m_bShapeOriented : 1 = false;
    bool m_bGrowing : 1 = false;
    bool m_bObstructed : 1 = false;
    bool m_bWindOrigin : 1 = false;
    bool m_bUnstopped : 1 = true;
    bool m_bKnockedOut : 1 = false;
    bool m_bDeferredDisplacement : 1 = false;
    bool m_bStartsWindLevel : 1 = false;

private:
    // The frame stage's steps (CBranchNodeFrame.cpp).
    void ResetFrameFlags();
    // The growth record lives while the model's timeline animates growth.
    void KeepGrowthCacheWithTimeline();
    // The extension parent's spine an extension starts from; null when it has none to offer.
    std::vector<CSpineVertex>* ExtensionStartSpine(CNode* pParent);
    bool WeldWanted(const CNode* pParent) const;
    // Takes quads of a subdivision parent; a failed attach leaves the node invalid.
    void AttachToSubDivParent(CNode* pParent);

    float FullLength() const;
    // The texture-coordinate steps (CBranchNodeTexCoords.cpp).
    // The extension parent's spine and skin at the node's spot, or nulls.
    void ExtensionParentSpine(std::vector<CSpineVertex>*& pSpine, CSkin*& pSkin);
    float SkewFactor(const CSpineVertex& a, const CSpineVertex& b, float d, float k, float fMaxSkew);
    void ComputeSampleVs(SLod& sLod, const STexCoordValues& s, float A, float T, float fStartV, bool bFromStart,
                         bool bExtension);
    void FinishRings(SLod& sLod);
    // Empties the subdivision offsets before a displacement pass: one per skin vertex, and the
    // offsets of the first ring's share of the taken vertices (CBranchNodeDisplacement.cpp).
    void ResetSubDDisplacements(uint32_t uiVertices, int nFirstRing);
    // Rings below the weld sample continue V down the weld region at the gradient above it.
    void ExtendVBelowWeld(SLod& sLod, int nWeld);
    // Moves a ring vertex's normal frame toward the weld ring's by wl (CBranchNodeNormals.cpp).
    void BlendNormalIntoWeld(const SLod& sLod, size_t k, int i, float t, float wl, CSkinVertex& sVertex);
    // The ring stage's steps (CBranchNodeRings.cpp).
    void ComputeRingSizes(SLod& sLod, float fLodValue, int g, int nEndCount, int nStitchLoop);
    float SearchStartAngle(SLod& sLod, int g);
    void BlendWeldRings(SLod& sLod, int nLodIndex);
    void SmoothRingsAtBends(SLod& sLod);
    // The number of length samples of a LOD at reduction t; -1 when the spine cannot hold them.
    int SampleCount(float t);
    void SamplePercents(int N, std::vector<float>& vPercents);
    void TrimSubDivBase(std::vector<CSpineVertex>& vSpine);
    // Writes the VFX-style levels (origin, direction, weight per level) into every sample.
    void FillVfxLevels(SLod& sLod, SBranchWindData R, CNode* pWindParent, int nLevel, const ZizVec3& vecOrigin,
                       bool bWriteOrigin, int nWeightRecord, float fInherit);
    float SpeedNoise(float h);

    // Bones (CBranchNodeBones.cpp).
    int ComputeBoneCount();
    CBone MakeBone(size_t l, size_t r);
    void BuildBones(CBone* pParent, int d);
    CBone* BoneForChild(CBone* pParent, float fPosition);
    void ComputeDecoratorExtra(CBone* pParent, float fTime, bool bFlag);

    // The growth step's parts (CBranchNodeGrowthStep.cpp).
    void HideForGrowth();
    void CutSpineForGrowth(float p);
    void ResampleShortWeldedSpine();
    void SetGrowthVelocities(const ZizVec3& vecParentVelocity, float v);
    void ApplyGrowthWind(float p);
    void ReplaceGrownExtension();
    void ReplaceGrownBranch(float p, const ZizMatrix3& matAnchor, float fParentRadiusScale);
    void WobbleAndUnfurl(float p, float S, const ZizMatrix3& matAnchor);

    bool SpotTexCoord(const ZizVec3& vecPosition, const ZizMatrix3& matFrame, ZizVec2& vecUV);

    void BuildPropertyOrder();
    void BuildSpinePropertyRecs();
    void BuildBranchPropertyRecs();
    void BuildTexCoordPropertyRecs();
    void BuildRoughnessPropertyRecs();
    void BuildWeldingPropertyRecs();
    void BuildSubDIntersectionPropertyRecs();
    void BuildIntersectionPropertyRecs();
    void BuildLodPropertyRecs();
    void BuildWindPropertyRecs();
    void BuildSeasonPropertyRecs();
    void BuildPhysicsPropertyRecs();
    void BuildHandDrawnPropertyRecs();
    void BuildGrowthPropertyRecs();
    void BuildLightmapPropertyRecs();
    void BuildPathPropertyRecs();
    void BuildNoisePropertyRecs();
    void BuildResolutionPropertyRecs();
    void BuildSplitPropertyRecs();
    void BuildShapePropertyRecs();
    void BuildDecoratorPropertyRecs();
    void BuildVertexColorPropertyRecs();
    void BuildForcePropertyRecs();
    void BuildExtensionPropertyRecs();
};
