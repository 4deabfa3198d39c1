#include "app/CConsoleView.h"

#include "app/MainWindow.h"
#include "ui/dialogs/CMessageBox.h"
#include "ziz/core/ZizString.h"
#include "ziz/core/ZizSysApp.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QSettings>
#include <QTextCursor>
#include <QTextStream>
#include <QTimer>

#include <cstdlib>
#include <omp.h>
#include <vector>

void (*CConsoleView::m_pfnExit)(int) = &std::exit;

namespace
{

constexpr int c_nRefreshMs = 50;

bool OnGuiThread()
{
    return omp_get_thread_num() == 0;
}

MainWindow* Window()
{
    return dynamic_cast<MainWindow*>(ZizSysApp::m_pZizSysApp);
}

} // namespace

CConsoleView::CConsoleView(QWidget* pParent) : QTextEdit(pParent), m_tLastRefresh(std::clock())
{
    setObjectName("Console");
    setMinimumSize(275, 100);
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setSingleShot(true);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &CConsoleView::UpdateConsole);
    setLineWrapMode(static_cast<LineWrapMode>(QSettings().value("Console/WordWrap", 0).toInt()));
    setViewportMargins(8, 0, 0, 0);
    setReadOnly(true);
}

CConsoleView::~CConsoleView()
{
    delete m_pRefreshTimer;
    QSettings().setValue("Console/WordWrap", static_cast<int>(lineWrapMode()));
}

void CConsoleView::AddString(const std::string& strText)
{
    // Appends are one at a time, workers included; what needs the GUI (refresh, boxes) comes after.
#pragma omp critical(PrintToConsole)
    for (char c : strText)
        AddChar(c);
    if (!OnGuiThread())
        return;
    if (m_bFlushRequested || std::clock() - m_tLastRefresh > c_nRefreshMs)
    {
        m_pRefreshTimer->stop();
        UpdateConsole();
    }
    else if (!m_pRefreshTimer->isActive())
        m_pRefreshTimer->start(c_nRefreshMs);
}

void CConsoleView::AddChar(char c)
{
    if (!AssembleCommand(c))
    {
        NewLineIfNeeded();
        if (c == '\n')
        {
            m_bLineBreakPending = true;
            if (m_bCollectingAlert)
            {
                // The warning box opens on the GUI thread, at the next refresh.
                m_bCollectingAlert = false;
                m_vPendingAlerts.push_back(m_strAlertText);
                m_strAlertText.clear();
            }
        }
        else
        {
            if (m_bCollectingAlert)
                m_strAlertText += c;
            m_strHtml += c;
        }
    }
}

bool CConsoleView::AssembleCommand(char c)
{
    if (!m_bInTag)
    {
        if (c != '<')
            return false;
        m_strTag.clear();
        m_bInTag = true;
        return true;
    }
    if (c == '>')
    {
        m_bInTag = false;
        if (m_strTag == "t+")
            ++m_nIndent;
        else if (m_strTag == "t-")
            m_nIndent = m_nIndent > 0 ? m_nIndent - 1 : 0;
        else
        {
            NewLineIfNeeded();
            ExecuteSavedCommand();
        }
        return true;
    }
    m_strTag += c;
    if (CheckSavedCommand())
        return true;
    NewLineIfNeeded();
    m_strHtml += "&lt;" + m_strTag;
    m_bInTag = false;
    return true;
}

bool CConsoleView::CheckSavedCommand() const
{
    static const char* const c_aTags[] = {"t+",    "t-",    "ul",    "b",     "i",   "warning",
                                          "error", "fatal", "flush", "alert", "note"};
    const size_t uiLength = m_strTag.size();
    if (uiLength == 0 || uiLength > 8)
        return false;
    if (uiLength >= 2 && (m_strTag.compare(0, 2, "fc") == 0 || m_strTag.compare(0, 2, "bc") == 0))
        return true;
    for (const char* szTag : c_aTags)
        if (std::string(szTag).compare(0, uiLength, m_strTag) == 0)
            return true;
    return false;
}

void CConsoleView::ExecuteSavedCommand()
{
    auto Toggle = [this](bool& bState, const char* szOpen, const char* szClose)
    {
        bState = !bState;
        m_strHtml += bState ? szOpen : szClose;
    };
    auto Prefix = [this](const char* szFormat, const char* szColour)
    { m_strHtml += ZizFormatString(szFormat, szColour); };
    if (m_strTag == "ul")
        Toggle(m_bUnderline, "<u>", "</u>");
    else if (m_strTag == "b")
        Toggle(m_bBold, "<b>", "</b>");
    else if (m_strTag == "i")
        Toggle(m_bItalic, "<i>", "</i>");
    else if (m_strTag == "flush")
        m_bFlushRequested = OnGuiThread();
    else if (m_strTag == "note")
        Prefix("<font color=\"%s\">[NOTE]</font>&nbsp;", "#1252C8"), ShowConsoleDock(false);
    else if (m_strTag == "warning")
        Prefix("<font color=\"%s\">[WARNING]</font>&nbsp;", "#E0990A"), ShowConsoleDock(false);
    else if (m_strTag == "error")
        Prefix("<font color=\"%s\">[ERROR]</font>&nbsp;", "#C80A0A"), ShowConsoleDock(true);
    else if (m_strTag == "alert")
    {
        m_bCollectingAlert = true;
        Prefix("<font color=\"%s\"><b>[ALERT]</b></font>&nbsp;", "#C80A0A");
        ShowConsoleDock(true);
    }
    else if (m_strTag == "fatal")
        Prefix("<font color=\"%s\"><b>[FATAL ERROR]</b></font>&nbsp;", "#C80A0A"), m_bFatal = true;
    else if (m_strTag.size() >= 2 && (m_strTag.compare(0, 2, "fc") == 0 || m_strTag.compare(0, 2, "bc") == 0))
        return;
    else
        m_strHtml += "&lt;" + m_strTag + "&gt;";
}

