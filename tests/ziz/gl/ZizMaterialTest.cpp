#include "ziz/gl/ZizMaterial.h"
#include "tests/support/TestSysApp.h"
#include "tests/ziz/MaterialOwner.h"
#include "ziz/gl/ZizMaterialInterface.h"
#include "ziz/properties/ZizMultiProperty.h"
#include "ziz/properties/ZizProperty.h"
#include "ziz/properties/ZizPropertyContainer.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

ZizMaterial SampleMaterial()
{
    ZizMaterial cMaterial;
    cMaterial.m_strName = "Bark & moss";
    cMaterial.m_vecAmbient = ZizVec4(0.2f, 0.4f, 0.6f, 0.8f);
    cMaterial.m_vecDiffuse = ZizVec4(1.0f, 0.6f, 0.2f, 1.0f);
    cMaterial.m_vecSpecular = ZizVec4(0.0f, 0.2f, 0.4f, 0.6f);
    cMaterial.m_vecEmissive = ZizVec4(0.4f, 0.0f, 0.2f, 1.0f);
    cMaterial.m_fShininess = 12.5f;
    cMaterial.m_nRenderLayer = 7;
    for (int i = 0; i < 3; ++i)
    {
        ZizMaterial::STexture& cLayer = cMaterial.m_vTextures.emplace_back();
        cLayer.m_bEnabled = (i != 1);
        cLayer.m_strFilename = "maps/layer" + std::to_string(i) + ".png";
        cLayer.m_nFunction = 1 + i;    // decal, blend, replace
        cLayer.m_nCoordinates = 1 + i; // sphere, object linear, eye linear
        cLayer.m_nTile = i;
        cLayer.m_fTileU = 2.0f + i;
        cLayer.m_fTileV = 0.5f + i;
        cLayer.m_fOffsetU = 0.25f * i;
        cLayer.m_fOffsetV = -0.125f * i;
        cLayer.m_fRotation = 30.0f * i;
    }
    return cMaterial;
}

void ExpectSameLayers(const ZizMaterial& a, const ZizMaterial& b)
{
    ASSERT_EQ(a.m_vTextures.size(), b.m_vTextures.size());
    for (size_t i = 0; i < a.m_vTextures.size(); ++i)
    {
        const ZizMaterial::STexture &x = a.m_vTextures[i], &y = b.m_vTextures[i];
        EXPECT_EQ(x.m_bEnabled, y.m_bEnabled) << i;
        EXPECT_EQ(x.m_strFilename, y.m_strFilename) << i;
        EXPECT_EQ(x.m_nFunction, y.m_nFunction) << i;
        EXPECT_EQ(x.m_nCoordinates, y.m_nCoordinates) << i;
        EXPECT_EQ(x.m_nTile, y.m_nTile) << i;
        EXPECT_EQ(x.m_fTileU, y.m_fTileU) << i;
        EXPECT_EQ(x.m_fTileV, y.m_fTileV) << i;
        EXPECT_EQ(x.m_fOffsetU, y.m_fOffsetU) << i;
        EXPECT_EQ(x.m_fOffsetV, y.m_fOffsetV) << i;
        EXPECT_EQ(x.m_fRotation, y.m_fRotation) << i;
    }
}

void ExpectSameValues(const ZizMaterial& a, const ZizMaterial& b)
{
    EXPECT_EQ(a.m_strName, b.m_strName);
    EXPECT_EQ(a.m_vecAmbient, b.m_vecAmbient);
    EXPECT_EQ(a.m_vecDiffuse, b.m_vecDiffuse);
    EXPECT_EQ(a.m_vecSpecular, b.m_vecSpecular);
    EXPECT_EQ(a.m_vecEmissive, b.m_vecEmissive);
    EXPECT_EQ(a.m_fShininess, b.m_fShininess);
    EXPECT_EQ(a.m_nRenderLayer, b.m_nRenderLayer);
    ExpectSameLayers(a, b);
}

std::string SaveToText(ZizMaterial& cMaterial, bool bFileNamesOnly)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Material", "");
    EXPECT_TRUE(cMaterial.Save(&cXml, bFileNamesOnly));
    return cXml.SaveDataToString();
}

bool LoadFromText(ZizMaterial& cMaterial, const std::string& strText)
{
    ZizMasterXMLInterface cXml;
    EXPECT_TRUE(cXml.LoadDataFromString(strText));
    cXml.MoveToRootNode();
    return cMaterial.Load(&cXml);
}

