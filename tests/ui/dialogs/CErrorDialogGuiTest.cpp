#include "ui/dialogs/CErrorDialog.h"

#include "assets/CAssets.h"
#include "model/generation/CGenerator.h"
#include "model/generation/CObjectManager.h"
#include "model/node/CNode.h"
#include "tests/support/TestSysApp.h"
#include "ui/dialogs/Ui_CErrorDialog.h"
#include "view/CTreeWindow.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace
{
// Rows of the catalogue by kind: an error, a warning and a note.
constexpr auto c_eError = static_cast<EMessage>(1);
constexpr auto c_eWarning = static_cast<EMessage>(4);
constexpr auto c_eNote = static_cast<EMessage>(3);

struct SGenerated
{
    CGenerator* m_pGenerator = nullptr;
    std::vector<CNode*> m_vNodes;
};

// A tree window whose model has generators of branch nodes, each generator's nodes made by hand,
// and its messages dialog.
class CErrorDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSysApp::Get().Reset();
        TestSysApp::Get().m_strExePath = VERDELUNE_BUILD_DIR "/bin";
        m_nStyle = CMessageReporter::m_eWindowStyle;
        m_bFull = CMessageReporter::m_bFullMessage;
        m_pWindow = std::make_unique<CTreeWindow>();
        m_pWindow->InitializeGui(nullptr);
    }
    void TearDown() override
    {
        CMessageReporter::m_eWindowStyle = m_nStyle;
        CMessageReporter::m_bFullMessage = m_bFull;
        TestSysApp::Get().Reset();
    }

    SGenerated AddGenerator(const std::string& strName, int nNodes)
    {
        CTreeModel& cModel = m_pWindow->m_cModel;
        CNode* pTemplate = cModel.GetNodeTemplate("Branch");
        SGenerated sMade;
        sMade.m_pGenerator = pTemplate ? CObjectManager::NewGenerator(&cModel, pTemplate) : nullptr;
        if (sMade.m_pGenerator == nullptr)
            return sMade;
        sMade.m_pGenerator->SetName(strName);
        for (int i = 0; i < nNodes; ++i)
        {
            CNode* pNode = pTemplate->Clone();
            cModel.m_pStartNode->AddChild(pNode, true);
            pNode->SetGenerator(sMade.m_pGenerator);
            sMade.m_pGenerator->AddNode(pNode);
            sMade.m_vNodes.push_back(pNode);
        }
        return sMade;
    }
    // Two generators: 3 nodes of the first and 2 of the second warn, one node of the second errs.
    std::pair<SGenerated, SGenerated> AddTrunkAndLimbs()
    {
        const SGenerated sA = AddGenerator("Trunk", 3);
        const SGenerated sB = AddGenerator("Limbs", 2);
        if (sA.m_pGenerator == nullptr || sB.m_pGenerator == nullptr)
            return {sA, sB};
        Report(sA, c_eWarning, 3);
        Report(sB, c_eWarning, 2);
        Report(sB, c_eError, 1);
        return {sA, sB};
    }
    // Reports the message for the first nNodes nodes of the generator, as its compute would.
    static void Report(const SGenerated& sGenerated, EMessage eMessage, int nNodes)
    {
        for (int i = 0; i < nNodes; ++i)
            sGenerated.m_pGenerator->GetReporter()->ReportNew(eMessage, sGenerated.m_vNodes[i]);
        sGenerated.m_pGenerator->GetReporter()->ConsolidateMessages();
    }
    // Nodes are selected in node editing only.
    void SelectNode(CNode* pNode)
    {
        TestSysApp::Get().m_nEditMode = 1;
        pNode->Select(true);
        pNode->GetGenerator()->m_bHasSelectedNodes = true;
    }

    CErrorDialog& Dialog() { return *m_pWindow->GetErrorDialog(); }
    Ui_CErrorDialog& Ui() { return *Dialog().m_pUi; }
    QStringList Rows()
    {
        QStringList vRows;
        for (int i = 0; i < Ui().m_pwList->count(); ++i)
            vRows << Ui().m_pwList->item(i)->text();
        return vRows;
    }
    void PickRow(int nRow) { Ui().m_pwList->setCurrentRow(nRow); }

    std::unique_ptr<CTreeWindow> m_pWindow;
    int m_nStyle = 0;
    bool m_bFull = true;
};

const std::string& Title(EMessage eMessage)
{
    return GetMessageInfo(eMessage)->m_strTitle;
}
} // namespace

