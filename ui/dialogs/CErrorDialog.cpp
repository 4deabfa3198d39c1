#include "ui/dialogs/CErrorDialog.h"

#include "assets/CAssets.h"
#include "model/CMessageReporter.h"
#include "model/generation/CGenerator.h"
#include "model/node/CNode.h"
#include "model/tree/CTreeModel.h"
#include "ui/dialogs/Ui_CErrorDialog.h"
#include "view/CTreeWindow.h"
#include "ziz/core/ZizSysApp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBrowser>

#include <vector>

namespace
{
// Reporters hold whatever numbers the compute passed; only rows of the catalogue (numbers below
// its size) are shown.
const SMessageInfo* InfoOf(EMessage eMessage)
{
    return GetMessageInfo(eMessage);
}

int NodesIn(const std::set<SMessageReporterObject*>& setObjects)
{
    int nNodes = 0;
    for (SMessageReporterObject* pObject : setObjects)
        if (dynamic_cast<CNode*>(pObject) != nullptr)
            ++nNodes;
    return nNodes;
}

QString IconFile(int nKind)
{
    switch (nKind)
    {
    case 0:
    case 1:
        return "error.png";
    case 2:
        return "warning.png";
    case 3:
        return "Note.png";
    default:
        return {};
    }
}

QIcon IconFor(int nKind)
{
    const QString strFile = IconFile(nKind);
    if (strFile.isEmpty() || ZizSysApp::m_pZizSysApp == nullptr)
        return {};
    return QIcon(QString::fromStdString(ZizSysApp::m_pZizSysApp->GetExePath()) + "/../app_data/Property Bar/" +
                 strFile);
}

// The asset pane that shows an asset record, and the record's identifier; 0 for no asset.
int AssetType(SMessageReporterObject* pObject, int& nId)
{
    if (auto* pMaterial = dynamic_cast<CAssets::SMaterial*>(pObject))
        return nId = pMaterial->m_nID, 1;
    if (auto* pMesh = dynamic_cast<CAssets::SMesh*>(pObject))
        return nId = pMesh->m_nId, 2;
    if (auto* pRoughness = dynamic_cast<CAssets::SRoughness*>(pObject))
        return nId = pRoughness->m_nId, 3;
    if (auto* pMask = dynamic_cast<CAssets::SMask*>(pObject))
        return nId = pMask->m_nId, 4;
    return 0;
}

// The tree window draws its message overlay with the settings just stored.
void RedrawOverlay()
{
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->RedrawActiveDisplaySystem();
}

// Whether the tree windows' overlay style lets a message of this kind through.
bool StyleShows(int nStyle, int nKind)
{
    switch (nStyle)
    {
    case 0:
        return true;
    case 1:
        return nKind < 3;
    case 2:
        return nKind < 2;
    default:
        return false;
    }
}
} // namespace

CErrorDialog::CErrorDialog(CTreeWindow* pWindow, QWidget* pParent)
    : CClickAwayDialog(pParent), m_pUi(new Ui_CErrorDialog), m_pTreeWindow(pWindow)
{
    m_pUi->setupUi(this);
    m_pUi->m_pTreeWindowDisplay->hide();
    connect(m_pUi->m_pwList, &QListWidget::itemSelectionChanged, this, &CErrorDialog::SelectionChanged);
    connect(m_pUi->m_pwFullMessage, &QRadioButton::clicked, this, &CErrorDialog::FullMessage);
    connect(m_pUi->m_pwIconOnly, &QRadioButton::clicked, this, &CErrorDialog::IconOnly);
    connect(m_pUi->m_pwWindowStyle, &QComboBox::currentIndexChanged, this, &CErrorDialog::WindowStyle);
    connect(m_pUi->m_pSelectFirst, &QPushButton::clicked, this, &CErrorDialog::SelectOne);
    connect(m_pUi->m_pSelectAll, &QPushButton::clicked, this, &CErrorDialog::SelectAll);
    connect(m_pUi->m_pSelectGenerator, &QPushButton::clicked, this, &CErrorDialog::SelectGenerator);
}

