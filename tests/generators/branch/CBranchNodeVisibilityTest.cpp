#include "tests/generators/branch/BranchEditingFixture.h"

#include "ziz/properties/CUvPatchProperty.h"

namespace
{

struct SVisibilityCase
{
    const char* m_szName;
    bool m_bShown;
};

struct SVisibility : SBranchEditingFixture
{
    // Every case at generator level, and at node level unless it names a generator-only property.
    void ExpectBothLevels(const std::vector<SVisibilityCase>& lCases)
    {
        for (const SVisibilityCase& c : lCases)
        {
            EXPECT_EQ(GeneratorShows(c.m_szName), c.m_bShown) << "generator: " << c.m_szName;
            EXPECT_EQ(NodeShows(c.m_szName), c.m_bShown) << "node: " << c.m_szName;
        }
    }
};

} // namespace

TEST_F(SVisibility, DecoratorModeKeepsMaterialsUvAndKnockoutOnly)
{
    SetBool("Decorator:Enabled", true);
    ExpectBothLevels({{"Materials:Branch", true},
                      {"UV Mapping:V:Scale", true},
                      {"UV Mapping:U:Absolute", true},
                      {"Lightmap:Weight", true},
                      {"Decorator:Scale", true},
                      {"UV Mapping:Tiling:Seed", false},
                      {"UV Mapping:Tiling:Style", false},
                      {"Spine:Length:Absolute", false},
                      {"Skin:Radius:Absolute", false},
                      {"Vertex Color:Red:Style", false},
                      {"Decorator:Enabled", false}});
    // "Generation:Knockout" matches no kept text and still shows at generator level.
    ZizProperty* pKnockout = m_cGenerator.GetProperty("Generation:Knockout");
    ASSERT_NE(pKnockout, nullptr);
    EXPECT_TRUE(m_cNode.IsGeneratorPropertyVisible(pKnockout, Generator(), false, true));
    // The decorator's own settings hide again outside decorator mode.
    SetBool("Decorator:Enabled", false);
    ExpectBothLevels({{"Decorator:Scale", false}, {"Decorator:Position", false}, {"Spine:Length:Absolute", true}});
}

TEST_F(SVisibility, DroopAndMatchParentDecideTheSpineGroups)
{
    TestSysApp::Get().m_nWindMode = 6;
    // Droop off: the droop group and the match-parent pair are hidden whatever the style says.
    SetInt("Spine:Style", 1);
    ExpectBothLevels({{"Spine:Droop:Amount", false},
                      {"Spine:Style", false},
                      {"Spine:Match parent:Start", false},
                      {"Spine:Match parent:End", false},
                      {"Spine:Droop:Enabled", false},
                      {"Spine:Length:Absolute", true}});
    // Droop on with "Match parent": the spine's own shape and the wind go, the pair shows.
    SetBool("Spine:Droop:Enabled", true);
    ExpectBothLevels({{"Spine:Length:Absolute", false},
                      {"Spine:Orientation:Roll", false},
                      {"Wind:Games:Apply", false},
                      {"Spine:Noise:Early:Amount", false},
                      {"Spine:Noise:Late:Amount", true},
                      {"Skin:Radius:Absolute", true},
                      {"Spine:Match parent:Start", true},
                      {"Spine:Droop:Amount", true},
                      {"Spine:Droop:Enabled", false}});
    // Droop on with the default style: droop settings show, the match-parent pair does not.
    SetInt("Spine:Style", 0);
    ExpectBothLevels({{"Spine:Droop:Amount", true},
                      {"Spine:Match parent:Start", false},
                      {"Spine:Length:Absolute", true},
                      {"Wind:Games:Apply", true}});
}

TEST_F(SVisibility, VertexColoursFollowTheModelSettingExceptHiddenGreen)
{
    m_cModel.m_bComputeVertexColors = false;
    ExpectBothLevels({{"Vertex Color:Red:Style", false}, {"Vertex Color:Blue:Value", false}});
    m_cModel.m_bComputeVertexColors = true;
    ExpectBothLevels({{"Vertex Color:Red:Style", true},
                      {"Vertex Color:Blue:Value", true},
                      {"Vertex Color:Hidden Green:Value", false}});
}

