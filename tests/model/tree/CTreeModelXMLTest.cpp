#include "model/tree/CTreeModel.h"
#include "tests/support/ExternalTools.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

namespace
{

// Loads a section whose children are given as XML text into a new model.
void LoadSection(CTreeModel& cModel, const std::string& strChildren)
{
    ZizMasterXMLInterface cXml;
    ASSERT_TRUE(cXml.LoadDataFromString("<Section>" + strChildren + "</Section>"));
    cModel.Load(&cXml);
}

// Saves the model's section as the document element of a file in the directory; its path.
std::string SaveSectionFile(CTreeModel& cModel, const QTemporaryDir& cDir, bool bWriteAfter)
{
    ZizMasterXMLInterface cXml;
    cXml.NewData("Section", "");
    cModel.Save(&cXml);
    // What the window writes next lands beside the model's keys when the cursor came back.
    if (bWriteAfter)
        cXml.WriteInt("after", 1);
    const std::string strPath = cDir.filePath("section.xml").toStdString();
    return cXml.SaveDataToFile(strPath, false) ? strPath : std::string();
}

} // namespace

TEST(CTreeModelXMLTest, ASavedSectionLoadsBackWithForcePlaybackOff)
{
    TestSysApp::Get().Reset();
    CTreeModel cSource;
    cSource.m_sTimelineData.m_bForces = true;
    cSource.m_sTimelineData.m_uiEndFrame = 120;
    cSource.m_sTimelineData.m_uiCurrentFrame = 40;
    cSource.m_eComputeStyle = 1;
    cSource.m_mapAtlasAdjustments["leaf"] = {0.25f, 0.5f, 2.0f, 3.0f, 45.0f, true};
    ZizMasterXMLInterface cXml;
    cXml.NewData("Section", "");
    cSource.Save(&cXml);
    const std::string strText = cXml.SaveDataToString();

    CTreeModel cLoaded;
    LoadSection(cLoaded, strText.substr(strText.find("<Section>") + 9,
                                        strText.rfind("</Section>") - strText.find("<Section>") - 9));
    EXPECT_FALSE(cLoaded.m_sTimelineData.m_bForces);
    EXPECT_EQ(120, cLoaded.m_sTimelineData.m_uiEndFrame);
    EXPECT_EQ(40, cLoaded.m_sTimelineData.m_uiCurrentFrame);
    EXPECT_EQ(1, cLoaded.m_eComputeStyle);
    ASSERT_EQ(4u, cLoaded.m_sTimelineData.m_vSeasonLabels.size());
    EXPECT_EQ("Autumn", cLoaded.m_sTimelineData.m_vSeasonLabels[2].m_strName);
    ASSERT_EQ(1u, cLoaded.m_mapAtlasAdjustments.size());
    EXPECT_EQ(3.0f, cLoaded.m_mapAtlasAdjustments["leaf"].m_fScaleY);
    EXPECT_FALSE(cLoaded.m_mapAtlasAdjustments["leaf"].m_bFlag);
    EXPECT_TRUE(cLoaded.m_bNeedsCompleteInvalidation);
}