CErrorDialog::~CErrorDialog()
{
    delete m_pUi;
}

void CErrorDialog::Update()
{
    if (ZizSysApp::m_pZizSysApp != nullptr && ZizSysApp::m_pZizSysApp->IsGuiSuppressed())
        return;
    m_mapMessages.clear();
    if (m_pTreeWindow == nullptr)
        return;
    m_nNumObjects = 0;
    std::string strName;
    bool bNodeView = false;
    if (!GatherGenerators(strName, bNodeView) && !GatherDisplayObjects())
        GatherModel();
    List(strName, bNodeView);
}

bool CErrorDialog::GatherGenerators(std::string& strName, bool& bNodeView)
{
    bool bFound = false;
    for (CGenerator* pGenerator : m_pTreeWindow->GetModel()->m_vGenerators)
    {
        if (!pGenerator->IsSelected() && !pGenerator->m_bHasSelectedNodes)
            continue;
        // Selected nodes narrow the list to them: what the generators gathered so far is dropped.
        if (!bNodeView && pGenerator->m_bHasSelectedNodes)
        {
            bNodeView = true;
            m_mapMessages.clear();
            strName.clear();
            bFound = false;
            m_nNumObjects = 0;
        }
        GatherGenerator(pGenerator, bNodeView);
        m_nNumObjects += bNodeView ? pGenerator->m_nSelectedNodes.load() : 1;
        strName = bFound ? "Multiple" : pGenerator->GetName();
        bFound = true;
    }
    return bFound;
}

void CErrorDialog::GatherGenerator(CGenerator* pGenerator, bool bNodeView)
{
    for (const CMessageReporter::SNewMessage& record : pGenerator->GetReporter()->GetMessages())
    {
        if (InfoOf(record.m_eMessage) == nullptr)
            continue;
        if (!bNodeView)
        {
            SMessageObjects& entry = m_mapMessages[record.m_eMessage];
            entry.m_nCount += NodesIn(record.m_setObjects);
            entry.m_setObjects.insert(pGenerator);
            continue;
        }
        // Only messages that a selected node carries are listed in the node view.
        for (SMessageReporterObject* pObject : record.m_setObjects)
        {
            auto* pNode = dynamic_cast<CNode*>(pObject);
            if (pNode != nullptr && pNode->IsSelected())
                m_mapMessages[record.m_eMessage].m_setObjects.insert(pObject);
        }
    }
}

bool CErrorDialog::GatherDisplayObjects()
{
    const std::vector<ZizDisplayObject*>* pObjects = m_pTreeWindow->GetDisplayObjects();
    if (pObjects == nullptr)
        return false;
    bool bFound = false;
    for (ZizDisplayObject* pObject : *pObjects)
    {
        if (pObject == nullptr || !pObject->IsSelected())
            continue;
        ++m_nNumObjects;
        if (dynamic_cast<CNode*>(pObject) != nullptr || dynamic_cast<CGenerator*>(pObject) != nullptr)
            continue;
        auto* pModelObject = dynamic_cast<CVerdeluneBaseObject*>(pObject);
        CMessageReporter* pReporter = pModelObject != nullptr ? pModelObject->GetReporter() : nullptr;
        if (pReporter == nullptr)
            continue;
        bFound = true;
        pReporter->ConsolidateMessages();
        for (const CMessageReporter::SNewMessage& record : pReporter->GetMessages())
            if (InfoOf(record.m_eMessage) != nullptr)
                m_mapMessages[record.m_eMessage].m_setObjects.insert(pModelObject);
    }
    return bFound;
}

void CErrorDialog::GatherModel()
{
    CMessageReporter* pReporter = m_pTreeWindow->GetModel()->GetReporter();
    pReporter->ConsolidateMessages();
    for (const CMessageReporter::SNewMessage& record : pReporter->GetMessages())
        if (InfoOf(record.m_eMessage) != nullptr)
            m_mapMessages[record.m_eMessage].m_setObjects.insert(record.m_setObjects.begin(),
                                                                 record.m_setObjects.end());
}

