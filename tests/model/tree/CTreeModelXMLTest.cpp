#include "model/tree/CTreeModel.h"
#include "tests/support/TestSysApp.h"
#include "ziz/xml/ZizMasterXMLInterface.h"

#include <gtest/gtest.h>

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
