#pragma once

#include "generators/NodeKindCommon.h"
#include "model/skin/CSkin.h"
#include "view/SNodeManipulatorHandle.h"
#include "ziz/curves/CRandom.h"
#include "ziz/math/ZizPlane.h"

#include <map>
#include <string>
#include <vector>

class CCageNode;

// The root of every plant ("Tree"): the ground disk it stands on, the plant-wide settings as its
// 63 property records, and the owner of the plant's one subdivision cage.
class CStartNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static constexpr int c_nNumPropertyRecs = 63;

    // Records the node and the model read by index.
    enum ERecord
    {
        REC_RADIUS = 0,
        REC_SINK = 1,
        REC_ROLL = 2,
        REC_LOD_COUNT = 3,
        REC_LOD_NEAR = 4,
        REC_LOD_FAR = 5,
        REC_LOD_BB_START = 6,
        REC_LOD_BB_END = 7,
        REC_LOD_PREVIEW_STYLE = 8,
        REC_LOD_TRANSITION = 9,
        REC_LOD_ENABLED = 10,
        REC_CULL_TOLERANCE = 11,
        REC_CULL = 12,
        REC_SPREAD_OUT = 13,
        REC_RESTORE_CULLED = 14,
        REC_SPREAD_FACTOR = 15,
        REC_COLLISION_AUTOMATIC = 16,
        REC_RESTORE_SPREAD = 17,
        REC_COLLISION_ENABLED = 18,
        REC_DEGRADATION_ENABLED = 19,
        REC_LOW_DETAIL_NAVIGATION = 20,
        REC_EMBED_GEOMETRY = 22,
        REC_COMPUTE_AO_ON_LOAD = 23,
        REC_PROXY_AUTOMATIC = 26,
        REC_PROXY_CULL = 27,
        REC_PROXY_RESTORE = 28,
        REC_PROXY_SCALE = 29,
        REC_QUADS_BRANCHES = 30,
        REC_QUADS_MESHES = 31,
        REC_QUADS_SUBDIVISION = 32,
        REC_COLLISION_STYLE = 33,
        REC_MAKE_BILLBOARDS = 34,
        REC_HORIZONTAL_BILLBOARD = 35,
        REC_ATLAS_SIZE = 36,
        REC_VIEW_BASED = 37,
        REC_COLLISION_TEST = 38,
        REC_SCREEN_AREA_SCALE = 39,
        REC_LIGHTMAP_RESOLUTION = 40,
        REC_LIGHTMAP_MULTIPLIER = 41,
        REC_LIGHTMAP_WORLD_SCALE = 42,
        REC_RANDOMIZE_WITH_SEED = 43,
        REC_CULL_SIBLINGS = 44,
        REC_SUBD_RELAX = 45,
        REC_SUBD_LEVEL = 46,
        REC_DYNAMIC_LOD_NUMBER = 47,
        REC_DYNAMIC_LOD_ENABLED = 51,
        REC_DYNAMIC_LOD_DECORATIONS = 53,
        REC_VERTEX_COLORS = 54,
        REC_VERTEX_RED = 55,
        REC_VERTEX_GREEN = 56,
        REC_VERTEX_BLUE = 57,
        REC_DYNAMIC_LOD_JUMBLE = 58,
        REC_DYNAMIC_LOD_SEED = 59,
        REC_USER_DATA = 60,
        REC_EDIT_SCRIPT = 61,
        REC_UNIFY_CHILD_ORIENTATIONS = 62
    };

    CStartNode();
    CStartNode(const CStartNode&) = delete;
    CStartNode& operator=(const CStartNode&) = delete;
    ~CStartNode() override;

    // Identity (CStartNode.cpp).
    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Tree"; }
    std::string GetGeneratorName() const override { return "Tree"; }
    ZIZ_GUID GetGeneratorGuid() const override;
    bool IsStartNode() const override { return true; }
    bool IsZoneNode() const override { return true; }
    void Select(bool) override {}
    bool IsPropertyVisible(ZizProperty*) const override { return false; }
    bool AreChildrenHiddenWithParent() const override { return false; }
    void SetGenerator(CGenerator* pGenerator) override;
    // A generator supplies every value of a new node, so a clone copies nothing.
    CNode* Clone() const override { return new CStartNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CStartNode); }
    CRandom* GetRandom() override { return m_vRandom.data(); }
    CRandom* GetRandom(int i) { return &m_vRandom[static_cast<size_t>(i)]; }
    bool IsValid(bool) const override { return true; }
    bool CanHaveChildren() const override { return true; }
    bool CanContributeToCollections() const override { return false; }
    bool AffectsSeason() const override { return false; }
    bool IsSeedPropertyVisible(ZizProperty*) const override { return false; }
    int ArtDirectorSupport() const override { return 0; }
    SBranchWindData GetBranchWindData(float, int, unsigned int, int& nLevel, bool) override;

    // Sizes.
    float GetSize() const override { return m_fRadius + 0.001f; }
    float GetSizeHint() const override { return 0.5f; }
    float GetAverageSize(CGenerator* pGenerator, const std::vector<ZizProperty*>& vProperties) const override;

    // The ground disk (CStartNodeGround.cpp).
    void ComputeFrame() override;
    bool ComputeAnchorPoint(float fPosition, float fAngle, int, ZizVec3& vecPosition, ZizMatrix3& matOrientation,
                            ZizMatrix3& matOrientation2, float& fOut1, float& fOut2, SWeldHints*, unsigned int,
                            CGenerator*, bool) override;
    bool FetchGrowthStartData(float fPosition, float fAngle, ZizVec3& vecPosition, ZizMatrix3& matOrientation) const;
    bool UnifyChildOrientations() const override;
    // Rays against the ground plane z = -sink: fT is the ray parameter and vecHit the point.
    bool RayIntersects(const ZizRay& cRay, float& fT, ZizVec3& vecHit) override;
    bool RayIntersectsReverse(const ZizRay& cRay, float& fT, ZizVec3& vecHit) override;
    // The frame a ground hit carries: normal +Z, binormal +Y, tangent +X.
    static void FillGroundHitVertex(const ZizVec3& vecHit, CSkinVertex& sVertex);
    bool CanOriginateHandDrawnObjects() const override { return true; }
    bool GetNearestHandDrawnOriginationPercents(const ZizVec3& vecPoint, float& fPosition, float& fAngle,
                                                int& nRequirements) override;
    ZizPlane GetHandDrawnGroundPlane() const;
    ZizVec3 GetVertexColorFromPosition(float, int, bool, const ZizVec3&) override;
    uint32_t ComputeSkinColor() const;

    // The cage (CStartNode.cpp).
    bool IsSubDivCage() const override { return true; }
    CNode* GetReturnCageNode() const override;
    int GetNumCageQuads() const override;
    void AppendContributingNode(CNode* pNode);
    CCageNode* GetCageNode() const { return m_pCageNode; }

    // Records, pane questions and buttons (CStartNodeRecords.cpp).
    void BuildPropertyRecs() override;
    static void ClearStaticMembers();
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyButton(ZizProperty* pProperty) const override;
    void GeneratorButtonPressed(ZizProperty* pProperty) override;
    void UpdateGeneratorGui(std::vector<ZizProperty*>& vProperties) override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>*) override;

    // Settings reaching the model (CStartNodeSettings.cpp).
    void SetOffsetPropertyValue(unsigned int uiIndex, const ZizVariant& cValue) override;
    void SetOffsetPropertyValueAsFloat(unsigned int uiIndex, float fValue) override;
    void ToggleLodEnabled();
    void SetLodStyle(int eStyle);
    void SetLowDetailNavigation(bool bOn);
    void SetInteractiveDegradation(bool bOn);
    void ToggleLowDetailNavigation();
    void ToggleInteractiveDegradation();
    void UpdateDegradation(bool bInvalidate);
    bool MakeBillboards(bool& bHorizontal, int& nAtlasSize) const;
    int GetLightmapResolution() const;
    int GetLightmapDisplayScale() const;
    std::string GetUserData() const;
    void GrowthWizard(const std::vector<ZizProperty*>&, bool, int) override;
    void GlobalScale(float fFactor, const std::string& strUnit) override;

    // Persistence, drawing and handles (CStartNodeXML.cpp, CStartNodeDraw.cpp).
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;
    using CNode::DrawHelperHints;
    void DrawHelperHints(bool bShow, float fStart, float fEnd, float fFocus, float fWidth, float fSharpness,
                         bool bSuppress);
    // The alpha of a hint band edge at fraction fEdge.
    static float HintAlpha(float fFocus, float fEdge, float fWidth, float fSharpness);
    // Whether the skins go into the draw buffers now, and the two stages they go to.
    bool ShouldFillTreeBuffers(int nColumn, int nColumns, bool bForce) const;
    static constexpr int c_nOutlineStage = 16;
    static constexpr int c_nAreaStage = 17;
    void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles);
    void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles);
    void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties) override;

    // The node's view of a record.
    float RecordFloat(int nRecord) const;
    int RecordInt(int nRecord) const;
    bool RecordBool(int nRecord) const;

    float m_fRadius = 0.0f;
    CSkin m_cOutlineSkin;
    CSkin m_cAreaSkin;
    CCageNode* m_pCageNode = nullptr;
    std::vector<CRandom> m_vRandom;
    std::map<std::string, std::string> m_mapTreeInfo;

private:
    void BuildLodPropertyRecs();
    void BuildLeafCollisionPropertyRecs();
    void BuildInteractiveDegradationPropertyRecs();
    void BuildFilePropertyRecs();
    void BuildProxyCollisionPropertyRecs();
    void BuildLightmapPropertyRecs();
    void BuildSubDPropertyRecs();
    void BuildPropertyOrder();
    int RecordOf(const ZizProperty* pProperty) const;
    ZizProperty* GeneratorProperty(int nRecord) const;
};
