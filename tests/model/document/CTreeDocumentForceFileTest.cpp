#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "scene/forces/CForceObject.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/scene/forces/ForceMeshes.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizMultiProperty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// Python's gzip and XML modules read each force's Extra element: the format marker and the
// generator GUIDs as hex, then the force's name and type property.
const char* c_szForceReader = R"(
import base64, gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
for force in root.find('Forces'):
    extra = force.find('Extra')
    guids = [base64.b64decode(g.find('guid').text).hex() for g in extra.find('Generators')]
    props = {p.find('Name').text: p.find('Value').text for p in force.find('Properties') if p.find('Value') is not None}
    print(force.find('Name').text, extra.find('fmv2').text, ','.join(guids), props['Force:Type'], props['Force:Strength'])
)";

std::string Hex(const ZIZ_GUID& cGuid)
{
    const auto* p = reinterpret_cast<const unsigned char*>(cGuid.m_auiWords);
    std::string strHex;
    for (int i = 0; i < 16; ++i)
    {
        char sz[3];
        std::snprintf(sz, sizeof(sz), "%02x", p[i]);
        strHex += sz;
    }
    return strHex;
}

} // namespace

TEST(CTreeDocumentForceFileTest, AForceIsReadBackByPythonAndReloadsTheSame)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("forces.vlm").toStdString();
    TestTreeDocument cSaved;
    CGenerator* pTrunk = cSaved.AddTrunk();
    CForceObject* pForce = CObjectManager::NewForceObject(&cSaved.m_cModel, CForceObject::Geometry);
    pForce->SetName("Wall");
    pForce->m_pSource->SetAsInt(1);
    pForce->m_pStrength->SetAsDouble(-0.75);
    pForce->m_pBehaviors->AddPropertyGroup();
    pForce->m_cGenerators.Add(pTrunk);
    pForce->InvokeCalculate();
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));

    const std::string strRead = PythonOutput(c_szForceReader, {QString::fromStdString(strPath)});
    EXPECT_EQ(strRead, "Wall true " + Hex(pTrunk->GetGuid()) + " 6 -0.75");

    TestTreeDocument cLoaded;
    {
        const CLoadingHook cHook(cLoaded);
        ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    }
    ASSERT_EQ(cLoaded.m_cModel.m_vForces.size(), 1u);
    CForceObject* pLoaded = cLoaded.m_cModel.m_vForces[0];
    EXPECT_EQ(pLoaded->GetName(), "Wall");
    EXPECT_EQ(pLoaded->GetGuid(), pForce->GetGuid());
    EXPECT_EQ(pLoaded->m_eType, CForceObject::Geometry);
    EXPECT_EQ(pLoaded->GetSource(), 1);
    EXPECT_FLOAT_EQ(pLoaded->GetStrength(), -0.75f);
    EXPECT_TRUE(pLoaded->m_bCurrentFormat);
    EXPECT_EQ(pLoaded->m_pBehaviors->GetNumGroups(), 2u);
    EXPECT_TRUE(pLoaded->m_cGenerators.Contains(cLoaded.FindGenerator(pTrunk->GetGuid())));
    ASSERT_EQ(cLoaded.FindGenerator(pTrunk->GetGuid())->m_vForceGroups.size(), 1u);
    EXPECT_NE(cLoaded.FindGenerator(pTrunk->GetGuid())->GetProperty("Forces:Wall"), nullptr);
}

// A dropped mesh and material live in the force's properties, so the file keeps them.
TEST(CTreeDocumentForceFileTest, DroppedMeshAndMaterialAreSavedWithTheForceAndReadWithPython)
{
    TestSysApp::Get().Reset();
    TestSysApp::Get().m_bProvideEmbreeDevice = true;
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("dropped.vlm").toStdString();
    TestTreeDocument cSaved;
    CTreeModel& cModel = cSaved.m_cModel;
    CAssets* pAssets = cModel.GetAssets();
    const int nMesh = ForceMeshes::AddMeshAsset(
        cModel, "Rock", [](SMeshInfo& m) { ForceMeshes::FillBox(m, ZizVec3(0, 0, 0), ZizVec3(1, 1, 1)); });
    pAssets->m_vMeshes.back().m_bEmbedded = true;
    const int nMaterial = pAssets->m_vMaterials[size_t(pAssets->MakeNewMaterial("Bark", -1))].m_nID;
    CForceObject* pForce = CObjectManager::NewForceObject(&cModel, CForceObject::Geometry);
    pForce->SetName("Rock");
    pForce->DropMesh(static_cast<unsigned int>(nMesh));
    pForce->DropMaterial(static_cast<unsigned int>(nMaterial));
    pForce->InvokeCalculate();
    ASSERT_EQ(pForce->GetMeshId(), static_cast<unsigned int>(nMesh));
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));

    const char* szReader = R"(
import gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
for force in root.find('Forces'):
    props = {p.find('Name').text: p.find('Value').text for p in force.find('Properties') if p.find('Value') is not None}
    print(props['Mesh:Mesh'], props['Mesh:Material:Material'], props['Mesh:Include in model'])
)";
    EXPECT_EQ(PythonOutput(szReader, {QString::fromStdString(strPath)}),
              std::to_string(nMesh) + " " + std::to_string(nMaterial) + " true");

    TestTreeDocument cLoaded;
    {
        const CLoadingHook cHook(cLoaded);
        ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    }
    ASSERT_EQ(cLoaded.m_cModel.m_vForces.size(), 1u);
    CForceObject* pLoaded = cLoaded.m_cModel.m_vForces[0];
    EXPECT_EQ(pLoaded->GetMeshId(), static_cast<unsigned int>(nMesh));
    EXPECT_EQ(pLoaded->GetMaterialID(), static_cast<unsigned int>(nMaterial));
    EXPECT_TRUE(pLoaded->IncludedInModel());
}
