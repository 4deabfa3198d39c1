#include "scene/CProjector.h"

#include "tests/scene/ProjectorTestScene.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

class CProjectorTest : public ::testing::Test
{
protected:
    void SetUp() override { TestSysApp::Get().Reset(); }

    CProjector& MakeProjector()
    {
        m_pProjector = std::make_unique<CProjector>(&m_cScene.m_cModel);
        m_pProjector->RefreshGeneratorProperties();
        return *m_pProjector;
    }
    void Set(const std::string& strName, int nValue)
    {
        ZizProperty* pProperty = m_pProjector->GetProperty(strName);
        ASSERT_NE(pProperty, nullptr) << strName;
        if (pProperty->GetType() == ZIZ_BOOL)
            pProperty->SetAsBool(nValue != 0);
        else
            pProperty->SetAsInt(nValue);
        pProperty->ValueChanged();
    }
    // The per-generator property names, in container order.
    std::vector<std::string> SwitchNames()
    {
        std::vector<std::string> vNames;
        for (unsigned int i = 0; i < m_pProjector->GetNumProperties(); ++i)
        {
            const std::string strName = m_pProjector->GetProperty(i)->GetName();
            if (m_pProjector->GetProperty(i)->GetType() == ZIZ_BOOL && strName.starts_with("Ray Casting:"))
                vNames.push_back(strName);
        }
        return vNames;
    }
    bool Visible(const char* szName) { return m_pProjector->IsPropertyVisible(m_pProjector->GetProperty(szName)); }

    CProjectorTestScene m_cScene;
    std::unique_ptr<CProjector> m_pProjector;
};

} // namespace

TEST_F(CProjectorTest, TheObjectCarriesItsIdentityAndDefaults)
{
    CProjector& cProjector = MakeProjector();
    EXPECT_EQ(cProjector.GetType(), "Projector");
    const ZIZ_GUID cId = cProjector.GetClassID();
    uint64_t auiHalves[2];
    std::memcpy(auiHalves, cId.m_auiWords, 16);
    EXPECT_EQ(auiHalves[0], 0x47c8edb493bbe1bdull);
    EXPECT_EQ(auiHalves[1], 0x34aa220077867eb2ull);
    EXPECT_FALSE(cProjector.m_cGuid.IsZero());
    EXPECT_EQ(cProjector.GetProperty("Ray Casting:Count:Absolute")->GetAsInt(), 10);
    EXPECT_DOUBLE_EQ(cProjector.GetProperty("Ray Casting:Attributes:Distance")->GetAsDouble(), 20.0);
    EXPECT_DOUBLE_EQ(cProjector.GetProperty("Shape:Angle")->GetAsDouble(), 0.25);
    EXPECT_NE(cProjector.GetProperty("Transform:Translation:X"), nullptr);
    for (unsigned int i = 0; i < cProjector.GetNumProperties(); ++i)
        EXPECT_EQ(cProjector.GetProperty(i)->GetName().find("Transform:Scale"), std::string::npos);
    // Clamps from the table.
    Set("Ray Casting:Attributes:Angle threshold", 0);
    cProjector.GetProperty("Ray Casting:Attributes:Fuzziness")->SetAsDouble(3.0);
    EXPECT_DOUBLE_EQ(cProjector.GetProperty("Ray Casting:Attributes:Fuzziness")->GetAsDouble(), 1.0);
}

TEST_F(CProjectorTest, UniqueNamesCountOnFromTheBaseName)
{
    std::set<std::string> setUsed;
    const std::vector<std::string> vExpected = {"N", "N (2)", "N (3)", "M"};
    const std::vector<std::string> vAsked = {"N", "N", "N", "M"};
    for (size_t i = 0; i < vAsked.size(); ++i)
    {
        std::string strBase = vAsked[i];
        EXPECT_EQ(UniqueName(strBase, strBase, setUsed, 2), vExpected[i]);
    }
}

// Targets are the plain generators but the start one, bases the base ones; equal names get
// numbered in list order.
TEST_F(CProjectorTest, SwitchesFollowTheModelsGenerators)
{
    m_cScene.AddGenerator("Tree", false, true);
    CGenerator* pFirst = m_cScene.AddGenerator("Trunk", false);
    CGenerator* pSecond = m_cScene.AddGenerator("Trunk", false);
    m_cScene.AddGenerator("Moss", true);
    MakeProjector();
    EXPECT_EQ(SwitchNames(), (std::vector<std::string>{"Ray Casting:Target Generators:Trunk",
                                                       "Ray Casting:Target Generators:Trunk (2)",
                                                       "Ray Casting:Base Generators:Moss"}));
    // A new name keeps the value; a removed generator loses its switch.
    Set("Ray Casting:Target Generators:Trunk (2)", 1);
    pSecond->SetName("Bark");
    m_pProjector->RefreshGeneratorProperties();
    ASSERT_NE(m_pProjector->GetProperty("Ray Casting:Target Generators:Bark"), nullptr);
    EXPECT_TRUE(m_pProjector->GetProperty("Ray Casting:Target Generators:Bark")->GetAsBool());
    EXPECT_FALSE(m_pProjector->GetProperty("Ray Casting:Target Generators:Trunk")->GetAsBool());
    std::erase(m_cScene.m_cModel.m_vGenerators, pFirst);
    m_pProjector->RefreshGeneratorProperties();
    EXPECT_EQ(SwitchNames(),
              (std::vector<std::string>{"Ray Casting:Target Generators:Bark", "Ray Casting:Base Generators:Moss"}));
}

