#pragma once

#include "data/NodeClassTables.h"
#include "generators/root/CCageRefiner.h"
#include "generators/root/COSDVertex.h"
#include "generators/root/SCageFace.h"
#include "model/node/CNode.h"
#include "model/skin/CSkinVertex.h"
#include "ziz/curves/CRandom.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CSkin;

// The tree's one subdivision cage ("Cage"). During the subdivision stage the nodes whose geometry
// is a subdivision surface register with it from worker threads; it gathers their quad faces into
// one mesh whose corners within the merge tolerance are shared, relaxes and refines it, hands the
// refined surface back to the contributors as their subdivision skins, and draws the cage.
class CCageNode : public CNode
{
public:
    VERDELUNE_NODE_CLASS_TABLES

    static constexpr int c_nNumPropertyRecs = 2;
    // Corners closer than this on every axis become one cage vertex.
    static constexpr float c_fMergeTolerance = COSDVertex::c_fTolerance;
    // Refinement stops at the level whose quads would pass this count (memory of the hand-back).
    static constexpr unsigned long long c_ullMaxRefinedQuads = 1ull << 20;

    // One contributor and, per subdivision skin (0 and 1), its welded vertices and quads.
    struct SNodeData
    {
        CNode* m_pNode = nullptr;
        int m_anNumVertices[2] = {0, 0};
        std::map<CSkinVertex, unsigned int> m_amapWeld[2];
        std::vector<CSkinVertex> m_avVertices[2];
        std::vector<unsigned int> m_avIndices[2];
    };

    CCageNode();
    CCageNode(const CCageNode&) = delete;
    CCageNode& operator=(const CCageNode&) = delete;
    ~CCageNode() override;

    ZIZ_GUID GetClassID() const override;
    std::string GetType() const override { return "Cage"; }
    std::string GetGeneratorName() const override { return "Cage"; }
    ZIZ_GUID GetGeneratorGuid() const override;
    CNode* Clone() const override { return new CCageNode; }
    std::vector<CNode*> CloneMultiple(unsigned int uiCount) override;
    size_t SizeOf() const override { return sizeof(CCageNode); }
    CRandom* GetRandom() override { return m_vRandom.data(); }

    // Records and pane questions.
    void BuildPropertyRecs() override;
    static void ClearStaticMembers();
    // The record check that ends the build of the tables; false (after a console alert) when the
    // record and order tables disagree.
    static bool BuildPropertyOrder(const std::string& strNodeName);
    void Calculate() override;
    bool IsPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyVisible(ZizProperty* pProperty) const override;
    bool IsGeneratorPropertyButton(ZizProperty*) const override { return false; }
    void GeneratorButtonPressed(ZizProperty*) override {}
    void GetFilterGroups(std::vector<SFilterGroup>&, const std::vector<ZizProperty*>*) override {}

    // Persistence: the common node part only.
    bool Load(ZizXMLInterface* pXml) override;

    // Node interface.
    float GetSize() const override { return 1.0f; }
    bool IsValid(bool bCheckAncestors) const override;
    int GetMeshPropertyIndex() const override { return -1; }
    bool CanHaveChildren() const override { return true; }
    bool CanOriginateHandDrawnObjects() const override { return false; }
    bool CanContributeToCollections() const override { return true; }
    bool CausesAutoComputes() const override { return true; }
    bool IsSubDivCage() const override { return true; }
    CNode* GetReturnCageNode() const override { return const_cast<CCageNode*>(this); }
    int GetNumCageQuads() const override { return static_cast<int>(m_vCageQuads.size() / 4); }
    void ReportCollectionsContributedTo(std::set<int>& setIds) override;
    void ComputeFrame() override;
    void ComputeSkin() override { DestroyCage(); }
    void ComputeSubD() override;
    bool ComputeAnchorPoint(float fPercent, float fAngle, int nAnchor, ZizVec3& vecPosition, ZizMatrix3& matFrame,
                            ZizMatrix3& matAnchor, float& fRadius, float& fDistance, SWeldHints* pHints,
                            unsigned int uiSeed, CGenerator* pGenerator, bool bFlag) override;
    void DrawImmediateModeExtras(bool bSelected, int nLevel, EHintFlags eHints,
                                 const ZizCameraDescription* pCamera) override;
    void BindGeneratorIconTexture(const std::vector<ZizProperty*>& vProperties) override;

    // Registration and the cage lists.
    void AppendContributingNode(CNode* pNode);
    void DestroyCage();
    void ClearContributingNodes();
    // Gathers the active faces of registered contributors into the cage: corners within the merge
    // tolerance share one cage vertex. Faces of nodes that did not register are left out.
    void GatherCageQuads(const std::vector<const SFace*>& vFaces);
    // The build: merge, offsets, relaxing, then (unless bForCollections) the topology check, the
    // refinement and the hand-back to the contributors.
    void OpenSubDivBuild(bool bForCollections);
    void RedistributeCage();
    void BuildFinalMesh();
    // Splits a quad mesh with nine face-varying floats per corner back into the contributors'
    // subdivision skins.
    void BreakUpMesh(COSDVertex* pVertices, int nVertexCount, std::vector<float>& vValues,
                     std::vector<int>& vFaceVertices);
    void ComputeCageAndContributeToCollections();
    // The level the refinement may reach for this many cage quads; lower than nLevel (after a
    // console warning) when the refined quads would pass c_ullMaxRefinedQuads.
    static int CapLevelToBudget(int nLevel, size_t uiCageQuads);
    int GetCageLevel() const;
    float GetCageRelax() const;
    // The colour a cage quad of this contributor is drawn in.
    static ZizVec4 QuadColor(const CNode* pContributor);

    std::vector<CRandom> m_vRandom;
    bool m_bNeedsBuild = false;
    int m_nProblemQuad = -1;
    int m_nLevelPropertyIndex = 0;
    int m_nRelaxPropertyIndex = 1;
    std::vector<COSDVertex> m_vCageVertices;
    std::vector<int> m_vCageQuads;
    std::vector<unsigned int> m_vQuadNodes;
    std::vector<SNodeData> m_vNodeData;
    std::vector<const SFace*> m_vQuadFaces;
    std::unique_ptr<CSkin> m_pCageSkin;
    bool m_bShowProblem = false;
    ZizVec3 m_vecProblemPosition;
    std::unique_ptr<CCageRefiner> m_pRefinement;

private:
    // Per cage vertex while merging: after-relax offset sum and count, before-relax offset sum and
    // count, relax weight.
    struct SMergeAccumulator
    {
        ZizVec3 m_vecAfterSum;
        int m_nAfterCount = 0;
        ZizVec3 m_vecBeforeSum;
        int m_nBeforeCount = 0;
        float m_fWeight = 0.0f;
    };

    using CVertexMap = std::map<COSDVertex, int>;

    // Adds one active face as a cage quad of contributor uiNode; returns the largest weight of the
    // corners that made new cage vertices (0 without accumulators).
    float AddCageFace(CVertexMap& mapVertices, const SFace& sFace, unsigned int uiNode,
                      std::vector<SMergeAccumulator>* pAccumulators);
    float MergeContributorFaces(std::vector<SMergeAccumulator>& vAccumulators);
    void RelaxCage(std::vector<SMergeAccumulator>& vAccumulators, float fLargestWeight);
    float RelaxCurveValue(float fWeight);
    // The edge tests of every cage quad; false when any quad failed (its contributor is flagged).
    bool CheckCageTopology();
    std::vector<float> CageCornerValues() const;
};
