#pragma once

#include <QTextEdit>

#include <ctime>
#include <string>
#include <vector>

class QTimer;

// The console of the "Output" dock: a read-only rich-text view of everything the program prints.
// Printed text carries inline tags between "<" and ">" (coloured prefixes, bold, italic,
// underline, indentation, an immediate refresh) that turn into HTML as the bytes arrive.
class CConsoleView : public QTextEdit
{
    Q_OBJECT

public:
    explicit CConsoleView(QWidget* pParent);
    ~CConsoleView() override;

    // The only entry for printing; safe from worker threads, which only append (the refresh and
    // the boxes wait for the GUI thread).
    void AddString(const std::string& strText);
    void AddChar(char c);
    bool AssembleCommand(char c);
    bool CheckSavedCommand() const;
    void ExecuteSavedCommand();
    void NewLineIfNeeded();
    int TurnHexCharToNum(const char& c) const;

    // The whole content as HTML, and whether a fatal tag was printed.
    const std::string& Html() const { return m_strHtml; }
    bool IsFatal() const { return m_bFatal; }

    // How the program ends after a fatal tag; tests replace it.
    static void (*m_pfnExit)(int);

public slots:
    void UpdateConsole();
    void Reset();
    void Save();
    void ToggleLineWrap(bool bEnabled);

protected:
    void contextMenuEvent(QContextMenuEvent* pEvent) override;

private:
    void ShowConsoleDock(bool bAlways);
    // The HTML printed since the last refresh, opened with the toggles in force at its start.
    QString TakeUnshownHtml();

    std::string m_strHtml;
    std::string m_strTag;
    std::string m_strAlertText;
    bool m_bCollectingAlert = false;
    int m_nIndent = 0;
    bool m_bBold = false;
    bool m_bUnderline = false;
    bool m_bItalic = false;
    bool m_bLineBreakPending = true;
    bool m_bInTag = false;
    std::clock_t m_tLastRefresh;
    QTimer* m_pRefreshTimer;
    bool m_bFatal = false;
    // How much of m_strHtml the document shows, and the toggles in force at that point: a refresh
    // appends only what came after it.
    size_t m_uiShownLength = 0;
    bool m_bShownBold = false;
    bool m_bShownUnderline = false;
    bool m_bShownItalic = false;
    // Alert lines whose warning box is still to be shown, and a flush tag seen on the GUI thread.
    std::vector<std::string> m_vPendingAlerts;
    bool m_bFlushRequested = false;
};
