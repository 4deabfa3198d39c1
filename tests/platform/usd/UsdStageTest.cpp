#include "platform/usd/Usd.h"

#include "UsdaParser.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace pxr;

namespace
{

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream stream;
    stream << file.rdbuf();
    return stream.str();
}

class UsdStageFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("usd-stage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    usdatest::Layer ParseFile(const std::filesystem::path& path)
    {
        usdatest::Layer layer;
        std::string strError;
        const std::string strText = ReadFile(path);
        EXPECT_TRUE(usdatest::Parse(strText, &layer, &strError)) << strError << "\n" << strText;
        return layer;
    }

    std::filesystem::path m_dir;
};

// A small tree: a mesh with an animated point set, an indexed UV set, a face subset bound to a
// preview-surface material with a texture, and leaf prototypes placed by a point instancer.
UsdStageRefPtr WriteSampleStage(const std::string& strPath)
{
    UsdStageRefPtr pStage = UsdStage::CreateNew(strPath);
    VtDictionary data;
    data["Names"] = std::string("Oak \"white\"");
    data["Tags"] = std::string("broadleaf");
    pStage->GetRootLayer()->SetCustomLayerData(data);
    UsdGeomSetStageUpAxis(pStage, UsdGeomTokens->z);
    UsdGeomSetStageMetersPerUnit(pStage, double(0.01f));
    pStage->SetTimeCodesPerSecond(30.0);
    pStage->SetStartTimeCode(0.0);
    pStage->SetEndTimeCode(1.0);

    UsdGeomMesh mesh = UsdGeomMesh::Define(pStage, SdfPath("/Tree"));
    mesh.CreateDoubleSidedAttr().Set(true);
    mesh.SetNormalsInterpolation(UsdGeomTokens->vertex);
    UsdGeomPrimvar st = UsdGeomPrimvarsAPI(mesh).CreatePrimvar(TfToken("st"), SdfValueTypeNames->TexCoord2fArray,
                                                               UsdGeomTokens->faceVarying);
    UsdGeomXformOp translate = mesh.AddTranslateOp(UsdGeomXformOp::PrecisionFloat);
    translate.Set(GfVec3f(0.0f, 0.0f, 0.5f));
    const VtVec3fArray points = {GfVec3f(0, 0, 0), GfVec3f(1, 0, 0), GfVec3f(0, 1, 0)};
    const VtVec3fArray moved = {GfVec3f(0, 0, 0.25f), GfVec3f(1, 0, 0), GfVec3f(0, 1.5f, 0)};
    mesh.CreatePointsAttr().Set(moved, UsdTimeCode(1.0)); // set out of order on purpose
    mesh.GetPointsAttr().Set(points, UsdTimeCode(0.0));
    mesh.CreateFaceVertexCountsAttr().Set(VtIntArray{3});
    mesh.CreateFaceVertexIndicesAttr().Set(VtIntArray{0, 1, 2});
    mesh.GetNormalsAttr().Set(VtVec3fArray(3, GfVec3f(0, 0, 1)));
    st.Set(VtVec2fArray{GfVec2f(0, 0), GfVec2f(1, 0), GfVec2f(0, 1)});
    st.SetIndices(VtIntArray{0, 1, 2});

    UsdGeomScope::Define(pStage, SdfPath("/Tree/Materials"));
    UsdShadeMaterial material = UsdShadeMaterial::Define(pStage, SdfPath("/Tree/Materials/Bark"));
    UsdShadeShader reader = UsdShadeShader::Define(pStage, SdfPath("/Tree/Materials/Bark/stReader"));
    reader.CreateIdAttr(VtValue(TfToken("UsdPrimvarReader_float2")));
    UsdShadeShader surface = UsdShadeShader::Define(pStage, SdfPath("/Tree/Materials/Bark/BarkShader"));
    surface.CreateIdAttr(VtValue(TfToken("UsdPreviewSurface")));
    surface.CreateInput(TfToken("useSpecularWorkflow"), SdfValueTypeNames->Int).Set(0);
    UsdShadeShader texture = UsdShadeShader::Define(pStage, SdfPath("/Tree/Materials/Bark/diffuseColorTexture"));
    texture.CreateIdAttr(VtValue(TfToken("UsdUVTexture")));
    texture.CreateInput(TfToken("file"), SdfValueTypeNames->Asset).Set(SdfAssetPath("textures/bark.png"));
    texture.CreateInput(TfToken("st"), SdfValueTypeNames->Float2).ConnectToSource(reader, TfToken("result"));
    surface.CreateInput(TfToken("diffuseColor"), SdfValueTypeNames->Color3f)
        .ConnectToSource(texture, TfToken("rgb"), UsdShadeAttributeType::Output, SdfValueTypeNames->Float3);
    material.CreateSurfaceOutput().ConnectToSource(surface, TfToken("surface"));

    UsdGeomSubset subset = UsdGeomSubset::Define(pStage, SdfPath("/Tree/BarkSG"));
    subset.CreateFamilyNameAttr().Set(UsdGeomTokens->materialBind);
    subset.CreateIndicesAttr().Set(VtIntArray{0});
    UsdShadeMaterialBindingAPI(subset.GetPrim()).Bind(material);
    UsdShadeMaterialBindingAPI(mesh.GetPrim()).Bind(material);

    pStage->DefinePrim(SdfPath("/Tree/LeafMeshes"));
    UsdGeomMesh leaf = UsdGeomMesh::Define(pStage, SdfPath("/Tree/LeafMeshes/Bark_leaf_lod0"));
    leaf.GetPrim().SetInstanceable(true);
    leaf.GetPrim().SetHidden(true);
    leaf.CreatePointsAttr().Set(points);
    leaf.CreateFaceVertexIndicesAttr().Set(VtIntArray{0, 1, 2});
    leaf.CreateFaceVertexCountsAttr().Set(VtIntArray{3});

    UsdGeomPointInstancer instancer = UsdGeomPointInstancer::Define(pStage, SdfPath("/Tree/LeafReferences"));
    instancer.CreatePrototypesRel().AddTarget(leaf.GetPath());
    instancer.CreatePositionsAttr().Set(VtVec3fArray{GfVec3f(1, 2, 3), GfVec3f(-1, 0, 1e-7f)});
    instancer.CreateScalesAttr().Set(VtVec3fArray(2, GfVec3f(2, 2, 2)));
    instancer.CreateOrientationsAttr().Set(
        VtQuathArray{GfQuath(0.7071f, 0.0f, 0.0f, 0.7071f), GfQuath(1.0f, GfVec3h(0.0f, 0.0f, 0.0f))});
    instancer.CreateProtoIndicesAttr().Set(VtIntArray{0, 0});

    pStage->SetDefaultPrim(mesh.GetPrim());
    return pStage;
}

