#include "assets/SMeshInfo.h"
#include "assets/mesh/CObjMeshFile.h"
#include "generators/leaves/CFinNode.h"
#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/leafmesh/LeavesOnParent.h"
#include "tests/support/TestSysApp.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

TEST_F(SLeavesOnParent, MeshIdsChooseTheSimpleLeafOrNothing)
{
    CLeafMeshNode& cLeaf = *m_vLeaves[0];
    const SMeshInfo::SLod& sSimple = m_cModel.m_sDefaultMesh.m_vLods[0];
    ZizMatrix3 M(true);
    ZizVec3 vecUp(0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(cLeaf.ComputeLeafMeshBasics(M, 0.0f, vecUp));
    struct SCase
    {
        int m_nMeshId;
        size_t m_uiVertices;
        size_t m_uiIndices;
    };
    for (const SCase& c :
         {SCase{-3, sSimple.m_vVertices.size(), sSimple.m_vIndices.size()}, SCase{99, 0, 0}, SCase{-1, 0, 0}})
    {
        cLeaf.m_sFirstLod.m_nMeshLod = 5;
        cLeaf.ComputeLeafMesh(c.m_nMeshId, cLeaf.m_sFirstLod, 0.0f, M, 0.0f, vecUp, ZizVec3());
        EXPECT_EQ(cLeaf.m_sFirstLod.m_cSkin.m_uiNumVertices, c.m_uiVertices) << c.m_nMeshId;
        EXPECT_EQ(cLeaf.m_sFirstLod.m_cSkin.m_uiNumIndices, c.m_uiIndices) << c.m_nMeshId;
        EXPECT_EQ(cLeaf.m_sFirstLod.m_cBackSkin.m_uiNumVertices, 0u) << "no back material";
    }
    // Only a built leaf records its level.
    cLeaf.ComputeLeafMesh(-3, cLeaf.m_sFirstLod, 0.0f, M, 0.0f, vecUp, ZizVec3());
    EXPECT_EQ(cLeaf.m_sFirstLod.m_nMeshLod, 0);
}

TEST_F(SLeavesOnParent, SkinStageBuildsEveryLeafFromItsMeshAroundItsPosition)
{
    ComputeSerially();
    for (const auto& pLeaf : m_vLeaves)
    {
        const CSkin& cSkin = pLeaf->m_sFirstLod.m_cSkin;
        ASSERT_EQ(cSkin.m_uiNumVertices, m_cModel.m_sDefaultMesh.m_vLods[0].m_vVertices.size());
        EXPECT_TRUE(pLeaf->ValidToRender());
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        {
            // The pivot is the leaf's position and no vertex lies beyond the deformed leaf's reach.
            ExpectVec(cSkin.m_pVertices[i].m_vecAnchor, pLeaf->m_vecPosition);
            EXPECT_LT((cSkin.m_pVertices[i].m_vecPosition - pLeaf->m_vecPosition).Length(), 2.0f * pLeaf->m_fSize);
        }
    }
}

TEST_F(SLeavesOnParent, LeavesAreIdenticalPerSeedSeriallyAndInParallel)
{
    ComputeSerially();
    const std::vector<unsigned char> vSerial = SkinBytes();
    ASSERT_FALSE(vSerial.empty());
    ComputeSerially();
    EXPECT_TRUE(SkinBytes() == vSerial) << "a second serial compute differs";
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        ComputeInParallel();
        EXPECT_TRUE(SkinBytes() == vSerial) << "parallel run " << nRun << " differs";
    }
}