void CErrorDialog::List(const std::string& strName, bool bNodeView)
{
    setWindowTitle("Messages for: " + QString::fromStdString(strName));
    m_pUi->m_pwList->clear();
    m_pUi->m_pwHint->clear();
    for (const auto& [eMessage, entry] : m_mapMessages)
    {
        const SMessageInfo* pInfo = InfoOf(eMessage);
        QString strText = QString::fromStdString(pInfo->m_strTitle);
        if (!bNodeView && entry.m_nCount > 1)
            strText += QString::asprintf(" (%d nodes)", entry.m_nCount);
        auto* pItem = new QListWidgetItem(IconFor(pInfo->m_nKind), strText, m_pUi->m_pwList);
        pItem->setData(Qt::UserRole, static_cast<int>(eMessage));
    }
    {
        // Showing the stored settings is no change of them: nothing is stored or redrawn.
        const QSignalBlocker blocker(m_pUi->m_pwWindowStyle);
        m_pUi->m_pwWindowStyle->setCurrentIndex(CMessageReporter::m_eWindowStyle);
    }
    m_pUi->m_pwFullMessage->setChecked(CMessageReporter::m_bFullMessage);
    m_pUi->m_pwIconOnly->setChecked(!CMessageReporter::m_bFullMessage);
    if (m_pUi->m_pwList->count() > 0)
        m_pUi->m_pwList->setCurrentRow(0);
}

int CErrorDialog::GetWindowMessage(int& nObjectsWithMessage, int& nObjectsLookedAt) const
{
    if (m_mapMessages.empty())
        return -2;
    const auto& [eMessage, entry] = *m_mapMessages.begin();
    nObjectsWithMessage = static_cast<int>(entry.m_setObjects.size());
    nObjectsLookedAt = m_nNumObjects;
    const SMessageInfo* pInfo = InfoOf(eMessage);
    if (pInfo == nullptr || !StyleShows(CMessageReporter::m_eWindowStyle, pInfo->m_nKind))
        return -2;
    return eMessage;
}

void CErrorDialog::SelectionChanged()
{
    m_pUi->m_pSelectAll->setEnabled(false);
    const QList<QListWidgetItem*> vSelected = m_pUi->m_pwList->selectedItems();
    if (vSelected.isEmpty())
        return;
    const auto eMessage = static_cast<EMessage>(vSelected.first()->data(Qt::UserRole).toInt());
    const SMessageInfo* pInfo = InfoOf(eMessage);
    m_pUi->m_pwHint->setHtml(pInfo != nullptr ? QString::fromStdString(pInfo->m_strExplanation) : QString());
    // Looked up, not inserted: a row always has its entry, and an empty one must not reach the overlay.
    const auto it = m_mapMessages.find(eMessage);
    if (it == m_mapMessages.end() || it->second.m_setObjects.empty())
        return;
    SMessageReporterObject* pFirst = *it->second.m_setObjects.begin();
    if (dynamic_cast<CNode*>(pFirst) != nullptr)
        m_pUi->m_pSelectGenerator->setText("Generator");
    else if (dynamic_cast<CGenerator*>(pFirst) != nullptr)
        m_pUi->m_pSelectGenerator->setText("Nodes");
    if (dynamic_cast<CVerdeluneBaseObject*>(pFirst) != nullptr)
        m_pUi->m_pSelectAll->setEnabled(true);
}

const CErrorDialog::SMessageObjects* CErrorDialog::PickedMessage(EMessage& eMessage) const
{
    const QList<QListWidgetItem*> vSelected = m_pUi->m_pwList->selectedItems();
    if (m_pTreeWindow == nullptr || vSelected.isEmpty())
        return nullptr;
    eMessage = static_cast<EMessage>(vSelected.first()->data(Qt::UserRole).toInt());
    const auto it = m_mapMessages.find(eMessage);
    if (it == m_mapMessages.end() || it->second.m_setObjects.empty())
        return nullptr;
    return &it->second;
}

