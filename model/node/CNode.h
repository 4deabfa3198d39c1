#pragma once

#include "data/MessageCatalogue.h"
#include "model/CVerdeluneBaseObject.h"
#include "model/generation/SLocation.h"
#include "model/node/COffsetProperty.h"
#include "model/node/NodePaintTypes.h"
#include "model/node/SCollisionBucket.h"
#include "model/node/SEdit.h"
#include "model/node/SPropertyRec.h"
#include "model/node/SUvAwareMaterial.h"
#include "model/skin/CRayCast.h"
#include "scene/SBranchWindData.h"
#include "ziz/core/ZizGuid.h"
#include "ziz/curves/CPointSpline.h"
#include "ziz/curves/CRandom.h"
#include "ziz/display/ZizDisplayObject.h"
#include "ziz/gl/ZizImmediateModeBuffer.h"
#include "ziz/math/ZizMatrix3.h"
#include "ziz/math/ZizMatrix4.h"
#include "ziz/math/ZizVec2.h"
#include "ziz/math/ZizVec3.h"
#include "ziz/math/ZizVec4.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

class CBone;
class CForceObject;
class CGenerator;
class CManipulatorHandle;
class CRandom;
class CSkin;
class CSkinVertex;
class CSkinVertexExtra;
class CSplineProperty;
class CSpineVertex;
class CSubDivVertex;
class CTreeBuffer;
class CTreeGeometry;
class CTreeModel;
class CVertexEditor;
struct SAssetInfo;
class ZizCameraDescription;
class ZizIVec2;
class ZizLine;
class ZizProperty;
class ZizRay;
struct SDegradation;
struct SFace;
struct SNodeManipulatorHandle;

// Owned by the tree window and the renderer; nodes only pass them on.
enum EHintFlags : unsigned int;
// Trim styles of free-hand data (CNodeRecords.h).
enum ETrimStyle : int32_t;
enum ERenderStage : int;

// The abstract base of every generated piece of a plant (a branch, a leaf, a cap...). A generator
// clones its template node once per spot its placement finds on a parent node. The node holds
// its frame, its per-node values with the user's edits on top, the dirty flags that decide what is
// recomputed, and the creation of its own children for the generators linked below its own.
class CNode : public ZizDisplayObject, public CVerdeluneBaseObject
{
public:
    // The edit slots of the common per-node properties.
    enum ECommonOffsets
    {
        COMMON_POSITION = 0,
        COMMON_ROTATION,
        COMMON_SIZE_SCALAR,
        COMMON_NUMBER_OF_CHILDREN,
        COMMON_X,
        COMMON_Y,
        COMMON_Z,
        COMMON_SINK,
        COMMON_ANCHOR_X,
        COMMON_ANCHOR_Y,
        COMMON_ANCHOR_Z,
        COMMON_ANCHOR_AXIS_X,
        COMMON_ANCHOR_AXIS_Y,
        COMMON_ANCHOR_AXIS_Z,
        COMMON_ANCHOR_ANGLE,
        NUM_COMMON_OFFSETS
    };
    static constexpr int c_nNumCommonProperties = 17;
    // Positions in the common property array (m_pCommonProperties) of the two without an edit slot.
    static constexpr int c_nClearNodeEditsProperty = 4; // "Common:Clear node edits"
    static constexpr int c_nAllowForcesProperty = 9;    // "Forces:Allow forces"

    // The node's Boolean state, one 32-bit word; the bit positions are part of the model file.
    struct SFlags
    {
        uint32_t m_bCulled : 1;
        uint32_t m_bValidPosition : 1;
        uint32_t m_bFrameDirty : 1;
        uint32_t m_bSkinDirty : 1;
        uint32_t m_bChildrenDirty : 1;
        uint32_t m_bReserved5 : 1;
        uint32_t m_bHasSkin : 1;
        uint32_t m_bAddingProperties : 1;
        uint32_t m_bPruned : 1;
        uint32_t m_bDeleted : 1;
        uint32_t m_bHandlesOutdated : 1;
        uint32_t m_bHiddenByGrowth : 1;
        uint32_t m_bChildrenSkippable : 1;
        uint32_t m_bHasProperties : 1;
        uint32_t m_bHierarchyValid : 1;
        uint32_t m_bAllowForces : 1;
        uint32_t m_bExtension : 1;
        uint32_t m_bShapeSource : 1;
        uint32_t m_bUnderShapeInfluence : 1;
        uint32_t m_bChainedExtension : 1;
        uint32_t m_bEliminatedDuringCollision : 1;
        uint32_t m_bParentGeneration : 1;
        uint32_t m_bReserved22 : 1;
        uint32_t m_bAlternateAnchor : 1;
        uint32_t m_bSiblingExtensions : 1;
        uint32_t m_bTreeBuffersFilled : 1;
        uint32_t m_bReserved26 : 6;

        uint32_t GetWord() const;
        void SetWord(uint32_t uiWord);
    };

    // The node's view of one force of its generator.
    struct SForceOffsetProperty
    {
        CSplineProperty* m_pProperty = nullptr;
        float m_fValue = 0.0f;
        CForceObject* m_pForce = nullptr;
        ZizBezierSpline* m_pProfile = nullptr;
        int32_t m_nEditIndex = -1;
        bool m_bEnabledOnGenerator = false;

        // EDITS-BLOCK (CNodeForces.cpp): whether the force acts on the node, and how strongly.
        bool IsEnabledOnGenerator() const { return m_bEnabledOnGenerator; }
        bool IsEnabled(const CNode* pNode, bool bIncludeKnockout) const;
        bool IsEnabledForCompute(const CNode* pNode, bool bIncludeKnockout) const;
        bool IsEnabledForAlign(const CNode* pNode, bool bIncludeKnockout) const;
        float ComputeStrength(float t, const CNode* pNode, float fGrowth) const;
    };

    struct SHandDrawnData;
    struct SFreeHandData;

    // Hints a parent hands to a child's anchor computation for welding; filled by the node kinds.
    struct SWeldHints
    {
        float m_fRadius = 0.0f;
        bool m_bValid = false;
        // Where on a spine parent the anchor fell: the lower vertex of its segment and the
        // distance along the segment from it.
        int m_nLowerIndex = 0;
        float m_fDistanceFromLower = 0.0f;
    };

    // Immediate-mode overlays the tree model keeps four of.
    struct SRenderGeometry
    {
        SRenderGeometry();
        void Finish();
        void Clear();

        ZizImmediateModeBuffer m_aBuffers[3];
        int32_t m_nIndex = -1;
    };

    // One scale per branch-wind level 1 to 4, and whether an ancestor has set it.
    struct SGrowthWind
    {
        float m_afValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        bool m_abSet[4] = {false, false, false, false};
    };

    struct SWindPropagationData
    {
        float m_afValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        int m_nLevel = 0;
        // The node that starts the asked wind level, and how much weight it passes on.
        const CNode* m_pOrigin = nullptr;
        float m_fAmount = 0.0f;
    };

    // How far a parent has grown, as its children ask it.
    struct SGrowthProgress
    {
        bool m_bValid = false;
        float m_fGrownFraction = 1.0f;
        float m_fCurrentLength = 0.0f;
        float m_fFullLength = 0.0f;
        float m_fSpeedScale = 1.0f;
        float m_fGrowthStartFrame = 0.0f;
        float m_fRadiusScale = 1.0f;
        bool m_bExtension = false;
        float m_fVelocity = 0.0f;
        // The grown size relative to the parent's, handed down by leaves that follow their parent.
        float m_fSizeRatio = 0.0f;
    };

