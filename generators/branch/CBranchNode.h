#pragma once

#include "generators/NodeKindCommon.h"
#include "generators/branch/BranchSkinRecords.h"
#include "model/skin/CSkin.h"
#include "model/skin/CSkinVertex.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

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
    void ReportExtraAssets(std::set<int>& setMaterials) override;
    void ReportCollectionsContributedTo(std::set<int>& setIds) override;
    void ClearNodeEditsExtra() override;
    int RecoverCorruptedNodeEditIndex(int nIndex) override;

    // The frame and skin stages fill these; until they exist a branch has no geometry.
    bool ComputeAnchorPoint(float, float, int, ZizVec3&, ZizMatrix3&, ZizMatrix3&, float&, float&, SWeldHints*,
                            unsigned int, CGenerator*, bool) override
    {
        return false;
    }
    float GetSize() const override { return m_fSize; }

    // The UV-tile record, made on demand.
    SUvTiles& UvTiles();

    CRandom m_aRandom[c_nNumSeeds];
    SLod m_sLod;
    SLod* m_pLods = nullptr;
    std::vector<CSpineVertex> m_vSpine;
    float m_fExtraSamplePercent = 0.0f;
    float m_fSpineLength = 0.0f;
    float m_fSize = 0.0f;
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
    float m_fMaxSkew = 0.0f;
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
