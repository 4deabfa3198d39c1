#include "tests/assets/mesh/MeshTestFiles.h"

#include "assets/mesh/MeshLoading.h"
#include "model/skin/CSkin.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

namespace
{

// The ray casts need the host's Embree device, which the test host hands out only when asked.
class MeshLodRayCastTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().m_bProvideEmbreeDevice = true; }
    void TearDown() override { TestSysApp::Get().m_bProvideEmbreeDevice = false; }
};

// The unit square in the z = 0 plane, stored at half size with a radius of 2 (so at file size it
// spans 0..1), texture coordinates equal to x and y.
SMeshInfo::SLod UnitQuad()
{
    SMeshInfo::SLod cLod;
    for (const ZizVec2& p : {ZizVec2(0, 0), ZizVec2(1, 0), ZizVec2(1, 1), ZizVec2(0, 1)})
    {
        SMeshAssetVertex v;
        v.m_vecPosition = ZizVec3(p.x, p.y, 0.0f) * 0.5f;
        v.m_vecNormal = ZizVec3(0, 0, 1);
        v.m_vecTexCoords = p;
        v.m_vecUnwrapTexCoords = p;
        cLod.m_vVertices.push_back(v);
    }
    cLod.m_vIndices = {0, 1, 2, 0, 2, 3};
    cLod.m_fOrigScale = 2.0f;
    return cLod;
}

TEST_F(MeshLodRayCastTest, RayOnTheUnitQuadHitsWhereItShould)
{
    SMeshInfo::SLod cLod = UnitQuad();
    CSkinVertex hit;
    CSkinVertexExtra hitExtra;
    EXPECT_FALSE(cLod.m_cRayCastState.Intersect({0.25f, 0.75f, 1}, {0, 0, -1}, hit, hitExtra)) << "never prepared";
    cLod.m_cRayCastState.Prepare(cLod.m_vVertices, cLod.m_vIndices, cLod.m_fOrigScale, cLod.m_boxExtents);
    CSkin* pSkin = cLod.m_cRayCastState.GetSkin();
    cLod.m_cRayCastState.Prepare(cLod.m_vVertices, cLod.m_vIndices, cLod.m_fOrigScale, cLod.m_boxExtents);
    EXPECT_EQ(cLod.m_cRayCastState.GetSkin(), pSkin) << "the skin is built once";
    ASSERT_TRUE(cLod.m_cRayCastState.IsReady());

    for (const ZizVec2& p : {ZizVec2(0.25f, 0.75f), ZizVec2(0.8f, 0.1f), ZizVec2(0.5f, 0.5f)})
    {
        ASSERT_TRUE(cLod.m_cRayCastState.Intersect({p.x, p.y, 3}, {0, 0, -1}, hit, hitExtra));
        EXPECT_NEAR(hit.m_vecPosition.x, p.x, 1e-6f);
        EXPECT_NEAR(hit.m_vecPosition.y, p.y, 1e-6f);
        EXPECT_NEAR(hit.m_vecPosition.z, 0.0f, 1e-6f);
        EXPECT_NEAR(hit.m_vecTexCoord.x, p.x, 1e-5f);
        EXPECT_NEAR(hit.m_vecTexCoord.y, p.y, 1e-5f);
        EXPECT_NEAR(hit.m_vecNormal.z, 1.0f, 1e-5f);
    }
    EXPECT_FALSE(cLod.m_cRayCastState.Intersect({1.5f, 0.5f, 3}, {0, 0, -1}, hit, hitExtra));

    // A copy shares nothing and starts idle; ending keeps the skin.
    const SMeshInfo::SLod cCopy = cLod;
    EXPECT_EQ(cCopy.m_cRayCastState.GetSkin(), nullptr);
    EXPECT_EQ(cCopy.m_vVertices.size(), 4u);
    cLod.m_cRayCastState.End();
    EXPECT_FALSE(cLod.m_cRayCastState.IsReady());
    EXPECT_NE(cLod.m_cRayCastState.GetSkin(), nullptr);
}

TEST_F(MeshLodRayCastTest, LoadingAttachesFileAnchorsToTheirTriangles)
{
    CMeshTestFolder cFolder;
    SMeshInfo cMesh;
    cMesh.m_vLods[0].m_strFilename = cFolder.Write(
        "a.xml", "<VerdeluneRaw><Objects><Object ID=\"1\">"
                 "<Points Count=\"4\"><X>0 4 4 0 </X><Y>0 0 4 4 </Y><Z>0 0 0 0 </Z></Points>"
                 "<Vertices Count=\"4\"><NormalZ>1 1 1 1 </NormalZ></Vertices>"
                 "<Triangles Count=\"2\"><PointIndices>0 1 2 0 2 3 </PointIndices>"
                 "<VertexIndices>0 1 2 0 2 3 </VertexIndices></Triangles>"
                 "<LeafReferences Count=\"1\" Material=\"5\"><X>3 </X><Y>1 </Y><Z>0.5 </Z></LeafReferences>"
                 "</Object></Objects></VerdeluneRaw>");
    ASSERT_TRUE(MeshLoading::LoadMesh(&cMesh, SMeshLoadSettings(), 0));
    const SMeshInfo::SLod& cLod = cMesh.m_vLods[0];
    ASSERT_EQ(cLod.m_v3dAnchors.size(), 1u);
    const SMeshInfo::S3dAnchor& a = cLod.m_v3dAnchors[0];
    ASSERT_EQ(a.m_nIndexPos, 0) << "the anchor lies over the first triangle";
    // The projection (3, 1, 0) in the triangle (0,0), (4,0), (4,4).
    EXPECT_NEAR(a.m_vecPoint.x, 0.25f, 1e-5f);
    EXPECT_NEAR(a.m_vecPoint.y, 0.5f, 1e-5f);
    EXPECT_NEAR(a.m_vecPoint.z, 0.25f, 1e-5f);
    EXPECT_NEAR(std::abs(a.m_vecTriangleNormal.z), 1.0f, 1e-5f);
    EXPECT_NEAR(a.m_fDistance, ZizVec3(3, 1, 0.5f).Length() / cLod.m_fOrigScale, 1e-5f);
    EXPECT_FALSE(cLod.m_cRayCastState.IsReady()) << "the ray caster is ended after attaching";
}

} // namespace