    // One instance of a world-building export.
    struct SWorldBuildingData
    {
        ZizVec3 m_vecPosition;
        ZizMatrix3 m_matOrientation;
        float m_fScale = 1.0f;
    };
    // Which name a world-building instance is collected under.
    enum EVQFNameSource : int
    {
        VQF_NAME_MESH_FILE = 0,
        VQF_NAME_MESH_ASSET = 1,
        VQF_NAME_MATERIAL_ASSET = 2
    };

    using SUvAwareMaterial = ::SUvAwareMaterial;

    CNode();
    CNode(const CNode& other);
    CNode& operator=(const CNode&) = delete;
    ~CNode() override;

    // Operations of the bases.
    std::string GetName() const override;
    bool SetName(const std::string&) override { return true; }
    void Hide(bool bHide) override;
    void ToggleHidden() override;
    bool AreChildrenHiddenWithParent() const override;
    void Draw3D(unsigned int, bool, const ZizCameraDescription*, bool) override;
    void Draw3DSelected(unsigned int, bool, const ZizCameraDescription*) override {}
    bool IsPropertyButton(ZizProperty* pProperty) const override;
    bool IsPropertyVisible(ZizProperty*) const override { return true; }
    bool UsesTransforms() const override { return false; }
    bool IsTreeNode() const override { return true; }

