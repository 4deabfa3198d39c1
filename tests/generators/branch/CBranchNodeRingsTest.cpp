#include "generators/stitch/CStitchNode.h"
#include "model/node/CNodeRecords.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "tests/generators/branch/BranchTestPlant.h"

#include <cmath>

namespace
{

struct SRingsFixture : SBranchSpineFixture
{
    SRingsFixture()
    {
        // Nine vertices a ring: the absolute count, plus one for the seam.
        PlainRings(8);
        LayUpright(5);
    }

    // n samples one unit apart up the Z axis, with identity frames.
    void LayUpright(int n, float fBase = 1.0f)
    {
        std::vector<ZizVec3> vPoints;
        for (int i = 0; i < n; ++i)
            vPoints.emplace_back(0.0f, 0.0f, fBase + static_cast<float>(i));
        LaySpine(vPoints);
    }

    void Build()
    {
        m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
        m_cNode.ComputeBranchRings(m_cNode.m_sLod, 0.0f, 0, STexCoordValues());
        CBranchNode::ComputeBranchTriangles(m_cNode.m_sLod);
    }

    const CSkin& Skin() const { return m_cNode.m_sLod.m_cSkin; }
    const CSpineVertex& Sample(size_t i) const { return m_cNode.m_sLod.m_vSpineSamples[i]; }
    // Vertex j of ring i, relative to its ring centre.
    ZizVec3 Offset(size_t i, int j) const
    {
        return Skin().m_pVertices[Sample(i).m_uiRingStart + static_cast<uint32_t>(j)].m_vecPosition -
               Sample(i).m_vecPosition;
    }
};

} // namespace

TEST_F(SRingsFixture, RingVerticesLieAtTheSampleRadiusAndTheSeamVerticesCoincide)
{
    // The node's box is padded for displacement by 0.75 (|amount| + |fine amount|).
    SetFloat("Displacement:Amount", 0.2f);
    SetFloat("Displacement:Fine:Amount", -0.2f);
    Build();
    ASSERT_EQ(Skin().m_uiNumVertices, 5u * 9u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Sample(i).m_nRingVertices, 9);
        EXPECT_EQ(Sample(i).m_uiRingStart, 9u * i);
        EXPECT_FLOAT_EQ(Sample(i).GetRadius(), 0.5f);
        for (int j = 0; j < 9; ++j)
        {
            const ZizVec3 d = Offset(i, j);
            EXPECT_NEAR(d.Length(), 0.5f, 1e-5f) << i << "," << j;
            EXPECT_NEAR(d.z, 0.0f, 1e-6f);
            const float fAngle = 6.2831853f * static_cast<float>(j) / 8.0f;
            EXPECT_NEAR(d.x, 0.5f * std::cos(fAngle), 1e-5f);
            EXPECT_NEAR(d.y, 0.5f * std::sin(fAngle), 1e-5f);
            const CSkinVertexExtra& e = Skin().m_pVertexExtras[Sample(i).m_uiRingStart + static_cast<uint32_t>(j)];
            EXPECT_FLOAT_EQ(e.m_vecAux.x, static_cast<float>(j) / 8.0f);
            EXPECT_EQ(e.m_vecSpinePosition, Sample(i).m_vecPosition);
        }
        const ZizVec3 vecSeam = Offset(i, 8) - Offset(i, 0);
        EXPECT_LT(vecSeam.Length(), 1e-5f);
    }
    const ZizBox3 cBox = m_cNode.GetExtents();
    EXPECT_NEAR(cBox.m_vecMin.x, -0.8f, 1e-5f);
    EXPECT_NEAR(cBox.m_vecMax.z, 5.3f, 1e-5f);
}