class ZizMaterialTest : public ::testing::Test
{
protected:
    void TearDown() override { TestSysApp::Get().Reset(); }
};

} // namespace

TEST_F(ZizMaterialTest, NewMaterialsAndResetHoldTheDefaults)
{
    ZizMaterial cMaterial = SampleMaterial();
    cMaterial.Reset();
    EXPECT_EQ(cMaterial.m_strName, "");
    EXPECT_EQ(cMaterial.m_vecAmbient, ZizVec4(1, 1, 1, 1));
    EXPECT_EQ(cMaterial.m_vecEmissive, ZizVec4(0, 0, 0, 1));
    EXPECT_EQ(cMaterial.m_fShininess, 64.0f);
    EXPECT_TRUE(cMaterial.m_vTextures.empty());
    const ZizMaterial::STexture cLayer;
    EXPECT_TRUE(cLayer.m_bEnabled);
    EXPECT_EQ(cLayer.m_nTile, 3);
    EXPECT_TRUE(cLayer.m_bReload);
    EXPECT_FALSE(cLayer.m_cTexture.IsValid());

    ZizMaterial cModulated;
    cModulated.Modulate(ZizVec4(1, 1, 1, 0.5f), 2, 2, 2, 2);
    EXPECT_EQ(cModulated.m_vecEmissive, ZizVec4(0, 0, 0, 0.5f)); // alpha takes the tint only
    EXPECT_EQ(cModulated.m_vecAmbient, ZizVec4(2, 2, 2, 0.5f));
}

TEST_F(ZizMaterialTest, XmlRoundTripKeepsEveryValueInTheWrittenOrder)
{
    TestSysApp::Get().m_bMarkConvertedPaths = true;
    ZizMaterial cMaterial = SampleMaterial();
    const std::string strText = SaveToText(cMaterial, false);
    const char* apOrder[] = {"<Name>Bark &amp; moss</Name>",
                             "<AmbientR>",
                             "<AmbientA>",
                             "<DiffuseR>",
                             "<SpecularB>",
                             "<EmissiveA>",
                             "<Shininess>12.5</Shininess>",
                             "<RenderLayer>7</RenderLayer>",
                             "<Textures>",
                             "<Texture>",
                             "<Enable>true</Enable>",
                             "<Filename>relative:maps/layer0.png</Filename>",
                             "<Type>1</Type>",
                             "<Tile>0</Tile>",
                             "<Function>1</Function>",
                             "<TileU>2</TileU>",
                             "<TileV>0.5</TileV>",
                             "<OffsetU>0</OffsetU>",
                             "<OffsetV>",
                             "<Rotation>0</Rotation>",
                             "<Enable>false</Enable>"};
    size_t nAt = 0;
    for (const char* pPart : apOrder)
    {
        const size_t nFound = strText.find(pPart, nAt);
        ASSERT_NE(nFound, std::string::npos) << pPart << " after " << nAt << " in\n" << strText;
        nAt = nFound;
    }

    ZizMaterial cLoaded;
    ASSERT_TRUE(LoadFromText(cLoaded, strText));
    ExpectSameValues(cLoaded, cMaterial);
    for (const ZizMaterial::STexture& cLayer : cLoaded.m_vTextures)
        EXPECT_TRUE(cLayer.m_bReload);

    // Loading again appends the layers once more.
    ASSERT_TRUE(LoadFromText(cLoaded, strText));
    EXPECT_EQ(cLoaded.m_vTextures.size(), 6u);
}

TEST_F(ZizMaterialTest, FileNamesOnlyKeepsTheLastPathPart)
{
    ZizMaterial cMaterial;
    cMaterial.m_vTextures.resize(3);
    cMaterial.m_vTextures[0].m_strFilename = "C:\\maps\\bark.png";
    cMaterial.m_vTextures[1].m_strFilename = "maps/leaf.tga";
    cMaterial.m_vTextures[2].m_strFilename = "plain.dds";
    const std::string strText = SaveToText(cMaterial, true);
    for (const char* p :
         {"<Filename>bark.png</Filename>", "<Filename>leaf.tga</Filename>", "<Filename>plain.dds</Filename>"})
        EXPECT_NE(strText.find(p), std::string::npos) << p << "\n" << strText;
}

