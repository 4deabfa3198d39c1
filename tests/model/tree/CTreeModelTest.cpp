#include "model/tree/CTreeModel.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/CSplineProperty.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CTreeModelTest, ANewModelIsACompleteEmptyTree)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    EXPECT_EQ("TreeModel", cModel.GetType());
    EXPECT_EQ("Tree Model", cModel.GetName());
    const unsigned char aucId[16] = {0xE6, 0x89, 0x9E, 0x84, 0x35, 0xEE, 0x14, 0x49,
                                     0xA5, 0x55, 0x90, 0x2D, 0xE4, 0x48, 0x39, 0x91};
    const ZIZ_GUID guid = cModel.GetClassID();
    EXPECT_EQ(0, std::memcmp(aucId, &guid, 16));

    ASSERT_EQ(24u, cModel.GetNumNodeTemplates());
    ASSERT_EQ(1u, cModel.m_vGenerators.size());
    CGenerator* pStart = cModel.m_vGenerators[0];
    EXPECT_EQ(cModel.GetNodeTemplate(0u), pStart->GetTemplateNode());
    EXPECT_EQ(pStart, cModel.GetStartGenerator());
    ASSERT_EQ(1u, pStart->GetNodes().size());
    EXPECT_EQ(pStart->GetNodes()[0], cModel.m_pStartNode);
    EXPECT_EQ(&cModel, cModel.m_pStartNode->GetParent());
    EXPECT_TRUE(cModel.m_vLinks.empty());
    EXPECT_TRUE(cModel.m_vForces.empty());
    EXPECT_TRUE(cModel.m_bNeedsCompute);

    EXPECT_EQ(0x1E1Fu, cModel.m_uiDrawFlags);
    // The root's "Compute Flags:Vertex colors" record starts off and the model follows it.
    EXPECT_FALSE(cModel.m_bComputeVertexColors);
    EXPECT_EQ(1.0f, cModel.m_fProxyCollisionScale);
    EXPECT_EQ(2, cModel.m_eLeafCollisionStyle);
    EXPECT_FALSE(cModel.FixWinding());
    EXPECT_TRUE(cModel.CompressSaveFile());
    EXPECT_EQ("", cModel.GetUserData());
    ASSERT_NE(nullptr, cModel.m_pLight);
    ASSERT_NE(nullptr, cModel.m_pFan);
    ASSERT_NE(nullptr, cModel.m_pAxis);

    const unsigned int auiFlags[22] = {4, 4, 4, 4, 4, 4, 8, 1, 2, 1, 2, 16, 128, 256, 32, 512, 512, 512, 4096, 2, 1024, 4};
    for (int i = 0; i < 22; ++i)
    {
        EXPECT_EQ(auiFlags[i], cModel.m_asRenderStages[i].m_uiVisibilityFlag) << i;
        EXPECT_EQ(i == 1 || i == 20 || i == 21 ? 1 : 0, cModel.m_asRenderStages[i].m_nDrawPass) << i;
        EXPECT_FALSE(cModel.m_asRenderStages[i].m_cRenderModeShader.IsValid()) << i;
    }

    // The growth curve is the straight line, the wind curve the constant 1.
    ASSERT_EQ(cModel.m_pGrowthCurve, cModel.m_sTimelineData.m_pGrowthCurve);
    ASSERT_EQ(cModel.m_pWindStrengthCurve, cModel.m_sTimelineData.m_pWindCurve);
    EXPECT_EQ("Growth", cModel.m_pGrowthCurve->GetName());
    EXPECT_EQ("Wind Strength", cModel.m_pWindStrengthCurve->GetName());
    for (float t : {0.0f, 0.25f, 1.0f})
    {
        EXPECT_NEAR(t, cModel.m_pGrowthCurve->GetProfileSpline()->Evaluate(t), 1e-3f);
        EXPECT_NEAR(1.0f, cModel.m_pWindStrengthCurve->GetProfileSpline()->Evaluate(t), 1e-3f);
    }
}