TEST_F(CErrorDialogTest, SelectedGeneratorsSumTheirNodeCounts)
{
    const auto [sA, sB] = AddTrunkAndLimbs();
    ASSERT_TRUE(sA.m_pGenerator && sB.m_pGenerator);

    sA.m_pGenerator->Select(true);
    m_pWindow->UpdateMessages();
    EXPECT_EQ(Dialog().windowTitle(), "Messages for: Trunk");
    EXPECT_EQ(Rows(), QStringList{QString::fromStdString(Title(c_eWarning)) + " (3 nodes)"});

    sB.m_pGenerator->Select(true);
    m_pWindow->UpdateMessages();
    EXPECT_EQ(Dialog().windowTitle(), "Messages for: Multiple");
    // One node carries the error: no count is shown for it.
    const QStringList vExpected{QString::fromStdString(Title(c_eError)),
                                QString::fromStdString(Title(c_eWarning)) + " (5 nodes)"};
    EXPECT_EQ(Rows(), vExpected);
    int nWith = -1;
    int nLookedAt = -1;
    EXPECT_EQ(Dialog().GetWindowMessage(nWith, nLookedAt), c_eError);
    EXPECT_EQ(nWith, 1);
    EXPECT_EQ(nLookedAt, 2);
}

TEST_F(CErrorDialogTest, SelectedNodesNarrowTheListToTheirMessages)
{
    const SGenerated sA = AddGenerator("Trunk", 3);
    const SGenerated sB = AddGenerator("Limbs", 3);
    ASSERT_TRUE(sA.m_pGenerator && sB.m_pGenerator);
    Report(sA, c_eError, 3);
    Report(sB, c_eWarning, 3);
    Report(sB, c_eNote, 1); // only the first node carries the note
    sA.m_pGenerator->Select(true);
    sB.m_pGenerator->Select(true);
    SelectNode(sB.m_vNodes[1]);
    SelectNode(sB.m_vNodes[2]);

    m_pWindow->UpdateMessages();
    EXPECT_EQ(Dialog().windowTitle(), "Messages for: Limbs");
    EXPECT_EQ(Rows(), QStringList{QString::fromStdString(Title(c_eWarning))});
    EXPECT_EQ(Dialog().m_nNumObjects, 2);
    EXPECT_EQ(Ui().m_pSelectGenerator->text(), "Generator");

    // "Generator" selects the nodes' generator alone, in generator editing.
    Ui().m_pSelectGenerator->click();
    EXPECT_EQ(TestSysApp::Get().m_vForcedEditModes, std::vector<int>{0});
    EXPECT_TRUE(sB.m_pGenerator->IsSelected());
    EXPECT_FALSE(sA.m_pGenerator->IsSelected());
    EXPECT_FALSE(sB.m_vNodes[1]->IsSelected());
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 1);
}

TEST_F(CErrorDialogTest, GeneratorRowSelectsTheNodesCarryingTheMessage)
{
    const SGenerated sA = AddGenerator("Trunk", 3);
    ASSERT_TRUE(sA.m_pGenerator);
    Report(sA, c_eWarning, 2);
    sA.m_pGenerator->Select(true);
    m_pWindow->UpdateMessages();
    EXPECT_EQ(Ui().m_pSelectGenerator->text(), "Nodes");
    EXPECT_TRUE(Ui().m_pSelectAll->isEnabled());
    EXPECT_FALSE(Ui().m_pwHint->toPlainText().isEmpty());

    Ui().m_pSelectGenerator->click();
    EXPECT_EQ(TestSysApp::Get().m_vForcedEditModes, std::vector<int>{1});
    EXPECT_FALSE(sA.m_pGenerator->IsSelected());
    EXPECT_TRUE(sA.m_vNodes[0]->IsSelected());
    EXPECT_TRUE(sA.m_vNodes[1]->IsSelected());
    EXPECT_FALSE(sA.m_vNodes[2]->IsSelected());
}

TEST_F(CErrorDialogTest, NothingSelectedListsTheModelsMessagesInSeverityOrder)
{
    const SGenerated sA = AddGenerator("Trunk", 3);
    ASSERT_TRUE(sA.m_pGenerator);
    CMessageReporter* pReporter = m_pWindow->GetModel()->GetReporter();
    pReporter->ReportNew(c_eNote, sA.m_vNodes[0]);
    pReporter->ReportNew(c_eWarning, sA.m_vNodes[1]);
    pReporter->ReportNew(c_eError, sA.m_vNodes[2]);
    m_pWindow->UpdateMessages();

    EXPECT_EQ(Dialog().windowTitle(), "Messages for: ");
    const QStringList vExpected{QString::fromStdString(Title(c_eError)), QString::fromStdString(Title(c_eWarning)),
                                QString::fromStdString(Title(c_eNote))};
    ASSERT_EQ(Rows(), vExpected);
    const char* const aIcons[] = {"error.png", "warning.png", "Note.png"};
    for (int i = 0; i < 3; ++i)
    {
        const QImage expected = QImage(QString(VERDELUNE_BUILD_DIR "/app_data/Property Bar/") + aIcons[i])
                                    .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(expected.isNull()) << aIcons[i];
        const QImage shown =
            Ui().m_pwList->item(i)->icon().pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, expected) << aIcons[i];
    }
    EXPECT_EQ(Ui().m_pwList->item(2)->data(Qt::UserRole).toInt(), c_eNote);
}

