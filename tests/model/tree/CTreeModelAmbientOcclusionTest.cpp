#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "ziz/properties/ZizProperty.h"
#include "tests/model/GraphBench.h"
#include "tests/model/SkinTestMeshes.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

// A node kind drawn from one skin of its own.
class CSkinKind : public CBareNode
{
public:
    CNode* Clone() const override { return new CSkinKind(*this); }
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override { vSkins.push_back(m_pSkin); }
    CSkin* m_pSkin = nullptr;
};

// A geometry force whose mesh is one buffer with a chosen material and transform.
class CMeshForce : public CForceObject
{
public:
    explicit CMeshForce(CTreeModel* pModel) : CForceObject(pModel) { m_eType = Geometry; }
    void CollectRenderBuffersForAO(std::vector<CTreeBuffer*>& vBuffers, std::vector<int>& vIds,
                                   std::vector<bool>& vFlags, std::vector<ZizMatrix4>& vTransforms) override
    {
        vBuffers.push_back(&m_cBuffer);
        vIds.push_back(m_nMaterial);
        vFlags.push_back(false);
        vTransforms.push_back(m_matTransform);
    }
    CTreeBuffer m_cBuffer;
    int m_nMaterial = -1;
    ZizMatrix4 m_matTransform;
};

// Three vertices at the origin facing up, down and sideways.
std::vector<CSkinVertex> ThreeNormals()
{
    std::vector<CSkinVertex> v(3, MakeVertex(ZizVec3(0.0f, 0.0f, 0.0f)));
    v[0].m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
    v[1].m_vecNormal = ZizVec3(0.0f, 0.0f, -1.0f);
    v[2].m_vecNormal = ZizVec3(1.0f, 0.0f, 0.0f);
    for (CSkinVertex& s : v)
        s.m_fAmbientOcclusion = -7.0f;
    return v;
}

class TreeModelAmbientOcclusion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        CTreeModel& cModel = m_cBench.m_cModel;
        FillSkin(m_cSkin, {ZizVec3(-1.0f, -1.0f, 0.0f), ZizVec3(1.0f, -1.0f, 0.0f), ZizVec3(0.0f, 1.0f, 0.0f)},
                 {0, 1, 2});
        for (uint32_t k = 0; k < m_cSkin.m_uiNumVertices; ++k)
            m_cSkin.m_pVertices[k].m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
        CGenerator* pGenerator = CObjectManager::NewGenerator(&cModel, &m_cKind);
        static_cast<CSkinKind*>(m_cBench.AddNode(pGenerator, nullptr))->m_pSkin = &m_cSkin;
        cModel.m_vActiveGenerators = cModel.m_vGenerators;
        cModel.m_sStats.m_cExtents = ZizBox3(ZizVec3(-2.0f, -2.0f, -2.0f), ZizVec3(2.0f, 2.0f, 2.0f));
    }
    void TearDown() override
    {
        m_cBench.m_cModel.m_vForces.clear();
        TestSysApp::Get().Reset();
    }

    // Fills the ambient-occlusion grid with one arrival direction and openness.
    void ConstantGrid(const ZizVec4& vecValue)
    {
        m_cBench.m_cModel.m_nAoVisibilityResolution = 4;
        m_cBench.m_cModel.m_vAoVisibility.assign(64, vecValue);
    }

    SGraphBench m_cBench;
    CSkinKind m_cKind;
    CSkin m_cSkin;
};

} // namespace

TEST_F(TreeModelAmbientOcclusion, ConstantOpenGridGivesOneAndNoGridChangesNothing)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    for (uint32_t k = 0; k < m_cSkin.m_uiNumVertices; ++k)
        m_cSkin.m_pVertices[k].m_fAmbientOcclusion = 0.25f;
    cModel.ComputeAmbientOcclusion();
    EXPECT_EQ(m_cSkin.m_pVertices[0].m_fAmbientOcclusion, 0.25f) << "no grid yet";

    ConstantGrid(ZizVec4(0.0f, 0.0f, 1.0f, 1.0f));
    cModel.ComputeAmbientOcclusion();
    for (uint32_t k = 0; k < m_cSkin.m_uiNumVertices; ++k)
        EXPECT_EQ(m_cSkin.m_pVertices[k].m_fAmbientOcclusion, 1.0f);
}

