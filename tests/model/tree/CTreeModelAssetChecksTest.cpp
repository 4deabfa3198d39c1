#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/NodeTestKinds.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{

// A model with one generator of a kind that picks no assets of its own, so the asset-picking
// properties a test gives it are the only uses besides the ones the test adds elsewhere.
class AssetChecks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveTreeDocument = &m_cDocument;
        m_pGenerator = CObjectManager::NewGenerator(&Model(), &s_cTemplate);
        m_pGenerator->SetName("Picker");
        ASSERT_TRUE(m_cDir.isValid());
        QDir(m_cDir.path()).mkdir("model");
        QDir(m_cDir.path()).mkdir("model2");
        m_cDocument.m_strCurrentFilename = Path("model/tree.vlm");
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CTreeModel& Model() { return m_cDocument.m_cModel; }
    CAssets& Assets() { return *Model().GetAssets(); }
    std::string Path(const char* szRelative) const { return m_cDir.filePath(szRelative).toStdString(); }
    std::string File(const char* szRelative) const
    {
        std::ofstream(Path(szRelative)) << "x";
        return Path(szRelative);
    }
    // An asset-picking property of the generator holding the id.
    void Pick(const std::string& strName, int nId)
    {
        ZizProperty* pProperty = m_pGenerator->CreateProperty(strName, ZIZ_INT, true);
        pProperty->SetEnumerationNames({"None", "Asset"}, {0, nId});
        pProperty->SetAsInt(nId);
    }
    CAssets::SMaterial& NewMaterial(const char* szName)
    {
        return Assets().m_vMaterials[static_cast<size_t>(Assets().MakeNewMaterial(szName, -1))];
    }
    CAssets::SMesh& NewMesh(const char* szName)
    {
        return Assets().m_vMeshes[static_cast<size_t>(Assets().MakeNewMesh(szName, -1))];
    }

    static CBareNode s_cTemplate;
    TestTreeDocument m_cDocument;
    CGenerator* m_pGenerator = nullptr;
    QTemporaryDir m_cDir;
};
CBareNode AssetChecks::s_cTemplate;

} // namespace

TEST_F(AssetChecks, PropertyNamesSortTheirValuesIntoTheKinds)
{
    struct SCase
    {
        const char* m_szName;
        int m_nValue;
        int m_nSet; // 0 materials, 1 meshes, 2 displacements, 3 masks, -1 none
    };
    for (const SCase& c : {SCase{"Mesh:Mesh", 7, 1}, SCase{"Displacement:Branch:Source", 0, -1},
                           SCase{"Displacement:Branch:Source", 3, 2}, SCase{"Materials:Branch:1:Material", 4, 0},
                           SCase{"Leaves:Type:2:Geometry", 5, 1}, SCase{"Generation:Masks:1:Mask", 6, 3},
                           SCase{"Mesh:Material:Material", 8, 0}, SCase{"Spine:Length", 9, -1}})
    {
        SCOPED_TRACE(c.m_szName);
        CGenerator* pGenerator = CObjectManager::NewGenerator(&Model(), &s_cTemplate);
        ZizProperty* pProperty = pGenerator->CreateProperty(c.m_szName, ZIZ_INT, true);
        pProperty->SetEnumerationNames({"None", "Asset"}, {0, c.m_nValue});
        pProperty->SetAsInt(c.m_nValue);
        std::set<unsigned int> aSets[4];
        Model().CollectUsedAssets(aSets[0], aSets[1], aSets[2], aSets[3]);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(aSets[i].count(static_cast<unsigned int>(c.m_nValue)), i == c.m_nSet ? 1u : 0u) << i;
        Model().DeleteObjects({pGenerator}, false);
    }
}

TEST_F(AssetChecks, AGeometryForceUsesItsMeshAndMaterialOtherForcesDoNot)
{
    for (CForceObject::EType eType : {CForceObject::Geometry, CForceObject::Direction})
    {
        CForceObject cForce(&Model());
        cForce.m_pMesh->SetEnumerationNames({"None", "Eleven"}, {0, 11});
        cForce.m_pMesh->SetAsInt(11);
        cForce.m_pMaterial->SetEnumerationNames({"None", "Twelve"}, {0, 12});
        cForce.m_pMaterial->SetAsInt(12);
        cForce.SetForceType(eType);
        cForce.InvokeCalculate();
        Model().m_vForces.push_back(&cForce);
        std::set<unsigned int> setMaterials, setMeshes, setDisplacements, setMasks;
        Model().CollectUsedAssets(setMaterials, setMeshes, setDisplacements, setMasks);
        Model().m_vForces.pop_back();
        const bool bGeometry = eType == CForceObject::Geometry;
        EXPECT_EQ(setMeshes.count(11), bGeometry ? 1u : 0u);
        EXPECT_EQ(setMaterials.count(12), bGeometry ? 1u : 0u);
    }
}

