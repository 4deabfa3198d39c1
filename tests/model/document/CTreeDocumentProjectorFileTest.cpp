#include "model/document/CTreeDocument.h"

#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "scene/CProjector.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/properties/ZizProperty.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Python's gzip and XML modules list each projector's name and the stored properties the test set.
const char* c_szProjectorReader = R"(
import gzip, sys, xml.etree.ElementTree as ET
root = ET.fromstring(gzip.open(sys.argv[1]).read())
for projector in root.find('Projectors'):
    props = {p.find('Name').text: p.find('Value').text for p in projector.find('Properties') if p.find('Value') is not None}
    print(projector.find('Name').text, props['Shape:Type'], props['Ray Casting:Attributes:Distance'],
          props['Ray Casting:Target Generators:Trunk'])
)";

} // namespace

TEST(CTreeDocumentProjectorFileTest, AProjectorKeepsItsSettingsAndSwitchesThroughAFile)
{
    TestSysApp::Get().Reset();
    QTemporaryDir cDir;
    const std::string strPath = cDir.filePath("projector.vlm").toStdString();
    TestTreeDocument cSaved;
    cSaved.AddTrunk();
    CProjector* pProjector = CObjectManager::NewProjector(&cSaved.m_cModel, CProjector::Cylinder);
    pProjector->m_pDistance->SetAsDouble(7.5);
    pProjector->m_pDistance->ValueChanged();
    ZizProperty* pSwitch = pProjector->GetProperty("Ray Casting:Target Generators:Trunk");
    ASSERT_NE(pSwitch, nullptr);
    pSwitch->SetAsBool(true);
    pSwitch->ValueChanged();
    pProjector->SetTranslation(ZizVec3(1.0f, 2.0f, 3.0f));
    pProjector->m_pShape->PullData();
    EXPECT_EQ(pProjector->m_eShape, CProjector::Cylinder);
    ASSERT_TRUE(cSaved.SaveFile(strPath, nullptr));

    const std::string strRead = PythonOutput(c_szProjectorReader, {QString::fromStdString(strPath)});
    EXPECT_EQ(strRead.substr(0, strRead.find_last_not_of("\n") + 1), "Projector 3 7.5 true");

    TestTreeDocument cLoaded;
    {
        const CLoadingHook cHook(cLoaded);
        ASSERT_TRUE(cLoaded.LoadFile(strPath, true));
    }
    ASSERT_EQ(cLoaded.m_cModel.m_vProjectors.size(), 1u);
    CProjector* pLoaded = cLoaded.m_cModel.m_vProjectors[0];
    EXPECT_EQ(pLoaded->m_strName, "Projector");
    EXPECT_EQ(pLoaded->m_pShape->GetAsInt(), CProjector::Cylinder);
    EXPECT_EQ(pLoaded->m_eShape, CProjector::Cylinder);
    EXPECT_DOUBLE_EQ(pLoaded->m_pDistance->GetAsDouble(), 7.5);
    ASSERT_NE(pLoaded->GetProperty("Ray Casting:Target Generators:Trunk"), nullptr);
    EXPECT_TRUE(pLoaded->GetProperty("Ray Casting:Target Generators:Trunk")->GetAsBool());
    EXPECT_NEAR((pLoaded->GetTranslation() - ZizVec3(1.0f, 2.0f, 3.0f)).Length(), 0.0f, 1e-5f);
}
