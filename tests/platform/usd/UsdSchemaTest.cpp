#include "platform/usd/Usd.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace pxr;

namespace
{

class UsdSchemas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("usd-schema-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_pStage = UsdStage::CreateNew((m_dir / "s.usda").string());
        ASSERT_TRUE(m_pStage);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Text() const
    {
        std::string str;
        m_pStage->ExportToString(&str);
        return str;
    }

    std::filesystem::path m_dir;
    UsdStageRefPtr m_pStage;
};

} // namespace

TEST_F(UsdSchemas, ValuesOfTheWrongKindAreRefused)
{
    UsdGeomMesh mesh = UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    EXPECT_FALSE(mesh.CreateFaceVertexCountsAttr().Set(VtFloatArray{3.0f}));
    EXPECT_FALSE(mesh.CreatePointsAttr().Set(VtVec2fArray{GfVec2f(0, 0)}));
    EXPECT_FALSE(mesh.CreateDoubleSidedAttr().Set(1));
    EXPECT_TRUE(mesh.CreatePointsAttr().Set(VtVec3fArray{GfVec3f(0, 0, 0)}));
    // Tokens and strings are different kinds although both are written quoted.
    EXPECT_FALSE(mesh.CreateSubdivisionSchemeAttr().Set(std::string("none")));
    EXPECT_TRUE(mesh.CreateSubdivisionSchemeAttr().Set(UsdGeomTokens->none));
    // An existing attribute cannot be made again with another type.
    EXPECT_FALSE(mesh.GetPrim().CreateAttribute(TfToken("points"), SdfValueTypeNames->Float3Array, false));
}

TEST_F(UsdSchemas, UniformAttributesTakeNoTimeSamples)
{
    UsdGeomBasisCurves curves = UsdGeomBasisCurves::Define(m_pStage, SdfPath("/C"));
    EXPECT_FALSE(curves.CreateTypeAttr().Set(UsdGeomTokens->linear, UsdTimeCode(1.0)));
    EXPECT_TRUE(curves.CreateTypeAttr().Set(UsdGeomTokens->linear));
    EXPECT_TRUE(curves.CreateBasisAttr(VtValue(UsdGeomTokens->bspline)));
    EXPECT_TRUE(curves.CreateWidthsAttr().Set(VtFloatArray{1.0f, 0.5f}));
    EXPECT_TRUE(curves.CreatePointsAttr().Set(VtVec3fArray(2), UsdTimeCode(0.0)));
    const std::string str = Text();
    EXPECT_NE(str.find("uniform token type = \"linear\""), std::string::npos) << str;
    EXPECT_NE(str.find("uniform token basis = \"bspline\""), std::string::npos) << str;
    EXPECT_NE(str.find("float[] widths = [1, 0.5]"), std::string::npos) << str;
}

TEST_F(UsdSchemas, PrimvarsCheckTheirInterpolation)
{
    UsdGeomMesh mesh = UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    UsdGeomPrimvarsAPI primvars(mesh);
    EXPECT_FALSE(primvars.CreatePrimvar(TfToken("bad"), SdfValueTypeNames->Color3fArray, TfToken("perFace")));
    EXPECT_FALSE(primvars.CreatePrimvar(TfToken("st:indices"), SdfValueTypeNames->IntArray));
    const TfToken c_aGood[] = {UsdGeomTokens->constant, UsdGeomTokens->uniform, UsdGeomTokens->varying,
                               UsdGeomTokens->vertex, UsdGeomTokens->faceVarying};
    for (const TfToken& interpolation : c_aGood)
    {
        UsdGeomPrimvar primvar = primvars.CreatePrimvar(TfToken("p_" + interpolation.GetString()),
                                                        SdfValueTypeNames->StringArray, interpolation);
        ASSERT_TRUE(primvar);
        EXPECT_EQ(primvar.GetInterpolation(), interpolation);
    }
    UsdGeomPrimvar hierarchy = primvars.GetPrimvar(TfToken("p_uniform"));
    EXPECT_EQ(hierarchy.GetPrimvarName(), TfToken("p_uniform"));
    EXPECT_FALSE(hierarchy.IsIndexed());
    EXPECT_TRUE(hierarchy.SetIndices(VtIntArray{0, 0, 1}));
    EXPECT_TRUE(hierarchy.IsIndexed());
    EXPECT_FALSE(hierarchy.SetInterpolation(TfToken("perFace")));
    EXPECT_TRUE(primvars.CreatePrimvar(TfToken("anchor"), SdfValueTypeNames->Matrix4dArray, UsdGeomTokens->uniform)
                    .Set(VtMatrix4dArray{GfMatrix4d(1.0)}));
    EXPECT_FALSE(primvars.HasPrimvar(TfToken("missing")));
}