// Written by hand from the text-layer reference: header, sorted layer metadata, declarations
// with their role types and variability, time samples by time, connections and bindings.
const char* const c_pExpected = R"(#usda 1.0
(
    customLayerData = {
        string Names = 'Oak "white"'
        string Tags = "broadleaf"
    }
    defaultPrim = "Tree"
    endTimeCode = 1
    metersPerUnit = 0.009999999776482582
    startTimeCode = 0
    timeCodesPerSecond = 30
    upAxis = "Z"
)

def Mesh "Tree" (
    prepend apiSchemas = ["MaterialBindingAPI"]
)
{
    uniform bool doubleSided = true
    normal3f[] normals = [(0, 0, 1), (0, 0, 1), (0, 0, 1)] (
        interpolation = "vertex"
    )
    texCoord2f[] primvars:st = [(0, 0), (1, 0), (0, 1)] (
        interpolation = "faceVarying"
    )
    uniform token[] xformOpOrder = ["xformOp:translate"]
    float3 xformOp:translate = (0, 0, 0.5)
    point3f[] points.timeSamples = {
        0: [(0, 0, 0), (1, 0, 0), (0, 1, 0)],
        1: [(0, 0, 0.25), (1, 0, 0), (0, 1.5, 0)],
    }
    int[] faceVertexCounts = [3]
    int[] faceVertexIndices = [0, 1, 2]
    int[] primvars:st:indices = [0, 1, 2]
    rel material:binding = </Tree/Materials/Bark>

    def Scope "Materials"
    {
        def Material "Bark"
        {
            token outputs:surface.connect = </Tree/Materials/Bark/BarkShader.outputs:surface>

            def Shader "stReader"
            {
                uniform token info:id = "UsdPrimvarReader_float2"
                float2 outputs:result
            }

            def Shader "BarkShader"
            {
                uniform token info:id = "UsdPreviewSurface"
                int inputs:useSpecularWorkflow = 0
                color3f inputs:diffuseColor.connect = </Tree/Materials/Bark/diffuseColorTexture.outputs:rgb>
                token outputs:surface
            }

            def Shader "diffuseColorTexture"
            {
                uniform token info:id = "UsdUVTexture"
                asset inputs:file = @textures/bark.png@
                float2 inputs:st.connect = </Tree/Materials/Bark/stReader.outputs:result>
                float3 outputs:rgb
            }
        }
    }

    def GeomSubset "BarkSG" (
        prepend apiSchemas = ["MaterialBindingAPI"]
    )
    {
        uniform token familyName = "materialBind"
        int[] indices = [0]
        rel material:binding = </Tree/Materials/Bark>
    }

    def "LeafMeshes"
    {
        def Mesh "Bark_leaf_lod0" (
            hidden = true
            instanceable = true
        )
        {
            point3f[] points = [(0, 0, 0), (1, 0, 0), (0, 1, 0)]
            int[] faceVertexIndices = [0, 1, 2]
            int[] faceVertexCounts = [3]
        }
    }

    def PointInstancer "LeafReferences"
    {
        rel prototypes = </Tree/LeafMeshes/Bark_leaf_lod0>
        point3f[] positions = [(1, 2, 3), (-1, 0, 1e-07)]
        float3[] scales = [(2, 2, 2), (2, 2, 2)]
        quath[] orientations = [(0.70703125, 0, 0, 0.70703125), (1, 0, 0, 0)]
        int[] protoIndices = [0, 0]
    }
}
)";

} // namespace

