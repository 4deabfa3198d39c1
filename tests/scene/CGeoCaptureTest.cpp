#include "scene/CGeoCapture.h"

#include "model/generation/CGenerator.h"
#include "model/tree/CTreeModel.h"
#include "tests/model/document/TestTreeDocument.h"
#include "tests/support/TestDisplaySystem.h"
#include "tests/support/TestSysApp.h"
#include "ziz/math/ZizLine.h"
#include "ziz/properties/CSplineProperty.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace
{

// A view that records what the helpers ask it to pick.
class CPickingView : public TestDisplaySystem
{
public:
    void AskForPickedNode(CVerdeluneBaseObject* pObject, EPickMode eMode) override
    {
        m_vAsks.emplace_back(pObject, eMode);
    }
    std::vector<std::pair<CVerdeluneBaseObject*, EPickMode>> m_vAsks;
};

class CGeoCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_pActiveDisplaySystem = &m_cView;
        m_cEnd.m_eType = 1;
        m_cStart.SetBuddy(&m_cEnd);
        m_cEnd.SetBuddy(&m_cStart);
        m_cStart.SetTranslation(ZizVec3(0, 0, 0));
        m_cEnd.SetTranslation(ZizVec3(0, 0, 10));
    }
    void TearDown() override { TestSysApp::Get().Reset(); }

    CPickingView m_cView;
    CTreeModel m_cModel;
    CGeoCapture m_cStart{&m_cModel};
    CGeoCapture m_cEnd{&m_cModel};
};

} // namespace

TEST_F(CGeoCaptureTest, EndDotActionsDeferToTheStartDotOnce)
{
    // The end dot acts for an unselected start dot; with both selected only the start dot acts.
    m_cEnd.ButtonPressed(m_cEnd.m_pSetSequence);
    ASSERT_EQ(m_cView.m_vAsks.size(), 1u);
    EXPECT_EQ(m_cView.m_vAsks[0].first, static_cast<CVerdeluneBaseObject*>(&m_cStart));
    EXPECT_EQ(m_cView.m_vAsks[0].second, PICK_POINT_SEQUENCE);
    EXPECT_EQ(m_cStart.m_vPointSequence, (std::vector<ZizVec3>{{0, 0, 0}, {0, 0, 10}}));
    EXPECT_TRUE(m_cEnd.IsSelected());
    m_cStart.Select(true);
    EXPECT_EQ(m_cEnd.GetMainCapture(), nullptr);
    EXPECT_EQ(m_cStart.GetMainCapture(), &m_cStart);
    EXPECT_EQ(m_cStart.GetPickMessage(PICK_NODE), "Please pick the parent node");
}

TEST_F(CGeoCaptureTest, SequenceKeepsClickOrderAndFollowsTheDots)
{
    m_cStart.DoClearSequence();
    ZizLine cLine(ZizVec3(5, -5, 0), ZizVec3(5, 5, 0));
    // Without a node a click adds nothing.
    m_cStart.DeliverPointInSequence(ZizVec3(1, 1, 1), cLine, nullptr);
    EXPECT_EQ(m_cStart.m_vPointSequence.size(), 2u);

    m_cStart.m_vPointSequence = {{0, 0, 0}, {1, 0, 2}, {1, 0, 5}, {0, 0, 10}};
    // Moving a dot moves its end of the sequence; the inner points stay.
    m_cEnd.SetTranslation(ZizVec3(0, 0, 12));
    m_cStart.SetTranslation(ZizVec3(0, 1, 0));
    EXPECT_EQ(m_cStart.m_vPointSequence, (std::vector<ZizVec3>{{0, 1, 0}, {1, 0, 2}, {1, 0, 5}, {0, 0, 12}}));

    // Four points become a curve of forty, from the start dot to the end dot.
    std::vector<ZizVec3> vCurve;
    m_cStart.BuildCurve(vCurve);
    ASSERT_EQ(vCurve.size(), 40u);
    EXPECT_LT(vCurve.front().DistanceTo(ZizVec3(0, 1, 0)), 1e-4f);
    EXPECT_LT(vCurve.back().DistanceTo(ZizVec3(0, 0, 12)), 1e-4f);
    // An empty sequence sends the straight pair.
    m_cStart.m_vPointSequence.clear();
    vCurve.clear();
    m_cStart.BuildCurve(vCurve);
    EXPECT_EQ(vCurve, (std::vector<ZizVec3>{{0, 1, 0}, {0, 0, 12}}));
}