TEST_F(SVisibility, EachWindModeShowsItsOwnGroup)
{
    struct SModeCase
    {
        int m_nMode;
        int m_nGamesStyle;
        std::vector<SVisibilityCase> m_lCases;
    };
    const SModeCase asCases[] = {
        {6,
         1,
         {{"Wind:Games:Weight:Amount", true},
          {"Wind:Games:Weight:Value", false},
          {"Wind:Games:Apply", true},
          {"Wind:VFX:Weight", false},
          {"Wind:Legacy UE4/Ormel:Apply", false},
          {"Wind:Lumberyard:Weight", false}}},
        {6, 0, {{"Wind:Games:Weight:Amount", false}, {"Wind:Games:Weight:Value", true}}},
        {7,
         0,
         {{"Wind:VFX:Weight", true},
          {"Wind:VFX:Level offset", true},
          {"Wind:Games:Apply", false},
          {"Wind:Legacy UE4/Ormel:Weight", false},
          {"Wind:Lumberyard:Apply", false}}},
        {8,
         0,
         {{"Wind:Lumberyard:Weight", true},
          {"Wind:Games:Apply", false},
          {"Wind:VFX:Apply", false},
          {"Wind:Legacy UE4/Ormel:Apply", false}}},
        {9,
         0,
         {{"Wind:Legacy UE4/Ormel:Apply", true},
          {"Wind:Legacy UE4/Ormel:Weight", true},
          {"Wind:Games:Apply", false},
          {"Wind:VFX:Weight", false},
          {"Wind:Lumberyard:Apply", false}}},
        {2, 0, {{"Wind:Legacy UE4/Ormel:Weight", true}, {"Wind:VFX:Apply", false}}},
    };
    for (const SModeCase& m : asCases)
    {
        SCOPED_TRACE(m.m_nMode);
        TestSysApp::Get().m_nWindMode = m.m_nMode;
        SetInt("Wind:Games:Weight:Style", m.m_nGamesStyle);
        ExpectBothLevels(m.m_lCases);
        // The old generic wind settings and the legacy rotation never show.
        ExpectBothLevels({{"Wind:Weight", false}, {"Wind:Apply", false}, {"Wind:Legacy UE4/Ormel:Rotation", false}});
    }
}

TEST_F(SVisibility, EditabilityFollowsTheSettingsItDependsOn)
{
    // Shape control: the distribution needs any style, the rest the sphere.
    SetInt("Shape Control:Style", 2);
    ExpectBothLevels({{"Shape Control:Distribution", true},
                      {"Shape Control:Position", true},
                      {"Shape Control:Size:Absolute", true}});
    EXPECT_TRUE(Property("Shape Control:Distribution")->IsGuiEditable());
    EXPECT_FALSE(Property("Shape Control:Position")->IsGuiEditable());
    EXPECT_TRUE(Own("Shape Control:Distribution")->IsGuiEditable());
    EXPECT_FALSE(Own("Shape Control:Size:Absolute")->IsGuiEditable());
    // Subdivision settings need a SubD skin; welding (node level) polygons or a spine.
    SetInt("Skin:Type", 1);
    ExpectBothLevels({{"Skin:Subdivision:Smooth", true}, {"Skin:Welding:Offset", true}});
    EXPECT_TRUE(Property("Skin:Subdivision:Smooth")->IsGuiEditable());
    EXPECT_TRUE(Own("Skin:Subdivision:Smooth")->IsGuiEditable());
    EXPECT_FALSE(Own("Skin:Welding:Offset")->IsGuiEditable());
    SetInt("Skin:Type", 3);
    ExpectBothLevels({{"Skin:Subdivision:Smooth", true}, {"Skin:Welding:Offset", true}});
    EXPECT_FALSE(Property("Skin:Subdivision:Smooth")->IsGuiEditable());
    EXPECT_TRUE(Own("Skin:Welding:Offset")->IsGuiEditable());
    // Fractional U at node level swaps which U settings are editable.
    SetBool("UV Mapping:U:Fractional:Enable", true);
    ExpectBothLevels({{"UV Mapping:U:Absolute", true}, {"UV Mapping:U:Fractional:Value", true}});
    EXPECT_FALSE(Own("UV Mapping:U:Absolute")->IsGuiEditable());
    EXPECT_TRUE(Own("UV Mapping:U:Fractional:Value")->IsGuiEditable());
    // The tiling settings: by style at generator level, by the tile record at node level.
    ExpectBothLevels({{"UV Mapping:Tiling:Seed", true}});
    EXPECT_FALSE(Property("UV Mapping:Tiling:Seed")->IsGuiEditable());
    EXPECT_FALSE(Own("UV Mapping:Tiling:Seed")->IsGuiEditable());
    SetInt("UV Mapping:Tiling:Style", 2);
    m_cNode.UvTiles();
    ExpectBothLevels({{"UV Mapping:Tiling:Seed", true}, {"UV Mapping:V:Scale", true}});
    EXPECT_TRUE(Property("UV Mapping:Tiling:Seed")->IsGuiEditable());
    EXPECT_TRUE(Own("UV Mapping:Tiling:Seed")->IsGuiEditable());
    EXPECT_FALSE(Property("UV Mapping:V:Scale")->IsGuiEditable());
    // The feature mesh's LOD offset needs feature meshes.
    ExpectBothLevels({{"Segments:Features:Mesh:LOD offset", true}});
    EXPECT_FALSE(Property("Segments:Features:Mesh:LOD offset")->IsGuiEditable());
    SetBool("Segments:Features:Mesh:Enabled", true);
    ExpectBothLevels({{"Segments:Features:Mesh:LOD offset", true}});
    EXPECT_TRUE(Own("Segments:Features:Mesh:LOD offset")->IsGuiEditable());
}

