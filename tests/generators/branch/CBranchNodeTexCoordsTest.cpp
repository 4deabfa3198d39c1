#include "generators/branch/BranchSpineSample.h"
#include "tests/generators/branch/BranchSpineFixture.h"
#include "ziz/properties/CUvPatchProperty.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <cmath>

using BranchSample::GetV;
using BranchSample::SetV;

namespace
{

// Samples along the Z axis every unit, the radius falling linearly from 0.5 to 0.1.
void LayTaper(std::vector<CSpineVertex>& vSamples, int nCount)
{
    vSamples.assign(static_cast<size_t>(nCount), CSpineVertex());
    for (int i = 0; i < nCount; ++i)
    {
        CSpineVertex& v = vSamples[static_cast<size_t>(i)];
        const float t = static_cast<float>(i) / static_cast<float>(nCount - 1);
        v.m_vecPosition = ZizVec3(0.0f, 0.0f, static_cast<float>(i));
        v.SetLength(static_cast<float>(i));
        v.SetPercent(t);
        v.SetRadius(0.5f - 0.4f * t);
    }
}

// With the skew correction fully on, a step's V times the mean radius of its two samples over
// the slant length between them is the same all along a taper: the texture keeps its aspect as
// the branch narrows. Returns that ratio per step.
std::vector<float> SkewRatios(const std::vector<CSpineVertex>& v)
{
    std::vector<float> vOut;
    for (size_t i = 1; i < v.size(); ++i)
    {
        const float q = v[i - 1].GetRadius(), r = v[i].GetRadius();
        const float d = v[i].GetLength() - v[i - 1].GetLength();
        const float l = std::sqrt((q - r) * (q - r) + d * d);
        vOut.push_back((GetV(v[i]) - GetV(v[i - 1])) * 0.5f * (q + r) / l);
    }
    return vOut;
}

struct STexCoordFixture : SBranchSpineFixture
{
    STexCoordFixture()
    {
        SetFixed("UV Mapping:V:Offset", 0.0f);
        SetFixed("UV Mapping:V:Pinch", 0.0f);
        SetFixed("UV Mapping:V:Scale", 1.0f);
        FlatProfile("UV Mapping:V:Skew correction", 1.0f);
        m_cParent.SetGenerator(&m_cGenerator);
        for (unsigned int i = 0; i < CBranchNode::c_nNumPropertyRecs; ++i)
            m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, i);
    }
    ~STexCoordFixture() override
    {
        if (m_cNode.GetNodeParent())
            m_cParent.RemoveChild(&m_cNode, true);
    }

    // The node continues m_cParent, whose skew correction is k and largest radius M, while its own
    // correction is 0.
    void MakeExtension(float k, float M)
    {
        SetFixed("UV Mapping:V:Skew correction", k);
        m_cGenerator.ComputeNewValuesForGeneratedNode(&m_cParent, Record("UV Mapping:V:Skew correction"));
        SetFixed("UV Mapping:V:Skew correction", 0.0f);
        m_cParent.m_fLargestRadius = M;
        m_cParent.AddChild(&m_cNode, true);
        m_cNode.m_uiFlags.m_bExtension = true;
    }

    CBranchNode m_cParent;
};

} // namespace