TEST_F(CGeoCaptureTest, MissingBuddyAndWrongDotReportInternalErrors)
{
    CGeoCapture cLone(&m_cModel);
    cLone.DoClearSequence();
    cLone.SelectBuddy();
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<error>INTERNAL: Top dot association not found.\n"),
              std::string::npos);
    // A node delivered to an end dot is refused; so is a send with fewer than two points.
    std::vector<ZizVec3> vOne{{0, 0, 0}};
    m_cStart.SendCurveToNewGenerator(nullptr, vOne);
    EXPECT_EQ(TestSysApp::Get().TakeConsole(), "");
    std::vector<ZizVec3> vTwo{{0, 0, 0}, {0, 0, 1}};
    m_cStart.SendCurveToNewGenerator(nullptr, vTwo);
    EXPECT_NE(TestSysApp::Get().TakeConsole().find("<warning>Please associate this GeoCapture object"),
              std::string::npos);
}

TEST_F(CGeoCaptureTest, HelperSectionRoundTripsAndDamagedSectionsAreRefused)
{
    m_cStart.m_vPointSequence = {{0, 0, 0}, {1.5f, -2, 3}, {0, 0, 10}};
    m_cStart.m_fSuggestedRadius = 0.25f;
    ZizMasterXMLInterface cXml;
    cXml.NewData("Extra", "");
    m_cStart.Save(&cXml);
    CGeoCapture cLoaded(&m_cModel);
    cLoaded.Load(&cXml);
    EXPECT_EQ(cLoaded.m_vPointSequence, m_cStart.m_vPointSequence);
    EXPECT_EQ(cLoaded.m_fSuggestedRadius, 0.25f);
    EXPECT_TRUE(cLoaded.m_guidID == m_cStart.m_guidID);
    EXPECT_TRUE(cLoaded.m_guidBuddyID == m_cEnd.m_guidID);
    TestSysApp::Get().TakeConsole();

    struct SCase
    {
        const char* szCount;
        const char* szData;
        bool bMessage;
    };
    // 12 bytes hold one point: "AAAAAAAAAAAAAAAA" decodes to 12 zero bytes.
    for (const SCase& c : {SCase{"1", "AAAAAAAAAAAAAAAA", false}, SCase{"2", "AAAAAAAAAAAAAAAA", true},
                           SCase{"2000000000", "AAAAAAAAAAAAAAAA", true}, SCase{"-3", "", true}, SCase{"1", "", true},
                           SCase{"0", "", false}, SCase{"1", "AAAA", true}, SCase{"1", "!!not base64!!", true}})
    {
        SCOPED_TRACE(std::string(c.szCount) + " / " + c.szData);
        ZizMasterXMLInterface cDamaged;
        cDamaged.NewData("Extra", "");
        cDamaged.WriteInt("m_eType", 0);
        cDamaged.WriteString("NumSequencePoints", c.szCount);
        if (*c.szData)
            cDamaged.WriteString("SequencePoints", c.szData);
        CGeoCapture cHelper(&m_cModel);
        cHelper.m_vPointSequence = {{9, 9, 9}};
        cHelper.Load(&cDamaged);
        const std::string strConsole = TestSysApp::Get().TakeConsole();
        EXPECT_EQ(strConsole.find("<error>") != std::string::npos, c.bMessage) << strConsole;
        if (c.bMessage)
            EXPECT_TRUE(cHelper.m_vPointSequence.empty());
        else
            EXPECT_EQ(cHelper.m_vPointSequence.size(), static_cast<size_t>(std::atoi(c.szCount)));
    }
}

