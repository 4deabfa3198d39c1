#include "tests/model/NodeTestHost.h"
#include "tests/model/NodeTestKinds.h"

#include "data/MessageCatalogue.h"
#include "model/CMessageReporter.h"

#include <omp.h>

#include <array>
#include <set>

namespace
{
class CMessageReporterTest : public NodeHostTest
{
protected:
    struct SObject : SMessageReporterObject
    {
    };
    SObject m_cA;
    SObject m_cB;
    CMessageReporter m_cReporter;
};

TEST(MessageCatalogueTest, HasEveryRowWithItsKindCounts)
{
    std::array<int, 4> anKinds{};
    for (const SMessageInfo& sRow : g_aMessages)
    {
        ASSERT_GE(sRow.m_nKind, 0);
        ASSERT_LE(sRow.m_nKind, 3);
        ++anKinds[static_cast<size_t>(sRow.m_nKind)];
        // Every key stays inside its kind's band of a thousand.
        EXPECT_GE(sRow.m_nSortKey, 1000 * sRow.m_nKind);
        EXPECT_LE(sRow.m_nSortKey, 1000 * sRow.m_nKind + 999);
        EXPECT_FALSE(sRow.m_strTitle.empty());
        EXPECT_FALSE(sRow.m_strExplanation.empty());
    }
    EXPECT_EQ(anKinds, (std::array<int, 4>{5, 40, 48, 19}));
}

TEST(MessageCatalogueTest, SortKeysDifferFromTheDefaultExactlyWhereListed)
{
    const std::map<int, int> mapExceptions = {
        {11, 1600},  {12, 1400},  {31, 1000},  {35, 1000},  {36, 1000},  {40, 3300},  {41, 2600},
        {46, 900},   {47, 3100},  {48, 3000},  {50, 400},   {52, 2600},  {62, 1000},  {72, 1600},
        {73, 1600},  {74, 1600},  {81, 1600},  {82, 2400},  {84, 3510},  {86, 2600},  {100, 2600},
        {101, 2300}, {102, 1100}, {103, 1000}, {105, 1000}, {106, 1000}, {109, 1000}, {110, 1000}};
    for (int i = 0; i < MESSAGE_COUNT; ++i)
    {
        const auto it = mapExceptions.find(i);
        const int nExpected = it != mapExceptions.end() ? it->second : 1000 * g_aMessages[i].m_nKind + 500;
        EXPECT_EQ(g_aMessages[i].m_nSortKey, nExpected) << "row " << i;
    }
}

TEST(MessageCatalogueTest, QuotedTextsAreExact)
{
    const std::string strSerious = "This message should never be seen and indicates a serious error.  Please save "
                                   "your work and restart the application.";
    EXPECT_EQ(g_aMessages[0].m_strTitle, "Error in the message system");
    for (int i : {0, 31, 35, 36, 62})
        EXPECT_EQ(g_aMessages[i].m_strExplanation, strSerious) << "row " << i;
    EXPECT_EQ(g_aMessages[69].m_strExplanation, "This message should never be seen and indicates a serious error. "
                                                "Please save your work and restart the application.");
    EXPECT_EQ(g_aMessages[46].m_strExplanation, "Patch count and material count do not match. " + strSerious);
    EXPECT_EQ(g_aMessages[35].m_strTitle, "[Internal erorr] Missed cut during UV patch creation");
    EXPECT_EQ(g_aMessages[13].m_strExplanation, "Conflicted with sibling.");
    EXPECT_EQ(g_aMessages[3].m_strTitle, "Hold 'T' and click on the mesh for fast placement");
    EXPECT_EQ(g_aMessages[21].m_strExplanation.back(), ' ');
    EXPECT_EQ(g_aMessages[111].m_strTitle, "Reference generators do not support growth");
    EXPECT_EQ(g_aMessages[105].m_strExplanation,
              "This node type has been deprecated and may not work correctly.  Please upgrade this generator in the "
              "Generation Editor to restore full functionality.");
}

TEST(MessageCatalogueTest, OrdersByKeyThenNumber)
{
    EXPECT_TRUE(MessageComesBefore(82, 17)); // 2400 before 2500
    EXPECT_TRUE(MessageComesBefore(53, 54)); // equal keys go by number
    EXPECT_TRUE(MessageComesBefore(41, 48)); // a warning before every note
    EXPECT_TRUE(MessageComesBefore(50, 0));
    EXPECT_TRUE(MessageComesBefore(46, 31));
    EXPECT_FALSE(MessageComesBefore(17, 17));
    EXPECT_EQ(GetMessageInfo(112), nullptr);
    EXPECT_EQ(GetMessageInfo(-1), nullptr);
    EXPECT_EQ(CMessageReporter::GetMessageData(static_cast<EMessage>(111)), &g_aMessages[111]);
}

TEST_F(CMessageReporterTest, ConsolidatesByNumberInCatalogueOrder)
{
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cB);
    m_cReporter.ReportNew(static_cast<EMessage>(4), &m_cA);
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
    m_cReporter.ConsolidateMessages();
    const auto& vMessages = m_cReporter.GetMessages();
    ASSERT_EQ(vMessages.size(), 2u);
    EXPECT_EQ(vMessages[0].m_eMessage, 4);
    EXPECT_EQ(vMessages[0].m_setObjects, (std::set<SMessageReporterObject*>{&m_cA}));
    EXPECT_EQ(vMessages[1].m_eMessage, 17);
    EXPECT_EQ(vMessages[1].m_setObjects, (std::set<SMessageReporterObject*>{&m_cA, &m_cB}));
    int nCount = -7;
    EXPECT_EQ(m_cReporter.GetFirstNewMessage(nCount), 4);
    EXPECT_EQ(nCount, 1);