TEST_F(SRingsFixture, StripsAndQuadsJoinConsecutiveRingsFacingOutwards)
{
    Build();
    auto ExpectOutward = [&]()
    {
        ASSERT_EQ(Skin().GetNumTriangles(), 2u * 8u * 4u);
        for (uint32_t t = 0; t < Skin().GetNumTriangles(); ++t)
        {
            const ZizVec3 a = Skin().m_pVertices[Skin().m_pIndices[3 * t]].m_vecPosition;
            const ZizVec3 b = Skin().m_pVertices[Skin().m_pIndices[3 * t + 1]].m_vecPosition;
            const ZizVec3 c = Skin().m_pVertices[Skin().m_pIndices[3 * t + 2]].m_vecPosition;
            const ZizVec3 vecNormal = (b - a).Cross(c - a);
            const ZizVec3 vecCentre = (a + b + c) * (1.0f / 3.0f);
            EXPECT_GT(vecNormal.Dot(ZizVec3(vecCentre.x, vecCentre.y, 0.0f)), 0.0f) << t;
        }
    };
    ExpectOutward();
    m_cNode.ComputeBranchQuads(m_cNode.m_sLod);
    ASSERT_EQ(Skin().m_uiNumQuadIndices, 4u * 8u * 4u);
    ExpectOutward();
}

TEST_F(SRingsFixture, SquashFlattensTheRingTowardItsXAxisAndNeverBeyondNineHundredNinetyNineThousandths)
{
    FlatProfile("Skin:Squash:Amount", 1.0f);
    struct SCase
    {
        float m_fAmount;
        float m_fExpectedY; // of the vertex a quarter turn round, radius 0.5
    };
    const SCase aCases[] = {{0.5f, 0.25f}, {1.0f, 0.0005f}, {3.0f, 0.0005f}};
    for (const SCase& c : aCases)
    {
        SetFloat("Skin:Squash:Amount", c.m_fAmount);
        Build();
        EXPECT_NEAR(Offset(2, 2).y, c.m_fExpectedY, 1e-5f) << c.m_fAmount;
        EXPECT_GT(Offset(2, 2).y, 0.0f) << c.m_fAmount;
        EXPECT_NEAR(Offset(2, 0).x, 0.5f, 1e-6f) << c.m_fAmount; // on the squash axis: untouched
    }
}