TEST_F(UsdSchemas, TransformOpsAreListedOnce)
{
    UsdGeomMesh mesh = UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    ASSERT_TRUE(mesh.AddTranslateOp(UsdGeomXformOp::PrecisionFloat));
    EXPECT_FALSE(mesh.AddTranslateOp(UsdGeomXformOp::PrecisionFloat));
    EXPECT_FALSE(mesh.AddTranslateOp(UsdGeomXformOp::PrecisionHalf, TfToken("h")));
    UsdGeomXformOp pivot = mesh.AddTranslateOp(UsdGeomXformOp::PrecisionDouble, TfToken("pivot"));
    ASSERT_TRUE(pivot);
    EXPECT_EQ(pivot.GetOpName(), TfToken("xformOp:translate:pivot"));
    EXPECT_FALSE(pivot.Set(GfVec3f(1, 2, 3))); // a double op takes double3
    EXPECT_TRUE(pivot.Set(GfVec3d(1, 2, 3)));
    VtTokenArray order;
    ASSERT_TRUE(mesh.GetXformOpOrderAttr().Get(&order));
    EXPECT_EQ(order, (VtTokenArray{TfToken("xformOp:translate"), TfToken("xformOp:translate:pivot")}));
}

TEST_F(UsdSchemas, SchemaViewsCheckThePrimType)
{
    UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    UsdGeomScope::Define(m_pStage, SdfPath("/S"));
    EXPECT_TRUE(UsdGeomMesh::Get(m_pStage, SdfPath("/M")));
    EXPECT_FALSE(UsdGeomSubset::Get(m_pStage, SdfPath("/M")));
    EXPECT_FALSE(UsdGeomPointInstancer::Get(m_pStage, SdfPath("/M/LeafReferences")));
    EXPECT_FALSE(UsdGeomMesh::Get(m_pStage, SdfPath("/S")));
    // Defining again with another type retypes the prim, as a later opinion would.
    EXPECT_TRUE(UsdGeomMesh::Define(m_pStage, SdfPath("/S")));
    EXPECT_EQ(m_pStage->GetPrimAtPath(SdfPath("/S")).GetTypeName(), TfToken("Mesh"));
    // A defined child brings typeless ancestors.
    UsdGeomSubset::Define(m_pStage, SdfPath("/A/B/CSG"));
    EXPECT_EQ(m_pStage->GetPrimAtPath(SdfPath("/A/B")).GetTypeName(), TfToken());
    EXPECT_EQ(m_pStage->GetPrimAtPath(SdfPath("/A")).GetChildren().size(), 1u);
}

TEST_F(UsdSchemas, BindingAnEmptyMaterialWritesNothing)
{
    UsdGeomMesh mesh = UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    UsdShadeMaterialBindingAPI binding(mesh.GetPrim());
    EXPECT_FALSE(binding.Bind(UsdShadeMaterial()));
    EXPECT_FALSE(binding.GetDirectBindingRel());
    EXPECT_FALSE(mesh.GetPrim().HasAPI(UsdShadeTokens->MaterialBindingAPI));

    UsdShadeMaterial material = UsdShadeMaterial::Define(m_pStage, SdfPath("/Looks/Bark"));
    EXPECT_FALSE(binding.Bind(material, UsdShadeTokens->strongerThanDescendants));
    ASSERT_TRUE(binding.Bind(material));
    ASSERT_TRUE(binding.Bind(material)); // binding again replaces the target
    std::vector<SdfPath> vTargets;
    binding.GetDirectBindingRel().GetTargets(&vTargets);
    EXPECT_EQ(vTargets, std::vector<SdfPath>{SdfPath("/Looks/Bark")});
    EXPECT_EQ(mesh.GetPrim().GetAppliedSchemas().size(), 1u);
}