TEST_F(UsdStageFile, SampleStageMatchesHandWrittenText)
{
    UsdStageRefPtr pStage = WriteSampleStage((m_dir / "tree.usda").string());
    ASSERT_TRUE(pStage);
    ASSERT_TRUE(pStage->Save());
    EXPECT_EQ(ReadFile(m_dir / "tree.usda"), c_pExpected);
}

TEST_F(UsdStageFile, SampleStageReadsBackWithConsistentCounts)
{
    ASSERT_TRUE(WriteSampleStage((m_dir / "tree.usda").string())->Save());
    const usdatest::Layer layer = ParseFile(m_dir / "tree.usda");
    EXPECT_EQ(layer.m_mapMetadata.at("upAxis").m_strText, "Z");
    EXPECT_EQ(layer.m_mapMetadata.at("metersPerUnit").AsDouble(), double(0.01f));
    // The default prim names a root prim.
    ASSERT_TRUE(layer.FindPrim("/" + layer.m_mapMetadata.at("defaultPrim").m_strText));

    const usdatest::Prim* pMesh = layer.FindPrim("/Tree");
    ASSERT_TRUE(pMesh);
    const auto& counts = pMesh->FindProperty("faceVertexCounts")->m_default->m_vItems;
    const auto& indices = pMesh->FindProperty("faceVertexIndices")->m_default->m_vItems;
    size_t nCorners = 0;
    for (const usdatest::Value& count : counts)
    {
        nCorners += size_t(count.AsDouble());
    }
    EXPECT_EQ(nCorners, indices.size());
    for (const auto& sample : pMesh->FindProperty("points")->m_vSamples)
    {
        for (const usdatest::Value& index : indices)
        {
            EXPECT_LT(index.AsDouble(), double(sample.second.m_vItems.size()));
        }
    }
    // A face-varying indexed primvar has one index per face corner.
    EXPECT_EQ(pMesh->FindProperty("primvars:st:indices")->m_default->m_vItems.size(), nCorners);
    EXPECT_EQ(pMesh->FindProperty("primvars:st")->m_mapMetadata.at("interpolation").m_strText, "faceVarying");
    // Every name in the op order exists as an attribute.
    for (const usdatest::Value& op : pMesh->FindProperty("xformOpOrder")->m_default->m_vItems)
    {
        EXPECT_TRUE(pMesh->FindProperty(op.m_strText)) << op.m_strText;
    }
    // Every binding, connection and prototype target exists.
    std::vector<std::string> vTargets;
    std::function<void(const usdatest::Prim&)> collect = [&](const usdatest::Prim& prim)
    {
        for (const usdatest::Property& property : prim.m_vProperties)
        {
            for (const auto* pValue : {&property.m_targets, &property.m_connect})
            {
                if (*pValue)
                {
                    vTargets.push_back((*pValue)->m_strText);
                }
            }
        }
        for (const usdatest::Prim& child : prim.m_vChildren)
        {
            collect(child);
        }
    };
    collect(*pMesh);
    ASSERT_EQ(vTargets.size(), 6u); // two bindings, three connections, one prototype
    for (const std::string& strTarget : vTargets)
    {
        const size_t nDot = strTarget.find('.');
        const usdatest::Prim* pTarget = layer.FindPrim(strTarget.substr(0, nDot));
        ASSERT_TRUE(pTarget) << strTarget;
        if (nDot != std::string::npos)
        {
            EXPECT_TRUE(pTarget->FindProperty(strTarget.substr(nDot + 1))) << strTarget;
        }
    }
}