void CErrorDialog::Reselect()
{
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->SelectionChanged(false);
    Update();
}

void CErrorDialog::SelectOne()
{
    EMessage eMessage = MESSAGE_NONE;
    const SMessageObjects* pEntry = PickedMessage(eMessage);
    if (pEntry == nullptr)
        return;
    SMessageReporterObject* pFirst = *pEntry->m_setObjects.begin();
    m_pTreeWindow->SelectAll(false);
    int nId = -1;
    if (auto* pObject = dynamic_cast<ZizDisplayObject*>(pFirst))
        pObject->Select(true);
    else if (const int nType = AssetType(pFirst, nId); nType != 0 && ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->EnsureAssetShowing(static_cast<EAssetType>(nType), nId, false);
    Reselect();
}

void CErrorDialog::SelectAll()
{
    EMessage eMessage = MESSAGE_NONE;
    const SMessageObjects* pEntry = PickedMessage(eMessage);
    if (pEntry == nullptr)
        return;
    // A copy: the update at the end rebuilds the map.
    const std::set<SMessageReporterObject*> setObjects = pEntry->m_setObjects;
    m_pTreeWindow->SelectAll(false);
    for (SMessageReporterObject* pObject : setObjects)
        if (auto* pDisplayObject = dynamic_cast<ZizDisplayObject*>(pObject))
            pDisplayObject->Select(true);
    Reselect();
}

void CErrorDialog::SelectGenerator()
{
    EMessage eMessage = MESSAGE_NONE;
    const SMessageObjects* pEntry = PickedMessage(eMessage);
    if (pEntry == nullptr)
        return;
    const std::set<SMessageReporterObject*> setObjects = pEntry->m_setObjects;
    ZizSysApp* pHost = ZizSysApp::m_pZizSysApp;
    if (auto* pNode = dynamic_cast<CNode*>(*setObjects.begin()))
    {
        if (pHost != nullptr)
            pHost->ForceEditMode(static_cast<EEditMode>(0));
        m_pTreeWindow->SelectAll(false);
        if (CGenerator* pGenerator = pNode->GetGenerator())
            pGenerator->Select(true);
        Reselect();
        return;
    }
    std::vector<CNode*> vNodes;
    for (SMessageReporterObject* pObject : setObjects)
    {
        auto* pGenerator = dynamic_cast<CGenerator*>(pObject);
        if (pGenerator == nullptr)
            continue;
        for (const CMessageReporter::SNewMessage& record : pGenerator->GetReporter()->GetMessages())
            if (record.m_eMessage == eMessage)
                for (SMessageReporterObject* pCarrier : record.m_setObjects)
                    if (auto* pNode = dynamic_cast<CNode*>(pCarrier))
                        vNodes.push_back(pNode);
    }
    m_pTreeWindow->SelectAll(false);
    if (pHost != nullptr)
        pHost->ForceEditMode(static_cast<EEditMode>(1));
    for (CNode* pNode : vNodes)
        pNode->Select(true);
    Reselect();
}

void CErrorDialog::WindowStyle(int nStyle)
{
    if (m_pTreeWindow == nullptr)
        return;
    CMessageReporter::m_eWindowStyle = nStyle;
    RedrawOverlay();
}

void CErrorDialog::FullMessage()
{
    if (m_pTreeWindow == nullptr)
        return;
    CMessageReporter::m_bFullMessage = m_pUi->m_pwFullMessage->isChecked();
    RedrawOverlay();
}

void CErrorDialog::IconOnly()
{
    if (m_pTreeWindow == nullptr)
        return;
    CMessageReporter::m_bFullMessage = !m_pUi->m_pwIconOnly->isChecked();
    RedrawOverlay();
}

void CErrorDialog::showEvent(QShowEvent* pEvent)
{
    AdjustPosition();
    CClickAwayDialog::showEvent(pEvent);
}
