// Export presets. Least form: the list offers "Custom" and the preset files of the program's
// folder for the current set, and choosing one applies it; presets are not made, described or
// deleted here.
#include "ui/export/CCombinedExportDialog.h"
#include "ui/export/CombinedExportDialogForm.h"
#include "ziz/core/ZizSysApp.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace
{
QString PresetFolder(bool bGames)
{
    const std::string strExe = ZizSysApp::m_pZizSysApp ? ZizSysApp::m_pZizSysApp->GetExePath() : std::string();
    return QString::fromStdString(strExe) + "/../export_presets/" + (bGames ? "Games/" : "VFX/");
}
} // namespace

void CCombinedExportDialog::LoadPresets()
{
    PauseGUI();
    m_pUi->m_pPresetList->clear();
    m_pUi->m_pPresetList->addItem("Custom");
    const QDir cDir(PresetFolder(IsGames()));
    for (const QFileInfo& cFile : cDir.entryInfoList({"*.ini"}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        m_pUi->m_pPresetList->addItem(cFile.completeBaseName());
    m_pUi->m_pPresetList->setCurrentRow(0);
    ResumeGUI();
}

void CCombinedExportDialog::PresetChosen(int nRow)
{
    if (nRow <= 0 || nRow >= m_pUi->m_pPresetList->count())
        return;
    const QString strPath = PresetFolder(IsGames()) + m_pUi->m_pPresetList->item(nRow)->text() + ".ini";
    QSettings cSettings(strPath, QSettings::IniFormat);
    PauseGUI();
    LoadFrom(cSettings, false, true);
    ResumeGUI();
}

void CCombinedExportDialog::PresetMenu()
{
}

void CCombinedExportDialog::SavePreset()
{
}