TEST_F(STexCoordFixture, KeepAspectVCorrectsSkewWithTheLargestRadiusAlongATaper)
{
    // A branch whose radius profile falls from 1 to 0.2: the largest radius is the base's.
    LaySpine({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}, {0, 0, 6}, {0, 0, 8}, {0, 0, 10}});
    m_cNode.m_fRadius = 0.5f;
    auto* pRadius = static_cast<CSplineProperty*>(Property("Skin:Radius:Absolute"));
    pRadius->AllocateProfileSpline();
    pRadius->GetProfileSpline()->Reset();
    pRadius->GetProfileSpline()->AddControlPoint(ZizVec2(0.0f, 1.0f), ZizVec2(1.0f, -0.8f), 0.3f);
    pRadius->GetProfileSpline()->AddControlPoint(ZizVec2(1.0f, 0.2f), ZizVec2(1.0f, -0.8f), 0.3f);
    m_cNode.ComputeRadiusForSpine(m_cNode.m_sLod);
    ASSERT_FLOAT_EQ(m_cNode.m_fLargestRadius, 0.5f);
    std::vector<CSpineVertex>& v = m_cNode.m_sLod.m_vSpineSamples;
    for (size_t i = 0; i < v.size(); ++i)
        v[i].SetLength(2.0f * static_cast<float>(i));

    SetInt("UV Mapping:V:Style", 1);
    SetFixed("UV Mapping:V:Skew correction", 1.0f);
    STexCoordValues s;
    m_cNode.FillBaseTexCoordValues(s);
    m_cNode.ComputeBranchTexCoords(m_cNode.m_sLod, s, true, false);
    const float A = m_cNode.GetUVAspectRatio();
    // A = V scale x length / (2 pi r / U tiles), r the largest radius.
    EXPECT_NEAR(A, 10.0f / (6.2831855f * 0.5f / s.m_fUTiles), 1e-3f);
    for (float fRatio : SkewRatios(v))
        EXPECT_NEAR(fRatio, A * 0.5f / 10.0f, 1e-4f);
}

TEST_F(STexCoordFixture, AnExtensionCorrectsSkewWithItsFirstExtensionParentsValues)
{
    MakeExtension(1.0f, 2.5f);
    m_cParent.m_fUvAspectRatio = 3.0f;
    LayTaper(m_cNode.m_sLod.m_vSpineSamples, 5);
    STexCoordValues s;
    s.m_bVRelativeKeepAspect = true;
    s.m_bVAbsolute = false;
    s.m_fVScale = 1.0f;
    s.m_eExtensionVStyle = 0;
    m_cNode.ComputeBranchTexCoords(m_cNode.m_sLod, s, true, false);
    // The parent's aspect and skew values, the own length T = 4: every step's ratio is A M / T.
    for (float fRatio : SkewRatios(m_cNode.m_sLod.m_vSpineSamples))
        EXPECT_NEAR(fRatio, 3.0f * 2.5f / 4.0f, 1e-4f);
}

TEST_F(STexCoordFixture, TiledVOfAnAutomaticExtensionCarriesOnItsParentsRun)
{
    struct SCase
    {
        int m_nVStyle;
        int m_nOverride;
        bool m_bParentRunsDown;
        float m_fStart;
        float m_fPerUnit;
    };
    // The parent's run ends at V 3 and its last tile section is 2 long. Keep aspect: one V per
    // section length; relative: 0.075 per unit, down when the parent's V runs down. A "Manual
    // (match)" extension is laid as a plain branch from V 0.
    const SCase aCases[] = {{1, 0, false, 3.0f, 0.5f},
                            {2, 0, false, 3.0f, 0.075f},
                            {2, 0, true, 3.0f, -0.075f},
                            {2, 1, false, 0.0f, 0.075f}};
    MakeExtension(0.0f, 0.5f);
    m_cParent.m_pUvTiles = new SUvTiles;
    m_cParent.m_pUvTiles->m_fLastUvSectionLength = 2.0f;
    m_cNode.m_pUvTiles = new SUvTiles;
    std::vector<CSpineVertex>& vParent = m_cParent.m_sLod.m_vSpineSamples;
    LayTaper(vParent, 2);
    for (const SCase& c : aCases)
    {
        SetV(vParent[0], c.m_bParentRunsDown ? 4.0f : 1.0f);
        SetV(vParent[1], 3.0f);
        SetInt("UV Mapping:V:Style", c.m_nVStyle);
        SetInt("UV Mapping:V:Override V coords for extensions", c.m_nOverride);
        LayTaper(m_cNode.m_sLod.m_vSpineSamples, 5);
        STexCoordValues s;
        s.m_bVRelativeKeepAspect = c.m_nVStyle == 1;
        s.m_bVAbsolute = false;
        s.m_fVScale = 1.0f;
        m_cNode.ComputeBranchVCoords(m_cNode.m_sLod, s);
        for (const CSpineVertex& v : m_cNode.m_sLod.m_vSpineSamples)
            EXPECT_NEAR(GetV(v), c.m_fStart + c.m_fPerUnit * v.GetLength(), 1e-5f)
                << c.m_nVStyle << " " << c.m_nOverride << " " << c.m_bParentRunsDown;
    }
    delete m_cNode.m_pUvTiles;
    m_cNode.m_pUvTiles = nullptr;
    delete m_cParent.m_pUvTiles;
    m_cParent.m_pUvTiles = nullptr;
}