TEST_F(UsdSchemas, ConnectionsMakeTheMissingSourceOutput)
{
    UsdShadeShader reader = UsdShadeShader::Define(m_pStage, SdfPath("/Mat/stReader"));
    UsdShadeShader texture = UsdShadeShader::Define(m_pStage, SdfPath("/Mat/Tex"));
    UsdShadeInput st = texture.CreateInput(TfToken("st"), SdfValueTypeNames->Float2);
    ASSERT_TRUE(st.ConnectToSource(reader, TfToken("result")));
    UsdShadeOutput result = reader.GetOutput(TfToken("result"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result.GetTypeName(), SdfValueTypeNames->Float2);
    EXPECT_EQ(result.GetBaseName(), TfToken("result"));
    // A second connection to the same output reuses it.
    UsdShadeShader other = UsdShadeShader::Define(m_pStage, SdfPath("/Mat/Other"));
    ASSERT_TRUE(other.CreateInput(TfToken("st"), SdfValueTypeNames->Float2).ConnectToSource(reader, TfToken("result")));
    EXPECT_EQ(reader.GetPrim().GetAttributes().size(), 1u);
    EXPECT_FALSE(st.ConnectToSource(UsdShadeShader(), TfToken("result")));
    std::vector<SdfPath> vSources;
    st.GetConnectedSources(&vSources);
    EXPECT_EQ(vSources, std::vector<SdfPath>{SdfPath("/Mat/stReader.outputs:result")});
}

TEST_F(UsdSchemas, StageMetadataKeepsToKnownValues)
{
    EXPECT_FALSE(UsdGeomSetStageUpAxis(m_pStage, TfToken("X")));
    EXPECT_FALSE(UsdGeomSetStageMetersPerUnit(m_pStage, 0.0));
    EXPECT_FALSE(UsdGeomSetStageMetersPerUnit(m_pStage, -1.0));
    EXPECT_FALSE(UsdGeomSetStageMetersPerUnit(m_pStage, INFINITY));
    EXPECT_EQ(UsdGeomGetStageUpAxis(m_pStage), UsdGeomTokens->y);
    EXPECT_EQ(UsdGeomGetStageMetersPerUnit(m_pStage), 0.01);
    EXPECT_TRUE(UsdGeomSetStageUpAxis(m_pStage, UsdGeomTokens->y));
    EXPECT_TRUE(UsdGeomSetStageMetersPerUnit(m_pStage, 0.3048));
    EXPECT_FALSE(m_pStage->SetMetadata(TfToken("comment"), VtValue(std::string("x"))));
    EXPECT_EQ(Text(), "#usda 1.0\n(\n    metersPerUnit = 0.3048\n    upAxis = \"Y\"\n)\n\n");
}

TEST_F(UsdSchemas, HandlesOutlivingTheStageTurnInvalid)
{
    UsdGeomMesh mesh = UsdGeomMesh::Define(m_pStage, SdfPath("/M"));
    UsdAttribute points = mesh.CreatePointsAttr();
    ASSERT_TRUE(points);
    m_pStage.reset();
    EXPECT_FALSE(mesh);
    EXPECT_FALSE(points);
    EXPECT_FALSE(points.Set(VtVec3fArray()));
}

TEST_F(UsdSchemas, QuietDiagnosticsSilenceRefusals)
{
    ::testing::internal::CaptureStderr();
    m_pStage->DefinePrim(SdfPath("Relative"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("<error> Cannot define a prim at \"Relative\""),
              std::string::npos);
    TfDiagnosticMgr::GetInstance().SetQuiet(true);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(m_pStage->DefinePrim(SdfPath("Relative")));
    EXPECT_TRUE(SdfPath("/1abc").IsEmpty());
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    TfDiagnosticMgr::GetInstance().SetQuiet(false);
    // The schemas are built in: registering a plug-in file finds nothing and changes nothing.
    EXPECT_TRUE(PlugRegistry::GetInstance().RegisterPlugins(m_dir.string() + "/usd/plugInfo.json").empty());
}
