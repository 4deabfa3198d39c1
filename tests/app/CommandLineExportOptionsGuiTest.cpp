#include "app/CommandLineExportOptions.h"
#include "export/geometry/CTreeGeometryExporter.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/ExportOptionTable.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace
{
using E = SExportOptions;

// An options file whose values differ from the record defaults wherever that keeps every
// option editable (grouping by hierarchy, wind on with a custom strength, no leaf references).
const char* const c_szIni = R"([Options]
Type=VFX
Filetype=Verdelune Raw XML (*.xml)
CombinedExport=true
CombinedAtlasFilename=MyAtlas
CombinedTreeFilenames=Tree name
GroupingOnlySelected=true
Grouping=Hierarchy
GroupingLod=Highest only
GroupingHierarchyLevel=2 - Major branches
Include3dGeometry=false
IncludeBones=true
IncludeLeafReferences=false
IncludeBranchSpines=true
IncludeLightmapUVs=false
IncludeVertexBlends=0
TransformConvertUnit=Meter
TransformScale=2.5
TransformSwapYZ=true
TransformFlipX=true
TransformFlipY=true
TransformFlipZ=true
TransformFlipV=true
TexturePacking=+ New texture packing...
TextureSaveFormat=TGA
TextureMaxResolution=1024
TextureAtlasResolution=4096
TextureBillboardResolution=512
TextureUnwrapUVs=true
TextureVariations=false
TextureFlipOpacity=true
TextureFlipNormalG=true
AtlasInclude=2
AtlasAllowSeparate=false
AtlasAllowVWrapping=true
AtlasMaterialSeparate=true
AtlasMaterialIgnoreSmoothLOD=true
BillboardCount=12
BillboardTopDown=false
BillboardTopDownHeight=0.75
AnimationGrowth=false
AnimationWind=true
AnimationWindLoop=true
AnimationWindGusting=false
AnimationWindStrengthFrom=Custom
AnimationWindStrength=0.75
AnimationFPS=24
AnimationLength=2.5
CacheExtraAttributes=true
CacheVelocities=true
CacheAlembicLeafRefs=Particles
FBXAxis=OpenGL
FBXCacheFormat=PC2
FBXCacheCompatible=true
FBXCacheFilePerFrame=true
FBXBonesSmooth=false
FBXRootObject=Transform
MeshPacking=Default
ShowSummary=true
TextureSkipWriting=true
VertexColorRed=12
VertexColorGreen=5
VertexColorBlue=x
VertexColorAlpha=-3
)";

// The record the options file above describes.
SExportOptions IniRecord()
{
    SExportOptions s;
    s.m_bCombinedExport = true;
    s.m_strCombinedAtlasFilename = "MyAtlas";
    s.m_eCombinedTreeFilenames = E::TREE_COMBINE_TREE_NAME;
    s.m_bGroupingOnlySelected = true;
    s.m_nGroupingLod = 0;
    s.m_nGroupingHierarchyLevel = 2;
    s.m_bInclude3dGeometry = false;
    s.m_bIncludeBones = true;
    s.m_bIncludeBranchSpines = true;
    s.m_bIncludeLightmapUVs = false;
    s.m_nIncludeVertexBlends = 0;
    s.m_nTransformConvertUnit = 2;
    s.m_fTransformScale = 2.5f;
    s.m_bTransformSwapYZ = s.m_bTransformFlipX = s.m_bTransformFlipY = s.m_bTransformFlipZ = true;
    s.m_bTransformFlipV = true;
    s.m_strTextureSaveFormat = "TGA";
    s.m_nTextureMaxResolution = 1024;
    s.m_nTextureAtlasResolution = 4096;
    s.m_nTextureBillboardResolution = 512;
    s.m_bTextureUnwrapUVs = true;
    s.m_bTextureVariations = false;
    s.m_bTextureFlipOpacity = s.m_bTextureFlipNormalG = true;
    s.m_nAtlasInclude = 2;
    s.m_bAtlasAllowSeparate = false;
    s.m_bAtlasAllowVWrapping = s.m_bAtlasMaterialSeparate = s.m_bAtlasMaterialIgnoreSmoothLOD = true;
    s.m_nBillboardCount = 12;
    s.m_bBillboardTopDown = false;
    s.m_fBillboardTopDownHeight = 0.75f;
    s.m_bAnimationWind = s.m_bAnimationWindLoop = true;
    s.m_bAnimationWindGusting = false;
    s.m_nAnimationWindStrengthFrom = 1;
    s.m_fAnimationWindStrength = 0.75f;
    s.m_fAnimationFPS = 24.0f;
    s.m_fAnimationLength = 2.5f;
    s.m_bCacheExtraAttributes = s.m_bCacheVelocities = true;
    s.m_nCacheAlembicLeafRefs = 1;
    s.m_nFBXAxis = 5;
    s.m_nFBXCacheFormat = 2;
    s.m_bFBXCacheCompatible = s.m_bFBXCacheFilePerFrame = true;
    s.m_bFBXBonesSmooth = false;
    s.m_nFBXRootObject = 1;
    s.m_bShowSummary = s.m_bTextureSkipWriting = true;
    return s;
}