TEST_F(SLeavesOnParent, SkinsWrittenAsObjAreReadBackWithLeavesTimesMeshCounts)
{
    ComputeSerially();
    SMeshInfo sAll;
    sAll.m_vLods.resize(1);
    SMeshInfo::SLod& sLod = sAll.m_vLods[0];
    for (const auto& pLeaf : m_vLeaves)
    {
        const CSkin& cSkin = pLeaf->m_sFirstLod.m_cSkin;
        const uint32_t uiBase = static_cast<uint32_t>(sLod.m_vVertices.size());
        for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        {
            SMeshAssetVertex v;
            v.m_vecPosition = cSkin.m_pVertices[i].m_vecPosition;
            v.m_vecNormal = cSkin.m_pVertices[i].m_vecNormal;
            v.m_vecTexCoords = cSkin.m_pVertices[i].m_vecTexCoord;
            sLod.m_vVertices.push_back(v);
        }
        for (uint32_t k = 0; k < cSkin.m_uiNumIndices; ++k)
            sLod.m_vIndices.push_back(uiBase + cSkin.m_pIndices[k]);
    }
    QTemporaryDir cFolder;
    ASSERT_TRUE(cFolder.isValid());
    const std::string strPath = cFolder.filePath("leaves.obj").toStdString();
    ASSERT_TRUE(CObjMeshFile::Save(sAll, 0, strPath, false));

    Assimp::Importer cImporter;
    const aiScene* pScene = cImporter.ReadFile(strPath, aiProcess_JoinIdenticalVertices);
    ASSERT_NE(pScene, nullptr) << cImporter.GetErrorString();
    unsigned int uiVertices = 0, uiFaces = 0;
    for (unsigned int m = 0; m < pScene->mNumMeshes; ++m)
    {
        uiVertices += pScene->mMeshes[m]->mNumVertices;
        uiFaces += pScene->mMeshes[m]->mNumFaces;
    }
    const SMeshInfo::SLod& sSimple = m_cModel.m_sDefaultMesh.m_vLods[0];
    EXPECT_EQ(uiVertices, c_nLeaves * sSimple.m_vVertices.size());
    EXPECT_EQ(uiFaces, c_nLeaves * sSimple.m_vIndices.size() / 3);
}

TEST_F(SLeavesOnParent, FallenLeafLiesWithItsLowestPointOnItsAnchor)
{
    CLeafMeshNode& cLeaf = *m_vLeaves[3];
    ZizMatrix3 M(true);
    M.Rotate(ZizVec3(1.0f, 1.0f, 0.0f).Normalized(), 35.0f);
    cLeaf.m_vecPosition = ZizVec3(1.0f, 2.0f, 0.0f);
    cLeaf.m_fSize = 1.5f;
    cLeaf.m_bFallen = true;
    const ZizVec3 vecUp(0.0f, 0.0f, 1.0f);
    cLeaf.ComputeLeafMesh(-3, cLeaf.m_sFirstLod, 0.0f, M, 0.0f, vecUp, ZizVec3());
    const CSkin& cSkin = cLeaf.m_sFirstLod.m_cSkin;
    ASSERT_GT(cSkin.m_uiNumVertices, 0u);
    float fLowest = cSkin.m_pVertices[0].m_vecPosition.z;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
    {
        fLowest = std::min(fLowest, cSkin.m_pVertices[i].m_vecPosition.z);
        EXPECT_EQ(cSkin.m_pVertices[i].m_vecWindExtraXY.x, 0.0f) << "a fallen leaf has no wind weight";
    }
    EXPECT_NEAR(fLowest, 0.0f, 1e-5f);
}

TEST(CLeafMeshLightingTest, UnifyOneGivesEveryVertexTheAverageNormal)
{
    CSkin cSkin = FlatSkin({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0), ZizVec3(0, 1, 0)});
    cSkin.m_pVertices[0].m_vecNormal = ZizVec3(1, 0, 1).Normalized();
    cSkin.m_pVertices[1].m_vecNormal = ZizVec3(-1, 0, 1).Normalized();
    cSkin.m_pVertices[2].m_vecNormal = ZizVec3(0, 1, 1).Normalized();
    const ZizVec3 vecAverage =
        (cSkin.m_pVertices[0].m_vecNormal + cSkin.m_pVertices[1].m_vecNormal + cSkin.m_pVertices[2].m_vecNormal)
            .Normalized();
    CLeafMeshNode::UnifyNormals(1.0f, &cSkin, 0, 3);
    for (uint32_t i = 0; i < 3; ++i)
    {
        const CSkinVertex& v = cSkin.m_pVertices[i];
        ExpectVec(v.m_vecNormal, vecAverage);
        EXPECT_NEAR(v.m_vecNormal.Dot(v.m_vecTangent), 0.0f, 1e-5f) << "the frame stays square";
        EXPECT_NEAR(v.m_vecNormal.Dot(v.m_vecBinormal), 0.0f, 1e-5f);
    }
    // An amount of 0 only squares the frame up: the normals keep their directions.
    CSkin cKept = FlatSkin({ZizVec3(0, 0, 0), ZizVec3(1, 0, 0)});
    cKept.m_pVertices[1].m_vecNormal = ZizVec3(0, 1, 1).Normalized();
    CLeafMeshNode::UnifyNormals(0.0f, &cKept, 0, 2);
    ExpectVec(cKept.m_pVertices[1].m_vecNormal, ZizVec3(0, 1, 1).Normalized());
}