TEST_F(TreeModelAmbientOcclusion, NormalAgainstArrivalShadesBySidedness)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    CAssets* pAssets = cModel.GetAssets();
    const int nOneSided = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Leaf", -1)].m_nID;
    pAssets->GetMaterial(nOneSided)->m_bTwoSided = false;
    CMeshForce cOneSided(&cModel), cTwoSided(&cModel), cOff(&cModel), cOtherKind(&cModel);
    cOneSided.m_nMaterial = nOneSided;
    cOneSided.m_pAmbientOccluder->SetAsBool(true);
    cTwoSided.m_pIncludeInModel->SetAsBool(true);
    cOtherKind.m_pIncludeInModel->SetAsBool(true);
    cOtherKind.m_eType = CForceObject::Magnet;
    // A transform moving the sample outside the box still reads the border cells.
    cTwoSided.m_matTransform.Translate(10.0f, 0.0f, 0.0f);
    for (CMeshForce* p : {&cOneSided, &cTwoSided, &cOff, &cOtherKind})
    {
        p->m_cBuffer.m_vVertices = ThreeNormals();
        cModel.m_vForces.push_back(p);
    }
    // Everything here is reached from straight above, half open.
    ConstantGrid(ZizVec4(0.0f, 0.0f, 1.0f, 0.5f));
    cModel.ComputeAmbientOcclusion();

    const auto fnValues = [](const CMeshForce& c)
    {
        std::vector<float> v;
        for (const CSkinVertex& s : c.m_cBuffer.m_vVertices)
            v.push_back(s.m_fAmbientOcclusion);
        return v;
    };
    // Facing up (c = 1), down (c = -1) and sideways (c = 0).
    EXPECT_EQ(fnValues(cOneSided), (std::vector<float>{0.0f, 0.5f, 0.25f}));
    EXPECT_EQ(fnValues(cTwoSided), (std::vector<float>{0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(fnValues(cOff), (std::vector<float>{-7.0f, -7.0f, -7.0f}));
    EXPECT_EQ(fnValues(cOtherKind), (std::vector<float>{-7.0f, -7.0f, -7.0f}));
    EXPECT_EQ(cOneSided.m_cBuffer.m_uiRefreshCount, 1u);
    EXPECT_EQ(cOff.m_cBuffer.m_uiRefreshCount, 0u);
    // The generator's skin has no material: two-sided, facing the arrival.
    EXPECT_EQ(m_cSkin.m_pVertices[0].m_fAmbientOcclusion, 0.5f);
}

TEST_F(TreeModelAmbientOcclusion, ClearReachesInactiveGeneratorsComputeDoesNot)
{
    CTreeModel& cModel = m_cBench.m_cModel;
    cModel.m_vActiveGenerators.clear();
    ConstantGrid(ZizVec4(0.0f, 0.0f, 1.0f, 0.5f));
    for (uint32_t k = 0; k < m_cSkin.m_uiNumVertices; ++k)
        m_cSkin.m_pVertices[k].m_fAmbientOcclusion = 0.25f;
    cModel.ComputeAmbientOcclusion();
    EXPECT_EQ(m_cSkin.m_pVertices[0].m_fAmbientOcclusion, 0.25f);
    cModel.ClearAmbientOcclusion();
    for (uint32_t k = 0; k < m_cSkin.m_uiNumVertices; ++k)
        EXPECT_EQ(m_cSkin.m_pVertices[k].m_fAmbientOcclusion, 1.0f);
}