TEST_F(ZizMaterialTest, LoadReadsDefaultsAndRefusesAMissingTextureList)
{
    ZizMaterial cMaterial;
    ASSERT_TRUE(LoadFromText(cMaterial, "<Material><Textures><Texture/><Other/><Texture><Enable>TRUE</Enable></Texture>"
                                        "<Texture><Enable>yes</Enable></Texture></Textures></Material>"));
    ASSERT_EQ(cMaterial.m_vTextures.size(), 3u);
    const ZizMaterial::STexture& cLayer = cMaterial.m_vTextures[0];
    EXPECT_TRUE(cLayer.m_bEnabled);
    EXPECT_EQ(cLayer.m_nFunction, 0);
    EXPECT_EQ(cLayer.m_nCoordinates, 0);
    EXPECT_EQ(cLayer.m_nTile, 3);
    EXPECT_EQ(cLayer.m_fTileU, 1.0f);
    EXPECT_EQ(cLayer.m_fTileV, 1.0f);
    EXPECT_EQ(cLayer.m_fRotation, 0.0f);
    EXPECT_TRUE(cMaterial.m_vTextures[1].m_bEnabled);
    EXPECT_FALSE(cMaterial.m_vTextures[2].m_bEnabled);

    ZizMaterial cPartial;
    EXPECT_FALSE(LoadFromText(cPartial, "<Material><Name>Leaf</Name><DiffuseG>0.5</DiffuseG></Material>"));
    EXPECT_EQ(cPartial.m_strName, "Leaf");
    EXPECT_EQ(cPartial.m_vecDiffuse, ZizVec4(1, 0.5f, 1, 1));
    EXPECT_EQ(cPartial.m_fShininess, 64.0f);
}

TEST_F(ZizMaterialTest, InterfacePropertiesAreCreatedWithTheirDefaultsAndDescriptions)
{
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "Material", true, false, true, true, true, true, false);
    const unsigned nCount = cOwner.GetNumProperties();
    cInterface.CreateProperties(&cOwner, "Material", true, false, true, true, true, true, false);
    EXPECT_EQ(cOwner.GetNumProperties(), nCount); // a second call changes nothing

    EXPECT_EQ(cOwner.GetProperty("Material:Ambient")->GetAsColor(), 0xFF7F7F7Fu);
    EXPECT_EQ(cOwner.GetProperty("Material:Emissive")->GetAsColor(), 0xFF000000u);
    EXPECT_EQ(cOwner.GetProperty("Material:Shininess")->GetAsDouble(), 30.0);
    cOwner.GetProperty("Material:Shininess")->SetAsDouble(500.0);
    EXPECT_EQ(cOwner.GetProperty("Material:Shininess")->GetAsDouble(), 127.0);
    cOwner.GetProperty("Material:Render layer")->SetAsInt(-3);
    EXPECT_EQ(cOwner.GetProperty("Material:Render layer")->GetAsInt(), 0);

    ASSERT_EQ(cInterface.m_pTextures->GetNumGroups(), 1u);
    EXPECT_FALSE(cInterface.m_pTextures->m_bUserResizable);
    ZizProperty* pFunction = cOwner.GetProperty("Material:Textures:Texture 0:Function");
    ASSERT_NE(pFunction, nullptr);
    EXPECT_EQ(pFunction->GetAsInt(), 8448);
    EXPECT_EQ(pFunction->GetEnumerationString(), "Modulate");
    EXPECT_EQ(cOwner.GetProperty("Material:Textures:Texture 0:Tile")->GetAsInt(), 3);
    EXPECT_EQ(cOwner.GetProperty("Material:Textures:Texture 0:Tile U")->GetAsDouble(), 1.0);
    EXPECT_TRUE(cOwner.GetProperty("Material:Textures:Texture 0:Enabled")->GetAsBool());
    EXPECT_EQ(cOwner.GetProperty("Material:Textures:Texture 0:Texture"), nullptr);

    EXPECT_EQ(cInterface.GetPropertyDescription(cInterface.m_pRenderLayer, false),
              "Render layer for this material, helps in drawing translucency correctly");
    EXPECT_EQ(cInterface.GetPropertyDescription(cOwner.GetProperty("Material:Textures:Texture 0:Tile V"), false),
              "Number of times this texture tiles in the V direction");
    EXPECT_EQ(cInterface.GetPropertyDescription(cOwner.GetProperty("Material:Textures:Texture 0:Tile"), true),
              "Choose directions for tiling");
    EXPECT_EQ(cInterface.GetPropertyDescription(cInterface.m_pShininess, true), "Shininess of the material");
    EXPECT_EQ(cInterface.GetPropertyDescription(nullptr, true), "");

    // Coordinate choices appear with the first calculation and carry the slot number.
    cOwner.GetProperty("Material:Ambient")->GetAsColor();
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    cOwner.GetProperty("Material:Textures:Texture 0:Coordinates")->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"TexCoord 0", "Sphere Map", "Object Linear", "Ziz Linear"}));
    EXPECT_EQ(vValues, (std::vector<int>{0, 9218, 9217, 9216}));

    cInterface.DestroyProperties(&cOwner);
    EXPECT_EQ(cOwner.GetNumProperties(), 0u);
    EXPECT_EQ(cInterface.m_pAmbient, nullptr);
    EXPECT_FALSE(cInterface.HasChanged());
}