TEST(CLeafMeshLightingTest, ParentPuffinessTurnsNormalsAwayFromOrTowardTheCentre)
{
    const std::vector<ZizVec3> vPositions = {ZizVec3(1, 0, 0), ZizVec3(0, -2, 0), ZizVec3(1, 1, 1),
                                             ZizVec3(0.01f, 0, 0)};
    struct SCase
    {
        float m_fAmount;
        float m_fSign;
    };
    for (const SCase& c : {SCase{1.0f, 1.0f}, SCase{-1.0f, -1.0f}})
    {
        CSkin cSkin = FlatSkin(vPositions);
        CLeafMeshNode::ComputeParentPuffiness(c.m_fAmount, ZizVec3(9, 9, 9), ZizVec3(), 1.0f, &cSkin, 0, 4);
        for (size_t i = 0; i < 3; ++i)
            ExpectVec(cSkin.m_pVertices[i].m_vecNormal, vPositions[i].Normalized() * c.m_fSign);
        // Within the size's tiny radius of the centre nothing turns.
        ExpectVec(cSkin.m_pVertices[3].m_vecNormal, ZizVec3(0, 0, 1));
    }
    CSkin cHalf = FlatSkin({ZizVec3(1, 0, 0)});
    CLeafMeshNode::ComputeParentPuffiness(0.5f, ZizVec3(), ZizVec3(), 1.0f, &cHalf, 0, 1);
    ExpectVec(cHalf.m_pVertices[0].m_vecNormal, ZizVec3(1, 0, 1).Normalized());
}

TEST(CLeafMeshLightingTest, PuffinessBendsNormalsOutOfTheRangesCentre)
{
    const std::vector<ZizVec3> vSquare = {ZizVec3(-1, -1, 0), ZizVec3(1, -1, 0), ZizVec3(1, 1, 0), ZizVec3(-1, 1, 0),
                                          ZizVec3(0, 0, 0)};
    // A large amount turns every normal onto its direction from the box centre; the centre keeps its own.
    CSkin cSkin = FlatSkin(vSquare);
    CLeafMeshNode::ComputePuffiness(100.0f, &cSkin, 0, 5);
    for (size_t i = 0; i < 4; ++i)
        ExpectVec(cSkin.m_pVertices[i].m_vecNormal, vSquare[i].Normalized());
    ExpectVec(cSkin.m_pVertices[4].m_vecNormal, ZizVec3(0, 0, 1));

    // Amount 0, or all vertices at one point, leave the normals alone; a range leaves the rest alone.
    CSkin cZero = FlatSkin(vSquare);
    CFinNode::ComputePuffiness(0.0f, &cZero, 0, 5);
    CSkin cPoint = FlatSkin({ZizVec3(2, 2, 2), ZizVec3(2, 2, 2)});
    CFinNode::ComputePuffiness(1.0f, &cPoint, 0, 2);
    CSkin cRange = FlatSkin(vSquare);
    CFinNode::ComputePuffiness(100.0f, &cRange, 2, 2);
    for (const ZizVec3& n : Normals(cZero))
        ExpectVec(n, ZizVec3(0, 0, 1));
    for (const ZizVec3& n : Normals(cPoint))
        ExpectVec(n, ZizVec3(0, 0, 1));
    ExpectVec(cRange.m_pVertices[0].m_vecNormal, ZizVec3(0, 0, 1));
    ExpectVec(cRange.m_pVertices[4].m_vecNormal, ZizVec3(0, 0, 1));
    ExpectVec(cRange.m_pVertices[2].m_vecNormal, ZizVec3(1, 0, 0));
}