TEST(CTreeModelXMLTest, OddSectionsLoadByTheReadingRules)
{
    TestSysApp::Get().Reset();
    struct SCase
    {
        const char* m_szLabel;
        const char* m_szXml;
        std::function<void(CTreeModel&)> m_fnCheck;
    };
    const SCase aCases[] = {
        {"TRUE reads as true", "<m_bSphericalTests>TRUE</m_bSphericalTests>",
         [](CTreeModel& m) { EXPECT_TRUE(m.m_bSphericalTests); }},
        {"1 reads as false", "<m_bComputeVertexColors>1</m_bComputeVertexColors>",
         [](CTreeModel& m) { EXPECT_FALSE(m.m_bComputeVertexColors); }},
        {"missing shade pruning turns it off, missing spherical tests keep theirs", "",
         [](CTreeModel& m) { EXPECT_FALSE(m.m_bShadePruning); }},
        {"missing frame rate empties it", "", [](CTreeModel& m) { EXPECT_EQ("", m.m_sTimelineData.m_strPlaybackFPS); }},
        {"labels without children empty the list", "<SeasonLabels/>",
         [](CTreeModel& m) { EXPECT_TRUE(m.m_sTimelineData.m_vSeasonLabels.empty()); }},
        {"a bare label is New at 0", "<SeasonLabels><label/><Other/></SeasonLabels>",
         [](CTreeModel& m)
         {
             ASSERT_EQ(1u, m.m_sTimelineData.m_vSeasonLabels.size());
             EXPECT_EQ("New", m.m_sTimelineData.m_vSeasonLabels[0].m_strName);
         }},
        {"the last duplicate adjustment wins, empty names are skipped",
         "<AtlasAdjustments><Adjustment Name=\"a\" X=\"1\"/><Adjustment Name=\"a\" X=\"2\"/>"
         "<Adjustment Name=\"\" X=\"3\"/><Adjustment Name=\"b\"/></AtlasAdjustments>",
         [](CTreeModel& m)
         {
             ASSERT_EQ(2u, m.m_mapAtlasAdjustments.size());
             EXPECT_EQ(2.0f, m.m_mapAtlasAdjustments["a"].m_fX);
             EXPECT_EQ(1.0f, m.m_mapAtlasAdjustments["b"].m_fScaleX);
         }},
        {"out-of-range enumerations, resolution and frames are clamped",
         "<m_eCollisionQuality>9</m_eCollisionQuality><m_eComputeStyle>-4</m_eComputeStyle>"
         "<resolution>7.5</resolution><m_sTimelineData.m_uiEndFrame>-3</m_sTimelineData.m_uiEndFrame>"
         "<m_sTimelineData.m_uiCurrentFrame>50</m_sTimelineData.m_uiCurrentFrame>",
         [](CTreeModel& m)
         {
             EXPECT_EQ(3, m.m_eCollisionQuality);
             EXPECT_EQ(0, m.m_eComputeStyle);
             EXPECT_EQ(1.0f, m.m_fResolution);
             EXPECT_EQ(0, m.m_sTimelineData.m_uiEndFrame);
             EXPECT_EQ(0, m.m_sTimelineData.m_uiCurrentFrame);
         }},
        {"malformed numbers read as 0", "<clusterplanescale>abc</clusterplanescale>",
         [](CTreeModel& m) { EXPECT_EQ(0.0f, m.m_fClusterPlaneScale); }},
    };
    for (const SCase& c : aCases)
    {
        SCOPED_TRACE(c.m_szLabel);
        CTreeModel cModel;
        cModel.m_bShadePruning = true;
        cModel.m_sTimelineData.m_strPlaybackFPS = "24";
        cModel.m_fClusterPlaneScale = 5.0f;
        LoadSection(cModel, c.m_szXml);
        c.m_fnCheck(cModel);
    }
}

TEST(CTreeModelXMLTest, SectionReadsInItsOrderWithItsNumbersWithPython)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    STimelineData& s = cModel.m_sTimelineData;
    s.m_bGrowth = true;
    s.m_fBranchRate = 0.25f;
    s.m_fLeafRate = 0.125f;
    s.m_fBranchRateGUI = 2.5f;
    s.m_fLeafRateGUI = 1.5f;
    s.m_uiEndFrame = 240;
    s.m_uiCurrentFrame = 17;
    s.m_fSeason = 0.75f;
    s.m_bForces = true;
    s.m_nForceIterations = 4;
    s.m_strPlaybackFPS = "29.97";
    cModel.m_eCollisionQuality = 2;
    cModel.m_bShadePruning = true;
    cModel.m_fResolution = 0.5f;
    cModel.m_fClusterPlaneScale = 3.25f;
    cModel.m_bComputeVertexColors = false;
    cModel.m_eComputeStyle = 1;
    cModel.m_mapAtlasAdjustments["zeta"] = {1.5f, -2.0f, 0.5f, 4.0f, 90.0f, true};
    cModel.m_mapAtlasAdjustments["Alpha"] = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f, false};
    QTemporaryDir cDir;
    const std::string strPath = SaveSectionFile(cModel, cDir, true);
    ASSERT_FALSE(strPath.empty());
    const char* szScript = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(root.tag, [c.tag for c in root])
t = lambda n: root.findtext(n)
T = 'm_sTimelineData.'
print(t(T + 'm_bGrowth'), [float(t(T + n)) for n in ('m_fBranchRate', 'm_fLeafRate', 'm_fBranchRateGUI',
      'm_fLeafRateGUI')], int(t(T + 'm_uiEndFrame')), int(t(T + 'm_uiCurrentFrame')), float(t(T + 'm_fSeason')))