std::set<int> Range(int a, int b)
{
    std::set<int> s;
    for (int i = a; i <= b; ++i)
        s.insert(i);
    return s;
}

std::set<int> Join(std::initializer_list<std::set<int>> l)
{
    std::set<int> s;
    for (const std::set<int>& p : l)
        s.insert(p.begin(), p.end());
    return s;
}

std::string FieldText(int nIndex, SExportOptions& s)
{
    const SExportOptionEntry& e = ExportOptionEntry(nIndex);
    if (e.m_pfnBool)
        return *e.m_pfnBool(s) ? "true" : "false";
    if (e.m_pfnInt)
        return std::to_string(*e.m_pfnInt(s));
    if (e.m_pfnFloat)
        return std::to_string(*e.m_pfnFloat(s));
    return *e.m_pfnString(s);
}

class CommandLineOptions : public ::testing::Test
{
protected:
    CommandLineOptions()
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
        m_strIni = m_cDir.filePath("options.ini");
        QFile cFile(m_strIni);
        EXPECT_TRUE(cFile.open(QIODevice::WriteOnly));
        cFile.write(c_szIni);
    }
    ~CommandLineOptions() override { TestSysApp::Get().Reset(); }

    SExportOptions Options(bool bGame, const std::string& strExtension, std::set<int>* pSet = nullptr)
    {
        std::vector<CTreeModel*> vTrees = {&m_cDocument.m_cModel};
        CCombinedExportDialog cDialog(nullptr, vTrees);
        const SExportOptions s =
            CommandLineExportOptions(cDialog, m_cDir.filePath(QString::fromStdString("t." + strExtension)), m_strIni,
                                     bGame);
        if (pSet)
            pSet->insert(cDialog.GetPropertySet().begin(), cDialog.GetPropertySet().end());
        return s;
    }

    TestTreeDocument m_cDocument;
    QTemporaryDir m_cDir;
    QString m_strIni;
};
} // namespace