TEST_F(CGeoCaptureTest, PairComesBackFromTheModelFileAndPythonReadsThePoints)
{
    QTemporaryDir cFiles;
    const std::string strPath = cFiles.filePath("helpers.vlm").toStdString();
    {
        TestTreeDocument cDocument;
        CGeoCapture* pStart = CObjectManager::NewGeoCapture(&cDocument.m_cModel);
        CGeoCapture* pEnd = CObjectManager::NewGeoCapture(&cDocument.m_cModel);
        pEnd->m_strName = "Mesh helper (end)";
        pEnd->m_eType = 1;
        pStart->SetBuddy(pEnd);
        pEnd->SetBuddy(pStart);
        pStart->SetTranslation(ZizVec3(1, 2, 3));
        pEnd->SetTranslation(ZizVec3(1, 2, 9));
        pStart->m_vPointSequence = {{1, 2, 3}, {0.5f, 2, 6}, {1, 2, 9}};
        pEnd->m_fSuggestedRadius = 0.125f;
        ASSERT_TRUE(cDocument.SaveFile(strPath, nullptr));
    }
    TestTreeDocument cDocument;
    ASSERT_TRUE(cDocument.LoadFile(strPath, false));
    const std::vector<CGeoCapture*>& v = cDocument.m_cModel.m_vGeoCaptures;
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0]->m_pBuddy, v[1]);
    EXPECT_EQ(v[1]->m_pBuddy, v[0]);
    EXPECT_EQ(v[1]->m_strName, "Mesh helper (end)");
    EXPECT_EQ(v[1]->m_fSuggestedRadius, 0.125f);
    EXPECT_EQ(v[0]->m_vPointSequence, (std::vector<ZizVec3>{{1, 2, 3}, {0.5f, 2, 6}, {1, 2, 9}}));
    EXPECT_LT(v[1]->GetTranslation().DistanceTo(ZizVec3(1, 2, 9)), 1e-5f);

    QProcess cPython;
    cPython.start("python3", {"-c",
                              "import sys, gzip, base64, struct, xml.etree.ElementTree as E\n"
                              "root = E.fromstring(gzip.open(sys.argv[1]).read())\n"
                              "for h in root.iter('GeoCapture'):\n"
                              "    x = h.find('Extra')\n"
                              "    if x.find('SequencePoints') is None: continue\n"
                              "    n = int(x.find('NumSequencePoints').text)\n"
                              "    d = base64.b64decode(x.find('SequencePoints').text)\n"
                              "    print(n, struct.unpack('<%df' % (3 * n), d))\n",
                              QString::fromStdString(strPath)});
    ASSERT_TRUE(cPython.waitForFinished(30000));
    ASSERT_EQ(0, cPython.exitCode()) << cPython.readAllStandardError().toStdString();
    EXPECT_EQ("3 (1.0, 2.0, 3.0, 0.5, 2.0, 6.0, 1.0, 2.0, 9.0)\n", cPython.readAllStandardOutput().toStdString());
}

TEST_F(CGeoCaptureTest, SendingToANewGeneratorMakesAHandDrawnSpine)
{
    TestTreeDocument cDocument;
    TestSysApp::Get().m_pActiveTreeDocument = &cDocument;
    TestSysApp::Get().m_strExePath = std::string(VERDELUNE_BUILD_DIR) + "/bin";
    CTreeModel& rModel = cDocument.m_cModel;
    CNode* pRoot = rModel.m_pStartNode;
    ASSERT_NE(pRoot, nullptr);
    CGeoCapture* pStart = CObjectManager::NewGeoCapture(&rModel);
    CGeoCapture* pEnd = CObjectManager::NewGeoCapture(&rModel);
    pEnd->m_eType = 1;
    pStart->SetBuddy(pEnd);
    pEnd->SetBuddy(pStart);
    pStart->SetTranslation(ZizVec3(0, 0, 0));
    pEnd->SetTranslation(ZizVec3(0, 0, 5));

    // The root's generator has no hand-drawn branch children: a new "Spine" generator gets the curve.
    pStart->DeliverNode(pRoot);
    CGenerator* pSpine = nullptr;
    for (CGenerator* pGenerator : rModel.m_vGenerators)
        if (pGenerator->GetName() == "Spine")
            pSpine = pGenerator;
    ASSERT_NE(pSpine, nullptr) << TestSysApp::Get().TakeConsole();
    EXPECT_EQ(pSpine->GetLevel(), pRoot->GetGenerator()->GetLevel() + 1);
    ASSERT_EQ(pSpine->GetNodes().size(), 1u);
    CNode* pNode = pSpine->GetNodes().front();
    EXPECT_NE(pNode->m_pHandDrawn, nullptr);
    EXPECT_EQ(pNode->GetNodeParent(), pRoot);
    // No suggested radius: 3 % of the straight distance between the curve's ends.
    auto* pRadius = dynamic_cast<CSplineProperty*>(pSpine->GetProperty("Skin:Radius:Absolute"));
    ASSERT_NE(pRadius, nullptr);
    EXPECT_NEAR(pRadius->m_fValue, 0.15f, 1e-5f);
    EXPECT_TRUE(pStart->IsSelected());

    // A second send picks a numbered name.
    pEnd->Select(false);
    std::vector<ZizVec3> vCurve{{0, 0, 0}, {0, 1, 4}};
    pStart->SendCurveToNewGenerator(pRoot, vCurve);
    std::vector<std::string> vNames;
    for (CGenerator* pGenerator : rModel.m_vGenerators)
        if (pGenerator->GetName().rfind("Spine", 0) == 0)
            vNames.push_back(pGenerator->GetName());
    ASSERT_EQ(vNames.size(), 2u);
    EXPECT_NE(vNames[0], vNames[1]);
    TestSysApp::Get().m_pActiveTreeDocument = nullptr;
}
