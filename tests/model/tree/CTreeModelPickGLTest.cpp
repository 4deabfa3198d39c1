#include "ziz/gl/ZizOpenGL.h"

#include "tests/model/GraphBench.h"
#include "tests/model/SkinTestMeshes.h"

#include "model/generation/CObjectManager.h"
#include "render/CShader.h"
#include "render/CShaderConstants.h"
#include "scene/ZizCameraDescription.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{

// A node kind drawn from one skin of its own, which it puts into its generator's buffers; the
// switches make it a mesh or a batched kind.
class CQuadKind : public CBareNode
{
public:
    std::string GetType() const override { return "Quad"; }
    CNode* Clone() const override { return new CQuadKind(*this); }
    void GetRenderedSkins(std::vector<CSkin*>& vSkins) override
    {
        if (m_pSkin != nullptr)
            vSkins.push_back(m_pSkin);
    }
    void FillTreeBuffers(int nNodeIndex, int nLod, int nBucket, int nBucketCount, bool) override
    {
        if (m_pSkin != nullptr && nNodeIndex % nBucketCount == nBucket)
            GetGenerator()->ContributeSkinToBuffer(RENDER_STAGE_BRANCH, nNodeIndex, -1, nLod, nBucket, 0, m_pSkin);
    }
    bool IsMeshNode() const override { return m_bMesh; }
    bool IsBatched() const override { return m_bBatched; }

    CSkin* m_pSkin = nullptr;
    bool m_bMesh = false;
    bool m_bBatched = false;
};

// Three generators of flat rectangles, drawn in window pixels (origin lower left, larger z
// nearer): Branches (a mesh kind) with two nodes, Fronds with two nodes, the second in front of
// Branches' second, and Twigs, a batched kind with one node.
struct SPickScene
{
    SPickScene()
    {
        TestSysApp::Get().Reset();
        m_cMesh.m_bMesh = true;
        m_cBatched.m_bBatched = true;
        m_pBranches = AddGenerator("Branches", m_cMesh);
        m_pFronds = AddGenerator("Fronds", m_cPlain);
        m_pTwigs = AddGenerator("Twigs", m_cBatched);
        AddQuad(m_pBranches, 10, 30, 20, 100, 0);
        AddQuad(m_pBranches, 40, 60, 20, 100, 0);
        AddQuad(m_pFronds, 80, 110, 40, 70, 0);
        AddQuad(m_pFronds, 45, 55, 80, 100, 1);
        AddQuad(m_pTwigs, 100, 120, 5, 30, 0);
        m_cBench.m_cModel.m_vActiveGenerators = m_cBench.m_cModel.m_vGenerators;
        for (CGenerator* pGenerator : m_cBench.m_cModel.m_vGenerators)
        {
            pGenerator->m_bComputed = true;
            pGenerator->m_bBuffersChanged = true;
        }
    }

    CGenerator* AddGenerator(const std::string& strName, CQuadKind& cKind)
    {
        CGenerator* pGenerator = CObjectManager::NewGenerator(&m_cBench.m_cModel, &cKind);
        pGenerator->SetName(strName);
        return pGenerator;
    }

    void AddQuad(CGenerator* pGenerator, float fX0, float fX1, float fY0, float fY1, float fZ)
    {
        CSkin& cSkin = m_dSkins.emplace_back();
        FillSkin(cSkin, {ZizVec3(fX0, fY0, fZ), ZizVec3(fX1, fY0, fZ), ZizVec3(fX1, fY1, fZ), ZizVec3(fX0, fY1, fZ)},
                 {0, 1, 2, 0, 2, 3});
        static_cast<CQuadKind*>(m_cBench.AddNode(pGenerator, nullptr))->m_pSkin = &cSkin;
    }

    CQuadKind m_cMesh, m_cPlain, m_cBatched;
    std::deque<CSkin> m_dSkins;
    SGraphBench m_cBench;
    CGenerator* m_pBranches;
    CGenerator* m_pFronds;
    CGenerator* m_pTwigs;
};

// The window's programs and the generators' buffers, as a view has them before it picks.
void PrepareDrawing(CTreeModel& cModel)
{
    TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
    TestSysApp::Get().m_bVBOsActive = true;
    cModel.InitOpenGL();
    ASSERT_TRUE(cModel.LoadShaders());
    cModel.ClearDisplayListsNow();
    cModel.CreateVertexBuffers(0, false);
}