void CConsoleView::ShowConsoleDock(bool bAlways)
{
    MainWindow* pWindow = Window();
    if (pWindow == nullptr || !OnGuiThread())
        return;
    if (bAlways)
        pWindow->EnsureOutputShowing();
    else if (!pWindow->IsExportMode())
        pWindow->EnsureOutputShowing();
}

void CConsoleView::NewLineIfNeeded()
{
    if (!m_bLineBreakPending)
        return;
    m_strHtml += "<br/>";
    for (int i = 0; i < m_nIndent; ++i)
        m_strHtml += "&nbsp;&nbsp;&nbsp;";
    m_bLineBreakPending = false;
}

int CConsoleView::TurnHexCharToNum(const char& c) const
{
    if (c >= '1' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}

QString CConsoleView::TakeUnshownHtml()
{
    std::string strChunk;
    if (m_bShownBold)
        strChunk += "<b>";
    if (m_bShownItalic)
        strChunk += "<i>";
    if (m_bShownUnderline)
        strChunk += "<u>";
    // A fragment's blanks at either end would be dropped as HTML whitespace; the whole log keeps them.
    std::string strNew = m_strHtml.substr(m_uiShownLength);
    size_t uiLead = 0;
    while (uiLead < strNew.size() && strNew[uiLead] == ' ')
        ++uiLead;
    size_t uiTrail = 0;
    while (uiTrail < strNew.size() - uiLead && strNew[strNew.size() - 1 - uiTrail] == ' ')
        ++uiTrail;
    std::string strNbsp;
    for (size_t i = 0; i < uiLead; ++i)
        strNbsp += "&nbsp;";
    strChunk += strNbsp + strNew.substr(uiLead, strNew.size() - uiLead - uiTrail);
    for (size_t i = 0; i < uiTrail; ++i)
        strChunk += "&nbsp;";
    m_uiShownLength = m_strHtml.size();
    m_bShownBold = m_bBold, m_bShownItalic = m_bItalic, m_bShownUnderline = m_bUnderline;
    return QString::fromUtf8(strChunk.data(), static_cast<qsizetype>(strChunk.size()));
}

void CConsoleView::UpdateConsole()
{
    // Workers append under the same section; the GUI thread reads what they wrote under it too.
    QString strChunk;
    std::vector<std::string> vAlerts;
#pragma omp critical(PrintToConsole)
    {
        strChunk = TakeUnshownHtml();
        vAlerts.swap(m_vPendingAlerts);
        m_bFlushRequested = false;
    }
    // Appending keeps the refresh proportional to what was printed, not to the whole log.
    QTextCursor cCursor(document());
    cCursor.movePosition(QTextCursor::End);
    cCursor.insertHtml(strChunk);
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
    m_tLastRefresh = std::clock();
    for (const std::string& strAlert : vAlerts)
        if (ZizSysApp::m_pZizSysApp != nullptr)
            ZizSysApp::m_pZizSysApp->MessageBoxWarning(QString::fromStdString(strAlert), ZizMessageBox::Ok,
                                                       ZizMessageBox::Ok);
    if (!m_bFatal)
        return;
    if (ZizSysApp::m_pZizSysApp != nullptr)
        ZizSysApp::m_pZizSysApp->MessageBoxError("A fatal error has occured", ZizMessageBox::Ok, ZizMessageBox::Ok);
    m_pfnExit(1);
}

void CConsoleView::Reset()
{
    m_strHtml.clear();
    m_uiShownLength = 0;
    m_bShownBold = m_bShownItalic = m_bShownUnderline = false;
    clear();
}

void CConsoleView::Save()
{
    MainWindow* pWindow = Window();
    if (pWindow == nullptr)
        return;
    const QString strPath =
        pWindow->GetSaveFilename(this, "Save Console Text", "Text files (*.txt);;HTML files (*.htm *.html);;",
                                 QString(), QFileDialog::Options(), nullptr);
    if (strPath.isEmpty())
        return;
    QFile cFile(strPath);
    if (!cFile.open(QIODevice::WriteOnly | QIODevice::Text))
    {
        CMessageBox::Warning(nullptr, "The selected output file could not be opened", ZizMessageBox::Ok,
                             ZizMessageBox::Ok);
        return;
    }
    QTextStream cStream(&cFile);
    cStream << (QFileInfo(strPath).suffix() == "txt" ? toPlainText() : toHtml());
    cStream.flush();
    cFile.close();
}

void CConsoleView::ToggleLineWrap(bool bEnabled)
{
    setLineWrapMode(bEnabled ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

void CConsoleView::contextMenuEvent(QContextMenuEvent* pEvent)
{
    QMenu* pMenu = createStandardContextMenu();
    pMenu->addAction("Save...", this, &CConsoleView::Save);
    pMenu->addAction("Clear", this, &CConsoleView::Reset);
    pMenu->addSeparator();
    QAction* pWrap = pMenu->addAction("Word wrap");
    pWrap->setCheckable(true);
    pWrap->setChecked(lineWrapMode() != QTextEdit::NoWrap);
    connect(pWrap, &QAction::toggled, this, &CConsoleView::ToggleLineWrap);
    pMenu->exec(pEvent->globalPos());
    delete pMenu;
}
