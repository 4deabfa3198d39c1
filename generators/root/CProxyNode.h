#pragma once

#include "data/NodeClassTables.h"
#include "model/node/CNode.h"
#include "model/skin/CSkin.h"
#include "view/SNodeManipulatorHandle.h"
#include "ziz/curves/CRandom.h"

struct SMeshInfo;

// A collision proxy ("Proxy"): a spike (a three-sided pyramid) or a copy of a mesh asset set on
// its anchor and turned by three rotations. The model's proxy culling thins proxies out by their
// broad cull radius and weight, and world-building export collects the shown ones by name.
// Children cannot anchor on a proxy.
class CProxyNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    enum ERecord
    {
        REC_SPIKE_HEIGHT = 0,
        REC_SPIKE_RADIUS = 1,
        REC_MESH = 2,
        REC_ROTATION_UP = 3,
        REC_ROTATION_OUT = 4,
        REC_ROTATION_RIGHT = 5,
        REC_GLOBAL_SCALE = 6,
        REC_SELF_SCALE = 7,
        REC_WEIGHT_SCALE = 8,
        REC_ALLOW = 9,
        c_nNumPropertyRecs = 10
    };
    static constexpr int c_nNumHandles = 6;
    // The model's draw flags: skin normals, and the proxies of the view's show menu.
    static constexpr unsigned int c_uiNormalsDrawFlag = 0x100;
    static constexpr unsigned int c_uiProxiesDrawFlag = 0x1000;

    CProxyNode();
    CProxyNode(const CProxyNode&) = delete;
    CProxyNode& operator=(const CProxyNode&) = delete;
    ~CProxyNode() override;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Proxy"; }
    std::string GetGeneratorName() const override { return "Proxy"; }
    ZIZ_GUID GetGeneratorGuid() const override;
    CNode* Clone() const override { return new CProxyNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override { return NewNodes<CProxyNode>(uiCount); }
    size_t SizeOf() const override { return sizeof(CProxyNode); }
    CRandom* GetRandom() override { return m_vRandom.data(); }

    // Records, edits, validity and pane questions (CProxyNode.cpp).
    void BuildPropertyRecs() override;
    static void BuildGeometryPropertyRecs();
    static void BuildRotationPropertyRecs();
    static void BuildCollisionPropertyRecs();
    // False (after the console alert) when the record and order tables disagree.
    static bool BuildPropertyOrder(const std::string& strNodeName);
    static void ClearStaticMembers();
    void Calculate() override;
    bool IsValid(bool bCheckAncestors) const override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    void GetFilterGroups(std::vector<SFilterGroup>& vGroups, const std::vector<ZizProperty*>* pProperties) override;
    bool IsGeneratorPropertyButton(ZizProperty*) const override { return false; }
    void GeneratorButtonPressed(ZizProperty*) override {}
    void SetAltGeneratorValue(int nAltIndex, const ZizVariant& cValue) override;
    void SetAltOffsetValue(int nAltIndex, const ZizVariant& cValue) override;
    bool IsAltValueGenerated(int) const override { return m_nAltOffsetValue == 0; }
    ZizVariant GetAltGeneratorValue(int nAltIndex) const override;
    ZizVariant GetAltOffsetValue(int nAltIndex) const override;
    // Points every group of the generator's "Geometry:Mesh" at one mesh asset.
    static void SetGeneratorToUseMesh(unsigned int uiMeshId, const std::vector<ZizProperty*>& vGeneratorProperties);
    void ComputeCrossHatch(SMeshInfo*) {}

    // Fixed answers.
    int GetMeshPropertyIndex() const override { return REC_MESH; }
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
    bool CanContributeToCollections() const override { return false; }
    bool CausesAutoComputes() const override { return true; }
    int ArtDirectorSupport() const override { return 0; }

    // Geometry (CProxyNodeGeometry.cpp).
    void ComputeFrame() override;
    void ComputeSkin() override;
    void ComputeGeometry();
    void ComputeSpike();
    void ComputeMesh();
    void SetActualExtents();
    float GetSize() const override { return m_fSize; }
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { GetRenderedSkins(0, vSkins, false); }
    void GetRenderedSkins(int nLod, std::vector<CSkin*>& vSkins, bool bIncludeHidden);
    // Hands the skin to the generator's buffers once, in the buffer thread its slot selects;
    // false when the node did not contribute.
    void FillTreeBuffers(int nNodeIndex, int nLod, int nThread, int nThreadCount, bool bForce) override;
    void DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;
    void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties) override;
    // The mesh asset the node shows: its own choice, else the generator's; 0 for none.
    unsigned int MeshAssetId() const;

    // Culling, world building, file form and handles (CProxyNodeWorld.cpp).
    bool IsProxy() const override { return true; }
    void Cull(bool bCull) override;
    float GetBroadCullRadius() const override { return m_fBroadCullRadius; }
    float GetWorldBuildingCollisionWeight() const override { return m_fWorldBuildingCollisionWeight; }
    bool AccurateCollide() const override { return true; }
    int GetNumProxies() const override { return 1; }
    std::string GetFilename(EVQFNameSource eSource, const std::string& strFolder);
    void CollectWorldBuildingData(std::map<std::string, std::vector<SWorldBuildingData>>& mapData,
                                  EVQFNameSource eSource, ZizBox3& cBox, const std::string& strFolder) override;
    using CNode::CollectWorldBuildingData;
    bool Save(ZizXMLInterface* pXml) override;
    bool Load(ZizXMLInterface* pXml) override;
    void AppendManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void UpdateManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);
    void FillOutManipulatorHandles(std::vector<SNodeManipulatorHandle>& vHandles, const ZizCameraDescription* pCamera);

    int32_t m_nAltGeneratorValue = 0;
    int32_t m_nAltOffsetValue = 0;
    std::vector<CRandom> m_vRandom;
    float m_fSize = 0.0f;
    float m_fSpikeRadius = 0.0f;
    CSkin m_cSkin;
    float m_fBroadCullRadius = 0.0f;
    float m_fWorldBuildingCollisionWeight = 0.0f;
    float m_fGlobalScale = 1.0f;
    float m_fSelfScale = 1.0f;
    uint8_t m_bUseMesh : 1 = 0;

private:
    float Value(int nRecord) const;
};
