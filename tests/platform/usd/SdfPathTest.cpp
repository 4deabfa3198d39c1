#include "platform/usd/Usd.h"

#include <filesystem>

#include <gtest/gtest.h>

using namespace pxr;

TEST(SdfPath, AcceptsPrimAndPropertyPaths)
{
    const struct
    {
        const char* pPath;
        bool bAbsolute;
        bool bProperty;
        const char* pName;
    } c_aCases[] = {
        {"/World", true, false, "World"},
        {"/World/Tree_2/_Leaves", true, false, "_Leaves"},
        {"/World/Looks/Bark/Tex.outputs:rgb", true, true, "outputs:rgb"},
        {"/Tree.primvars:st:indices", true, true, "primvars:st:indices"},
        {"Tree/Trunk", false, false, "Trunk"},
        {"../Sibling", false, false, "Sibling"},
        {".points", false, true, "points"},
    };
    for (const auto& c : c_aCases)
    {
        const SdfPath path(c.pPath);
        ASSERT_FALSE(path.IsEmpty()) << c.pPath;
        EXPECT_EQ(path.GetString(), c.pPath);
        EXPECT_EQ(path.IsAbsolutePath(), c.bAbsolute) << c.pPath;
        EXPECT_EQ(path.IsPropertyPath(), c.bProperty) << c.pPath;
        EXPECT_EQ(path.GetName(), c.pName);
    }
    EXPECT_EQ(SdfPath("/A/B.x").GetPrimPath().GetString(), "/A/B");
    EXPECT_EQ(SdfPath("/A/B").GetParentPath().GetString(), "/A");
    EXPECT_EQ(SdfPath("/A").GetParentPath().GetString(), "/");
    EXPECT_TRUE(SdfPath("/A").IsRootPrimPath());
    EXPECT_FALSE(SdfPath("/A/B").IsRootPrimPath());
    EXPECT_EQ(SdfPath("/A").AppendChild(TfToken("B")).AppendProperty(TfToken("inputs:st")).GetString(),
              "/A/B.inputs:st");
}

TEST(SdfPath, RefusesIllFormedPaths)
{
    const char* c_apBad[] = {
        "",      "/1abc",   "/a-b",  "/a b",  "/Tree/2nd", "/B\xc3\xa4ume", "/a//b",  "/a/", "//a", "/a.b.c", "/a.:x",
        "/a.x:", "/a.x::y", "/a.1x", "/a<b>", "/a\nb",     "/a/../b",       "a/../b", "/.x", "/a.", "/a#b",   "/a@b",
    };
    for (const char* pPath : c_apBad)
    {
        EXPECT_FALSE(SdfPath::IsValidPathString(pPath)) << pPath;
        EXPECT_TRUE(SdfPath(pPath).IsEmpty()) << pPath;
    }
    for (const char* pName : {"", "1abc", "a-b", "a.b", "a b", "B\xc3\xa4ume", "a:b"})
    {
        EXPECT_FALSE(SdfPath::IsValidIdentifier(pName)) << pName;
    }
    EXPECT_TRUE(SdfPath("/A").AppendChild(TfToken("1x")).IsEmpty());
    EXPECT_TRUE(SdfPath("/A").AppendProperty(TfToken("x:")).IsEmpty());
}

class UsdPathUse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = std::filesystem::temp_directory_path() /
                ("usd-path-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        m_pStage = UsdStage::CreateNew((m_dir / "a.usda").string());
        ASSERT_TRUE(m_pStage);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::filesystem::path m_dir;
    UsdStageRefPtr m_pStage;
};

TEST_F(UsdPathUse, PrimsNeedAbsolutePrimPaths)
{
    for (const char* pPath : {"Tree", "Tree/Trunk", "/Tree.points", "/", "../Tree", "/1abc", "/a-b"})
    {
        EXPECT_FALSE(m_pStage->DefinePrim(SdfPath(pPath))) << pPath;
        EXPECT_FALSE(UsdGeomMesh::Define(m_pStage, SdfPath(pPath))) << pPath;
    }
    std::string strText;
    m_pStage->ExportToString(&strText);
    EXPECT_EQ(strText.find("def"), std::string::npos) << strText;
}

TEST_F(UsdPathUse, TargetsAndConnectionsNeedAbsolutePaths)
{
    UsdPrim prim = m_pStage->DefinePrim(SdfPath("/A"));
    UsdRelationship rel = prim.CreateRelationship(TfToken("targets"));
    EXPECT_FALSE(rel.AddTarget(SdfPath("B")));
    EXPECT_FALSE(rel.AddTarget(SdfPath("../B")));
    EXPECT_FALSE(rel.AddTarget(SdfPath()));
    EXPECT_TRUE(rel.AddTarget(SdfPath("/B")));
    EXPECT_TRUE(rel.AddTarget(SdfPath("/B.x")));
    std::vector<SdfPath> vTargets;
    rel.GetTargets(&vTargets);
    EXPECT_EQ(vTargets.size(), 2u);

    UsdAttribute attr = prim.CreateAttribute(TfToken("inputs:st"), SdfValueTypeNames->Float2);
    EXPECT_FALSE(attr.SetConnections({SdfPath("/B")}));         // a prim, not a property
    EXPECT_FALSE(attr.SetConnections({SdfPath(".outputs:x")})); // relative
    EXPECT_TRUE(attr.SetConnections({SdfPath("/B.outputs:result")}));
}

TEST_F(UsdPathUse, PropertyNamesMustBeNamespacedIdentifiers)
{
    UsdPrim prim = m_pStage->DefinePrim(SdfPath("/A"));
    for (const char* pName : {"", "1x", "a-b", "a::b", ":a", "a:", "a.b", "a b"})
    {
        EXPECT_FALSE(prim.CreateAttribute(TfToken(pName), SdfValueTypeNames->Float)) << pName;
        EXPECT_FALSE(prim.CreateRelationship(TfToken(pName))) << pName;
    }
    EXPECT_TRUE(prim.CreateAttribute(TfToken("primvars:st:indices"), SdfValueTypeNames->IntArray));
}

TEST_F(UsdPathUse, DefaultPrimMustBeARootPrim)
{
    UsdPrim child = m_pStage->DefinePrim(SdfPath("/Tree/Trunk"));
    EXPECT_FALSE(m_pStage->SetDefaultPrim(child));
    EXPECT_FALSE(m_pStage->SetDefaultPrim(UsdPrim()));
    EXPECT_FALSE(m_pStage->HasDefaultPrim());
    EXPECT_TRUE(m_pStage->SetDefaultPrim(child.GetParent()));
    EXPECT_EQ(m_pStage->GetDefaultPrim().GetPath().GetString(), "/Tree");
}