TEST_F(CErrorDialogTest, WindowStyleFiltersTheMostSevereMessage)
{
    const SGenerated sA = AddGenerator("Trunk", 2);
    ASSERT_TRUE(sA.m_pGenerator);
    m_pWindow->GetModel()->GetReporter()->ReportNew(c_eWarning, sA.m_vNodes[0]);
    m_pWindow->UpdateMessages();
    const struct
    {
        int m_nStyle;
        int m_nAnswer;
    } aCases[] = {{0, c_eWarning}, {1, c_eWarning}, {2, -2}, {3, -2}, {-1, -2}};
    for (const auto& c : aCases)
    {
        CMessageReporter::m_eWindowStyle = c.m_nStyle;
        int nWith = -1;
        int nLookedAt = -1;
        EXPECT_EQ(Dialog().GetWindowMessage(nWith, nLookedAt), c.m_nAnswer) << c.m_nStyle;
        EXPECT_EQ(nWith, 1);
    }

    m_pWindow->GetModel()->GetReporter()->Clear();
    m_pWindow->UpdateMessages();
    CMessageReporter::m_eWindowStyle = 0;
    int nWith = -1;
    int nLookedAt = -1;
    EXPECT_EQ(Dialog().GetWindowMessage(nWith, nLookedAt), -2);
}

TEST_F(CErrorDialogTest, AnAssetsMessageShowsTheAssetInsteadOfSelecting)
{
    CAssets::SMaterial sMaterial;
    sMaterial.m_nID = 17;
    m_pWindow->GetModel()->GetReporter()->ReportNew(c_eWarning, &sMaterial);
    m_pWindow->UpdateMessages();
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_FALSE(Ui().m_pSelectAll->isEnabled());

    Ui().m_pSelectFirst->click();
    const std::vector<std::pair<int, int>> vExpected{{1, 17}};
    EXPECT_EQ(TestSysApp::Get().m_vAssetsShown, vExpected);
    EXPECT_EQ(TestSysApp::Get().m_nSelectionChangedCalls, 1);
    m_pWindow->GetModel()->GetReporter()->Clear();
}

TEST_F(CErrorDialogTest, NumbersOutsideTheCatalogueAreNotListed)
{
    const SGenerated sA = AddGenerator("Trunk", 2);
    ASSERT_TRUE(sA.m_pGenerator);
    CMessageReporter* pReporter = m_pWindow->GetModel()->GetReporter();
    pReporter->ReportNew(static_cast<EMessage>(MESSAGE_COUNT), sA.m_vNodes[0]);
    pReporter->ReportNew(c_eNote, sA.m_vNodes[1]);
    m_pWindow->UpdateMessages();
    EXPECT_EQ(Rows(), QStringList{QString::fromStdString(Title(c_eNote))});
}

TEST_F(CErrorDialogTest, SuppressedInterfaceLeavesTheListAlone)
{
    const SGenerated sA = AddGenerator("Trunk", 1);
    ASSERT_TRUE(sA.m_pGenerator);
    m_pWindow->GetModel()->GetReporter()->ReportNew(c_eError, sA.m_vNodes[0]);
    TestSysApp::Get().m_bGuiSuppressed = true;
    m_pWindow->UpdateMessages();
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_EQ(Dialog().windowTitle(), "Messages");
}

TEST_F(CErrorDialogTest, Screenshot)
{
    const auto [sA, sB] = AddTrunkAndLimbs();
    ASSERT_TRUE(sA.m_pGenerator && sB.m_pGenerator);
    Report(sA, c_eNote, 1);
    sA.m_pGenerator->Select(true);
    sB.m_pGenerator->Select(true);
    m_pWindow->PopupErrorDialog();
    ASSERT_TRUE(Dialog().isVisible());
    QDir().mkpath(VERDELUNE_BUILD_DIR "/test-output");
    EXPECT_TRUE(Dialog().grab().save(VERDELUNE_BUILD_DIR "/test-output/messages-dialog.png"));
    Dialog().hide();
}