// The view's picking draw of the model ahead of the pick: its shader variables for this camera.
void PreparePickFramebuffer(int nSize, CTreeModel& cModel, ZizCameraDescription& cCamera)
{
    glViewport(0, 0, nSize, nSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, nSize, 0, nSize, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cCamera.CollectFromOpenGL(nSize, nSize);
    cCamera.m_bPicking = true;
    cModel.Draw3D(10000000, false, &cCamera, false);
}

} // namespace

TEST(CTreeModelPickGL, APixelPicksTheGeneratorAndNodeDrawnThereAndTheBackgroundNothing)
{
    GLTestContext cContext(128, 128);
    ASSERT_TRUE(cContext.IsValid());
    cContext.MakeCurrent();
    SPickScene scene;
    CTreeModel& cModel = scene.m_cBench.m_cModel;
    PrepareDrawing(cModel);
    ZizCameraDescription cCamera;
    const std::vector<CNode*>& vBranches = scene.m_pBranches->GetGeneratedNodes();
    const std::vector<CNode*>& vFronds = scene.m_pFronds->GetGeneratedNodes();
    struct SCase
    {
        int m_nX, m_nY;
        bool m_bPickNode, m_bMeshOnly;
        CGenerator* m_pGenerator;
        CNode* m_pNode;
    };
    const SCase aCases[] = {
        {20, 60, true, false, scene.m_pBranches, vBranches[0]},
        {50, 60, true, false, scene.m_pBranches, vBranches[1]},
        {95, 50, true, false, scene.m_pFronds, vFronds[0]},
        {50, 90, true, false, scene.m_pFronds, vFronds[1]},
        {50, 90, true, true, scene.m_pBranches, vBranches[1]},
        {50, 90, false, false, scene.m_pFronds, nullptr},
        {110, 20, true, false, scene.m_pTwigs, nullptr},
        {5, 5, true, false, nullptr, nullptr},
        {70, 120, true, false, nullptr, nullptr},
    };
    for (const SCase& sCase : aCases)
    {
        SCOPED_TRACE(std::to_string(sCase.m_nX) + "," + std::to_string(sCase.m_nY) +
                     (sCase.m_bMeshOnly ? " mesh only" : ""));
        PreparePickFramebuffer(128, cModel, cCamera);
        CGenerator* pGenerator = scene.m_pTwigs;
        CNode* pNode = vBranches[0];
        float fDepth = -1.0f;
        cModel.m_nPickedMaterialId = 5;
        cModel.Pick(pGenerator, pNode, fDepth, &cCamera, sCase.m_nX, sCase.m_nY, sCase.m_bPickNode, sCase.m_bMeshOnly);
        EXPECT_EQ(sCase.m_pGenerator, pGenerator);
        EXPECT_EQ(sCase.m_pNode, pNode);
        // A hit names the material of the buffer under the pixel (the default, 0), a miss none.
        EXPECT_EQ(sCase.m_pGenerator ? 0 : -1, cModel.m_nPickedMaterialId);
        EXPECT_EQ(-1, cModel.m_nPickedMaterialPropertyIndex);
        if (sCase.m_pGenerator == nullptr)
            EXPECT_FLOAT_EQ(1.0f, fDepth) << "the background is at the far plane";
        else
            EXPECT_LT(fDepth, 1.0f);
    }

    // A hidden generator is neither drawn nor claims its pixels.
    scene.m_pTwigs->Hide(true);
    PreparePickFramebuffer(128, cModel, cCamera);
    CGenerator* pGenerator = nullptr;
    CNode* pNode = nullptr;
    float fDepth = 0.0f;
    cModel.Pick(pGenerator, pNode, fDepth, &cCamera, 110, 20, true, false);
    EXPECT_EQ(nullptr, pGenerator);
    EXPECT_EQ(GL_NO_ERROR, glGetError());
    CShader::UnBind();
    g_cShaderConstants = CShaderConstants();
    TestSysApp::Get().m_strExePath.clear();
    TestSysApp::Get().m_bVBOsActive = false;
    cContext.DoneCurrent();
}