TEST_F(ZizMaterialTest, MaterialAndInterfaceRoundTripsKeepEverySlot)
{
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "M", true, false, true, true, true, true, false);
    ASSERT_EQ(cInterface.m_pTextures->GetNumGroups(), 1u);

    const ZizMaterial cSource = SampleMaterial();
    cInterface.Set(&cSource);
    EXPECT_EQ(cInterface.m_pTextures->GetNumGroups(), 3u);
    EXPECT_EQ(TestSysApp::Get().m_vRedrawPropertyBars, (std::vector<std::pair<bool, bool>>{{true, false}}));
    EXPECT_EQ(cOwner.GetProperty("M:Textures:Texture 2:Coordinates")->GetAsInt(), 9216);
    EXPECT_EQ(cOwner.GetProperty("M:Textures:Texture 0:Function")->GetAsInt(), 8449);
    cInterface.Set(&cSource);
    EXPECT_EQ(TestSysApp::Get().m_vRedrawPropertyBars.size(), 1u); // same slot count: no redraw

    ZizMaterial cBack;
    cBack.Set(cInterface);
    // Colours travel as bytes: each component comes back as trunc(c × 255) / 255.
    auto Quantised = [](const ZizVec4& v)
    {
        return ZizVec4(float(int(v.x * 255)) / 255, float(int(v.y * 255)) / 255, float(int(v.z * 255)) / 255,
                       float(int(v.w * 255)) / 255);
    };
    EXPECT_EQ(cBack.m_vecAmbient, Quantised(cSource.m_vecAmbient));
    EXPECT_EQ(cBack.m_vecSpecular, Quantised(cSource.m_vecSpecular));
    EXPECT_EQ(cBack.m_strName, cSource.m_strName);
    EXPECT_EQ(cBack.m_fShininess, cSource.m_fShininess);
    EXPECT_EQ(cBack.m_nRenderLayer, cSource.m_nRenderLayer);
    ExpectSameLayers(cBack, cSource);
    for (const ZizMaterial::STexture& cLayer : cBack.m_vTextures)
        EXPECT_TRUE(cLayer.m_bReload);

    // Fewer layers remove slots from the end.
    ZizMaterial cShort = cSource;
    cShort.m_vTextures.resize(1);
    cInterface.Set(&cShort);
    EXPECT_EQ(cInterface.m_pTextures->GetNumGroups(), 1u);
    cBack.Set(cInterface);
    ExpectSameLayers(cBack, cShort);
}

TEST_F(ZizMaterialTest, StandardTexturesOfferTheirNamesAndMakeTheFileEditableOnlyForCustom)
{
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "M", true, true, true, false, false, true, true);
    EXPECT_EQ(cInterface.m_pRenderLayer, nullptr);
    EXPECT_EQ(cInterface.m_pName, nullptr);
    EXPECT_EQ(cInterface.m_pTextures->GetNumChildren(), 11u);
    EXPECT_TRUE(cOwner.GetProperty("M:Ambient")->m_bInterpolatedColor);

    cInterface.SetStandardTextures({"A", "B"}, {ZizTexture(), ZizTexture()});
    cInterface.SetStandardTextures({"A"}, {ZizTexture(), ZizTexture()}); // lengths differ: ignored
    ZizProperty* pChoice = cOwner.GetProperty("M:Textures:Texture 0:Texture");
    ASSERT_NE(pChoice, nullptr);
    std::vector<std::string> vNames;
    std::vector<int> vValues;
    pChoice->GetEnumerationNames(vNames, vValues);
    EXPECT_EQ(vNames, (std::vector<std::string>{"A", "B", "Custom"}));

    ZizProperty* pFile = cOwner.GetProperty("M:Textures:Texture 0:Filename");
    pChoice->SetAsInt(2);
    cOwner.GetProperty("M:Ambient")->GetAsColor(); // runs the calculation
    EXPECT_TRUE(pFile->IsGuiEditable());
    pChoice->SetAsInt(0);
    cOwner.GetProperty("M:Ambient")->GetAsColor();
    EXPECT_FALSE(pFile->IsGuiEditable());

    // A material cannot take the slots of an interface with standard textures.
    ZizMaterial cMaterial = SampleMaterial();
    cMaterial.Set(cInterface);
    EXPECT_EQ(cMaterial.m_vTextures.size(), 3u);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(),
              "<error> ZizMaterial - Can not copy ZizMaterialInterfaces that use standard textures.\n");

    ZizMaterialInterface cEmpty;
    cMaterial.Set(cEmpty); // no properties: back to the defaults
    EXPECT_TRUE(cMaterial.m_vTextures.empty());
    EXPECT_EQ(cMaterial.m_fShininess, 64.0f);
}