TEST_F(SVisibility, UvPatchSelectorsHideWhileTiling)
{
    CUvPatchProperty cPatch("UV Mapping:Area", nullptr);
    EXPECT_FALSE(m_cNode.IsGeneratorPropertyVisible(&cPatch, Generator(), false, true));
    SetInt("UV Mapping:Tiling:Style", 1);
    EXPECT_TRUE(m_cNode.IsGeneratorPropertyVisible(&cPatch, Generator(), false, true));
}

TEST_F(SVisibility, AnExtensionGeneratorLocksItsUvSettingsToTheOverride)
{
    m_cNode.m_uiFlags.m_bExtension = true;
    // The generator settles its edits before it lists the node: a later edit would replace its nodes.
    auto fnListOnly = [&](std::initializer_list<CBranchNode*> lNodes)
    {
        m_cGenerator.InvokeCalculate();
        for (CBranchNode* p : lNodes)
            m_cGenerator.AddNode(p);
    };
    auto fnUnlist = [&](std::initializer_list<CBranchNode*> lNodes)
    {
        for (CBranchNode* p : lNodes)
            m_cGenerator.RemoveNode(p);
    };
    SetInt("UV Mapping:V:Override V coords for extensions", 2);
    fnListOnly({&m_cNode});
    EXPECT_FALSE(GeneratorShows("Materials:Branch"));
    for (const char* szU : {"UV Mapping:U:Absolute", "UV Mapping:U:Offset", "UV Mapping:U:Twist:Random flip"})
    {
        EXPECT_TRUE(GeneratorShows(szU));
        EXPECT_FALSE(Property(szU)->IsGuiEditable()) << szU;
    }
    for (const char* szV : {"UV Mapping:V:Style", "UV Mapping:V:Scale", "UV Mapping:V:Offset"})
    {
        EXPECT_TRUE(GeneratorShows(szV));
        EXPECT_TRUE(Property(szV)->IsGuiEditable()) << szV;
    }
    fnUnlist({&m_cNode});
    SetInt("UV Mapping:V:Override V coords for extensions", 0);
    fnListOnly({&m_cNode});
    GeneratorShows("UV Mapping:V:Scale");
    GeneratorShows("UV Mapping:U:Absolute");
    EXPECT_FALSE(Property("UV Mapping:V:Scale")->IsGuiEditable());
    EXPECT_FALSE(Property("UV Mapping:U:Absolute")->IsGuiEditable());
    // With a second node the generator is no extension's: its U and materials are free.
    CBranchNode cOther;
    fnListOnly({&cOther});
    EXPECT_TRUE(GeneratorShows("Materials:Branch"));
    GeneratorShows("UV Mapping:U:Absolute");
    EXPECT_TRUE(Property("UV Mapping:U:Absolute")->IsGuiEditable());
    fnUnlist({&cOther, &m_cNode});
}

TEST_F(SVisibility, ButtonsAndSeedsAreTheNodesOwnPropertiesOfTheirRecords)
{
    // Without own properties no real property is a seed or a button.
    for (const char* szName : {"Spine:Noise:Seed", "Wind:Edit global wind", "Hand Drawn:Fit to mesh"})
    {
        EXPECT_FALSE(m_cNode.IsPropertyRandom(Property(szName))) << szName;
        EXPECT_FALSE(m_cNode.IsPropertyButton(Property(szName))) << szName;
    }
    for (const char* szSeed : {"Spine:Noise:Seed", "Spine:Break:Seed", "Displacement:Seed", "Displacement:Flares:Seed"})
        EXPECT_TRUE(m_cNode.IsPropertyRandom(Own(szSeed))) << szSeed;
    EXPECT_FALSE(m_cNode.IsPropertyRandom(Own("Displacement:Amount")));
    for (const char* szButton : {"Wind:Edit global wind", "Hand Drawn:Convert to hand drawn", "Hand Drawn:Fit to mesh"})
    {
        EXPECT_TRUE(m_cNode.IsPropertyButton(Own(szButton))) << szButton;
        EXPECT_TRUE(m_cNode.IsGeneratorPropertyButton(Property(szButton), Generator())) << szButton;
    }
    ASSERT_NE(m_cNode.m_pCommonProperties, nullptr);
    EXPECT_TRUE(m_cNode.IsPropertyButton(m_cNode.m_pCommonProperties[CNode::c_nClearNodeEditsProperty]));
    EXPECT_FALSE(m_cNode.IsGeneratorPropertyButton(Property("Spine:Noise:Seed"), Generator()));
    EXPECT_TRUE(m_cNode.IsSeedPropertyVisible(0u, Generator()));
}
