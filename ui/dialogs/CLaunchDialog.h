#pragma once

#include "ui/dialogs/CClickAwayDialog.h"

#include <QString>

struct Ui_CLaunchDialog;

// The start dialog: start a new tree from a template, reopen a recent model, open a sample or
// browse for any model file. It carries out the user's choice itself, through the main window's
// commands, and closes before the main window acts.
class CLaunchDialog : public CClickAwayDialog
{
    Q_OBJECT

public:
    explicit CLaunchDialog(QWidget* parent);
    ~CLaunchDialog() override;

    void SetToNew();
    void SetToSamples();
    void SetToRecent();
    bool ShouldShowOnStart() const;

    // The folder every template and sample folder is found from: the executable's folder + "/../".
    static QString DataFolder();

    Ui_CLaunchDialog* m_pUi = nullptr;

public slots:
    void OpenOther();
    void OpenTree(QString strPath);
    void ChangeTab();
    void URLButton();
    void ForceNewGames();
    void ForceNewVFX();
    void ForceSamplesGames();
    void ForceSamplesVFX();
    void ForceRecent();

private:
    void CheckPage(bool bNew, bool bRecent, bool bSamples);
    void CheckType(bool bGames, bool bVFX);
    void CheckTypeFromSettings();
    void SetItemSizeAndRelayout(float fCells);
    QString ShowNewPage();
    QString ShowSamplesPage();
    QStringList ShowRecentPage(QString& strFolder);
};