TEST_F(CProjectorTest, ServedGeneratorsComeFromTheListOrACaseSensitiveFilter)
{
    CGenerator* pMoss = m_cScene.AddGenerator("Moss", true);
    CGenerator* pLichen = m_cScene.AddGenerator("Lichen", true);
    MakeProjector();
    EXPECT_FALSE(m_pProjector->ReportsToGenerator(pMoss));
    Set("Ray Casting:Base Generators:Moss", 1);
    EXPECT_TRUE(m_pProjector->ReportsToGenerator(pMoss));
    EXPECT_FALSE(m_pProjector->ReportsToGenerator(pLichen));
    Set("Ray Casting:Base Generators:Style", 1);
    EXPECT_FALSE(m_pProjector->ReportsToGenerator(pMoss)); // empty filter
    struct SCase
    {
        const char* m_szFilter;
        bool m_bMoss;
        bool m_bLichen;
    };
    // Exact terms keep their case; plain terms match any case.
    for (const SCase& sCase : {SCase{"==MOSS", false, false}, SCase{"==Moss", true, false}, SCase{"MOSS", true, false},
                               SCase{"*", true, true}})
    {
        m_pProjector->GetProperty("Ray Casting:Base Generators:Filter")->SetAsString(sCase.m_szFilter);
        EXPECT_EQ(m_pProjector->ReportsToGenerator(pMoss), sCase.m_bMoss) << sCase.m_szFilter;
        EXPECT_EQ(m_pProjector->ReportsToGenerator(pLichen), sCase.m_bLichen) << sCase.m_szFilter;
    }
}

TEST_F(CProjectorTest, TargetsComputedTooLateAreLeftOutWithAMessage)
{
    CGenerator* pBase = m_cScene.AddGenerator("Base", true);
    CGenerator* pGround = m_cScene.AddGenerator("Ground", false);
    MakeProjector();
    Set("Ray Casting:Target Generators:Ground", 1);
    m_pProjector->BuildTargetGenerators(pBase, 0);
    EXPECT_EQ(m_pProjector->m_vTargetGenerators, std::vector<CGenerator*>{pGround});
    EXPECT_EQ(m_pProjector->m_nNumTargets, 1);

    // Same pass, not 0: too late.
    pBase->m_nPassIndex = 2;
    pGround->m_nPassIndex = 2;
    m_pProjector->BuildTargetGenerators(pBase, 2);
    EXPECT_TRUE(m_pProjector->m_vTargetGenerators.empty());
    pBase->m_cReporter.ConsolidateMessages();
    int nCount = 0;
    EXPECT_EQ(pBase->m_cReporter.GetFirstNewMessage(nCount), static_cast<EMessage>(108));

    // An earlier pass is ready.
    pGround->m_nPassIndex = 1;
    m_pProjector->BuildTargetGenerators(pBase, 2);
    EXPECT_EQ(m_pProjector->m_vTargetGenerators, std::vector<CGenerator*>{pGround});

    // Blockers with nothing ticked: every ready visible generator blocks.
    Set("Ray Casting:Target Generators:Ground", 0);
    Set("Ray Casting:Attributes:Blockers", 1);
    pBase->m_nPassIndex = 0;
    pGround->m_nPassIndex = 0;
    m_pProjector->BuildTargetGenerators(pBase, 0);
    EXPECT_EQ(m_pProjector->m_nNumTargets, 0);
    EXPECT_EQ(m_pProjector->m_vTargetGenerators, (std::vector<CGenerator*>{pBase, pGround}));
    pGround->Hide(true);
    m_pProjector->BuildTargetGenerators(pBase, 0);
    EXPECT_EQ(m_pProjector->m_vTargetGenerators, std::vector<CGenerator*>{pBase});
}

TEST_F(CProjectorTest, VisibilityFollowsShapeStylesAndStatus)
{
    m_cScene.AddGenerator("Ground", false);
    MakeProjector();
    const char* aszSizes[] = {"Shape:Radius", "Shape:Length", "Shape:Width", "Shape:Height", "Shape:Angle"};
    const bool abShown[6][5] = {{true, false, false, false, false},  {false, false, true, true, false},
                                {false, false, false, false, false}, {false, true, false, false, false},
                                {false, true, false, false, false},  {false, false, false, false, true}};
    for (int nShape = 0; nShape < 6; ++nShape)
    {
        Set("Shape:Type", nShape);
        m_pProjector->GetProperty("Shape:Type")->PullData();
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(Visible(aszSizes[k]), abShown[nShape][k]) << nShape << " " << aszSizes[k];
    }
    EXPECT_FALSE(TestSysApp::Get().m_vRedrawPropertyBars.empty());

    EXPECT_FALSE(Visible("Ray Casting:Target Generators:Filter"));
    EXPECT_TRUE(Visible("Ray Casting:Target Generators:Ground"));
    Set("Ray Casting:Target Generators:Style", 1);
    EXPECT_TRUE(Visible("Ray Casting:Target Generators:Filter"));
    EXPECT_TRUE(Visible("Ray Casting:Target Generators:Style"));
    EXPECT_FALSE(Visible("Ray Casting:Target Generators:Ground"));
    EXPECT_FALSE(Visible("Ray Casting:Base Generators:Filter"));

    Set("Settings:Status", 1);
    Visible("Settings:Status");
    Visible("Ray Casting:Count:Absolute");
    EXPECT_TRUE(m_pProjector->GetProperty("Settings:Status")->IsGuiEditable());
    EXPECT_FALSE(m_pProjector->GetProperty("Ray Casting:Count:Absolute")->IsGuiEditable());
}