TEST_F(SRingsFixture, RadiusFollowsTheProfileLengthCompensationAndTheOriginFloor)
{
    // The profile falls linearly from 1 to 0; full compensation holds the base radius.
    auto* pRadius = static_cast<CSplineProperty*>(Property("Skin:Radius:Absolute"));
    ZizBezierSpline* pCurve = pRadius->GetProfileSpline();
    pCurve->Reset();
    pCurve->AddControlPoint(ZizVec2(0.0f, 1.0f), ZizVec2(1.0f, -1.0f), 0.3f);
    pCurve->AddControlPoint(ZizVec2(1.0f, 0.0f), ZizVec2(1.0f, -1.0f), 0.3f);
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    EXPECT_NEAR(Sample(2).GetRadius(), 0.25f, 1e-3f);
    EXPECT_NEAR(Sample(4).GetRadius(), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(m_cNode.m_fLargestRadius, 0.5f);

    m_cNode.m_fLengthCompensation = 1.0f;
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    EXPECT_FLOAT_EQ(Sample(4).GetRadius(), 0.5f);

    // A sample at the origin never gets less than 1e-4 of the spine length.
    m_cNode.m_fRadius = 0.0f;
    LayUpright(5, 0.0f);
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    EXPECT_FLOAT_EQ(Sample(0).GetRadius(), 4.0e-4f);
    EXPECT_FLOAT_EQ(Sample(0).GetSecondRadius(), 4.0e-4f);
    EXPECT_EQ(Sample(1).GetRadius(), 0.0f);
}

TEST_F(SRingsFixture, FlaresBulgeAndPinchTheBaseAndFadeOutAtTheirHeight)
{
    SetFloat("Displacement:Flares:Radius", 1.0f);
    SetFloat("Displacement:Flares:Height", 0.5f);
    SetFloat("Displacement:Flares:Pinch", 1.0f);
    SetFloat("Displacement:Flares:Noise scale", 3.0f);
    FlatProfile("Displacement:Flares:Pinch", 1.0f);
    FlatProfile("Displacement:Flares:Height", 1.0f);
    SetInt("Segments:Radial:Absolute", 33);
    Build();
    float fLow = 1.0f, fHigh = 0.0f;
    for (int j = 0; j < 33; ++j)
    {
        fLow = std::min(fLow, Offset(0, j).Length());
        fHigh = std::max(fHigh, Offset(0, j).Length());
        // At and beyond the flare height the ring is round again.
        EXPECT_NEAR(Offset(2, j).Length(), 0.5f, 1e-5f);
        EXPECT_NEAR(Offset(4, j).Length(), 0.5f, 1e-5f);
    }
    // Full pinch leaves m = 0.45 n: lobes out where the noise is positive, in where it is negative.
    EXPECT_GT(fHigh, 0.5f + 1e-3f);
    EXPECT_LT(fLow, 0.5f - 1e-3f);
    EXPECT_LE(fHigh, 0.5f * (1.0f + 0.45f) + 1e-4f);

    // A flare height of 0 switches flares off.
    SetFloat("Displacement:Flares:Height", 0.0f);
    CBranchNode::SFlareRec sFlares;
    m_cNode.PrepareForFlares(sFlares);
    EXPECT_EQ(sFlares.m_fRadius, 0.0f);
}

TEST(BranchRings, AComputedTrunkHasOneRingPerSpineVertexAroundItsSpine)
{
    CBranchTestPlant cPlant(1);
    cPlant.Set(1, "Segments:Radial:Absolute", 7.0f);
    cPlant.Set(1, "Displacement:Flares:Radius", 0.0f);
    cPlant.Set(1, "Displacement:Shape:Amount", 0.0f);
    cPlant.Set(1, "Skin:Squash:Amount", 0.0f);
    cPlant.Compute();
    CBranchNode* pTrunk = cPlant.Nodes(1)[0];
    ASSERT_TRUE(pTrunk->m_uiFlags.m_bValidPosition);
    const auto& vSamples = pTrunk->m_sLod.m_vSpineSamples;
    ASSERT_GE(vSamples.size(), 2u);
    uint32_t uiTotal = 0;
    for (const CSpineVertex& v : vSamples)
    {
        EXPECT_EQ(v.m_uiRingStart, uiTotal);
        for (int j = 0; j < v.m_nRingVertices; ++j)
        {
            const ZizVec3 d = pTrunk->m_sLod.m_cSkin.m_pVertices[v.m_uiRingStart + j].m_vecPosition - v.m_vecPosition;
            EXPECT_NEAR(d.Length(), v.GetRadius(), 1e-4f);
            EXPECT_NEAR(d.Dot(v.m_matFrame.GetAxis(2)), 0.0f, 1e-4f);
        }
        uiTotal += static_cast<uint32_t>(v.m_nRingVertices);
    }
    EXPECT_EQ(pTrunk->m_sLod.m_cSkin.m_uiNumVertices, uiTotal);
    EXPECT_GT(pTrunk->m_sLod.m_cSkin.GetNumTriangles(), 0u);
}

TEST(BranchRingWorkers, TrimCutsTheSamplesAtTheFreehandLength)
{
    struct SCase
    {
        ETrimStyle eMode;
        float fTrim;
        size_t nSamples;
        float fLength;
    };
    for (const SCase& c :
         {SCase{TRIM_CUT, 4.0f, 2, 4.0f}, SCase{TRIM_STOP, 4.0f, 2, 4.0f}, SCase{TRIM_CUT, 12.0f, 3, 10.0f},
          SCase{TRIM_SHRINK, 4.0f, 3, 10.0f}, SCase{TRIM_CUT, 0.0f, 3, 10.0f}})
    {
        CBranchNode cNode;
        cNode.m_pFreeHand = new CNode::SFreeHandData;
        cNode.m_pFreeHand->m_eTrimStyle = c.eMode;
        cNode.m_pFreeHand->m_fDistanceAlongSampledSpine = c.fTrim;
        cNode.m_bBroken = true;
        cNode.m_fFirstSpineLength = 10.0f;
        std::vector<CSpineVertex> vSamples(3);
        for (size_t i = 0; i < 3; ++i)
        {
            vSamples[i].m_vecPosition = ZizVec3(0.0f, 0.0f, 5.0f * static_cast<float>(i));
            vSamples[i].SetLength(5.0f * static_cast<float>(i));
        }
        float fLength = 10.0f;
        int nCount = 3;
        CBranchNode::SLod sLod;
        cNode.Trim(vSamples, fLength, &sLod, nCount);
        ASSERT_EQ(vSamples.size(), c.nSamples) << c.eMode << " " << c.fTrim;
        EXPECT_FLOAT_EQ(fLength, c.fLength);
        EXPECT_EQ(static_cast<size_t>(nCount), c.nSamples);
        EXPECT_NEAR(vSamples.back().m_vecPosition.z, c.fLength, 1e-5f);
        const bool bCut = c.nSamples == 2;
        EXPECT_EQ(cNode.m_bTrimmed, bCut && c.eMode == TRIM_CUT);
        EXPECT_EQ(cNode.m_bBroken, !(bCut && c.eMode == TRIM_STOP));
        EXPECT_FLOAT_EQ(cNode.m_fFirstSpineLength, bCut && c.eMode == TRIM_STOP ? 4.0f : 10.0f);
        if (bCut)
        {
            EXPECT_FLOAT_EQ(sLod.m_fSampledLength, 4.0f);
        }
    }
}

TEST(BranchRingWorkers, AVertexColourBlendsTheTwoSamplesChannelByChannel)
{
    CBranchNode cNode;
    CSpineVertex a;
    CSpineVertex b;
    a.m_uiColor = 0xFF0000FFu; // red, opaque
    b.m_uiColor = 0x80FF0000u; // blue, half alpha
    CSkinVertex cVertex;
    cNode.ColorVertex(cVertex, &a, &b, 0.5f, 0.0f, 0.0f);
    EXPECT_EQ(cVertex.m_uiColor & 0xFFu, 128u);
    EXPECT_EQ((cVertex.m_uiColor >> 8) & 0xFFu, 0u);
    EXPECT_EQ((cVertex.m_uiColor >> 16) & 0xFFu, 128u);
    EXPECT_EQ(cVertex.m_uiColor >> 24, 192u);
    cNode.ColorVertex(cVertex, &a, &b, 1.0f, 0.0f, 0.0f);
    EXPECT_EQ(cVertex.m_uiColor, b.m_uiColor);
}

TEST_F(SRingsFixture, AnExtensionWithoutAShapedLengthKeepsItsFullRadius)
{
    LaySpine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    m_cNode.m_fRadius = 0.75f;
    m_cNode.m_bFullRadiusAtStepStart = true;
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    for (const CSpineVertex& v : m_cNode.m_sLod.m_vSpineSamples)
        EXPECT_FLOAT_EQ(v.GetRadius(), 0.75f);
}

namespace
{

ZizVec3 Normalized(ZizVec3 v)
{
    v.Normalize();
    return v;
}

// A stitch whose snap loop is a square of four vertices round the Z axis at height 1.
struct CSquareStitch : CStitchNode
{
    void SnapGetLoop(int nLodIndex, std::vector<CSkinVertex>& vLoop) override
    {
        m_nAskedLod = nLodIndex;
        vLoop.clear();
        if (m_bEmpty)
            return;
        const ZizVec3 aCorners[4] = {{1, 0, 1}, {0, 1, 1}, {-1, 0, 1}, {0, -1, 1}};
        for (const ZizVec3& c : aCorners)
        {
            CSkinVertex v;
            v.m_vecPosition = c;
            v.m_vecNormal = ZizVec3(c.x, c.y, 0.0f) * 3.0f; // not unit length
            vLoop.push_back(v);
        }
    }
    int m_nAskedLod = -1;
    bool m_bEmpty = false;
};

} // namespace

TEST_F(SRingsFixture, SnapLaysRingZeroOntoTheStitchLoopAndClosesOnItsFirstVertex)
{
    CSquareStitch cStitch;
    cStitch.AddChild(&m_cNode, true);
    Build();
    ASSERT_EQ(Sample(0).m_nRingVertices, 5);
    // An empty loop leaves the ring as the ring pass built it.
    cStitch.m_bEmpty = true;
    const ZizVec3 vecBefore = Skin().m_pVertices[1].m_vecPosition;
    m_cNode.Snap(m_cNode.m_sLod, 2);
    EXPECT_EQ(cStitch.m_nAskedLod, 2);
    EXPECT_EQ(Skin().m_pVertices[1].m_vecPosition, vecBefore);

    cStitch.m_bEmpty = false;
    // The tangent runs along the branch; the snap keeps the frame round it.
    for (int i = 0; i < 5; ++i)
        m_cNode.m_sLod.m_cSkin.m_pVertices[Sample(0).m_uiRingStart + static_cast<uint32_t>(i)].m_vecTangent =
            ZizVec3(0.1f, 0.0f, 1.0f);
    m_cNode.Snap(m_cNode.m_sLod, 2);
    std::vector<CSkinVertex> vLoop;
    cStitch.SnapGetLoop(0, vLoop);
    for (int i = 0; i < 5; ++i)
    {
        const CSkinVertex& v = Skin().m_pVertices[Sample(0).m_uiRingStart + static_cast<uint32_t>(i)];
        const CSkinVertex& l = vLoop[static_cast<size_t>(i % 4)];
        EXPECT_EQ(v.m_vecPosition, l.m_vecPosition) << i;
        EXPECT_NEAR((v.m_vecNormal - l.m_vecNormal / 3.0f).Length(), 0.0f, 1e-6f) << i;
        // The frame is orthonormal again round the new normal, the tangent still along the branch.
        EXPECT_NEAR((v.m_vecBinormal - Normalized(v.m_vecNormal.Cross(ZizVec3(0.1f, 0.0f, 1.0f)))).Length(), 0.0f,
                    1e-5f)
            << i;
        EXPECT_NEAR(v.m_vecTangent.Length(), 1.0f, 1e-5f) << i;
        EXPECT_NEAR(v.m_vecTangent.Dot(v.m_vecNormal), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(v.m_vecTangent.Dot(v.m_vecBinormal), 0.0f, 1e-5f) << i;
        EXPECT_GT(v.m_vecTangent.z, 0.99f) << i;
    }
    // Ring 1 is not the stitch's.
    EXPECT_NEAR(Offset(1, 0).Length(), Sample(1).GetRadius(), 1e-5f);
    cStitch.RemoveChild(&m_cNode, true);
}

namespace
{

// A stitch that turns every vertex of its children's rings by a quarter turn and whose hold on
// the ring fades over four units of spine.
struct CTurningStitch : CSquareStitch
{
    float SnapGetAngle(float fFraction, int nLod, int nVertex, int nCount) const override
    {
        m_vAsked.push_back({fFraction, nLod, nVertex, nCount});
        return 6.2831855f * fFraction + 1.5707964f;
    }
    float SnapGetFalloff(float fDistance) const override { return std::max(0.0f, 1.0f - fDistance / 4.0f); }
    struct SAsked
    {
        float m_fFraction;
        int m_nLod, m_nVertex, m_nCount;
    };
    mutable std::vector<SAsked> m_vAsked;
};

} // namespace

TEST_F(SRingsFixture, AStitchPlacesEveryRingVertexAtItsAngleAndLeansTheFractionByItsFalloff)
{
    CTurningStitch cStitch;
    cStitch.AddChild(&m_cNode, true);
    for (size_t i = 0; i < m_cNode.m_sLod.m_vSpineSamples.size(); ++i)
        m_cNode.m_sLod.m_vSpineSamples[i].SetLength(static_cast<float>(i));
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    m_cNode.ComputeBranchRings(m_cNode.m_sLod, 0.0f, 3, STexCoordValues());
    ASSERT_FALSE(cStitch.m_vAsked.empty());
    EXPECT_EQ(cStitch.m_vAsked.front().m_nLod, 3);
    EXPECT_EQ(cStitch.m_vAsked.front().m_nCount, 5);
    for (size_t i = 0; i < m_cNode.m_sLod.m_vSpineSamples.size(); ++i)
    {
        const int n = Sample(i).m_nRingVertices;
        const float fFalloff = std::max(0.0f, 1.0f - static_cast<float>(i) / 4.0f);
        for (int j = 0; j < n; ++j)
        {
            const float fRaw = static_cast<float>(j) / static_cast<float>(n - 1);
            const float fTheta = 6.2831855f * fRaw + 1.5707964f;
            // The position always takes the stitch's angle; the fraction only as far as the falloff.
            EXPECT_NEAR((Offset(i, j) - ZizVec3(0.5f * std::cos(fTheta), 0.5f * std::sin(fTheta), 0.0f)).Length(), 0.0f,
                        1e-5f)
                << i << " " << j;
            const CSkinVertexExtra& sExtra = Skin().m_pVertexExtras[Sample(i).m_uiRingStart + static_cast<uint32_t>(j)];
            EXPECT_NEAR(sExtra.m_vecAux.x, fRaw + 0.25f * fFalloff, 1e-6f) << i << " " << j;
            EXPECT_EQ(sExtra.m_vecAux.y, fRaw);
        }
    }
    cStitch.RemoveChild(&m_cNode, true);
}
