#pragma once

#include "generators/leaves/CLeafMeshNode.h"
#include "model/generation/CGenerator.h"
#include "model/skin/CSkinVertex.h"
#include "model/tree/CTreeModel.h"
#include "tests/generators/leafmesh/LeafTestParent.h"
#include "tests/support/TestSysApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

enum ELeafTestRecord
{
    R_SIZE = 0,
    R_FOLD = 14,
    R_CURL = 15,
    R_SCALE_X = 16,
    R_VERTEX_AMOUNT = 19,
    R_VERTEX_NOISE = 20,
    R_TWIST = 66,
    R_UNIFICATION = 73,
    R_SENSITIVITY_ANCHOR = 74
};

template <typename T> ZizVariant Value(T v)
{
    ZizVariant cValue;
    cValue = v;
    return cValue;
}

// Leaves on the test parent, each at its own spot and turn, with fold, curl, twist and vertex
// noise on so that every deformation path runs.
struct SLeavesOnParent : ::testing::Test
{
    static constexpr int c_nLeaves = 12;

    SLeavesOnParent() : m_cGenerator(&m_cModel, m_cModel.GetNodeTemplate("Leaf Mesh"))
    {
        TestSysApp::Get();
        for (int i = 0; i < c_nLeaves; ++i)
        {
            m_vLeaves.push_back(std::make_unique<CLeafMeshNode>());
            CLeafMeshNode& cLeaf = *m_vLeaves.back();
            for (COffsetProperty& cProperty : cLeaf.m_aOffsetProperties)
                cProperty.SetValue(Value(0.0f));
            Set(cLeaf, R_SIZE, 1.0f + 0.1f * static_cast<float>(i));
            for (int a = 0; a < 3; ++a)
                Set(cLeaf, R_SCALE_X + a, 1.0f);
            Set(cLeaf, R_FOLD, 0.3f);
            Set(cLeaf, R_CURL, 0.2f);
            Set(cLeaf, R_TWIST, 0.1f);
            Set(cLeaf, R_VERTEX_AMOUNT, 0.05f);
            Set(cLeaf, R_VERTEX_NOISE, 0.5f);
            cLeaf.m_aOffsetProperties[R_UNIFICATION].SetValue(Value(static_cast<int>(CNode::ANCHOR_NONE)));
            cLeaf.m_aOffsetProperties[R_SENSITIVITY_ANCHOR].SetValue(Value(static_cast<int>(CNode::ANCHOR_NONE)));
            cLeaf.m_aOffsetProperties[CLeafMeshNode::LIGHTING_PARENT_PUFFINESS_ANCHOR].SetValue(
                Value(static_cast<int>(CNode::ANCHOR_NONE)));
            cLeaf.SetGenerator(&m_cGenerator);
            m_cParent.AddChild(&cLeaf, true);
            cLeaf.m_matStart.SetIdentity();
            cLeaf.m_matStart.Rotate(ZizVec3(1.0f, 2.0f, 3.0f).Normalized(), 25.0f * static_cast<float>(i));
            cLeaf.m_vecStartPos = ZizVec3(static_cast<float>(i), 1.0f, 2.0f + 0.5f * static_cast<float>(i));
            cLeaf.m_nSpotValue = i % 2;
            cLeaf.m_uiSeedId = 17u * static_cast<unsigned int>(i);
        }
    }
    ~SLeavesOnParent() override
    {
        for (auto& pLeaf : m_vLeaves)
        {
            m_cParent.RemoveChild(pLeaf.get(), true);
            pLeaf->SetGenerator(nullptr);
        }
    }
    static void Set(CLeafMeshNode& cLeaf, int nRecord, float fValue)
    {
        cLeaf.m_aOffsetProperties[nRecord].SetValue(Value(fValue));
    }
    // Every front-skin vertex of every leaf, byte for byte.
    std::vector<unsigned char> SkinBytes() const
    {
        std::vector<unsigned char> vBytes;
        for (const auto& pLeaf : m_vLeaves)
        {
            const CSkin& cSkin = pLeaf->m_sFirstLod.m_cSkin;
            const auto* pFirst = reinterpret_cast<const unsigned char*>(cSkin.m_pVertices);
            vBytes.insert(vBytes.end(), pFirst, pFirst + cSkin.m_uiNumVertices * sizeof(CSkinVertex));
        }
        return vBytes;
    }
    void ComputeSerially()
    {
        for (auto& pLeaf : m_vLeaves)
            pLeaf->ComputeSkin();
    }
    void ComputeInParallel()
    {
        std::vector<std::thread> vThreads;
        for (auto& pLeaf : m_vLeaves)
            vThreads.emplace_back([pNode = pLeaf.get()] { pNode->ComputeSkin(); });
        for (std::thread& cThread : vThreads)
            cThread.join();
    }

    CTreeModel m_cModel;
    CGenerator m_cGenerator;
    CLeafTestParent m_cParent;
    std::vector<std::unique_ptr<CLeafMeshNode>> m_vLeaves;
};

inline std::vector<ZizVec3> Normals(const CSkin& cSkin)
{
    std::vector<ZizVec3> v;
    for (uint32_t i = 0; i < cSkin.m_uiNumVertices; ++i)
        v.push_back(cSkin.m_pVertices[i].m_vecNormal);
    return v;
}

// A skin with the given positions, every normal along +z and tangent along +x.
inline CSkin FlatSkin(const std::vector<ZizVec3>& vPositions)
{
    CSkin cSkin;
    cSkin.SetNumVertices(static_cast<uint32_t>(vPositions.size()));
    for (size_t i = 0; i < vPositions.size(); ++i)
    {
        CSkinVertex& v = cSkin.m_pVertices[i];
        v.m_vecPosition = vPositions[i];
        v.m_vecNormal = ZizVec3(0.0f, 0.0f, 1.0f);
        v.m_vecTangent = ZizVec3(1.0f, 0.0f, 0.0f);
        v.m_vecBinormal = ZizVec3(0.0f, 1.0f, 0.0f);
    }
    return cSkin;
}

inline void ExpectVec(const ZizVec3& a, const ZizVec3& b, float fTolerance = 1e-5f)
{
    EXPECT_NEAR(a.x, b.x, fTolerance);
    EXPECT_NEAR(a.y, b.y, fTolerance);
    EXPECT_NEAR(a.z, b.z, fTolerance);
}