TEST_F(STexCoordFixture, WeldedPatchesWithFirstMaterialsReportTheShiftForTrunksAndBranches)
{
    CAssets* pAssets = m_cModel.GetAssets();
    const int nMaterial = pAssets->m_vMaterials[pAssets->MakeNewMaterial("Bark", -1)].m_nID;
    pAssets->ComputeMapping();
    TestSysApp::Get().m_fnCreateCustomProperty = [](ZizDataType type, ZizPropertyContainer* container,
                                                    const std::string& name, bool) -> ZizProperty*
    {
        auto* pGenerator = dynamic_cast<CGenerator*>(container);
        if (pGenerator && type == ZIZ_CUSTOM_UV_PATCH)
            return pGenerator->CreateUvPatchProperty(name);
        return type == ZIZ_CUSTOM_CURVE && pGenerator ? pGenerator->CreateSplineProperty(name) : nullptr;
    };
    auto* pBank = static_cast<ZizMultiProperty*>(Property("Materials:Branch"));
    while (pBank->GetNumGroups() > 0)
        pBank->RemovePropertyGroup(-1);
    ASSERT_NE(pBank->AddPropertyGroup(), nullptr);
    const std::vector<ZizProperty*>& vGroup = pBank->m_vGroups.back();
    ASSERT_GE(vGroup.size(), 3u);
    vGroup[0]->SetAsInt(nMaterial);
    static_cast<CSplineProperty*>(vGroup[1])->m_fValue = 1.0f;
    auto* pPatch = dynamic_cast<CUvPatchProperty*>(vGroup.back());
    ASSERT_NE(pPatch, nullptr);
    pPatch->SetVSetting(CUvPatchProperty::FIRST);
    m_cGenerator.PrepareForParallelWork();

    struct SCase
    {
        bool m_bWelded;
        bool m_bAllMaterials;
        int m_nLevel;
        bool m_bReported;
        bool m_bTrunkHint;
    };
    const SCase aCases[] = {{true, true, 1, true, true},
                            {true, true, 2, true, false},
                            {false, true, 1, false, false},
                            {true, false, 1, false, false}};
    m_cNode.m_pUvTiles = new SUvTiles;
    for (const SCase& c : aCases)
    {
        m_cGenerator.GetReporter()->Clear();
        m_cGenerator.SetLevel(c.m_nLevel);
        m_cNode.m_bWelded = c.m_bWelded;
        m_cNode.m_pUvTiles->m_bUseAllMaterials = c.m_bAllMaterials;
        m_cNode.UvPrepareMaterials();
        EXPECT_EQ(m_cNode.m_pUvTiles->m_vAssignedMaterials.size(), 1u);
        CMessageReporter* pReporter = m_cGenerator.GetReporter();
        pReporter->ConsolidateMessages();
        int nCount = 0;
        const EMessage e = pReporter->GetFirstNewMessageForNode(&m_cNode, nCount);
        EXPECT_EQ(e != MESSAGE_NONE, c.m_bReported) << c.m_nLevel;
        if (e == MESSAGE_NONE)
            continue;
        EXPECT_EQ(static_cast<int>(e), c.m_bTrunkHint ? 54 : 53);
        EXPECT_EQ(GetMessageInfo(e)->m_strTitle, "Materials marked 'First' shifted due to welding");
        EXPECT_EQ(GetMessageInfo(e)->m_strExplanation.find("Consider disabling welding") != std::string::npos,
                  c.m_bTrunkHint);
    }
    m_cNode.m_bWelded = false;
    delete m_cNode.m_pUvTiles;
    m_cNode.m_pUvTiles = nullptr;
    TestSysApp::Get().m_fnCreateCustomProperty = nullptr;
}