print(t(T + 'm_bSeasonShowDroppedLeaves'), t(T + 'm_bForces'), int(t(T + 'm_nForceIterations')), t(T + 'm_bWind'),
      repr(t(T + 'm_strPlaybackFPS')))
print([(l.tag, l.get('Name'), round(float(l.get('Position')), 3)) for l in root.find('SeasonLabels')])
print(int(t('m_eCollisionQuality')), t('m_bShadePruning'), len(root.find('GrowthCurve')) > 0,
      len(root.find('WindCurve')) > 0, float(t('resolution')), float(t('clusterplanescale')), t('m_bSphericalTests'),
      t('m_bComputeVertexColors'), int(t('m_eComputeStyle')))
print([(a.tag, sorted(a.attrib), a.get('Name'), [float(a.get(k)) for k in ('X', 'Y', 'ScaleX', 'ScaleY', 'Rotation')])
       for a in root.find('AtlasAdjustments')])
)";
    EXPECT_EQ(
        PythonOutput(szScript, {QString::fromStdString(strPath)}),
        "Section ['m_sTimelineData.m_bGrowth', 'm_sTimelineData.m_fBranchRate', 'm_sTimelineData.m_fLeafRate', "
        "'m_sTimelineData.m_fBranchRateGUI', 'm_sTimelineData.m_fLeafRateGUI', 'm_sTimelineData.m_uiEndFrame', "
        "'m_sTimelineData.m_uiCurrentFrame', 'm_sTimelineData.m_fSeason', "
        "'m_sTimelineData.m_bSeasonShowDroppedLeaves', 'm_sTimelineData.m_bForces', "
        "'m_sTimelineData.m_nForceIterations', 'm_sTimelineData.m_bWind', 'm_sTimelineData.m_strPlaybackFPS', "
        "'SeasonLabels', 'm_eCollisionQuality', 'm_bShadePruning', 'GrowthCurve', 'WindCurve', 'resolution', "
        "'clusterplanescale', 'm_bSphericalTests', 'm_bComputeVertexColors', 'm_eComputeStyle', "
        "'AtlasAdjustments', 'after']\n"
        "true [0.25, 0.125, 2.5, 1.5] 240 17 0.75\n"
        "false true 4 false '29.97'\n"
        "[('Label', 'Spring', 0.0), ('Label', 'Summer', 0.333), ('Label', 'Autumn', 0.666), "
        "('Label', 'Winter', 1.0)]\n"
        "2 true True True 0.5 3.25 false false 1\n"
        "[('Adjustment', ['Name', 'Rotation', 'ScaleX', 'ScaleY', 'X', 'Y'], 'Alpha', [0.0, 0.0, 1.0, 1.0, 0.0]), "
        "('Adjustment', ['Name', 'Rotation', 'ScaleX', 'ScaleY', 'X', 'Y'], 'zeta', [1.5, -2.0, 0.5, 4.0, 90.0])]");
}

TEST(CTreeModelXMLTest, EmptyListsAreStillWrittenWithPython)
{
    TestSysApp::Get().Reset();
    CTreeModel cModel;
    cModel.m_sTimelineData.m_vSeasonLabels.clear();
    QTemporaryDir cDir;
    const std::string strPath = SaveSectionFile(cModel, cDir, false);
    ASSERT_FALSE(strPath.empty());
    const char* szScript = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print([(n, len(root.findall(n)), len(root.find(n))) for n in ('SeasonLabels', 'AtlasAdjustments')])
)";
    EXPECT_EQ(PythonOutput(szScript, {QString::fromStdString(strPath)}),
              "[('SeasonLabels', 1, 0), ('AtlasAdjustments', 1, 0)]");
}

// Batch tools and fuzzing make, load and drop models without an application host.
TEST(CTreeModelXMLTest, AModelLivesAndLoadsWithoutAHost)
{
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    ZizSysApp::m_pZizSysApp = nullptr;
    {
        CTreeModel cModel;
        LoadSection(cModel, "<resolution>0.5</resolution>");
        EXPECT_EQ(0.5f, cModel.m_fResolution);
        EXPECT_EQ(nullptr, cModel.GetNodeTemplate(24u));
    }
    ZizSysApp::m_pZizSysApp = pHost;
}