TEST(CTreeModelTest, TemplatesComeInTheirFixedOrderAndAreFoundByIndexOrExactType)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    const char* aszClasses[24] = {
        "CStartNode",      "CSpineNode",           "CLeafNode",   "CProxyNode",  "CSubDivNode",  "CBranchNode",
        "CLeafMeshNode",   "CBatchedLeafNode",     "CFrondNode",  "CCapNode",    "CFinNode",     "CKnotNode",
        "CBranchMeshNode", "CConversionToolsNode", "CStitchNode", "CTargetNode", "CZoneNode",    "CCardNode",
        "CCageNode",       "CMeshDetailNode",      "CDecalNode",  "CBaseNode",   "CBaseRefNode", "CBlankNode"};
    for (unsigned int i = 0; i < 24; ++i)
    {
        CNode* pTemplate = cModel.GetNodeTemplate(i);
        ASSERT_NE(nullptr, pTemplate) << i;
        EXPECT_EQ(std::string(aszClasses[i]) + " Template", pTemplate->ZizBase::GetName()) << i;
        EXPECT_EQ(pTemplate, cModel.GetNodeTemplate(pTemplate->GetType())) << "type names are unique: " << i;
    }
    EXPECT_TRUE(cModel.GetNodeTemplate(0u)->IsStartNode());
    EXPECT_EQ("", TestSysApp::Get().TakeConsole());

    EXPECT_EQ(nullptr, cModel.GetNodeTemplate(24u));
    EXPECT_EQ("<error>[INTERNAL ERROR - CTreeModel::GetNodeTemplate( )]Node template index out of range (24 not int "
              "[0, 24))",
              TestSysApp::Get().TakeConsole());

    EXPECT_EQ(cModel.GetNodeTemplate(5u), cModel.GetNodeTemplate("Branch"));
    EXPECT_EQ(cModel.GetNodeTemplate(0u), cModel.GetNodeTemplate("Tree"));
    EXPECT_EQ(nullptr, cModel.GetNodeTemplate("branch"));
    EXPECT_EQ(nullptr, cModel.GetNodeTemplate("Unknown"));
}

TEST(CTreeModelTest, ClearDeletesTheGraphTheTemplatesOrBoth)
{
    TestSysApp::Get().Reset();
    {
        CTreeModel cModel;
        cModel.m_sTimelineData.m_uiEndFrame = 77;
        cModel.Clear(true, false);
        EXPECT_TRUE(cModel.m_vGenerators.empty());
        EXPECT_EQ(nullptr, cModel.m_pStartNode);
        EXPECT_EQ(nullptr, cModel.GetStartGenerator());
        EXPECT_EQ(24u, cModel.GetNumNodeTemplates());
        EXPECT_EQ(77, cModel.m_sTimelineData.m_uiEndFrame);
        EXPECT_TRUE(cModel.GetChildren().empty()) << "the deleted start node left the display tree";
    }
    {
        CTreeModel cModel;
        cModel.Clear(false, true);
        EXPECT_EQ(0u, cModel.GetNumNodeTemplates());
        EXPECT_EQ(1u, cModel.m_vGenerators.size());
        EXPECT_EQ(nullptr, cModel.m_pStartNode);
    }
}

TEST(CTreeModelTest, TheTopOfATemplateIsTheLastGeneratorOfTheShallowestLevel)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    CNode* pTemplate = cModel.GetNodeTemplate("Branch");
    struct SCase
    {
        std::vector<int> m_vLevels;
        int m_nExpected; // index into the added list, -1 for none
    };
    const SCase aCases[] = {{{3, 2, 2}, 2}, {{0, 4, 1}, 2}, {{2}, 0}, {{}, -1}, {{1, 1, 3}, 1}};
    for (const SCase& c : aCases)
    {
        std::vector<std::unique_ptr<CGenerator>> vOwned;
        std::vector<CGenerator*> vAdded;
        for (int nLevel : c.m_vLevels)
        {
            vOwned.push_back(std::make_unique<CGenerator>(&cModel, pTemplate));
            vOwned.back()->SetLevel(nLevel);
            vAdded.push_back(vOwned.back().get());
        }
        CGenerator* pExpected = c.m_nExpected < 0 ? nullptr : vAdded[static_cast<size_t>(c.m_nExpected)];
        EXPECT_EQ(pExpected, CTreeModel::FindTopGenerator(vAdded));
    }
}