    // A later forget report takes A out of both; message 4 then has nobody left.
    m_cReporter.ReportNew(MESSAGE_FORGET, &m_cA);
    m_cReporter.ConsolidateMessages();
    ASSERT_EQ(vMessages.size(), 1u);
    EXPECT_EQ(vMessages[0].m_eMessage, 17);
    EXPECT_EQ(vMessages[0].m_setObjects, (std::set<SMessageReporterObject*>{&m_cB}));
}

TEST_F(CMessageReporterTest, NodeQueryFindsTheNodesFirstMessage)
{
    SFakePlant cPlant;
    CNode* pNode = cPlant.m_pRoot;
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
    m_cReporter.ReportNew(static_cast<EMessage>(17), pNode);
    m_cReporter.ReportNew(static_cast<EMessage>(4), &m_cA);
    m_cReporter.ConsolidateMessages();
    int nCount = -7;
    EXPECT_EQ(m_cReporter.GetFirstNewMessageForNode(pNode, nCount), 17);
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(m_cReporter.GetFirstNewMessageForNode(nullptr, nCount), MESSAGE_NONE);
    EXPECT_EQ(nCount, 0);
}

TEST_F(CMessageReporterTest, EmptyReporterAnswersNone)
{
    int nCount = 5;
    EXPECT_EQ(m_cReporter.GetFirstNewMessage(nCount), MESSAGE_NONE);
    EXPECT_EQ(nCount, 5);
    EXPECT_EQ(m_cReporter.GetFirstNewMessageForNode(nullptr, nCount), MESSAGE_NONE);
    EXPECT_EQ(nCount, 0);
}

TEST_F(CMessageReporterTest, HostIntegrationModeRecordsNothingAndClearDropsAll)
{
    Host().m_bBrenvo = true;
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
    m_cReporter.ConsolidateMessages();
    EXPECT_TRUE(m_cReporter.GetMessages().empty());
    Host().m_bBrenvo = false;
    m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
    m_cReporter.ConsolidateMessages();
    m_cReporter.ReportNew(static_cast<EMessage>(4), &m_cA);
    m_cReporter.Clear();
    m_cReporter.ConsolidateMessages();
    EXPECT_TRUE(m_cReporter.GetMessages().empty());
}

// Sixteen threads, some of them inside nested parallel regions that reuse thread numbers, all
// report at once; the consolidated result is the same as from one thread.
TEST_F(CMessageReporterTest, ConsolidationSurvivesSixteenThreadStress)
{
    const int nPreviousNested = omp_get_max_active_levels();
    omp_set_max_active_levels(2);
    constexpr int nRounds = 500;
    std::vector<SObject> vObjects(16 * nRounds);
#pragma omp parallel num_threads(4)
    {
#pragma omp parallel num_threads(4)
        {
            // Each of the sixteen threads owns its own objects, so a lost report shows as a missing one.
            const int nThread = omp_get_ancestor_thread_num(1) * 4 + omp_get_thread_num();
            for (int nRound = 0; nRound < nRounds; ++nRound)
            {
                m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cA);
                m_cReporter.ReportNew(static_cast<EMessage>(17), &m_cB);
                m_cReporter.ReportNew(static_cast<EMessage>(4), &m_cA);
                m_cReporter.ReportNew(static_cast<EMessage>(50),
                                      &vObjects[static_cast<size_t>(nThread * nRounds + nRound)]);
            }
        }
    }
    omp_set_max_active_levels(nPreviousNested);
    m_cReporter.ConsolidateMessages();
    const auto& vMessages = m_cReporter.GetMessages();
    ASSERT_EQ(vMessages.size(), 3u);
    EXPECT_EQ(vMessages[0].m_eMessage, 50);
    EXPECT_EQ(vMessages[0].m_setObjects.size(), vObjects.size());
    EXPECT_EQ(vMessages[1].m_eMessage, 4);
    EXPECT_EQ(vMessages[1].m_setObjects.size(), 1u);
    EXPECT_EQ(vMessages[2].m_eMessage, 17);
    EXPECT_EQ(vMessages[2].m_setObjects.size(), 2u);
}
} // namespace