TEST_F(UsdStageFile, ValuesReadBackExactly)
{
    UsdStageRefPtr pStage = UsdStage::CreateNew((m_dir / "values.usda").string());
    UsdPrim prim = pStage->DefinePrim(SdfPath("/V"), TfToken("Xform"));
    const VtFloatArray floats = {0.1f, 1.0f / 3.0f, 1e-38f, 3.4028235e38f, -0.0f, 16777217.0f, 2.5e-6f};
    const GfMatrix4d matrix(1.0 / 3.0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1, -2e-300, 1e300, 1);
    prim.CreateAttribute(TfToken("floats"), SdfValueTypeNames->FloatArray).Set(floats);
    prim.CreateAttribute(TfToken("matrix"), SdfValueTypeNames->Matrix4d).Set(matrix);
    prim.CreateAttribute(TfToken("big"), SdfValueTypeNames->Int64).Set(int64_t(-9007199254740993));
    ASSERT_TRUE(pStage->Save());

    const usdatest::Layer layer = ParseFile(m_dir / "values.usda");
    const usdatest::Prim* pPrim = layer.FindPrim("/V");
    ASSERT_TRUE(pPrim);
    const usdatest::Property* pFloats = pPrim->FindProperty("floats");
    EXPECT_TRUE(pFloats->m_bCustom);
    ASSERT_EQ(pFloats->m_default->m_vItems.size(), floats.size());
    for (size_t i = 0; i < floats.size(); ++i)
    {
        const float f = std::strtof(pFloats->m_default->m_vItems[i].m_strText.c_str(), nullptr);
        EXPECT_EQ(std::bit_cast<uint32_t>(f), std::bit_cast<uint32_t>(floats[i]));
    }
    const auto& rows = pPrim->FindProperty("matrix")->m_default->m_vItems;
    ASSERT_EQ(rows.size(), 4u);
    for (int r = 0; r < 4; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            EXPECT_EQ(rows[r].m_vItems[c].AsDouble(), matrix[r][c]);
        }
    }
    EXPECT_EQ(pPrim->FindProperty("big")->m_default->m_strText, "-9007199254740993");
}