TEST_F(AssetChecks, TheReportListsEveryProblemOnceInLibraryOrder)
{
    CAssets::SMaterial& sBark = NewMaterial("Bark");
    const int nBark = sBark.m_nID;
    sBark.m_aMaps[MAP_LAYER_COLOR].m_strFilename = File("model/bark.png");
    sBark.m_aMaps[MAP_LAYER_OPACITY].m_bEnabled = false;
    sBark.m_aMaps[MAP_LAYER_NORMAL].m_strFilename = Path("model/missing.png");
    sBark.m_aMaps[MAP_LAYER_GLOSS].m_strFilename = File("outside.png");
    // Beside the model's folder, with a name that merely begins like it.
    sBark.m_aMaps[MAP_LAYER_SPECULAR].m_strFilename = File("model2/spec.png");
    QDir(m_cDir.path()).mkpath("model/sub");
    sBark.m_aMaps[MAP_LAYER_AO].m_strFilename = File("model/sub/ao.png");
    const int nBack = NewMaterial("Back").m_nID;
    const int nCutout = NewMesh("Cutout").m_nId;
    CAssets::SMaterial& sOuter = NewMaterial("Outer group");
    const int nOuter = sOuter.m_nID;
    sOuter.m_bIsGroup = true;
    CAssets::SMaterial& sLeaf = NewMaterial("Leaf");
    sLeaf.m_aMaps[MAP_LAYER_HEIGHT].m_bEnabled = false;
    const int nLeaf = sLeaf.m_nID;
    CAssets::SMaterial& sInner = NewMaterial("Inner group");
    sInner.m_bIsGroup = true;
    const int nInner = sInner.m_nID;
    const int nDeep = NewMaterial("Deep").m_nID;
    NewMaterial("Spare");
    // Looked up again: the vector may have grown since the references above were taken.
    CAssets::SMaterial* pBark = Assets().GetMaterial(nBark);
    pBark->m_nBackMaterialID = nBack;
    pBark->m_nCutoutMeshID = nCutout;
    Assets().GetMaterial(nOuter)->m_vMembers = {{nInner, 1.0f}, {nLeaf, 1.0f}};
    Assets().GetMaterial(nInner)->m_vMembers = {{nDeep, 1.0f}};
    CAssets::SMesh& sEmbedded = NewMesh("Embedded");
    sEmbedded.m_bEmbedded = true;
    sEmbedded.m_vLods[0].m_strFilename = Path("model/gone.obj");
    const int nEmbedded = sEmbedded.m_nId;
    NewMesh("Loose");
    CAssets::SRoughness& sBumps = Assets().m_vRoughness[static_cast<size_t>(Assets().MakeNewRoughness("Bumps", -1))];
    sBumps.m_strFilename = Path("model/bumps.png");
    const int nBumps = sBumps.m_nId;
    Assets().MakeNewRoughness("Unpicked", -1);
    CAssets::SMask& sTerrain = Assets().m_vMasks[static_cast<size_t>(Assets().MakeNewMask("Ground", -1))];
    sTerrain.m_nType = 0;
    sTerrain.m_strFilename = Path("model/none.png");
    const int nTerrain = sTerrain.m_nId;
    CAssets::SMask& sImage = Assets().m_vMasks[static_cast<size_t>(Assets().MakeNewMask("Image", -1))];
    sImage.m_nType = 2;
    Assets().ComputeMapping();
    Pick("Materials:Branch:1:Material", nBark);
    Pick("Materials:Branch:2:Material", nOuter);
    Pick("Mesh:Mesh", nEmbedded);
    Pick("Displacement:Branch:Source", nBumps);
    Pick("Generation:Masks:1:Mask", nTerrain);

    std::string strReport = "before\n";
    Model().CheckAssetsForErrors(strReport);
    const std::string strModel = Path("model");
    EXPECT_EQ(strReport, "before\n"
                         "\t<warning>DISABLED: Map 'Opacity' in material asset 'Bark'\n"
                         "\t<warning>NOT FOUND: '" +
                             strModel + "/missing.png' in material asset 'Bark'\n" + "\t<warning>NOT IN VLM DIR: '" +
                             Path("outside.png") + "' in material asset 'Bark'\n" + "\t<warning>NOT IN VLM DIR: '" +
                             Path("model2/spec.png") + "' in material asset 'Bark'\n" +
                             "\t<warning>DISABLED: Map 'Height' in material asset 'Leaf'\n"
                             "\t<warning>UNUSED: material asset 'Spare'\n"
                             "\t<warning>UNUSED: mesh asset 'Loose'\n"
                             "\t<warning>NOT FOUND: '" +
                             strModel + "/bumps.png' in displacement asset 'Bumps'\n" +
                             "\t<warning>UNUSED: displacement asset 'Unpicked'\n"
                             "\t<warning>UNUSED: mask asset 'Terrain'\n" // the library's own first mask
                             "\t<warning>UNUSED: mask asset 'Image'\n");
    EXPECT_TRUE(TestSysApp::Get().TakeConsole().empty());

    // Removal keeps exactly what the report calls used.
    Model().RemoveUnusedAssets();
    std::vector<std::string> vNames;
    for (const CAssets::SMaterial& s : Assets().m_vMaterials)
        vNames.push_back(s.m_strName);
    for (const CAssets::SMesh& s : Assets().m_vMeshes)
        vNames.push_back(s.m_strName);
    for (const CAssets::SRoughness& s : Assets().m_vRoughness)
        vNames.push_back(s.m_strName);
    for (const CAssets::SMask& s : Assets().m_vMasks)
        vNames.push_back(s.m_strName);
    EXPECT_EQ(vNames, (std::vector<std::string>{"Bark", "Back", "Outer group", "Leaf", "Inner group", "Deep", "Cutout",
                                                "Embedded", "Bumps", "Ground"}));
}

TEST_F(AssetChecks, AnEmptyLibraryLeavesTheReportAlone)
{
    // A new library holds one mask of its own.
    Assets().m_vMasks.clear();
    Assets().ComputeMapping();
    std::string strReport = "kept";
    Model().CheckAssetsForErrors(strReport);
    EXPECT_EQ(strReport, "kept");
}