TEST_F(ZizMaterialTest, ChangesAreSeenUntilTheNextCalculation)
{
    CMaterialOwner cOwner;
    ZizMaterialInterface& cInterface = cOwner.m_cInterface;
    cInterface.CreateProperties(&cOwner, "M", true, false, false, false, false, true, false);
    EXPECT_EQ(cInterface.m_pTextures->GetNumGroups(), 0u);
    EXPECT_TRUE(cInterface.m_pTextures->m_bUserResizable);
    EXPECT_GE(cInterface.m_pTextures->m_nMaxGroups, 1);
    EXPECT_TRUE(cInterface.HasChanged());
    cOwner.InvokeCalculate();
    EXPECT_FALSE(cInterface.HasChanged());
    cInterface.m_pTextures->AddPropertyGroup();
    EXPECT_TRUE(cInterface.HasChanged());
    cOwner.InvokeCalculate();
    cOwner.GetProperty("M:Textures:Texture 0:Rotation")->SetAsDouble(45.0);
    EXPECT_TRUE(cInterface.HasChanged());

    cInterface.Enable(false);
    EXPECT_FALSE(cOwner.GetProperty("M:Diffuse")->IsGuiEditable());
    EXPECT_FALSE(cOwner.GetProperty("M:Textures:Texture 0:Rotation")->IsGuiEditable());
}

// Stored texture names stay inside the model's folder: names that climb out or are absolute are
// refused, with or without a host, and a host that cannot convert paths does not lose the name.
TEST_F(ZizMaterialTest, StoredTextureNamesAreResolvedInsideTheModelsFolder)
{
    const struct
    {
        const char* m_pStored;
        bool m_bInside;
    } asCases[] = {{"maps/bark.png", true},
                   {"a..b/leaf.tga", true},
                   {"../secret.png", false},
                   {"maps/../../x.png", false},
                   {"maps\\..\\..\\x.png", false},
                   {"/etc/passwd", false},
                   {"\\\\server\\share\\t.png", false},
                   {"C:\\maps\\bark.png", false},
                   {"*/tmp/t.png", false}};
    auto fnLoad = [](const char* pStored)
    {
        ZizMaterial cMaterial;
        EXPECT_TRUE(LoadFromText(cMaterial, std::string("<Material><Textures><Texture><Filename>") + pStored +
                                                "</Filename></Texture></Textures></Material>"));
        return cMaterial.m_vTextures.at(0).m_strFilename;
    };
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    for (int nHost = 0; nHost < 3; ++nHost)
    {
        ZizSysApp::m_pZizSysApp = nHost == 0 ? nullptr : pHost;
        TestSysApp::Get().m_bMarkConvertedPaths = nHost == 2;
        for (const auto& sCase : asCases)
        {
            TestSysApp::Get().TakeConsole();
            const std::string strLoaded = fnLoad(sCase.m_pStored);
            const std::string strConsole = TestSysApp::Get().TakeConsole();
            if (sCase.m_bInside)
            {
                EXPECT_EQ(strLoaded, (nHost == 2 ? "absolute:" : "") + std::string(sCase.m_pStored))
                    << nHost << " " << sCase.m_pStored;
                EXPECT_EQ(strConsole, "");
            }
            else
            {
                EXPECT_EQ(strLoaded, "") << nHost << " " << sCase.m_pStored;
                // Without a host the message goes to the standard error stream.
                const std::string strMessage = std::string("<warning> Texture file refused: \"") + sCase.m_pStored +
                                               "\" lies outside the model's folder.\n";
                EXPECT_EQ(strConsole, nHost > 0 ? strMessage : "") << nHost;
            }
        }
    }
    ZizSysApp::m_pZizSysApp = pHost;
    EXPECT_EQ(fnLoad(""), "");
}