TEST_F(UsdStageFile, TimeSamplesAreSortedAndHeld)
{
    UsdStageRefPtr pStage = UsdStage::CreateNew((m_dir / "t.usda").string());
    UsdGeomXform xform = UsdGeomXform::Define(pStage, SdfPath("/X"));
    UsdGeomXformOp op = xform.AddTransformOp();
    for (double dTime : {2.0, 0.5, 10.0, -1.0})
    {
        GfMatrix4d matrix(1.0);
        matrix[3][0] = dTime;
        ASSERT_TRUE(op.Set(matrix, UsdTimeCode(dTime)));
    }
    std::vector<double> vTimes;
    op.GetAttr().GetTimeSamples(&vTimes);
    EXPECT_EQ(vTimes, (std::vector<double>{-1.0, 0.5, 2.0, 10.0}));
    GfMatrix4d held;
    ASSERT_TRUE(op.GetAttr().Get(&held, UsdTimeCode(3.0)));
    EXPECT_EQ(held[3][0], 2.0);
    ASSERT_TRUE(pStage->Save());
    const usdatest::Layer layer = ParseFile(m_dir / "t.usda");
    const usdatest::Property* pOp = layer.FindPrim("/X")->FindProperty("xformOp:transform");
    ASSERT_EQ(pOp->m_vSamples.size(), 4u);
    EXPECT_EQ(pOp->m_vSamples[1].first, 0.5);
    EXPECT_EQ(pOp->m_vSamples[1].second.m_vItems[3].m_vItems[0].AsDouble(), 0.5); // translation is the fourth row
    EXPECT_FALSE(pOp->m_default);
}

TEST_F(UsdStageFile, SameCallsGiveTheSameBytes)
{
    ASSERT_TRUE(WriteSampleStage((m_dir / "a.usda").string())->Save());
    ASSERT_TRUE(WriteSampleStage((m_dir / "b.usda").string())->Save());
    EXPECT_EQ(ReadFile(m_dir / "a.usda"), ReadFile(m_dir / "b.usda"));
}

TEST_F(UsdStageFile, CreateNewWritesAnEmptyLayerAtOnce)
{
    UsdStageRefPtr pStage = UsdStage::CreateNew((m_dir / "new.usd").string());
    ASSERT_TRUE(pStage);
    EXPECT_EQ(ReadFile(m_dir / "new.usd"), "#usda 1.0\n\n");
    EXPECT_FALSE(UsdStage::CreateNew((m_dir / "missing" / "x.usd").string()));
    EXPECT_FALSE(UsdStage::CreateNew(""));
}

TEST_F(UsdStageFile, FailedSaveKeepsThePreviousFileAndLeavesNoTemporaries)
{
    const std::filesystem::path target = m_dir / "keep.usda";
    UsdStageRefPtr pStage = UsdStage::CreateNew(target.string());
    ASSERT_TRUE(pStage);
    pStage->DefinePrim(SdfPath("/First"));
    ASSERT_TRUE(pStage->Save());
    const std::string strSaved = ReadFile(target);

    // The folder turns read-only: the next save cannot make its temporary file.
    pStage->DefinePrim(SdfPath("/Second"));
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool bWritable = std::ofstream(m_dir / "probe").good(); // root ignores permissions
    if (!bWritable)
    {
        EXPECT_FALSE(pStage->Save());
    }
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all);
    std::filesystem::remove(m_dir / "probe");
    if (!bWritable)
    {
        EXPECT_EQ(ReadFile(target), strSaved);
    }

    // A folder in the target's place cannot be replaced by a rename.
    const std::filesystem::path blocked = m_dir / "blocked.usda";
    UsdStageRefPtr pBlocked = UsdStage::CreateNew(blocked.string());
    ASSERT_TRUE(pBlocked);
    std::filesystem::remove(blocked);
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_FALSE(pBlocked->Save());
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));

    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
    {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
    }
}