    // Kinds, icons and generation.
    virtual ZizVec4 GetDefaultForegroundIconColor() const { return ZizVec4(1.0f, 1.0f, 1.0f, 1.0f); }
    virtual ZizVec4 GetDefaultBackgroundIconColor() const { return ZizVec4(); }
    // The icon background of a generator of this kind, from its derived properties.
    virtual ZizVec4 GetDefaultBackgroundIconColor(const std::vector<ZizProperty*>&) const
    {
        return GetDefaultBackgroundIconColor();
    }
    virtual bool IsBaseNode() const { return false; }
    virtual bool IsBaseRefNode() const { return false; }
    virtual bool RestrictToOneChild() const { return false; }
    virtual bool IsStartNode() const { return false; }
    virtual bool IsZoneNode() const { return false; }
    virtual bool IsMeshNode() const { return false; }
    virtual bool IsStitchNode() const { return false; }
    virtual bool IsTargetNode() const { return false; }
    virtual bool IsBranchNode() const { return false; }
    virtual bool IsNodeThatGetsAnAnchor() const { return false; }
    virtual bool AreGenerationPropertiesUseless() const { return false; }
    virtual bool IsElligibleForHints();
    virtual bool IsAnchorSelected() const { return false; }
    // Node kinds contribute their skins of the LOD to the generator's render data (only into the
    // bucket their index selects, when forced or not yet filled) and set the filled mark.
    virtual void FillTreeBuffers(int /*nodeIndex*/, int /*lod*/, int /*bucket*/, int /*bucketCount*/, bool /*force*/) {}
    virtual void GetRenderedSkins(std::vector<CSkin*>&) {}
    virtual int GetNumBones() const { return 0; }
    virtual int GetNumProxies() const { return 0; }
    virtual void DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                         const ZizCameraDescription* pCamera);
    virtual void DrawImmediateModeIndicator(const ZizCameraDescription*) {}
    // The node's vertices of a LOD as large points.
    virtual void DrawImmediateModeIndicator(int /*nLod*/) {}
    virtual void DrawPickExtras(const ZizCameraDescription*) {}
    virtual void DrawHelperHints(const ZizCameraDescription*) {}
    // Balls along the region [fStart, fEnd] of the node, thickest at fCentre, drawn with the
    // caller's display list.
    virtual void DrawHelperHints(int /*nLod*/, bool /*bDraw*/, float /*fStart*/, float /*fEnd*/, float /*fCentre*/,
                                 float /*fWidth*/, float /*fHardness*/, CNode* /*pOther*/,
                                 unsigned int /*uiDisplayList*/, bool /*bHighlight*/)
    {
    }
    virtual void SetGenerator(CGenerator* pGenerator) { m_pGenerator = pGenerator; }
    virtual CGenerator* GetGenerator() const { return m_pGenerator; }
    virtual std::string GetGeneratorName() const = 0;
    virtual ZIZ_GUID GetGeneratorGuid() const = 0;
    // The generator-side hooks (this one, GetAverageSize, UpdateGeneratorGui, ComputeLodValues,
    // ShapingUsedAllDescendants) are asked on the template node, which every generator of the
    // kind shares, so they answer from the generator and derived-property list they are given.
    virtual std::string GetSelectionString(const std::vector<ZizProperty*>&) const { return GetType(); }
    virtual int GetVersion() const { return 7; }
    virtual CNode* Clone() const = 0;
    virtual std::vector<CNode*> CloneMultiple(unsigned int uiCount) = 0;
    virtual size_t SizeOf() const = 0;
    virtual void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties);
    virtual bool DoesGeneratorMakeGeometry() const { return true; }
    virtual bool DoesGeneratorMakeGeometry(const std::vector<ZizProperty*>&) const
    {
        return DoesGeneratorMakeGeometry();
    }
    virtual const std::vector<std::string>& GetSeedNames() const = 0;
    virtual std::string GetSeedDisplayName(int) const { return {}; }
    virtual int GetSeedIndex(ZizProperty*) const { return 0; }

    // Property records and per-node values.
    virtual const std::vector<SPropertyRec>& GetPropertyRecs() const = 0;
    virtual const std::vector<int>& GetPropertyOrder() const = 0;
    virtual const std::map<std::string, int>& GetPropertyRecIndexMap() const = 0;
    virtual CRandom* GetRandom() { return nullptr; }
    virtual void BuildPropertyRecs() {}
    virtual void SetOffsetPropertyValue(unsigned int uiIndex, const ZizVariant& cValue);
    virtual void SetOffsetPropertyValueAsFloat(unsigned int uiIndex, float fValue);
    virtual void SetAltGeneratorValue(int, const ZizVariant&) {}
    virtual void SetAltOffsetValue(int, const ZizVariant&) {}
    virtual bool IsAltValueGenerated(int) const { return true; }
    virtual ZizVariant GetAltGeneratorValue(int) const { return {}; }
    virtual ZizVariant GetAltOffsetValue(int) const { return {}; }
    virtual void CopyGeneratorMaterials() {}
    virtual bool AllowDropsOnHiddenProperties() const { return false; }
    virtual void ReactToMeshDrop(int, int) {}
    virtual void ReactToMaterialDrop(int, int) {}
    // Asked on the template node with the dropped-on generator's derived properties.
    virtual void ReactToMeshDrop(int nIndex, int nNew, const std::vector<ZizProperty*>&)
    {
        ReactToMeshDrop(nIndex, nNew);
    }
    virtual void ReactToMaterialDrop(int nIndex, int nNew, const std::vector<ZizProperty*>&)
    {
        ReactToMaterialDrop(nIndex, nNew);
    }

    // Start percents, sink and seasons.
    virtual void SetRelativeStartPercent(float fPercent);
    virtual float GetRelativeStartPercent() const { return m_fRelativeStartPercent; }
    virtual float GetRelativeStartPercentForParentCurve() const { return m_fRelativeStartPercentForParentCurve; }
    virtual void SetAbsoluteStartPercent(float fPercent) { m_fAbsoluteStartPercent = fPercent; }
    virtual float GetAbsoluteStartPercent() const { return m_fAbsoluteStartPercent; }
    virtual void SetAngleStartPercent(float fPercent) { m_fAngleStartPercent = fPercent; }
    virtual float GetAngleStartPercent() const { return m_fAngleStartPercent; }
    virtual void SetSink(float fSink) { m_fSink = fSink; }
    virtual float GetSink() const { return m_fSink; }
    virtual float GetEffectiveSink() const;
    virtual float GetEffectiveSeasonOffset() const { return m_fSeasonOffset; }
    virtual float GetSeasonOffset() const { return 0.0f; }

    // Hierarchy.
    virtual void Count(unsigned int& uiCount);
    virtual CNode* GetRayParent() { return nullptr; }
    virtual CNode* ConfirmParent() { return this; }
    virtual CNode* GetWeldParent() { return this; }
    virtual CNode* GetExtensionParent() { return this; }
    virtual CNode* GetBranchWindParent();
    virtual CNode* GetOriginalExtensionParent();
    virtual CNode* GetDeformParent();
    virtual void AdjustStartValues(float&, float&, float&) {}
    virtual bool UsesGenerationAnchors() const { return false; }
    // Appends one record per anchor of this node that the anchor choice selects, between first
    // and last; kinds with their own anchors override it.
    virtual void FillLocationVector(SLocations&, CGenerator*, unsigned int, float, float, int) {}

    // Extensions, shaping and stitching.
    virtual bool HandlesExtensionsInternally() const { return false; }
    virtual bool ExtensionsRequireShapingAndHandling() const { return false; }
    // Inset, shaping length and reach of a parent that shapes its extensions; false for others.
    virtual bool GetShapingInfo(float& /*fInset*/, float& /*fLength*/, float& /*fReach*/) { return false; }
    virtual void EvaluateShapingProfile(float, float&) {}
    virtual bool CanBeStitched() const { return false; }
    virtual void GetStitchSkin(std::vector<CSkin*>&) {}
    virtual bool ForceChildToOverrideExtensionUVs() const { return false; }
    virtual void PrepareToBeStitched() {}
    virtual void RecoverFromBadStitch() {}

    // Sizes.
    virtual float GetSize() const { return 0.0f; }
    virtual float GetRadialSize() const { return GetSize(); }
    virtual float GetAccurateSize() const { return 0.0f; }
    virtual float GetMeasuredSize() const { return GetSize(); }
    virtual float GetSizeHint() const { return 0.0f; }
    virtual float GetArea() const { return 0.0f; }
    virtual float GetAverageSize(CGenerator*, const std::vector<ZizProperty*>&) const { return 1.0f; }
    virtual void SetLocalSizeScalar(float fScalar);
    virtual float GetLocalSizeScalar() const { return m_fLocalSizeScalar; }
    virtual void SetInheritedSizeScalar(float fScalar);
    virtual float GetEffectiveSizeScalar() const;
    virtual float GetRelativeSizeFactor() const { return 1.0f; }
    // Asked on the template node with the placing generator's derived properties, for kinds whose
    // factor depends on the generator's values.
    virtual float GetRelativeSizeFactor(const std::vector<ZizProperty*>&) const { return GetRelativeSizeFactor(); }
    virtual void GlobalScale(float fFactor, const std::string& strUndoText);
    virtual void ComputeExtents() {}

    // Dirty marking.
    virtual void MarkFrameAsDirty();
    virtual void MarkSkinAsDirty();
    virtual void MarkChildrenAsDirty();
    virtual void ForceChildrenOfThisGeneratorToRecompute(CGenerator* pGenerator);

    // Snapping and blend skins.
    virtual bool IsSnapped() const { return false; }
    virtual void SnapGetLoop(int, std::vector<CSkinVertex>&) {}
    // The angle in radians of vertex nVertex of nCount at a fraction round a stitched child's
    // ring; a node that stitches nothing answers the plain angle of the fraction.
    virtual float SnapGetAngle(float fFraction, int /*nLod*/, int /*nVertex*/, int /*nCount*/) const
    {
        return 6.2831855f * fFraction;
    }
    virtual void SnapStartMatching() {}
    virtual void SnapEndMatching() {}
    virtual CRayCast* SnapGetCaster() { return nullptr; }
    // Casts from an origin along a direction, stepped by a step vector, onto a stitch parent's
    // surface: the distance to it (0 or less for none) and the surface normal there.
    virtual float SnapMatch(const ZizVec3& /*vecOrigin*/, const ZizVec3& /*vecDirection*/, const ZizVec3& /*vecStep*/,
                            ZizVec3& /*vecNormal*/)
    {
        return 0.0f;
    }
    // How much of the stitch angle a child's ring takes at a distance along its spine (0 to 1).
    virtual float SnapGetFalloff(float /*fDistance*/) const { return 0.0f; }
    virtual bool SnapRenderChildBlends() const { return true; }
    virtual bool HasBlendSkin() const { return false; }
    virtual void SetUseBlendSkin(bool) {}

    // Compute stages.
    virtual void ResetForCompute() {}
    // The node's grown state for the model's growth time; reads only itself and its ancestors.
    virtual void ComputeForGrowth() {}
    virtual SGrowthWind GetGrowthWind() const { return {}; }
    virtual void ComputeFrame() {}
    virtual void ComputeSkin() {}
    virtual void ComputeExtra(CBone* pBone, float fTime, bool bFlag);
    virtual int GetBoneIDForPercent(float fPercent, int nSeed);
    virtual void CleanChildren();
    virtual void ComputeSubD() {}
    virtual void CleanUpFrameMemory() {}
    virtual void GetSplitCurve(std::vector<ZizVec3>&) {}
    // Spots where the spine bends by more than the threshold: x the position along the node, y
    // the roll of the bend as a fraction of a turn. Kinds without a spine have none.
    virtual void GetBifurcationSpots(float /*fThreshold*/, float /*fAngleConstant*/, float /*fHalfSpacing*/,
                                     float /*fLocality*/, std::vector<ZizVec2>& /*vSpots*/, bool /*bBeforeBendEdits*/)
    {
    }
    virtual void GetFractionalUData(float, float&, float&) {}
    virtual bool ComputeAnchorPoint(float fPercent, float fAngle, int nAnchorIndex, ZizVec3& vecPosition,
                                    ZizMatrix3& matFrame, ZizMatrix3& matAnchor, float& fRadius, float& fDistance,
                                    SWeldHints* pHints, unsigned int uiSeed, CGenerator* pGenerator, bool bFlag) = 0;
    virtual void ComputeParentCurvePercent(float&) {}
    virtual bool UnifyChildOrientations() const { return false; }
    virtual bool ComputeApproximateSubDAnchorPoint(float, float, ZizVec3&, ZizMatrix3&, float&, unsigned int,
                                                   CGenerator*)
    {
        return false;
    }
    // Wind of a child locked to this node at one of its anchors: the child presets the outputs
    // (origin, weight -1, top value 0, anchor value) and a kind without mesh wind keeps them.
    virtual void ProcessMeshWind(int, bool, ZizVec3&, float&, float&, float&) {}
    virtual bool GetStartFrameFromPosition(const ZizVec3&, ZizMatrix3&) { return false; }

    // Picking and geometry queries.
    virtual bool RayIntersects(const ZizRay&, float&, ZizVec3&) { return false; }
    virtual bool RayIntersectsReverse(const ZizRay&, float&, ZizVec3&) { return false; }
    // The surface vertex where a ray meets the node's skin: the weld queries. The search distance
    // and hints narrow the triangles tested; out is a kind-specific code.
    virtual bool RayIntersects(const ZizRay&, float, CSkinVertex&, CSkinVertexExtra&, unsigned int, float, SWeldHints*,
                               int&)
    {
        return false;
    }
    // The same against the skin seen from inside (triangles taken with reversed winding).
    virtual bool RayIntersectsReverse(const ZizRay&, CSkinVertex&, CSkinVertexExtra&) { return false; }
    virtual bool GetClosestPoint(const ZizVec3& vecPoint, ZizVec3& vecClosest, float& fDistance, unsigned int& uiIndex);
    virtual float GetRadiusLimitFromPosition(float, unsigned int, float& fLimit);
    virtual void GetSplitAdjustments(int& nCount, float& fScale);
    virtual int GetNumExtensionSpots() const { return 1; }
    // The spine and skins of an extension spot (or, for spot -1, of the node itself) at a level of
    // detail, with the skinny and from-a-break flags; kinds with spines override it.
    virtual void GetSpineInfo(int, int, std::vector<CSpineVertex>*&, CSkin*&, CSkin*&, bool&, bool&, bool) {}
    // The texture skew of the node's V coordinates and the strength of its correction.
    virtual void GetSkewInfo(float&, float&) {}
    virtual bool RecomputeSkinIfParentSkinChanged() const { return false; }

    // Inheritance of materials and meshes.
    virtual int InheritMaterialId() const { return 0; }
    virtual float InheritRandom() const { return 0.0f; }
    virtual int InheritMeshId() const { return 0; }
    virtual int GetBranchMaterialIndex() const { return 0; }
    virtual int GetFrondMaterialIndex() const { return 0; }
    virtual int GetCapMaterialIndex() const { return 0; }

    // Wind weights, collections and threading.
    // Resets the wind-weight properties among the generator's derived properties.
    virtual void ResetWindWeightsForGenerator(const std::vector<ZizProperty*>&) {}
    virtual void ResetWindWeightOffsetsForNode();
    virtual bool CanContributeToCollections() const { return true; }
    virtual void ReportCollectionsContributedTo(std::set<int>& setIds);
    virtual bool ShouldForceSingleThreadedCompute() const { return false; }
    virtual bool ShouldCauseSingleThreadedComputeOfChildren() const { return false; }
    virtual bool AnyActiveForceUsesMesh(int nMeshId) const;
    virtual bool CausesAutoComputes() const { return false; }
    // The vertex colour (red, green, blue in 0..1) of the node's skin where a child sits.
    virtual ZizVec3 GetVertexColorFromPosition(float /*fPercent*/, int /*nAnchorIndex*/, bool /*bSpotFlag*/,
                                               const ZizVec3& /*vecPosition*/)
    {
        return ZizVec3::kZero;
    }

    // Texture coordinates and tiles.
    virtual float GetAutoGeneratedPositionPercent() const { return 1.0f; }
    virtual bool HasReversedWinding() const { return false; }
    virtual float GetUVAspectRatio() const { return 1.0f; }
    // The material of the UV-tile piece that covers a tile; no material for a node without tiles.
    virtual SUvAwareMaterial GetUvTileMaterial(const ZizIVec2&) const { return {}; }
    virtual bool ExtensionsRequireSeams() const { return false; }
    virtual float GetLastUvSectionLength() const { return 1.0f; }
    virtual bool HasUvTiles() const { return false; }
    // Puts the material on the UV tile the view marked before the drop.
    virtual bool DropMaterialOnUvTile(int) { return false; }
    // Marks the UV-tile piece the pick ray meets first for the next drop, with the UV area given.
    virtual void MarkUvTileForDrop(ZizRay& /*ray*/, int /*nUvArea*/) {}
    virtual CNode* GetSupportNode() { return nullptr; }
    virtual bool MaSelfCollides() const { return false; }
    virtual void CollideForAlign(const ZizVec3&, const ZizVec3&, ZizVec3&) {}
    virtual bool AffectsSeason() const { return true; }
    virtual bool SupportsGlobalLighting() const { return false; }
    virtual int GetNumRelativeSegments() const { return 0; }

    // Levels of detail.
    virtual void GetLodSkins(std::vector<CSkin*>&) {}
    // Readies the node's per-LOD skins for a rebuild with nCount levels.
    virtual void PrepareForLods(int) {}
    // Builds the node's skin for one LOD: its index and fraction, whether the node is dropped
    // there, the centre leaves grow about, the scale there and at the next LOD, and whether this
    // is the node's first call of the rebuild.
    virtual void ComputeLodSkin(int /*nLod*/, float /*fFraction*/, bool /*bRemove*/, const ZizVec3& /*vecCentre*/,
                                float /*fScale*/, float /*fNextScale*/, bool /*bFirstPass*/)
    {
    }
    virtual float GetLodWeight() const { return 1.0f; }
    virtual int GetLodGroup() const { return 4; }
    virtual bool IsLodDead(int) const { return false; }
    virtual bool ValidToRender() const { return m_uiFlags.m_bValidPosition; }
    virtual void AddExactExtents(ZizBox3& cBox);
    virtual void CollectRenderBuffersForAOBatch(std::vector<CSkin*>&) {}

    // Node edits and generator-pane questions.
    virtual void ResetOffsets();
    virtual void ClearNodeEditsExtra() {}
    virtual void ClearFreehand();
    virtual void EnsureFreehand();
    virtual bool IsGeneratorPropertyVisible(ZizProperty*) const { return true; }
    // The generator's question with its derived properties by record index, whether it is hand
    // drawn and whether the model computes vertex colours.
    virtual bool IsGeneratorPropertyVisible(ZizProperty* pProperty, const std::vector<ZizProperty*>&, bool, bool) const
    {
        return IsGeneratorPropertyVisible(pProperty);
    }
    virtual bool IsSeedPropertyVisible(ZizProperty*) const { return true; }
    virtual bool IsSeedPropertyVisible(unsigned int, const std::vector<ZizProperty*>&) const { return true; }
    virtual bool SkipPropertyForTemplate(ZizProperty*) const { return false; }
    virtual bool ShouldGeneratorSyncMaterials() const { return false; }
    virtual int GetMaterialSyncIndex() const { return -1; }
    virtual void GeneratorButtonPressed(ZizProperty*) {}
    virtual void GeneratorButtonPressed(ZizProperty* pProperty, const std::vector<ZizProperty*>&)
    {
        GeneratorButtonPressed(pProperty);
    }
    virtual bool IsGeneratorPropertyButton(ZizProperty*) const { return false; }
    virtual bool IsGeneratorPropertyButton(ZizProperty* pProperty, const std::vector<ZizProperty*>&) const
    {
        return IsGeneratorPropertyButton(pProperty);
    }
    virtual void UpdateGeneratorGui(std::vector<ZizProperty*>&) {}
    virtual void UpdateGui() {}
    virtual bool ForceNodeSaves() const { return false; }

    // Validity.
    virtual bool IsValid(bool bCheckAncestors) const;
    virtual bool IsValidForNodeManipulation() const;
    virtual bool IsValidAncestor() const;
    virtual bool IsValidReference() const;
    virtual bool HasValidAncestors() const;

    // Meshes, alignment and assets.
    virtual int GetMeshId() const { return -1; }
    virtual int GetMeshPropertyIndex() const { return -1; }
    virtual int GetAlignStyle() const { return 1; }
    virtual float GetForceAlignValue() const { return 1.0f; }
    virtual void GetAlignVectors(ZizVec3& vecFirst, ZizVec3& vecSecond, int& nStyle) const;
    virtual bool ShouldMatchAlignToBranchParent() const { return true; }
    virtual void MaterialAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse);
    virtual void RoughnessAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse);
    virtual void MeshAssetsChanged(const std::vector<SAssetInfo>& vAssets, bool bRecurse);
    virtual void MaskAssetsChanged() {}
    virtual float GetSeasonPercent() const { return 0.0f; }
    // Adds the asset ids the kind uses in ways its properties and records do not show.
    virtual void ReportExtraAssets(std::set<unsigned int>&, std::set<unsigned int>&, std::set<unsigned int>&,
                                   std::set<unsigned int>&)
    {
    }
    virtual void GetInstanceInfo(std::map<std::string, std::vector<SWorldBuildingData>>&) {}
    virtual void GatherExportData(CTreeGeometry*) {}
    virtual void RecoverWindDataFromV8(CGenerator*) {}
    virtual float GetVolume() const { return 0.0f; }

    // Collision.
    // A capsule around the part of the spine within fFraction of its length: start, radius,
    // a flag the kinds set, and end; false when the node has none.
    virtual bool GetCollisionInfo(ZizVec3&, float&, bool&, ZizVec3&, float) { return false; }
    virtual float GetCullScalar() const { return 1.0f; }
    virtual float GetSpreadScalar() const { return 1.0f; }
    virtual bool SupportsCollision() const { return false; }
    // Adds the node's drops to the bucket of its chosen key; with bRestorePositions the kinds that
    // keep collision skins first undo what an earlier pass collapsed.
    virtual void PrepareForCollisions(CCollisionBucketMap&, bool) {}
    virtual void InsertBranchSkins(std::vector<CSkin*>&) {}
    virtual void BuildCollisionChunks(std::vector<SSkinChunk>& vChunks);
    virtual void CollisionKill();
    virtual void EliminatedDuringCollision() { m_uiFlags.m_bEliminatedDuringCollision = true; }
    virtual bool CanBeKnockedOutByCollision() const { return false; }
    virtual void ComputeLodValues(const CGenerator*, const std::vector<ZizProperty*>&) {}
    virtual bool GetLodValues(float&, float&) const { return false; }
    virtual void AccountForHandDrawnSize() {}

    // Wind.
    virtual SBranchWindData GetBranchWindData(float fPercent, int nAnchor, unsigned int uiSeed, int& nLevel,
                                              bool bFlag);
    virtual int GetBranchWindLevel() const { return -1; }
    // Sums the start points and lengths of the branches that anchor the secondary wind.
    virtual void ComputeSecondaryWindAnchor(ZizVec3& vecSum, unsigned int& uiCount, ZizVec4& vecLevelLengths,
                                            float& fValue);
    virtual SWindPropagationData GetWindPropagationData(int) const { return {}; }
    virtual void AdjustWindWeight(float&) {}
    virtual int GetWindOriginationLevel() const { return 0; }
    virtual int GetAutoWindWeightPropertyIndex() const { return -1; }
    virtual int GetWindWeightStyleIndex() const { return -1; }
    virtual void GetWindOrigin(ZizVec3& vecPosition, ZizVec3& vecDirection) const;
    virtual bool ImplementsBranchWind() const { return true; }
    virtual bool IsLeaf() const { return false; }
    virtual bool IsFrond() const { return false; }
    virtual bool CanHaveChildren() const { return false; }
    virtual bool CanHaveInheritedMaterial() const { return false; }

    // Culling and pruning.
    virtual ZizVec4 GetPositionAndSize(bool, bool) const { return ZizVec4(); }
    // Sets or clears the culled state on the kinds that can be culled.
    virtual void Cull(bool) {}
    virtual bool IsCulled() const { return m_uiFlags.m_bCulled; }
    virtual void HandleNewPosition() {}
    virtual void ResetCullPosition() {}
    virtual void Prune(bool bPrune) { m_uiFlags.m_bPruned = bPrune; }
    virtual bool IsPruned() const { return m_uiFlags.m_bPruned; }
    virtual bool DoesGeneratorRepresentLeaves() const { return false; }
    virtual void HandleWindWizardLeafWindGroup(const std::vector<ZizProperty*>&, int, bool) {}
    virtual void HandleWindWizardFrondRippleWeight(float) {}
    virtual bool IsAutoGenerated() const { return false; }
    virtual bool IsAutoGeneratedAsExtension() const { return false; }

    // Manipulator handles and selection reactions.
    virtual void AppendManipulatorHandles(std::vector<CManipulatorHandle*>& vHandles);
    virtual void UpdateManipulatorHandles() {}
    // The node gizmo's handles: a node reserves its places in the gizmo's list and fills them;
    // the update refreshes them in place on every draw of the gizmo.
    virtual void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>&, const ZizCameraDescription*) {}
    virtual void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>&, const ZizCameraDescription*) {}
    virtual bool ComputeProfileHandleForPosition(float, ZizVec3&, ZizMatrix3&, unsigned int, int&, float&)
    {
        return false;
    }
    virtual float GetAnchorPercentFromPosition(const ZizVec3&) { return 0.0f; }
    virtual void ReportStolenPolygons() {}
    virtual bool ReactsToSelection() const { return false; }
    virtual void ReactToSelection() {}

    // Hand-drawn nodes and click places.
    virtual bool CanConvertToHandDrawn() const { return false; }
    virtual bool CanOriginateHandDrawnObjects() const { return false; }
    virtual bool CanHandleClickPlace() const { return false; }
    virtual bool CanBeClickPlaced() const { return true; }
    virtual bool ClickPlaceUsesAnchors() const { return false; }
    virtual bool GetNearestHandDrawnOriginationPercents(const ZizVec3&, float& fFirst, float& fSecond,
                                                        int& nSeedRequirement);
    virtual ZizMatrix3 ComputeHandDrawnStartOrientation() { return ZizMatrix3(true); }
    // The generator, given by its derived properties, was switched to hand drawing.
    virtual void HandleGeneratorHandDrawEnable(const std::vector<ZizProperty*>&) {}
    virtual void SetHandDrawn(bool bOn, const ZizVec3& vecStart, const ZizMatrix3& matFrame, float fScalar, bool);
    virtual void SetHandDrawnWrapAroundPoint(const ZizVec3& vecPoint, float fValue, const ZizVec3& vecDirection);
    virtual void StubHandDrawn(const ZizVec3& vecPoint, float fScalar, const ZizVec3& vecReference);
    virtual void SetHandDrawnWithPoints(const std::vector<ZizVec3>& vPoints, float fUnused = 1.0f);
    virtual void ResetHandDrawOffset(ZizVec3 vecPoint);
    virtual void ResetHandDrawn();
    virtual void SetHandDrawnData(const std::vector<ZizVec3>& vPoints, float fFit, CPointSpline::EPointStyle eStyle);
    virtual ZizVec3 GetHandDrawnStartPlane() const { return ZizVec3::kUnitZ; }
    virtual void GetHandDrawnPoints(std::vector<ZizVec3>& vPoints) const;
    virtual void GetHandDrawnPointsInCurrentSpace(std::vector<ZizVec3>& vPoints) const;
    virtual void GetConvertToHandDrawnPoints(std::vector<ZizVec3>&) {}
    virtual void ResampleHandDrawn();
    virtual void UpdateControlPoints() {}
    virtual void KillControlPoints() {}
    virtual void RecordControlPointOffset(int nPoint, const ZizVec3& vecOffset);
    virtual void RecordControlPointStyle(int nPoint, CPointSpline::EPointStyle eStyle);
    virtual float GetCurveFitForNewHandDrawnObjects() const { return 1.0f; }
    virtual CPointSpline::EPointStyle GetPointStyleForNewHandDrawnObjects() const;
    virtual float GetResampleCurveFitScalar() const { return 1.0f; }
    virtual CPointSpline::EPointStyle GetResamplePointStyle() const;
    virtual void ForceNewPointsWhenResampled();
    virtual void GetAnchorDataForConversion(ZizVec3&, float&, ZizVec3&) {}
    // True when the node was hand drawn and no longer is.
    virtual bool CeaseBeingHandDrawn();
    virtual void GetErrorHints(ZizVec3& vecPosition, ZizVec3& vecDirection) const;
    // Brings the style settings of the first property list in line with the second's.
    virtual void MatchStyles(std::vector<ZizProperty*>&, const std::vector<ZizProperty*>&) {}
    virtual void FitHandDrawnToMesh() {}
    virtual void SetHandDrawnGenerationData(const ZizVec3&, const ZizVec3&, CNode*) {}
    virtual bool SupportsSpecialPicking() const { return false; }
    virtual bool AllowFirstControlPointToMove() const;
    virtual float GetAdjustedPosition() const;
    virtual float GetAdjustedAngle() const;

    // Junctions, world building and helpers.
    // Where the subtree's branches leave their parents, and the answer handed to every child.
    virtual void ReportJunctions(std::vector<ZizVec3>& vPoints);
    virtual void RespondToJunctions(const std::vector<ZizVec3>& vPoints);
    virtual void CollectWorldBuildingData(std::vector<ZizVec4>& vData);
    // The world-building walk by name: the base only walks the children.
    virtual void CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData,
                                          EVQFNameSource eSource, ZizBox3& cBox, const std::string& strFolder);
    virtual bool IsProxy() const { return false; }
    virtual float GetBroadCullRadius() const { return 0.0f; }
    virtual ZizVec3 GetStartPosition() const { return m_vecStartPos; }
    virtual bool HasValidPosition() const { return m_uiFlags.m_bValidPosition; }
    virtual bool AccurateCollide() const { return true; }
    virtual float GetWorldBuildingCollisionWeight() const { return 0.0f; }
    virtual void GetTransformForSceneHelpers(ZizMatrix4&) {}
    virtual bool CapableOfBranchWind() const { return false; }
    virtual bool BranchWindEnabledOnGenerator() const { return false; }
    virtual bool BranchWindEnabledOnGenerator(const std::vector<ZizProperty*>&) const
    {
        return BranchWindEnabledOnGenerator();
    }
    virtual void SetBranchWindEnabledOnGenerator(bool) {}
    virtual void SetBranchWindEnabledOnGenerator(bool bOn, std::vector<ZizProperty*>&)
    {
        SetBranchWindEnabledOnGenerator(bOn);
    }
    virtual void SetBranchWindEnabledOnFrondRibs(bool) {}
    virtual int GetWindWeightPropertyIndex() const { return -1; }
    virtual void GetCameraFocusInfo(ZizVec3&, float&) {}
    // The point and orientation a camera focuses on for this node; untouched when it has none.
    virtual void GetCameraFocusInfo(ZizVec3&, ZizMatrix3&) {}

    // Growth.
    // Adapts the generator's growth properties (its derived properties) to growth at its level.
    virtual void GrowthWizard(const std::vector<ZizProperty*>&, bool, int) {}
    virtual SGrowthProgress GetGrowthProgress() const { return {}; }
    virtual float GetFrameForLength(float) { return -1.0f; }
    virtual bool FetchGrowthStartData(float /*fFraction*/, float /*fAngle*/, int /*nPlacement*/,
                                      ZizVec3& /*vecPosition*/, ZizMatrix3& /*matFrame*/, ZizVec3& /*vecVelocity*/)
    {
        return false;
    }

    // Subdivision.
    virtual bool IsSubDivNode() const { return false; }
    virtual bool CanBeSubDivNode() const { return false; }
    virtual bool IsAffectingSubDiv() const { return false; }
    virtual bool IsAffectingSubDiv(const std::vector<ZizProperty*>&) const { return IsAffectingSubDiv(); }
    virtual bool IsSubDivCage() const { return false; }
    virtual CNode* GetCage() const;
    virtual CNode* GetReturnCageNode() const { return nullptr; }
    virtual bool IsSubDivLoser() const { return false; }
    virtual bool SupportsPolygonSubdivPlacement() const { return false; }
    virtual int GetNumCageQuads() const { return 0; }
    virtual void FlagAsTroubleMaker() {}
    virtual bool IsTroubleMaker() const { return false; }
    virtual SBranchWindData GetWindConstructionData() const { return SBranchWindData(); }
    // The cage faces a subdivision node hands to the tree's cage; null for other kinds.
    virtual std::vector<SFace>* GetFaces() { return nullptr; }
    // A subdivision child asks for the quads around its start (snapped onto the face in place):
    // 0 taken, 1 conflict with a sibling, 2 no attachment here, 3 no valid spot.
    virtual int TakeQuads(ZizVec3& /*vecStart*/, float& /*fAngle*/, float& /*fUTiles*/, const ZizMatrix3& /*matFrame*/,
                          float /*fRadius*/, float /*fUpper*/, float /*fLower*/, float /*fRelaxScale*/,
                          std::vector<CSubDivVertex>& /*vVertices*/, std::vector<int>& /*vQuads*/,
                          bool /*bRectangular*/)
    {
        return 2;
    }
    // Makes the listed quads available again and empties the list.
    virtual void GiveBackQuads(std::vector<int>& /*vQuads*/) {}
    // The cage hands a contributor its share of the refined mesh through skin 0 (and skin 1 for
    // kinds with a second subdivided skin); a branch has one, for LOD 0 only.
    virtual CSkin* GetSubDivSkin(int /*nIndex*/ = 0) { return nullptr; }
    virtual void ResetLightmapScalars();
    virtual void ResetGeneratorLightmapScalars(std::vector<ZizProperty*>&) {}
    virtual void Embarquerate();

    // Batches.
    virtual bool IsBatched() const { return false; }
    virtual void ComputeBatch() {}
    virtual void BuildBatchVertexBuffers() {}
    virtual std::string GetBatchCountMessage() const { return {}; }
    virtual void UpdateStats(unsigned int&, unsigned int&) {}
    virtual void DrawBatch(const ZizCameraDescription*) {}
    virtual void DropMaterialOnBatch(int) {}
    virtual void DropMeshOnBatch(int) {}
    virtual int UsedBufferIndex() const { return 0; }
    virtual void RefreshVBs() {}
    virtual int GetBatchCount() const { return 0; }
    virtual void BatchUpdateRipple(float) {}
    virtual ERenderStage GetBatchRenderStage() const { return static_cast<ERenderStage>(8); }
    virtual void FillBaseTexCoordValues(std::vector<float>&) {}
    virtual void FillDetailTexCoordValues(std::vector<float>&) {}
    virtual int ArtDirectorSupport() const { return 3; }

    // Shape controls.
    virtual bool CanBeShaped() const { return false; }
    virtual bool IsUnderShapeInfluence() const { return false; }
    // Asked of a shape-control ancestor: how far a descendant starting at the position may grow
    // along the direction; the chain start is where the descendant's chain left this node.
    virtual float GetShapedLength(const ZizVec3& /*vecPosition*/, const ZizVec3& /*vecChainStart*/,
                                  const ZizVec3& /*vecDirection*/, float /*fScale*/, int /*nLevel*/)
    {
        return 0.0f;
    }
    virtual void AnalyzeShapeControls(bool& bFirst, bool& bSecond, bool& bThird,
                                      const std::vector<ZizProperty*>& vProperties, bool bLast);
    virtual bool ShapingUsedAllDescendants(const std::vector<ZizProperty*>&) const { return false; }
    virtual void TreeLibraryCheck() {}
    // Appends the generator's tree-library warnings to the report.
    virtual void TreeLibraryCheck(std::string&, const std::vector<ZizProperty*>&) {}
    virtual bool IsShell() const { return false; }
    virtual bool IsShell(const std::vector<ZizProperty*>&) const { return IsShell(); }
    virtual bool SupportsSceneAnchorsNoMatterWhat() const { return false; }
    virtual ZizVec3 GetGizmoOffset() const { return ZizVec3::kZero; }

    // Bends.
    virtual bool CanBeBent() const { return false; }
    virtual bool ComputeAccurateAnchorPoint(float, float, ZizVec3&, ZizMatrix3&) { return false; }
    virtual float ConvertLineToPosition(const ZizLine&) { return -1.0f; }
    virtual void FreeHandBend(const ZizLine&, float) {}
    virtual void FreeHandTwist(const ZizLine&, float) {}
    virtual void DrawBendBrush(float /*fPivot*/, float /*fGrab*/, float /*fPower*/, float /*fMinSize*/,
                               float /*fMaxSize*/, bool /*bDrawLine*/)
    {
    }
    // The accurate spine between two fractions as line segments, two points each, appended.
    virtual void GetAccurateLines(float /*fFrom*/, float /*fTo*/, std::vector<ZizVec3>& /*vPoints*/) {}
    virtual void ClearBends();
    virtual void SetBendIndex(int nIndex);
    virtual int GetBendIndex() const;
    virtual int GetNumBends() const;
    virtual bool SupportsBends() const { return false; }

    // Painting and vertex editing.
    virtual bool CanBePaintedDisplacement() const { return false; }
    virtual bool CanBePaintedFeatureVertices() const { return false; }
    virtual bool CanBePaintedVertexColors() const { return false; }
    virtual CSkin* GetPaintSkin(int) { return nullptr; }
    virtual bool ConvertRayHitToNormalizedUV(unsigned int, float, float, ZizVec2&, float&, ZizVec3&) { return false; }
    virtual float ConvertPositionToPaintRadius(float, const ZizVec3&, ZizVec3&) { return 0.0f; }
    virtual void AllowPaintWrapping(bool& bU, bool& bV);
    virtual bool HasTiledMapping() const { return false; }
    virtual bool CanBeVertexEdited() const { return false; }
    virtual int GetNumEditSkins() const { return 0; }
    virtual std::string GetEditSkinName(int) const { return {}; }
    virtual CSkin* GetEditSkin(int, int) { return nullptr; }
    virtual ZizMatrix3 GetBaseTransformForVertex(int) const { return m_matStart; }
    virtual const std::vector<CSpineVertex>* GetSampledSpine() const { return nullptr; }

    // Trim, helpers and debugging.
    virtual void SetTrim(float fDistance, ETrimStyle eStyle, float fValue, int nMinLevel);
    virtual void FinishTrim(int nMinLevel);
    virtual bool ValidToDraw() const { return false; }
    virtual void HelperMoved() {}
    virtual void UpdateHelperOrientation() {}
    virtual void CancelHelper() {}
    virtual int GetIndexForDebug() const { return 0; }
    // The index of the spine sample nearest a position, for the force-debug marks.
    virtual int GetIndexForDebug(const ZizVec3&) { return 0; }
    virtual void SnapshotMessage(FILE*, int&) {}
    virtual int RecoverCorruptedNodeEditIndex(int nIndex) { return nIndex; }
    // The frame a child leaf with legacy anchor style takes from the anchor it sits on.
    virtual void CorrectLeafOrientationBug(ZizMatrix3& /*matFrame*/, int /*nAnchorIndex*/) {}
    virtual void Report() {}
    virtual void DebugAction() {}

    // Hierarchy walks.
    CNode* GetNodeParent() const;
    // Every child in list order; a node's scene-graph children are always nodes.
    std::vector<CNode*> GetNodeChildren() const;
    CNode* FindNodeByGuid(const ZIZ_GUID& cGuid);
    void FindNode(CNode* pNode);
    void PrintNode();
    bool SupportsSceneAnchors();
    unsigned int GetCumulativeSeedId() const;

    // Visibility, deletion and messages.
    bool IsVisible(bool bIgnoreGenerator) const;
    void Delete();
    void Undelete() { m_uiFlags.m_bDeleted = false; }
    bool IsDeleted() const { return m_uiFlags.m_bDeleted; }
    void ReportNewMessage(EMessage eMessage);
    void PropagateInheritedSizeScalar(float fScalar);
    SDegradation* GetDegradation() const;
    CTreeModel* GetTreeModel() const;

    // The compute protocol.
    bool Compute(int nPass);
    void ComputeFrameOnly();
    void ComputeSkinOnly();
    void PropagateDirtySkin();
    void PropagateHierachyValid(bool bParentValid, bool bNoParallel);
    void Preprocess(bool bUnderDirty, bool& bKnockOut);
    void FinishPreprocess(bool bMark);
    bool ComputeChildrenSkipFlag();

    // Child creation.
    void ComputeChildren(int nPass);
    void ComputeChildrenOnly();
    void DestroyChildren();

    // The node edit at an edit index, or null when the index names none (-1 or out of range).
    const SEdit* GetNodeEdit(int nIndex) const;
    SEdit* GetNodeEdit(int nIndex);
    // The node edit of a common property (0 without one).
    float GetCommonEditValue(ECommonOffsets eSlot) const;
    CSplineProperty* CreateSplineProperty(const std::string& strName);

    // ---- EDITS-BLOCK: node edits, start frame, forces, hand drawing, painting, vertex editing
    // and the node section of the model file (CNodeEdits.cpp, CNodePaint.cpp,
    // CNodeVertexEdit.cpp, CNodeXML.cpp).

    // The node section (the "Extra" element of the node in a model file or undo record).
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;

    // The per-node property set while the node is node-edited (CNodeProperties.cpp).
    void Select(bool bSelect) override;
    void Calculate() override;
    void ButtonPressed(ZizProperty* pProperty) override;
    void AddPropertiesFromRecs(const std::vector<SPropertyRec>& vRecs);
    void AddPropertiesIfNecessary();
    void SetPropertyDefaults(const std::vector<SPropertyRec>& vRecs);
    void StoreNodeEditsAndDeleteProperties();
    void ResetProperty(int nRecord);
    void ClearPropertyNodeEdit(int nRecord);
    bool IsPropertyNodeEdited(int nRecord) const;
    ZizProperty* GetNodeEditProperty(int nRecord) const;
    ZizProperty* GetCommonProperty(ECommonOffsets eWhich);
    int GetDisplacementIndex(int nRecord) const;
    void BuildPropertyRecMap();
    void CreateForceProperty(SForceOffsetProperty* pRecord);
    // Refreshes the asset lists of the per-node properties from the model's library.
    void UpdateAssetProperties(bool bRecurse);
    // A dropped asset becomes the node's value of the record (the first argument is not used).
    void ReplaceMaterialId(unsigned int, unsigned int uiId, int nRecord);
    void ReplaceMeshId(unsigned int, unsigned int uiId, int nRecord);
    void ReplaceRoughnessId(unsigned int uiId, int nRecord);
    void CopyNodeEdits(CNode* pOther);
    float EvaluatePropertyProfile(float t, int nRecord);
    static void CopyGeneratorProperty(CGenerator* pFrom, CGenerator* pTo, std::string strName);
    // Per-node force properties.
    void ChangeForceName(int nIndex, const std::string& strName);
    void MatchForcesToGenerator();
    void DisableForces();
    CSplineProperty* GetForceNodeEditProperty(int nIndex) const;

    // Node edits.
    void ConsolidateNodeEdits();
    bool HasNodeEdits() const;
    // Erases edit nIndex and lowers every record, force and common index above it by one.
    void EraseNodeEdit(int nIndex);

    // Painting: one stroke starts with BeginPaint, then one Paint per dab.
    void BeginPaint(EPaintTarget eTarget, EPaintOps eOp);
    void Paint(CRayCast::SHit& sHit, float fSize, float fFalloff, float fOuterRadius, float fInnerRadius,
               float fStrength, float fSetValue, const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget,
               EPaintOps eOp, ZizRay& cRay, const ZizCameraDescription* pCamera);
    void PaintOnTiledGeometry(CRayCast::SHit& sHit, float fRadius, float fFalloff, float fStrength, float fSetValue,
                              const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget, EPaintOps eOp);
    void PaintOnUnwrappedGeometry(CRayCast::SHit& sHit, float fOuterRadius, float fInnerRadius, float fStrength,
                                  float fSetValue, const ZizVec3& vecColor, int nChannels, EPaintTarget eTarget,
                                  EPaintOps eOp, ZizRay& cRay, const ZizCameraDescription* pCamera);

    // The start frame on the parent (CNodeStartFrame.cpp). The anchor kinds are the items of the
    // node kinds' anchor enumerations ("Global" ... "Surface Z").
    enum EAnchorType
    {
        ANCHOR_GLOBAL = 0,
        ANCHOR_DEEP,
        ANCHOR_INTERMEDIATE,
        ANCHOR_LOCAL,
        ANCHOR_NONE,
        ANCHOR_HEIGHT,
        ANCHOR_SURFACE_X,
        ANCHOR_SURFACE_Y,
        ANCHOR_SURFACE_Z
    };
    bool FetchStartData(SWeldHints* pHints, ZizMatrix3* pFrameChange);
    bool ComputeAnchor(EAnchorType eType, ZizVec3& vecAnchor, float fShiftPosition, float fShiftAmount, bool bDeeper,
                       bool bFromSelf);
    void ApplyPositionAndRotationOffsets(ZizVec3& vecPosition, ZizMatrix3& matFrame);

    // Forces acting on the node (CNodeForces.cpp); records follow the generator's force order.
    void AddForceProperty(CForceObject* pForce, bool bEnabled);
    void SetForcePropertyValue(unsigned int uiIndex, bool bEnabled, float fValue, ZizBezierSpline* pProfile);
    void UpdateForces(const std::vector<CForceObject*>& vForces);
    void CheckForce(int nIndex);
    bool CheckKnockoutForces();
    void TagForces();
    bool AlignToForces(bool bAlignReference, float fAmount, CNode* pParent, ZizMatrix3& matFrame,
                       ZizMatrix3& matReference);

    // Hand-drawn control points, click places, trim and bends (CNodeHandDrawn.cpp).
    void AddControlPointAfter(int nIndex);
    void AccumulateControlPointsForDeletion(int nIndex);
    void DeleteAccumulatedControlPoints();
    int GetHighestControlPointRank() const;
    void AddClickPlace(float fPercent, float fAnglePercent, int nId);
    void AddClickPlace(unsigned int uiTriangle, float u, float v, int nId);
    void ClearClickPlaces();
    void AppendClickPlaces(SLocations& vLocations, CGenerator* pGenerator, float fFrom, float fTo, int nId);
    void Untrim(bool bDescendants);

    // Picking on the node's first edit skin: the scene is built by RayStartEdit and lives until
    // RayEndEdit or the next skin computation.
    bool RayStartEdit();
    void RayEndEdit();
    bool RayCast(ZizRay& cRay, CRayCast::SHit& sHit);
    // Writes the subtree, one line per node of a generator level in [nMinLevel, nMaxLevel].
    void Snapshot(FILE* pFile, int& nDepth, int nIndex, int nMinLevel, int nMaxLevel);

    // Vertex editing: the editor grid (one row per edit skin, one cell per level of detail).
    void PrepareToBeVertexEdited();
    CVertexEditor* GetVertexEditor(int nRow, int nColumn, bool bCreate);

    // ---- end of EDITS-BLOCK

    ZizMatrix3 m_matStart;
    ZizMatrix3 m_matAnchorStart;
    std::vector<SForceOffsetProperty> m_vForceProperties;
    ZizVec3 m_vecStartPos;
    CGenerator* m_pGenerator = nullptr;
    ZizProperty** m_pCommonProperties = nullptr;
    COffsetProperty* m_pOffsetProperties = nullptr;
    // Where this node's copies of the records begin in its property list (-1 until made).
    int32_t m_nFirstRecordProperty = -1;
    uint32_t m_uiSeedId = 0;
    float m_fAbsoluteStartPercent = 0.0f;
    float m_fRelativeStartPercent = -1.0f;
    float m_fRelativeStartPercentForParentCurve = -1.0f;
    float m_fAngleStartPercent = 0.0f;
    float m_fEffectiveStartPercent = 0.0f;
    float m_fLocalSizeScalar = 1.0f;
    float m_fInheritedSizeScalar = 1.0f;
    float m_fSink = 0.0f;
    float m_fSeasonOffset = 0.0f;
    float m_fParentRadiusAtStart = -1.0f;
    float m_fPreviousParentRadiusAtStart = -1.0f;
    int32_t m_nFirstManipulatorHandle = -1;
    float m_fStartDistance = 0.0f;
    SHandDrawnData* m_pHandDrawn = nullptr;
    int32_t m_nBufferRandom = 0;
    int32_t m_nFrameStamp = 5000000;
    int32_t m_nSpotValue = 2;
    CRayCast m_cRayCast;
    int16_t m_anCommonEditIndex[NUM_COMMON_OFFSETS];
    std::vector<SEdit> m_vNodeEdits;
    int16_t m_nExtensionKey = 0;
    int32_t m_nPlacementSeed = 0;
    int32_t m_nAnchorIndex = -1;
    SFreeHandData* m_pFreeHand = nullptr;
    ZizMatrix3 m_matForceAlignment;
    int32_t m_nSpotReference = -1;
    std::set<CGenerator*> m_setChildGeneratorsDone;
    SFlags m_uiFlags;
    // What the generator keeps on each of its nodes: the cursor of the node's force strengths
    // (seeded from "Random Seeds:Forces" and the cumulative seed id) and whether the node's
    // geometry was handed to the forces since its last compute.
    CRandom m_cForceRandom;
    bool m_bGeometryReported = false;

    // Draws a new node's buffer random value from the node random sequence.
    static int32_t DrawBufferRandom();

protected:
    // uiCount fresh nodes of one kind: what a kind's CloneMultiple answers.
    template <class TNode> static std::vector<CNode*> NewNodes(unsigned int uiCount)
    {
        std::vector<CNode*> vNodes;
        vNodes.reserve(uiCount);
        for (unsigned int i = 0; i < uiCount; ++i)
            vNodes.push_back(new TNode);
        return vNodes;
    }
    // Deletes one child with its subtree and takes it out of the child list.
    void DeleteChild(CNode* pChild);
    void MarkChildGeneratorsAsReady();

private:
    struct SPlacement;
    void InitialiseMembers();
    bool PlaceChildrenOfGenerators(int nPass, std::vector<SPlacement>& vPlacements);
    void RunExtensionContest(std::vector<SPlacement>& vPlacements);
    void CreateChildrenOfGenerator(SPlacement& sPlacement);
    void ApplySpotToChild(CNode* pChild, const SLocation& sSpot, unsigned int uiSeedId, bool bNew,
                          CGenerator* pGenerator);
    bool ComputeStages();
    bool IsComputeSkipped();
    void ReleaseRayCast();
};