TEST(CTreeModelTest, DefaultMeshesAreTwoUnitQuadsReachingDownAndUp)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    struct SCase
    {
        const SMeshInfo* m_pMesh;
        float m_fDirection;
        float m_afPositions[4][2];
        float m_afUvs[4][2];
    };
    const SCase aCases[] = {
        {&cModel.m_sDefaultLegacyLeafMesh,
         -1.0f,
         {{0.5f, 0}, {-0.5f, 0}, {-0.5f, -1}, {0.5f, -1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {&cModel.m_sDefaultMesh,
         1.0f,
         {{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {-0.5f, 1}},
         {{1, 0}, {0, 0}, {0, 1}, {1, 1}}},
    };
    for (const SCase& c : aCases)
    {
        const SMeshInfo& s = *c.m_pMesh;
        EXPECT_EQ("Simple leaf", s.m_strName);
        EXPECT_EQ(ZizVec3(0, c.m_fDirection, 0), s.m_vecWind);
        EXPECT_TRUE(s.m_bRippleDirectionIsNormal);
        EXPECT_EQ(ZizVec3(0, 0, 1), s.m_vecRippleDir);
        EXPECT_EQ(6, s.m_nOrient);
        ASSERT_EQ(4u, s.m_vLods.size());
        for (size_t i = 1; i < 4; ++i)
            EXPECT_TRUE(s.m_vLods[i].m_vVertices.empty() && s.m_vLods[i].m_vIndices.empty());
        const SMeshInfo::SLod& l = s.m_vLods[0];
        ASSERT_EQ(4u, l.m_vVertices.size());
        for (size_t i = 0; i < 4; ++i)
        {
            const SMeshAssetVertex& v = l.m_vVertices[i];
            EXPECT_EQ(ZizVec3(c.m_afPositions[i][0], c.m_afPositions[i][1], 0), v.m_vecPosition) << i;
            EXPECT_EQ(ZizVec3(0, 0, 1), v.m_vecNormal);
            EXPECT_EQ(ZizVec3(0, c.m_fDirection, 0), v.m_vecBinormal);
            EXPECT_EQ(ZizVec3(1, 0, 0), v.m_vecTangent);
            const ZizVec2 vecUv(c.m_afUvs[i][0], c.m_afUvs[i][1]);
            EXPECT_TRUE(vecUv.x == v.m_vecTexCoords.x && vecUv.y == v.m_vecTexCoords.y) << i;
            EXPECT_TRUE(vecUv.x == v.m_vecTexCoords2.x && vecUv.y == v.m_vecTexCoords2.y) << i;
            EXPECT_TRUE(vecUv.x == v.m_vecUnwrapTexCoords.x && vecUv.y == v.m_vecUnwrapTexCoords.y) << i;
            EXPECT_EQ(ZizVec3(1, 1, 1), v.m_vecColor);
        }
        EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 0, 2, 3}), l.m_vIndices);
        // The legacy card follows the model's quads switch, which a new model's root leaves off.
        const bool bQuads = c.m_pMesh != &cModel.m_sDefaultLegacyLeafMesh || cModel.UseQuadsOnFrondsAndMeshes();
        EXPECT_EQ((bQuads ? std::vector<uint32_t>{0, 1, 2, 3} : std::vector<uint32_t>{}), l.m_vQuadIndices);
        ASSERT_EQ(4u, l.m_vDistanceScales.size());
        EXPECT_FLOAT_EQ(0.5f, l.m_vDistanceScales[1]);
        EXPECT_NEAR(1.118034f, l.m_vDistanceScales[3], 1e-6f);
        EXPECT_EQ(std::min(c.m_fDirection, 0.0f), l.m_boxExtents.m_vecMin.y);
        EXPECT_EQ(std::max(c.m_fDirection, 0.0f), l.m_boxOrigExtents.m_vecMax.y);
    }

    cModel.AdjustDefaultGeometry(false);
    EXPECT_TRUE(cModel.m_sDefaultLegacyLeafMesh.m_vLods[0].m_vQuadIndices.empty());
    EXPECT_EQ(4u, cModel.m_sDefaultMesh.m_vLods[0].m_vQuadIndices.size());
    cModel.AdjustDefaultGeometry(true);
    cModel.AdjustDefaultGeometry(true);
    EXPECT_EQ((std::vector<uint32_t>{0, 1, 2, 3}), cModel.m_sDefaultLegacyLeafMesh.m_vLods[0].m_vQuadIndices);
}