TEST_F(CommandLineOptions, EachFileTypeTakesItsOptionsFromTheFileAndDefaultsElsewhere)
{
    const std::set<int> setVfxObj = Join({{4, 6}, Range(14, 21), {23, 24}, Range(27, 30), {60, 61}});
    const std::set<int> setGameVq = Join({{5, 11, 12, 13}, Range(14, 26), {28}, Range(31, 38), {60, 61}});
    std::set<int> setGameObj = setGameVq;
    for (int i : {11, 12, 13})
        setGameObj.erase(i);
    const struct
    {
        bool bGame;
        const char* szExtension;
        std::set<int> setOptions;
    } aCases[] = {
        {false, "obj", setVfxObj},
        {false, "xml", Join({setVfxObj, {7, 8, 9, 10, 12}})},
        {false, "usd", Join({setVfxObj, {7, 9, 10, 12}, Range(39, 49)})},
        {true, "obj", setGameObj},
        {true, "xml", Join({setGameVq, {6, 8}})},
        {true, "usd", Join({setGameVq, {6, 48, 59}})},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(std::string(c.bGame ? "games " : "vfx ") + c.szExtension);
        std::set<int> setShown;
        SExportOptions sRecord = Options(c.bGame, c.szExtension, &setShown);
        EXPECT_EQ(setShown, c.setOptions);
        SExportOptions sIni = IniRecord();
        SExportOptions sDefaults;
        CCombinedExportDialog::MakeDefaults(sDefaults, c.bGame);
        for (int i = 0; i < E::EXPORT_PROPERTY_COUNT; ++i)
        {
            if (i == E::INCLUDE_VERTEX_COLOR || i == E::SCENE_UNIT || i == E::ANIMATION_TOTAL_FRAMES ||
                i == E::TEXTURE_PACKING || i == E::GROUPING)
                continue;
            // Outside the set the strength follows the tree's current wind, as "Current" asks.
            if (i == E::ANIMATION_WIND_STRENGTH && !c.setOptions.count(i))
                continue;
            const std::string strExpected = FieldText(i, c.setOptions.count(i) ? sIni : sDefaults);
            EXPECT_EQ(FieldText(i, sRecord), strExpected) << ExportOptionEntry(i).m_szName;
        }
        const CTreeGeometryExporter* pExporter =
            c.bGame ? CTreeGeometryExporter::GetGameExporterForFilename(std::string("t.") + c.szExtension)
                    : CTreeGeometryExporter::GetExporterForFilename(std::string("t.") + c.szExtension);
        ASSERT_NE(pExporter, nullptr);
        EXPECT_EQ(sRecord.m_nGrouping,
                  const_cast<CTreeGeometryExporter*>(pExporter)->RequiresFixedGrouping() ? 4 : 0);
        EXPECT_EQ(sRecord.m_bGameExport, c.bGame);
        EXPECT_EQ(sRecord.m_nVertexColorRed, 9) << "12 is clamped";
        EXPECT_EQ(sRecord.m_nVertexColorGreen, 5);
        EXPECT_EQ(sRecord.m_nVertexColorBlue, 0) << "no number reads as 0";
        EXPECT_EQ(sRecord.m_nVertexColorAlpha, 0) << "-3 is clamped";
    }
}

TEST(ExportRecordDefaults, GamesAndVfxDefaultsDiffer)
{
    SExportOptions sGame;
    CCombinedExportDialog::MakeDefaults(sGame, true);
    EXPECT_EQ(sGame.m_nTextureMaxResolution, 2048);
    EXPECT_FALSE(sGame.m_bTextureVariations);
    EXPECT_TRUE(sGame.m_bAtlasAllowVWrapping);
    EXPECT_TRUE(sGame.m_bGameExport);
    SExportOptions sVfx;
    sVfx.m_bIncludeBones = true;
    CCombinedExportDialog::MakeDefaults(sVfx, false);
    EXPECT_EQ(sVfx.m_nTextureMaxResolution, -1);
    EXPECT_TRUE(sVfx.m_bTextureVariations);
    EXPECT_FALSE(sVfx.m_bAtlasAllowVWrapping);
    EXPECT_FALSE(sVfx.m_bIncludeBones) << "the whole record is replaced";
}

TEST_F(CommandLineOptions, EnumeratedOptionsReadByNameOrNumber)
{
    const struct
    {
        const char* szValue;
        int nLod;
    } aCases[] = {{"All LODs", 1}, {"1", 1}, {"Billboard only", 3}, {"3", 3}, {"junk", 0}, {"LODs + billboard", 2}};
    for (const auto& c : aCases)
    {
        QSettings cSettings(m_strIni, QSettings::IniFormat);
        cSettings.clear();
        cSettings.setValue("Options/GroupingLod", c.szValue);
        cSettings.sync();
        EXPECT_EQ(Options(true, "obj").m_nGroupingLod, c.nLod) << c.szValue;
    }
}

TEST_F(CommandLineOptions, FiletypeInTheFileAndCapitalExtensionsFollowTheTarget)
{
    std::set<int> setShown;
    const SExportOptions s = Options(false, "OBJ", &setShown);
    EXPECT_EQ(setShown.count(E::INCLUDE_BONES), 0u) << "the OBJ entry is chosen, not the file's raw XML one";
    EXPECT_TRUE(s.m_bTransformFlipX);
}

TEST_F(CommandLineOptions, PackingCommandsInAFileOpenNothingAndChangeNothing)
{
    const SExportOptions sWithCommand = Options(true, "obj");
    QSettings cSettings(m_strIni, QSettings::IniFormat);
    cSettings.remove("Options/TexturePacking");
    cSettings.sync();
    const SExportOptions sWithout = Options(true, "obj");
    EXPECT_EQ(sWithCommand.m_strTexturePacking, sWithout.m_strTexturePacking);
}
